// One soil's "[SOIL]" section, read with the keys of every module: what was read writes a
// section that reads back to the same section.
#include "FuzzSupport.h"
#include "SoilRefusal.h"

#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "TextFile.h"

using namespace vlk;

namespace {

std::string Written(TDSoil& Soil)
{
    TextFile F;
    F.RewriteText("soil");
    Soil.WriteToFile(F, TDSoilList::GetSoilFileVersion());
    return F.Text();
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    TDSoil first;
    first.SoilDefinition = AllModulesSoilDefinition.get();
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    TextFile in;
    in.ResetText(input, "soil");
    if (!ReadSucceeds([&] { first.ReadFromFile(in, version); }) || HoldsValueItsTextRefuses(first)) return;
    std::string written;
    MustSucceed("a soil that was read cannot be written", [&] { written = Written(first); });

    TDSoil second;
    second.SoilDefinition = AllModulesSoilDefinition.get();
    TextFile back;
    back.ResetText(written, "soil");
    MustSucceed("the written soil does not read back", [&] { second.ReadFromFile(back, version); });
    FuzzCheck(back.Eof(), "the written soil reads back with text left over");
    FuzzCheckSameText(written, Written(second), "the written soil reads back to another soil");
}
