# A coin: B5 then a held E6, square waves softened.
LEVEL=-9
note a 0.07 987.77 square 0.002 0.01
note b 0.35 1318.5 square 0.002 0.33
shape a lowpass 3500 gain -8
shape b lowpass 3500 gain -8
chain out a b
