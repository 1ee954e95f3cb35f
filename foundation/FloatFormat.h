#pragma once
// The run-time's float formatting (FloatToStrF and FloatToStr), emulated exactly and
// independent of the C locale: decimal ties are rounded half away from zero after an
// 18-significant-digit intermediate, as the run-time does.

#include <string>

namespace vlk {

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Value formatted as the run-time's FloatToStrF with the given separators.
//  ffGeneral:  shortest of Precision significant digits; fixed when the integer digits do not
//              exceed Precision and the rounded |Value| >= 1e-4 (at most three zeros after the
//              point), else scientific ("1.5E20", "1E-5") with at least Digits (0..4)
//              exponent digits; trailing zeros dropped.
//  ffExponent: "-d.ddd...E+dddd", Precision digits in all, at least Digits (0..4) exponent
//              digits.
//  ffFixed:    Digits decimals (0..18); when the integer digits exceed Precision, the ffGeneral
//              form with Precision digits and the shortest exponent ("1E20").
//  ffNumber:   as ffFixed with thousands separators.
//  ffCurrency: as ffNumber with Digits decimals, "$" in front and a negative value in
//              parentheses, the United States convention.
// Precision is clamped to 1..18. A value that rounds to zero has no minus sign.
// ThousandSeparator NUL means no grouping.
// NaN gives "NAN", infinities "INF" and "-INF".
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, char DecimalSeparator,
                        char ThousandSeparator);

// The fixed form at every magnitude: as ffFixed with precision 18, Digits decimals (0..18) and
// no grouping, but never the exponent form; from 1e18 on, where ffFixed gives up, the integer
// digits are the 18 significant ones followed by zeros. NaN and infinities as FloatToStrF.
std::string FloatToFixedText(double Value, int Digits, char DecimalSeparator);

// FloatToStrF with the process-wide decimal separator and ',' (or '.' when the decimal
// separator is ',') as thousands separator.
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);

// The run-time's FloatToStr: general format, 15 significant digits, the process-wide separator.
std::string FloatToStr(double Value);

}  // namespace vlk
