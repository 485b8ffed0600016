# Dice: a handful of little clicks rattling to a stop.
for i in 0 1 2 3 4 5; do
  note k$i 0.03 0 brownnoise 0.001 0.028
  shape k$i sinc 1500-6000 gain -$((i * 2))
done
delayed k1_ k1 0.06
delayed k2_ k2 0.13
delayed k3_ k3 0.19
delayed k4_ k4 0.27
delayed k5_ k5 0.37
mix out k0 k1_ k2_ k3_ k4_ k5_
