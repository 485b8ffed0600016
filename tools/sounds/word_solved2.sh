# The other word chime: three quick notes, G5 C6 E6.
bell a 0.45 783.99
bell b 0.45 1046.5
bell c 0.7 1318.5
delayed b2 b 0.07
delayed c2 c 0.14
mix out a b2 c2
shape out reverb 30 50 60
