// The body of a one-dimensional profile's text section: what was read writes a text that reads
// back to the same text.
#include "FuzzSupport.h"

#include "KdGeometry1DBase.h"
#include "TextFile.h"

using namespace vlk;

namespace {

std::string Written(const TDGeometry1DBase& Profile)
{
    TextFile F;
    F.RewriteText("profile");
    Profile.WriteGeometry1DData(F);
    return F.Text();
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    TDGeometry1DBase first;
    TextFile in;
    in.ResetText(input, "profile");
    if (!ReadSucceeds([&] { first.ReadGeometry1DData(in); })) return;
    std::string written;
    MustSucceed("a profile that was read cannot be written", [&] { written = Written(first); });

    TDGeometry1DBase second;
    TextFile back;
    back.ResetText(written, "profile");
    MustSucceed("the written profile does not read back", [&] { second.ReadGeometry1DData(back); });
    FuzzCheck(back.SeekEof(), "the written profile reads back with text left over");
    FuzzCheck(second.GetLayerCount() == first.GetLayerCount(),
              "the written profile reads back with another count");
    FuzzCheckSameText(written, Written(second), "the written profile reads back to another profile");
}
