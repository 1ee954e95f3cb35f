#pragma once
// Stands in for the class library's in-memory ini file: the sections of a name=value file,
// held in memory and written back whole. Reading and writing touch only the named value, so
// whatever else the file holds (other sections, other names, comments) survives a save.
//
// Layout: "[section]" lines, then "name=value" lines. Blanks around a section name, a name
// and a value are dropped, as are empty lines; a line that starts with ';' (a comment) or
// holds no '=' is kept where it stands. Section and value names compare
// without regard to ASCII case; the first of two equal names counts. Lines are read with LF
// or CR LF and written with CR LF; a CR or LF inside a written name or value becomes a blank,
// so that no value can break the layout.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TIniFile {
public:
    // Empty; tied to no file until Load.
    TIniFile() = default;
    virtual ~TIniFile() = default;
    TIniFile(const TIniFile&) = default;
    TIniFile& operator=(const TIniFile&) = default;

    // Ties the object to FileName and reads it. A missing file gives an empty object and
    // true; a file that cannot be read, or one larger than MaximumFileSize, answers false
    // with the reason and leaves the object empty and tied to no file.
    bool Load(const std::string& FileName, std::string& Reason);
    // Replaces the content by the lines of Text.
    void SetText(std::string_view Text);
    // The content in file form: every section, each followed by an empty line.
    std::string Text() const;
    // Writes Text() to the file: a new file beside it is renamed over it, so a reader never
    // sees half a file, and a failed save leaves the old one whole. An existing file keeps
    // its permissions; a new one gets 0644. False with the reason when that fails.
    bool Save(std::string& Reason) const;
    const std::string& FileName() const noexcept { return FFileName; }

    bool SectionExists(std::string_view Section) const;
    bool ValueExists(std::string_view Section, std::string_view Name) const;
    // The value, or Default when the section or the name is missing.
    std::string ReadString(std::string_view Section, std::string_view Name, std::string_view Default) const;
    // Replaces the value in place, or appends the name to its section, or appends the section.
    void WriteString(std::string_view Section, std::string_view Name, std::string_view Value);
    // The section names in file order.
    std::vector<std::string> ReadSections() const;
    // The value names of a section in file order.
    std::vector<std::string> ReadSection(std::string_view Section) const;

    // A settings file is a few kilobytes; anything this large is no such file.
    static constexpr std::size_t MaximumFileSize = 8u << 20;

private:
    struct TLine {
        // A name=value line when IsValue; otherwise Text is kept verbatim.
        bool IsValue = false;
        std::string Name;
        std::string Text;
    };
    struct TSection {
        std::string Name;
        std::vector<TLine> Lines;
    };

    static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);
    // The first of that name, or NoIndex.
    std::size_t SectionIndex(std::string_view Section) const;
    static std::size_t ValueIndex(const TSection& Section, std::string_view Name);
    const TLine* FindValue(std::string_view Section, std::string_view Name) const;

    std::string FFileName;
    // What stands before the first section.
    std::vector<std::string> FPreamble;
    std::vector<TSection> FSections;
};

}  // namespace vlk
