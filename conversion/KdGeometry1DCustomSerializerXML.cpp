/*
 * Fills the table of field records that describes the profile element and its layers: name, value
 * type, whether the field is required, and a default where one is given. The constructor passes
 * the element name and namespace to the base and fills the table at once, so a derived class finds
 * the records ready in its own constructor.
 */
#include "KdGeometry1DCustomSerializerXML.h"

#include "KdSerializerXMLFunctions.h"

namespace vlk {

TDGeometry1DCustomSerializerXML::TDGeometry1DCustomSerializerXML()
    : TDSerializerXMLBase(ProfileNodeName, "No profile found", MakeNamespaceURI(ProfileNamespacePath))
{
    DefineProfileFields();
}

TDGeometry1DCustomSerializerXML::~TDGeometry1DCustomSerializerXML() = default;

void TDGeometry1DCustomSerializerXML::DefineProfileFields()
{
    // The flag after the kind marks a required field; the value behind it, where present, is the
    // default.
    AddField(FName, "Name", xftString, xskAttribute, true);
    AddField(FXCoordinate, "XCoordinate", xftFloat, xskAttribute, false, 0.0);
    AddField(FYCoordinate, "YCoordinate", xftFloat, xskAttribute, false, 0.0);
    AddField(FPhreaticLevel, "PhreaticLevel", xftFloat, xskAttribute, false, 0.0);
    AddField(FHasPhreaticLevel, "HasPhreaticLevel", xftBoolean, xskAttribute, false, false);
    AddField(FBottomLevel, "BottomLevel", xftFloat, xskAttribute, false, 0.0);
    AddField(FInBetweenSandLayerId, "InBetweenSandLayerId", xftString, xskAttribute, false);
    AddField(FInfiltrationLayerId, "InfiltrationLayerId", xftString, xskAttribute, false);
    AddField(FBottomSandLayerId, "BottomSandLayerId", xftString, xskAttribute, false);
    // Layers and Layer are elements, although declared like attributes: the derived serializer
    // uses only their names, with the prefix in front.
    AddField(FLayersRecord, "Layers", xftString, xskAttribute, false);
    AddField(FLayerRecord, "Layer", xftString, xskAttribute, false);
    AddField(FID, "ID", xftString, xskAttribute, true);
    AddField(FSoilID, "SoilID", xftString, xskAttribute, true);
    AddField(FTopLevel, "TopLevel", xftFloat, xskAttribute, true, 0.0);
    AddField(FExcessPorePressureAtTop, "ExcessPorePressureAtTop", xftFloat, xskAttribute, false, 0.0);
    AddField(FExcessPorePressureAtBottom, "ExcessPorePressureAtBottom", xftFloat, xskAttribute, false, 0.0);
    // The only numeric default that is not zero.
    AddField(FOCRValue, "OCRValue", xftFloat, xskAttribute, false, 1.0);
    AddField(FPlAtTop, "PlAtTop", xftInteger, xskAttribute, false, 0);
    AddField(FPlAtBottom, "PlAtBottom", xftInteger, xskAttribute, false, 0);
}

}  // namespace vlk
