// The parts of the input document (identification, input, profile and two-dimensional section)
// read into their model and written back: what was read writes a document that reads back to
// the same document.
#include "FuzzSupport.h"

#include "KdGeometry1DBase.h"
#include "KdLerkTralkSerializeXMLDoc.h"

using namespace vlk;

namespace {

constexpr std::uint8_t EveryPart = LerkTralkPartInput | LerkTralkPartGeometry2DSection | LerkTralkPartProfile;

struct TDocument {
    TDGeometry1DBase Profile;
    TDLerkTralkSerializeXMLDoc Document;
    TDocument()
    {
        Document.SetProfile(Profile);
        Document.SetPartSelection(EveryPart);
    }
    bool EveryPartPresent() const
    {
        for (const TDSerializerXMLBase* part : Document.BuildPartList())
            if (!part->Present) return false;
        return true;
    }
};

}  // namespace

VLK_FUZZ_TARGET(input)
{
    TDocument first;
    if (!ReadSucceeds([&] { first.Document.ReadFromString(input); })) return;
    std::string written;
    // A part that the text lacks keeps its defaults, and those may leave a required text empty.
    const TWriteOutcome outcome = WriteUnlessRefused([&] { written = first.Document.WriteToString(); });
    if (outcome == TWriteOutcome::Failed) {
        FuzzCheck(!first.EveryPartPresent(), "a document read whole could not be written");
        return;
    }
    if (outcome == TWriteOutcome::Refused) return;
    TDocument second;
    MustSucceed("the written document does not read back", [&] { second.Document.ReadFromString(written); });
    std::string again;
    MustSucceed("the document read back cannot be written", [&] { again = second.Document.WriteToString(); });
    // A line end CR LF inside a text reads back as LF.
    FuzzCheckSameText(WithLineEndsAsLF(written), WithLineEndsAsLF(again),
                      "the written document reads back to another document");
}
