# A soft wooden tick.
LEVEL=-5
note a 0.035 1900 sine 0.001 0.033
note b 0.05 700-380 triangle 0.001 0.048
shape b gain -4
mix out a b
