# Putting a piece down: a falling pop with a soft knock under it.
LEVEL=-6
note a 0.1 820-400 sine 0.003 0.09
note b 0.05 160-90 sine 0.001 0.045
shape b gain -3
mix out a b
