# First of three climbing marimba notes (C6).
LEVEL=-6
note a 0.25 1046.5 sine 0.002 0.24
note b 0.12 4186 sine 0.001 0.1
shape b gain -14
mix out a b
