/*
 * Turns the text of a name=value file into preamble lines and an ordered list of sections, and
 * renders that list back as text. Load reads the bytes through ReadBounded and hands them to
 * SetText; Save renders them with Text and passes them to ReplaceFile. Look-ups go through
 * SectionIndex and ValueIndex, so reading and writing settle on the same entry when names repeat.
 * Changes stay in memory until Save, which needs an earlier successful Load for its file name.
 */
#include "IniFile.h"

#include "FileSystem.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlk {

namespace {

constexpr unsigned NewFileMode = 0644;

// Works on ASCII letters alone, whatever the locale, so the bytes of a UTF-8 letter such as "Ä"
// pass unchanged.
char Lower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; }

bool Same(std::string_view A, std::string_view B)
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (Lower(A[i]) != Lower(B[i])) return false;
    return true;
}

// Blanks and control characters at both ends, as the class library trims.
std::string_view Trimmed(std::string_view S)
{
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
    return S;
}

// A line break inside a name or value would end its line early in the file.
std::string OneLine(std::string_view S)
{
    std::string out(S);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

// The file's bytes, at most Limit of them. Missing stays false with Reason empty.
bool ReadBounded(const std::string& FileName, std::size_t Limit, std::string& Content, bool& Missing,
                 std::string& Reason)
{
    Missing = false;
    int fd = -1;
    do {
        fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A missing file counts as success, so that Load can tie the object to a file that the
        // first Save will create.
        if (errno == ENOENT) {
            Missing = true;
            return true;
        }
        Reason = OsErrorText(errno);
        return false;
    }
    struct stat info {};
    // Opening a directory for reading succeeds, so it is turned away here, before the first read.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        Reason = OsErrorText(EISDIR);
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // The text is taken before close, which may change errno.
            Reason = OsErrorText(errno);
            ::close(fd);
            return false;
        }
        // Tested before appending, so the text in memory stays within Limit; a file of exactly
        // Limit bytes passes. Counting what was read also holds for a file that grows meanwhile.
        if (bytes.size() + static_cast<std::size_t>(n) > Limit) {
            ::close(fd);
            Reason = OsErrorText(EFBIG);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    Content = std::move(bytes);
    return true;
}

}  // namespace

bool TIniFile::Load(const std::string& FileName, std::string& Reason)
{
    FFileName.clear();
    FPreamble.clear();
    FSections.clear();
    std::string text;
    bool missing = false;
    // Untied after a failure, so that no save can replace a file whose content was not read.
    if (!ReadBounded(FileName, MaximumFileSize, text, missing, Reason)) return false;
    FFileName = FileName;
    if (!missing) SetText(text);
    return true;
}

void TIniFile::SetText(std::string_view Text)
{
    FPreamble.clear();
    FSections.clear();
    std::size_t start = 0;
    while (start < Text.size()) {
        std::size_t end = Text.find('\n', start);
        // A last line without LF runs to the end of the text.
        if (end == std::string_view::npos) end = Text.size();
        std::string_view raw = Text.substr(start, end - start);
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = Trimmed(raw);
        if (line.empty()) continue;
        // "[ a ]" opens section "a". A repeated name opens a further section: look-ups find the
        // first, yet both are written back.
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            FSections.push_back({std::string(Trimmed(line.substr(1, line.size() - 2))), {}});
            continue;
        }
        // Before the first section even a name=value line is only kept as text, so no look-up
        // finds it.
        if (FSections.empty()) {
            FPreamble.emplace_back(line);
            continue;
        }
        TLine entry;
        // The first '=' divides the line: "a = b=c" gives the name "a" and the value "b=c".
        const std::size_t equals = line.find('=');
        if (line.front() != ';' && equals != std::string_view::npos) {
            entry.IsValue = true;
            entry.Name = std::string(Trimmed(line.substr(0, equals)));
            entry.Text = std::string(Trimmed(line.substr(equals + 1)));
        } else {
            entry.Text = std::string(line);
        }
        FSections.back().Lines.push_back(std::move(entry));
    }
}

// The empty line after each section does not pile up over repeated loads and saves, because
// SetText drops empty lines.
std::string TIniFile::Text() const
{
    std::string text;
    for (const std::string& line : FPreamble) text += line + "\r\n";
    for (const TSection& section : FSections) {
        text += "[" + section.Name + "]\r\n";
        for (const TLine& line : section.Lines) {
            if (line.IsValue) text += line.Name + "=";
            text += line.Text + "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

bool TIniFile::Save(std::string& Reason) const
{
    if (FFileName.empty()) {
        Reason = OsErrorText(ENOENT);
        return false;
    }
    unsigned mode = NewFileMode;
    struct stat info {};
    // The file is replaced by a new one, so the old permission bits must be carried over; the mask
    // leaves out the file type and the set-id bits.
    if (::stat(FFileName.c_str(), &info) == 0 && S_ISREG(info.st_mode)) mode = info.st_mode & 0777;
    return ReplaceFile(FFileName, Text(), mode, Reason);
}

std::size_t TIniFile::SectionIndex(std::string_view Section) const
{
    for (std::size_t i = 0; i < FSections.size(); ++i)
        if (Same(FSections[i].Name, Section)) return i;
    return NoIndex;
}

std::size_t TIniFile::ValueIndex(const TSection& Section, std::string_view Name)
{
    for (std::size_t i = 0; i < Section.Lines.size(); ++i)
        if (Section.Lines[i].IsValue && Same(Section.Lines[i].Name, Name)) return i;
    return NoIndex;
}

// The pointer leads into FSections and holds only until the content changes.
const TIniFile::TLine* TIniFile::FindValue(std::string_view Section, std::string_view Name) const
{
    const std::size_t s = SectionIndex(Section);
    if (s == NoIndex) return nullptr;
    const std::size_t v = ValueIndex(FSections[s], Name);
    return v == NoIndex ? nullptr : &FSections[s].Lines[v];
}

bool TIniFile::SectionExists(std::string_view Section) const { return SectionIndex(Section) != NoIndex; }

bool TIniFile::ValueExists(std::string_view Section, std::string_view Name) const
{
    return FindValue(Section, Name) != nullptr;
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Name,
                                 std::string_view Default) const
{
    const TLine* line = FindValue(Section, Name);
    // A value that is present but empty is returned as empty; Default stands in only for a missing
    // line.
    return line ? line->Text : std::string(Default);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Name, std::string_view Value)
{
    std::size_t s = SectionIndex(Section);
    if (s == NoIndex) {
        // The size before the push is the index of the section about to be added. The reference
        // below is taken only afterwards, since growing the vector may move its sections.
        s = FSections.size();
        FSections.push_back({OneLine(Section), {}});
    }
    TSection& section = FSections[s];
    const std::size_t v = ValueIndex(section, Name);
    if (v != NoIndex)
        section.Lines[v].Text = OneLine(Value);
    else
        section.Lines.push_back({true, OneLine(Name), OneLine(Value)});
}

std::vector<std::string> TIniFile::ReadSections() const
{
    std::vector<std::string> names;
    for (const TSection& section : FSections) names.push_back(section.Name);
    return names;
}

// An unknown section gives an empty list; comments and lines without '=' are left out.
std::vector<std::string> TIniFile::ReadSection(std::string_view Section) const
{
    std::vector<std::string> names;
    const std::size_t s = SectionIndex(Section);
    if (s != NoIndex)
        for (const TLine& line : FSections[s].Lines)
            if (line.IsValue) names.push_back(line.Name);
    return names;
}

}  // namespace vlk
