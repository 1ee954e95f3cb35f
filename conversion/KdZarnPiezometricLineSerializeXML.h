#pragma once
// Writes and reads one "PiezometricLine": its ID, its data-point numbers, whether the surface
// bounds it and (only when set) CapSuction.

#include "KdZarnPiezometricLine.h"
#include "KdZarnSerializeXMLList.h"

namespace vlk {

inline constexpr const char* ZarnPiezometricLineNodeName = "PiezometricLine";
// The data-point numbers of a piezometric or pressure line.
inline constexpr TZarnValueListNames ZarnLineDataPointsNames{"DataPoints", "DataPoint"};
using TDZarnLineDataPointsSerializeXML =
    TDZarnValueListSerializeXML<TDZarnIntegerList, ZarnLineDataPointsNames>;

class TDZarnPiezometricLineSerializeXML : public TDZarnSerializeXML<TDZarnPiezometricLine> {
public:
    TDZarnPiezometricLineSerializeXML();
};

}  // namespace vlk
