The soil geometry that levee-2d.xml names: sand from -9.0 up to a top that rises from -5.0
at X 4 to -3.0 at X 24, peat up to -1.0 and clay up to 1.0, from X 4 to 48, with a PL-line
of its own. The surface line runs from X 0 to 40: the geometry is cut at 40 and its
boundaries are stretched to 0.

[GEOMETRY DATA]
[ACCURACY]
        0.0010
[END OF ACCURACY]

[POINTS]
     11  - Number of geometry points -
       1          4.000         -9.000          0.000
       2         48.000         -9.000          0.000
       3          4.000         -5.000          0.000
       4         24.000         -3.000          0.000
       5         48.000         -3.000          0.000
       6          4.000         -1.000          0.000
       7         48.000         -1.000          0.000
       8          4.000          1.000          0.000
       9         48.000          1.000          0.000
      10          4.000          0.500          0.000
      11         48.000          0.500          0.000
[END OF POINTS]

[CURVES]
   6 - Number of curves -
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
     5 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         8     9
     6 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
        10    11
[END OF CURVES]

[BOUNDARIES]
   4 - Number of boundaries -
     0 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         1
     1 - Boundary number
       2 - number of curves on boundary, next line(s) are curvenumbers
         2     3
     2 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         4
     3 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         5
[END OF BOUNDARIES]

[PIEZO LINES]
   1 - Number of piezometric level lines -
     1 - PlLine number
       1 - number of curves on PlLine,  next line(s) are curvenumbers
         6
[END OF PIEZO LINES]

[PHREATIC LINE]
   1 - Number of the piezometric level line acting as phreatic line -
[END OF PHREATIC LINE]

[LAYERS]
   3 - Number of layers -
     1 - Layer number, next line is material of layer
       Sand
       1 - Piezometric level line at top of layer
       1 - Piezometric level line at bottom of layer
       1 - Boundarynumber at top of layer
       0 - Boundarynumber at bottom of layer
     2 - Layer number, next line is material of layer
       peat
       1 - Piezometric level line at top of layer
       1 - Piezometric level line at bottom of layer
       2 - Boundarynumber at top of layer
       1 - Boundarynumber at bottom of layer
     3 - Layer number, next line is material of layer
       Clay
       1 - Piezometric level line at top of layer
       1 - Piezometric level line at bottom of layer
       3 - Boundarynumber at top of layer
       2 - Boundarynumber at bottom of layer
[END OF LAYERS]

[END OF GEOMETRY DATA]
