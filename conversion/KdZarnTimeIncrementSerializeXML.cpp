#include "KdZarnTimeIncrementSerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnTimeIncrementSerializeXML::TDZarnTimeIncrementSerializeXML()
{
    Name = ZarnTimeIncrementNodeName;
    Message = "No TimeSteps data found";
    UseNamespacePrefix = false;
    AddField(FTimeSteps, ZarnTimeIncrementNodeName, xftString, xskChildElement, false);
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
    AddField(FTimeStep, "TimeStep", xftString, xskChildElement, false);
    AddField(FSave, "Save", xftBoolean, xskAttribute, true);
}

TDZarnTimeIncrementSerializeXML::~TDZarnTimeIncrementSerializeXML() = default;

void TDZarnTimeIncrementSerializeXML::WriteObject(TXmlNode node)
{
    const TDZarnTimeIncrement& increment = ZarnSerializedObject(FObject, Message);
    TXmlNode steps = node.AppendChild(Prefix + FTimeSteps.Name);
    WriteField(steps, FLen, increment.Save.Count());
    for (std::int32_t i = 0; i < increment.Save.Count(); ++i)
        WriteField(steps.AppendChild(Prefix + FTimeStep.Name), FSave, increment.Save.Get(i));
}

void TDZarnTimeIncrementSerializeXML::ReadObject(TXmlNode node)
{
    TDZarnTimeIncrement& increment = ZarnSerializedObject(FObject, Message);
    const TXmlNode steps = node.FindDescendant(Prefix + FTimeSteps.Name);
    if (!steps) return;
    TDZarnBooleanList flags;
    for (TXmlNode step = steps.FirstChild(); step; step = step.NextSibling()) {
        bool save = false;
        ReadField(step, FSave, save);
        flags.Add(save);
    }
    increment.Save = flags;
}
