/*
 * Tests the list of parameter definitions: name, range, default, format, flag, set info and texts.
 * A format string is parsed into a kind with digits and decimals, and these steer the checks on
 * adding, the display width and the way values are written as text. Errors are compared by their
 * message, so a changed wording breaks these tests. A definition that fails its value check is
 * still stored, whereas a duplicate or blank name is refused before anything is stored; several
 * counts and the revision test depend on that difference.
 */
#include "KdParameters.h"
#include "TestSupport.h"

#include "TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace vlk;

namespace {

TEST(KdParametersTest, ParseFormatStringAndDisplayWidth)
{
    struct Case {
        const char* Format;
        TParameterKind Kind;
        int Digits, Decimals, Width;
    };
    // For f the width is digits + decimals + 1, so 12.2f gives 15; for e it is digits + decimals +
    // 3, so 4.2e gives 9; the other kinds take the digits alone. Numbers and widths are kept in a
    // byte and wrap at 256: 300 becomes 44, 200 + 100 + 1 = 301 becomes 45, and 250 + 9 + 3 = 262
    // becomes 6.
    const Case cases[] = {
        {"12.2f", pkFixed, 12, 2, 15},
        {" 1 2 . 2 f ", pkFixed, 12, 2, 15},
        {"\t12.2f\r", pkFixed, 12, 2, 15},
        {"4.2e", pkExponent, 4, 2, 9},
        {"3.2e", pkExponent, 3, 2, 8},
        {"25s", pkString, 25, 0, 25},
        {"12d", pkInteger, 12, 0, 12},
        {"8.3g", pkGeneral, 8, 3, 8},
        {"f", pkFixed, 0, 0, 1},
        {"", pkInteger, 0, 0, 0},
        {"   ", pkInteger, 0, 0, 0},
        {"7", pkInteger, 7, 0, 7},
        {"t", pkSet, 0, 0, 0},
        {"b", pkBoolean, 0, 0, 0},
        {"3..2f", pkFixed, 3, 2, 6},     // a second point changes nothing
        {"3.2.1f", pkFixed, 3, 21, 25},  // digits after it still count as decimals
        {"300.2f", pkFixed, 44, 2, 47},  // kept in a byte
        {"200.100f", pkFixed, 200, 100, 45},
        {"250.9e", pkExponent, 250, 9, 6},
    };
    TDParameters p;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Format);
        // These have no value until the parser fills them, so it must set all three even for an
        // empty format.
        TParameterKind kind;
        std::uint8_t digits, decimals;
        TDParameters::ParseFormatString(c.Format, kind, digits, decimals);
        EXPECT_EQ(kind, c.Kind);
        EXPECT_EQ(digits, c.Digits);
        EXPECT_EQ(decimals, c.Decimals);
        // The format makes the name unique, as a second parameter of the same name would be
        // refused, and the P keeps it from being blank for an empty format.
        const std::string name = std::string("P") + c.Format;
        // The limits and the default are whole numbers, so they pass the precision check for any
        // number of decimals, including none.
        p.AddRangeParameter(name, "0", "1", "0", c.Format);
        EXPECT_EQ(p.GetDisplayWidth(name), c.Width);
        EXPECT_EQ(p.GetParameterKind(name), c.Kind);
        EXPECT_EQ(p.GetDigits(name), c.Digits);
        EXPECT_EQ(p.GetDecimals(name), c.Decimals);
    }
}

TEST(KdParametersTest, BadFormatStrings)
{
    // Blanks inside a format are skipped, but a tab there is an error, although tabs at the ends
    // are accepted. The kind is one small letter at the end: a capital, a sign or anything after
    // the letter is refused.
    for (const char* format : {"12.2fx", "12,2f", "12.2F", "f2", "-3d", "12.2f f", "1\t2f", "dd"}) {
        SCOPED_TRACE(format);
        TParameterKind kind;
        std::uint8_t digits, decimals;
        EXPECT_EQ(MessageOf<EParameterError>(
                      [&] { TDParameters::ParseFormatString(format, kind, digits, decimals); }),
                  "Illegal character in FormatString");
    }
    TParameterKind kind;
    std::uint8_t digits, decimals;
    // A number too large to convert raises a conversion error, unlike 300, which converts and then
    // wraps in its byte.
    EXPECT_THROW(TDParameters::ParseFormatString("99999999999f", kind, digits, decimals), EConvertError);
}

TEST(KdParametersTest, AddChecksFixedDefinitions)
{
    struct Case {
        const char *Minimum, *Maximum, *Default, *Format;
        const char* Message;  // nullptr: accepted
    };
    // The precision check looks at the size of the fraction and not at the number of decimals
    // written. With two decimals the smallest step is 0.01: 0.125 passes because it is above that,
    // while 1.001 fails on its fraction of 0.001. With no decimals the step is 1, so 0.5 fails.
    // Only the fixed format is checked; 12d and 12.2g take any default here.
    const Case cases[] = {
        {"0", "1", "1", "12.2f", nullptr},  // inclusive range
        {"0", "1", "0", "12.2f", nullptr},
        {"0", "1", "1.01", "12.2f", "Default value of parameter X is out of range"},
        {"0", "1", "-0.5", "12.2f", "Default value of parameter X is out of range"},
        {"0.001", "1", "0.5", "12.2f", "Precision of minimum value of parameter X is too high"},
        {"0.125", "1", "0.5", "12.2f", nullptr},
        {"0.01", "1", "0.5", "12.2f", nullptr},
        {"-2.01", "2.01", "1.99", "12.2f", nullptr},  // fractions that fall a hair below 0.01
        {"0", "100000.01", "1", "12.2f", nullptr},
        {"0", "1.001", "1", "12.2f", "Precision of maximum value of parameter X is too high"},
        {"0", "1", "0.005", "12.2f", "Precision of default value of parameter X is too high"},
        {"0", "1", "0.0099", "12.2f", "Precision of default value of parameter X is too high"},
        {"0", "1", "0.5", "12f", "Precision of default value of parameter X is too high"},
        {"0", "10", "0.0001", "6.3f", "Precision of default value of parameter X is too high"},
        {"0", "10", "0.001", "6.3f", nullptr},
        {"-1e3", "1E3", "2.5e1", "12.1f", nullptr},
        {"0", "10", "20", "12d", nullptr},  // integers get no range check
        {"0", "10", "0.0001", "12.2g", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Minimum) + " " + c.Maximum + " " + c.Default + " " + c.Format);
        // A new list for each case, because X stays stored even after a failure and a second X
        // would be refused as a duplicate.
        TDParameters p;
        const std::string message = MessageOf<EParameters>(
            [&] { p.AddRangeParameter("X", c.Minimum, c.Maximum, c.Default, c.Format); });
        // MessageOf gives "(nothing raised)" when the call passes, which is what a nullptr in the
        // table stands for.
        EXPECT_EQ(message, c.Message ? c.Message : "(nothing raised)");
        EXPECT_EQ(p.Count(), 1);  // a failing definition stays stored
    }
}

TEST(KdParametersTest, FixedWithoutRangeAndNumberTexts)
{
    TDParameters p;
    // A simple parameter has empty limits, and an empty text is no number, so the fixed format
    // can't be used without a range.
    EXPECT_EQ(MessageOf<EParameterError>([&] { p.AddSimpleParameter("F", "1", "12.2f"); }),
              "Invalid floating point value");
    // Integer definitions are stored without a look at their texts, so the bad maximum "1x" shows
    // up only when it is read as a number.
    p.AddRangeParameter("I", "-3", "1x", "1.0", "12d");
    EXPECT_EQ(p.GetMinimumAsInteger("I"), -3);
    // The getters convert the stored text at each call: "1.0" is no valid integer, yet it reads
    // well as a floating point value further down.
    EXPECT_EQ(MessageOf<EConvertError>([&] { p.GetDefaultAsInteger("I"); }),
              "'1.0' is not a valid integer value");
    EXPECT_THROW(p.GetDefaultAsBoolean("I"), EConvertError);
    EXPECT_EQ(MessageOf<EParameterError>([&] { p.GetMaximumAsFloat("I"); }), "Invalid floating point value");
    {
        TDecimalSeparatorGuard comma(',');
        EXPECT_DOUBLE_EQ(p.GetDefaultAsFloat("I"), 1.0);  // always '.'
    }
    p.AddSimpleParameter("B", "-1", "b");
    // For a boolean the number counts: -1 is true and 0 is false.
    EXPECT_TRUE(p.GetDefaultAsBoolean("B"));
    p.AddSimpleParameter("B0", "0", "b");
    EXPECT_FALSE(p.GetDefaultAsBoolean("B0"));
    EXPECT_EQ(p.GetMinimum("B"), "");
    EXPECT_EQ(p.GetDefault("B"), "-1");
    EXPECT_EQ(p.GetFormat("B"), "b");
}

TEST(KdParametersTest, NameErrors)
{
    TDParameters p;
    p.AddSimpleParameter("SoilPhi", "1", "12d");
    // A quote in the name is doubled in the message. An empty name gets a message of its own,
    // before any search.
    const struct {
        const char* Name;
        const char* Message;
    } lookups[] = {
        {"x", "Parameter name 'x' not found"},
        {"it's", "Parameter name 'it''s' not found"},
        {"soilphi", "Parameter name 'soilphi' not found"},  // names are case-sensitive
        {"", "Empty search string"},
    };
    for (const auto& c : lookups) {
        SCOPED_TRACE(c.Name);
        // Reading a value, setting a flag and setting a caption must all fail in the same way on
        // an unknown name.
        EXPECT_EQ(MessageOf<EParameterError>([&] { p.GetDefault(c.Name); }), c.Message);
        EXPECT_EQ(MessageOf<EParameterError>([&] { p.SetParameterFlag(c.Name, 1); }), c.Message);
        EXPECT_EQ(MessageOf<EParameterError>([&] { p.SetCaption(c.Name, TextNew); }), c.Message);
    }
    // IndexOf is the lookup that does not raise: it answers -1, so it can be used to test whether
    // a name exists.
    EXPECT_EQ(p.IndexOf("x"), -1);
    EXPECT_EQ(p.IndexOf("SoilPhi"), 0);

    EXPECT_EQ(MessageOf<EParameterError>([&] { p.AddSimpleParameter("SoilPhi", "2", "12d"); }),
              "Parameter already exists");
    EXPECT_EQ(p.Count(), 1);
    // The first definition must survive the refused duplicate, with its own default of 1 and not
    // the new 2.
    EXPECT_EQ(p.GetDefault("SoilPhi"), "1");
    // A name of blanks only is refused, and with the message of a failed lookup, not with one
    // about a bad name.
    EXPECT_EQ(MessageOf<EParameterError>([&] { p.AddSimpleParameter(" \t", "2", "12d"); }),
              "Parameter name ' \t' not found");
    EXPECT_EQ(MessageOf<EParameterError>([&] { p.AddSimpleParameter("", "2", "12d"); }),
              "Parameter name '' not found");
    EXPECT_EQ(p.Count(), 1);

    // Stored as given: a blank around the name is part of it.
    p.AddSimpleParameter(" Padded", "0", "12d");
    EXPECT_EQ(p.IndexOf(" Padded"), 1);
    EXPECT_EQ(p.IndexOf("Padded"), -1);
}

TEST(KdParametersTest, CaptionsAndDescriptionsFromBuiltInTexts)
{
    TDParameters p;
    p.AddSimpleParameter("SoilStdCv", "0", "12d");
    // Without texts the caption is built from the name, so a missing text stands out on the
    // screen; the description just stays empty.
    EXPECT_EQ(p.GetCaption("SoilStdCv", 1), "N??SoilStdCv??");
    EXPECT_EQ(p.GetCaptionText("SoilStdCv", 0), "N??SoilStdCv??");
    EXPECT_EQ(p.GetDescription("SoilStdCv", 1), "");

    const TMultiLanguageText caption{{"Gamma-@onverz", "Gamma-@&unsat", "G&amma", "Gamma fr", "Fifth"}};
    const TMultiLanguageText unit{{"kN/m3", "kN/m3", "kN/m3", "kN/m3", "kN/m3"}};
    const TMultiLanguageText description{{"Volume@gewicht", "Unit@ weight", "", "Poids", "W"}};
    p.AddSimpleParameter("SoilGamDry", "0", "12d");
    // The unit comes before the description here, as in SetTextIDs.
    p.SetTexts("SoilGamDry", caption, unit, description);
    struct Case {
        int Language;
        const char *Caption, *CaptionText, *Plain, *Description;
    };
    // In a text, @ and & are marks: GetCaptionText takes out the @, and GetPlainCaption the & too.
    // A language outside the five, such as 7, falls back to language 1. A text that is merely
    // empty, such as description 2, stays empty and has no such fallback.
    const Case cases[] = {
        {0, "Gamma-@onverz", "Gamma-onverz", "Gamma-onverz", "Volumegewicht"},
        {1, "Gamma-@&unsat", "Gamma-&unsat", "Gamma-unsat", "Unit weight"},
        {2, "G&amma", "G&amma", "Gamma", ""},
        {3, "Gamma fr", "Gamma fr", "Gamma fr", "Poids"},
        {4, "Fifth", "Fifth", "Fifth", "W"},
        {7, "Gamma-@&unsat", "Gamma-&unsat", "Gamma-unsat", "Unit weight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        EXPECT_EQ(p.GetCaption("SoilGamDry", c.Language), c.Caption);
        EXPECT_EQ(p.GetCaptionText("SoilGamDry", c.Language), c.CaptionText);
        EXPECT_EQ(p.GetPlainCaption("SoilGamDry", c.Language), c.Plain);
        EXPECT_EQ(p.GetDescription("SoilGamDry", c.Language), c.Description);
        EXPECT_EQ(p.GetUnit("SoilGamDry", c.Language), "kN/m3");
    }
    p.SetKeepAmpersand(false);
    // With the switch off GetCaptionText drops the & as well and gives the same as
    // GetPlainCaption.
    EXPECT_EQ(p.GetCaptionText("SoilGamDry", 1), "Gamma-unsat");
    p.Clear();
    // Clear also puts this switch back to its default, so it has to be set again after clearing.
    EXPECT_TRUE(p.KeepAmpersand());
    EXPECT_EQ(p.Count(), 0);

    // A caption alone is enough for texts; the description stays empty.
    p.AddSimpleParameter("C", "0", "12d");
    p.SetCaption("C", TextNew);
    EXPECT_EQ(p.GetCaption("C", 3), "Nouveau");
    EXPECT_EQ(p.GetDescription("C", 3), "");
}

TEST(KdParametersTest, NameValueTextAndFormatting)
{
    TDParameters p;
    // One parameter for each way of writing a value; the format given here decides the text and
    // not the type of the value passed in.
    p.AddRangeParameter("SoilPhi", "0", "90", "30", "12.2f");
    p.AddSimpleParameter("SoilIsAquifer", "0", "b");
    p.AddSetParameter("SoilSoilType", "0", "t", nullptr);
    p.AddRangeParameter("N", "0", "10", "1", "12d");
    p.AddRangeParameter("E", "0", "10", "1", "4.2e");
    p.AddRangeParameter("G", "0", "10", "1", "6g");
    p.AddSimpleParameter("S", "", "25s");
    p.AddRangeParameter("F0", "0", "100", "0", "f");

    struct Case {
        const char* Name;
        TParameterValue Value;
        char Separator;
        const char* Line;
    };
    // Whole number kinds round halves to even, so 2.5 gives 2 and 3.5 gives 4, whereas the fixed
    // format rounds a tie away from zero. For 4.2e the 4 is the number of significant digits:
    // 1234.5 gives 1.235E+03. Any number other than 0 makes a boolean 1.
    const Case cases[] = {
        {"SoilPhi", 1.5, '.', "SoilPhi=1.50"},
        {"SoilPhi", 0.1, ',', "SoilPhi=0.10"},
        {"SoilPhi", 0.125, '.', "SoilPhi=0.13"},  // ties away from zero
        {"SoilPhi", -0.125, '.', "SoilPhi=-0.13"},
        {"SoilPhi", 30, '.', "SoilPhi=30.00"},
        {"SoilPhi", 1e20, '.', "SoilPhi=1E20"},  // more integer digits than the precision
        {"SoilIsAquifer", true, '.', "SoilIsAquifer=1"},
        {"SoilIsAquifer", false, '.', "SoilIsAquifer=0"},
        {"SoilIsAquifer", 2, '.', "SoilIsAquifer=1"},
        {"SoilIsAquifer", "true", '.', "SoilIsAquifer=1"},
        {"SoilSoilType", 3, '.', "SoilSoilType=3"},
        {"SoilSoilType", 2.5, '.', "SoilSoilType=2"},  // halves to even
        {"SoilSoilType", 3.5, '.', "SoilSoilType=4"},
        {"N", 2.5, '.', "N=2"},
        {"N", 3.5, '.', "N=4"},
        {"N", -2.5, '.', "N=-2"},
        {"N", 7, ',', "N=7"},
        {"E", 1234.5, ',', "E=1.235E+03"},
        {"E", 0.5, '.', "E=5.000E-01"},
        {"G", 1.5, ',', "G=1.5"},
        {"G", 1234567.0, '.', "G=1.23457E6"},
        {"S", "Clay, wet", '.', "S=Clay, wet"},
        {"S", 2, '.', "S=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // The lines must come out with a point under either separator, since they have to be read
        // back whatever the user has set.
        TDecimalSeparatorGuard separator(c.Separator);
        EXPECT_EQ(p.NameValueText(c.Name, c.Value), c.Line);
    }

    {
        TDecimalSeparatorGuard comma(',');
        // FloatToText is meant for the user and follows the separator; FloatToTextDot is the one
        // that ignores it.
        EXPECT_EQ(p.FloatToText("SoilPhi", 1.5), "1,50");
        EXPECT_EQ(p.FloatToTextDot("SoilPhi", 1.5), "1.50");
        EXPECT_EQ(p.FloatToText("E", 1234.5), "1,235E+03");
    }
    // Boolean, string and set parameters have no floating point form, so the result is the text
    // NAN and not an exception.
    EXPECT_EQ(p.FloatToText("SoilIsAquifer", 1), "NAN");
    EXPECT_EQ(p.FloatToText("S", 1), "NAN");
    EXPECT_EQ(p.FloatToText("SoilSoilType", 1), "NAN");
    // The letter alone: precision and decimals 0.
    EXPECT_EQ(p.FloatToText("F0", 1.5), "2");
    // One significant digit is left, so 12.5, with two digits before the point, turns to the
    // exponent form, while 1.5 still fits as 2.
    EXPECT_EQ(p.FloatToText("F0", 12.5), "1E1");

    TextFile f;
    // Writes to memory instead of a file, so that the result, with its CR LF line ends, can be
    // compared directly.
    f.RewriteText();
    p.WriteNameValue(f, "SoilPhi", 2.0);
    p.WriteNameValue(f, "SoilIsAquifer", true);
    EXPECT_EQ(f.Text(), "SoilPhi=2.00\r\nSoilIsAquifer=1\r\n");
    // A set parameter is written as a number, and a text that can't be turned into one raises an
    // error instead of being written as it is.
    EXPECT_THROW(p.NameValueText("SoilSoilType", "x"), EInvalidCast);
}

TEST(KdParametersTest, SplitNameValue)
{
    // The split is at the first =, so a value may contain more of them. A line without = is taken
    // wholly as the value, with an empty name.
    const struct {
        const char *Line, *Name, *Value;
    } cases[] = {
        {"a=b=c", "a", "b=c"}, {"abc", "", "abc"}, {"=x", "", "x"}, {"a=", "a", ""}, {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        // Starting from "old" shows that both results are overwritten, even when they become
        // empty.
        std::string name = "old", value = "old";
        TDParameters::SplitNameValue(c.Line, name, value);
        EXPECT_EQ(name, c.Name);
        EXPECT_EQ(value, c.Value);
    }
}

TEST(KdParametersTest, FlagsSetInfoAndPositions)
{
    // The list keeps the address of a set info and not a copy, as the pointer checks below show.
    // Such an object must therefore live longer than the parameters; here it is declared first.
    const TParameterSetInfoType soilTypes{{{1, TextNew}, {3, TextUndetermined}}};
    const TParameterStringInfoType text{"info"};
    TDParameters p;
    p.AddSetParameter("Type", "1", "t", &soilTypes);
    // The info for a string parameter goes in through the same call as that for a set; the type of
    // the pointer decides which getter returns it.
    p.AddSetParameter("Name", "", "25s", &text);
    p.AddParameter("Flagged", "0", "1", "0", "12.2f", 1, nullptr);
    EXPECT_EQ(p.GetSetInfo("Type").SetInfo(), &soilTypes);
    EXPECT_EQ(p.GetSetInfo("Name").StringInfo(), &text);
    EXPECT_TRUE(p.GetSetInfo("Flagged").IsNone());
    EXPECT_EQ(p.GetParameterFlag("Type"), 0);
    EXPECT_EQ(p.GetParameterFlag("Flagged"), 1);
    p.SetParameterFlag("Type", 7);
    EXPECT_EQ(p.GetParameterFlag("Type"), 7);
    EXPECT_FALSE(p.Parameters(0).HasTexts);
    EXPECT_EQ(p.Parameters(2).Name, "Flagged");
    // An index equal to the count is already out of range, and so is -1; both raise an error.
    EXPECT_THROW(p.Parameters(3), EListError);
    EXPECT_THROW(p.Parameters(-1), EListError);
}

// A set that demands a set info, as the soil set does: the check runs through the derived class.
class TStrictSets : public TDParameters {
public:
    void CheckSetParameter(std::string_view Name) override
    {
        // The definition can be looked up here because it is stored before the check is called.
        if (GetSetInfo(Name).SetInfo() == nullptr) throw EParameters("no set info for " + std::string(Name));
    }
};

TEST(KdParametersTest, DerivedSetCheckIsCalled)
{
    const TParameterSetInfoType items{{{0, TextNew}}};
    TStrictSets p;
    p.AddSetParameter("Good", "0", "t", &items);
    EXPECT_EQ(MessageOf<EParameters>([&] { p.AddSetParameter("Bad", "0", "t", nullptr); }),
              "no set info for Bad");
    // The refused set counts too, because the check runs after storing.
    EXPECT_EQ(p.Count(), 2);
    p.AddSimpleParameter("Text", "", "25s");  // other kinds are not checked
}

}  // namespace

// Values derived from the definitions may be kept while the stamp stays: every change gives a
// new one, and a copy, which holds the same definitions, keeps its source's.
TEST(KdParametersTest, EveryChangeGivesANewRevision)
{
    TDParameters p;
    // Begins with the stamp of the empty list, so that the first change is compared with
    // something.
    std::vector<std::uint64_t> seen{p.Revision()};
    const auto changed = [&](const char* What) {
        SCOPED_TRACE(What);
        // Compares with all the stamps seen so far and not just the last one. A stamp that came
        // back later would make a kept value look valid for other definitions.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), p.Revision()), 0);
        seen.push_back(p.Revision());
    };
    p.AddSimpleParameter("Name", "", "25s");
    changed("add");
    p.AddParameter("Phi", "0", "90", "30", "5.2f", 0, nullptr);
    changed("add another");
    const std::uint64_t before = p.Revision();
    EXPECT_EQ(p.GetDefaultAsFloat("Phi"), 30.0);
    EXPECT_EQ(p.GetParameterFlag("Phi"), 0);
    // Reading a default or a flag is no change; a new stamp here would throw away kept values for
    // nothing.
    EXPECT_EQ(p.Revision(), before);
    p.SetParameterFlag("Phi", 2);
    changed("flag");
    p.SetTextIDs("Phi", "C", "U", "D");
    changed("text IDs");
    p.SetKeepAmpersand(false);
    changed("ampersand");
    TDParameters copy = p;
    EXPECT_EQ(copy.Revision(), p.Revision());
    copy.Clear();
    EXPECT_NE(copy.Revision(), p.Revision());
    // The cleared copy must not take a stamp its source has had, so stamps have to be unique
    // across objects and not just counted within one.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), copy.Revision()), 0);
    // Clearing the copy leaves the definitions of the source alone.
    EXPECT_EQ(p.GetDefaultAsFloat("Phi"), 30.0);
    p.Clear();
    changed("clear");
    // The default 2 lies outside 0 to 1, so the check fails after the definition was stored. The
    // content has changed despite the exception, and the stamp must show it.
    EXPECT_THROW(p.AddParameter("Bad", "0", "1", "2", "5.2f", 0, nullptr), EParameters);
    changed("add that fails its check");
}
