# Level won: a rising C major arpeggio ending on a held chord.
bell c 0.5 523.25
bell e 0.5 659.26
bell g 0.5 783.99
bell c2 1.4 1046.5
bell e2 1.4 1318.5
bell g2 1.4 1567.98
delayed e_ e 0.1
delayed g_ g 0.2
delayed c2_ c2 0.3
delayed e2_ e2 0.31
delayed g2_ g2 0.32
mix out c e_ g_ c2_ e2_ g2_
shape out reverb 45 50 80
