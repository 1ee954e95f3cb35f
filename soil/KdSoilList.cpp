/*
 * Holds a list of soils and moves it between memory and the text of a soil collection. Storage and
 * parsing of the items come from the base class; the code here adds colours, the common
 * definition, the search by name and the framing lines. One bad soil need not cost the rest:
 * SkipFailedItem moves a reader on to the next section, and WriteToFile leaves out a soil that
 * fails.
 */
#include "KdSoilList.h"

#include "KdUtils.h"
#include "RunTime.h"
#include "TextFile.h"

namespace vlk {

TProcessInstance<TDSoilList> GlobalSoilList;

namespace {

constexpr char CollectionLine[] = "[SOIL COLLECTION]";

}  // namespace

TDSoilList::TDSoilList() : SoilDefinition(nullptr) {}

TDSoil* TDSoilList::AddNew(std::int32_t Index)
{
    std::unique_ptr<TDSoil> soil;
    if (Index == -1)
        soil = std::make_unique<TDSoil>();
    else if (Index >= 0 && Index < Count())
        soil = TDSoil::CreateCopy(GetSoil(Index));
    else
        return nullptr;
    TDSoil* added = soil.get();
    AddItem(std::move(soil));
    // Count() already includes the new soil: added to three soils, it gets DefaultColor(4). A copy
    // loses the colour of its source here.
    added->SoilColor = DefaultColor(Count());
    added->SoilDefinition = SoilDefinition;
    return added;
}

void TDSoilList::InsertCopy(std::int32_t Index)
{
    if (Index < 0 || Index >= Count()) return;
    std::unique_ptr<TDSoil> copy = TDSoil::CreateCopy(GetSoil(Index));
    TDSoil* inserted = copy.get();
    InsertItem(Index, std::move(copy));
    inserted->SoilColor = DefaultColor(Count());
}

TDSoil* TDSoilList::GetSoil(std::int32_t Index) const
{
    TDSoil* soil = dynamic_cast<TDSoil*>(GetItem(Index));
    if (!soil) RaiseInvalidClassCast();
    return soil;
}

// An empty name finds nothing, even if a soil has no name. Among equal names the lowest index
// wins.
std::int32_t TDSoilList::IndexOfName(std::string_view Name) const
{
    if (Name.empty()) return -1;
    for (std::int32_t i = 0; i < Count(); ++i)
        if (SameText(GetItem(i)->Name(), Name)) return i;
    return -1;
}

TDSoil* TDSoilList::FindByName(std::string_view Name) const
{
    const std::int32_t index = IndexOfName(Name);
    return index == -1 ? nullptr : GetSoil(index);
}

std::optional<TColor> TDSoilList::FindSoilColor(std::string_view Name) const
{
    if (const TDSoil* soil = FindByName(Name)) return soil->SoilColor;
    return std::nullopt;
}

// Sets neither colour nor definition, unlike AddNew.
void TDSoilList::AddSoil(std::unique_ptr<TDSoil> Soil) { AddItem(std::move(Soil)); }

void TDSoilList::SetSoilDefinition(const TDSoilDefinition* Definition)
{
    SoilDefinition = Definition;
    for (std::int32_t i = 0; i < Count(); ++i) GetSoil(i)->SoilDefinition = Definition;
}

void TDSoilList::ReadFromFile(TextFile& F, std::int32_t& Version)
{
    DeleteAllItems();
    TDList::ReadFromFile(F, Version);
}

void TDSoilList::SkipFailedItem(TextFile& F)
{
    while (!F.Eof()) {
        const std::string line = Trim(F.PeekLine());
        if (SameText(line, SoilSectionEndLine)) {
            F.SkipLine();
            return;
        }
        // Left unread, because the line belongs to whatever comes next.
        if (SameText(line, SoilSectionLine) || IsListEndLine(line)) return;
        F.SkipLine();
    }
}

void TDSoilList::WriteToFile(TextFile& F, std::int32_t Version)
{
    // The sections are made first, so that the count line counts only those written whole.
    std::string sections;
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < Count(); ++i) {
        TextFile section;
        section.RewriteText(F.FileName());
        // A soil that fails is dropped with its partial text: of five soils with one failure, the
        // count line says 4.
        if (!GetItem(i)->TryWriteToFile(section, Version)) continue;
        sections += section.Text();
        ++written;
    }
    F.WriteLine(CollectionLine);
    F.WriteLine(CountLine(written));
    F.Write(sections);
    F.WriteLine(SoilCollectionEndLine);
}

void TDSoilList::LoadFromStrings(std::vector<std::string>& Strings, std::int32_t& Version)
{
    if (Strings.empty()) return;
    // Compared exactly, case included; other text is discarded and the soils stay untouched.
    if (Strings.front() != CollectionLine) {
        Strings.clear();
        return;
    }
    Strings.erase(Strings.begin());
    TDList::LoadFromStrings(Strings, Version);
}

void InitializeKdSoilList() { GlobalSoilList.Create(); }

void FinalizeKdSoilList()
{
    if (GlobalSoilList) GlobalSoilList->DeleteAllItems();
    GlobalSoilList.Free();
}

}  // namespace vlk
