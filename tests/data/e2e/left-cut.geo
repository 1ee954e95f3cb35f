Sand up to a top that rises from -7.0 at X -20 to -4.0 at X 10, peat up to -1.0, from X -20
to 50: the surface line starts at X 0, where the geometry is cut.

[GEOMETRY DATA]
[ACCURACY]
        0.0010
[END OF ACCURACY]

[POINTS]
      7  - Number of geometry points -
       1        -20.000        -12.000          0.000
       2         50.000        -12.000          0.000
       3        -20.000         -7.000          0.000
       4         10.000         -4.000          0.000
       5         50.000         -4.000          0.000
       6        -20.000         -1.000          0.000
       7         50.000         -1.000          0.000
[END OF POINTS]

[CURVES]
   4 - Number of curves -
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
         6     7
[END OF CURVES]

[BOUNDARIES]
   3 - Number of boundaries -
     0 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         1
     1 - Boundary number
       2 - number of curves on boundary, next line(s) are curvenumbers
         2     3
     2 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         4
[END OF BOUNDARIES]

[LAYERS]
   2 - Number of layers -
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
[END OF LAYERS]

[END OF GEOMETRY DATA]
