// A soil database file (.mdb) through the soil provider: it reads every soil or refuses the
// file with one of the library's errors and a message. Every soil it read is found by its
// name, and the soils write a soil collection that reads back to the same text. The seeds are
// files of the fixture writer: tools/make-mdb-fixture with examples/soils.txt and the
// descriptions in tests/data/mdb.
#include "FuzzSupport.h"
#include "SoilRefusal.h"

#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilProviderDB.h"

#include <cstring>

using namespace vlk;

namespace {

std::string Joined(const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) text += line + "\n";
    return text;
}

std::vector<std::string> Written(TDSoilList& List)
{
    std::vector<std::string> lines;
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    List.SaveToStrings(lines, version);
    return lines;
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    const std::string path = PutScratchFile("soils.mdb", input);
    TDSoilProviderDB provider;
    provider.DatabaseName = path;
    try {
        provider.Load();
    } catch (const std::exception& e) {
        if (!IsLibraryError(e))
            FuzzUnexpectedException("the provider raised an error that is not the library's own");
        FuzzCheck(std::strlen(e.what()) > 0, "the provider refused the file without a message");
        return;
    } catch (...) {
        FuzzUnexpectedException("the provider raised something that is no exception");
    }

    // Writing is no change, but the list's writer is not const.
    TDSoilList& soils = const_cast<TDSoilList&>(provider.SoilList());
    FuzzCheck(provider.GetSoilCount() == soils.Count(),
              "the provider counts other soils than its list holds");
    for (std::int32_t i = 0; i < soils.Count(); ++i) {
        const TDSoil* soil = soils.GetSoil(i);
        if (soil->Name().empty()) continue;
        FuzzCheck(provider.GetSoilByName(soil->Name()) != nullptr,
                  "a soil that was read is not found by its name", soil->Name());
    }

    if (HoldsValueItsTextRefuses(soils)) return;
    std::vector<std::string> written;
    MustSucceed("the soils that were read cannot be written", [&] { written = Written(soils); });
    TDSoilList back;
    back.SetSoilDefinition(soils.SoilDefinition);
    std::vector<std::string> lines = written;
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    MustSucceed("the written soils do not read back", [&] { back.LoadFromStrings(lines, version); });
    FuzzCheck(back.Count() == soils.Count(), "the written soils read back with another count");
    FuzzCheckSameText(Joined(written), Joined(Written(back)), "the written soils read back to other soils");
}
