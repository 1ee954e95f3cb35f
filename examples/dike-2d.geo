The two-dimensional soil geometry that examples/dike-2d.xml names: sand from -20.0 up to
-6.0 and peat up to 2.0, from X 0 to 50, with a PL-line of its own, which the conversion
replaces by those of the input. Above the old ground level the dike body is made of the
input's MaterialForDike. The reader looks for the line below anywhere in the file.

[GEOMETRY DATA]
[ACCURACY]
        0.0010
[END OF ACCURACY]

[POINTS]
      8  - Number of geometry points -
       1          0.000        -20.000          0.000
       2         50.000        -20.000          0.000
       3          0.000         -6.000          0.000
       4         50.000         -6.000          0.000
       5          0.000          2.000          0.000
       6         50.000          2.000          0.000
       7          0.000          1.000          0.000
       8         50.000          0.500          0.000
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
         5     6
     4 - Curve number
       2 - number of points on curve,  next line(s) are pointnumbers
         7     8
[END OF CURVES]

[BOUNDARIES]
   3 - Number of boundaries -
     0 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         1
     1 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         2
     2 - Boundary number
       1 - number of curves on boundary, next line(s) are curvenumbers
         3
[END OF BOUNDARIES]

[USE PROBABILISTIC DEFAULTS BOUNDARIES]
   3 - Number of boundaries -
  1
  1
  1
[END OF USE PROBABILISTIC DEFAULTS BOUNDARIES]

[STDV BOUNDARIES]
   3 - Number of boundaries -
   0.00000000000000E+0000
   0.00000000000000E+0000
   0.00000000000000E+0000
[END OF STDV BOUNDARIES]

[DISTRIBUTION BOUNDARIES]
   3 - Number of boundaries -
  0
  0
  0
[END OF DISTRIBUTION BOUNDARIES]

[PIEZO LINES]
   1 - Number of piezometric level lines -
     1 - PlLine number
       1 - number of curves on PlLine,  next line(s) are curvenumbers
         4
[END OF PIEZO LINES]

[PHREATIC LINE]
   1 - Number of the piezometric level line acting as phreatic line -
[END OF PHREATIC LINE]

[WORLD CO-ORDINATES]
          0.000 - X world 1 -
          0.000 - Y world 1 -
          0.000 - X world 2 -
          0.000 - Y world 2 -
[END OF WORLD CO-ORDINATES]

[LAYERS]
   2 - Number of layers -
     1 - Layer number, next line is material of layer
       Sand
       1 - Piezometric level line at top of layer
       1 - Piezometric level line at bottom of layer
       1 - Boundarynumber at top of layer
       0 - Boundarynumber at bottom of layer
     2 - Layer number, next line is material of layer
       Peat
       1 - Piezometric level line at top of layer
       1 - Piezometric level line at bottom of layer
       2 - Boundarynumber at top of layer
       1 - Boundarynumber at bottom of layer
[END OF LAYERS]

[LAYERLOADS]
 - Layers which are loads -

[END OF LAYERLOADS]

[END OF GEOMETRY DATA]
