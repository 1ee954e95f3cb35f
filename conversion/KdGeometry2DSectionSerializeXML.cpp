/*
 * Ties the two attributes of the section element to members of the serializer through a field
 * table, which the table base reads and writes.
 */
#include "KdGeometry2DSectionSerializeXML.h"

#include "KdSerializerXMLFunctions.h"

namespace vlk {

namespace {

using TSection = TDGeometry2DSectionSerializeXML;

constexpr TXMLFieldRow<TSection> Fields[] = {
    {"XCoordinateSection", &TSection::XCoordinateSection, xskAttribute, true, "0"},
    {"SoilGeometry2DFilename", &TSection::SoilGeometry2DFilename, xskAttribute, true},
};

}  // namespace

TDGeometry2DSectionSerializeXML::TDGeometry2DSectionSerializeXML()
    : TDSerializerXMLTable(Geometry2DSectionNodeName, "", MakeNamespaceURI(Geometry2DSectionNamespacePath),
                           Fields)
{
    // The values are members of this class, so the serializer is its own target.
    SetObject(this);
}

}  // namespace vlk
