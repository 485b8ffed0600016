# Second of three climbing marimba notes (E6).
LEVEL=-6
note a 0.25 1318.5 sine 0.002 0.24
note b 0.12 5274 sine 0.001 0.1
shape b gain -14
mix out a b
