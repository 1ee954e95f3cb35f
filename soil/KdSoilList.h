#pragma once
// The owning list of soils: finds soils by name (ASCII case ignored), colours every soil it
// creates by its position, hands its soil definition to them, and reads and writes the
// "[SOIL COLLECTION]" section:
//
//   [SOIL COLLECTION]
//       2 = number of items
//   [SOIL] ... [END OF SOIL]      one section per soil
//   [END OF SOIL COLLECTION]
//
// A profile takes its layers' colours from one through the colour lookup.

#include "KdList.h"
#include "KdSoil.h"
#include "KdSoilColorLookup.h"
#include "ProcessInstance.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TDSoilDefinition;
class TextFile;

class TDSoilList : public TDList, public TDSoilColorLookup {
public:
    // Empty, without a definition.
    TDSoilList();

    // Index -1 appends a soil with every default; a valid Index appends a copy of that soil
    // (same name and values); any other Index does nothing and answers none. The soil now last
    // gets the colour DefaultColor(Count) and the list's definition.
    TDSoil* AddNew(std::int32_t Index) override;
    // Inserts a copy of soil Index at Index, so the source moves one on; the copy keeps the
    // source's name and definition and gets the colour DefaultColor(Count). Nothing for an
    // Index without a soil.
    void InsertCopy(std::int32_t Index) override;
    // The soil at Index; a bad Index raises EListError, an item that is no soil EInvalidCast.
    TDSoil* GetSoil(std::int32_t Index) const;
    // The lowest index whose soil name equals Name without regard to ASCII case; -1 when none
    // does and for an empty Name.
    std::int32_t IndexOfName(std::string_view Name) const;
    // The soil at IndexOfName(Name); none for -1. An empty name finds nothing, also through
    // the list base class.
    TDSoil* FindByName(std::string_view Name) const override;
    // The colour of FindByName(Name); none when that finds no soil.
    std::optional<TColor> FindSoilColor(std::string_view Name) const override;
    // Appends Soil, which the list owns from then on; its colour and definition stay.
    void AddSoil(std::unique_ptr<TDSoil> Soil);
    // The list's definition and that of every soil in it become Definition (none allowed).
    void SetSoilDefinition(const TDSoilDefinition* Definition);

    // Replaces the soils by those of the section body: the count line and the soil sections.
    // The caller has read the "[SOIL COLLECTION]" line and reads the end line itself. A soil
    // that fails stays as far as it was read, and the rest of its section is passed over up to
    // its end line, or up to the next "[SOIL]" or the collection's end, which stay for the next
    // soil or the caller.
    void ReadFromFile(TextFile& F, std::int32_t& Version) override;
    // The whole section, end line included. A soil that cannot be written is reported, leaves
    // no line behind and is not counted.
    void WriteToFile(TextFile& F, std::int32_t Version) override;
    // Strings whose first line is exactly "[SOIL COLLECTION]" lose that line, and the rest
    // replaces the soils. Any other first line empties Strings and the soils stay.
    void LoadFromStrings(std::vector<std::string>& Strings, std::int32_t& Version) override;

    // The version of the soil text format.
    static constexpr std::int32_t GetSoilFileVersion() noexcept { return 1001; }

    // The key set the list hands to the soils it creates; not owned.
    const TDSoilDefinition* SoilDefinition;

protected:
    void SkipFailedItem(TextFile& F) override;
};

// One list for the whole process, without a definition; the system only asks it the format
// version.
extern TProcessInstance<TDSoilList> GlobalSoilList;

void InitializeKdSoilList();
// Frees the soils, then the list.
void FinalizeKdSoilList();

}  // namespace vlk
