/*
 * Keeps an ordered list of "Name=Value" lines, one per name, together with a begin and an end
 * marker text. Setting and reading a value share one name search, so both match names alike. The
 * process-wide instance has to be created by InitializeKdFileVersion before use and is released by
 * FinalizeKdFileVersion.
 */
#include "KdFileVersion.h"

#include "RunTime.h"

namespace vlk {

TProcessInstance<TDFileVersion> FileVersionData;

void InitializeKdFileVersion() { FileVersionData.Create(); }

void FinalizeKdFileVersion() { FileVersionData.Free(); }

namespace {

// The index of the line named Name, or -1.
std::ptrdiff_t IndexOfName(const std::vector<std::string>& Lines, const std::string& Name)
{
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const std::size_t equals = Lines[i].find('=');
        // Only the text before the first '=' is compared, so a Name that itself holds '=' never
        // matches; a line without '=' is passed over.
        if (equals != std::string::npos && SameText(std::string_view(Lines[i]).substr(0, equals), Name))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

}  // namespace

TDFileVersion::TDFileVersion() : FBeginMarker("[VERSION]"), FEndMarker("[END OF VERSION]") {}

void TDFileVersion::Clear() { FValues.clear(); }

void TDFileVersion::SetValue(const std::string& Name, int Value)
{
    std::string line = Name + "=" + IntToStr(Value);
    const std::ptrdiff_t index = IndexOfName(FValues, Name);
    // With "Soil=3" stored, setting "SOIL" to 4 leaves "SOIL=4" in the same place, in the new
    // spelling.
    if (index >= 0)
        FValues[static_cast<std::size_t>(index)] = std::move(line);
    else
        FValues.push_back(std::move(line));
}

std::string TDFileVersion::GetValue(const std::string& Name) const
{
    const std::ptrdiff_t index = IndexOfName(FValues, Name);
    if (index < 0) return std::string();
    const std::string& line = FValues[static_cast<std::size_t>(index)];
    // The search returns only lines that hold '=', so find succeeds here.
    return line.substr(line.find('=') + 1);
}

void TDFileVersion::SetMarkers(std::string Begin, std::string End)
{
    FBeginMarker = std::move(Begin);
    FEndMarker = std::move(End);
}

}  // namespace vlk
