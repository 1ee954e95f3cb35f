// The language file: its scrambled text decoded, and the document it holds read. A text that
// does not decode is read as the document itself, so that mutations of the XML reach the
// reader. What was read writes a document that reads back to the same translations, and the
// scrambled form of a document decodes to that document exactly. The repository reads the
// same bytes from a file without raising.
#include "FuzzSupport.h"

#include "KdLanguageRepository.h"
#include "KdLanguageRepositorySerializeXMLDoc.h"

using namespace vlk;

namespace {

void CheckDocument(const std::string& Xml)
{
    TDLanguageRepositorySerializeXMLDoc first;
    if (!ReadSucceeds([&] { first.ReadFromString(Xml); })) return;
    std::string written;
    // A part that the text lacks keeps its defaults, and those may leave a required text empty.
    const TWriteOutcome outcome = WriteUnlessRefused([&] { written = first.WriteToString(); });
    if (outcome == TWriteOutcome::Failed) {
        FuzzCheck(!first.FileIdentificationSerializer().Present || !first.Translation().Present,
                  "a language document read whole could not be written");
        return;
    }
    if (outcome == TWriteOutcome::Refused) return;
    TDLanguageRepositorySerializeXMLDoc second;
    MustSucceed("the written language document does not read back", [&] { second.ReadFromString(written); });
    FuzzCheck(second.LanguageCount() == first.LanguageCount(),
              "the written language document reads back with another language count");
    std::string again;
    MustSucceed("the language document read back cannot be written", [&] { again = second.WriteToString(); });
    TDLanguageRepositorySerializeXMLDoc third;
    MustSucceed("the language document written twice does not read back",
                [&] { third.ReadFromString(again); });
    const TDFileIdentification& a = second.FileIdentification();
    const TDFileIdentification& b = third.FileIdentification();
    FuzzCheck(a.Application == b.Application && a.Version == b.Version && a.Company == b.Company &&
                  a.License == b.License && a.Created == b.Created && a.Description == b.Description,
              "the written file identification reads back to another one");
    // What a lookup sees is compared, not the text: a collection of lines that are no markers
    // is written empty, and read back it is left out. Without languages every entry is a marker
    // alone, and the writer leaves out a collection's last one: such a file translates nothing,
    // and each save loses a marker.
    if (first.LanguageCount() > 0)
        FuzzCheck(second.AllLines() == third.AllLines(), "the written translations read back to other ones");

    std::string decoded;
    MustSucceed("the scrambled form of a document does not decode",
                [&] { decoded = DecodeScrambledText(EncodeScrambledText(written)); });
    FuzzCheckSameText(written, decoded, "the scrambled form decodes to another document");
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    std::string xml;
    if (!ReadSucceeds([&] { xml = DecodeScrambledText(input); })) xml = input;
    CheckDocument(xml);

    const std::string path = PutScratchFile("fuzz.lan", input);
    MustSucceed("the repository raised on a damaged file", [&] {
        const TDLanguageRepository repository(path);
        const int count = repository.LanguageCount();
        FuzzCheck(count >= 0 && count <= MaxLanguageCount,
                  "the repository holds an impossible language count");
        FuzzCheck(repository.InterfaceLanguageNames().size() == static_cast<std::size_t>(count),
                  "the language names do not match the count");
        for (int language = -1; language <= count; ++language)
            (void)repository.GetTranslation("Clay", language);
    });
}
