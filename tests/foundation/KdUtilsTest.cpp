/*
 * Checks the string, colour, version, suffix, error text, scrambling and decompression helpers,
 * mostly by running tables of inputs against fixed results. The scrambler is tested through its
 * own inverse, since applying it twice must give the input back. Compressed texts are built here
 * in the order the decoder undoes: Compress or CompressedZeros makes a zlib stream, Wrapped turns
 * it into base64 lines, and DecodeCompressedText must return the original or raise. Random inputs
 * come from generators with fixed seeds, so a failure repeats on the next run.
 */
#include "KdUtils.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "Base64.h"
#include "TestSupport.h"

using namespace vlk;

namespace {

// --- Characters -----------------------------------------------------------------------------

TEST(KdUtilsTest, RemoveAndReplaceCharacters)
{
    EXPECT_EQ(RemoveChar("a-b--c-", '-'), "abc");
    EXPECT_EQ(RemoveChar("abc", 'x'), "abc");
    // The length is passed because a string built from the bare literal would end at the zero byte
    // and never test its removal.
    EXPECT_EQ(RemoveChar(std::string("a\0b", 3), '\0'), "ab");
    EXPECT_EQ(RemoveSpaces("  a b\tc  "), "ab\tc");  // only blanks go
    EXPECT_EQ(RemoveSpaces(""), "");

    std::string s = "a.b.c";
    ReplaceChar(s, '.', ',');
    EXPECT_EQ(s, "a,b,c");
    ReplaceChar(s, 'x', 'y');
    EXPECT_EQ(s, "a,b,c");
    std::string high = "\xC3\xA9-\xC3\xA9";  // bytes above 0x7F compare as bytes
    ReplaceChar(high, '\xA9', 'e');
    // The literal is broken before each e, since \xC3e would be read as one hex escape. The result
    // is no longer valid UTF-8, which shows that the replacement works on single bytes and knows
    // nothing of characters.
    EXPECT_EQ(high,
              "\xC3"
              "e-\xC3"
              "e");
}

TEST(KdUtilsTest, NormalizeDateText)
{
    // Blanks vanish and both '-' and '/' become '.', so "26 - 01 / 2011" ends as "26.01.2011".
    // Nothing checks that the text is a date: four separators simply give four dots.
    const std::pair<const char*, const char*> cases[] = {
        {"26 - 01 / 2011", "26.01.2011"},
        {"2011-01-26", "2011.01.26"},
        {"1/2/3", "1.2.3"},
        {" 26.01.2011 ", "26.01.2011"},
        {"--//", "...."},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeDateText(in), out) << in;
}

// --- Colours --------------------------------------------------------------------------------

TEST(KdUtilsTest, DefaultColorTable)
{
    struct Entry {
        TColor Value;
        int Red, Green, Blue;
    };
    // A TColor keeps red in its lowest byte, then green, then blue. The first entry 0x74B67D
    // splits into 0x7D = 125 red, 0xB6 = 182 green and 0x74 = 116 blue, the reverse of the usual
    // RRGGBB reading.
    const Entry table[16] = {
        {0x74B67D, 125, 182, 116}, {0x94FFF5, 245, 255, 148}, {0x5AD7DA, 218, 215, 90},
        {0xA6FFA4, 164, 255, 166}, {0x8AC5FF, 255, 197, 138}, {0xB9B7FF, 255, 183, 185},
        {0x8D8DEA, 234, 141, 141}, {0x8C8C8C, 140, 140, 140}, {0xACACAC, 172, 172, 172},
        {0x97C4BC, 188, 196, 151}, {0x69A599, 153, 165, 105}, {0x5984DD, 221, 132, 89},
        {0x6DADED, 237, 173, 109}, {0xD2FD7B, 123, 253, 210}, {0x91A500, 0, 165, 145},
        {0x5FAFAF, 175, 175, 95},
    };
    for (int i = 0; i < 16; ++i) {
        const TColor c = DefaultColor(i);
        EXPECT_EQ(c, table[i].Value) << i;
        EXPECT_EQ(c & 0xFF, table[i].Red) << i;
        EXPECT_EQ((c >> 8) & 0xFF, table[i].Green) << i;
        EXPECT_EQ((c >> 16) & 0xFF, table[i].Blue) << i;
        // The table repeats every 16 indices, so shifts by 16 and by 160 must land on the same
        // colour.
        EXPECT_EQ(DefaultColor(i + 16), c) << i;
        EXPECT_EQ(DefaultColor(i + 160), c) << i;
    }
}

TEST(KdUtilsTest, DefaultColorOfNegativeAndExtremeIndices)
{
    // The results follow the C++ remainder, which keeps the sign of the index. -16 % 16 is 0 and
    // gives the first colour, but -1 % 16 is -1, which lies outside the table and gives clNone.
    // INT_MAX % 16 is 15, the last entry.
    const std::pair<int, TColor> cases[] = {
        {0, 0x74B67D},       {15, 0x5FAFAF}, {16, 0x74B67D}, {-16, 0x74B67D},     {-32, 0x74B67D},
        {-1, clNone},        {-15, clNone},  {-17, clNone},  {INT_MIN, 0x74B67D},  // a multiple of 16
        {INT_MAX, 0x5FAFAF},
    };
    for (const auto& [index, colour] : cases) EXPECT_EQ(DefaultColor(index), colour) << index;
    EXPECT_EQ(clNone, 0x1FFFFFFF);
}

// --- Versions -------------------------------------------------------------------------------

TEST(KdUtilsTest, SplitVersionString)
{
    struct Case {
        const char* Text;
        int Major, Minor, Release, Build;
    };
    // A part that is absent reads as -1, which keeps "5" apart from "5.0". Reading stops at the
    // first empty part, so in "5..1" the final 1 is never reached and the minor, release and build
    // all stay -1.
    const Case cases[] = {
        {"", -1, -1, -1, -1},      {"5", 5, -1, -1, -1},
        {"5.3", 5, 3, -1, -1},     {"5.3.1", 5, 3, 1, -1},
        {"5.3.1.22", 5, 3, 1, 22}, {"1.2.3.4.5", 1, 2, 3, 4},  // a fifth part is ignored
        {"5..1", 5, -1, -1, -1},                               // an empty part ends the text
        {".5", -1, -1, -1, -1},    {"5.3.", 5, 3, -1, -1},
        {" 5. 3", 5, 3, -1, -1},  // leading blanks of a part are fine
        {"-2.0", -2, 0, -1, -1},   {"2147483647.0", 2147483647, 0, -1, -1},
    };
    for (const auto& c : cases) {
        // Starting from 0 proves that the call writes all four values, since a part it left alone
        // would show 0 instead of -1.
        int major = 0, minor = 0, release = 0, build = 0;
        SplitVersionString(c.Text, major, minor, release, build);
        EXPECT_EQ(major, c.Major) << c.Text;
        EXPECT_EQ(minor, c.Minor) << c.Text;
        EXPECT_EQ(release, c.Release) << c.Text;
        EXPECT_EQ(build, c.Build) << c.Text;
    }
}

TEST(KdUtilsTest, VersionPartThatIsNoIntegerRaises)
{
    // A blank may lead a part but not follow its digits, hence the failure of "5.3 .1".
    // "2147483648" is one above the largest 32-bit integer, and "5.0x10" shows that hexadecimal is
    // not read.
    for (const char* text : {"5.x", "x", "5.3 .1", "5.1x", "5.+", "2147483648", "5.0x10"}) {
        int major = 0, minor = 0, release = 0, build = 0;
        EXPECT_THROW(SplitVersionString(text, major, minor, release, build), EConvertError) << text;
        // Comparing "5.x" with "1" could be settled by the major number alone, yet it must raise:
        // a bad later part is not passed over because an earlier one already decides.
        EXPECT_THROW(IsOlderVersion(text, "1"), EConvertError) << text;
        EXPECT_THROW(IsOlderVersion("1", text), EConvertError) << text;
    }
    int a = 0, b = 0, c = 0, d = 0;
    // The message quotes only the part that failed, not the whole version text.
    EXPECT_EQ(MessageOf<EConvertError>([&] { SplitVersionString("5.x", a, b, c, d); }),
              "'x' is not a valid integer value");
}

TEST(KdUtilsTest, TakeVersionPartCutsOnlyWhatItReads)
{
    // Each call removes a number together with the dot behind it. The last number has no dot, so
    // it is not taken: the call returns -1 and leaves "4" in place for the caller to read in
    // another way.
    std::string s = "12.3.4";
    EXPECT_EQ(TakeVersionPart(s), 12);
    EXPECT_EQ(s, "3.4");
    EXPECT_EQ(TakeVersionPart(s), 3);
    EXPECT_EQ(s, "4");
    EXPECT_EQ(TakeVersionPart(s), -1);  // no '.' left
    EXPECT_EQ(s, "4");

    s = ".4";
    EXPECT_EQ(TakeVersionPart(s), -1);
    EXPECT_EQ(s, ".4");

    s = "x.4";
    // The conversion has to come before the cut, so that a failed call leaves the text as it was.
    EXPECT_THROW(TakeVersionPart(s), EConvertError);
    EXPECT_EQ(s, "x.4");
}

TEST(KdUtilsTest, IsOlderVersion)
{
    struct Case {
        const char* A;
        const char* B;
        bool Older;
    };
    const Case cases[] = {
        {"5", "5.1", true},
        {"5.1", "5", false},
        {"5.1.2", "5.1", false},
        {"5.1", "5.1.2", true},
        {"4.9", "5.0", true},
        {"6.0", "5.9", false},
        {"5.1", "5.1", false},
        {"5.1.2.3", "5.1.2.3", false},
        {"5.1.2.3", "5.1.2.4", true},
        {"5.1.2.4", "5.1.2.3", false},
        {"5.1.2", "5.1.2.0", true},
        {"5.2", "5.10", true},
        {"5.10", "5.2", false},
        {"", "5", false},
        {"5", "", false},
        {"", "", false},
        {".1", "5", false},
        {"5..1", "5.0", true},
        {"5.0", "5..1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOlderVersion(c.A, c.B), c.Older) << c.A << " vs " << c.B;
        // With its last argument false, CompareVersions must give the same answer as
        // IsOlderVersion for every pair.
        EXPECT_EQ(CompareVersions(c.A, c.B, false), c.Older) << c.A << " vs " << c.B;
    }
}

TEST(KdUtilsTest, CompareVersionsOrEqual)
{
    struct Case {
        const char* A;
        const char* B;
        bool OlderOrEqual;
    };
    // Here the parts that B leaves out are not compared: "5.1.2" against "5.1" is true, although
    // IsOlderVersion calls it false both ways round only for equal texts. Two empty texts still
    // give false, as having no major number does not count as being equal.
    const Case cases[] = {
        {"5.1", "5.1", true},
        {"5.1.2.3", "5.1.2.3", true},
        {"5.1.2.4", "5.1.2.3", false},
        {"5.1", "5", true},  // agrees with every part B gives
        {"5.1.2", "5.1", true},
        {"5", "5.1", true},
        {"5.2", "5.1", false},
        {"6", "5", false},
        {"", "", false},
        {"", "5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareVersions(c.A, c.B, true), c.OlderOrEqual) << c.A << " vs " << c.B;
}

TEST(KdUtilsTest, MajorMinorVersion)
{
    // A missing minor is left out of the result, but a missing major is written as its value -1,
    // so empty input gives "-1" and not an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"5.3.1.2", "5.3"}, {"5.3", "5.3"}, {"5", "5"}, {"", "-1"}, {"5..1", "5"}, {"10.0.1", "10.0"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MajorMinorVersion(in), out) << in;
    EXPECT_THROW(MajorMinorVersion("5.x"), EConvertError);
}

// --- Number suffix --------------------------------------------------------------------------

TEST(KdUtilsTest, NumberSuffix)
{
    struct Case {
        std::string Name;
        int Pos;  // 1-based position of '(' or -1
        int Number;
        std::string Stem;
    };
    // A suffix is one blank, '(', digits and ')' at the very end, with a number that fits 32 bits.
    // In "Clay (12)" the bracket is character 6 and the stem ends before the blank at 5. "Clay
    // (1)(2)" has none, because a ')' and not a blank stands before its last bracket.
    const Case cases[] = {
        {"Clay (12)", 6, 12, "Clay"},
        {"Clay (0)", 6, 0, "Clay"},
        {"Clay (007)", 6, 7, "Clay"},
        {"Clay  (4)", 7, 4, "Clay "},  // one blank belongs to the suffix
        {"Sandy clay (3)", 12, 3, "Sandy clay"},
        {"Clay (2147483647)", 6, 2147483647, "Clay"},
        {" (3)", 2, 3, ""},  // the blank is the one character before '('
        {"Clay(12)", -1, 0, "Clay(12)"},
        {"(12)", -1, 0, "(12)"},
        {"Clay ()", -1, 0, "Clay ()"},
        {"Clay (99999999999)", -1, 0, "Clay (99999999999)"},
        {"Clay (2147483648)", -1, 0, "Clay (2147483648)"},
        {"Clay (1)(2)", -1, 0, "Clay (1)(2)"},
        {"Clay (-1)", -1, 0, "Clay (-1)"},
        {"Clay (1 2)", -1, 0, "Clay (1 2)"},
        {"Clay (12) ", -1, 0, "Clay (12) "},
        {"Clay (12", -1, 0, "Clay (12"},
        {"Clay\t(12)", -1, 0, "Clay\t(12)"},
        {"12)", -1, 0, "12)"},
        {")", -1, 0, ")"},
        {"", -1, 0, ""},
    };
    for (const auto& c : cases) {
        // The value 0 is no valid outcome for the position, which is 1-based or -1, so an
        // untouched result would be noticed. The length is that of the whole name, with or without
        // a suffix.
        int pos = 0;
        int len = 0;
        FindNumberSuffix(c.Name, pos, len);
        EXPECT_EQ(pos, c.Pos) << c.Name;
        EXPECT_EQ(len, static_cast<int>(c.Name.size())) << c.Name;
        // The number 0 stands both for "(0)" and for no suffix at all; only the position tells
        // these two apart.
        EXPECT_EQ(GetNumberSuffix(c.Name), c.Number) << c.Name;
        EXPECT_EQ(RemoveNumberSuffix(c.Name), c.Stem) << c.Name;
    }
}

// --- Windows error texts -------------------------------------------------------------------

TEST(KdUtilsTest, WindowsErrorText)
{
    // Texts from the table end in CR LF, while the fallback for unknown codes has no line end. A
    // caller that joins or shows these messages must allow for both forms.
    const std::pair<int, const char*> cases[] = {
        {2, "The system cannot find the file specified.\r\n"},
        {3, "The system cannot find the path specified.\r\n"},
        {5, "Access is denied.\r\n"},
        {1812, "The specified image file did not contain a resource section.\r\n"},
        {1813, "The specified resource type cannot be found in the image file.\r\n"},
        {1814, "The specified resource name cannot be found in the image file.\r\n"},
        {12345, "An unknown error has occurred (error: 12345)."},
        {-1, "An unknown error has occurred (error: -1)."},
        {-2, "An unknown error has occurred (error: -2)."},  // no table lookup for negatives
        {INT_MIN, "An unknown error has occurred (error: -2147483648)."},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(WindowsErrorText(code), text) << code;
}

// --- Line scrambler -------------------------------------------------------------------------

std::string RandomText(std::mt19937& Rng, std::size_t Len, std::string_view Alphabet)
{
    std::string s(Len, '\0');
    // Alphabet must not be empty, because its size is the divisor. Rng is taken by reference, so
    // successive calls carry on its sequence and do not repeat the same text.
    for (char& c : s) c = Alphabet[Rng() % Alphabet.size()];
    return s;
}

std::string AllBytes()
{
    std::string s;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b) s += static_cast<char>(b);
    return s;
}

// These are zero, line feed, carriage return and Ctrl-Z, bytes that can end a string, a line or a
// whole text file when it is read back.
bool IsLineBreaker(unsigned char C) { return C == 0x00 || C == 0x0A || C == 0x0D || C == 0x1A; }

TEST(KdUtilsTest, ScrambleLineTwiceIsIdentity)
{
    const std::string bytes = AllBytes();
    std::mt19937 rng(1103);
    for (std::size_t len = 0; len <= 300; ++len) {
        for (int round = 0; round < 4; ++round) {
            const std::string s = RandomText(rng, len, bytes);
            const std::string once = ScrambleLine(s);
            ASSERT_EQ(once.size(), len);
            ASSERT_EQ(ScrambleLine(once), s) << "length " << len;
        }
    }
    // Every byte value in an end position and in the middle.
    for (int b = 0; b < 256; ++b) {
        // Lengths 1 and 2 have end positions only, 3 adds a single inner one, and 33 goes one past
        // the 32 positions after which the key repeats.
        for (std::size_t len : {1u, 2u, 3u, 33u}) {
            for (std::size_t at = 0; at < len; ++at) {
                std::string s(len, 'q');
                s[at] = static_cast<char>(b);
                ASSERT_EQ(ScrambleLine(ScrambleLine(s)), s) << b << " at " << at << " of " << len;
            }
        }
    }
}

TEST(KdUtilsTest, ScrambleLineChangesEveryInnerCharacter)
{
    std::mt19937 rng(7);
    const std::string bytes = AllBytes();
    for (std::size_t len = 3; len <= 100; ++len) {
        const std::string s = RandomText(rng, len, bytes);
        const std::string r = ScrambleLine(s);
        // The bound is written as i + 1 < len to leave out the last character without subtracting
        // from an unsigned length. Both ends are skipped because the bit exchange there can leave
        // a byte as it was.
        for (std::size_t i = 1; i + 1 < len; ++i) ASSERT_NE(r[i], s[i]) << i << " of " << len;
    }
    EXPECT_EQ(ScrambleLine(""), "");
    // A single character passes the bit exchange twice: unchanged.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(ScrambleLine(one), one) << b;
    }
    // Two characters: both ends are exchanged once, so a character with differing bit pairs moves.
    EXPECT_NE(ScrambleLine("AB"), "AB");
}

TEST(KdUtilsTest, ScrambledTextStaysOnOneLine)
{
    // Every printable character at every position of lines up to 64 characters: this covers
    // every key entry, since the key index repeats every 32 positions.
    for (std::size_t len = 1; len <= 64; ++len) {
        for (std::size_t at = 0; at < len; ++at) {
            for (int c = 0x20; c <= 0x7E; ++c) {
                std::string s(len, ' ');
                s[at] = static_cast<char>(c);
                const std::string r = ScrambleLine(s);
                // The whole line is searched and not just the changed position, so the blanks
                // around it are tested against the key as well.
                for (unsigned char out : r)
                    ASSERT_FALSE(IsLineBreaker(out)) << c << " at " << at << " of " << len;
            }
        }
    }
    const std::string base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    std::mt19937 rng(42);
    for (std::size_t len = 0; len <= 300; ++len) {
        const std::string r = ScrambleLine(RandomText(rng, len, base64));
        for (unsigned char out : r) ASSERT_FALSE(IsLineBreaker(out)) << "length " << len;
    }
}

TEST(KdUtilsTest, ScrambleLinesInPlace)
{
    // The empty first line must keep its place, since the lines are compared by index with the
    // separately scrambled originals.
    const std::vector<std::string> original = {"", "a", "ab", "Zm9vYmFy", "Another line"};
    std::vector<std::string> lines = original;
    ScrambleLines(lines);
    ASSERT_EQ(lines.size(), original.size());
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], ScrambleLine(original[i])) << i;
    ScrambleLines(lines);
    EXPECT_EQ(lines, original);
}

// --- Compressed text ------------------------------------------------------------------------

std::string Compress(const std::string& Text)
{
    // The buffer starts at zlib's worst-case size. The call to compress replaces size with the
    // length really written, and the string must then be cut to it, or trailing zero bytes would
    // count as stray data.
    uLongf size = compressBound(static_cast<uLong>(Text.size()));
    std::string out(size, '\0');
    const int rc = compress(reinterpret_cast<Bytef*>(out.data()), &size,
                            reinterpret_cast<const Bytef*>(Text.data()), static_cast<uLong>(Text.size()));
    EXPECT_EQ(rc, Z_OK);
    out.resize(size);
    return out;
}

// Base64 wrapped at 76 characters with CR LF, as compressed texts are stored.
std::string Wrapped(const std::string& Bytes)
{
    const std::string flat = Base64Encode(Bytes);
    std::string out;
    for (std::size_t i = 0; i < flat.size(); i += 76) {
        // The break goes before each piece except the first, so the result has no line end at its
        // close. A text of 100 characters becomes 76, CR LF and 24.
        if (i > 0) out += "\r\n";
        out += flat.substr(i, 76);
    }
    return out;
}

std::string LargeText()
{
    std::string text;
    std::mt19937 rng(16384);
    int line = 0;
    // The loop stops once the text passes 3 * 16384 + 1000 = 50152 bytes. The line numbers and
    // random tails keep it from packing down to a few bytes, which the tests that cut the stream
    // at several places rely on.
    while (text.size() <= 16384 * 3 + 1000) {
        text += "Line " + IntToStr(++line) +
                ": Schicht \xC3\xBC"
                "ber Ton, ";
        text += RandomText(rng, rng() % 60, "abcdefghij 0123456789");
        text += "\r\n";
    }
    return text;
}

TEST(KdUtilsTest, DecodeCompressedTextRoundTrips)
{
    std::mt19937 rng(99);
    // The empty text is a real case here: its zlib stream has a header and a check sum and decodes
    // to nothing, unlike empty input, which is an error.
    const std::string texts[] = {
        "",
        "Hello",
        std::string("with\0zero", 9),
        LargeText(),
        RandomText(rng, 70000, AllBytes()),  // incompressible: the input spans several reads
    };
    for (const auto& text : texts) {
        const std::string packed = Wrapped(Compress(text));
        EXPECT_EQ(DecodeCompressedText(packed), text) << "size " << text.size();
    }
    // Index 3 is the LargeText entry, so this number has to follow if the list is reordered.
    EXPECT_GT(texts[3].size(), 16384u * 3);
}

// A fixture made by another compressor (Python's zlib, level 9), wrapped with CR LF.
constexpr const char* kFixture =
    "eNpzL8rPSynOzy8qUcjOSc3k5YpKzEvRUchNLMlMVyjO\r\n"
    "zAFRh1ceXpmnkJOYmM7L5U5j9QAnkDWD";

TEST(KdUtilsTest, DecodeCompressedTextReadsAKnownFixture)
{
    std::string expected;
    for (int i = 0; i < 3; ++i)
        expected += "Grondsoort klei\r\nZand, matig siltig \xC3\xA9\xC3\xA9n laag\r\n";
    EXPECT_EQ(DecodeCompressedText(kFixture), expected);

    // The same fixture without its last eight characters (six bytes): the stream is cut short.
    const std::string cut(kFixture, std::string_view(kFixture).size() - 8);
    EXPECT_EQ(MessageOf<EDecompressionError>([&] { DecodeCompressedText(cut); }),
              "Compressed text is truncated");
}

TEST(KdUtilsTest, DecodeCompressedTextRejectsBrokenStreams)
{
    const std::string text = LargeText();
    const std::string packed = Compress(text);
    ASSERT_GT(packed.size(), 10u);

    // Cut anywhere: header, body, the check sum at the end.
    for (std::size_t keep : {std::size_t{1}, std::size_t{2}, std::size_t{5}, packed.size() / 2,
                             packed.size() - 4, packed.size() - 1}) {
        // Keeping one or two bytes leaves at most the header. Dropping four removes exactly the
        // check sum, and dropping one leaves it incomplete, so a fully inflated text is still
        // refused until its sum has been read.
        EXPECT_THROW(DecodeCompressedText(Wrapped(packed.substr(0, keep))), EDecompressionError) << keep;
    }

    std::string badHeader = packed;
    // The low four bits of the first byte name the compression method. Flipping the lowest bit
    // turns 8, deflate, into 9, and the header's own check no longer divides by 31 either.
    badHeader[0] = static_cast<char>(badHeader[0] ^ 0x01);
    EXPECT_THROW(DecodeCompressedText(Wrapped(badHeader)), EDecompressionError);

    std::string badCheck = packed;
    // The last byte belongs to the check sum, so the text inflates completely and only the final
    // comparison can fail.
    badCheck.back() = static_cast<char>(badCheck.back() ^ 0x01);
    EXPECT_THROW(DecodeCompressedText(Wrapped(badCheck)), EDecompressionError);

    EXPECT_THROW(DecodeCompressedText(Wrapped(packed + "x")), EDecompressionError);
    // A second complete stream is treated as stray data too; the decoder does not join streams one
    // after another.
    EXPECT_THROW(DecodeCompressedText(Wrapped(Compress("a") + Compress("b"))), EDecompressionError);

    // Raw deflate data without the zlib header is not accepted.
    EXPECT_THROW(DecodeCompressedText(Wrapped(packed.substr(2))), EDecompressionError);
}

// A zlib stream of Size zero bytes, made piece by piece so that no test holds the whole text.
std::string CompressedZeros(std::size_t Size)
{
    // Zero initialisation leaves the allocator fields null, which tells zlib to use its own; they
    // must be set before deflateInit2 reads them.
    z_stream zs{};
    // Run-length matching: fast, and as small as zeros get.
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 8, Z_RLE), Z_OK);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    std::array<unsigned char, 65536> buffer{};
    std::size_t left = Size;
    int rc = Z_OK;
    do {
        const std::size_t piece = std::min(left, zeros.size());
        // The zlib field is not const, although deflate only reads its input, so the cast does not
        // lead to a write. The same block of zeros is fed again for each piece.
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        zs.avail_in = static_cast<uInt>(piece);
        left -= piece;
        // The remainder is reduced first, so the piece that brings it to 0 is sent with Z_FINISH.
        // For Size 0 the outer loop still runs once and closes an empty stream.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = buffer.data();
            zs.avail_out = static_cast<uInt>(buffer.size());
            rc = deflate(&zs, flush);
            // Only the used part of the buffer is added. A buffer filled to the end may mean that
            // more output is waiting, so deflate is called again before new input is given.
            out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - zs.avail_out);
        } while (zs.avail_out == 0);
    } while (left > 0);
    EXPECT_EQ(rc, Z_STREAM_END);
    deflateEnd(&zs);
    return out;
}

TEST(KdUtilsTest, DecodeCompressedTextStopsAtItsLimit)
{
    const std::string atLimit = CompressedZeros(MaxDecodedTextSize);
    // The limit is inclusive: a text of exactly MaxDecodedTextSize bytes is returned whole.
    EXPECT_EQ(DecodeCompressedText(Wrapped(atLimit)), std::string(MaxDecodedTextSize, '\0'));
    // The end of a stream of the largest size is still checked.
    EXPECT_EQ(MessageOf<EDecompressionError>([&] { DecodeCompressedText(Wrapped(atLimit + "x")); }),
              "Compressed text has stray data after its end");
    // Two missing bytes break only the check sum. All the text is out by then, and the stream must
    // still be reported as cut short.
    EXPECT_EQ(MessageOf<EDecompressionError>(
                  [&] { DecodeCompressedText(Wrapped(atLimit.substr(0, atLimit.size() - 2))); }),
              "Compressed text is truncated");

    // One byte more, and a bomb: about 256 kilobytes that would inflate to 256 MiB.
    for (const std::size_t size : {MaxDecodedTextSize + 1, std::size_t{1} << 28}) {
        SCOPED_TRACE(size);
        const std::string packed = CompressedZeros(size);
        // The packed form stays below 1 MiB, so a limit on the input size alone would not catch
        // it. The larger case inflates to 2^28 bytes, eight times the 32 MiB allowed.
        EXPECT_LT(packed.size(), std::size_t{1} << 20);
        EXPECT_EQ(MessageOf<EDecompressionError>([&] { DecodeCompressedText(Wrapped(packed)); }),
                  "Compressed text inflates to more than 32 MiB");
    }
}

TEST(KdUtilsTest, DecodeCompressedTextRejectsBadInput)
{
    std::string wrapped = Wrapped(Compress("Hello"));
    // An asterisk is outside the base64 alphabet, so decoding fails before zlib sees a byte, and
    // the error type must say so.
    wrapped[3] = '*';
    EXPECT_THROW(DecodeCompressedText(wrapped), EBase64Error);
    // No bytes are no zlib stream.
    EXPECT_THROW(DecodeCompressedText(""), EDecompressionError);
    EXPECT_THROW(DecodeCompressedText("\r\n"), EDecompressionError);
    // Only the common base class is asked for, which leaves open which of the two stages refuses
    // the text.
    EXPECT_THROW(DecodeCompressedText("Hello, world"), Exception);
}

}  // namespace
