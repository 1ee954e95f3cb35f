#pragma once
// The class library's in-memory ini file with its typed reads and writes, over the platform's
// name=value file. Failures of the file raise EInOutError.
//
// Spelling of the values: integers in decimal, Booleans as 1 and 0, floating values as the
// run-time's FloatToStr with the process-wide decimal separator (callers force '.').

#include "IniFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vlk {

class TMemIniFile : public TIniFile {
public:
    // In memory only.
    TMemIniFile() = default;
    // Reads FileName; a missing file gives an empty object. A file that cannot be read raises
    // EInOutError "Cannot open file "<name>". <reason>".
    explicit TMemIniFile(const std::string& FileName);

    // StrToIntDef of the text: Default when missing or no decimal integer.
    std::int32_t ReadInteger(std::string_view Section, std::string_view Name, std::int32_t Default) const;
    void WriteInteger(std::string_view Section, std::string_view Name, std::int32_t Value);
    // An integer that is not 0; "true" is no integer and gives Default.
    bool ReadBool(std::string_view Section, std::string_view Name, bool Default) const;
    void WriteBool(std::string_view Section, std::string_view Name, bool Value);
    // Read with the process-wide separator; Default when missing or no number.
    double ReadFloat(std::string_view Section, std::string_view Name, double Default) const;
    void WriteFloat(std::string_view Section, std::string_view Name, double Value);

    // Writes the content back to the file it was read from; raises EInOutError
    // "Cannot create file "<name>". <reason>" when that fails, the file then unchanged.
    void UpdateFile();
};

}  // namespace vlk
