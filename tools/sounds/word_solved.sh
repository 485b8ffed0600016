# A word lights up: two bright bell notes, E6 then B6.
LEVEL=-1
bell a 0.5 1318.5
bell b 0.7 1975.5
delayed b2 b 0.09
mix out a b2
shape out reverb 30 50 60
