#pragma once
// The "Geometry2DSectionInput" element: where a section lies and which geometry file holds it.
//
//     <tns:Geometry2DSectionInput XCoordinateSection="12.5" SoilGeometry2DFilename="dike.geo"/>

#include "KdSerializerXMLTable.h"

#include <string>

namespace vlk {

inline constexpr const char* Geometry2DSectionNodeName = "Geometry2DSectionInput";
inline constexpr const char* Geometry2DSectionNamespacePath = "/2008/Geometry2DSectionInputDefinition";

class TDGeometry2DSectionSerializeXML : public TDSerializerXMLTable<TDGeometry2DSectionSerializeXML> {
public:
    // An empty or missing file name raises EDSerializerXMLBase, reading and writing.
    TDGeometry2DSectionSerializeXML();

    double XCoordinateSection = 0.0;
    std::string SoilGeometry2DFilename;
};

}  // namespace vlk
