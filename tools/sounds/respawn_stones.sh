# Pieces scatter again: an airy whoosh.
LEVEL=-4
note a 0.45 0 pinknoise 0.15 0.3
shape a sinc 600-3500 tremolo 6 40 gain -2
note b 0.45 300-900 sine 0.1 0.35
shape b gain -12
mix out a b
