// The text of a list of stress curves, and the same text as a list of bond-stress diagrams:
// what was read writes a text that reads back to the same text.
#include "FuzzSupport.h"

#include "KdBondStressDiagramList.h"
#include "KdStressCurveList.h"
#include "TextFile.h"

using namespace vlk;

namespace {

std::string Written(TDStressCurveList& List, std::int32_t Version)
{
    TextFile F;
    F.RewriteText("curves");
    List.WriteToFile(F, Version);
    return F.Text();
}

template <class TList>
void RoundTrip(const std::string& Input, std::int32_t Version)
{
    TList first;
    TextFile in;
    in.ResetText(Input, "curves");
    if (!ReadSucceeds([&] { first.ReadFromFile(in, Version); })) return;
    std::string written;
    MustSucceed("a curve list that was read cannot be written", [&] { written = Written(first, Version); });

    TList second;
    TextFile back;
    back.ResetText(written, "curves");
    MustSucceed("the written curve list does not read back", [&] { second.ReadFromFile(back, Version); });
    FuzzCheck(second.Count() == first.Count(), "the written curve list reads back with another count");
    FuzzCheckSameText(written, Written(second, Version), "the written curve list reads back to another list");
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    RoundTrip<TDStressCurveList>(input, TDStressCurveList::GetStressCurveFileVersion());
    RoundTrip<TDBondStressDiagramList>(input, TDBondStressDiagramList::GetBondStressDiagramFileVersion());
}
