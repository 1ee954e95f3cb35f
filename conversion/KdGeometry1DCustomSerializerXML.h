#pragma once
// The field table of the "Profile" element of the input document; a derived serializer reads
// and writes it for its own kind of profile.
//
//     <tns:Profile Name="..." XCoordinate="0" YCoordinate="0" PhreaticLevel="0"
//                  HasPhreaticLevel="false" BottomLevel="-20" BottomSandLayerId="L2">
//       <tns3:Layers>
//         <tns3:Layer ID="L0" SoilID="Clay" TopLevel="5" ExcessPorePressureAtTop="0"
//                     ExcessPorePressureAtBottom="0" OCRValue="1" PlAtTop="0" PlAtBottom="0"/>
//         ...
//       </tns3:Layers>
//     </tns:Profile>

#include "KdSerializerXMLBase.h"

namespace vlk {

inline constexpr const char* ProfileNodeName = "Profile";
inline constexpr const char* ProfileNamespacePath = "/2008/ProfileDefinition";

class TDGeometry1DCustomSerializerXML : public TDSerializerXMLBase {
public:
    TDGeometry1DCustomSerializerXML();
    ~TDGeometry1DCustomSerializerXML() override;

protected:
    void DefineProfileFields();

    // Attributes of "Profile".
    TXMLSerializerField FName;
    TXMLSerializerField FXCoordinate;
    TXMLSerializerField FYCoordinate;
    TXMLSerializerField FPhreaticLevel;
    TXMLSerializerField FHasPhreaticLevel;
    TXMLSerializerField FBottomLevel;
    TXMLSerializerField FInBetweenSandLayerId;
    TXMLSerializerField FInfiltrationLayerId;
    TXMLSerializerField FBottomSandLayerId;
    // Records that only name elements.
    TXMLSerializerField FLayersRecord;
    TXMLSerializerField FLayerRecord;
    // Attributes of each "Layer".
    TXMLSerializerField FID;
    TXMLSerializerField FSoilID;
    TXMLSerializerField FTopLevel;
    TXMLSerializerField FExcessPorePressureAtTop;
    TXMLSerializerField FExcessPorePressureAtBottom;
    TXMLSerializerField FOCRValue;
    TXMLSerializerField FPlAtTop;
    TXMLSerializerField FPlAtBottom;
};

}  // namespace vlk
