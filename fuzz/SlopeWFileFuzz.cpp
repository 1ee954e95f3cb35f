// The SLOPE/W project file read into its model: what was read writes a file that reads back to
// a model that writes the same file.
#include "FuzzSupport.h"

#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"

using namespace vlk;

namespace {

struct TProject {
    TDZarnGlobals Model;
    TDZarnCalcSerializeXMLDoc Document;
    TProject() { Document.SetGlobals(Model); }
};

}  // namespace

VLK_FUZZ_TARGET(input)
{
    TProject first;
    if (!ReadSucceeds([&] { first.Document.ReadFromString(input); })) return;
    std::string written;
    // A part that the text lacks keeps the model's defaults, and those may leave a required
    // text empty.
    const TWriteOutcome outcome = WriteUnlessRefused([&] { written = first.Document.WriteToString(); });
    if (outcome == TWriteOutcome::Failed) return;
    if (outcome == TWriteOutcome::Refused) return;

    TProject second;
    MustSucceed("the written project does not read back", [&] { second.Document.ReadFromString(written); });
    std::string again;
    MustSucceed("the project read back cannot be written", [&] { again = second.Document.WriteToString(); });
    // A line end CR LF inside a text reads back as LF.
    FuzzCheckSameText(WithLineEndsAsLF(written), WithLineEndsAsLF(again),
                      "the written project reads back to another project");
}
