Sand up to -5.0 with a peat lens on it, whose top rises from -5.0 at X 15 to -3.0 from X 20
to 30 and falls back to its bottom at X 35; clay above both up to -1.0, from X 0 to 50.

[GEOMETRY DATA]
[ACCURACY]
        0.0010
[END OF ACCURACY]

[POINTS]
     10  - Number of geometry points -
       1          0.000        -12.000          0.000
       2         50.000        -12.000          0.000
       3          0.000         -5.000          0.000
       4         15.000         -5.000          0.000
       5         35.000         -5.000          0.000
       6         50.000         -5.000          0.000
       7         20.000         -3.000          0.000
       8         30.000         -3.000          0.000
       9          0.000         -1.000          0.000
      10         50.000         -1.000          0.000
[END OF POINTS]

[CURVES]
   8 - Number of curves -
     1 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         1     2
     2 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         3     4
     3 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         4     5
     4 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         5     6
     5 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         4     7
     6 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         7     8
     7 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         8     5
     8 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         9    10
[END OF CURVES]

[BOUNDARIES]
   4 - Number of boundaries -
     0 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         1
     1 - Boundary number
       3 - number of curves on boundary, next line(s) are curvenumbers
         2     3     4
     2 - Boundary number
       5 - number of curves on boundary, next line(s) are curvenumbers
         2     5     6     7     4
     3 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         8
[END OF BOUNDARIES]

[LAYERS]
   3 - Number of layers -
     1 - Layer number, next line is material of layer
       Sand
      99 - Piezometric level line at top of layer
      99 - Piezometric level line at bottom of layer
       1 - Boundarynumber at top of layer
       0 - Boundarynumber at bottom of layer
     2 - Layer number, next line is material of layer
       Peat
      99 - Piezometric level line at top of layer
      99 - Piezometric level line at bottom of layer
       2 - Boundarynumber at top of layer
       1 - Boundarynumber at bottom of layer
     3 - Layer number, next line is material of layer
       Clay
      99 - Piezometric level line at top of layer
      99 - Piezometric level line at bottom of layer
       3 - Boundarynumber at top of layer
       2 - Boundarynumber at bottom of layer
[END OF LAYERS]

[END OF GEOMETRY DATA]
