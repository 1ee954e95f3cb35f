#pragma once
// The run-time translations: the optional language file beside the host program maps string
// identifiers to texts in the file's languages and names the languages it offers.

#include "ProcessInstance.h"

#include <string>
#include <string_view>
#include <vector>

namespace vlk {

// Text of every lookup that finds nothing.
inline constexpr const char* NoTranslation = "---";

// ChangeFileExt: FileName with its extension (from the last '.' of the last path segment)
// replaced by Extension, or with Extension appended when the segment has no '.'.
std::string ChangeFileExt(std::string_view FileName, std::string_view Extension);

// The running program's path with the extension ".lan"; empty when that path is unknown.
std::string DefaultLanguageFileName();

class TDLanguageRepository {
public:
    // Reads the language file beside the running program.
    TDLanguageRepository();
    // Reads the given language file. A file that cannot be read leaves the repository empty
    // and keeps the reason in LoadError; the constructor itself never raises for it.
    explicit TDLanguageRepository(std::string FileName);

    // Reads the file again and fills the name lists; a missing file leaves the repository
    // empty. A file that cannot be read raises and leaves the repository empty.
    void Load();

    // The line Language + 1 places after the first line equal to Marker (ASCII case ignored);
    // "---" when the marker is absent, Language lies outside 0..LanguageCount-1 or the line
    // would lie beyond the end.
    std::string GetTranslationByMarker(std::string_view Marker, int Language) const;
    // GetTranslationByMarker of "[*" + StringID + "#]".
    std::string GetTranslation(std::string_view StringID, int Language) const;
    // Whether the language file exists now.
    bool LanguageFileExists() const;

    const std::string& FileName() const noexcept { return FFileName; }
    // Languages of the loaded file; 0 when none was read.
    int LanguageCount() const noexcept { return FLanguageCount; }
    const std::vector<std::string>& InterfaceLanguageNames() const noexcept
    {
        return FInterfaceLanguageNames;
    }
    const std::vector<std::string>& OutputLanguageNames() const noexcept { return FOutputLanguageNames; }
    const std::vector<std::string>& LanguageIdentifiers() const noexcept { return FLanguageIdentifiers; }
    // Every line of every collection, in file order.
    const std::vector<std::string>& AllLines() const noexcept { return FAllLines; }
    // Why the file could not be read at construction; empty when it was read or is missing.
    const std::string& LoadError() const noexcept { return FLoadError; }

private:
    void Clear();
    void FillNameLists();
    void FillNameList(std::vector<std::string>& List, std::string_view ID) const;

    std::vector<std::string> FAllLines;
    std::string FFileName;
    std::vector<std::string> FInterfaceLanguageNames;
    std::vector<std::string> FOutputLanguageNames;
    std::vector<std::string> FLanguageIdentifiers;
    int FLanguageCount = 0;
    std::string FLoadError;
};

extern TProcessInstance<TDLanguageRepository> LanguageRepository;

// Creates LanguageRepository from the file beside the running program. A file that cannot be
// read goes to the message sink and leaves the repository empty; start-up goes on.
void InitializeKdLanguageRepository();
void FinalizeKdLanguageRepository();

}  // namespace vlk
