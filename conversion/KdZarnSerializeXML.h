#pragma once
// Base of the SLOPE/W serializers: a field table over one model object, without namespace
// prefixes (the SLOPE/W file has none). See KdSerializerXMLTable.h for the table.

#include "KdSerializerXMLTable.h"

#include <span>
#include <string_view>

template <class T>
class TDZarnSerializeXML : public TDSerializerXMLTable<T> {
public:
    TDZarnSerializeXML(std::string_view name, std::string_view message, std::span<const TXMLFieldRow<T>> rows = {})
        : TDSerializerXMLTable<T>(name, message, {}, rows)
    {
        this->UseNamespacePrefix = false;
    }
};
