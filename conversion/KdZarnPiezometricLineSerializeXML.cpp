/*
 * Describes a piezometric line by a field table and a child serializer for its data-point numbers,
 * which is placed among the fields.
 */
#include "KdZarnPiezometricLineSerializeXML.h"

namespace vlk {

namespace {

using TLine = TDZarnPiezometricLine;

// The order of the rows matters, because AfterField below counts them: with 1, the numbers follow
// ID and precede BoundBySL.
constexpr TXMLFieldRow<TLine> Fields[] = {
    {"ID", &TLine::ID, xskChildElement, true},
    {"BoundBySL", &TLine::BoundBySL, xskChildElement, true},
    {"CapSuction",
     &TLine::CapSuction,
     xskChildElement,
     false,
     {},
     [](const TLine& Line) { return Line.CapSuction; }},
};

}  // namespace

TDZarnPiezometricLineSerializeXML::TDZarnPiezometricLineSerializeXML()
    : TDZarnSerializeXML(ZarnPiezometricLineNodeName, "No PiezometricLine data found", Fields)
{
    // The numbers stand between the ID and the other fields.
    AddChild(std::make_unique<TDZarnLineDataPointsSerializeXML>(), &TLine::DataPoints, {.AfterField = 1});
}

}  // namespace vlk
