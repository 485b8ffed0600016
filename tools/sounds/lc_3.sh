# Third of three climbing marimba notes (G6), held a little longer.
LEVEL=-5
note a 0.4 1568 sine 0.002 0.39
note b 0.14 6272 sine 0.001 0.12
shape b gain -14
mix out a b
shape out reverb 30 50 60
