// The ini file. Any text reads; its written form reads back to the same sections, names and
// values and writes the same text; typed reads never raise; writing back a value as it was
// read changes nothing (unless it holds a lone CR, which a write turns into a blank); and a
// value written reads back as the file keeps it (on one line, without blanks at its ends).
#include "FuzzSupport.h"

#include "IniFiles.h"

using namespace vlk;

namespace {

// Blanks and control characters at both ends dropped, line breaks as blanks.
std::string AsKept(std::string_view Value)
{
    std::string out(Value);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    std::size_t begin = 0, end = out.size();
    while (begin < end && static_cast<unsigned char>(out[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(out[end - 1]) <= ' ') --end;
    return out.substr(begin, end - begin);
}

void CheckSameContent(const TMemIniFile& A, const TMemIniFile& B)
{
    FuzzCheck(A.ReadSections() == B.ReadSections(), "the written ini file reads back with other sections");
    for (const std::string& section : A.ReadSections()) {
        FuzzCheck(A.ReadSection(section) == B.ReadSection(section),
                  "the written ini file reads back with other names", section);
        for (const std::string& name : A.ReadSection(section))
            FuzzCheck(A.ReadString(section, name, "") == B.ReadString(section, name, ""),
                      "the written ini file reads back with another value", section + "/" + name);
    }
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    MustSucceed("the ini file raised", [&] {
        TMemIniFile first;
        first.SetText(input);
        const std::string written = first.Text();
        TMemIniFile second;
        second.SetText(written);
        CheckSameContent(first, second);
        FuzzCheckSameText(written, second.Text(), "the written ini file reads back to another text");

        for (const std::string& section : first.ReadSections())
            for (const std::string& name : first.ReadSection(section)) {
                (void)first.ReadInteger(section, name, 7);
                (void)first.ReadFloat(section, name, 0.5);
                (void)first.ReadBool(section, name, true);
                // A lone CR stays inside a value that is read, and becomes a blank when written.
                const std::string value = first.ReadString(section, name, "");
                if (value.find('\r') == std::string::npos) second.WriteString(section, name, value);
            }
        FuzzCheckSameText(written, second.Text(), "a value written back as it was read changed the file");

        // The input's own bytes as a value of a section of its own.
        TMemIniFile third;
        third.SetText(written);
        third.WriteString("Fuzz", "Value", input);
        TMemIniFile fourth;
        fourth.SetText(third.Text());
        FuzzCheckSameText(AsKept(input), fourth.ReadString("Fuzz", "Value", ""),
                          "a value written reads back otherwise than the file keeps it");

        const std::string path = PutScratchFile("settings.ini", input);
        TMemIniFile loaded(path);
        CheckSameContent(first, loaded);
    });
}
