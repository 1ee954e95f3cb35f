#pragma once
// The language file's document: a file identification and the translations. On disk the
// XML is zlib-compressed, Base64-encoded in lines of 76 characters and each line scrambled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KdFileIdentification.h"
#include "KdLanguageRepositorySerializeXML.h"
#include "KdSerializeXMLDocBaseWithFileIdentification.h"

namespace vlk {

inline constexpr const char* LanguageRepositoryDocNamespacePath = "/2008/LanguageRepositoryDocDefinition";

class TDLanguageRepositorySerializeXMLDoc : public TDSerializeXMLDocBaseWithFileIdentification {
public:
    TDLanguageRepositorySerializeXMLDoc();
    ~TDLanguageRepositorySerializeXMLDoc() override;

    // Empties the translations, then reads both parts.
    void ReadFromString(const std::string& Text) override;
    std::string WriteToString() override;

    // Reads a language file. Raises EInOutError when it cannot be read, the decoding and
    // inflation errors for a damaged file and EDSerializeXMLDocBase for its XML.
    void LoadFromScrambledFile(const std::string& FileName);
    // Writes the document as a language file; the identification needs its Application.
    void SaveToScrambledFile(const std::string& FileName);

    TDLanguageRepositorySerializeXML& Translation() const noexcept { return *FTranslation; }
    int LanguageCount() const noexcept { return FTranslation->LanguageCount; }
    // Every line of every collection, in order.
    std::vector<std::string> AllLines() const;

private:
    std::unique_ptr<TDFileIdentification> FLanguageFileIdentification;
    std::unique_ptr<TDLanguageRepositorySerializeXML> FTranslation;
};

// The text of a language file for the XML: compressed, Base64 in lines of 76 characters, each
// line scrambled and ended by CR LF.
std::string EncodeScrambledText(std::string_view Xml);
// The XML of a language file's text; raises the decoding and inflation errors.
std::string DecodeScrambledText(std::string_view Text);

}  // namespace vlk
