/*
 * Converts bytes to Base64 and back by packing three bytes into a 24-bit number and cutting it
 * into four 6-bit values, or the reverse. Encoding indexes the alphabet directly, while decoding
 * uses a 256-entry table built from that same alphabet at compile time, so the two cannot
 * disagree. Decoding is strict: apart from line breaks, a byte that does not fit raises
 * EBase64Error and no partial result is returned.
 */
#include "Base64.h"

#include <array>
#include <cstdint>

namespace vlk {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The markers are negative so that they cannot collide with the values 0 to 63.
constexpr std::int8_t kSkip = -2;  // CR and LF: line breaks of wrapped text
constexpr std::int8_t kPad = -3;   // '='
constexpr std::int8_t kInvalid = -1;

constexpr std::array<std::int8_t, 256> MakeDecodeTable()
{
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = kInvalid;
    // Stops at 64 to leave out the terminating zero of the string.
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    table['\r'] = kSkip;
    table['\n'] = kSkip;
    table['='] = kPad;
    return table;
}

constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

// Gives the byte in hex, such as 0x2A for '*', so that unprintable bytes can be read in the error
// message.
std::string ByteText(unsigned char C)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s = "0x";
    s += kHex[C >> 4];
    s += kHex[C & 0x0F];
    return s;
}

}  // namespace

std::string Base64Encode(std::string_view Bytes)
{
    std::string out;
    // Rounds up to whole quartets: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((Bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= Bytes.size(); i += 3) {
        // The cast to unsigned char prevents sign extension of bytes above 0x7F, which would
        // overwrite the higher bits.
        const std::uint32_t v = (std::uint32_t{static_cast<unsigned char>(Bytes[i])} << 16) |
                                (std::uint32_t{static_cast<unsigned char>(Bytes[i + 1])} << 8) |
                                std::uint32_t{static_cast<unsigned char>(Bytes[i + 2])};
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += kAlphabet[(v >> 6) & 0x3F];
        out += kAlphabet[v & 0x3F];
    }
    const std::size_t rest = Bytes.size() - i;
    // One or two bytes are left over, and the missing ones count as zero bits. "M" (0x4D) gives
    // the values 19 and 16, hence "TQ=="; "Ma" gives "TWE=".
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{static_cast<unsigned char>(Bytes[i])} << 16;
        if (rest == 2) v |= std::uint32_t{static_cast<unsigned char>(Bytes[i + 1])} << 8;
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size() / 4 * 3);
    std::uint32_t group = 0;  // sextets of the current quartet
    int filled = 0;           // characters of the current quartet, padding included
    int padding = 0;          // '=' in the current quartet
    bool ended = false;       // a padded quartet closed the data
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        const std::int8_t v = kDecode[c];
        // Tested before the ended check, so line breaks may follow the padding.
        if (v == kSkip) continue;
        if (v == kInvalid)
            throw EBase64Error("Invalid Base64 character " + ByteText(c) + " at offset " +
                               IntToStr(static_cast<std::int64_t>(i)));
        if (ended) throw EBase64Error("Base64 data continues after its padding");
        if (v == kPad) {
            // Only the last one or two characters of a quartet may be padding.
            if (filled < 2)
                throw EBase64Error("Misplaced Base64 padding at offset " +
                                   IntToStr(static_cast<std::int64_t>(i)));
            ++padding;
            // Padding shifts in six zero bits, which keeps the real bytes at their usual positions
            // in the group.
            group <<= 6;
        } else {
            if (padding > 0)
                throw EBase64Error("Misplaced Base64 padding at offset " +
                                   IntToStr(static_cast<std::int64_t>(i)));
            group = (group << 6) | static_cast<std::uint32_t>(v);
        }
        // Each '=' drops one byte from the end: "TQ==" has group 0x4D0000 and padding 2, so only
        // 0x4D is output.
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            if (padding < 2) out += static_cast<char>((group >> 8) & 0xFF);
            if (padding < 1) out += static_cast<char>(group & 0xFF);
            ended = padding > 0;
            group = 0;
            filled = 0;
            padding = 0;
        }
    }
    if (filled != 0) throw EBase64Error("Base64 text length is not a multiple of 4");
    return out;
}

}  // namespace vlk
