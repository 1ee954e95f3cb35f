#include "KdZarnTimeIncrementSerializeXML.h"

TDZarnTimeIncrementSerializeXML::TDZarnTimeIncrementSerializeXML()
    : TDZarnSerializeXML(ZarnTimeIncrementNodeName, "No TimeSteps data found")
{
    AddChild(std::make_unique<TDZarnValueListSerializeXML<TDZarnBooleanList, ZarnTimeStepsNames>>(),
             &TDZarnTimeIncrement::Save);
}
