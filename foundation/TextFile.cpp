#include "TextFile.h"

#include "FloatFormat.h"
#include "RunTime.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace vlk {

namespace {

// Bytes handed to the system at once; also the size of one read.
constexpr std::size_t ChunkSize = 65536;

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

// Past the run of spaces at P, eight at a time while End is eight away; a character other than
// a space must stand at End (the NUL that ends a std::string's characters does).
inline const char* SkipSpaces(const char* P, const char* End) noexcept
{
    while (End - P >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, P, 8);
        word ^= 0x2020202020202020u;
        if (word != 0) {
            if constexpr (std::endian::native == std::endian::little)
                P += static_cast<std::size_t>(std::countr_zero(word)) / 8;
            else if constexpr (std::endian::native == std::endian::big)
                P += static_cast<std::size_t>(std::countl_zero(word)) / 8;
            break;
        }
        P += 8;
    }
    while (*P == ' ') ++P;
    return P;
}

std::string PadLeft(std::string S, int Width)
{
    if (Width <= 0 || S.size() >= static_cast<std::size_t>(Width)) return S;
    return std::string(static_cast<std::size_t>(Width) - S.size(), ' ') + S;
}

}  // namespace

TextFile::~TextFile()
{
    if (FMode == TMode::WriteFile && !FOut.empty()) {
        std::string ignored;
        FFile.WriteAll(FOut, ignored);
    }
}

void TextFile::Fail(std::string_view What, const std::string& Reason) const
{
    std::string message(What);
    message += " \"" + FName + "\"";
    if (!Reason.empty()) message += ". " + Reason;
    throw EInOutError(message);
}

void TextFile::Reset(const std::string& FileName)
{
    Close();
    FName = FileName;
    std::string reason;
    if (!FFile.Open(FileName, TPlatformFile::TMode::Read, reason)) Fail("Cannot open file", reason);
    FIn.clear();
    StartInput();
    FInEnded = false;
    FMode = TMode::ReadFile;
}

void TextFile::OpenForWriting(const std::string& FileName, TPlatformFile::TMode Mode)
{
    Close();
    FName = FileName;
    std::string reason;
    if (!FFile.Open(FileName, Mode, reason)) Fail("Cannot create file", reason);
    FOut.clear();
    FMode = TMode::WriteFile;
}

void TextFile::Rewrite(const std::string& FileName)
{
    OpenForWriting(FileName, TPlatformFile::TMode::Rewrite);
}

void TextFile::Append(const std::string& FileName) { OpenForWriting(FileName, TPlatformFile::TMode::Append); }

void TextFile::ResetText(std::string Text, std::string Name)
{
    Close();
    FName = std::move(Name);
    FIn.Assign(std::move(Text));
    StartInput();
    FInEnded = true;
    FMode = TMode::ReadText;
}

void TextFile::RewriteText(std::string Name)
{
    Close();
    FName = std::move(Name);
    FOut.clear();
    FMode = TMode::WriteText;
}

void TextFile::Close()
{
    const TMode mode = FMode;
    FMode = TMode::Closed;
    FIn.clear();
    FPos = 0;
    if (mode == TMode::ReadFile) {
        std::string ignored;
        FFile.Close(ignored);
    } else if (mode == TMode::WriteFile) {
        std::string reason;
        std::string pending;
        pending.swap(FOut);
        const bool written = FFile.WriteAll(pending, reason);
        if (!FFile.Close(reason) || !written) Fail("Cannot write file", reason);
    }
}

// --- Reading ----------------------------------------------------------------------------

std::size_t TextFile::TInput::find(char C, std::size_t Pos) const noexcept
{
    if (Pos >= FSize) return std::string::npos;
    const void* found = std::memchr(FStore.data() + Pos, C, FSize - Pos);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - FStore.data())
                 : std::string::npos;
}

void TextFile::TInput::EraseFront(std::size_t Count) noexcept
{
    if (Count == 0) return;
    std::memmove(FStore.data(), FStore.data() + Count, FSize - Count);
    FSize -= Count;
    FStore[FSize] = '\0';
}

char* TextFile::TInput::Room(std::size_t Count)
{
    if (FStore.size() < FSize + Count + 1) FStore.resize(FSize + Count + 1);
    return FStore.data() + FSize;
}

void TextFile::TInput::Commit(std::size_t Count) noexcept
{
    FSize += Count;
    FStore[FSize] = '\0';
}

void TextFile::StartInput()
{
    FPos = 0;
    FInOffset = 0;
    FLineStart = 0;
    FLineNumber = 1;
}

void TextFile::FailLineLength() const
{
    Fail("Cannot read file", "Line " + std::to_string(FLineNumber) + " is longer than " +
                                 std::to_string(FMaxLineLength) + " bytes");
}

void TextFile::PassLineEnd(std::size_t Index)
{
    CheckLineLength(Index);
    FPos = Index + 1;
    FLineStart = FInOffset + FPos;
    ++FLineNumber;
}

bool TextFile::Ensure(std::size_t Count)
{
    while (FIn.size() - FPos < Count) {
        if (FInEnded) return false;
        // What is buffered holds no LF beyond the position: all of it belongs to the current line.
        CheckLineLength(FIn.size());
        if (FPos > 0) {
            FIn.EraseFront(FPos);
            FInOffset += FPos;
            FPos = 0;
        }
        char* const room = FIn.Room(ChunkSize);
        std::string reason;
        const std::ptrdiff_t count = FFile.Read(room, ChunkSize, reason);
        FIn.Commit(static_cast<std::size_t>(std::max<std::ptrdiff_t>(count, 0)));
        if (count < 0) Fail("Cannot read file", reason);
        if (count == 0) FInEnded = true;
    }
    return true;
}

bool TextFile::AtLineEnd()
{
    if (!Ensure(1)) return true;
    if (FIn[FPos] == '\n') return true;
    // A CR ends a line before an LF or at the very end; elsewhere it is text.
    if (FIn[FPos] != '\r') return false;
    return !Ensure(2) || FIn[FPos + 1] == '\n';
}

bool TextFile::Eof()
{
    CheckInput();
    return !Ensure(1);
}

bool TextFile::Eoln()
{
    CheckInput();
    return AtLineEnd();
}

bool TextFile::SeekEof()
{
    CheckInput();
    while (Ensure(1) && IsBlank(FIn[FPos])) {
        if (FIn[FPos] == '\n')
            PassLineEnd(FPos);
        else
            ++FPos;
    }
    return !Ensure(1);
}

bool TextFile::SeekEoln()
{
    CheckInput();
    while (!AtLineEnd() && IsBlank(FIn[FPos])) ++FPos;
    return AtLineEnd();
}

std::string TextFile::ReadLine()
{
    CheckInput();
    std::string line;
    while (Ensure(1)) {
        const std::size_t end = FIn.find('\n', FPos);
        if (end != std::string::npos) {
            line.append(FIn.data() + FPos, end - FPos);
            PassLineEnd(end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        line.append(FIn.data() + FPos, FIn.size() - FPos);
        FPos = FIn.size();
    }
    CheckLineLength(FPos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::size_t TextFile::BufferLine()
{
    // Counted from the position, which a refill may move to the start of the buffer.
    std::size_t scanned = 0;
    for (;;) {
        const std::size_t end = FIn.find('\n', FPos + scanned);
        if (end != std::string::npos) return end - FPos;
        scanned = FIn.size() - FPos;
        if (!Ensure(scanned + 1)) return scanned;
    }
}

std::string TextFile::PeekLine()
{
    CheckInput();
    // Buffering may move the position, so it is read after.
    const std::size_t length = BufferLine();
    CheckLineLength(FPos + length);
    std::string line(FIn.data() + FPos, length);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void TextFile::SkipLine()
{
    // ReadLine without keeping the line.
    CheckInput();
    // Most lines are skipped at their end, one or two bytes before the LF.
    if (FPos < FIn.size()) {
        const std::size_t at = FIn[FPos] == '\r' ? FPos + 1 : FPos;
        if (FIn[at] == '\n') {
            PassLineEnd(at);
            return;
        }
    }
    while (Available(1)) {
        const std::size_t end = FIn.find('\n', FPos);
        if (end != std::string::npos) {
            PassLineEnd(end);
            return;
        }
        FPos = FIn.size();
    }
    CheckLineLength(FPos);
}

std::size_t TextFile::SkipBufferedBlanks()
{
    // The NUL that ends a std::string's characters is a blank, so the scan stops at the end of
    // the buffer without a bound of its own.
    const char* const data = FIn.data();
    const std::size_t size = FIn.size();
    std::size_t pos = FPos;
    for (;;) {
        pos = static_cast<std::size_t>(SkipSpaces(data + pos, data + size) - data);
        const char c = data[pos];
        if (!IsBlank(c) || pos == size) break;
        if (c == '\n') {
            PassLineEnd(pos);
            pos = FPos;
        } else {
            ++pos;
        }
    }
    FPos = pos;
    return pos;
}

std::string_view TextFile::ReadToken()
{
    CheckInput();
    // Straight from the buffer while the token and the blank after it are there.
    const std::size_t pos = SkipBufferedBlanks();
    const char* const data = FIn.data();
    const std::size_t size = FIn.size();
    if (pos < size) {
        std::size_t end = pos + 1;
        while (!IsBlank(data[end])) ++end;
        if (end < size || FInEnded) {
            FPos = end;
            return std::string_view(data + pos, end - pos);
        }
    }
    return ReadTokenRefilling();
}

std::string_view TextFile::ReadTokenRefilling()
{
    for (;;) {
        const char* data = FIn.data();
        const std::size_t size = FIn.size();
        // A local position: the characters could alias the member to the compiler.
        std::size_t pos = FPos;
        while (pos < size && IsBlank(data[pos])) {
            if (data[pos] == '\n') {
                FPos = pos;
                PassLineEnd(pos);
                pos = FPos;
            } else {
                ++pos;
            }
        }
        FPos = pos;
        if (FPos < size || !Ensure(1)) break;
    }
    if (!Available(1)) Fail("Read beyond end of file", std::string());
    // The token stays in the buffer: a refill keeps everything from the position on.
    std::size_t length = 0;
    for (;;) {
        const char* data = FIn.data() + FPos;
        const std::size_t size = FIn.size() - FPos;
        while (length < size && !IsBlank(data[length])) ++length;
        if (length < size || !Ensure(length + 1)) break;
    }
    const std::string_view token(FIn.data() + FPos, length);
    FPos += length;
    return token;
}

namespace {

// The run of digits at P taken into Value, ten times Value plus the digit for each (modulo
// 2^64); answers where the run ends.
inline const char* TakeDigits(const char* P, std::uint64_t& Value) noexcept
{
    for (unsigned digit; (digit = static_cast<unsigned char>(*P) - unsigned{'0'}) <= 9; ++P)
        Value = Value * 10 + digit;
    return P;
}

// The bodies of ScanPlainInteger and ScanPlainDecimal, for the readers to take in.
inline const char* ScanInteger(const char* P, std::int32_t& Value) noexcept
{
    const bool negative = *P == '-';
    if (*P == '-' || *P == '+') ++P;
    const char* const digits = P;
    // Wraps harmlessly on a long run of digits, which is refused by its length.
    std::uint64_t magnitude = 0;
    P = TakeDigits(P, magnitude);
    const std::ptrdiff_t count = P - digits;
    if (count == 0 || count > 10) return nullptr;
    if (magnitude > (negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1)) return nullptr;
    Value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return P;
}

// The powers of ten that a double holds exactly.
constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal's sign, its digits as one integer and the count of them after the point.
inline const char* ScanDecimalParts(const char* P, bool& Negative, std::uint64_t& Mantissa,
                                    std::ptrdiff_t& Decimals) noexcept
{
    Negative = *P == '-';
    if (*P == '-' || *P == '+') ++P;
    // With at most fifteen digits the integer stays below 10^15 < 2^53, where TryStrToFloat
    // takes every digit into its integer too: both make the same exact division.
    std::uint64_t mantissa = 0;
    std::ptrdiff_t decimals = 0;
    const char* const whole = P;
    P = TakeDigits(P, mantissa);
    const std::ptrdiff_t digits = P - whole;
    if (*P == '.') {
        const char* const start = ++P;
        P = TakeDigits(P, mantissa);
        decimals = P - start;
    }
    if (digits + decimals == 0 || digits + decimals > 15) return nullptr;
    Mantissa = mantissa;
    Decimals = decimals;
    return P;
}

inline const char* ScanDecimal(const char* P, double& Value) noexcept
{
    bool negative = false;
    std::uint64_t mantissa = 0;
    std::ptrdiff_t decimals = 0;
    P = ScanDecimalParts(P, negative, mantissa, decimals);
    if (!P) return nullptr;
    const double v = static_cast<double>(mantissa) / ExactPowersOfTen[decimals];
    Value = negative ? -v : v;
    return P;
}

// ScanDecimal, and a plain decimal with an exponent of up to five digits whose value is its
// integer times or divided by an exact power of ten: one correctly rounded operation on exact
// numbers, which is what the general reader's from_chars answers for the same text.
[[gnu::always_inline]] inline const char* ScanFloat(const char* P, double& Value) noexcept
{
    bool negative = false;
    std::uint64_t mantissa = 0;
    std::ptrdiff_t decimals = 0;
    P = ScanDecimalParts(P, negative, mantissa, decimals);
    if (!P) return nullptr;
    std::ptrdiff_t scale = -decimals;
    if ((*P | 0x20) == 'e') {
        ++P;
        const bool negativeExponent = *P == '-';
        if (*P == '-' || *P == '+') ++P;
        const char* const digits = P;
        std::ptrdiff_t exponent = 0;
        // A sixth digit is enough to leave the text to the general reader.
        for (unsigned digit; P - digits <= 5 && (digit = static_cast<unsigned char>(*P) - unsigned{'0'}) <= 9;
             ++P)
            exponent = exponent * 10 + static_cast<std::ptrdiff_t>(digit);
        if (P == digits || P - digits > 5) return nullptr;
        scale += negativeExponent ? -exponent : exponent;
    }
    constexpr std::ptrdiff_t MaxScale = static_cast<std::ptrdiff_t>(std::size(ExactPowersOfTen)) - 1;
    if (scale < -MaxScale || scale > MaxScale) return nullptr;
    const double m = static_cast<double>(mantissa);
    const double v = scale >= 0 ? m * ExactPowersOfTen[scale] : m / ExactPowersOfTen[-scale];
    Value = negative ? -v : v;
    return P;
}

// Past the blanks before the line end or the end of the buffer at End, where a NUL stands.
inline const char* SkipBlanksOnLine(const char* P, const char* End) noexcept
{
    for (;;) {
        P = SkipSpaces(P, End);
        if (!IsBlank(*P) || *P == '\n' || P == End) return P;
        ++P;
    }
}

}  // namespace

const char* ScanPlainInteger(const char* P, std::int32_t& Value) noexcept { return ScanInteger(P, Value); }

const char* ScanPlainDecimal(const char* P, double& Value) noexcept { return ScanDecimal(P, Value); }

std::int32_t TextFile::ReadInteger()
{
    CheckInput();
    // A plain integer that ends before the end of the buffer is read where it stands.
    const std::size_t pos = SkipBufferedBlanks();
    std::int32_t value = 0;
    if (const char* end = ScanInteger(FIn.data() + pos, value); end && EndsBufferedToken(end)) {
        FPos = static_cast<std::size_t>(end - FIn.data());
        return value;
    }
    const std::string_view token = ReadToken();
    if (!TryStrToInt(token, value)) Fail("Invalid numeric format in file", std::string());
    return value;
}

double TextFile::ReadFloat()
{
    CheckInput();
    const std::size_t pos = SkipBufferedBlanks();
    double value = 0;
    if (const char* end = ScanFloat(FIn.data() + pos, value); end && EndsBufferedToken(end)) {
        FPos = static_cast<std::size_t>(end - FIn.data());
        return value;
    }
    const std::string_view token = ReadToken();
    if (!TryStrToFloat(token, value, '.')) Fail("Invalid numeric format in file", std::string());
    return value;
}

std::size_t TextFile::ReadIntegersOnLine(std::int32_t* Values, std::size_t Count)
{
    CheckInput();
    const char* const data = FIn.data();
    const char* const end = data + FIn.size();
    const char* p = data + FPos;
    std::size_t read = 0;
    while (read < Count) {
        const char* const start = SkipBlanksOnLine(p, end);
        std::int32_t value = 0;
        const char* const stop = start == end || *start == '\n' ? nullptr : ScanInteger(start, value);
        if (!stop || !EndsBufferedToken(stop)) break;
        Values[read++] = value;
        p = stop;
    }
    FPos = static_cast<std::size_t>(p - data);
    return read;
}

std::size_t TextFile::ReadFloatsOnLine(double* Values, std::size_t Count)
{
    CheckInput();
    const char* const data = FIn.data();
    const char* const end = data + FIn.size();
    const char* p = data + FPos;
    std::size_t read = 0;
    while (read < Count) {
        const char* const start = SkipBlanksOnLine(p, end);
        double value = 0;
        const char* const stop = start == end || *start == '\n' ? nullptr : ScanFloat(start, value);
        if (!stop || !EndsBufferedToken(stop)) break;
        Values[read++] = value;
        p = stop;
    }
    FPos = static_cast<std::size_t>(p - data);
    return read;
}

bool TextFile::ReadLineOfNumbers(std::int32_t* Integers, std::size_t IntegerCount, double* Floats,
                                 std::size_t FloatCount)
{
    CheckInput();
    const char* const data = FIn.data();
    const std::size_t size = FIn.size();
    if (FPos >= size) return false;
    // The numbers are scanned up to the LF or the NUL after the buffer, whichever comes first;
    // only then is the LF looked for, past them, where the rest of the line is short. Every
    // number stops at the blank that ends the line at the latest, so each one that ends at a
    // blank is a whole token once the line proves whole.
    const char* const end = data + size;
    const char* p = data + FPos;
    for (std::size_t i = 0; i < IntegerCount; ++i) {
        p = SkipBlanksOnLine(p, end);
        const char* const stop = p == end || *p == '\n' ? nullptr : ScanInteger(p, Integers[i]);
        if (!stop || !IsBlank(*stop)) return false;
        p = stop;
    }
    for (std::size_t i = 0; i < FloatCount; ++i) {
        p = SkipBlanksOnLine(p, end);
        const char* const stop = p == end || *p == '\n' ? nullptr : ScanFloat(p, Floats[i]);
        if (!stop || !IsBlank(*stop)) return false;
        p = stop;
    }
    // Without its LF in the buffer a line is whole only where the input ends, at the NUL after it;
    // a number cut at the end of the buffer then stands on a line that is not whole either.
    if (const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        PassLineEnd(static_cast<std::size_t>(static_cast<const char*>(lf) - data));
    } else {
        if (!FInEnded) return false;
        FPos = size;
        CheckLineLength(FPos);
    }
    return true;
}

// --- Writing ----------------------------------------------------------------------------

void TextFile::CheckOutput()
{
    if (FMode != TMode::WriteFile && FMode != TMode::WriteText)
        Fail("File not open for output", std::string());
}

void TextFile::Flush()
{
    std::string reason;
    if (FFile.WriteAll(FOut, reason)) {
        FOut.clear();
        return;
    }
    // Nothing more can reach the file in order; it is closed so that later writes fail too.
    FOut.clear();
    FMode = TMode::Closed;
    std::string ignored;
    FFile.Close(ignored);
    Fail("Cannot write file", reason);
}

void TextFile::Write(std::string_view S)
{
    CheckOutput();
    FOut += S;
    if (FMode == TMode::WriteFile && FOut.size() >= ChunkSize) Flush();
}

void TextFile::WriteLine(std::string_view S)
{
    Write(S);
    Write("\r\n");
}

void TextFile::WriteInteger(std::int64_t Value, int Width) { Write(FormatInteger(Value, Width)); }

void TextFile::WriteFloat(double Value, int Width, int Decimals)
{
    Write(FormatFixed(Value, Width, Decimals));
}

void TextFile::WriteFloat(double Value) { Write(FormatScientific(Value)); }

// --- Number forms -----------------------------------------------------------------------

std::string FormatInteger(std::int64_t Value, int Width) { return PadLeft(IntToStr(Value), Width); }

std::string FormatFixed(double Value, int Width, int Decimals)
{
    return PadLeft(FloatToFixedText(Value, Decimals, '.'), Width);
}

std::string FormatScientific(double Value)
{
    std::string text = FloatToStrF(Value, ffExponent, 15, 4, '.', '\0');
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') return PadLeft(' ' + text, 23);
    return PadLeft(std::move(text), 23);
}

}  // namespace vlk
