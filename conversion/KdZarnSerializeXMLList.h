#pragma once
// How the SLOPE/W serializers write and read their lists: a Len attribute with the number of
// items, then one child element per item in order.

#include "KdSerializerXMLBase.h"
#include "KdZarnList.h"
#include "RunTime.h"
#include "XmlNodes.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

// The object a serializer writes or reads; a serializer without one raises its message, so that
// a hole in the model never becomes a half-written element.
template <class T>
T& ZarnSerializedObject(T* object, const std::string& message)
{
    if (!object) throw EDSerializerXMLBase(message);
    return *object;
}

inline std::int32_t ZarnChildCount(TXmlNode node)
{
    const std::size_t count = node.ChildCount();
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EDSerializerXMLBase(Format("Element %s has too many child elements.", {node.Name()}));
    return static_cast<std::int32_t>(count);
}

template <class T, class S>
void WriteZarnObjectList(TDSerializerXMLBase& owner, TXmlNode listNode, const TXMLSerializerField& lenField,
                         const TDZarnObjectList<T>& list, S& itemSerializer, const std::string& itemName)
{
    owner.WriteField(listNode, lenField, list.Count());
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        itemSerializer.SetObject(list.Get(i));
        itemSerializer.WriteObject(listNode.AppendChild(owner.Prefix + itemName));
    }
}

// Reads item i from child element i, whatever its name; an empty slot gets a new object first.
template <class T, class S>
void ReadZarnObjectItems(TXmlNode listNode, std::int32_t count, TDZarnObjectList<T>& list, S& itemSerializer)
{
    list.SetCount(count);
    TXmlNode child = listNode.FirstChild();
    for (std::int32_t i = 0; i < count; ++i, child = child.NextSibling()) {
        if (!list.Get(i)) list.Set(i, std::make_unique<T>());
        itemSerializer.SetObject(list.Get(i));
        itemSerializer.ReadObject(child);
    }
}

// A list whose length is its Len. A Len that is no number, or that the child elements cannot
// fill, is a damaged file.
template <class T, class S>
void ReadZarnObjectListByLen(TDSerializerXMLBase& owner, TXmlNode listNode, const TXMLSerializerField& lenField,
                             TDZarnObjectList<T>& list, S& itemSerializer)
{
    // The framework would read an unreadable number as 0, an empty list.
    const std::string lenText = listNode.AttributeValue(lenField.Name);
    std::int32_t len = 0;
    if (!lenText.empty() && !TryStrToInt(lenText, len))
        throw EDSerializerXMLBase(Format("Element %s has Len \"%s\", which is no valid count.", {listNode.Name(), lenText}));
    owner.ReadField(listNode, lenField, len);
    const std::int32_t children = ZarnChildCount(listNode);
    if (len < 0 || len > children)
        throw EDSerializerXMLBase(
            Format("Element %s has Len %d but %d child elements.", {listNode.Name(), len, children}));
    ReadZarnObjectItems(listNode, len, list, itemSerializer);
}

// A list with one item per child element; no element leaves the list as it was.
template <class T, class S>
void ReadZarnObjectListByChildren(TXmlNode listNode, TDZarnObjectList<T>& list, S& itemSerializer)
{
    if (!listNode) return;
    ReadZarnObjectItems(listNode, ZarnChildCount(listNode), list, itemSerializer);
}

// Data-point numbers: one item element per number, the number as its text.
inline void WriteZarnIntegerList(TDSerializerXMLBase& owner, TXmlNode listNode, const TXMLSerializerField& lenField,
                                 const TDZarnIntegerList& list, const std::string& itemName)
{
    owner.WriteField(listNode, lenField, list.Count());
    for (std::int32_t i = 0; i < list.Count(); ++i)
        listNode.AppendChild(owner.Prefix + itemName).SetText(IntToStr(list.Get(i)));
}

// Raises EConvertError naming the item element and the list's owner when a text is no integer;
// the list is then left as it was.
inline void ReadZarnIntegerList(TXmlNode listNode, TDZarnIntegerList& list)
{
    if (!listNode) return;
    TDZarnIntegerList numbers;
    for (TXmlNode child = listNode.FirstChild(); child; child = child.NextSibling()) {
        const std::string text = child.Text();
        std::int32_t number = 0;
        if (!TryStrToInt(text, number))
            throw EConvertError(Format("'%s' is not a valid integer value in element %s of %s",
                                       {text, child.Name(), listNode.Parent().Name()}));
        numbers.Add(number);
    }
    list = numbers;
}
