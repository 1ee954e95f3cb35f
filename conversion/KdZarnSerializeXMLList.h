#pragma once
// The lists of the SLOPE/W file: a Len attribute with the number of items, then one child
// element per item in order. One template serves every list of objects, another every list of
// numbers or flags; each list is named by a constant of its owner:
//
//     inline constexpr TZarnListNames ZarnAnalysesNames{"Analyses", "No Analyses data found", zlrByLen};
//     using TDZarnAnalysesSerializeXML = TDZarnListSerializeXML<TDZarnAnalysisSerializeXML, ZarnAnalysesNames>;

#include "KdSerializerXMLBase.h"
#include "KdZarnList.h"
#include "KdZarnSerializeXML.h"
#include "RunTime.h"
#include "XmlNodes.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace vlk {

enum TZarnListRead : std::uint8_t {
    // The model's own lists: Len items, from the first child elements whatever their names. A
    // Len that is no number, or that the child elements cannot fill, is a damaged file.
    zlrByLen,
    // The lists inside an object: one item per child element; Len is not read.
    zlrByChildren,
};

struct TZarnListNames {
    std::string_view Name;
    // Empty: the framework's "Data not available".
    std::string_view Message;
    TZarnListRead Read;
};

struct TZarnValueListNames {
    std::string_view Name;
    std::string_view Item;
};

// Whether the serializer is a TDZarnPlainSerializeXML, which writes its table and nothing else.
template <class S>
inline constexpr bool IsZarnPlainSerializer = false;
template <class T, const TZarnSerializerDescription<T>& Description>
inline constexpr bool IsZarnPlainSerializer<TDZarnPlainSerializeXML<T, Description>> = true;

// A list of objects; the items are written by an item serializer of their own, in elements named
// after it. Reading gives an empty slot a new object first.
template <class TItemSerializer, const TZarnListNames& Names>
class TDZarnListSerializeXML
    : public TDZarnSerializeXML<TDZarnObjectList<typename TItemSerializer::TObject>> {
public:
    using TItem = typename TItemSerializer::TObject;

    TDZarnListSerializeXML()
        : TDZarnSerializeXML<TDZarnObjectList<TItem>>(Names.Name, Names.Message),
          FItems(this->AddSerializer(std::make_unique<TItemSerializer>()))
    {
        TDSerializerXMLBase::AddField(FLen, "Len", xftInteger, xskAttribute, true);
    }

    void WriteObject(TXmlNode Node) override
    {
        const TDZarnObjectList<TItem>& list = this->Object();
        this->WriteField(Node, FLen, list.Count());
        const std::string itemName = this->Prefix + FItems.Name;
        // The items are of that very class (made here), so a plain one writes as its table.
        TXmlShape shape;
        if constexpr (IsZarnPlainSerializer<TItemSerializer>)
            if (list.Count() > 0) shape = FItems.ObjectShape(Node, itemName);
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            FItems.SetObject(list.Get(i));
            if constexpr (IsZarnPlainSerializer<TItemSerializer>)
                FItems.AppendObject(Node, itemName, shape);
            else
                FItems.WriteObject(Node.AppendChild(itemName));
        }
    }

    void ReadObject(TXmlNode Node) override
    {
        TDZarnObjectList<TItem>& list = this->Object();
        const std::int32_t count = Names.Read == zlrByLen ? ReadLen(Node) : XMLChildCount(Node);
        list.SetCount(count);
        TXmlNode child = Node.FirstChild();
        for (std::int32_t i = 0; i < count; ++i, child = child.NextSibling()) {
            if (!list.Get(i)) list.Set(i, std::make_unique<TItem>());
            FItems.SetObject(list.Get(i));
            FItems.ReadObject(child);
        }
    }

    TItemSerializer& ItemSerializer() const noexcept { return FItems; }

private:
    std::int32_t ReadLen(TXmlNode Node)
    {
        // The framework would read an unreadable number as 0, an empty list.
        const std::string text = Node.AttributeValue(FLen.Name);
        std::int32_t len = 0;
        if (!text.empty() && !TryStrToInt(text, len))
            throw EDSerializerXMLBase(
                Format("Element %s has Len \"%s\", which is no valid count.", {Node.Name(), text}));
        this->ReadField(Node, FLen, len);
        const std::int32_t children = XMLChildCount(Node);
        if (len < 0 || len > children)
            throw EDSerializerXMLBase(
                Format("Element %s has Len %d but %d child elements.", {Node.Name(), len, children}));
        return len;
    }

    TXMLSerializerField FLen;
    TItemSerializer& FItems;
};

// A new list serializer, for an owner to add as a child.
template <class TItemSerializer, const TZarnListNames& Names>
std::unique_ptr<TDZarnListSerializeXML<TItemSerializer, Names>> MakeZarnList()
{
    return std::make_unique<TDZarnListSerializeXML<TItemSerializer, Names>>();
}

// A list of data-point numbers (each the text of its item element) or of save flags (each the
// Save attribute of its item element). Reading takes one value per child element and leaves the
// list as it was when one is no integer (EConvertError naming the item and the list's owner).
template <class TList, const TZarnValueListNames& Names>
class TDZarnValueListSerializeXML : public TDZarnSerializeXML<TList> {
public:
    using TValue = typename TList::TValue;

    TDZarnValueListSerializeXML() : TDZarnSerializeXML<TList>(Names.Name, {})
    {
        TDSerializerXMLBase::AddField(FLen, "Len", xftInteger, xskAttribute, true);
        if constexpr (std::is_same_v<TValue, bool>)
            TDSerializerXMLBase::AddField(FSave, "Save", xftBoolean, xskAttribute, true);
    }

    void WriteObject(TXmlNode Node) override
    {
        const TList& list = this->Object();
        this->WriteField(Node, FLen, list.Count());
        const std::string itemName = this->Prefix + std::string(Names.Item);
        for (std::int32_t i = 0; i < list.Count(); ++i) {
            TXmlNode item = Node.AppendChild(itemName);
            if constexpr (std::is_same_v<TValue, bool>) {
                this->WriteField(item, FSave, list.Get(i));
            } else {
                char digits[12];  // a 32-bit number
                const char* const end = XMLPutDecimal(digits, list.Get(i));
                item.SetText({digits, static_cast<std::size_t>(end - digits)});
            }
        }
    }

    void ReadObject(TXmlNode Node) override
    {
        TList values;
        for (TXmlNode child = Node.FirstChild(); child; child = child.NextSibling()) {
            TValue value{};
            if constexpr (std::is_same_v<TValue, bool>) {
                this->ReadField(child, FSave, value);
            } else {
                const std::string_view text = child.TextView();
                if (!TryStrToInt(text, value))
                    throw EConvertError(Format("'%s' is not a valid integer value in element %s of %s",
                                               {text, child.Name(), Node.Parent().Name()}));
            }
            values.Add(value);
        }
        this->Object() = values;
    }

private:
    TXMLSerializerField FLen;
    TXMLSerializerField FSave;
};

}  // namespace vlk
