#pragma once
// The operating system's files and folders. Every call reports failure through its result and
// the system's reason text; nothing here raises, so the callers choose their own errors.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

// The system's text for an error number ("No such file or directory").
std::string OsErrorText(int Code);

// One open file of the system, closed when it goes out of scope.
class TPlatformFile {
public:
    enum class TMode { Read, Rewrite, Append };

    TPlatformFile() = default;
    ~TPlatformFile();
    TPlatformFile(TPlatformFile&& Other) noexcept;
    TPlatformFile& operator=(TPlatformFile&& Other) noexcept;
    TPlatformFile(const TPlatformFile&) = delete;
    TPlatformFile& operator=(const TPlatformFile&) = delete;

    // Rewrite creates or empties the file, Append creates it or writes at its end; new files
    // get the usual permissions less the process's mask.
    bool Open(const std::string& Path, TMode Mode, std::string& Reason);
    // Bytes read into buffer, 0 at the end of the file, -1 on an error.
    std::ptrdiff_t Read(char* Buffer, std::size_t Size, std::string& Reason);
    // Writes all of data, however many calls the system needs.
    bool WriteAll(std::string_view Data, std::string& Reason);
    // Closes the file; an error of the system's last write-back shows here.
    bool Close(std::string& Reason);
    bool IsOpen() const noexcept { return FHandle != -1; }

private:
    // A descriptor, or on Windows the system's handle.
    std::intptr_t FHandle = -1;
};

// A file or other non-folder entry of that name exists (links followed).
bool FileExists(const std::string& Path);
bool DirectoryExists(const std::string& Path);
// A regular file of that name exists (links followed): no folder, device or pipe.
bool IsRegularFile(const std::string& Path);
// The permission bits of a regular file (links followed); none when there is no such file.
// On Windows, where access is the folder's to say, a file that exists answers 0644.
std::optional<unsigned> FilePermissions(const std::string& Path);
bool DeleteFile(const std::string& Path, std::string& Reason);
// Both names stand for one file: the same device and file number when both can be found
// (links followed), else the same absolute name once "." and ".." are taken out. Two empty
// names are not the same file.
bool SameFile(const std::string& First, const std::string& Second);

// What one look at a name finds (links followed), so that several questions about the name
// need no look of their own.
struct TFileLook {
    // A file, a folder or another entry of that name exists.
    bool Exists = false;
    bool IsDirectory = false;
    // The system told which file it is: the device (or volume) and the file's number there.
    bool Identified = false;
    std::uint64_t Volume = 0;
    std::uint64_t Number = 0;
};
// An empty name finds nothing.
TFileLook LookAtFile(const std::string& Path);
// SameFile(First, Second), with FirstLook the look at First taken before.
bool SameFile(const TFileLook& FirstLook, const std::string& First, const std::string& Second);
// Removes a folder that is empty.
bool RemoveDirectory(const std::string& Path, std::string& Reason);
// Creates the folder and any missing folders above it, each with the given permissions.
bool ForceDirectories(const std::string& Path, unsigned Mode, std::string& Reason);

// Replaces the file by one holding data, with the given permissions: written to a new file
// beside it first and renamed over it, so a reader never sees half a file.
bool ReplaceFile(const std::string& Path, std::string_view Data, unsigned Mode, std::string& Reason);
// Puts data in the file so that it holds its old content or all of data, never a part of it:
// a new file beside it is written, synced and renamed over it. The file keeps its permissions
// (a new one gets the usual permissions less the process's mask); a link is followed and its
// target replaced. A name that stands for no regular file (a device, a pipe) is written in
// place, since renaming over it would replace the device itself.
bool SaveFileWhole(const std::string& Path, std::string_view Data, std::string& Reason);
// SaveFileWhole for a name that the caller knows to stand for nothing (it has just deleted
// what stood there): the new file is written beside it and renamed to it without a look at
// the name first, with the usual permissions less the process's mask.
bool SaveNewFileWhole(const std::string& Path, std::string_view Data, std::string& Reason);
// Publishes a file holding data under path only when no file of that name exists yet; the
// name appears with its full content or not at all. False with existed set when another file
// came first.
bool CreateNewFile(const std::string& Path, std::string_view Data, unsigned Mode, bool& Existed,
                   std::string& Reason);

// The folder for temporary files: $TMPDIR or "/tmp/", with a trailing '/'; on Windows the
// system's (TMP, TEMP, ...), with its trailing '\'.
std::string TempDirectory();
// A new empty file named prefix + six random characters + suffix, created atomically.
bool MakeTempFile(const std::string& Prefix, const std::string& Suffix, std::string& Name,
                  std::string& Reason);
// A new folder named prefix + six random characters, created atomically with mode 0700.
bool MakeTempDirectory(const std::string& Prefix, std::string& Name, std::string& Reason);

struct TDirectoryEntry {
    std::string Name;
    // A real folder, not a link to one (following links could loop).
    bool IsDirectory = false;
    // A regular file, also when reached through a link.
    bool IsRegularFile = false;
};
// The entries of a folder without "." and "..", in the system's order.
bool ListDirectory(const std::string& Path, std::vector<TDirectoryEntry>& Entries, std::string& Reason);

// The value of an environment variable; none when it is not set.
std::optional<std::string> EnvironmentVariable(const char* Name);
// Sets the variable, or removes it when value is none (tests point the settings elsewhere).
void SetEnvironmentVariable(const char* Name, const std::optional<std::string>& Value);
// The process's current folder; empty when the system cannot tell.
std::string CurrentDirectory();
// The full file name of this library's module (the shared library or, when linked
// statically, the program); empty when the system cannot tell.
std::string ThisModulePath();

}  // namespace vlk
