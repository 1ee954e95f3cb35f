/*
 * Ties two version fields to attributes of one XML node.
 */
#include "KdZarnFileInfoSerializeXML.h"

namespace vlk {

namespace {

constexpr TXMLFieldRow<TDZarnFileInfoSerializeXML> Fields[] = {
    {"FileVersion", &TDZarnFileInfoSerializeXML::FileVersion, xskAttribute, true},
    {"FileBuildNumber", &TDZarnFileInfoSerializeXML::FileBuildNumber, xskAttribute, true},
};

}  // namespace

TDZarnFileInfoSerializeXML::TDZarnFileInfoSerializeXML()
    : TDZarnSerializeXML(ZarnFileInfoNodeName, "No FileInfo data found", Fields)
{
    // The table points at members of this class, so the serializer is its own data object.
    SetObject(this);
}

}  // namespace vlk
