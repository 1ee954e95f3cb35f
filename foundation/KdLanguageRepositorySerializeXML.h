#pragma once
// The "LanguageTranslation" element of a language file: the languages' count and the string
// collections, each a list of lines in groups of a marker "[*ID#]" and one line per language.
//
//     <tns:LanguageTranslation LanguageCount="2">
//       <tns:LanguageStringsCollections>
//         <tns:LanguageStringsCollection FileName="Soil">
//           <tns:LanguageStrings StringID="[*Clay#]" L1="Klei" L2="Clay"/>

#include <string>
#include <vector>

#include "KdSerializerXMLBase.h"

namespace vlk {

inline constexpr const char* LanguageTranslationNamespacePath = "/2008/LanguageTranslationDefinition";
// A file with more languages than this is malformed.
inline constexpr int MaxLanguageCount = 5;

struct TStringsCollection {
    std::string FileName;
    std::vector<std::string> Strings;
};

using TStringsCollectionArray = std::vector<TStringsCollection>;

class TDLanguageRepositorySerializeXML : public TDSerializerXMLBase {
public:
    TDLanguageRepositorySerializeXML();

    int LanguageCount = 0;
    TStringsCollectionArray Collections;

    // Raises EDSerializerXMLBase for a language count outside 0..MaxLanguageCount and the
    // framework's errors for an entry without "StringID" or one of its "L" fields.
    void ReadObject(TXmlNode Node) override;
    // Writes every marker line of a collection that has a line after it, with the next
    // LanguageCount lines as its translations; a missing or empty one is written as " ".
    // A marker on a collection's last line is left out, and so are lines that are no marker.
    void WriteObject(TXmlNode Node) override;

private:
    void BuildLanguageFields(int Count);

    TXMLSerializerField FLanguageCount;
    TXMLSerializerField FFileName;
    TXMLSerializerField FStringID;
    std::vector<TXMLSerializerField> FLanguages;
};

}  // namespace vlk
