/*
 * Converts between the XML form of a language file and collections of flat lines, in which a
 * marker is followed by one line per language. The number of "L" attributes varies, so both
 * directions first build the language fields from the count and then use them for every entry.
 * ReadObject takes the count from the node and WriteObject takes it from LanguageCount, which must
 * match the grouping of the lines.
 */
#include "KdLanguageRepositorySerializeXML.h"

#include "KdLanguageRepositoryUtils.h"
#include "KdSerializerXMLFunctions.h"
#include "RunTime.h"

namespace vlk {

TDLanguageRepositorySerializeXML::TDLanguageRepositorySerializeXML()
    : TDSerializerXMLBase("LanguageTranslation", "No language repository found",
                          MakeNamespaceURI(LanguageTranslationNamespacePath))
{
    AddField(FLanguageCount, "LanguageCount", xftInteger, xskAttribute, true, "0");
    AddField(FFileName, "FileName", xftString, xskAttribute, true);
    AddField(FStringID, "StringID", xftString, xskAttribute, true);
}

void TDLanguageRepositorySerializeXML::BuildLanguageFields(int Count)
{
    // The count sizes everything that follows, so a damaged one must not run away.
    if (Count < 0 || Count > MaxLanguageCount)
        throw EDSerializerXMLBase(
            Format("Language count %d is out of range 0 to %d", {Count, MaxLanguageCount}));
    // Replaces the fields of an earlier call, so reading or writing again with another count
    // starts afresh. A count of 2 gives "L1" and "L2", a count of 0 gives none.
    FLanguages.assign(static_cast<std::size_t>(Count), TXMLSerializerField());
    for (int i = 0; i < Count; ++i)
        AddField(FLanguages[static_cast<std::size_t>(i)], "L" + IntToStr(i + 1), xftString, xskAttribute,
                 true);
}

void TDLanguageRepositorySerializeXML::ReadObject(TXmlNode Node)
{
    std::int32_t count = 0;
    ReadField(Node, FLanguageCount, count);
    BuildLanguageFields(count);

    // Collected locally and handed over at the end, so an error in any entry leaves LanguageCount
    // and Collections as they were.
    TStringsCollectionArray collections;
    const TXmlNode list = Node.FindDescendant(Prefix + "LanguageStringsCollections");
    for (TXmlNode c = list.FirstChild(); c; c = c.NextSibling()) {
        TStringsCollection& collection = collections.emplace_back();
        ReadField(c, FFileName, collection.FileName);
        for (TXmlNode entry = c.FirstChild(); entry; entry = entry.NextSibling()) {
            std::string text;
            ReadField(entry, FStringID, text);
            // The marker goes in first and its translations follow in field order, as in
            // "[*Clay#]", "Klei", "Clay"; WriteObject relies on this grouping.
            collection.Strings.push_back(std::move(text));
            for (const TXMLSerializerField& language : FLanguages) {
                ReadField(entry, language, text);
                collection.Strings.push_back(std::move(text));
            }
        }
    }
    LanguageCount = count;
    Collections = std::move(collections);
}

void TDLanguageRepositorySerializeXML::WriteObject(TXmlNode Node)
{
    // Raises for a count out of range before anything is added to Node.
    BuildLanguageFields(LanguageCount);
    WriteField(Node, FLanguageCount, static_cast<std::int32_t>(LanguageCount));

    TXmlNode list = Node.AppendChild(Prefix + "LanguageStringsCollections");
    const std::ptrdiff_t n = LanguageCount;
    for (const TStringsCollection& collection : Collections) {
        const std::vector<std::string>& lines = collection.Strings;
        // An empty collection gets no element, so it does not come back when the file is read.
        if (lines.empty()) continue;
        TXmlNode c = list.AppendChild(Prefix + "LanguageStringsCollection");
        WriteField(c, FFileName, collection.FileName);
        const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(lines.size());
        std::ptrdiff_t i = 0;
        while (i < count - 1) {
            if (!IsStringID(lines[static_cast<std::size_t>(i)])) {
                ++i;
                continue;
            }
            const TXmlNode entry = c.AppendChild(Prefix + "LanguageStrings");
            WriteField(entry, FStringID, lines[static_cast<std::size_t>(i)]);
            for (std::ptrdiff_t k = 0; k < n; ++k) {
                const std::ptrdiff_t j = i + 1 + k;
                // The language fields are required: a missing translation becomes a blank.
                std::string text = j < count ? lines[static_cast<std::size_t>(j)] : std::string();
                if (text.empty()) text = " ";
                WriteField(entry, FLanguages[static_cast<std::size_t>(k)], text);
            }
            i += n + 1;
        }
    }
}

}  // namespace vlk
