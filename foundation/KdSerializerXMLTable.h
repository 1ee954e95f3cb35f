#pragma once
// Serializers described by a field table. Each row names one field once (element or attribute
// name, storage, required, default text) and the member of the model object that holds it;
// TDSerializerXMLTable declares the fields from the rows and reads and writes them in table
// order. Objects and lists that stand in elements of their own are child serializers, which
// join with AddChild and follow the fields:
//
//     constexpr TXMLFieldRow<TDZarnSlipSurfaceLimit> LimitFields[] = {
//         {"XLeft", &TDZarnSlipSurfaceLimit::XLeft, xskAttribute, true},
//         {"YLeft", &TDZarnSlipSurfaceLimit::YLeft, xskAttribute, true},
//     };
//     TDLimitSerializer() : TDSerializerXMLTable("SlipSurfaceLimit", "No limit found", "", LimitFields) {}
//
// The member's type gives the field's kind: std::string text, std::int32_t integer, bool
// boolean, double float. A value that is no member of its own (an enumeration's text, a list
// held as one text) goes through a TXMLTextAccess; a value written only under a condition
// names the condition as WriteIf. Adding a value to a serializer is adding its member to the
// model and its row to the table.

#include "KdEnumTexts.h"
#include "KdSerializerXMLBase.h"
#include "RunTime.h"
#include "XmlNodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vlk {

// A text that the object answers and takes through functions instead of one member.
template <class T>
struct TXMLTextAccess {
    std::string (*Get)(const T&) = nullptr;
    // An EConvertError it raises is raised again with the field's element and its parent named.
    void (*Set)(T&, const std::string&) = nullptr;
    // Optional: the same text written at out, which has room for Room(object) bytes; answers
    // its end. A text that is empty or no XML text is written the general way.
    std::size_t (*Room)(const T&) = nullptr;
    char* (*Put)(const T&, char* Out) = nullptr;
};

template <class T>
struct TXMLFieldRow {
    using TMember =
        std::variant<std::string T::*, std::int32_t T::*, bool T::*, double T::*, TXMLTextAccess<T>>;

    // A member of a base class of T is taken as well.
    template <class M>
    constexpr TXMLFieldRow(std::string_view Name, M Member, TXMLStorageKind Storage, bool Required,
                           std::string_view DefaultText = {}, bool (*WriteIf)(const T&) = nullptr)
        : Name(Name),
          Member(Member),
          StorageKind(Storage),
          Required(Required),
          Default(DefaultText),
          WriteIf(WriteIf)
    {}

    constexpr TXMLFieldType FieldType() const
    {
        constexpr TXMLFieldType kinds[] = {xftString, xftInteger, xftBoolean, xftFloat, xftString};
        return kinds[Member.index()];
    }

    std::string_view Name;
    TMember Member;
    TXMLStorageKind StorageKind;
    bool Required;
    // The default's text, normalised by AddField ("0" is 0, 0.0 or false by the field's kind).
    std::string_view Default;
    // Null: the value is always written.
    bool (*WriteIf)(const T&);
};

template <class M>
struct TXMLMemberOf;
template <class C, class V>
struct TXMLMemberOf<V C::*> {
    using Class = C;
    using Value = V;
};

// The text access of an enumeration member, through the enumeration's TEnumTextTable.
template <auto Member>
constexpr TXMLTextAccess<typename TXMLMemberOf<decltype(Member)>::Class> XMLEnumText()
{
    using T = typename TXMLMemberOf<decltype(Member)>::Class;
    using E = typename TXMLMemberOf<decltype(Member)>::Value;
    return {[](const T& Object) { return EnumToText(Object.*Member); },
            [](T& Object, const std::string& Text) { Object.*Member = TextToEnum<E>(Text); }};
}

// Where a child serializer's element stands.
struct TXMLChildPlace {
    // The element's name without prefix; empty: the child's Name.
    std::string_view ElementName = {};
    // Written after this many fields of the table; by default after all of them.
    std::size_t AfterField = std::numeric_limits<std::size_t>::max();
    // Read only when the element has child elements of its own, not when it is merely there.
    bool NeedsChildElements = false;
};

// The fields of a table as one serializer declares them, moved between an element and an
// object through that serializer's WriteField and ReadField.
template <class T>
class TXMLFieldTable {
public:
    explicit TXMLFieldTable(std::span<const TXMLFieldRow<T>> Rows)
        : FRows(Rows),
          FFacts(MakeFacts(Rows)),
          FLookup(FFacts.size(),
                  [this](std::size_t Row) -> const TXMLSerializerField& { return FFacts[Row].Field; }),
          FAllNumberAttributes(
              std::all_of(FFacts.begin(), FFacts.end(),
                          [](const TRowFacts& R) { return R.Number.Float || R.Number.Integer; })),
          FNamesDistinct(FLookup.NamesDistinct() &&
                         std::none_of(FFacts.begin(), FFacts.end(), [](const TRowFacts& R) {
                             return R.Field.Name.find('\0') != std::string::npos;
                         }))
    {}
    TXMLFieldTable(const TXMLFieldTable&) = delete;
    TXMLFieldTable& operator=(const TXMLFieldTable&) = delete;

    std::size_t Count() const noexcept { return FRows.size(); }

    // Rows from up to (not including) to, in order.
    void Write(TDSerializerXMLBase& Serializer, TXmlNode Node, const T& Object, std::size_t From = 0,
               std::size_t To = std::numeric_limits<std::size_t>::max()) const
    {
        for (std::size_t i = From; i < FRows.size() && i < To; ++i) {
            if (WriteNumberAttribute(Node, Object, i)) continue;
            const TXMLFieldRow<T>& row = FRows[i];
            if (row.WriteIf && !row.WriteIf(Object)) continue;
            std::visit(
                [&](const auto& Member) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(Member)>, TXMLTextAccess<T>>) {
                        if (Member.Put && WriteTextInPlace(Serializer, Node, i, Member, Object)) return;
                        Serializer.WriteField(Node, FFacts[i].Field, Member.Get(Object));
                    } else {
                        Serializer.WriteField(Node, FFacts[i].Field, Object.*Member);
                    }
                },
                row.Member);
        }
    }

    // The shape of the elements of that name under parent that AppendNumberElement makes:
    // empty for a table of other rows, for more rows than it takes at once, and for names that
    // are not distinct.
    TXmlShape NumberElementShape(TXmlNode Parent, std::string_view Name) const
    {
        constexpr std::size_t Most = 6;
        if (!FAllNumberAttributes || !FNamesDistinct || FRows.size() > Most) return {};
        std::string_view names[Most];
        for (std::size_t i = 0; i < FRows.size(); ++i) names[i] = FFacts[i].Field.Name;
        return Parent.MakeShape(Name, std::span<const std::string_view>(names, FRows.size()));
    }

    // A new child element of parent with every row written: what Write on
    // parent.AppendChild(name) writes, in one step, for the shape of that name. False, with
    // nothing appended, for an empty shape and where a value is one that Write leaves to
    // WriteField (a float not finite).
    bool AppendNumberElement(TXmlNode Parent, const TXmlShape& Shape, const T& Object) const
    {
        if (!Shape || !Parent || Shape.AttributeCount() != FRows.size()) return false;
        // A count known to the compiler: the values are written in an unrolled loop.
        switch (FRows.size()) {
            case 1:
                return AppendNumbers<1>(Parent, Shape, Object);
            case 2:
                return AppendNumbers<2>(Parent, Shape, Object);
            case 3:
                return AppendNumbers<3>(Parent, Shape, Object);
            case 4:
                return AppendNumbers<4>(Parent, Shape, Object);
            case 5:
                return AppendNumbers<5>(Parent, Shape, Object);
            case 6:
                return AppendNumbers<6>(Parent, Shape, Object);
            default:
                return false;
        }
    }

    // The element's attributes and children are looked up once for all rows.
    void Read(TDSerializerXMLBase& Serializer, TXmlNode Node, T& Object) const
    {
        const std::span<const TXMLFieldSource> sources = FLookup.Find(Node);
        for (std::size_t i = 0; i < FRows.size(); ++i) {
            const TXMLSerializerField& field = FFacts[i].Field;
            const TXMLFieldSource* source = &sources[i];
            // A float attribute that is there and reads as a number: what ReadField would read.
            if (const auto member = FFacts[i].FloatAttribute) {
                if (!source->AttributeValue.empty() &&
                    XMLReadFloatText(source->AttributeValue, Object.*member))
                    continue;
            }
            std::visit(
                [&](const auto& Member) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(Member)>, TXMLTextAccess<T>>) {
                        std::string text;
                        Serializer.ReadField(Node, field, text, source);
                        try {
                            Member.Set(Object, text);
                        } catch (const EConvertError& e) {
                            throw EConvertError(
                                Format("%s in element %s of %s", {e.Message(), field.Name, Node.Name()}));
                        }
                    } else {
                        Serializer.ReadField(Node, field, Object.*Member, source);
                    }
                },
                FRows[i].Member);
        }
    }

private:
    struct TNumberAttribute {
        double T::*Float = nullptr;
        std::int32_t T::*Integer = nullptr;
    };

    // What the table holds for each row besides the row itself, all rows in one block.
    struct TRowFacts {
        TXMLSerializerField Field;
        // The member of a float attribute whose default has a text (ReadField raises
        // otherwise); null for the other rows.
        double T::*FloatAttribute = nullptr;
        // The member of a float or integer attribute of a member of its own, written always.
        TNumberAttribute Number;
    };

    static std::vector<TRowFacts> MakeFacts(std::span<const TXMLFieldRow<T>> Rows)
    {
        std::vector<TRowFacts> facts(Rows.size());
        for (std::size_t i = 0; i < Rows.size(); ++i) {
            const TXMLFieldRow<T>& row = Rows[i];
            TRowFacts& fact = facts[i];
            TDSerializerXMLBase::AddField(
                fact.Field, row.Name, row.FieldType(), row.StorageKind, row.Required,
                row.Default.empty() ? TXMLValue() : TXMLValue(std::string(row.Default)));
            const TXMLSerializerField& field = fact.Field;
            if (field.StorageKind != xskAttribute) continue;
            const auto* floatMember = std::get_if<double T::*>(&row.Member);
            const auto* integerMember = std::get_if<std::int32_t T::*>(&row.Member);
            const auto* number = std::get_if<double>(&field.Default);
            if (floatMember && field.FieldType == xftFloat && (!number || std::isfinite(*number)))
                fact.FloatAttribute = *floatMember;
            if (row.WriteIf) continue;
            if (floatMember && field.FieldType == xftFloat) fact.Number.Float = *floatMember;
            if (integerMember && field.FieldType == xftInteger) fact.Number.Integer = *integerMember;
        }
        return facts;
    }

    // A number attribute written always, straight from its member: what WriteField writes for
    // it, without the general way there. Answers whether the row was written so; a value
    // WriteField would refuse (no node, a float that is not finite) is left to it.
    [[gnu::always_inline]] bool WriteNumberAttribute(TXmlNode Node, const T& Object, std::size_t Row) const
    {
        if (!Node) return false;
        char buffer[XMLFloatTextSize];
        const std::size_t size = NumberText(Object, Row, buffer);
        if (size == 0) return false;
        Node.SetAttribute(FFacts[Row].Field.Name, std::string_view(buffer, size));
        return true;
    }

    // The row's text written straight into the document, without a text of its own between.
    bool WriteTextInPlace(TDSerializerXMLBase& Serializer, TXmlNode Node, std::size_t Row,
                          const TXMLTextAccess<T>& Access, const T& Object) const
    {
        struct TPutting {
            char* (*Put)(const T&, char*);
            const T* Object;
        };
        const TPutting putting{Access.Put, &Object};
        constexpr TXmlNode::TTextWriter write = [](const void* Context, char* Room) {
            const TPutting& p = *static_cast<const TPutting*>(Context);
            return static_cast<std::size_t>(p.Put(*p.Object, Room) - Room);
        };
        const std::size_t room = Access.Room ? Access.Room(Object) : 0;
        return Serializer.WriteTextInPlace(Node, FFacts[Row].Field, room, write, &putting);
    }

    template <std::size_t Count>
    bool AppendNumbers(TXmlNode Parent, const TXmlShape& Shape, const T& Object) const
    {
        return AppendNumbers(Parent, Shape, Object, std::make_index_sequence<Count>());
    }

    // The numbers are written straight into the document, each where the one before it ends.
    template <std::size_t... Row>
    bool AppendNumbers(TXmlNode Parent, const TXmlShape& Shape, const T& Object,
                       std::index_sequence<Row...>) const
    {
        struct TWriting {
            const TXMLFieldTable* Table;
            const T* Object;
        };
        const TWriting writing{this, &Object};
        constexpr TXmlNode::TValuesWriter write = [](const void* Context, char* Room, std::size_t* Sizes) {
            const TWriting& w = *static_cast<const TWriting*>(Context);
            const auto put = [&w, &Room, Sizes](std::size_t R) {
                // Room for a whole buffer from every value's start.
                const std::size_t size =
                    w.Table->NumberText(*w.Object, R, *reinterpret_cast<char(*)[XMLFloatTextSize]>(Room));
                Sizes[R] = size;
                Room += size;
                return size != 0;
            };
            return (put(Row) && ...);
        };
        // Number texts hold digits, the point, the sign and the exponent's E alone.
        return static_cast<bool>(
            Parent.AppendChild(Shape, sizeof...(Row) * XMLFloatTextSize, write, &writing, true));
    }

    // The text of the row's number in Buffer, by its size; 0 where the row is left to
    // WriteField: no number attribute, or a float not finite.
    [[gnu::always_inline]] std::size_t NumberText(const T& Object, std::size_t Row,
                                                  char (&Buffer)[XMLFloatTextSize]) const
    {
        const TNumberAttribute& number = FFacts[Row].Number;
        if (number.Float) {
            const double value = Object.*number.Float;
            return std::isfinite(value) ? XMLFloatToChars(value, Buffer) : 0;
        }
        if (!number.Integer) return 0;
        return static_cast<std::size_t>(XMLPutDecimal(Buffer, Object.*number.Integer) - Buffer);
    }

    std::span<const TXMLFieldRow<T>> FRows;
    std::vector<TRowFacts> FFacts;
    // Over the fields of FFacts, which never change after construction.
    TXMLFieldLookup FLookup;
    bool FAllNumberAttributes;
    // Whether no two names match without regard to case and none holds a NUL.
    bool FNamesDistinct;
};

// A serializer of one object of type T: its table's fields on the object's element, then its
// children. A table of T's own members serves a serializer that holds its values itself
// (SetObject(this)).
template <class T>
class TDSerializerXMLTable : public TDSerializerXMLBase {
public:
    using TObject = T;

    TDSerializerXMLTable(std::string_view Name, std::string_view Message, std::string_view NamespaceURI,
                         std::span<const TXMLFieldRow<T>> Rows)
        : TDSerializerXMLBase(Name, Message, NamespaceURI), FFields(Rows)
    {}

    // The object read or written; not owned.
    void SetObject(T* Object) noexcept { FObject = Object; }
    T* GetObject() const noexcept { return FObject; }

    // The fields in table order, each child in a new element (this serializer's prefix + its
    // element name) after the fields it follows.
    void WriteObject(TXmlNode Node) override
    {
        T& object = Object();
        std::size_t written = 0;
        for (const TChild& child : FChildren) {
            const std::size_t next = std::max(written, std::min(child.AfterField, FFields.Count()));
            FFields.Write(*this, Node, object, written, next);
            written = next;
            child.Bind(object, false);
            child.Serializer->WriteObject(Node.AppendChild(Prefix + child.ElementName));
        }
        FFields.Write(*this, Node, object, written);
    }

    // WriteObject(parent.AppendChild(name)), for a serializer that keeps this class's own
    // WriteObject; a table of number attributes alone makes the element in one step.
    void AppendObject(TXmlNode Parent, std::string_view Name)
    {
        AppendObject(Parent, Name, ObjectShape(Parent, Name));
    }

    // The same for many elements of one name under one parent, with the shape ObjectShape
    // gives for them, made once.
    TXmlShape ObjectShape(TXmlNode Parent, std::string_view Name) const
    {
        return FChildren.empty() ? FFields.NumberElementShape(Parent, Name) : TXmlShape();
    }
    void AppendObject(TXmlNode Parent, std::string_view Name, const TXmlShape& Shape)
    {
        if (FObject && FFields.AppendNumberElement(Parent, Shape, *FObject)) return;
        WriteObject(Parent.AppendChild(Name));
    }

    // The fields in table order, then each child from the first element below node of its name;
    // a child whose element is not found keeps what it had. The children's elements are found
    // in one walk below node.
    void ReadObject(TXmlNode Node) override
    {
        ReadObjectFinding(Node, {}, {}, [] {});
    }

    // The object; without one, raises EDSerializerXMLBase with Message, so that a hole in the
    // model never becomes a half-written element.
    T& Object() const
    {
        if (!FObject) throw EDSerializerXMLBase(Message);
        return *FObject;
    }

protected:
    // ReadObject, whose walk below node also finds the elements of further names (as many
    // found as names); readFound reads what they found before the fields and children are.
    template <class F>
    void ReadObjectFinding(TXmlNode Node, std::span<const std::string_view> Names, std::span<TXmlNode> Found,
                           F ReadFound)
    {
        if (FChildNames.size() != FChildren.size() || FChildNamesPrefix != Prefix) {
            FChildNamesPrefix = Prefix;
            FChildNames.clear();
            FChildNames.reserve(FChildren.size());
            for (const TChild& child : FChildren) FChildNames.push_back(Prefix + child.ElementName);
        }
        const std::size_t count = FChildren.size() + Names.size();
        constexpr std::size_t Few = 16;
        std::string_view fewNames[Few];
        TXmlNode fewElements[Few];
        std::vector<std::string_view> manyNames;
        std::vector<TXmlNode> manyElements;
        std::span<std::string_view> allNames(fewNames, std::min(count, Few));
        std::span<TXmlNode> elements(fewElements, allNames.size());
        if (count > Few) {
            manyNames.resize(count);
            manyElements.resize(count);
            allNames = manyNames;
            elements = manyElements;
        }
        std::copy(FChildNames.begin(), FChildNames.end(), allNames.begin());
        std::copy(Names.begin(), Names.end(),
                  allNames.begin() + static_cast<std::ptrdiff_t>(FChildren.size()));
        if (count > 0) Node.FindDescendants(allNames, elements);
        std::copy(elements.begin() + static_cast<std::ptrdiff_t>(FChildren.size()), elements.end(),
                  Found.begin());
        ReadFound();

        T& object = Object();
        FFields.Read(*this, Node, object);
        for (std::size_t i = 0; i < FChildren.size(); ++i) {
            const TChild& child = FChildren[i];
            const TXmlNode element = elements[i];
            if (!element || (child.NeedsChildElements && !element.FirstChild())) continue;
            child.Bind(object, true);
            child.Serializer->ReadObject(element);
        }
    }

    // The child reads and writes the member of the object.
    template <class S, class O>
    S& AddChild(std::unique_ptr<S> Child, O T::*Member, TXMLChildPlace Place = {})
    {
        S& added = AddSerializer(std::move(Child));
        Join(added, Place, [&added, Member](T& Owner, bool) { added.SetObject(&(Owner.*Member)); });
        return added;
    }

    // The child reads and writes what objectOf answers for the object (reading says so).
    template <class S, class O>
    S& AddChild(std::unique_ptr<S> Child, O* (*ObjectOf)(T& Owner, bool Reading), TXMLChildPlace Place = {})
    {
        S& added = AddSerializer(std::move(Child));
        Join(added, Place,
             [&added, ObjectOf](T& Owner, bool Reading) { added.SetObject(ObjectOf(Owner, Reading)); });
        return added;
    }

private:
    struct TChild {
        TDSerializerXMLBase* Serializer;
        std::string ElementName;
        std::size_t AfterField;
        bool NeedsChildElements;
        std::function<void(T&, bool)> Bind;
    };

    void Join(TDSerializerXMLBase& Child, const TXMLChildPlace& Place, std::function<void(T&, bool)> Bind)
    {
        std::string elementName = Place.ElementName.empty() ? Child.Name : std::string(Place.ElementName);
        FChildren.push_back(
            {&Child, std::move(elementName), Place.AfterField, Place.NeedsChildElements, std::move(Bind)});
    }

    TXMLFieldTable<T> FFields;
    std::vector<TChild> FChildren;
    T* FObject = nullptr;
    // Prefix + element name of each child, made again when the prefix changes.
    std::string FChildNamesPrefix;
    std::vector<std::string> FChildNames;
};

}  // namespace vlk
