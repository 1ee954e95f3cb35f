#include "KdZarnDataPointSerializeXML.h"

namespace {

constexpr TXMLFieldRow<TDZarnDataPoint> Fields[] = {
    // The number is the inherited ID.
    {"Number", &TDZarnDataPoint::ID, xskAttribute, true},
    {"X", &TDZarnDataPoint::X, xskAttribute, true},
    {"Y", &TDZarnDataPoint::Y, xskAttribute, true},
};

}  // namespace

TDZarnDataPointSerializeXML::TDZarnDataPointSerializeXML()
    : TDZarnSerializeXML(ZarnDataPointNodeName, "No DataPoint data found", Fields)
{
}
