#pragma once
// Base of the SLOPE/W serializers: a field table over one model object, without namespace
// prefixes (the SLOPE/W file has none). See KdSerializerXMLTable.h for the table.

#include "KdSerializerXMLTable.h"

#include <span>
#include <string_view>

namespace vlk {

template <class T>
class TDZarnSerializeXML : public TDSerializerXMLTable<T> {
public:
    TDZarnSerializeXML(std::string_view Name, std::string_view Message,
                       std::span<const TXMLFieldRow<T>> Rows = {})
        : TDSerializerXMLTable<T>(Name, Message, {}, Rows)
    {
        this->UseNamespacePrefix = false;
    }
};

// A serializer described whole by one constant: element name, missing-element message and field
// table. That constant belongs to the serializer's own unit:
//
//     extern const TZarnSerializerDescription<TDZarnSlipSurfaceGrid> ZarnSlipSurfaceGridDescription;
//     using TDZarnSlipSurfaceGridSerializeXML =
//         TDZarnPlainSerializeXML<TDZarnSlipSurfaceGrid, ZarnSlipSurfaceGridDescription>;
template <class T>
struct TZarnSerializerDescription {
    std::string_view Name;
    std::string_view Message;
    std::span<const TXMLFieldRow<T>> Fields;
};

template <class T, const TZarnSerializerDescription<T>& Description>
class TDZarnPlainSerializeXML : public TDZarnSerializeXML<T> {
public:
    TDZarnPlainSerializeXML()
        : TDZarnSerializeXML<T>(Description.Name, Description.Message, Description.Fields)
    {}
};

}  // namespace vlk
