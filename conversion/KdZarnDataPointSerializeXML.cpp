#include "KdZarnDataPointSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnDataPoint> Fields[] = {
    // The number is the inherited ID.
    {"Number", &TDZarnDataPoint::ID, xskAttribute, true},
    {"X", &TDZarnDataPoint::X, xskAttribute, true},
    {"Y", &TDZarnDataPoint::Y, xskAttribute, true},
};

}  // namespace

constexpr TZarnSerializerDescription<TDZarnDataPoint> ZarnDataPointDescription{
    ZarnDataPointNodeName, "No DataPoint data found", Fields};

}  // namespace vlk
