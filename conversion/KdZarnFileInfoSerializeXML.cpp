#include "KdZarnFileInfoSerializeXML.h"

TDZarnFileInfoSerializeXML::TDZarnFileInfoSerializeXML()
{
    Name = ZarnFileInfoNodeName;
    Message = "No FileInfo data found";
    UseNamespacePrefix = false;
    AddField(FFileVersion, "FileVersion", xftString, xskAttribute, true);
    AddField(FFileBuildNumber, "FileBuildNumber", xftInteger, xskAttribute, true);
}

TDZarnFileInfoSerializeXML::~TDZarnFileInfoSerializeXML() = default;

void TDZarnFileInfoSerializeXML::WriteObject(TXmlNode node)
{
    WriteField(node, FFileVersion, FileVersion);
    WriteField(node, FFileBuildNumber, FileBuildNumber);
}

void TDZarnFileInfoSerializeXML::ReadObject(TXmlNode node)
{
    ReadField(node, FFileVersion, FileVersion);
    ReadField(node, FFileBuildNumber, FileBuildNumber);
}
