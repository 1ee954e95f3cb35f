#include "KdNumUtils.h"

#include <cmath>
#include <string>

#include "RunTime.h"

long double Interpolate(long double X1, long double Y1, long double X2, long double Y2,
                        long double X)
{
    if (std::abs(X2 - X1) < 1e-15L) return (Y1 + Y2) * 0.5L;
    return Y1 + (X - X1) / (X2 - X1) * (Y2 - Y1);
}

double StrToFloatAnySeparator(std::string_view S)
{
    // Turning the first ',' into '.' and reading with '.' accepts exactly the texts that
    // the user's separator would accept after swapping the other one, whichever it is.
    std::string text(S);
    if (const auto comma = text.find(','); comma != std::string::npos) text[comma] = '.';
    double value = 0;
    if (TryStrToFloat(text, value, '.')) return value;
    throw EConvertError("'" + std::string(S) + "' is not a valid floating point value");
}

std::string FloatToStrDot(double Value, TFloatFormat Format, int Precision, int Digits)
{
    return FloatToStrF(Value, Format, Precision, Digits, '.', ',');
}

bool IsEqualWithin(double A, double B, double Eps)
{
    return std::abs(A - B) < std::abs(Eps);
}
