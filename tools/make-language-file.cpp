// make-language-file: turns a language repository document (XML) into the language file that
// the library reads beside its host program, and back.
#include "KdLanguageRepositorySerializeXMLDoc.h"
#include "TextFile.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

using namespace vlk;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// The stream is a parameter because requested help goes to stdout with status 0, while bad
// arguments print the same text to stderr with status 2.
void PrintUsage(std::FILE* To)
{
    std::fputs(
        "Usage: make-language-file INPUT.xml OUTPUT.lan\n"
        "       make-language-file --decode INPUT.lan OUTPUT.xml\n"
        "Writes the language file for a LanguageRepositoryDoc document: the XML compressed,\n"
        "Base64-encoded in lines of 76 characters, each line scrambled, CR LF line ends.\n"
        "Name the file as the host program with the extension \".lan\" and put it beside it.\n"
        "\n"
        "  --decode   write the XML text of a language file instead\n"
        "  --help     show this text\n"
        "\n"
        "Exit status: 0 written, 1 the input could not be read or the output not written,\n"
        "2 bad arguments.\n",
        To);
}

// Goes from XML to the scrambled form through the document object, so the input is loaded as a
// document and not just copied as text. Errors leave as exceptions for main to report.
void Encode(const std::string& Input, const std::string& Output)
{
    TDLanguageRepositorySerializeXMLDoc doc;
    doc.LoadFromFile(Input);
    // A hand-written document may leave its origin out.
    if (doc.FileIdentification().Application.empty())
        doc.FileIdentification().Application = "make-language-file";
    doc.SaveToScrambledFile(Output);
}

void Decode(const std::string& Input, const std::string& Output)
{
    TextFile in;
    in.Reset(Input);
    std::string text;
    while (!in.Eof()) {
        text += in.ReadLine();
        // Puts a line break back after each line read, so the decoder gets the lines separated,
        // the last one included.
        text += '\n';
    }
    in.Close();
    // Decoding comes before the output is opened: if it throws, an existing output file has not
    // been touched.
    const std::string xml = DecodeScrambledText(text);
    TextFile out;
    out.Rewrite(Output);
    out.Write(xml);
    out.Close();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    const bool decode = argc == 4 && std::strcmp(argv[1], "--decode") == 0;
    // Without --decode there must be two paths. The count is tested before argv[1] is looked at,
    // so a call with no arguments is handled too. "--decode INPUT.lan" without an output also has
    // argc 3, but its leading dash sends it to the usage text.
    if (!decode && (argc != 3 || argv[1][0] == '-')) {
        PrintUsage(stderr);
        return ExitUsage;
    }
    // Encode and Decode return nothing, so an exception is their way to signal failure; here it
    // becomes one line on stderr and status 1.
    try {
        if (decode)
            Decode(argv[2], argv[3]);
        else
            Encode(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make-language-file: %s\n", e.what());
        return ExitFailure;
    }
    return 0;
}
