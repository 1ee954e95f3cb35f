/*
 * Writes and recognises the nine-line header of text files, searches folders by mask, makes
 * temporary files and directories, and checks DLL versions. WriteFileHeader and ReadFileHeader
 * depend on the same literals and line order, so they must change together. FindFiles works off a
 * stack that ScanFolder fills, and DeleteFiles acts on its result. The DLL version functions start
 * from LoadedModuleRecord, and CheckDllVersion turns a version that is too old into an exception.
 */
#include "KdFileUtils.h"

#include "Clock.h"
#include "FileSystem.h"
#include "KdDllExceptionClasses.h"
#include "KdDllUtils.h"
#include "KdRegistry.h"
#include "KdStrings.h"
#include "KdUtils.h"
#include "RunTime.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vlk {

namespace {

// The closing header line has this width too: 26 signs, 26 characters of text with its blanks, and
// 26 signs.
constexpr std::size_t HeaderWidth = 78;
// The reader knows the closing line by a run of this length, so it must match what the writer puts
// out.
constexpr std::size_t EndOfHeaderRun = 26;

std::string TwoDigits(int Value)
{
    std::string text = IntToStr(Value);
    return text.size() < 2 ? "0" + text : text;
}

// Digits separated by at most three dots, no part empty.
bool IsValidVersionText(std::string_view Text)
{
    if (Text.empty() || Text.back() == '.') return false;
    int dots = 0;
    bool partHasDigits = false;
    for (const char c : Text) {
        if (c == '.') {
            if (!partHasDigits || ++dots > 3) return false;
            partHasDigits = false;
        } else if (c >= '0' && c <= '9') {
            partHasDigits = true;
        } else {
            return false;
        }
    }
    return partHasDigits;
}

// Examines a header line: the program name and version text of its "CREATED BY" part.
bool ExamineHeaderLine(const std::string& Line, std::string& ProgramName, std::string& VersionText)
{
    // Cleared for each line, so nothing found in an earlier line remains.
    ProgramName.clear();
    VersionText.clear();
    std::string rest;
    std::size_t version = 0;
    if (const std::size_t at = Pos("CREATED BY : ", Line)) {
        // Pos counts from 1 and gives 0 for no match; 13 is the length of "CREATED BY : ". From
        // "CREATED BY : Demo version 1.20" the rest is "Demo version 1.20", which yields "Demo"
        // and "1.20".
        rest = Copy(Line, static_cast<std::ptrdiff_t>(at + 13), static_cast<std::ptrdiff_t>(Line.size()));
        version = Pos("version ", rest);
    } else if (const std::size_t low = Pos("created by ", LowerCase(Line))) {
        // The position comes from the lower-cased copy but cuts the original line, which keeps the
        // program name's own case. 11 is the length of "created by ".
        rest = Copy(Line, static_cast<std::ptrdiff_t>(low + 11), static_cast<std::ptrdiff_t>(Line.size()));
        if (rest.starts_with(": ")) rest.erase(0, 2);
        version = Pos("version ", LowerCase(rest));
    } else {
        return false;
    }
    if (version == 0) return false;
    ProgramName = Trim(Copy(rest, 1, static_cast<std::ptrdiff_t>(version) - 1));
    // 8 is the length of "version ". Spaces are removed before the check, so "1. 20" is accepted
    // as "1.20".
    VersionText = RemoveSpaces(
        Copy(rest, static_cast<std::ptrdiff_t>(version + 8), static_cast<std::ptrdiff_t>(rest.size())));
    return IsValidVersionText(VersionText);
}

// Major * 100 + minor * 10 of a version text (a negative major counts 0, a missing minor adds
// nothing); false when a part or the number does not fit an integer.
bool VersionNumberOf(const std::string& VersionText, int& Number)
{
    int major = 0, minor = 0, release = 0, build = 0;
    try {
        SplitVersionString(VersionText, major, minor, release, build);
    } catch (const EConvertError&) {
        return false;
    }
    // Computed in 64 bits so that a large major cannot overflow before the range check. Version
    // "2.5" gives 2 * 100 + 5 * 10 = 250.
    const std::int64_t wide = std::int64_t{std::max(major, 0)} * 100 + std::int64_t{std::max(minor, 0)} * 10;
    if (wide > std::numeric_limits<int>::max()) return false;
    Number = static_cast<int>(wide);
    return true;
}

// --- File search ------------------------------------------------------------------------

bool MatchesFrom(std::string_view Name, std::string_view Mask)
{
    // Iterative wildcard match with one back-tracking point for the last '*'.
    std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    // On a mismatch the last '*' takes one more character and matching resumes after it. With
    // "abcbc" and "*bc", the star first takes "a" and "bc" matches, but the name goes on; the star
    // then grows to "abc" and the final "bc" fits.
    while (n < Name.size()) {
        if (m < Mask.size() && (Mask[m] == '?' || AsciiLower(Mask[m]) == AsciiLower(Name[n]))) {
            ++n;
            ++m;
        } else if (m < Mask.size() && Mask[m] == '*') {
            // The star starts out matching nothing. An earlier star need not be remembered, since
            // the latest one can absorb whatever it could.
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < Mask.size() && Mask[m] == '*') ++m;
    // Only trailing stars may be left over once the name is used up; "ab" does not match "ab?".
    return m == Mask.size();
}

bool MatchesMask(std::string_view Name, std::string_view Mask)
{
    // "*.*" must also match names without a dot, which the general matcher would refuse.
    if (Mask == "*.*" || Mask == "*") return true;
    return MatchesFrom(Name, Mask);
}

// A pending path of the search: a folder still to be scanned or a file already matched. The
// comparison serves AddUnlessPresent.
struct TWorkItem {
    std::string Path;
    bool IsFolder = false;
    bool operator==(const TWorkItem&) const = default;
};

void AddUnlessPresent(std::vector<TWorkItem>& Work, TWorkItem Item)
{
    if (std::find(Work.begin(), Work.end(), Item) == Work.end()) Work.push_back(std::move(Item));
}

// Folder must be empty or end in "/", since entry names are appended directly. Subfolders ignore
// the mask, which applies to file names only.
void ScanFolder(const std::string& Folder, const std::string& Mask, int Attributes,
                std::vector<TWorkItem>& Work)
{
    std::vector<TDirectoryEntry> entries;
    std::string reason;
    // A folder that cannot be listed adds nothing, and the search goes on with the others.
    if (!ListDirectory(Folder, entries, reason)) return;
    // The system's order is arbitrary; sorting makes the result the same everywhere.
    std::sort(entries.begin(), entries.end(), [](const TDirectoryEntry& A, const TDirectoryEntry& B) {
        // Names that differ only in case compare equal without regard to case, so the exact
        // comparison settles their order.
        const int order = CompareText(A.Name, B.Name);
        return order != 0 ? order < 0 : A.Name < B.Name;
    });
    // Folders go in before files, so the files lie on top of the stack and are taken first.
    if (Attributes & faDirectory)
        for (const TDirectoryEntry& entry : entries)
            if (entry.IsDirectory) AddUnlessPresent(Work, {Folder + entry.Name + "/", true});
    for (const TDirectoryEntry& entry : entries)
        if (entry.IsRegularFile && MatchesMask(entry.Name, Mask))
            AddUnlessPresent(Work, {Folder + entry.Name, false});
}

std::string ExtensionOf(std::string_view FileName)
{
    // Looking for separators as well keeps a dot in a folder name from counting: "a.b/c" has no
    // extension, "x.tar.gz" has ".gz".
    const std::size_t cut = FileName.find_last_of("/\\.");
    if (cut == std::string_view::npos || FileName[cut] != '.') return std::string();
    return std::string(FileName.substr(cut));
}

}  // namespace

// --- Header block -----------------------------------------------------------------------

std::string ShortDateText(const TLocalTime& T)
{
    return IntToStr(T.Month) + "/" + IntToStr(T.Day) + "/" + IntToStr(T.Year);
}

std::string LongTimeText(const TLocalTime& T)
{
    // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells them apart.
    const int hour = T.Hour % 12 == 0 ? 12 : T.Hour % 12;
    return IntToStr(hour) + ":" + TwoDigits(T.Minute) + ":" + TwoDigits(T.Second) +
           (T.Hour < 12 ? " AM" : " PM");
}

void WriteFileHeader(TextFile& F, const std::string& FileName, const std::string& Title,
                     const std::string& Company, const std::string& License, const std::string& ProgramName,
                     const std::string& Version)
{
    // Read once, so the date and time lines belong to the same moment even around midnight.
    const TLocalTime now = LocalNow();
    const std::string run(EndOfHeaderRun, '=');
    F.WriteLine(Title);
    F.WriteLine(std::string(HeaderWidth, '='));
    F.WriteLine("COMPANY    : " + Company);
    F.WriteLine("LICENSE    : " + License);
    F.WriteLine("DATE       : " + ShortDateText(now));
    F.WriteLine("TIME       : " + LongTimeText(now));
    F.WriteLine("FILENAME   : " + FileName);
    // ExamineHeaderLine searches for "CREATED BY : " and "version " exactly as spelled here.
    F.WriteLine("CREATED BY : " + ProgramName + " " + "version " + Version);
    F.WriteLine(run + "    BEGINNING OF DATA     " + run);
}

// LineCount is added to, not reset, so the caller sets its starting value. A header from
// WriteFileHeader adds 9.
bool ReadFileHeader(TextFile& F, std::string& ProgramName, int& VersionNumber, int& LineCount)
{
    // This name stands only when reading fails before a line has been examined, and it is returned
    // in upper case.
    ProgramName = "Unknown";
    VersionNumber = 0;
    bool result = false;
    try {
        std::string line;
        // Skips to the FILENAME line. This also passes the second line, whose 78 signs would
        // otherwise be taken for the end of the header.
        for (int i = 0; i < 7; ++i) {
            line = F.ReadLine();
            ++LineCount;
        }
        const std::string run(EndOfHeaderRun, '=');
        std::string versionText;
        for (;;) {
            // Each pass overwrites the result of the one before, so the line directly above the
            // closing run decides the outcome.
            result = ExamineHeaderLine(line, ProgramName, versionText);
            line = F.ReadLine();
            ++LineCount;
            if (Pos(run, line) > 0 || F.Eof()) break;
        }
        // End of file means that no closing run was found or that nothing follows it; neither
        // counts as a header.
        if (F.Eof()) result = false;
        if (!VersionNumberOf(versionText, VersionNumber)) result = false;
    } catch (...) {
        // A header that cannot be read is no header; the caller learns it from the result.
    }
    ProgramName = UpperCase(ProgramName);
    return result;
}

// --- Version resources ------------------------------------------------------------------

std::string GetVersionResourceString(const std::string& FileName, int Kind)
{
    const TVersionRecord* record = LoadedModuleRecord(FileName);
    if (!record || (Kind != 1 && Kind != 2)) return std::string();
    const std::optional<std::string> text = record->Find(Kind == 1 ? "FileVersion" : "ProductVersion");
    int major = 0, minor = 0, release = 0, build = 0;
    if (text) SplitDllVersion(*text, major, minor, release, build);
    return Format("%d.%d.", {major, minor}) + Format("%d.%d", {release, build});
}

std::string GetFileVersionString(const std::string& FileName)
{
    return GetVersionResourceString(FileName, 1);
}

std::string GetComServerPath(const std::string& ClassID)
{
    TDRegistry registry;
    registry.SetRootKey(TRegistryRoot::ClassesRoot);
    // An unregistered class gives an empty path, not an error.
    if (!registry.OpenKeyReadOnly("CLSID\\" + ClassID + "\\InprocServer32")) return std::string();
    return registry.ReadStringDef("", std::string());
}

// --- Temporary files --------------------------------------------------------------------

std::string GetTempDirectory() { return TempDirectory(); }

std::string CreateTempFileName(const std::string& Prefix)
{
    std::string name;
    std::string reason;
    // Failure gives an empty name, whereas CreateTempDirectory raises, so callers must test the
    // result.
    return MakeTempFile(GetTempDirectory() + Prefix, ".tmp", name, reason) ? name : std::string();
}

std::string CreateTempDirectory(const std::string& Prefix)
{
    const std::string pattern = GetTempDirectory() + Prefix;
    std::string name;
    std::string reason;
    if (!MakeTempDirectory(pattern, name, reason))
        throw EInOutError("Cannot create directory \"" + pattern + "XXXXXX\". " + reason);
    // The trailing "/" lets callers append file names directly.
    return name + "/";
}

// --- File search ------------------------------------------------------------------------

std::optional<std::vector<std::string>> FindFiles(const std::string& Folder, const std::string& Mask,
                                                  int Attributes)
{
    // An empty Folder stays empty, so the paths found have no folder in front.
    const std::string root = Folder.empty() || Folder.back() == '/' ? Folder : Folder + "/";
    std::vector<TWorkItem> work;
    ScanFolder(root, Mask, Attributes, work);
    std::vector<std::string> result;
    // Takes from the back, so each folder's files come out in reverse name order, ahead of its
    // subfolders. With a.txt, b.txt and sub, the result is b.txt, a.txt, then the files of sub.
    while (!work.empty()) {
        TWorkItem item = std::move(work.back());
        work.pop_back();
        if (item.IsFolder)
            ScanFolder(item.Path, Mask, Attributes, work);
        else
            result.push_back(std::move(item.Path));
    }
    // No match is reported as no value, so a returned list has at least one path.
    if (result.empty()) return std::nullopt;
    return result;
}

int DeleteFiles(const std::string& Folder, const std::string& Mask, int Attributes)
{
    const std::optional<std::vector<std::string>> files = FindFiles(Folder, Mask, Attributes);
    if (!files) return 0;
    for (auto it = files->rbegin(); it != files->rend(); ++it) {
        std::string reason;
        DeleteFile(*it, reason);
    }
    // Counts the files found, whatever the single deletions gave.
    return static_cast<int>(files->size());
}

// --- Database kinds ---------------------------------------------------------------------

bool IsAccessDatabaseFile(std::string_view FileName) { return SameText(ExtensionOf(FileName), ".mdb"); }

bool IsInterbaseDatabaseFile(std::string_view FileName)
{
    const std::string extension = ExtensionOf(FileName);
    return SameText(extension, ".gdb") || SameText(extension, ".fdb");
}

// --- DLL versions -----------------------------------------------------------------------

bool GetDllVersionNumbers(const std::string& DllName, int& Major, int& Minor, int& Release, int& Build)
{
    // Set first, so the numbers are 0 both for an unknown module and for a record without a file
    // version; only the result tells the two apart.
    Major = Minor = Release = Build = 0;
    const TVersionRecord* record = LoadedModuleRecord(DllName);
    if (!record) return false;
    if (const std::optional<std::string> version = record->Find("FileVersion"))
        SplitDllVersion(*version, Major, Minor, Release, Build);
    return true;
}

void CheckDllVersion(const std::string& DllName, const std::string& RequiredVersion)
{
    int major = 0, minor = 0, release = 0, build = 0;
    // A module that is not loaded passes without an error; only a loaded one can be too old.
    if (!GetDllVersionNumbers(DllName, major, minor, release, build)) return;
    // The numbers are put back into dotted form, so a record text of "1,2,3,4" is compared and
    // shown as 1.2.3.4.
    const std::string installed = Format("%d.%d.%d.%d", {major, minor, release, build});
    if (IsOlderVersion(installed, RequiredVersion))
        throw EGEFLibError(Format(InterfaceText(TextVersionRequired), {RequiredVersion, DllName, installed}));
}

}  // namespace vlk
