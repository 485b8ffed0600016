# A hint: a fast sparkling upward run.
bell a 0.3 1046.5
bell b 0.3 1318.5
bell c 0.3 1568
bell d 0.6 2093
delayed b_ b 0.05
delayed c_ c 0.1
delayed d_ d 0.15
mix out a b_ c_ d_
shape out gain -2 reverb 40 50 70
