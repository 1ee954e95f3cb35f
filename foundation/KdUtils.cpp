#include "KdUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstddef>

#include <zlib.h>

#include "Base64.h"

namespace vlk {

std::string RemoveChar(std::string_view S, char C)
{
    std::string result;
    result.reserve(S.size());
    for (char ch : S)
        if (ch != C) result += ch;
    return result;
}

std::string RemoveSpaces(std::string_view S) { return RemoveChar(S, ' '); }

TColor DefaultColor(int Index)
{
    static constexpr std::array<TColor, 16> kColors = {
        0x74B67D, 0x94FFF5, 0x5AD7DA, 0xA6FFA4, 0x8AC5FF, 0xB9B7FF, 0x8D8DEA, 0x8C8C8C,
        0xACACAC, 0x97C4BC, 0x69A599, 0x5984DD, 0x6DADED, 0xD2FD7B, 0x91A500, 0x5FAFAF,
    };
    const int slot = Index % 16;  // truncating, so negative indices give a negative slot
    return slot < 0 ? clNone : kColors[static_cast<std::size_t>(slot)];
}

std::string NormalizeDateText(std::string_view S)
{
    std::string result = RemoveSpaces(S);
    ReplaceChar(result, '-', '.');
    ReplaceChar(result, '/', '.');
    return result;
}

// --- Line scrambler -----------------------------------------------------------------------

namespace {

// Every key byte has its high bit set: a 7-bit character in the middle of a line comes out as
// a byte >= 0x80, never a control character that would break the line in a text file.
constexpr std::array<unsigned char, 32> kScrambleKey = {
    0xA5, 0xCD, 0xCA, 0x98, 0xA5, 0xB0, 0xBB, 0x9D, 0xED, 0x93, 0xAC, 0xDE, 0xD6, 0xA3, 0xFB, 0xAE,
    0xD9, 0x9E, 0xBF, 0xF2, 0x9F, 0xCB, 0x99, 0xF1, 0x97, 0xC4, 0x94, 0xD6, 0xC9, 0xBC, 0x9D, 0xDC,
};
constexpr std::size_t kScrambleOffset = 13;

// Exchanges bits 0-1 with bits 2-3. The high nibble stays, so a printable character
// (high nibble 2..7) stays at or above the blank.
char SwapLowBitPairs(char C)
{
    const auto b = static_cast<unsigned char>(C);
    return static_cast<char>((b & 0xF0u) | ((b & 0x03u) << 2) | ((b >> 2) & 0x03u));
}

}  // namespace

std::string ScrambleLine(std::string_view S)
{
    std::string r(S);
    const std::size_t len = r.size();
    // 1-based positions 2 .. len-1 are the 0-based indices 1 .. len-2.
    for (std::size_t i = 1; i + 1 < len; ++i)
        r[i] = static_cast<char>(static_cast<unsigned char>(r[i]) ^
                                 kScrambleKey[(i + 1 + len + kScrambleOffset) % 32]);
    if (len >= 1) {
        r.front() = SwapLowBitPairs(r.front());
        r.back() = SwapLowBitPairs(r.back());
    }
    return r;
}

void ScrambleLines(std::vector<std::string>& Lines)
{
    for (auto& line : Lines) line = ScrambleLine(line);
}

// --- Versions -------------------------------------------------------------------------------

int TakeVersionPart(std::string& S)
{
    const std::size_t dot = S.find('.');
    if (dot == std::string::npos || dot == 0) return -1;
    const int part = StrToInt(std::string_view(S).substr(0, dot));  // raises before S changes
    S.erase(0, dot + 1);
    return part;
}

void SplitVersionString(std::string_view S, int& Major, int& Minor, int& Release, int& Build)
{
    std::string rest(S);
    rest += '.';
    Major = TakeVersionPart(rest);
    Minor = TakeVersionPart(rest);
    Release = TakeVersionPart(rest);
    Build = TakeVersionPart(rest);
}

bool CompareVersions(std::string_view A, std::string_view B, bool OrEqual)
{
    std::array<int, 4> a{};
    std::array<int, 4> b{};
    SplitVersionString(A, a[0], a[1], a[2], a[3]);
    SplitVersionString(B, b[0], b[1], b[2], b[3]);
    if (a[0] == -1 || b[0] == -1) return false;
    if (a[0] != b[0]) return a[0] < b[0];
    for (std::size_t i = 1; i < 4; ++i) {
        if (b[i] == -1) return OrEqual;  // B says no more: A agrees with it as far as it goes
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return OrEqual;
}

bool IsOlderVersion(std::string_view A, std::string_view B) { return CompareVersions(A, B, false); }

std::string MajorMinorVersion(std::string_view S)
{
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
    SplitVersionString(S, major, minor, release, build);
    if (minor < 0) return IntToStr(major);
    return IntToStr(major) + "." + IntToStr(minor);
}

void ReplaceChar(std::string& S, char OldChar, char NewChar)
{
    for (char& ch : S)
        if (ch == OldChar) ch = NewChar;
}

// --- Number suffix --------------------------------------------------------------------------

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// The 0-based index of '(' of a valid suffix and its number, or false.
bool LocateNumberSuffix(std::string_view S, std::size_t& Open, int& Number)
{
    if (S.empty() || S.back() != ')') return false;
    const std::size_t close = S.size() - 1;
    std::size_t first = close;  // first digit
    while (first > 0 && IsDigit(S[first - 1])) --first;
    if (first == 0) return false;  // nothing but digits before ')'
    Open = first - 1;
    if (S[Open] != '(' || Open == 0 || S[Open - 1] != ' ') return false;
    if (first == close) return false;  // "()" holds no number
    const char* begin = S.data() + first;
    const char* end = S.data() + close;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end) return false;  // more than 32 bits
    Number = value;
    return true;
}

}  // namespace

void FindNumberSuffix(std::string_view S, int& Pos, int& Len)
{
    Len = S.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(S.size());
    Pos = -1;
    std::size_t open = 0;
    int number = 0;
    if (LocateNumberSuffix(S, open, number) && open < static_cast<std::size_t>(INT_MAX))
        Pos = static_cast<int>(open) + 1;
}

int GetNumberSuffix(std::string_view S)
{
    std::size_t open = 0;
    int number = 0;
    return LocateNumberSuffix(S, open, number) ? number : 0;
}

std::string RemoveNumberSuffix(std::string_view S)
{
    std::size_t open = 0;
    int number = 0;
    if (!LocateNumberSuffix(S, open, number)) return std::string(S);
    return std::string(S.substr(0, open - 1));  // open >= 1: a blank precedes '('
}

// --- Windows error texts -------------------------------------------------------------------

std::string WindowsErrorText(int Code)
{
    struct Message {
        int Code;
        const char* Text;
    };
    // The texts as the system's message table gives them, line break included.
    static constexpr Message kMessages[] = {
        {2, "The system cannot find the file specified.\r\n"},
        {3, "The system cannot find the path specified.\r\n"},
        {5, "Access is denied.\r\n"},
        {1812, "The specified image file did not contain a resource section.\r\n"},
        {1813, "The specified resource type cannot be found in the image file.\r\n"},
        {1814, "The specified resource name cannot be found in the image file.\r\n"},
    };
    for (const auto& m : kMessages)
        if (m.Code == Code) return m.Text;
    return "An unknown error has occurred (error: " + IntToStr(Code) + ").";
}

// --- Compressed text ------------------------------------------------------------------------

namespace {

class InflateStream {
public:
    InflateStream()
    {
        FStream.zalloc = Z_NULL;
        FStream.zfree = Z_NULL;
        FStream.opaque = Z_NULL;
        FStream.next_in = Z_NULL;
        FStream.avail_in = 0;
        const int rc = inflateInit(&FStream);
        if (rc != Z_OK) throw EDecompressionError(Reason("Cannot start decompression", rc));
    }
    ~InflateStream() { inflateEnd(&FStream); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    z_stream& Get() { return FStream; }

    std::string Reason(const char* What, int Rc) const
    {
        std::string text = What;
        text += ": ";
        text += FStream.msg != nullptr ? FStream.msg : zError(Rc);
        return text;
    }

private:
    z_stream FStream{};
};

}  // namespace

static_assert(MaxDecodedTextSize == std::size_t{32} * 1024 * 1024, "the message below names the limit");

std::string DecodeCompressedText(std::string_view Text)
{
    const std::string packed = Base64Decode(Text);
    InflateStream inflater;
    z_stream& zs = inflater.Get();
    std::string result;
    std::array<unsigned char, 16384> chunk{};
    std::size_t fed = 0;  // bytes of packed handed to zlib so far
    for (;;) {
        if (zs.avail_in == 0 && fed < packed.size()) {
            // avail_in is 32 bits wide: hand over very large input in portions.
            const std::size_t portion = std::min<std::size_t>(packed.size() - fed, UINT_MAX);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data() + fed));
            zs.avail_in = static_cast<uInt>(portion);
            fed += portion;
        }
        // Room for one byte past the limit at most: enough to tell that the text is too large.
        const std::size_t room = std::min(chunk.size(), MaxDecodedTextSize + 1 - result.size());
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        result.append(reinterpret_cast<const char*>(chunk.data()), room - zs.avail_out);
        if (result.size() > MaxDecodedTextSize)
            throw EDecompressionError("Compressed text inflates to more than 32 MiB");
        if (rc == Z_STREAM_END) {
            if (zs.avail_in != 0 || fed < packed.size())
                throw EDecompressionError("Compressed text has stray data after its end");
            return result;
        }
        if (rc == Z_BUF_ERROR) {
            // With a fresh output buffer, no progress means the input ran out before the end.
            if (zs.avail_in == 0 && fed == packed.size())
                throw EDecompressionError("Compressed text is truncated");
            throw EDecompressionError(inflater.Reason("Compressed text is corrupt", rc));
        }
        if (rc != Z_OK) throw EDecompressionError(inflater.Reason("Compressed text is corrupt", rc));
    }
}

}  // namespace vlk
