# Picking a piece up: a quick rising pop.
LEVEL=-8
note a 0.09 420-880 sine 0.003 0.08
note b 0.06 1300-1800 sine 0.002 0.05
shape b gain -10
mix out a b
