/*
 * Hands the save flags to a value-list serializer, whose list element sits inside the element of
 * the time increment.
 */
#include "KdZarnTimeIncrementSerializeXML.h"

namespace vlk {

TDZarnTimeIncrementSerializeXML::TDZarnTimeIncrementSerializeXML()
    : TDZarnSerializeXML(ZarnTimeIncrementNodeName, "No TimeSteps data found")
{
    AddChild(std::make_unique<TDZarnValueListSerializeXML<TDZarnBooleanList, ZarnTimeStepsNames>>(),
             &TDZarnTimeIncrement::Save);
}

}  // namespace vlk
