/*
 * Checks that a text table gives its Dutch, English or French entry for a language index, and that
 * the other indices tried, negative ones included, read as English. Tables are reached by a direct
 * subscript or through InterfaceText and OutputText, which take the index from current state. A
 * TLanguageGuard sets the interface side for its scope, while OutputLanguageIndex is a plain
 * variable that a test has to save and put back itself.
 */
#include "KdStrings.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace vlk;

namespace {

TEST(KdStringsTest, SlotsByIndexWithEnglishOutsideTheFive)
{
    struct Case {
        int Index;
        const char* ReadError;
        const char* New;
        const char* Undetermined;
    };
    // The French literals are split before an e because a hex escape would take that letter as one
    // more digit.
    const Case cases[] = {
        {0, "Invoerbestand leesfout", "Nieuw", "Onbepaald"},
        {1, "InputFile ReadError", "New", "Undetermined"},
        {2, "InputFile ReadError", "New", "Undetermined"},
        {3,
         "Erreur de lecture du fichier d'entr\xC3\xA9"
         "e",
         "Nouveau", "Ind\xC3\xA9termin\xC3\xA9"},
        {4, "InputFile ReadError", "New", "Undetermined"},
        {7, "InputFile ReadError", "New", "Undetermined"},
        {-1, "InputFile ReadError", "New", "Undetermined"},
        {5, "InputFile ReadError", "New", "Undetermined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(TextInputFileReadError[c.Index], c.ReadError);
        EXPECT_EQ(TextNew[c.Index], c.New);
        EXPECT_EQ(TextUndetermined[c.Index], c.Undetermined);
        const TLanguageGuard language(c.Index);
        EXPECT_EQ(InterfaceText(TextNew), c.New);
    }
}

TEST(KdStringsTest, VersionMessageDutchAndEnglish)
{
    EXPECT_EQ(TextVersionRequired[LanguageDutch],
              "Versie %s of hoger van %s nodig, terwijl versie %s is ge\xC3\xAFnstalleerd");
    for (int i = LanguageEnglish; i <= LanguageFifth; ++i)
        EXPECT_EQ(TextVersionRequired[i],
                  "Version %s or higher of %s required, while version %s is installed");
}

TEST(KdStringsTest, OutputTextFollowsTheOutputIndexOnly)
{
    const TLanguageGuard french(LanguageFrench);
    const int savedOutput = OutputLanguageIndex;
    // With French for the interface and Dutch for output, one table must give two words, which a
    // shared index could not do.
    OutputLanguageIndex = LanguageDutch;
    EXPECT_EQ(OutputText(TextNew), "Nieuw");
    EXPECT_EQ(InterfaceText(TextNew), "Nouveau");
    OutputLanguageIndex = savedOutput;
}

}  // namespace
