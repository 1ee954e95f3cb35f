#pragma once
// Text files of the library's formats: whole lines and blank-separated numbers on one
// stream, over a file or a memory buffer. Reading takes LF and CR LF line ends
// (the CR before an LF is dropped); writing ends every line with CR LF. Failures raise
// EInOutError naming the file and the system's reason.

#include <cstdint>
#include <string>
#include <string_view>

#include "FileSystem.h"

namespace vlk {

class TextFile {
public:
    TextFile() = default;
    // Closes an open file; a write error that shows only then is lost, so writers call Close.
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens an existing file for reading.
    void Reset(const std::string& FileName);
    // Creates the file for writing, emptying one that exists.
    void Rewrite(const std::string& FileName);
    // Opens the file for writing at its end, creating it when missing.
    void Append(const std::string& FileName);
    // Reads from Text; Name only appears in messages.
    void ResetText(std::string Text, std::string Name = std::string());
    // Writes into a memory buffer, which Text() shows.
    void RewriteText(std::string Name = std::string());
    // Writes what is left to write and closes; raises when the data did not all reach the file.
    void Close();

    // The most bytes a line may hold before its LF (a CR before the LF counted); reading a
    // longer one raises EInOutError naming the file and the line, so that a file without line
    // ends (a device, a damaged file) cannot take the memory. Holds until changed.
    static constexpr std::size_t DefaultMaxLineLength = std::size_t{1} << 20;
    void SetMaxLineLength(std::size_t Length) noexcept { FMaxLineLength = Length; }

    bool IsOpen() const noexcept { return FMode != TMode::Closed; }
    const std::string& FileName() const noexcept { return FName; }
    // Everything written to a memory buffer so far.
    const std::string& Text() const noexcept { return FOut; }

    // --- Reading ---
    // Nothing is left to read.
    bool Eof();
    // At the end of a line or of the file.
    bool Eoln();
    // Skips blanks and line ends, then Eof.
    bool SeekEof();
    // Skips blanks (not line ends), then Eoln.
    bool SeekEoln();
    // The rest of the current line, and moves to the start of the next; empty at the end.
    std::string ReadLine();
    // What ReadLine would answer, without moving: readers that must not take a line that
    // belongs to whoever reads on look at it first.
    std::string PeekLine();
    // Moves to the start of the next line.
    void SkipLine();
    // A number after skipping blanks and line ends, up to the next blank or line end. A text
    // that is no number raises "Invalid numeric format", the end of the file "Read beyond end
    // of file". Integers are 32-bit; numbers use '.' as decimal separator.
    std::int32_t ReadInteger();
    double ReadFloat();
    // Up to Count numbers of the current line, read as that many ReadInteger or ReadFloat calls
    // read them, for as long as each is a plain number that the buffer holds with the blank after
    // it; the line end is not passed and nothing raises. Answers how many were read: the general
    // readers go on from there, for a number on a later line, of another form or not yet read in.
    std::size_t ReadIntegersOnLine(std::int32_t* Values, std::size_t Count);
    std::size_t ReadFloatsOnLine(double* Values, std::size_t Count);
    // IntegerCount integers and then FloatCount numbers of the current line, read as that many
    // ReadInteger and ReadFloat calls read them, and the rest of the line skipped as SkipLine
    // skips it: a record line in one call. Only where the buffer holds the whole line and each
    // number is of a form that ReadIntegersOnLine or ReadFloatsOnLine takes; otherwise the
    // answer is false, nothing moves or raises (the outputs may be written), and the general
    // readers take the line from where it was.
    bool ReadLineOfNumbers(std::int32_t* Integers, std::size_t IntegerCount, double* Floats,
                           std::size_t FloatCount);

    // --- Writing ---
    void Write(std::string_view S);
    void WriteLine(std::string_view S = std::string_view());
    // Write(I:Width): right-aligned in at least Width characters.
    void WriteInteger(std::int64_t Value, int Width = 0);
    // Write(X:Width:Decimals): fixed notation, right-aligned in at least Width characters.
    void WriteFloat(double Value, int Width, int Decimals);
    // Write(X): the 23-character scientific form.
    void WriteFloat(double Value);

private:
    enum class TMode { Closed, ReadFile, ReadText, WriteFile, WriteText };

    void OpenForWriting(const std::string& FileName, TPlatformFile::TMode Mode);
    void CheckInput() const
    {
        if (FMode != TMode::ReadFile && FMode != TMode::ReadText)
            Fail("File not open for input", std::string());
    }
    void CheckOutput();
    // Makes at least Count bytes available after the position unless the file ends first.
    bool Ensure(std::size_t Count);
    bool AtLineEnd();
    // Makes the whole current line available after the position; answers its length up to the
    // LF, or up to the end of the input when no LF follows.
    std::size_t BufferLine();
    // The next token, in the buffer until the next read.
    std::string_view ReadToken();
    // ReadToken where the buffer ends before the token does, or holds no token.
    std::string_view ReadTokenRefilling();
    // Moves past the blanks and line ends that the buffer holds; answers the position.
    std::size_t SkipBufferedBlanks();
    // A number read in place that stops at End is a whole token: a blank follows it in the
    // buffer, or the input ends there.
    bool EndsBufferedToken(const char* End) const noexcept
    {
        return IsBlankByte(*End) && (End != FIn.data() + FIn.size() || FInEnded);
    }
    static bool IsBlankByte(char C) noexcept { return static_cast<unsigned char>(C) <= ' '; }
    // Ensure, without a call while the bytes are there.
    bool Available(std::size_t Count) { return FIn.size() - FPos >= Count || Ensure(Count); }
    // Starts reading: the position at the first line.
    void StartInput();
    // Moves the position past the LF at Index of the buffer, ending the current line.
    void PassLineEnd(std::size_t Index);
    // Raises when the current line, up to Index of the buffer, is longer than the bound.
    void CheckLineLength(std::size_t Index) const
    {
        if (FInOffset + Index - FLineStart > FMaxLineLength) FailLineLength();
    }
    [[noreturn]] void FailLineLength() const;
    void Flush();
    [[noreturn]] void Fail(std::string_view What, const std::string& Reason) const;

    // The bytes read and not yet passed, with a NUL after them. A refill reads into room kept
    // from the refills before, so that only growth clears memory, not every read.
    class TInput {
    public:
        const char* data() const noexcept { return FStore.data(); }
        std::size_t size() const noexcept { return FSize; }
        char operator[](std::size_t Index) const noexcept { return FStore[Index]; }
        // The first C at or after Pos; npos when none.
        std::size_t find(char C, std::size_t Pos) const noexcept;
        void clear() noexcept
        {
            FStore.clear();
            FSize = 0;
        }
        void Assign(std::string Text) noexcept
        {
            FStore = std::move(Text);
            FSize = FStore.size();
        }
        // Drops the first Count bytes.
        void EraseFront(std::size_t Count) noexcept;
        // Room for Count bytes after the held ones; Commit keeps the first Count written there.
        char* Room(std::size_t Count);
        void Commit(std::size_t Count) noexcept;

    private:
        // At least FSize + 1 characters when FSize > 0; FStore[FSize] is NUL.
        std::string FStore;
        std::size_t FSize = 0;
    };

    TMode FMode = TMode::Closed;
    std::string FName;
    TPlatformFile FFile;
    TInput FIn;
    std::size_t FPos = 0;
    bool FInEnded = false;
    // Where FIn begins in the input, where the current line begins, and its number.
    std::uint64_t FInOffset = 0;
    std::uint64_t FLineStart = 0;
    std::uint64_t FLineNumber = 1;
    std::size_t FMaxLineLength = DefaultMaxLineLength;
    std::string FOut;
};

// The plain forms of ReadInteger and ReadFloat, read in place from Text, which a character
// that continues neither form ends (a NUL at the latest): an optional sign and one to ten
// digits; an optional sign and one to fifteen digits with at most one '.' among them. Answer
// where the number stops, or null for a text of neither form (which may still be a number) with
// Value untouched. Where the number is the whole text, TryStrToInt and TryStrToFloat with '.'
// read the same value from it.
const char* ScanPlainInteger(const char* Text, std::int32_t& Value) noexcept;
const char* ScanPlainDecimal(const char* Text, double& Value) noexcept;

// The writing forms of numbers, with '.' whatever the process-wide decimal separator:
// "%4d" is FormatInteger(V, 4), "%13.3f" is FormatFixed(V, 13, 3); both right-aligned in at
// least Width characters. FormatFixed keeps the fixed form at every magnitude.
std::string FormatInteger(std::int64_t Value, int Width);
std::string FormatFixed(double Value, int Width, int Decimals);
// " 1.50000000000000E+0003": a blank or '-', one digit, 14 decimals, a signed four-digit
// exponent; 23 characters.
std::string FormatScientific(double Value);

}  // namespace vlk
