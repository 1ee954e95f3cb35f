/*
 * Turns the document into the text of a language file and back. Saving takes the XML from
 * WriteToString through Compress and Base64Encode, cuts the result into lines and scrambles each
 * one. Loading runs the steps backwards: both the file reader and DecodeScrambledText only collect
 * lines, and DecodeLines does the rest before ReadFromString parses the XML. The class owns the
 * identification and the translations, and hands both to the base class's serializers in the same
 * order for reading and writing.
 */
#include "KdLanguageRepositorySerializeXMLDoc.h"

#include "Base64.h"
#include "KdSerializerXMLFunctions.h"
#include "KdUtils.h"
#include "TextFile.h"

#include <zlib.h>

namespace vlk {

namespace {

constexpr std::size_t Base64LineLength = 76;

// compressBound gives the worst-case size, so the buffer cannot be too small. Empty input still
// yields a short valid zlib stream, not an empty string.
std::string Compress(std::string_view Bytes)
{
    uLongf size = compressBound(static_cast<uLong>(Bytes.size()));
    std::string packed(size, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                             reinterpret_cast<const Bytef*>(Bytes.data()), static_cast<uLong>(Bytes.size()),
                             Z_BEST_COMPRESSION);
    if (rc != Z_OK) throw EDecompressionError("The text could not be compressed");
    // compress2 has replaced the capacity in size by the length really used; without the cut the
    // unused zero bytes would be encoded too.
    packed.resize(size);
    return packed;
}

// The lines unscrambled and joined as the Base64 text of the compressed XML.
std::string DecodeLines(std::vector<std::string> Lines)
{
    ScrambleLines(Lines);
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += "\r\n";
    }
    return DecodeCompressedText(text);
}

}  // namespace

std::string EncodeScrambledText(std::string_view Xml)
{
    const std::string base64 = Base64Encode(Compress(Xml));
    std::string text;
    // substr shortens the last piece by itself: 100 Base64 characters give lines of 76 and 24.
    for (std::size_t i = 0; i < base64.size(); i += Base64LineLength) {
        text += ScrambleLine(std::string_view(base64).substr(i, Base64LineLength));
        text += "\r\n";
    }
    return text;
}

// Accepts lines ended by LF or CR LF, and a last line without an end.
std::string DecodeScrambledText(std::string_view Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Text.size()) {
        std::size_t end = Text.find('\n', start);
        if (end == std::string_view::npos) end = Text.size();
        std::string_view line = Text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        // After a last line without LF this lies one past the size, which ends the loop; a final
        // LF adds no empty line.
        start = end + 1;
    }
    return DecodeLines(std::move(lines));
}

TDLanguageRepositorySerializeXMLDoc::TDLanguageRepositorySerializeXMLDoc()
    : FLanguageFileIdentification(std::make_unique<TDFileIdentification>()),
      FTranslation(std::make_unique<TDLanguageRepositorySerializeXML>())
{
    RootName = "LanguageRepositoryDoc";
    NamespaceURI = MakeNamespaceURI(LanguageRepositoryDocNamespacePath);
    UseNamespace = true;
    // The serializer gets a plain pointer; the object stays owned by this document.
    FileIdentificationSerializer().SetFileIdentification(FLanguageFileIdentification.get());
}

TDLanguageRepositorySerializeXMLDoc::~TDLanguageRepositorySerializeXMLDoc() = default;

void TDLanguageRepositorySerializeXMLDoc::ReadFromString(const std::string& Text)
{
    FTranslation->LanguageCount = 0;
    FTranslation->Collections.clear();
    TDSerializeXMLDocBaseWithFileIdentification::ReadFromString(Text);
    ReadSerializers({&FileIdentificationSerializer(), FTranslation.get()}, Text);
}

std::string TDLanguageRepositorySerializeXMLDoc::WriteToString()
{
    std::string text = TDSerializeXMLDocBaseWithFileIdentification::WriteToString();
    text += WriteSerializers({&FileIdentificationSerializer(), FTranslation.get()});
    return text;
}

void TDLanguageRepositorySerializeXMLDoc::LoadFromScrambledFile(const std::string& FileName)
{
    TextFile file;
    file.Reset(FileName);
    std::vector<std::string> lines;
    while (!file.Eof()) lines.push_back(file.ReadLine());
    file.Close();
    // The file is already closed here, so a decoding or XML error does not leave it open.
    ReadFromString(DecodeLines(std::move(lines)));
}

void TDLanguageRepositorySerializeXMLDoc::SaveToScrambledFile(const std::string& FileName)
{
    // The whole text is made before the file is opened, so a failure in serializing or compressing
    // leaves an existing file as it was.
    const std::string text = EncodeScrambledText(WriteToString());
    TextFile file;
    file.Rewrite(FileName);
    file.Write(text);
    file.Close();
}

std::vector<std::string> TDLanguageRepositorySerializeXMLDoc::AllLines() const
{
    std::vector<std::string> lines;
    for (const TStringsCollection& collection : FTranslation->Collections)
        lines.insert(lines.end(), collection.Strings.begin(), collection.Strings.end());
    return lines;
}

}  // namespace vlk
