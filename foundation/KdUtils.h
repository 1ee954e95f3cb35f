#pragma once
// Shared string utilities: character removal and replacement, default item colours, dotted
// version numbers, the number suffix of generated names, Windows error texts, the decoding of
// compressed text and the reversible line scrambler of the language file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "RunTime.h"

namespace vlk {

// A Windows colour value: red in the low byte, then green, then blue.
using TColor = std::int32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;

// Compressed text whose zlib stream is truncated, corrupt or followed by stray bytes.
class EDecompressionError : public Exception {
public:
    using Exception::Exception;
};

// S without every occurrence of C.
std::string RemoveChar(std::string_view S, char C);
// S without every blank.
std::string RemoveSpaces(std::string_view S);
// The default colour of the item with that index; the table repeats every 16 indices and a
// negative remainder (truncating division) gives clNone.
TColor DefaultColor(int Index);
// RemoveSpaces(S) with every '-' and '/' turned into '.'.
std::string NormalizeDateText(std::string_view S);

// The language file's line scrambler; applying it twice gives S back. Printable ASCII in
// never yields NUL, LF, CR or 0x1A out, so a scrambled line stays one line of a text file.
std::string ScrambleLine(std::string_view S);
// Every line replaced by ScrambleLine of it.
void ScrambleLines(std::vector<std::string>& Lines);

// Cuts the leading number and its '.' off a dotted text and returns it; -1 with S unchanged
// when S has no '.' or begins with one. A part that is no integer raises EConvertError.
int TakeVersionPart(std::string& S);
// The four numbers of a dotted version text, -1 for each missing part ("5.3" gives 5, 3, -1, -1).
void SplitVersionString(std::string_view S, int& Major, int& Minor, int& Release, int& Build);
// True when version text A is older than B. A part that B leaves out is not compared, so
// "5.1" is not older than "5"; an unreadable major on either side gives false.
bool IsOlderVersion(std::string_view A, std::string_view B);
// OrEqual false: IsOlderVersion. OrEqual true: older or equal, where A equals B when it agrees
// with B on every part that B gives ("5.1" is then older-or-equal to "5").
bool CompareVersions(std::string_view A, std::string_view B, bool OrEqual);
// "Major.Minor", or the major alone when the minor is missing ("-1" for an empty text).
std::string MajorMinorVersion(std::string_view S);

// Replaces every OldChar in S by NewChar.
void ReplaceChar(std::string& S, char OldChar, char NewChar);

// A number suffix of a generated name is a blank, '(', one or more digits fitting 32 bits and
// ')' at the end, after at least one other character: "Clay (12)".
// Len is the length of S; Pos the 1-based position of '(' or -1 when there is no suffix.
void FindNumberSuffix(std::string_view S, int& Pos, int& Len);
// The number of the suffix, 0 when there is none.
int GetNumberSuffix(std::string_view S);
// S without the blank and the suffix; S itself when there is none.
std::string RemoveNumberSuffix(std::string_view S);

// The Windows message text of a system error code, with its trailing CR LF, for the codes the
// library can meet; "An unknown error has occurred (error: <Code>)." for all others.
std::string WindowsErrorText(int Code);

// The most that DecodeCompressedText yields. A language file inflates to a few hundred
// kilobytes; a stream that inflates to more is refused before it exhausts memory.
inline constexpr std::size_t MaxDecodedTextSize = std::size_t{32} * 1024 * 1024;

// Base64 text (line breaks allowed) holding a zlib stream, inflated. Raises EBase64Error for
// bad Base64 and EDecompressionError for a stream that is not complete and exact or that
// inflates to more than MaxDecodedTextSize bytes.
std::string DecodeCompressedText(std::string_view Text);

}  // namespace vlk
