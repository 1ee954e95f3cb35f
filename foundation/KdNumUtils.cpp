#include "KdNumUtils.h"

#include <cmath>
#include <string>

#include "RunTime.h"

namespace vlk {

long double Interpolate(long double X1, long double Y1, long double X2, long double Y2, long double X)
{
    if (std::abs(X2 - X1) < 1e-15L) return (Y1 + Y2) * 0.5L;
    return Y1 + (X - X1) / (X2 - X1) * (Y2 - Y1);
}

double StrToFloatAnySeparator(std::string_view S)
{
    // The first of the other separator becomes the user's one, then the run-time reads the
    // text with the user's separator; its message names the text as it was read. For '.' and
    // ',' as user separator this accepts the same texts and gives the same values.
    const char user = DecimalSeparator();
    const char other = user == '.' ? ',' : '.';
    std::string text(S);
    if (const auto at = text.find(other); at != std::string::npos) text[at] = user;
    return StrToFloat(text, user);
}

std::string FloatToStrDot(double Value, TFloatFormat Format, int Precision, int Digits)
{
    return FloatToStrF(Value, Format, Precision, Digits, '.', ',');
}

bool IsEqualWithin(double A, double B, double Eps) { return std::abs(A - B) < std::abs(Eps); }

}  // namespace vlk
