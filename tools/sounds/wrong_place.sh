# A letter in the wrong place: a short muted low bump, not harsh.
LEVEL=-7
note a 0.14 220-170 square 0.004 0.13
shape a lowpass 900 gain -6
note b 0.12 110 sine 0.003 0.11
mix out a b
