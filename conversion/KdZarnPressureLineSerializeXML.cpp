#include "KdZarnPressureLineSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnPressureLine> Fields[] = {
    {"ID", &TDZarnPressureLine::ID, xskChildElement, true},
    {"Pressure", &TDZarnPressureLine::Pressure, xskChildElement, true},
};

}  // namespace

TDZarnPressureLineSerializeXML::TDZarnPressureLineSerializeXML()
    : TDZarnSerializeXML(ZarnPressureLineNodeName, "No PressureLine data found", Fields)
{
    // The numbers stand between the ID and the pressure.
    AddChild(std::make_unique<TDZarnLineDataPointsSerializeXML>(), &TDZarnPressureLine::DataPoints,
             {.AfterField = 1});
}

}  // namespace vlk
