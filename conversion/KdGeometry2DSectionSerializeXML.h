#pragma once
// The "Geometry2DSectionInput" element: where a section lies and which geometry file holds it.
//
//     <tns:Geometry2DSectionInput XCoordinateSection="12.5" SoilGeometry2DFilename="dike.geo"/>

#include "KdSerializerXMLBase.h"

#include <string>

inline constexpr const char* Geometry2DSectionNodeName = "Geometry2DSectionInput";
inline constexpr const char* Geometry2DSectionNamespacePath = "/2008/Geometry2DSectionInputDefinition";

class TDGeometry2DSectionSerializeXML : public TDSerializerXMLBase {
public:
    TDGeometry2DSectionSerializeXML();
    ~TDGeometry2DSectionSerializeXML() override;

    // An empty or missing file name raises EDSerializerXMLBase, reading and writing.
    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

    double XCoordinateSection = 0.0;
    std::string SoilGeometry2DFilename;

private:
    void DefineSectionFields();

    TXMLSerializerField FXCoordinateSection;
    TXMLSerializerField FSoilGeometry2DFilename;
};
