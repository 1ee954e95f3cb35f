// The geometry text file, read from a file with its soil collections: a file without geometry
// data changes nothing; what was read saves as a ".geo" file, and its data block with the
// soils writes a file that reads back to the same text.
#include "FuzzSupport.h"
#include "SoilRefusal.h"

#include "KdGeometry.h"
#include "KdGeometry1D.h"
#include "KdProjectSettings.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "TextFile.h"

#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

constexpr std::int32_t SoilVersion = TDSoilList::GetSoilFileVersion();

std::unique_ptr<TDSoilList> NewSoilList()
{
    auto list = std::make_unique<TDSoilList>();
    list->SetSoilDefinition(AllModulesSoilDefinition.get());
    return list;
}

// The geometry's own section, then the soil collection, as the reader finds them in a file.
std::string Written(TDGeometry& Geometry, TDSoilList& Soils)
{
    TextFile F;
    F.RewriteText("geometry");
    if (Geometry.IsTwoDimensional) {
        Geometry.WriteGeometryData(F);
    } else {
        F.WriteLine("[GEOMETRY 1D DATA]");
        Geometry.Geometry1D->WriteGeometry1DData(F);
        F.WriteLine("[END OF GEOMETRY 1D DATA]");
    }
    Soils.WriteToFile(F, SoilVersion);
    return F.Text();
}

// A layer's material is read as its trimmed line cut to 25 bytes, so a name whose cut ends in a
// blank reads back without it, which a trimmed line cannot keep. Equal texts, or texts that
// differ only there.
bool SameButForCutNames(const std::string& Expected, const std::string& Actual)
{
    if (Expected == Actual) return true;
    const std::vector<std::string> expected = TextLines(Expected);
    const std::vector<std::string> actual = TextLines(Actual);
    if (expected.size() != actual.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == actual[i]) continue;
        std::string trimmed = expected[i];
        while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= ' ') trimmed.pop_back();
        if (i == 0 || !expected[i - 1].ends_with("next line is material of layer") || trimmed != actual[i])
            return false;
    }
    return true;
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    // Titles are taken only into empty settings; every input starts from the same ones.
    ProjectSettings->Reset();
    const std::string path = PutScratchFile("fuzz.sti", input);
    TDGeometry first;
    std::unique_ptr<TDSoilList> soils = NewSoilList();
    bool found = false;
    if (!ReadSucceeds([&] { found = first.LoadFromFile(path, soils.get(), SoilVersion); })) return;
    if (!found) {
        TDGeometry untouched;
        std::unique_ptr<TDSoilList> noSoils = NewSoilList();
        FuzzCheck(!first.Geometry1D, "a file without geometry data made a profile");
        FuzzCheckSameText(Written(untouched, *noSoils), Written(first, *soils),
                          "a file without geometry data changed the geometry or the soils");
        return;
    }
    FuzzCheck(first.IsTwoDimensional || first.Geometry1D, "one-dimensional data were read into no profile");
    if (HoldsValueItsTextRefuses(*soils)) return;

    std::string written;
    MustSucceed("a geometry that was read cannot be written", [&] { written = Written(first, *soils); });
    bool saved = false;
    MustSucceed("a geometry that was read cannot be saved",
                [&] { saved = first.SaveToFile(ScratchFolder() + "saved.geo"); });
    FuzzCheck(saved, "the geometry file was not written whole");

    const std::string again = PutScratchFile("again.sti", written);
    TDGeometry second;
    std::unique_ptr<TDSoilList> secondSoils = NewSoilList();
    bool foundAgain = false;
    MustSucceed("the written geometry does not read back",
                [&] { foundAgain = second.LoadFromFile(again, secondSoils.get(), SoilVersion); });
    FuzzCheck(foundAgain, "the written file holds no geometry data");
    FuzzCheck(second.IsTwoDimensional == first.IsTwoDimensional,
              "the written geometry reads back with another dimension");
    FuzzCheck(secondSoils->Count() == soils->Count(), "the written soils read back with another count");
    const std::string writtenAgain = Written(second, *secondSoils);
    if (!SameButForCutNames(written, writtenAgain))
        FuzzCheckSameText(written, writtenAgain, "the written geometry reads back otherwise");
}
