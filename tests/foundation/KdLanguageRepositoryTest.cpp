/*
 * Tests the language repository from the writer to the texts a program shows. A document of marker
 * lines and translations is saved as XML that is compressed, put in Base64 and scrambled line by
 * line; the repository reads it back and answers by identifier and language number. Damaged files
 * must leave an empty repository with a reason in LoadError instead of an exception. The start-up
 * tests and the parameter test share the global LanguageRepository, the program path override and
 * the list of shown messages, so the fixture resets these around its tests.
 */
#include "KdLanguageRepository.h"

#include "Base64.h"
#include "FileSystem.h"
#include "KdLanguageRepositorySerializeXMLDoc.h"
#include "KdParameters.h"
#include "KdUtils.h"
#include "KdVersionInfo.h"
#include "MessageSink.h"
#include "ProgramFile.h"
#include "TestSupport.h"
#include "TextFile.h"
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using Lines = std::vector<std::string>;

void WriteBytes(const std::string& FileName, const std::string& Bytes)
{
    TextFile f;
    f.Rewrite(FileName);
    f.Write(Bytes);
    f.Close();
}

// A failed read is reported but does not stop the test; the caller gets whatever was read, so it
// has to check for an empty result itself.
std::string ReadBytes(const std::string& FileName)
{
    std::string bytes, reason;
    EXPECT_TRUE(ReadWholeFile(FileName, bytes, reason)) << reason;
    return bytes;
}

// Changes the first occurrence only. If From is absent, ASSERT_NE leaves just this function and
// not the calling test, so the caller goes on with the text unchanged.
void Replace(std::string& Text, const std::string& From, const std::string& To)
{
    const std::size_t p = Text.find(From);
    ASSERT_NE(p, std::string::npos) << From;
    Text.replace(p, From.size(), To);
}

// A two-language repository: a marker with both lines, an empty translation, a line that is
// no marker, the interface names with blanks around, a marker on the last line, and a second
// collection whose marker lacks its second translation.
void FillTwoLanguages(TDLanguageRepositorySerializeXMLDoc& Doc)
{
    Doc.FileIdentification().Application = "LanguageRepositoryTest";
    Doc.Translation().LanguageCount = 2;
    // The lines form one flat list: a marker, then one text per language. With two languages
    // "[*B#]", "", "Yb" gives the texts " " and "Yb", because an empty text is stored as one
    // blank.
    Doc.Translation().Collections = {
        {"Soil",
         {"[*A#]", "X", "Y", "not a marker", "[*B#]", "", "Yb", "[*InterfaceLanguageNames#]", "  Nederlands ",
          " English\t", "[*LanguageIdentifiers#]", "nl", "en", "[*Last#]"}},
        {"Empty", {}},
        {"Other", {"[*C#]", "C1"}},
    };
}

class LanguageRepositoryTest : public ::testing::Test {
protected:
    // The list of shown messages outlives a test, and the start-up test counts its entries, so it
    // has to begin empty.
    void SetUp() override { ClearShownMessages(); }
    void TearDown() override
    {
        // Both the path override and the repository are global. Left in place they would reach
        // later tests, such as the one that expects "---" before a repository is set.
        SetProgramFilePathOverride(std::string());
        LanguageRepository.Free();
    }
    std::string File(const std::string& Name) { return FFolder.Path() + Name; }
    std::string TwoLanguageFile()
    {
        const std::string name = File("two.lan");
        TDLanguageRepositorySerializeXMLDoc doc;
        FillTwoLanguages(doc);
        doc.SaveToScrambledFile(name);
        return name;
    }

    TTestFolder FFolder;
};

// What a repository without content answers: "---" for any text asked here and empty lists,
// without raising anything. Missing and damaged files are held to the same answers.
void ExpectEmpty(const TDLanguageRepository& R)
{
    EXPECT_EQ(R.LanguageCount(), 0);
    EXPECT_TRUE(R.AllLines().empty());
    EXPECT_EQ(R.GetTranslation("A", 0), "---");
    EXPECT_EQ(R.GetTranslationByMarker("[*A#]", 0), "---");
    EXPECT_TRUE(R.InterfaceLanguageNames().empty());
    EXPECT_TRUE(R.OutputLanguageNames().empty());
    EXPECT_TRUE(R.LanguageIdentifiers().empty());
}

TEST_F(LanguageRepositoryTest, WithoutFileEverythingIsMissing)
{
    const TDLanguageRepository r(File("absent.lan"));
    EXPECT_FALSE(r.LanguageFileExists());
    EXPECT_EQ(r.LoadError(), "");
    ExpectEmpty(r);
    const TDLanguageRepository folder(FFolder.Path());  // a folder is no language file
    EXPECT_FALSE(folder.LanguageFileExists());
    ExpectEmpty(folder);
}

TEST_F(LanguageRepositoryTest, FileFromTheWriterReadsBack)
{
    const TDLanguageRepository r(TwoLanguageFile());
    ASSERT_EQ(r.LoadError(), "");
    EXPECT_TRUE(r.LanguageFileExists());
    EXPECT_EQ(r.LanguageCount(), 2);

    // Two different answers must be kept apart. "---" means there is nothing to find: an unknown
    // identifier, a language outside 0 to 1, or a marker without any text such as Last. A single
    // blank means the marker exists but this translation is empty (B, 0) or absent (C, 1).
    // Identifiers match in either case.
    const struct {
        const char* ID;
        int Language;
        const char* Text;
    } cases[] = {
        {"A", 0, "X"},  {"a", 1, "Y"},  {"A", 2, "---"}, {"A", -1, "---"},   {"B", 0, " "},
        {"b", 1, "Yb"}, {"C", 0, "C1"}, {"C", 1, " "},   {"Last", 0, "---"}, {"Unknown", 0, "---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ID) + " " + std::to_string(c.Language));
        EXPECT_EQ(r.GetTranslation(c.ID, c.Language), c.Text);
    }
    // The lookup by marker returns the text with its blanks; only the name lists below are
    // trimmed.
    EXPECT_EQ(r.GetTranslationByMarker("[*INTERFACELANGUAGENAMES#]", 1), " English\t");
    EXPECT_EQ(r.InterfaceLanguageNames(), (Lines{"Nederlands", "English"}));
    EXPECT_EQ(r.LanguageIdentifiers(), (Lines{"nl", "en"}));
    EXPECT_EQ(r.OutputLanguageNames(), (Lines{"---", "---"}));  // no marker in the file
    // The stray line and the marker on the last line are gone, and C has gained a blank as its
    // second text, so the list is again made of whole groups of a marker and two texts.
    EXPECT_EQ(r.AllLines(),
              (Lines{"[*A#]", "X", "Y", "[*B#]", " ", "Yb", "[*InterfaceLanguageNames#]", "  Nederlands ",
                     " English\t", "[*LanguageIdentifiers#]", "nl", "en", "[*C#]", "C1", " "}));
}

TEST_F(LanguageRepositoryTest, LanguageFileLayout)
{
    const std::string bytes = ReadBytes(TwoLanguageFile());
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    Lines lines;
    // Splits at CR LF by hand, so that a lone CR or LF stays inside a line and is caught by the
    // check below.
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    // At least two lines are needed, or the check on full lines of 76 characters would not run at
    // all.
    ASSERT_GT(lines.size(), 1u);
    std::string base64;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The length 3 is needed: without it the set of characters would end at the NUL and that
        // one would go unchecked.
        EXPECT_EQ(lines[i].find_first_of(std::string("\n\r\0", 3)), std::string::npos);
        // Scrambling a line a second time gives back the plain text, so the same function serves
        // both ways.
        const std::string plain = ScrambleLine(lines[i]);
        if (i + 1 < lines.size())
            EXPECT_EQ(plain.size(), 76u);
        else
            EXPECT_LE(plain.size(), 76u);
        EXPECT_NE(plain, lines[i]);
        // The line breaks are no part of the Base64 text, so the lines are joined without them
        // before decoding.
        base64 += plain;
    }
    const std::string xml = DecodeCompressedText(base64);
    // rfind from position 0 can match only at the start, so this checks the beginning of the text
    // and not just its presence.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<tns:LanguageRepositoryDoc ", 0), 0u)
        << xml;
    const std::string identification =
        "<tns:FileIdentification Application=\"LanguageRepositoryTest\" Version=\"" +
        TDVersionInfo().GetFileVersion() + "\"";
    EXPECT_NE(xml.find(identification), std::string::npos) << xml;
    EXPECT_NE(xml.find("<tns2:LanguageStrings StringID=\"[*C#]\" L1=\"C1\" L2=\" \"/>"), std::string::npos)
        << xml;
    EXPECT_EQ(xml.find("[*Last#]"), std::string::npos);
    EXPECT_EQ(xml.find("FileName=\"Empty\""), std::string::npos);  // a collection without lines
    // The single call must give the same XML as the steps taken one by one above.
    EXPECT_EQ(DecodeScrambledText(bytes), xml);
}

TEST_F(LanguageRepositoryTest, DamagedFilesGiveAnEmptyRepository)
{
    TDLanguageRepositorySerializeXMLDoc doc;
    FillTwoLanguages(doc);
    const std::string xml = doc.WriteToString();
    // Works on a copy of the good XML, so that a case has just its own damage, and then encodes it
    // properly so that the fault lies in the XML alone.
    const auto edited = [&](const std::string& From, const std::string& To) {
        std::string text = xml;
        Replace(text, From, To);
        return EncodeScrambledText(text);
    };
    // The cases go from the outer layer inwards: Base64, compression, XML, then attributes and the
    // language count. The truncated one is cut at 160 bytes, which is two lines of 78 with their
    // line ends plus 4 characters. That leaves 156 Base64 characters, or 39 whole groups of four,
    // so the Base64 is well formed and it is the compressed data that ends too soon.
    const struct {
        const char* What;
        std::string Bytes;
    } cases[] = {
        {"empty file", ""},
        {"bad Base64", "this is not a language file\r\n"},
        {"no zlib stream", ScrambleLine(Base64Encode("plain text, not compressed")) + "\r\n"},
        {"truncated", EncodeScrambledText(xml).substr(0, 160) + "\r\n"},
        {"no XML", EncodeScrambledText("<LanguageRepositoryDoc><unclosed>")},
        {"no StringID", edited(" StringID=\"[*C#]\"", "")},
        {"no L2", edited(" L2=\"Yb\"", "")},
        {"no FileName", edited(" FileName=\"Other\"", "")},
        {"no Created", edited(" Created=\"", " Made=\"")},
        {"count too high", edited("LanguageCount=\"2\"", "LanguageCount=\"2000000000\"")},
        {"count 6", edited("LanguageCount=\"2\"", "LanguageCount=\"6\"")},
        {"count negative", edited("LanguageCount=\"2\"", "LanguageCount=\"-1\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string name = File("bad.lan");
        WriteBytes(name, c.Bytes);
        const TDLanguageRepository r(name);
        // The file is there and only its content is bad, so the two conditions have to be told
        // apart.
        EXPECT_TRUE(r.LanguageFileExists());
        EXPECT_NE(r.LoadError(), "");
        ExpectEmpty(r);
    }
}

TEST_F(LanguageRepositoryTest, CountsUpToFiveAreRead)
{
    // The two ends of the accepted range. Language 4 is the fifth text, so it exists for a count
    // of 5 and is missing for 0.
    for (int count : {0, 5}) {
        SCOPED_TRACE(count);
        const std::string name = File("count.lan");
        TDLanguageRepositorySerializeXMLDoc doc;
        doc.FileIdentification().Application = "LanguageRepositoryTest";
        doc.Translation().LanguageCount = count;
        doc.Translation().Collections = {{"All", {"[*A#]", "1", "2", "3", "4", "5"}}};
        doc.SaveToScrambledFile(name);
        const TDLanguageRepository r(name);
        EXPECT_EQ(r.LoadError(), "");
        EXPECT_EQ(r.LanguageCount(), count);
        EXPECT_EQ(r.GetTranslation("A", 4), count == 5 ? "5" : "---");
    }
    TDLanguageRepositorySerializeXMLDoc doc;
    doc.FileIdentification().Application = "LanguageRepositoryTest";
    doc.Translation().LanguageCount = 6;
    // The writer refuses a count of 6 too, which is why the damaged file with that count is made
    // by editing finished XML.
    EXPECT_THROW(doc.WriteToString(), EDSerializerXMLBase);
}

TEST_F(LanguageRepositoryTest, StartUpReadsTheFileBesideTheProgram)
{
    // Lets the program appear to stand in the test folder, so that start-up looks for host.lan
    // there.
    SetProgramFilePathOverride(FFolder.Path() + "host.bin");
    EXPECT_EQ(DefaultLanguageFileName(), FFolder.Path() + "host.lan");

    // Missing: empty and silent.
    InitializeKdLanguageRepository();
    // An object must exist even without a file, because the program calls it without looking
    // first; the assert also guards the next line.
    ASSERT_TRUE(LanguageRepository);
    EXPECT_EQ(LanguageRepository->LanguageCount(), 0);
    EXPECT_TRUE(ShownMessages().empty());
    FinalizeKdLanguageRepository();
    EXPECT_FALSE(LanguageRepository);

    // Damaged: empty, the reason goes to the message sink and start-up goes on.
    WriteBytes(File("host.lan"), "garbage\r\n");
    InitializeKdLanguageRepository();
    ASSERT_TRUE(LanguageRepository);
    EXPECT_EQ(LanguageRepository->LanguageCount(), 0);
    EXPECT_EQ(LanguageRepository->GetTranslation("A", 0), "---");
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0], LanguageRepository->LoadError());
    FinalizeKdLanguageRepository();

    // Readable.
    TDLanguageRepositorySerializeXMLDoc doc;
    FillTwoLanguages(doc);
    doc.SaveToScrambledFile(FFolder.Path() + "host.lan");
    InitializeKdLanguageRepository();
    EXPECT_EQ(LanguageRepository->LanguageCount(), 2);
    EXPECT_EQ(LanguageRepository->GetTranslation("A", 1), "Y");
    // Still the one message of the damaged file: reading a good one adds none. The repository is
    // left for TearDown to free.
    EXPECT_EQ(ShownMessages().size(), 1u);
}

TEST(LanguageFileNameTest, ChangeFileExt)
{
    // Only a point after the last slash starts an extension, so the one in app.d stays. Of several
    // points the last counts: python3.11 becomes python3.lan. A name that begins with its only
    // point is all extension, so .hidden becomes .lan.
    const struct {
        const char *Path, *Result;
    } cases[] = {
        {"/usr/bin/lerk", "/usr/bin/lerk.lan"},
        {"/usr/bin/python3.11", "/usr/bin/python3.lan"},
        {"/opt/app.d/host", "/opt/app.d/host.lan"},
        {"dir/file.tar.gz", "dir/file.tar.lan"},
        {"/home/u/.hidden", "/home/u/.lan"},
        {"host.", "host.lan"},
        {"", ".lan"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeFileExt(c.Path, ".lan"), c.Result) << c.Path;
}

TEST(LanguageFileNameTest, RunningProgram)
{
    // This test runs without the fixture, so it clears the override itself to get the path of the
    // real program.
    SetProgramFilePathOverride(std::string());
    const std::string path = ProgramFilePath();
    EXPECT_TRUE(FileExists(path)) << path;
    EXPECT_EQ(DefaultLanguageFileName(), ChangeFileExt(path, ".lan"));
}

TEST_F(LanguageRepositoryTest, ParameterTextsFromTheRepository)
{
    const std::string name = File("texts.lan");
    TDLanguageRepositorySerializeXMLDoc doc;
    doc.FileIdentification().Application = "LanguageRepositoryTest";
    doc.Translation().LanguageCount = 2;
    doc.Translation().Collections = {{"Parameters",
                                      {"[*Cap#]", "Ka&rt@tekst", "Ca&p@text", "[*Desc#]", "Be@schrijving",
                                       "De@scription", "[*Unit#]", "m", "m"}}};
    doc.SaveToScrambledFile(name);

    TDParameters p;
    p.AddSimpleParameter("P", "0", "12d");
    // The order is caption, unit, description, which differs from the order in the file; the texts
    // are found by identifier and not by position.
    p.SetTextIDs("P", "Cap", "Unit", "Desc");
    EXPECT_EQ(p.GetCaption("P", 1), "---");  // no repository yet
    // The parameter was given its identifiers before this repository existed, so the texts must be
    // looked up at the moment they are asked for.
    LanguageRepository.Reset(std::make_unique<TDLanguageRepository>(name));
    EXPECT_EQ(p.GetCaption("P", 0), "Ka&rt@tekst");
    // GetCaption gives the stored text, GetCaptionText drops the @ but keeps the &, and
    // GetPlainCaption drops both. GetDescription drops the @ as well.
    EXPECT_EQ(p.GetCaptionText("P", 1), "Ca&ptext");
    EXPECT_EQ(p.GetPlainCaption("P", 1), "Captext");
    EXPECT_EQ(p.GetDescription("P", 0), "Beschrijving");
    EXPECT_EQ(p.GetUnit("P", 1), "m");
    EXPECT_EQ(p.GetCaption("P", 2), "---");  // beyond the file's languages
    EXPECT_EQ(p.GetDescription("P", 3), "---");
}

}  // namespace
