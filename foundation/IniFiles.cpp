/*
 * Turns integers, Booleans and floating values into the text entries of the underlying name=value
 * file and back, and reports file failures as exceptions. Every typed read and write goes through
 * ReadString or WriteString, so a malformed entry reads as the default. Nothing here writes to
 * disk until UpdateFile is called.
 */
#include "IniFiles.h"

#include "FloatFormat.h"
#include "RunTime.h"

namespace vlk {

TMemIniFile::TMemIniFile(const std::string& FileName)
{
    std::string reason;
    if (!Load(FileName, reason)) throw EInOutError("Cannot open file \"" + FileName + "\". " + reason);
}

std::int32_t TMemIniFile::ReadInteger(std::string_view Section, std::string_view Name,
                                      std::int32_t Default) const
{
    return StrToIntDef(ReadString(Section, Name, ""), Default);
}

void TMemIniFile::WriteInteger(std::string_view Section, std::string_view Name, std::int32_t Value)
{
    WriteString(Section, Name, IntToStr(Value));
}

bool TMemIniFile::ReadBool(std::string_view Section, std::string_view Name, bool Default) const
{
    // The default travels as 1 or 0, so it comes through the integer read unchanged.
    return ReadInteger(Section, Name, Default ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(std::string_view Section, std::string_view Name, bool Value)
{
    WriteString(Section, Name, Value ? "1" : "0");
}

double TMemIniFile::ReadFloat(std::string_view Section, std::string_view Name, double Default) const
{
    double value = 0;
    return TryStrToFloat(ReadString(Section, Name, ""), value) ? value : Default;
}

void TMemIniFile::WriteFloat(std::string_view Section, std::string_view Name, double Value)
{
    // FloatToStr keeps 15 significant digits, so 0.30000000000000004 is stored as 0.3.
    WriteString(Section, Name, FloatToStr(Value));
}

void TMemIniFile::UpdateFile()
{
    std::string reason;
    if (!Save(reason)) throw EInOutError("Cannot create file \"" + FileName() + "\". " + reason);
}

}  // namespace vlk
