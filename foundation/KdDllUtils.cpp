/*
 * Answers questions about loaded DLLs from this library's own version record, which tests can
 * swap, and splits version texts into four numbers. Lookups go through LoadedModuleRecord, so a
 * replaced record shows up in all of them.
 */
#include "KdDllUtils.h"

#include "FileSystem.h"
#include "KdDllExceptionClasses.h"
#include "RunTime.h"

#include <optional>

namespace vlk {

namespace {

// A separate flag is needed because a null replacement has a meaning of its own: the library then
// counts as not loaded.
bool OwnRecordReplaced = false;
const TVersionRecord* OwnRecordReplacement = nullptr;

}  // namespace

const TVersionRecord* LoadedModuleRecord(std::string_view DllName)
{
    if (!SameText(DllName, OwnDllName)) return nullptr;
    return OwnRecordReplaced ? OwnRecordReplacement : &ModuleVersionRecord();
}

void ReplaceOwnModuleRecord(const TVersionRecord* Record)
{
    OwnRecordReplaced = true;
    OwnRecordReplacement = Record;
}

void RestoreOwnModuleRecord()
{
    OwnRecordReplaced = false;
    OwnRecordReplacement = nullptr;
}

void GetDllVersionInfo(const std::string& DllName, std::string& FullPath, std::string& CompanyName,
                       std::string& FileVersion, std::string& LegalCopyright, std::string& LegalTrademarks,
                       std::string& ProductName)
{
    const TVersionRecord* record = LoadedModuleRecord(DllName);
    if (!record) throw EDllGeneralError("The dll could not be found.: " + DllName);
    FullPath = ThisModulePath();
    // Assigns only when the record has the text, so a caller's preset value survives a missing
    // one.
    const auto take = [record](const char* Name, std::string& Target) {
        if (const std::optional<std::string> text = record->Find(Name)) Target = *text;
    };
    take("CompanyName", CompanyName);
    take("FileVersion", FileVersion);
    take("LegalCopyright", LegalCopyright);
    take("LegalTrademarks", LegalTrademarks);
    take("ProductName", ProductName);
}

void SplitDllVersion(std::string Text, int& Major, int& Minor, int& Release, int& Build)
{
    // Commas become dots only in a text without any dot: "1,2,3,4" gives 1, 2, 3, 4, but "1.2,5"
    // gives 1, 0, 0, 0, as "2,5" is no integer.
    if (Text.find('.') == std::string::npos) {
        for (char& c : Text)
            if (c == ',') c = '.';
    }
    // Each call cuts one part off the front of Text, so the four calls below must stay in this
    // order. A fifth part is left unread.
    const auto next = [&Text]() {
        const std::size_t dot = Text.find('.');
        std::string part;
        if (dot == std::string::npos) {
            // The last part: the numbers after it are missing, so 0.
            part.swap(Text);
        } else {
            part = Text.substr(0, dot);
            Text.erase(0, dot + 1);
        }
        return static_cast<int>(StrToIntDef(part, 0));
    };
    Major = next();
    Minor = next();
    Release = next();
    Build = next();
}

}  // namespace vlk
