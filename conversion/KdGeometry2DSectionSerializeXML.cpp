#include "KdGeometry2DSectionSerializeXML.h"

#include "KdSerializerXMLFunctions.h"

TDGeometry2DSectionSerializeXML::TDGeometry2DSectionSerializeXML()
{
    NamespaceURI = MakeNamespaceURI(Geometry2DSectionNamespacePath);
    Name = Geometry2DSectionNodeName;
    DefineSectionFields();
}

TDGeometry2DSectionSerializeXML::~TDGeometry2DSectionSerializeXML() = default;

void TDGeometry2DSectionSerializeXML::DefineSectionFields()
{
    AddField(FXCoordinateSection, "XCoordinateSection", xftFloat, xskAttribute, true, 0.0);
    AddField(FSoilGeometry2DFilename, "SoilGeometry2DFilename", xftString, xskAttribute, true);
}

void TDGeometry2DSectionSerializeXML::ReadObject(TXmlNode node)
{
    ReadField(node, FXCoordinateSection, XCoordinateSection);
    ReadField(node, FSoilGeometry2DFilename, SoilGeometry2DFilename);
}

void TDGeometry2DSectionSerializeXML::WriteObject(TXmlNode node)
{
    WriteField(node, FXCoordinateSection, XCoordinateSection);
    WriteField(node, FSoilGeometry2DFilename, SoilGeometry2DFilename);
}
