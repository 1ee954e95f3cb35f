#pragma once
// Redirection of a database file name through a "Database.dir" file in the root of its drive
// (X:\) or network share (\\server\share\): the file's first line takes the root's place.

#include <functional>
#include <string>

namespace vlk {

// What the redirect file holds: whether it exists, and its first line when it has one (the
// line break is not part of it).
struct TDatabaseDirContent {
    bool Exists = false;
    bool HasLine = false;
    std::string FirstLine;
};

// Looks at one redirect file; tests put a fake file system in its place.
using TDatabaseDirProbe = std::function<TDatabaseDirContent(const std::string& FileName)>;

// The file system's own: a file that exists but cannot be read raises EInOutError. Only the
// first 64 KiB are read; a line ends at CR or LF.
TDatabaseDirContent ReadDatabaseDirFile(const std::string& FileName);

// The probe MapDatabaseFileName uses; an empty one puts the file system's back.
void SetDatabaseDirProbe(TDatabaseDirProbe Probe);

// The file name to connect to: FileName without blanks and control characters around it, or
// with its root replaced by the first line of the root's "Database.dir". Names shorter than
// 11 characters and names without a root are not redirected.
std::string MapDatabaseFileName(const std::string& FileName);
std::string MapDatabaseFileName(const std::string& FileName, const TDatabaseDirProbe& Probe);

}  // namespace vlk
