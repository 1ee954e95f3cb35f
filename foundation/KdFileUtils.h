#pragma once
// File and environment helpers: the standard header block of the text formats, temporary
// files and folders, recursive file searches, database kinds by extension, and the version
// numbers of loaded DLLs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "TextFile.h"

namespace vlk {

// File attributes of a search; only faDirectory changes anything (it makes the search go
// into subfolders). Every regular file is found whatever the others say.
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faAnyFile = 0x3F;

// The user's short date and long time, as the text files write them: the English (United
// States) forms "M/d/yyyy" and "h:mm:ss AM".
std::string ShortDateText(const TLocalTime& T);
std::string LongTimeText(const TLocalTime& T);

// Writes the nine lines of the header block, each ended by CR LF.
void WriteFileHeader(TextFile& F, const std::string& FileName, const std::string& Title,
                     const std::string& Company, const std::string& License, const std::string& ProgramName,
                     const std::string& Version);
// Reads a header block: true when the "CREATED BY" line before the closing line of "="
// holds a program name and a valid version and data follow. ProgramName comes in upper case,
// VersionNumber is major * 100 + minor * 10 (0, and the header invalid, when that does not
// fit an integer), and LineCount grows by the lines read. Never raises.
bool ReadFileHeader(TextFile& F, std::string& ProgramName, int& VersionNumber, int& LineCount);

// "a.b.c.d" of the file version (Kind 1) or product version (Kind 2) of a module that the
// process knows; empty for any other file or kind.
std::string GetVersionResourceString(const std::string& FileName, int Kind);
std::string GetFileVersionString(const std::string& FileName);
// The registered in-process server of a COM class; empty when it is not registered.
std::string GetComServerPath(const std::string& ClassID);

// The folder for temporary files, with a trailing '/'.
std::string GetTempDirectory();
// A new empty file in the temporary folder, Prefix + six characters + ".tmp"; empty when
// it cannot be made.
std::string CreateTempFileName(const std::string& Prefix);
// A new folder in the temporary folder, made atomically and only for this user, with a
// trailing '/'; raises EInOutError when it cannot be made.
std::string CreateTempDirectory(const std::string& Prefix);

// Full names of the files in Folder whose names match Mask ('*' and '?', ASCII case
// ignored; "*.*" matches every name), and in its subfolders when Attributes holds
// faDirectory. Names are taken sorted without regard to ASCII case, so the result does not
// depend on the file system: the files of a folder last name first, then each subfolder the
// same way, the last subfolder first. None when nothing is found. Links to folders are not
// followed.
std::optional<std::vector<std::string>> FindFiles(const std::string& Folder, const std::string& Mask,
                                                  int Attributes);
// Deletes every file FindFiles finds, the last first; the number found.
int DeleteFiles(const std::string& Folder, const std::string& Mask, int Attributes);

// The extension is ".mdb" (ASCII case ignored).
bool IsAccessDatabaseFile(std::string_view FileName);
// The extension is ".gdb" or ".fdb" (ASCII case ignored).
bool IsInterbaseDatabaseFile(std::string_view FileName);

// The four numbers of the file version of a loaded DLL; false with all four 0 when it is
// not loaded. A DLL without a version gives 0, 0, 0, 0 and true.
bool GetDllVersionNumbers(const std::string& DllName, int& Major, int& Minor, int& Release, int& Build);
// Raises EGEFLibError when the loaded DLL is older than RequiredVersion; a DLL that is not
// loaded is not checked.
void CheckDllVersion(const std::string& DllName, const std::string& RequiredVersion);

}  // namespace vlk
