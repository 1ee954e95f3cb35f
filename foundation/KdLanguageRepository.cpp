/*
 * Looks up translated texts in one flat list of lines, where a marker line is followed by one line
 * per language. Load fills that list and the language count from the file, then derives the three
 * name lists with the same lookup that callers use. The constructor turns a read error into
 * LoadError, which InitializeKdLanguageRepository shows, while a direct call of Load lets the
 * error through.
 */
#include "KdLanguageRepository.h"

#include "FileSystem.h"
#include "KdLanguageRepositorySerializeXMLDoc.h"
#include "KdLanguageRepositoryUtils.h"
#include "MessageSink.h"
#include "ProgramFile.h"
#include "RunTime.h"

#include <exception>

namespace vlk {

TProcessInstance<TDLanguageRepository> LanguageRepository;

std::string ChangeFileExt(std::string_view FileName, std::string_view Extension)
{
    // Searching for both characters finds whichever comes last: "app.d/run" stops at '/', so
    // nothing is cut, while "run.1.exe" loses only ".exe".
    const std::size_t p = FileName.find_last_of("./");
    std::string result(
        FileName.substr(0, p != std::string_view::npos && FileName[p] == '.' ? p : FileName.size()));
    result += Extension;
    return result;
}

std::string DefaultLanguageFileName()
{
    // Without a program path there is no file beside it; ".lan" alone would name one in the
    // current folder.
    const std::string program = ProgramFilePath();
    return program.empty() ? std::string() : ChangeFileExt(program, ".lan");
}

TDLanguageRepository::TDLanguageRepository() : TDLanguageRepository(DefaultLanguageFileName()) {}

TDLanguageRepository::TDLanguageRepository(std::string FileName) : FFileName(std::move(FileName))
{
    try {
        Load();
    } catch (const std::exception& e) {
        FLoadError = e.what();
        // An empty LoadError means that no error occurred, so a failure without a text needs one
        // of its own.
        if (FLoadError.empty()) FLoadError = "The language file could not be read.";
    }
}

void TDLanguageRepository::Clear()
{
    FAllLines.clear();
    FLanguageCount = 0;
    // With the count at 0 this empties the three name lists as well.
    FillNameLists();
}

void TDLanguageRepository::Load()
{
    Clear();
    if (!LanguageFileExists()) return;
    TDLanguageRepositorySerializeXMLDoc doc;
    doc.LoadFromScrambledFile(FFileName);
    // The members change only once the file is read and its lines are fetched, so an error on the
    // way leaves the cleared state. Count and lines must both be set before FillNameLists, which
    // looks the names up in them.
    std::vector<std::string> lines = doc.AllLines();
    FLanguageCount = doc.LanguageCount();
    FAllLines = std::move(lines);
    FillNameLists();
}

bool TDLanguageRepository::LanguageFileExists() const { return !FFileName.empty() && FileExists(FFileName); }

std::string TDLanguageRepository::GetTranslationByMarker(std::string_view Marker, int Language) const
{
    if (Language < 0 || Language >= FLanguageCount) return NoTranslation;
    for (std::size_t i = 0; i < FAllLines.size(); ++i) {
        if (!SameText(FAllLines[i], Marker)) continue;
        // For the lines "[*Clay#]", "Klei", "Clay" and Language 1, i is 0 and line is 2, which
        // gives "Clay". The range check on Language keeps the result from reaching past the
        // marker's own group when the group is complete.
        const std::size_t line = i + static_cast<std::size_t>(Language) + 1;
        return line < FAllLines.size() ? FAllLines[line] : std::string(NoTranslation);
    }
    return NoTranslation;
}

std::string TDLanguageRepository::GetTranslation(std::string_view StringID, int Language) const
{
    return GetTranslationByMarker(MakeStringID(StringID), Language);
}

void TDLanguageRepository::FillNameList(std::vector<std::string>& List, std::string_view ID) const
{
    List.clear();
    const std::string marker = MakeStringID(ID);
    // A missing marker adds "---" for each language, so the list keeps one entry per language and
    // its index is the language number.
    for (int i = 0; i < FLanguageCount; ++i) List.push_back(Trim(GetTranslationByMarker(marker, i)));
}

void TDLanguageRepository::FillNameLists()
{
    FillNameList(FInterfaceLanguageNames, "InterfaceLanguageNames");
    FillNameList(FOutputLanguageNames, "OutputLanguageNames");
    FillNameList(FLanguageIdentifiers, "LanguageIdentifiers");
}

void InitializeKdLanguageRepository()
{
    const TDLanguageRepository& repository = LanguageRepository.Create();
    // A bad language file costs the translations, never the host.
    if (!repository.LoadError().empty()) ShowMessageText(repository.LoadError());
}

void FinalizeKdLanguageRepository() { LanguageRepository.Free(); }

}  // namespace vlk
