#pragma once
// Number helpers shared by the whole library: interpolation, tolerance comparison and
// number texts that do not depend on the user's decimal separator.

#include <string>
#include <string_view>

#include "FloatFormat.h"

namespace vlk {

// Linear interpolation at X between (X1, Y1) and (X2, Y2), in long double (the 80-bit
// extended type on x86-64). When the X values are closer than 1e-15 the line is undefined
// and the mean of Y1 and Y2 is returned instead.
long double Interpolate(long double X1, long double Y1, long double X2, long double Y2, long double X);

// Reads S with either '.' or ',' as decimal separator, whatever the process-wide one is:
// the first of the other separator (',' when the process-wide one is '.', else '.') becomes
// the process-wide one, then S is read with it. Only one separator is allowed, so a text with
// thousands separators does not parse. Blanks around the number are allowed; anything else
// raises EConvertError "'%s' is not a valid floating point value" naming the text as it was
// read, after that replacement ("1,2,3" gives '1.2,3' with the separator '.').
double StrToFloatAnySeparator(std::string_view S);

// FloatToStrF with '.' as decimal and ',' as thousands separator.
std::string FloatToStrDot(double Value, TFloatFormat Format, int Precision, int Digits);

// True when |A - B| < |Eps|, strictly.
bool IsEqualWithin(double A, double B, double Eps);

}  // namespace vlk
