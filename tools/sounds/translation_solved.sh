# A translation solved: a gentle fifth, G5 and D6.
bell a 0.6 783.99
bell b 0.8 1174.7
delayed b2 b 0.11
mix out a b2
shape out gain -3 reverb 40 50 70
