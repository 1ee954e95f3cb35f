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
    TDZarnSerializeXML(std::string_view name, std::string_view message,
                       std::span<const TXMLFieldRow<T>> rows = {})
        : TDSerializerXMLTable<T>(name, message, {}, rows)
    {
        this->UseNamespacePrefix = false;
    }
};

// A serializer described whole by one constant: element name, missing-element message and field
// table. That constant belongs to the serializer's own unit:
//
//     extern const TZarnSerializerSpec<TDZarnSlipSurfaceGrid> ZarnSlipSurfaceGridSpec;
//     using TDZarnSlipSurfaceGridSerializeXML =
//         TDZarnPlainSerializeXML<TDZarnSlipSurfaceGrid, ZarnSlipSurfaceGridSpec>;
template <class T>
struct TZarnSerializerSpec {
    std::string_view Name;
    std::string_view Message;
    std::span<const TXMLFieldRow<T>> Fields;
};

template <class T, const TZarnSerializerSpec<T>& Spec>
class TDZarnPlainSerializeXML : public TDZarnSerializeXML<T> {
public:
    TDZarnPlainSerializeXML() : TDZarnSerializeXML<T>(Spec.Name, Spec.Message, Spec.Fields) {}
};

}  // namespace vlk
