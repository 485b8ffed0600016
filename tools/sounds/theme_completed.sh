# A whole theme done: a longer fanfare with a shimmer on top.
bell a 0.4 587.33
bell b 0.4 739.99
bell c 0.4 880
bell d 1.8 1174.7
bell e 1.8 1479.98
bell f 1.8 1760
note s 1.4 2600-4200 sine 0.2 1.0
shape s tremolo 14 80 gain -16
delayed b_ b 0.12
delayed c_ c 0.24
delayed d_ d 0.36
delayed e_ e 0.38
delayed f_ f 0.40
delayed s_ s 0.4
mix out a b_ c_ d_ e_ f_ s_
shape out reverb 55 50 90
