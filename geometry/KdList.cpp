/*
 * Owns a sequence of objects, gives them distinct names, and turns the sequence into text and
 * back. Items enter through AddItem or InsertItem and leave through Delete or RemoveItem, which
 * hand ownership to the caller. Reading has the derived list's AddNew create each item and then
 * lets the item read itself; the string forms run the same reader and writer over a memory buffer.
 */
#include "KdList.h"

#include "KdStrings.h"
#include "KdUtils.h"
#include "RunTime.h"
#include "TextFile.h"

#include <algorithm>
#include <set>

namespace vlk {

namespace {

// The largest count a list of the original could hold; a bigger one is no list at all.
constexpr std::int32_t MaxListSize = 134217727;

// Lists written to strings go through a memory buffer of this name.
constexpr char StringsBufferName[] = "string list";

[[noreturn]] void RaiseIndexError(std::int32_t Index) { RaiseListIndexError(Index); }

std::string NameWithSuffix(const std::string& Base, std::int64_t Number)
{
    return Base + " (" + IntToStr(Number) + ")";
}

}  // namespace

TDList::TDList() : CurrentIndex(0), FItems() {}

TDList::~TDList() { FreeItems(); }

void TDList::CheckIndex(std::int32_t Index) const
{
    if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
}

// --- Naming ---------------------------------------------------------------------------------

void TDList::SetNextNumberName(std::int32_t Index)
{
    CheckIndex(Index);
    // Starting at 0 gives 1 when no name is above zero; the names "2" and "7" give "8". The item's
    // own old name counts as well. In 64 bits, Max + 1 cannot overflow past the largest 32-bit
    // name.
    std::int64_t Max = 0;
    for (const auto& item : FItems)
        if (!item->Name().empty()) Max = std::max<std::int64_t>(Max, StrToInt(item->Name()));
    FItems[static_cast<std::size_t>(Index)]->SetName(IntToStr(Max + 1));
}

void TDList::SetFirstFreeNumberName(std::int32_t Index)
{
    CheckIndex(Index);
    // Written for a new last item, which is therefore never looked at.
    std::set<std::int32_t> taken;
    for (std::int32_t i = 0; i < Count() - 1; ++i) {
        const std::string& name = FItems[static_cast<std::size_t>(i)]->Name();
        if (!name.empty()) taken.insert(StrToInt(name));
    }
    // Starting at 1 leaves out zero and negative names. The set is sorted, so n climbs until the
    // first gap: with 1, 2 and 4 taken it stops at 3.
    std::int64_t n = 1;
    for (auto it = taken.lower_bound(1); it != taken.end() && *it == n; ++it) ++n;
    FItems[static_cast<std::size_t>(Index)]->SetName(IntToStr(n));
}

void TDList::MakeNameUnique(std::int32_t Index)
{
    CheckIndex(Index);
    TDObject& item = *FItems[static_cast<std::size_t>(Index)];
    // A borrowed name shares its base with the neighbour, so the search below then gives it a
    // suffix: after "Sand (2)", with no higher suffix in the list, the item becomes "Sand (3)".
    if (item.Name().empty()) {
        if (Index > 0)
            item.SetName(FItems[static_cast<std::size_t>(Index) - 1]->Name());
        else if (Index + 1 < Count())
            item.SetName(FItems[static_cast<std::size_t>(Index) + 1]->Name());
        else
            item.SetName(InterfaceText(TextNew));
    }
    const std::string base = RemoveNumberSuffix(item.Name());
    std::int64_t Max = -1;
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (i == Index) continue;
        const std::string& name = FItems[static_cast<std::size_t>(i)]->Name();
        if (SameText(RemoveNumberSuffix(name), base))
            Max = std::max<std::int64_t>(Max, GetNumberSuffix(name));
    }
    // No other item has this base, so the name stays as it is, including any suffix it already
    // carries.
    if (Max == -1) return;
    item.SetName(NameWithSuffix(base, Max + 1));
}

void TDList::SetUniqueName(std::int32_t Index, const std::string& NewName)
{
    CheckIndex(Index);
    const std::string base = RemoveNumberSuffix(NewName);
    std::int64_t Max = -1;
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (i == Index) continue;
        const std::string& name = FItems[static_cast<std::size_t>(i)]->Name();
        if (RemoveNumberSuffix(name) == base) Max = std::max<std::int64_t>(Max, GetNumberSuffix(name));
    }
    TDObject& item = *FItems[static_cast<std::size_t>(Index)];
    // A suffix in NewName is dropped, not kept: "Clay (7)" becomes "Clay" when no other item has
    // that base, and "Clay (3)" when the highest other one is "Clay (2)".
    item.SetName(Max == -1 ? base : NameWithSuffix(base, Max + 1));
}

TDObject* TDList::FindByName(std::string_view Name) const
{
    for (const auto& item : FItems)
        if (SameText(item->Name(), Name)) return item.get();
    return nullptr;
}

// --- Removing -------------------------------------------------------------------------------

void TDList::DeleteCurrent()
{
    // CurrentIndex can point past the end, since a new list starts at 0 while empty and FreeItems
    // leaves it alone; Delete would raise for it.
    if (CurrentIndex < 0 || CurrentIndex >= Count()) return;
    Delete(CurrentIndex).reset();
    CurrentIndex = -1;
}

std::unique_ptr<TDObject> TDList::Delete(std::int32_t Index)
{
    CheckIndex(Index);
    // With item 3 current, deleting item 1 makes CurrentIndex 2, which is the same object.
    if (Index == CurrentIndex)
        CurrentIndex = -1;
    else if (CurrentIndex != -1 && Index < CurrentIndex)
        --CurrentIndex;
    const auto at = FItems.begin() + Index;
    // Moved out first, so that erase destroys only an empty pointer and the object lives on with
    // the caller.
    std::unique_ptr<TDObject> item = std::move(*at);
    FItems.erase(at);
    return item;
}

void TDList::FreeItems()
{
    while (!FItems.empty()) FItems.pop_back();
}

TDObject* TDList::GetItem(std::int32_t Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].get();
}

std::int32_t TDList::AddItem(std::unique_ptr<TDObject> Item)
{
    if (!Item) return -1;
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

void TDList::InsertItem(std::int32_t Index, std::unique_ptr<TDObject> Item)
{
    // Index equal to Count is allowed and appends. The check precedes the one for an empty Item,
    // so a bad index raises even when there is nothing to insert.
    if (Index < 0 || Index > Count()) RaiseIndexError(Index);
    if (!Item) return;
    FItems.insert(FItems.begin() + Index, std::move(Item));
    // The item at Index itself moves up, hence <=: with item 2 current, inserting at 2 makes
    // CurrentIndex 3.
    if (CurrentIndex != -1 && Index <= CurrentIndex) ++CurrentIndex;
}

std::unique_ptr<TDObject> TDList::RemoveItem(const TDObject* Item, std::int32_t* FormerIndex)
{
    const std::int32_t index = IndexOfItem(Item);
    if (FormerIndex) *FormerIndex = index;
    if (index == -1) return nullptr;
    if (index == CurrentIndex) CurrentIndex = -1;
    const auto at = FItems.begin() + index;
    std::unique_ptr<TDObject> item = std::move(*at);
    FItems.erase(at);
    return item;
}

void TDList::RemoveAndFreeItem(const TDObject* Item) { RemoveItem(Item).reset(); }

// Unlike FreeItems, this goes through RemoveItem, so CurrentIndex becomes -1 once the current item
// goes.
void TDList::DeleteAllItems()
{
    while (!FItems.empty()) RemoveAndFreeItem(FItems.back().get());
}

std::int32_t TDList::IndexOfItem(const TDObject* Item) const noexcept
{
    if (!Item) return -1;
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Item) return static_cast<std::int32_t>(i);
    return -1;
}

// Numbers need not be unique, as each read counts from 0 again; the earliest item in the list
// wins.
TDObject* TDList::FindByNumber(std::int32_t Number) const noexcept
{
    for (const auto& item : FItems)
        if (item->Number == Number) return item.get();
    return nullptr;
}

// --- Text form ------------------------------------------------------------------------------

void TDList::ReadFromFile(TextFile& F, std::int32_t& Version)
{
    const TDecimalSeparatorGuard separator('.');
    const std::int32_t count = F.ReadInteger();
    F.SkipLine();
    // Checked before the first AddNew, so a refused count leaves the list's items untouched.
    if (count < 0 || count > MaxListSize)
        throw EInOutError(Format("Invalid number of items (%d) in file \"%s\"", {count, F.FileName()}));
    for (std::int32_t p = 0; p < count; ++p) {
        // A count larger than the text holds must not make items out of nothing, nor out of the
        // end line and the sections after it.
        if (F.Eof() || IsListEndLine(F.PeekLine())) break;
        // The item is fetched by position afterwards, which relies on AddNew placing it last in
        // every derived list.
        AddNew(-1);
        TDObject* item = GetItem(Count() - 1);
        const bool read = item->TryReadFromFile(F, Version);
        // Set after the read, so it replaces any Number the item gave itself. It is the position
        // within this text, not the list index, when the list already held items.
        item->Number = p;
        if (!read) SkipFailedItem(F);
    }
}

std::string TDList::CountLine(std::int32_t Count) { return FormatInteger(Count, 5) + " = number of items"; }

bool TDList::IsListEndLine(std::string_view Line) const
{
    constexpr std::string_view Head = "[END OF ";
    const std::string line = Trim(Line);
    // The length test demands at least one character between the head and the bracket: "[END OF ]"
    // has 9 characters and is refused, "[END OF X]" has 10 and passes.
    return line.size() > Head.size() + 1 && SameText(std::string_view(line).substr(0, Head.size()), Head) &&
           line.back() == ']';
}

void TDList::SkipFailedItem(TextFile& /*F*/) {}

void TDList::WriteToFile(TextFile& F, std::int32_t Version)
{
    F.WriteLine(CountLine(Count()));
    // An item that fails to write does not stop the others, though the count line has already
    // counted it.
    for (const auto& item : FItems) item->TryWriteToFile(F, Version);
}

// The original went through a temporary file; a memory buffer behaves the same through the
// same reader and writer, and leaves nothing behind.
void TDList::SaveToStrings(std::vector<std::string>& Strings, std::int32_t& Version)
{
    Strings.clear();
    TextFile F;
    F.RewriteText(StringsBufferName);
    WriteToFile(F, Version);
    std::string text = F.Text();
    F.Close();
    TextFile lines;
    lines.ResetText(std::move(text), StringsBufferName);
    while (!lines.Eof()) Strings.push_back(lines.ReadLine());
}

void TDList::LoadFromStrings(std::vector<std::string>& Strings, std::int32_t& Version)
{
    std::string text;
    // Every line gets an ending, the last included. Items already in the list stay, because
    // ReadFromFile appends.
    for (const std::string& line : Strings) {
        text += line;
        text += "\r\n";
    }
    TextFile F;
    F.ResetText(std::move(text), StringsBufferName);
    ReadFromFile(F, Version);
    F.Close();
}

}  // namespace vlk
