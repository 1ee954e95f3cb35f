// A "[SOIL COLLECTION]" text read into a soil list with the keys of every module: every soil
// that was read is written, and the text written reads back to the same text.
#include "FuzzSupport.h"
#include "SoilRefusal.h"

#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "TextFile.h"

using namespace vlk;

namespace {

std::vector<std::string> Written(TDSoilList& List)
{
    std::vector<std::string> lines;
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    List.SaveToStrings(lines, version);
    return lines;
}

std::string Joined(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) text += line + "\n";
    return text;
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    TDSoilList first;
    first.SetSoilDefinition(AllModulesSoilDefinition.get());
    std::vector<std::string> lines = TextLines(input);
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    if (!ReadSucceeds([&] { first.LoadFromStrings(lines, version); }) || HoldsValueItsTextRefuses(first))
        return;
    std::vector<std::string> written;
    MustSucceed("a soil list that was read cannot be written", [&] { written = Written(first); });
    // The collection line, the count line, the soils and the end line.
    FuzzCheck(written.size() >= 3 && written[1] == FormatInteger(first.Count(), 5) + " = number of items",
              "a soil that was read is left out of the written list", written.size() > 1 ? written[1] : "");

    TDSoilList second;
    second.SetSoilDefinition(AllModulesSoilDefinition.get());
    std::vector<std::string> back = written;
    MustSucceed("the written soil list does not read back", [&] { second.LoadFromStrings(back, version); });
    FuzzCheck(second.Count() == first.Count(), "the written soil list reads back with another count");
    FuzzCheckSameText(Joined(written), Joined(Written(second)),
                      "the written soil list reads back to another list");
}
