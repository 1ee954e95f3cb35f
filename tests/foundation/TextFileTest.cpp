#include "TextFile.h"

#include "FileSystem.h"
#include "TestSupport.h"
#include "RunTime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::HasSubstr;

std::string InOutMessage(const std::function<void()>& Action) { return MessageOf<EInOutError>(Action); }

TEST(TextFile, TokensAndLinesMixOnOneStream)
{
    TextFile f;
    f.ResetText("  12\t-3\r\n rest of line \r\n4.5e1 7\n\nlast");
    EXPECT_EQ(f.ReadInteger(), 12);
    EXPECT_EQ(f.ReadInteger(), -3);
    EXPECT_TRUE(f.Eoln());
    EXPECT_EQ(f.ReadLine(), "");  // the rest of the number's line
    EXPECT_EQ(f.ReadLine(), " rest of line ");
    EXPECT_DOUBLE_EQ(f.ReadFloat(), 45.0);
    f.SkipLine();  // drops " 7"
    EXPECT_FALSE(f.Eof());
    EXPECT_EQ(f.ReadLine(), "");
    EXPECT_EQ(f.ReadLine(), "last");
    EXPECT_TRUE(f.Eof());
    EXPECT_TRUE(f.Eoln());
    EXPECT_EQ(f.ReadLine(), "");  // reading on at the end gives nothing
}

TEST(TextFile, NumbersSkipLineBreaks)
{
    TextFile f;
    f.ResetText("1\r\n\r\n   2\n\t3  \r\n");
    EXPECT_EQ(f.ReadInteger(), 1);
    EXPECT_EQ(f.ReadInteger(), 2);
    EXPECT_EQ(f.ReadInteger(), 3);
    EXPECT_FALSE(f.Eof());
    EXPECT_TRUE(f.SeekEof());
}

TEST(TextFile, LineEnds)
{
    const struct {
        const char* Text;
        std::vector<std::string> Lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\n", {"a\rb"}},  // a CR inside a line is text
        {"a\r", {"a"}},        // a CR at the very end closes the line
        {"\r\n\n", {"", ""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Text)));
        TextFile f;
        f.ResetText(c.Text);
        std::vector<std::string> lines;
        while (!f.Eof()) lines.push_back(f.ReadLine());
        EXPECT_EQ(lines, c.Lines);
    }
}

TEST(TextFile, BadNumbersAndTheEndRaise)
{
    const struct {
        const char* Text;
        bool Float;
        const char* Message;
    } cases[] = {
        {"12abc", false, "Invalid numeric format"},      {"1.5", false, "Invalid numeric format"},
        {"3000000000", false, "Invalid numeric format"}, {"$1F", false, "Invalid numeric format"},
        {"1,5", true, "Invalid numeric format"},         {"inf", true, "Invalid numeric format"},
        {"  \r\n \n", false, "Read beyond end of file"}, {"", true, "Read beyond end of file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TextFile f;
        f.ResetText(c.Text, "data.geo");
        const std::string message =
            InOutMessage([&] { c.Float ? (void)f.ReadFloat() : (void)f.ReadInteger(); });
        EXPECT_THAT(message, HasSubstr(c.Message));
        EXPECT_THAT(message, HasSubstr("data.geo"));
    }
}

TEST(TextFile, NumbersReadWithADotWhateverTheSeparator)
{
    TDecimalSeparatorGuard comma(',');
    TextFile f;
    f.ResetText("2.25 -1E-2");
    EXPECT_DOUBLE_EQ(f.ReadFloat(), 2.25);
    EXPECT_DOUBLE_EQ(f.ReadFloat(), -0.01);
}

TEST(TextFile, WritesCrLfAndNumberForms)
{
    TextFile f;
    f.RewriteText();
    f.WriteLine("[POINTS]");
    f.WriteInteger(7, 4);
    f.WriteFloat(1.5, 13, 3);
    f.WriteFloat(1500.0);
    f.WriteLine();
    f.WriteLine("a\nb");  // the text is written as given
    f.Close();
    EXPECT_EQ(f.Text(), "[POINTS]\r\n   7        1.500 1.50000000000000E+0003\r\na\nb\r\n");
}

TEST(TextFile, NumberForms)
{
    TDecimalSeparatorGuard comma(',');
    EXPECT_EQ(FormatInteger(5, 4), "   5");
    EXPECT_EQ(FormatInteger(-12345, 4), "-12345");
    EXPECT_EQ(FormatInteger(0, 0), "0");
    EXPECT_EQ(FormatFixed(1.5, 13, 3), "        1.500");
    EXPECT_EQ(FormatFixed(-2.0625, 13, 3), "       -2.063");  // the tie goes away from zero
    EXPECT_EQ(FormatFixed(-0.0004, 13, 3), "        0.000");
    EXPECT_EQ(FormatFixed(123456789012.5, 13, 3), "123456789012.500");
    // The file format is the fixed form, at every magnitude.
    EXPECT_EQ(FormatFixed(1e18, 13, 3), "1000000000000000000.000");
    EXPECT_EQ(FormatFixed(-2.5e19, 13, 3), "-25000000000000000000.000");
    const struct {
        double Value;
        const char* Text;
    } scientific[] = {
        {1500.0, " 1.50000000000000E+0003"}, {-0.00125, "-1.25000000000000E-0003"},
        {0.0, " 0.00000000000000E+0000"},    {-0.0, " 0.00000000000000E+0000"},
        {1e300, " 1.00000000000000E+0300"},  {2.0 / 3.0, " 6.66666666666667E-0001"},
    };
    for (const auto& c : scientific) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(FormatScientific(c.Value), c.Text);
        EXPECT_EQ(FormatScientific(c.Value).size(), 23u);
    }
}

TEST(TextFile, FileRoundTripAppendAndChunkBorders)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "out.txt";
    // A line whose CR is the last byte of one read and whose LF is the first of the next.
    const std::string longLine(65535, 'a');
    TextFile f;
    f.Rewrite(name);
    f.WriteLine(longLine);
    f.WriteInteger(42);
    f.Close();
    f.Append(name);
    f.WriteLine(" tail");
    f.Close();
    EXPECT_EQ(FileBytes(name), longLine + "\r\n42 tail\r\n");

    f.Reset(name);
    EXPECT_EQ(f.ReadLine(), longLine);
    EXPECT_EQ(f.ReadInteger(), 42);
    EXPECT_EQ(f.ReadLine(), " tail");
    EXPECT_TRUE(f.Eof());
    f.Close();

    // A number split by the border of two reads.
    PutFile(name, std::string(65534, ' ') + "1234\n");
    f.Reset(name);
    EXPECT_EQ(f.ReadInteger(), 1234);
    EXPECT_TRUE(f.SeekEof());
}

TEST(TextFile, TokensAtEveryPlaceOfTheReadBordersComeWhole)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "numbers.txt";
    // Numbers of every length between blanks and line ends of every kind, so that the borders
    // of the reads fall before, in and after tokens and line ends alike.
    std::string text;
    std::vector<std::int32_t> numbers;
    for (std::int32_t i = 0; i < 60000; ++i) {
        const std::int32_t value = (i % 7 == 0 ? -1 : 1) * (i * 7919 % 1000003);
        numbers.push_back(value);
        text += IntToStr(value);
        const char* separators[] = {" ", "\n", "\r\n", "   ", "\t", " \n "};
        text += separators[i % 6];
    }
    text += "2.5";
    PutFile(name, text);
    TextFile f;
    f.Reset(name);
    for (const std::int32_t value : numbers) ASSERT_EQ(f.ReadInteger(), value);
    EXPECT_DOUBLE_EQ(f.ReadFloat(), 2.5);
    EXPECT_TRUE(f.SeekEof());
    EXPECT_EQ(InOutMessage([&] { f.ReadInteger(); }), "Read beyond end of file \"" + name + "\"");
}

// The plain numbers that the reader takes in place: where it takes one, the general readers
// must give the same value to the last bit; every other text goes to the general readers.
TEST(TextFile, PlainNumbersReadInPlaceAsTheGeneralReadersReadThem)
{
    const struct {
        const char* Text;
        bool Plain;  // read in place as a whole
    } integers[] = {
        {"0", true},
        {"7", true},
        {"-0", true},
        {"+12", true},
        {"13972", true},
        {"0000000001", true},
        {"2147483647", true},
        {"-2147483648", true},
        {"2147483648", false},
        {"-2147483649", false},
        {"00000000001", false},
        {"9999999999", false},
        {"-", false},
        {"+", false},
        {"", false},
        {"--1", false},
        {"1.5", false},
        {"12abc", false},
        {"$1F", false},
        {"1e3", false},
        {" 5", false},
        {"1-", false},
    };
    for (const auto& c : integers) {
        SCOPED_TRACE(c.Text);
        const std::string text = c.Text;
        std::int32_t value = -99;
        const char* end = ScanPlainInteger(text.c_str(), value);
        const bool whole = end == text.c_str() + text.size();
        EXPECT_EQ(whole, c.Plain);
        std::int32_t expected = -77;
        const bool valid = TryStrToInt(text, expected);
        if (whole) {
            ASSERT_TRUE(valid);
            EXPECT_EQ(value, expected);
        }
        if (!end) {
            EXPECT_EQ(value, -99);
        }
    }

    std::vector<std::pair<std::string, bool>> decimals = {
        {"0", true},
        {"-0", true},
        {"-0.000", true},
        {"12.345", true},
        {"-3.5", true},
        {"+2.25", true},
        {".5", true},
        {"5.", true},
        {"-.5", true},
        {"00012.50", true},
        {"0.1", true},
        {"4.35", true},
        {"-2.675", true},
        {"123456789012345", true},
        {"12345678901.2345", true},
        {"0.00000000000001", true},
        {"999999999999999", true},
        {"9007199254740993", false},
        {"1234567890123456", false},
        {"0.000000000000001", false},
        {".", false},
        {"-", false},
        {"", false},
        {"1.2.3", false},
        {"1e5", false},
        {"1.5E-2", false},
        {"1,5", false},
        {"inf", false},
        {"nan", false},
        {"0x10", false},
        {"--1", false},
        {"1.5x", false},
        {"+-1", false},
    };
    // Every count of digits on both sides of the point, signs and zeros among them.
    std::uint64_t seed = 4711;
    const auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
    for (int whole = 0; whole <= 17; ++whole)
        for (int fraction = -1; fraction <= 17; ++fraction)
            for (int n = 0; n < 12; ++n) {
                std::string text = n % 3 == 0 ? "-" : n % 5 == 0 ? "+" : "";
                for (int k = 0; k < whole; ++k) text += static_cast<char>('0' + next() % 10);
                if (fraction >= 0) text += '.';
                for (int k = 0; k < fraction; ++k) text += static_cast<char>('0' + next() % 10);
                const int digits = whole + std::max(fraction, 0);
                decimals.emplace_back(text, digits >= 1 && digits <= 15);
            }
    for (const auto& [text, plain] : decimals) {
        SCOPED_TRACE(text);
        double value = -99;
        const char* end = ScanPlainDecimal(text.c_str(), value);
        const bool whole = end == text.c_str() + text.size();
        EXPECT_EQ(whole, plain);
        double expected = -77;
        const bool valid = TryStrToFloat(text, expected, '.');
        if (whole) {
            ASSERT_TRUE(valid);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected));
        }
        if (!end) {
            EXPECT_EQ(value, -99);
        }
    }
}

// Numbers and malformed tokens after blank runs of every length, across the borders of the
// reads: each number reads as the general readers read its token, each bad token raises.
TEST(TextFile, NumbersReadInPlaceAgreeWithTheirTokensEverywhere)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "mixed.txt";
    std::uint64_t seed = 99;
    const auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
    struct TItem {
        std::string Token;
        bool Float;
    };
    std::vector<TItem> items;
    std::string text;
    const char* forms[] = {"%d",       "-%d.%d",    "%d.%d",      "+%d",   "%de2",    "0.%d",
                           "%d%d%d%d", "%d.%dE+%d", "-%d.%de-%d", "%dE%d", "%d.%dE-", "%d.%dE+0%d"};
    while (text.size() < 300000) {
        std::string token;
        const char* form = forms[next() % std::size(forms)];
        for (const char* f = form; *f; ++f) {
            if (f[0] == '%' && f[1] == 'd') {
                token += IntToStr(static_cast<std::int64_t>(next() % 100000));
                ++f;
            } else {
                token += *f;
            }
        }
        const bool isFloat = next() % 2 == 0;
        items.push_back({token, isFloat});
        text += token;
        text += std::string(next() % 19, ' ');
        text += next() % 4 == 0 ? "\r\n" : next() % 3 == 0 ? "\t" : " ";
    }
    PutFile(name, text);
    // The readers of a line's numbers take a number only as the general readers read it; where
    // they take none, the general readers go on.
    for (const int pass : {0, 1, 2, 3}) {
        const bool fromFile = pass % 2 == 0;
        const bool onLine = pass >= 2;
        SCOPED_TRACE(fromFile ? "file" : "memory");
        SCOPED_TRACE(onLine ? "on the line" : "one by one");
        TextFile f;
        if (fromFile)
            f.Reset(name);
        else
            f.ResetText(text, name);
        for (const TItem& item : items) {
            SCOPED_TRACE(item.Token);
            if (onLine && item.Float) {
                double value = -99;
                if (f.ReadFloatsOnLine(&value, 1) == 1) {
                    double expected = 0;
                    ASSERT_TRUE(TryStrToFloat(item.Token, expected, '.'));
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected));
                    continue;
                }
                ASSERT_EQ(value, -99);
            } else if (onLine) {
                std::int32_t value = -99;
                if (f.ReadIntegersOnLine(&value, 1) == 1) {
                    std::int32_t expected = 0;
                    ASSERT_TRUE(TryStrToInt(item.Token, expected));
                    ASSERT_EQ(value, expected);
                    continue;
                }
                ASSERT_EQ(value, -99);
            }
            if (item.Float) {
                double expected = 0;
                if (TryStrToFloat(item.Token, expected, '.')) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(f.ReadFloat()),
                              std::bit_cast<std::uint64_t>(expected));
                } else {
                    ASSERT_THAT(InOutMessage([&] { f.ReadFloat(); }), HasSubstr("Invalid numeric format"));
                }
            } else {
                std::int32_t expected = 0;
                if (TryStrToInt(item.Token, expected)) {
                    ASSERT_EQ(f.ReadInteger(), expected);
                } else {
                    ASSERT_THAT(InOutMessage([&] { f.ReadInteger(); }), HasSubstr("Invalid numeric format"));
                }
            }
        }
        EXPECT_TRUE(f.SeekEof());
    }
}

// A line's numbers are read up to its end, up to a token of another form or up to the count,
// and the general readers go on from where they stop.
TEST(TextFile, TheNumbersOfALineStopWhereTheGeneralReadersMustGoOn)
{
    TextFile f;
    f.ResetText("  1   22 -333\r\n4 5\n  \r\n6 x7 8\n9 1.5 2.5e1 0.1234567890123456 3\n0.25 -7");
    std::int32_t values[8] = {};
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 3u);
    EXPECT_THAT(std::vector<std::int32_t>(values, values + 3), ::testing::ElementsAre(1, 22, -333));
    EXPECT_TRUE(f.Eoln());
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 0u);  // the line end is not passed
    EXPECT_EQ(f.ReadInteger(), 4);
    EXPECT_EQ(f.ReadIntegersOnLine(values, 0), 0u);
    EXPECT_EQ(f.ReadIntegersOnLine(values, 1), 1u);
    EXPECT_EQ(values[0], 5);
    f.SkipLine();
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 0u);  // a line of blanks
    EXPECT_EQ(f.ReadInteger(), 6);
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 0u);  // a token of no number
    EXPECT_THAT(InOutMessage([&] { f.ReadInteger(); }), HasSubstr("Invalid numeric format"));
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 1u);
    EXPECT_EQ(values[0], 8);
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 0u);
    EXPECT_EQ(f.ReadInteger(), 9);
    EXPECT_EQ(f.ReadIntegersOnLine(values, 8), 0u);  // a float
    double floats[4] = {};
    EXPECT_EQ(f.ReadFloatsOnLine(floats, 4), 2u);
    EXPECT_DOUBLE_EQ(floats[0], 1.5);
    EXPECT_DOUBLE_EQ(floats[1], 25.0);
    EXPECT_EQ(f.ReadFloatsOnLine(floats, 4), 0u);  // more digits than are read in place
    EXPECT_DOUBLE_EQ(f.ReadFloat(), 0.1234567890123456);
    EXPECT_EQ(f.ReadFloatsOnLine(floats, 4), 1u);
    EXPECT_DOUBLE_EQ(floats[0], 3.0);
    f.SkipLine();
    EXPECT_EQ(f.ReadFloatsOnLine(floats, 4), 2u);  // the end of the text ends the last number
    EXPECT_DOUBLE_EQ(floats[0], 0.25);
    EXPECT_DOUBLE_EQ(floats[1], -7.0);
    EXPECT_TRUE(f.SeekEof());
    EXPECT_EQ(f.ReadFloatsOnLine(floats, 4), 0u);
}

// Record lines of an integer and two numbers, in forms that the line reader takes and forms it
// leaves, with the numbers split over lines, across the borders of the reads: where it takes a
// line it reads what the general readers read and stops where they stop; where it takes none,
// nothing has moved.
TEST(TextFile, ALineOfNumbersReadsAsTheGeneralReadersReadIt)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "records.txt";
    const char* lines[] = {
        "%i  %f  %f  0.000",
        "  %i\t%f %f",
        "%i %f %f - a comment 1 2 3",
        "%i %f\r\n  %f rest",        // the last number on the next line
        "%i\n%f %f",                 // the first too
        "+%i 12345678901234567 %f",  // more digits than are read in place
        "%i %fe2 %f",
        "%i 1.5 %f",
        "%i %f %f\t",
        "%i\t%f\r%f",  // a CR within a line is a blank
    };
    std::uint64_t seed = 7;
    const auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
    std::string text;
    std::int32_t records = 0;
    while (text.size() < 200000) {
        std::string line;
        for (const char* f = lines[next() % std::size(lines)]; *f; ++f) {
            if (f[0] == '%' && f[1] == 'i') {
                line += IntToStr(static_cast<std::int64_t>(next() % 100000));
                ++f;
            } else if (f[0] == '%' && f[1] == 'f') {
                line += (next() % 2 ? "-" : "") + IntToStr(static_cast<std::int64_t>(next() % 1000)) + "." +
                        IntToStr(static_cast<std::int64_t>(next() % 1000));
                ++f;
            } else {
                line += *f;
            }
        }
        // Each record is followed by a marker line, which shows where the reading stopped.
        text += line + std::string(next() % 5, ' ') + (next() % 2 ? "\r\n" : "\n");
        text += "L" + IntToStr(records++) + "\n";
    }
    PutFile(name, text);

    TextFile general;
    TextFile fast;
    general.Reset(name);
    fast.Reset(name);
    std::int32_t taken = 0;
    for (std::int32_t k = 0; k < records; ++k) {
        SCOPED_TRACE(k);
        const std::int32_t expectedNumber = general.ReadInteger();
        const double expected[2] = {general.ReadFloat(), general.ReadFloat()};
        general.SkipLine();
        std::int32_t number = -1;
        double values[2] = {-1.0, -1.0};
        if (fast.ReadLineOfNumbers(&number, 1, values, 2)) {
            ++taken;
        } else {
            // Nothing moved: the general readers read the record from its start.
            number = fast.ReadInteger();
            values[0] = fast.ReadFloat();
            values[1] = fast.ReadFloat();
            fast.SkipLine();
        }
        ASSERT_EQ(number, expectedNumber);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(values[0]), std::bit_cast<std::uint64_t>(expected[0]));
        ASSERT_EQ(std::bit_cast<std::uint64_t>(values[1]), std::bit_cast<std::uint64_t>(expected[1]));
        ASSERT_EQ(general.ReadLine(), "L" + IntToStr(k));
        ASSERT_EQ(fast.ReadLine(), "L" + IntToStr(k));
    }
    EXPECT_TRUE(fast.Eof());
    EXPECT_GT(taken, records / 3);
    EXPECT_LT(taken, records);
}

// A line of numbers with the border of the first read at each of its places: a number cut
// there must not be read as the part before the border.
TEST(TextFile, ALineOfNumbersAcrossTheBorderOfARead)
{
    constexpr std::size_t border = 65536;
    const std::string line = "  17 2.5 3.75\r\n";
    TTestFolder folder;
    for (std::size_t cut = 0; cut <= line.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string name = folder.Path() + "border.txt";
        // Lines of filler that end where the record line must start.
        std::string text;
        std::size_t fillers = 1;
        for (; text.size() + 100 < border - cut; ++fillers) text += std::string(97, 'x') + "\r\n";
        text += std::string(border - cut - text.size() - 1, 'y') + "\n";
        text += line + "L\n";
        PutFile(name, text);
        TextFile f;
        f.Reset(name);
        // Skipped within the first read, which then ends at the border.
        for (std::size_t k = 0; k < fillers; ++k) f.SkipLine();
        std::int32_t number = 0;
        double values[2] = {};
        if (!f.ReadLineOfNumbers(&number, 1, values, 2)) {
            number = f.ReadInteger();
            values[0] = f.ReadFloat();
            values[1] = f.ReadFloat();
            f.SkipLine();
        }
        EXPECT_EQ(number, 17);
        EXPECT_EQ(values[0], 2.5);
        EXPECT_EQ(values[1], 3.75);
        EXPECT_EQ(f.ReadLine(), "L");
    }
}

// A line that does not hold the numbers whole and plain is refused with nothing moved.
TEST(TextFile, ALineOfNumbersIsRefusedWhereItDoesNotHoldThem)
{
    for (const char* line :
         {"", "   ", "1 2.5", "1 2.5 3x", "1 2.5 1.5e", "x 1 2", "1.5 2 3", "1 2 +", "99999999999 1 2"}) {
        SCOPED_TRACE(line);
        TextFile f;
        f.ResetText(std::string(line) + "\n4 5 6\n");
        std::int32_t number = 0;
        double values[2] = {};
        EXPECT_FALSE(f.ReadLineOfNumbers(&number, 1, values, 2));
        EXPECT_EQ(f.ReadLine(), line);
    }
}

// The rest of a line of numbers is skipped up to its LF, wherever the LF stands: a CR that no
// LF follows ends no line.
TEST(TextFile, ALineOfNumbersEndsAtItsLF)
{
    const struct {
        const char* Text;
        const char* Next;
    } cases[] = {
        {"1 2\n3\n", "3"},    {"1 2\r\n3\n", "3"},   {"1 2  \r\n3\n", "3"},
        {"1 2\r3\n4\n", "4"}, {"1 2\r\r\n3\n", "3"}, {"1 2 x\r\n3\n", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TextFile f;
        f.ResetText(c.Text);
        std::int32_t numbers[2] = {};
        ASSERT_TRUE(f.ReadLineOfNumbers(numbers, 2, nullptr, 0));
        EXPECT_EQ(numbers[0], 1);
        EXPECT_EQ(numbers[1], 2);
        EXPECT_EQ(f.ReadLine(), c.Next);
    }
}

// A line of numbers at the end of the input, with or without its line end; a line longer than
// the bound raises as SkipLine raises for it.
TEST(TextFile, ALineOfNumbersAtTheEndAndBeyondTheBound)
{
    for (const char* text : {"  7 2.5\r\n", "  7 2.5", "  7 2.5  "}) {
        SCOPED_TRACE(text);
        TextFile f;
        f.ResetText(text);
        std::int32_t number = 0;
        double value = 0.0;
        ASSERT_TRUE(f.ReadLineOfNumbers(&number, 1, &value, 1));
        EXPECT_EQ(number, 7);
        EXPECT_DOUBLE_EQ(value, 2.5);
        EXPECT_TRUE(f.Eof());
        EXPECT_FALSE(f.ReadLineOfNumbers(&number, 1, nullptr, 0));
    }
    TextFile f;
    f.ResetText("1 2 and a long comment\n3\n", "long.txt");
    f.SetMaxLineLength(10);
    std::int32_t numbers[2] = {};
    EXPECT_THAT(InOutMessage([&] { f.ReadLineOfNumbers(numbers, 2, nullptr, 0); }),
                HasSubstr("Line 1 is longer than 10 bytes"));
}

// A decimal with an exponent that the readers take in place rounds as the general reader does,
// to the last bit; the ones they leave to it are read the same.
TEST(TextFile, FloatsWithAnExponentRoundAsTheGeneralReaderRoundsThem)
{
    std::vector<std::string> texts = {
        " 1.50000000000000E+0003",
        "-0.00000000000000E+0000",
        "0.00000000000000E+0000",
        "9.99999999999999E+0022",
        "9.99999999999999E-0022",
        "1E-22",
        "1E-23",
        "1e22",
        "1e23",
        "123456789012345E+7",
        "1.5e5",
        "5.E3",
        ".5E1",
        "-.5e-1",
        "7E+00000",
        "7E000001",
        "7E0000001",
        "4.35E0",
        "2.675E-3",
        "1E99999",
        "4444444444441e3084444444444444444444444",
        "1e-99999999999999999999",
    };
    std::uint64_t seed = 12345;
    const auto next = [&seed] { return (seed = seed * 6364136223846793005u + 1442695040888963407u) >> 33; };
    for (int n = 0; n < 3000; ++n) {
        std::string text = n % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(next() % 15);
        const int point = static_cast<int>(next() % (digits + 1));
        for (int k = 0; k < digits; ++k) {
            if (k == point) text += '.';
            text += static_cast<char>('0' + next() % 10);
        }
        const int exponent = static_cast<int>(next() % 61) - 30;
        text += (n % 3 ? "E" : "e") +
                std::string(exponent < 0 ? "-"
                            : n % 5      ? "+"
                                         : "") +
                IntToStr(std::abs(exponent));
        texts.push_back(text);
    }
    std::string all;
    for (const std::string& text : texts) all += text + "\r\n";
    TextFile f;
    f.ResetText(all);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        double expected = 0;
        if (TryStrToFloat(text, expected, '.')) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(f.ReadFloat()), std::bit_cast<std::uint64_t>(expected));
        } else {
            ASSERT_THAT(InOutMessage([&] { f.ReadFloat(); }), HasSubstr("Invalid numeric format"));
        }
    }
}

TEST(TextFile, FileErrorsNameTheFileAndTheReason)
{
    TTestFolder folder;
    TextFile f;
    const std::string missing = folder.Path() + "missing.txt";
    EXPECT_EQ(InOutMessage([&] { f.Reset(missing); }),
              "Cannot open file \"" + missing + "\". No such file or directory");
    const std::string noFolder = folder.Path() + "none/out.txt";
    EXPECT_EQ(InOutMessage([&] { f.Rewrite(noFolder); }),
              "Cannot create file \"" + noFolder + "\". No such file or directory");
    EXPECT_THAT(InOutMessage([&] { f.Reset(folder.Path()); }), HasSubstr("Is a directory"));
    EXPECT_THAT(InOutMessage([&] { f.ReadLine(); }), HasSubstr("File not open for input"));
    f.ResetText("x");
    EXPECT_THAT(InOutMessage([&] { f.WriteLine("x"); }), HasSubstr("File not open for output"));
}

TEST(TextFile, AFullDiskIsNeverSuccess)
{
    if (!FileExists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    TextFile f;
    f.Rewrite("/dev/full");
    f.WriteLine("small");  // held back until Close
    EXPECT_THAT(InOutMessage([&] { f.Close(); }), HasSubstr("No space left on device"));
    EXPECT_FALSE(f.IsOpen());

    f.Rewrite("/dev/full");
    EXPECT_THAT(InOutMessage([&] { f.Write(std::string(70000, 'x')); }),
                HasSubstr("Cannot write file \"/dev/full\""));
    EXPECT_THAT(InOutMessage([&] { f.Write("more"); }), HasSubstr("File not open for output"));
}

TEST(TextFile, PeekLineLooksAheadWithoutMoving)
{
    TextFile f;
    f.ResetText("  7 = count\r\n[END]\nlast\r");
    EXPECT_EQ(f.ReadInteger(), 7);
    EXPECT_EQ(f.PeekLine(), " = count");  // the rest of the number's line
    f.SkipLine();
    EXPECT_EQ(f.PeekLine(), "[END]");
    EXPECT_EQ(f.PeekLine(), "[END]");
    EXPECT_EQ(f.ReadLine(), "[END]");
    EXPECT_EQ(f.PeekLine(), "last");  // a CR at the very end closes the line
    EXPECT_EQ(f.ReadLine(), "last");
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.PeekLine(), "");

    // Over a file, a line that reaches across several reads, and its CR LF split by a border.
    TTestFolder folder;
    const std::string name = folder.Path() + "peek.txt";
    const std::string longLine(3 * 65536 - 8, 'b');  // its CR is the last byte of the third read
    PutFile(name, "first\r\n" + longLine + "\r\nnext\n");
    f.Reset(name);
    EXPECT_EQ(f.ReadLine(), "first");
    EXPECT_EQ(f.PeekLine(), longLine);
    EXPECT_EQ(f.ReadLine(), longLine);
    EXPECT_EQ(f.PeekLine(), "next");
    EXPECT_EQ(f.ReadLine(), "next");
    EXPECT_TRUE(f.Eof());
    EXPECT_THAT(InOutMessage([&] {
                    f.Close();
                    f.PeekLine();
                }),
                HasSubstr("File not open for input"));
}

TEST(TextFile, ALineLongerThanTheBoundIsAReadErrorOfThatLine)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "long.txt";
    // Line 3 holds nine bytes, one more than the bound; a CR counts.
    const std::string text = "12345678\n1234567\r\n123456789\nlast\n";
    const std::string lineThree = "Cannot read file \"" + name + "\". Line 3 is longer than 8 bytes";
    struct TCase {
        const char* Name;
        std::function<void(TextFile&)> Read;
    };
    const TCase cases[] = {
        {"whole lines",
         [](TextFile& F) {
             EXPECT_EQ(F.ReadLine(), "12345678");
             EXPECT_EQ(F.ReadLine(), "1234567");
             F.ReadLine();
         }},
        {"a look ahead",
         [](TextFile& F) {
             F.SkipLine();
             F.SkipLine();
             F.PeekLine();
         }},
        {"numbers and blanks up to the line end",
         [](TextFile& F) {
             F.SkipLine();
             F.SkipLine();
             EXPECT_EQ(F.ReadInteger(), 123456789);
             F.SeekEof();
         }},
    };
    PutFile(name, text);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TextFile f;
        f.SetMaxLineLength(8);
        f.Reset(name);
        EXPECT_EQ(InOutMessage([&] { c.Read(f); }), lineThree);
        // The same from memory.
        f.ResetText(text, name);
        EXPECT_EQ(InOutMessage([&] { c.Read(f); }), lineThree);
    }
    // A last line without its LF, and lines counted across number reads.
    TextFile f;
    f.SetMaxLineLength(8);
    f.ResetText("1\n2\n\n 3 4\n123456789", "memory");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(f.ReadInteger(), i);
    f.SkipLine();
    EXPECT_EQ(InOutMessage([&] { f.ReadLine(); }),
              "Cannot read file \"memory\". Line 5 is longer than 8 bytes");

    // The bound that every reader has: a line of as many bytes reads, one more does not, and
    // reading stops soon after the bound.
    const std::string longest(TextFile::DefaultMaxLineLength, 'x');
    PutFile(name, "first\n" + longest + "\n" + longest + "y\n");
    TextFile g;
    g.Reset(name);
    EXPECT_EQ(g.ReadLine(), "first");
    EXPECT_EQ(g.ReadLine(), longest);
    EXPECT_EQ(InOutMessage([&] { g.ReadLine(); }),
              "Cannot read file \"" + name + "\". Line 3 is longer than 1048576 bytes");
}

TEST(TextFile, AFileWithoutLineEndsDoesNotReadWithoutEnd)
{
    if (!FileExists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    const std::string lineOne = "Cannot read file \"/dev/zero\". Line 1 is longer than 1048576 bytes";
    TextFile f;
    f.Reset("/dev/zero");
    EXPECT_EQ(InOutMessage([&] { f.ReadLine(); }), lineOne);
    // Its zero bytes are blanks to a number read.
    f.Reset("/dev/zero");
    EXPECT_EQ(InOutMessage([&] { f.SeekEof(); }), lineOne);
    f.Reset("/dev/zero");
    EXPECT_EQ(InOutMessage([&] { f.ReadInteger(); }), lineOne);
}

}  // namespace
