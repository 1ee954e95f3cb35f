/*
 * Looks for the code-list file in a row of folders, loads its lines, sorts them and keeps the
 * result in one process-wide instance. The default constructor passes the default folders to the
 * constructor that does the work. A file that is not found gives an empty definition, while a read
 * error goes on to the caller.
 */
#include "KdVelmarDefinition.h"

#include "FileSystem.h"
#include "KdDataFileFolders.h"
#include "RunTime.h"
#include "TextFile.h"

#include <algorithm>
#include <memory>

namespace vlk {

TProcessInstance<TDVelmarDefinition> VelmarDefinition;

std::vector<std::string> DefaultCodeFileFolders()
{
    std::vector<std::string> folders;
    for (const std::string& folder : {CommonFilesFolder(), std::string(VLK_SYSTEM_DATA_DIR), ProgramFolder()})
        if (!folder.empty()) folders.push_back(WithTrailingSeparator(folder));
    return folders;
}

std::string FindCodeFile(const std::string& Name, const std::vector<std::string>& Folders)
{
    for (const std::string& folder : Folders) {
        if (folder.empty()) continue;
        const std::string path = WithTrailingSeparator(folder) + Name;
        if (FileExists(path)) return path;
    }
    return std::string();
}

TDVelmarDefinition::TDVelmarDefinition() : TDVelmarDefinition(DefaultCodeFileFolders()) {}

TDVelmarDefinition::TDVelmarDefinition(const std::vector<std::string>& Folders) : HasCodes(false)
{
    const std::string path = FindCodeFile(VelmarCodeFileName, Folders);
    if (path.empty()) return;
    try {
        TextFile F;
        F.Reset(path);
        while (!F.Eof()) Codes.push_back(F.ReadLine());
        F.Close();
    } catch (...) {
        Codes.clear();
        throw;
    }
    std::stable_sort(Codes.begin(), Codes.end(),
                     [](const std::string& A, const std::string& B) { return CompareText(A, B) < 0; });
    // The scan does not rely on the sort order, so the marker may stand anywhere in the file.
    HasCodes = std::any_of(Codes.begin(), Codes.end(),
                           [](const std::string& Line) { return SameText(Line, "[Codes]"); });
}

void InitializeKdVelmarDefinition()
{
    try {
        VelmarDefinition.Create();
    } catch (...) {
        // Without folders no file is found or opened, so this constructor cannot meet the read
        // error a second time.
        VelmarDefinition.Reset(std::make_unique<TDVelmarDefinition>(std::vector<std::string>()));
        throw;
    }
}

void FinalizeKdVelmarDefinition() { VelmarDefinition.Free(); }

}  // namespace vlk
