/*
 * Reads a text table of low and high soil parameter values into an array indexed by soil type,
 * admixture and consistency, and builds display names for two fixed selections of combinations.
 * The constructor chooses a file name and calls Load, which falls back to the program folder,
 * reads the table and then fills the name lists. Each data line passes through ReadDataLine, which
 * turns its keys into indexes by their position in the constant key tables. Those positions
 * therefore tie together the file, the value array, the texts and the combination lists.
 */
#include "KdNEN6740Table1.h"

#include "FileSystem.h"
#include "KdFileUtils.h"
#include "TextFile.h"

#include <span>
#include <utility>

namespace vlk {

namespace {

// The position of a key is the first index of the value array and the SoilType number in the
// combination lists; reordering the keys changes what those numbers mean.
constexpr std::string_view SoilTypeKeys[Table1SoilTypeCount] = {
    "Gravel", "Sand", "Loam", "Clay", "Peat", "BGravel", "BSand", "BLoam", "BClay", "BPeat",
};
// The soil type texts are the keys themselves.
constexpr std::string_view AdmixtureKeys[Table1AdmixtureCount] = {
    "SlightlySilty", "VerySilty", "Clean",        "SlightlySandy",
    "VerySandy",     "Organic",   "NotPreloaded", "ModeratePreloaded",
};
// Runs parallel to AdmixtureKeys, as the abbreviations below do: index 3 is "SlightlySandy",
// "slightly sandy" and "sl san". A change to one needs the same change in the others.
constexpr std::string_view AdmixtureTexts[Table1AdmixtureCount] = {
    "slightly silty", "very silty", "clean",         "slightly sandy",
    "very sandy",     "organic",    "not preloaded", "moderate preloaded",
};
constexpr std::string_view AdmixtureAbbreviations[Table1AdmixtureCount] = {
    "sl sil", "ve sil", "clean", "sl san", "ve san", "organ", "not pl", "mod pl",
};
constexpr std::string_view ConsistencyKeys[Table1ConsistencyCount] = {
    "Loose", "Moderate", "Stiff", "Weak", "ModStiff",
};
constexpr std::string_view ConsistencyTexts[Table1ConsistencyCount] = {
    "loose", "moderate", "stiff", "weak", "modstiff",
};
// The position is the index into Low and High of a value, so "Phi" is stored at 9.
constexpr std::string_view ParameterKeys[Table1ParameterCount] = {
    "GamDry",
    "GamWet",
    "qc",
    "Cp",
    "Cs",
    "Cc",
    "Ca",
    "Csw",
    "E",
    "Phi",
    "Cohesion",
    "Fundrained",
    "BeddingCon",
    "PreconKoppejanType",
    "POP",
    "Drained",
    "MatType",
    "Cv",
    "PermeabilityHorFactor",
    "PermHorAsFactor",
    "PermType",
    "StorageType",
    "PriCompIndex",
    "SecCompIndex",
    "SecCompRate",
};

// Three indexes into the key tables above, not checked until CombinationName looks up their texts.
struct TCombination {
    int SoilType;
    int Admixture;
    int Consistency;
};

// {1, 2, 2} is Sand, Clean, Stiff and is shown as "Sand, clean, stiff". Some triples occur more
// than once, so a name does not identify a single position in the list.
constexpr TCombination Combinations[] = {
    {0, 0, 1}, {1, 2, 2}, {1, 0, 1}, {1, 1, 0}, {2, 4, 2}, {2, 3, 3}, {3, 4, 2},
    {3, 3, 1}, {3, 2, 2}, {3, 2, 3}, {3, 5, 1}, {3, 5, 3}, {4, 7, 1}, {4, 6, 3},
    {4, 6, 3}, {6, 1, 1}, {8, 2, 1}, {9, 3, 3}, {1, 1, 0}, {3, 2, 3}, {4, 6, 3},
};

// A second selection in the same coding, with its own order: {0, 1, 1} becomes "Gravel, ve sil,
// moderate".
constexpr TCombination Combinations2[] = {
    {0, 1, 1}, {0, 0, 1}, {3, 2, 1}, {3, 5, 1}, {3, 3, 1}, {3, 4, 2}, {2, 3, 1},
    {2, 4, 2}, {1, 2, 1}, {1, 0, 1}, {1, 1, 0}, {4, 7, 1}, {4, 6, 3},
};

[[noreturn]] void IndexError(int Index)
{
    throw EListError(Format("List index out of bounds (%d)", {Index}));
}

std::string_view At(std::span<const std::string_view> Table, int I)
{
    // The sign is tested first, because a negative index cast to size_t would become a huge
    // number.
    if (I < 0 || static_cast<std::size_t>(I) >= Table.size()) IndexError(I);
    return Table[static_cast<std::size_t>(I)];
}

// The index of the key equal to the trimmed Text, -1 when there is none.
int Find(std::span<const std::string_view> Keys, std::string_view Text)
{
    const std::string key = Trim(Text);
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (SameText(Keys[i], key)) return static_cast<int>(i);
    return -1;
}

// The text before the first blank, trimmed; Rest loses it and the blanks after it.
std::string TakeField(std::string& Rest)
{
    // Only a space ends a field; a tab between two fields would leave them joined. From "Sand
    // Clean Loose" the field is "Sand" and Rest becomes "Clean Loose".
    const std::size_t blank = Rest.find(' ');
    std::string field = Trim(std::string_view(Rest).substr(0, blank));
    // The last field needs its own case: npos + 1 wraps to 0, so the substr would return the whole
    // text again instead of nothing.
    Rest = blank == std::string::npos ? std::string() : Trim(std::string_view(Rest).substr(blank + 1));
    return field;
}

}  // namespace

TDNEN6740Table1::TDNEN6740Table1(std::string FileName, bool IsBelgian, TDataFileFolders Folders)
    : Loaded(false),
      FileName(std::move(FileName)),
      IsBelgian(IsBelgian),
      FFolders(std::move(Folders)),
      FValues(std::make_unique<TTable1Values>())
{
    // The parameter has the member's name and has already been moved from, hence this->.
    if (this->FileName.empty() && !FFolders.CommonFiles.empty())
        this->FileName = WithTrailingSeparator(FFolders.CommonFiles) + NEN6740Table1FileName;
    // An error in the table leaves the constructor as an exception, so no object comes into being.
    Load();
}

TDNEN6740Table1::TDNEN6740Table1(std::string FileName, bool IsBelgian)
    : TDNEN6740Table1(std::move(FileName), IsBelgian, ProcessDataFileFolders())
{}

void TDNEN6740Table1::Load()
{
    // The fallback replaces FileName itself, so error messages name the file that is really read.
    // It also applies when a given name does not exist.
    if ((FileName.empty() || !FileExists(FileName)) && !FFolders.Program.empty())
        FileName = WithTrailingSeparator(FFolders.Program) + NEN6740Table1FileName;
    // Must be set before ReadTable, since the key lookups raise errors with this text.
    ErrorPrefix = "Error reading " + FileName;
    ReadTable();
    FillNameLists();
}

void TDNEN6740Table1::ReadTable()
{
    // Stays false when the file is missing or reading raises; it turns true only at the end.
    Loaded = false;
    for (auto& admixtures : *FValues)
        for (auto& consistencies : admixtures)
            for (TTable1Value& value : consistencies) {
                // -1 marks a value that the file does not give. Filling everything first also
                // keeps values of an earlier read from surviving a new one.
                value.Low.fill(-1.0);
                value.High.fill(-1.0);
            }

    const TDecimalSeparatorGuard separator('.');
    if (FileName.empty() || !FileExists(FileName)) return;
    TextFile F;
    F.Reset(FileName);
    // An empty file has no header to read; it still counts as loaded, with every value at -1.
    if (!F.Eof()) {
        std::string programName;
        int versionNumber = 0;
        int headerLines = 0;
        ReadFileHeader(F, programName, versionNumber, headerLines);
        // Counts the lines read in this loop, blank and '#' lines included, but not the header
        // lines.
        int lineNumber = 0;
        try {
            while (!F.Eof()) {
                const std::string line = Trim(F.ReadLine());
                ++lineNumber;
                if (line.empty() || line.front() == '#') continue;
                ReadDataLine(line);
            }
        } catch (const std::exception& e) {
            // Adds the file and line to whatever went wrong in a data line. Errors from the header
            // arise outside this try and pass on unchanged.
            throw ETable1Error(Format("Error reading %s\r\nLine %d\r\n%s", {FileName, lineNumber, e.what()}));
        }
    }
    F.Close();
    Loaded = true;
}

void TDNEN6740Table1::ReadDataLine(const std::string& Line)
{
    // "Sand Clean Loose Phi 30 32.5" stores 30 in Low[9] and 32.5 in High[9] of the entry
    // [1][2][0].
    std::string rest = Line;
    const int soilType = SoilTypeIndex(TakeField(rest));
    const int admixture = AdmixtureIndex(TakeField(rest));
    const int consistency = ConsistencyIndex(TakeField(rest));
    const int parameter = ParameterIndex(TakeField(rest));
    const double low = StrToFloat(TakeField(rest), '.');
    const double high = StrToFloat(rest, '.');
    // Reached only after all six fields are converted, so a bad line changes nothing. A later line
    // for the same keys overwrites an earlier one.
    TTable1Value& value = (*FValues)[soilType][admixture][consistency];
    value.Low[parameter] = low;
    value.High[parameter] = high;
}

void TDNEN6740Table1::FillNameLists()
{
    // Cleared first so that another Load does not double the lists. The names come from constants
    // and are filled even when no table file was found.
    CombinationNames.clear();
    for (const TCombination& c : Combinations)
        CombinationNames.push_back(CombinationName(c.SoilType, c.Admixture, c.Consistency));
    CombinationNames2.clear();
    for (const TCombination& c : Combinations2)
        CombinationNames2.push_back(CombinationName(c.SoilType, c.Admixture, c.Consistency));
}

int TDNEN6740Table1::SoilTypeIndex(std::string_view Text) const
{
    const int index = Find(SoilTypeKeys, Text);
    // The message does not show the unknown key; during a read, ReadTable adds the line number.
    if (index < 0) throw ETable1Error(ErrorPrefix);
    return index;
}

int TDNEN6740Table1::AdmixtureIndex(std::string_view Text) const
{
    const int index = Find(AdmixtureKeys, Text);
    if (index < 0) throw ETable1Error(ErrorPrefix);
    return index;
}

int TDNEN6740Table1::ConsistencyIndex(std::string_view Text) const
{
    const int index = Find(ConsistencyKeys, Text);
    if (index < 0) throw ETable1Error(ErrorPrefix);
    return index;
}

int TDNEN6740Table1::ParameterIndex(std::string_view Text) const
{
    const int index = Find(ParameterKeys, Text);
    if (index < 0) throw ETable1Error("Unknown parameter: " + std::string(Text));
    return index;
}

std::string TDNEN6740Table1::SoilTypeText(int I) { return std::string(At(SoilTypeKeys, I)); }
std::string TDNEN6740Table1::AdmixtureText(int I) { return std::string(At(AdmixtureTexts, I)); }
std::string TDNEN6740Table1::AdmixtureAbbreviation(int I)
{
    return std::string(At(AdmixtureAbbreviations, I));
}
std::string TDNEN6740Table1::ConsistencyText(int I) { return std::string(At(ConsistencyTexts, I)); }
std::string TDNEN6740Table1::ParameterKey(int I) { return std::string(At(ParameterKeys, I)); }

std::string TDNEN6740Table1::CombinationName(int SoilType, int Admixture, int Consistency)
{
    return SoilTypeText(SoilType) + ", " + AdmixtureAbbreviation(Admixture) + ", " +
           ConsistencyText(Consistency);
}

const TTable1Value& TDNEN6740Table1::Value(int SoilType, int Admixture, int Consistency) const
{
    // Each index is checked by itself, so the error reports the one out of range; the array access
    // below does no checking.
    if (SoilType < 0 || SoilType >= Table1SoilTypeCount) IndexError(SoilType);
    if (Admixture < 0 || Admixture >= Table1AdmixtureCount) IndexError(Admixture);
    if (Consistency < 0 || Consistency >= Table1ConsistencyCount) IndexError(Consistency);
    return (*FValues)[SoilType][Admixture][Consistency];
}

}  // namespace vlk
