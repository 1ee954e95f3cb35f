/*
 * Wraps POSIX file calls so that failures come back as false or an empty value, mostly with the
 * system's text for errno. Saves of regular files share one path: CreateSibling makes a new file
 * in the target's folder, WriteSibling fills and syncs it, and a rename or a link puts it in
 * place, so readers see the old content or the new, not a part. Later calls may overwrite errno,
 * so the reason or the code is taken before any clean-up.
 */
#include "FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlk {

namespace {

// strerror_r comes in two forms; both are handled so the code builds with either.
[[maybe_unused]] std::string ErrorTextOf(int Result, const char* Buffer, int Code)
{
    // The form that returns int gives 0 once Buffer is filled; otherwise the number stands in, as
    // in "System error 9999".
    if (Result == 0) return Buffer;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, Code);
    return "System error " + std::string(digits, end.ptr);
}

// The other form returns the text itself, which need not lie in Buffer.
[[maybe_unused]] std::string ErrorTextOf(const char* Result, const char*, int) { return Result; }

std::string LastError() { return OsErrorText(errno); }

bool WriteAllTo(int Handle, std::string_view Data, std::string& Reason)
{
    // write may take fewer bytes than asked, so the loop goes on with the rest: when 4 of 10 are
    // taken, the next call gets 6. Empty data succeeds without a call.
    while (!Data.empty()) {
        const ssize_t written = ::write(Handle, Data.data(), Data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Reason = LastError();
            return false;
        }
        // No progress would repeat forever, so it is reported as a full disk.
        if (written == 0) {
            Reason = OsErrorText(ENOSPC);
            return false;
        }
        Data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside path, created exclusively with the usual permissions less the process's
// mask; its name in name. mkstemp would make it 0600 whatever the mask says.
int CreateSibling(const std::string& Path, std::string& Name, std::string& Reason)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // The array holds 62 characters and a closing zero, so sizeof gives 63 and the last index
    // picked is 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    // A name of its own length, so that the longest name the system allows can be replaced too.
    const std::size_t slash = Path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Keeps the folder and at most 200 bytes of the file name: a 255-byte name becomes 200 + 1 + 6
    // = 207 bytes.
    const std::string stem = Path.substr(0, nameStart + std::min<std::size_t>(Path.size() - nameStart, 200));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem + '.';
        for (int i = 0; i < 6; ++i) candidate += Letters[pick(random)];
        // O_EXCL refuses a name already taken, even by a symbolic link, so no existing file is
        // opened here.
        const int handle = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            Name = std::move(candidate);
            return handle;
        }
        // A taken name or an interrupted open leads to another candidate, up to 100; other errors
        // would only repeat.
        if (errno != EEXIST && errno != EINTR) break;
    }
    Reason = LastError();
    return -1;
}

// A new file beside path holding data, synced to disk; its name in temp. With a mode, the
// file gets exactly that mode.
bool WriteSibling(const std::string& Path, std::string_view Data, std::optional<unsigned> Mode,
                  std::string& Temp, std::string& Reason)
{
    std::string name;
    const int handle = CreateSibling(Path, name, Reason);
    if (handle < 0) return false;
    // The process's mask narrows the mode given to open but not one set with fchmod. This comes
    // before the data, so nothing is written while the file still has its first permissions.
    bool ok = !Mode || ::fchmod(handle, static_cast<mode_t>(*Mode)) == 0;
    if (!ok) Reason = LastError();
    ok = ok && WriteAllTo(handle, Data, Reason);
    // The data must be on disk before the name is switched, or a crash could leave an empty or
    // short file under the final name.
    if (ok && ::fsync(handle) != 0) {
        Reason = LastError();
        ok = false;
    }
    // The handle is closed on every path, but an error here counts only when none came before, so
    // the first reason is kept.
    if (::close(handle) != 0 && ok) {
        Reason = LastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(name.c_str());
        return false;
    }
    Temp = std::move(name);
    return true;
}

// For targets that must not be renamed over. The old content goes at open, and a failure part-way
// leaves what was already written.
bool WriteInPlace(const std::string& Path, std::string_view Data, std::string& Reason)
{
    int handle = -1;
    do {
        handle = ::open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        Reason = LastError();
        return false;
    }
    bool ok = WriteAllTo(handle, Data, Reason);
    if (::close(handle) != 0 && ok && errno != EINTR) {
        Reason = LastError();
        ok = false;
    }
    return ok;
}

bool RenameSibling(const std::string& Temp, const std::string& Path, std::string& Reason)
{
    // rename replaces an existing file in one step, but only within one file system, which is why
    // the temporary file lies in the same folder.
    if (::rename(Temp.c_str(), Path.c_str()) == 0) return true;
    Reason = LastError();
    ::unlink(Temp.c_str());
    return false;
}

}  // namespace

std::string OsErrorText(int Code)
{
    char buffer[256] = {};
    // The return type of strerror_r picks the matching ErrorTextOf at compile time.
    return ErrorTextOf(::strerror_r(Code, buffer, sizeof buffer), buffer, Code);
}

// --- TPlatformFile ----------------------------------------------------------------------

TPlatformFile::~TPlatformFile()
{
    if (FHandle >= 0) ::close(FHandle);
}

// The source is left at -1, so only one object closes the descriptor.
TPlatformFile::TPlatformFile(TPlatformFile&& Other) noexcept : FHandle(std::exchange(Other.FHandle, -1)) {}

TPlatformFile& TPlatformFile::operator=(TPlatformFile&& Other) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &Other) {
        if (FHandle >= 0) ::close(FHandle);
        FHandle = std::exchange(Other.FHandle, -1);
    }
    return *this;
}

bool TPlatformFile::Open(const std::string& Path, TMode Mode, std::string& Reason)
{
    // A file still open is closed first and its close error dropped; call Close beforehand to
    // learn of it. If the new open fails, the object stays closed.
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
    int flags = O_CLOEXEC;
    switch (Mode) {
        case TMode::Read:
            flags |= O_RDONLY;
            break;
        case TMode::Rewrite:
            // O_TRUNC empties an existing file at once, even if nothing is written afterwards.
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case TMode::Append:
            // O_APPEND moves to the end at each write, so bytes added by another writer in between
            // are kept.
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            break;
    }
    int handle = -1;
    do {
        handle = ::open(Path.c_str(), flags, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        Reason = LastError();
        return false;
    }
    if (Mode == TMode::Read) {
        // A folder opens for reading but fails on the first read; say so at once.
        struct stat info {};
        if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(handle);
            Reason = OsErrorText(EISDIR);
            return false;
        }
    }
    FHandle = handle;
    return true;
}

std::ptrdiff_t TPlatformFile::Read(char* Buffer, std::size_t Size, std::string& Reason)
{
    if (FHandle < 0) {
        Reason = OsErrorText(EBADF);
        return -1;
    }
    for (;;) {
        const ssize_t count = ::read(FHandle, Buffer, Size);
        // For a Size above 0, a count of 0 is the end of the file. A count below Size is not, so
        // callers must read on until 0.
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        Reason = LastError();
        return -1;
    }
}

bool TPlatformFile::WriteAll(std::string_view Data, std::string& Reason)
{
    if (FHandle < 0) {
        Reason = OsErrorText(EBADF);
        return false;
    }
    return WriteAllTo(FHandle, Data, Reason);
}

bool TPlatformFile::Close(std::string& Reason)
{
    if (FHandle < 0) return true;
    // Marked closed before the result is known, so neither a second Close nor the destructor uses
    // the number again.
    const int handle = std::exchange(FHandle, -1);
    // The descriptor is gone even when close reports an error; retrying could close another.
    if (::close(handle) != 0 && errno != EINTR) {
        Reason = LastError();
        return false;
    }
    return true;
}

// --- Files and folders ------------------------------------------------------------------

bool FileExists(const std::string& Path)
{
    struct stat info {};
    // stat follows symbolic links, so a dangling link does not exist here, while devices and pipes
    // count as files.
    return ::stat(Path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& Path)
{
    struct stat info {};
    return ::stat(Path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& Path)
{
    struct stat info {};
    return ::stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<unsigned> FilePermissions(const std::string& Path)
{
    struct stat info {};
    if (::stat(Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Drops the file type and the set-user, set-group and sticky bits: 0100644 gives 0644.
    return static_cast<unsigned>(info.st_mode & 0777);
}

bool DeleteFile(const std::string& Path, std::string& Reason)
{
    if (::unlink(Path.c_str()) == 0) return true;
    Reason = LastError();
    return false;
}

bool SameFile(const std::string& First, const std::string& Second)
{
    if (First.empty() || Second.empty()) return false;
    return SameFile(LookAtFile(First), First, Second);
}

TFileLook LookAtFile(const std::string& Path)
{
    TFileLook look;
    struct stat info {};
    if (Path.empty() || ::stat(Path.c_str(), &info) != 0) return look;
    look.Exists = true;
    look.IsDirectory = S_ISDIR(info.st_mode);
    look.Identified = true;
    // Device and inode together identify a file whatever path leads to it; inode numbers alone
    // repeat across file systems.
    look.Volume = static_cast<std::uint64_t>(info.st_dev);
    look.Number = static_cast<std::uint64_t>(info.st_ino);
    return look;
}

bool SameFile(const TFileLook& FirstLook, const std::string& First, const std::string& Second)
{
    if (First.empty() || Second.empty()) return false;
    struct stat b {};
    // When both files can be looked at, the numbers decide, so hard links and symbolic links to
    // one file compare equal.
    if (FirstLook.Identified && ::stat(Second.c_str(), &b) == 0)
        return FirstLook.Volume == static_cast<std::uint64_t>(b.st_dev) &&
               FirstLook.Number == static_cast<std::uint64_t>(b.st_ino);
    // Otherwise the names are compared as text, without following links. With /a as the current
    // folder, "b/../c" equals "/a/c".
    const auto absolute = [](const std::string& Name) {
        std::filesystem::path path(Name);
        if (path.is_relative()) path = std::filesystem::path(CurrentDirectory()) / path;
        return path.lexically_normal();
    };
    return absolute(First) == absolute(Second);
}

bool RemoveDirectory(const std::string& Path, std::string& Reason)
{
    if (::rmdir(Path.c_str()) == 0) return true;
    Reason = LastError();
    return false;
}

bool ForceDirectories(const std::string& Path, unsigned Mode, std::string& Reason)
{
    if (Path.empty()) {
        Reason = OsErrorText(ENOENT);
        return false;
    }
    std::size_t next = 0;
    for (;;) {
        // Starting one past the last slash skips a leading one: "/a/b" makes "/a", then "/a/b".
        // Folders already there give EEXIST and keep their permissions; Mode, less the process's
        // mask, applies to new ones only.
        next = Path.find('/', next + 1);
        const std::string part = Path.substr(0, next);
        if (!part.empty() && ::mkdir(part.c_str(), static_cast<mode_t>(Mode)) != 0 && errno != EEXIST) {
            Reason = LastError();
            return false;
        }
        if (next == std::string::npos) break;
    }
    // EEXIST also comes when a plain file has the name, so success needs this check.
    if (!DirectoryExists(Path)) {
        Reason = OsErrorText(ENOTDIR);
        return false;
    }
    return true;
}

bool ReplaceFile(const std::string& Path, std::string_view Data, unsigned Mode, std::string& Reason)
{
    std::string temp;
    // The file gets exactly Mode, and a symbolic link at Path is itself replaced, unlike in
    // SaveFileWhole.
    return WriteSibling(Path, Data, Mode, temp, Reason) && RenameSibling(temp, Path, Reason);
}

bool SaveFileWhole(const std::string& Path, std::string_view Data, std::string& Reason)
{
    std::string target = Path;
    std::optional<unsigned> mode;
    struct stat info {};
    if (::stat(Path.c_str(), &info) == 0) {
        // Renaming over a device or a pipe would replace it, not write to it.
        if (!S_ISREG(info.st_mode)) return WriteInPlace(Path, Data, Reason);
        // An existing file passes its permission bits on to its replacement; for a new one mode
        // stays empty and the process's mask decides.
        mode = static_cast<unsigned>(info.st_mode & 0777);
        struct stat link {};
        if (::lstat(Path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // Renaming over the link would replace the link and leave its target unchanged, so the
            // resolved path is used. The temporary file then also lies in the target's folder,
            // which may be on another file system than the link.
            char* resolved = ::realpath(Path.c_str(), nullptr);
            if (!resolved) {
                Reason = LastError();
                return false;
            }
            target = resolved;
            std::free(resolved);
        }
    }
    std::string temp;
    return WriteSibling(target, Data, mode, temp, Reason) && RenameSibling(temp, target, Reason);
}

bool SaveNewFileWhole(const std::string& Path, std::string_view Data, std::string& Reason)
{
    std::string temp;
    // Nothing is looked up first: no mode is carried over, a link is not followed, and a file
    // already at Path is replaced.
    return WriteSibling(Path, Data, std::nullopt, temp, Reason) && RenameSibling(temp, Path, Reason);
}

bool CreateNewFile(const std::string& Path, std::string_view Data, unsigned Mode, bool& Existed,
                   std::string& Reason)
{
    Existed = false;
    std::string temp;
    if (!WriteSibling(Path, Data, Mode, temp, Reason)) return false;
    // link refuses an existing name, so two processes cannot both publish one.
    const bool linked = ::link(temp.c_str(), Path.c_str()) == 0;
    // Kept because unlink may change errno. EEXIST sets Existed, so the caller can turn to the
    // file already there. After a success the temporary name was just a second link, and the data
    // stays under Path.
    const int error = errno;
    ::unlink(temp.c_str());
    if (linked) return true;
    Existed = error == EEXIST;
    Reason = OsErrorText(error);
    return false;
}

std::string TempDirectory()
{
    const char* value = std::getenv("TMPDIR");
    std::string folder = value && *value ? value : "/tmp";
    // Callers can append a name directly. An empty TMPDIR counts as unset, so back() has a
    // character to look at.
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool MakeTempFile(const std::string& Prefix, const std::string& Suffix, std::string& Name,
                  std::string& Reason)
{
    std::string pattern = Prefix + "XXXXXX" + Suffix;
    // mkstemps overwrites the six X characters in place and needs the suffix length to find them.
    // The empty file stays on disk, which reserves the name for the caller.
    const int handle = ::mkstemps(pattern.data(), static_cast<int>(Suffix.size()));
    if (handle < 0) {
        Reason = LastError();
        return false;
    }
    ::close(handle);
    Name = std::move(pattern);
    return true;
}

bool MakeTempDirectory(const std::string& Prefix, std::string& Name, std::string& Reason)
{
    std::string pattern = Prefix + "XXXXXX";
    // mkdtemp creates the folder with mode 0700 and writes the chosen name into pattern.
    if (::mkdtemp(pattern.data()) == nullptr) {
        Reason = LastError();
        return false;
    }
    Name = std::move(pattern);
    return true;
}

bool ListDirectory(const std::string& Path, std::vector<TDirectoryEntry>& Entries, std::string& Reason)
{
    Entries.clear();
    DIR* folder = ::opendir(Path.c_str());
    if (!folder) {
        Reason = LastError();
        return false;
    }
    const std::string base = Path.empty() || Path.back() == '/' ? Path : Path + '/';
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // must be cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        TDirectoryEntry item;
        item.Name = name;
        struct stat info {};
        const std::string full = base + name;
        // lstat does not follow links, so a link to a folder is not marked as one, and a walk that
        // descends by this flag does not loop through it. An entry that cannot be examined is
        // still listed, with both flags false.
        if (::lstat(full.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                item.IsDirectory = true;
            } else if (S_ISREG(info.st_mode)) {
                item.IsRegularFile = true;
            } else if (S_ISLNK(info.st_mode)) {
                struct stat target {};
                // A link counts as a regular file when its target is one; a dangling link does
                // not.
                item.IsRegularFile = ::stat(full.c_str(), &target) == 0 && S_ISREG(target.st_mode);
            }
        }
        Entries.push_back(std::move(item));
    }
    // Saved before closedir can change it. After an error Entries still holds what was read so
    // far.
    const int error = errno;
    ::closedir(folder);
    if (error != 0) {
        Reason = OsErrorText(error);
        return false;
    }
    return true;
}

std::optional<std::string> EnvironmentVariable(const char* Name)
{
    const char* value = std::getenv(Name);
    // A variable that is set but empty gives an empty string, not nullopt.
    if (!value) return std::nullopt;
    return std::string(value);
}

void SetEnvironmentVariable(const char* Name, const std::optional<std::string>& Value)
{
    // No value removes the variable, while an empty string keeps it set.
    if (Value)
        ::setenv(Name, Value->c_str(), 1);
    else
        ::unsetenv(Name);
}

std::string CurrentDirectory()
{
    std::string buffer(4096, '\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.c_str());
        // ERANGE means the buffer is too small, so it doubles from 4096 bytes; the eighth and last
        // attempt has 524288. Other errors give an empty path.
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string();
}

std::string ThisModulePath()
{
    Dl_info info{};
    // Asks the loader which module holds this very function, so inside a shared library the answer
    // is the library, not the program.
    if (::dladdr(reinterpret_cast<const void*>(&ThisModulePath), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname;
    // A program linked statically reports the name it was started with; make it absolute.
    if (!path.empty() && path.front() != '/') {
        char* resolved = ::realpath(path.c_str(), nullptr);
        // When the name cannot be resolved, it is returned as reported.
        if (resolved) {
            path = resolved;
            std::free(resolved);
        }
    }
    return path;
}

}  // namespace vlk
