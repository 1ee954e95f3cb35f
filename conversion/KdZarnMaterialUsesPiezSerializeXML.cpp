#include "KdZarnMaterialUsesPiezSerializeXML.h"

TDZarnMaterialUsesPiezSerializeXML::TDZarnMaterialUsesPiezSerializeXML()
{
    Name = ZarnMaterialUsesPiezNodeName;
    Message = "No MaterialUsesPiez data found";
}
