/*
 * Reuses the ID and UsesID attributes of the region-uses-material serializer.
 */
#include "KdZarnMaterialUsesPiezSerializeXML.h"

namespace vlk {

TDZarnMaterialUsesPiezSerializeXML::TDZarnMaterialUsesPiezSerializeXML()
{
    // Replaces the element name that the base constructor has set.
    Name = ZarnMaterialUsesPiezNodeName;
    Message = "No MaterialUsesPiez data found";
}

}  // namespace vlk
