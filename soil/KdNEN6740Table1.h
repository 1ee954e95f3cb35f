#pragma once
// Table 1 of NEN 6740: characteristic low and high values of soil parameters per soil type,
// admixture and consistency, read from a data file:
//
//   the standard header block, closed by a line with 26 '='
//   # comment lines and blank lines are skipped
//   Clay Clean Weak Phi 17.5 22.5       soil type, admixture, consistency, parameter, low, high
//
// Fields are separated by one or more blanks, keys compare without regard to ASCII case and
// numbers use '.' as decimal separator; a later line for the same cell overrides an earlier one.

#include "KdDataFileFolders.h"
#include "RunTime.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

// A data file that cannot be read, or a key the table does not know.
class ETable1Error : public Exception {
public:
    using Exception::Exception;
};

inline constexpr int Table1SoilTypeCount = 10;
inline constexpr int Table1AdmixtureCount = 8;
inline constexpr int Table1ConsistencyCount = 5;
inline constexpr int Table1ParameterCount = 25;

// The values of one row, by parameter index; -1.0 where the file sets nothing.
struct TTable1Value {
    std::array<double, Table1ParameterCount> Low;
    std::array<double, Table1ParameterCount> High;
};

using TTable1Values =
    std::array<std::array<std::array<TTable1Value, Table1ConsistencyCount>, Table1AdmixtureCount>,
               Table1SoilTypeCount>;

// The file name of the table, and that of the Belgian table.
inline constexpr char NEN6740Table1FileName[] = "NEN6740Table1.dat";
inline constexpr char BelgianNEN6740Table1FileName[] = "BENNEN6740Table1.dat";

class TDNEN6740Table1 {
public:
    // Reads FileName, or with an empty FileName the table file in the common-files folder;
    // a file that does not exist is looked for in the program folder instead (see Load).
    // An error in the file raises ETable1Error.
    TDNEN6740Table1(std::string FileName, bool IsBelgian, TDataFileFolders Folders);
    // Over the process's folders.
    TDNEN6740Table1(std::string FileName, bool IsBelgian);

    // When FileName does not exist, FileName becomes the table file of the program folder;
    // then the table is read (every value -1.0 first) and the name lists filled. A missing
    // file leaves every value -1.0 and Loaded false, without error. An error in a data line
    // raises ETable1Error "Error reading <file>\r\nLine <n>\r\n<reason>", n counting the lines
    // after the header block from 1; Loaded stays false.
    void Load();

    // The index of the key equal to the trimmed Text (ASCII case ignored). An unknown key
    // raises ETable1Error with ErrorPrefix, an unknown parameter "Unknown parameter: " + Text.
    int SoilTypeIndex(std::string_view Text) const;
    int AdmixtureIndex(std::string_view Text) const;
    int ConsistencyIndex(std::string_view Text) const;
    int ParameterIndex(std::string_view Text) const;

    // The texts of the vocabulary; an index outside its table raises EListError.
    static std::string SoilTypeText(int I);
    static std::string AdmixtureText(int I);
    static std::string AdmixtureAbbreviation(int I);
    static std::string ConsistencyText(int I);
    static std::string ParameterKey(int I);
    // "<soil type text>, <admixture abbreviation>, <consistency text>".
    static std::string CombinationName(int SoilType, int Admixture, int Consistency);

    // The row of a soil type, admixture and consistency; indices outside their tables raise
    // EListError.
    const TTable1Value& Value(int SoilType, int Admixture, int Consistency) const;

    bool Loaded;
    std::string ErrorPrefix;
    std::string FileName;
    // 21 rows named by the built-in classification rules, and 13 further ones.
    std::vector<std::string> CombinationNames;
    std::vector<std::string> CombinationNames2;
    bool IsBelgian;

private:
    void ReadTable();
    void ReadDataLine(const std::string& Line);
    void FillNameLists();

    TDataFileFolders FFolders;
    // About 160 KB: kept on the heap.
    std::unique_ptr<TTable1Values> FValues;
};

}  // namespace vlk
