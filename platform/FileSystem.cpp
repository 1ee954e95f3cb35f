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
[[maybe_unused]] std::string ErrorTextOf(int result, const char* buffer, int code)
{
    if (result == 0) return buffer;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code);
    return "System error " + std::string(digits, end.ptr);
}

[[maybe_unused]] std::string ErrorTextOf(const char* result, const char*, int) { return result; }

std::string LastError() { return OsErrorText(errno); }

bool WriteAllTo(int handle, std::string_view data, std::string& reason)
{
    while (!data.empty()) {
        const ssize_t written = ::write(handle, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            reason = LastError();
            return false;
        }
        if (written == 0) {
            reason = OsErrorText(ENOSPC);
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file beside path, created exclusively with the usual permissions less the process's
// mask; its name in name. mkstemp would make it 0600 whatever the mask says.
int CreateSibling(const std::string& path, std::string& name, std::string& reason)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, sizeof Letters - 2);
    // A name of its own length, so that the longest name the system allows can be replaced too.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string stem = path.substr(0, nameStart + std::min<std::size_t>(path.size() - nameStart, 200));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = stem + '.';
        for (int i = 0; i < 6; ++i) candidate += Letters[pick(random)];
        const int handle = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (handle >= 0) {
            name = std::move(candidate);
            return handle;
        }
        if (errno != EEXIST && errno != EINTR) break;
    }
    reason = LastError();
    return -1;
}

// A new file beside path holding data, synced to disk; its name in temp. With a mode, the
// file gets exactly that mode.
bool WriteSibling(const std::string& path, std::string_view data, std::optional<unsigned> mode,
                  std::string& temp, std::string& reason)
{
    std::string name;
    const int handle = CreateSibling(path, name, reason);
    if (handle < 0) return false;
    bool ok = !mode || ::fchmod(handle, static_cast<mode_t>(*mode)) == 0;
    if (!ok) reason = LastError();
    ok = ok && WriteAllTo(handle, data, reason);
    if (ok && ::fsync(handle) != 0) {
        reason = LastError();
        ok = false;
    }
    if (::close(handle) != 0 && ok) {
        reason = LastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(name.c_str());
        return false;
    }
    temp = std::move(name);
    return true;
}

bool WriteInPlace(const std::string& path, std::string_view data, std::string& reason)
{
    int handle = -1;
    do {
        handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        reason = LastError();
        return false;
    }
    bool ok = WriteAllTo(handle, data, reason);
    if (::close(handle) != 0 && ok && errno != EINTR) {
        reason = LastError();
        ok = false;
    }
    return ok;
}

bool RenameSibling(const std::string& temp, const std::string& path, std::string& reason)
{
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    reason = LastError();
    ::unlink(temp.c_str());
    return false;
}

}  // namespace

std::string OsErrorText(int code)
{
    char buffer[256] = {};
    return ErrorTextOf(::strerror_r(code, buffer, sizeof buffer), buffer, code);
}

// --- TPlatformFile ----------------------------------------------------------------------

TPlatformFile::~TPlatformFile()
{
    if (FHandle >= 0) ::close(FHandle);
}

TPlatformFile::TPlatformFile(TPlatformFile&& other) noexcept : FHandle(std::exchange(other.FHandle, -1)) {}

TPlatformFile& TPlatformFile::operator=(TPlatformFile&& other) noexcept
{
    if (this != &other) {
        if (FHandle >= 0) ::close(FHandle);
        FHandle = std::exchange(other.FHandle, -1);
    }
    return *this;
}

bool TPlatformFile::Open(const std::string& path, TMode mode, std::string& reason)
{
    if (FHandle >= 0) {
        ::close(FHandle);
        FHandle = -1;
    }
    int flags = O_CLOEXEC;
    switch (mode) {
        case TMode::Read:
            flags |= O_RDONLY;
            break;
        case TMode::Rewrite:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case TMode::Append:
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            break;
    }
    int handle = -1;
    do {
        handle = ::open(path.c_str(), flags, 0666);
    } while (handle < 0 && errno == EINTR);
    if (handle < 0) {
        reason = LastError();
        return false;
    }
    if (mode == TMode::Read) {
        // A folder opens for reading but fails on the first read; say so at once.
        struct stat info {};
        if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(handle);
            reason = OsErrorText(EISDIR);
            return false;
        }
    }
    FHandle = handle;
    return true;
}

std::ptrdiff_t TPlatformFile::Read(char* buffer, std::size_t size, std::string& reason)
{
    if (FHandle < 0) {
        reason = OsErrorText(EBADF);
        return -1;
    }
    for (;;) {
        const ssize_t count = ::read(FHandle, buffer, size);
        if (count >= 0) return count;
        if (errno == EINTR) continue;
        reason = LastError();
        return -1;
    }
}

bool TPlatformFile::WriteAll(std::string_view data, std::string& reason)
{
    if (FHandle < 0) {
        reason = OsErrorText(EBADF);
        return false;
    }
    return WriteAllTo(FHandle, data, reason);
}

bool TPlatformFile::Close(std::string& reason)
{
    if (FHandle < 0) return true;
    const int handle = std::exchange(FHandle, -1);
    // The descriptor is gone even when close reports an error; retrying could close another.
    if (::close(handle) != 0 && errno != EINTR) {
        reason = LastError();
        return false;
    }
    return true;
}

// --- Files and folders ------------------------------------------------------------------

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<unsigned> FilePermissions(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<unsigned>(info.st_mode & 0777);
}

bool DeleteFile(const std::string& path, std::string& reason)
{
    if (::unlink(path.c_str()) == 0) return true;
    reason = LastError();
    return false;
}

bool SameFile(const std::string& first, const std::string& second)
{
    if (first.empty() || second.empty()) return false;
    struct stat a {};
    struct stat b {};
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    const auto absolute = [](const std::string& name) {
        std::filesystem::path path(name);
        if (path.is_relative()) path = std::filesystem::path(CurrentDirectory()) / path;
        return path.lexically_normal();
    };
    return absolute(first) == absolute(second);
}

bool RemoveDirectory(const std::string& path, std::string& reason)
{
    if (::rmdir(path.c_str()) == 0) return true;
    reason = LastError();
    return false;
}

bool ForceDirectories(const std::string& path, unsigned mode, std::string& reason)
{
    if (path.empty()) {
        reason = OsErrorText(ENOENT);
        return false;
    }
    std::size_t next = 0;
    for (;;) {
        next = path.find('/', next + 1);
        const std::string part = path.substr(0, next);
        if (!part.empty() && ::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            reason = LastError();
            return false;
        }
        if (next == std::string::npos) break;
    }
    if (!DirectoryExists(path)) {
        reason = OsErrorText(ENOTDIR);
        return false;
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view data, unsigned mode, std::string& reason)
{
    std::string temp;
    return WriteSibling(path, data, mode, temp, reason) && RenameSibling(temp, path, reason);
}

bool SaveFileWhole(const std::string& path, std::string_view data, std::string& reason)
{
    std::string target = path;
    std::optional<unsigned> mode;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        // Renaming over a device or a pipe would replace it, not write to it.
        if (!S_ISREG(info.st_mode)) return WriteInPlace(path, data, reason);
        mode = static_cast<unsigned>(info.st_mode & 0777);
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved) {
                reason = LastError();
                return false;
            }
            target = resolved;
            std::free(resolved);
        }
    }
    std::string temp;
    return WriteSibling(target, data, mode, temp, reason) && RenameSibling(temp, target, reason);
}

bool CreateNewFile(const std::string& path, std::string_view data, unsigned mode, bool& existed,
                   std::string& reason)
{
    existed = false;
    std::string temp;
    if (!WriteSibling(path, data, mode, temp, reason)) return false;
    // link refuses an existing name, so two processes cannot both publish one.
    const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
    const int error = errno;
    ::unlink(temp.c_str());
    if (linked) return true;
    existed = error == EEXIST;
    reason = OsErrorText(error);
    return false;
}

std::string TempDirectory()
{
    const char* value = std::getenv("TMPDIR");
    std::string folder = value && *value ? value : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool MakeTempFile(const std::string& prefix, const std::string& suffix, std::string& name,
                  std::string& reason)
{
    std::string pattern = prefix + "XXXXXX" + suffix;
    const int handle = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (handle < 0) {
        reason = LastError();
        return false;
    }
    ::close(handle);
    name = std::move(pattern);
    return true;
}

bool MakeTempDirectory(const std::string& prefix, std::string& name, std::string& reason)
{
    std::string pattern = prefix + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        reason = LastError();
        return false;
    }
    name = std::move(pattern);
    return true;
}

bool ListDirectory(const std::string& path, std::vector<TDirectoryEntry>& entries, std::string& reason)
{
    entries.clear();
    DIR* folder = ::opendir(path.c_str());
    if (!folder) {
        reason = LastError();
        return false;
    }
    const std::string base = path.empty() || path.back() == '/' ? path : path + '/';
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (!entry) break;
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        TDirectoryEntry item;
        item.Name = name;
        struct stat info {};
        const std::string full = base + name;
        if (::lstat(full.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) {
                item.IsDirectory = true;
            } else if (S_ISREG(info.st_mode)) {
                item.IsRegularFile = true;
            } else if (S_ISLNK(info.st_mode)) {
                struct stat target {};
                item.IsRegularFile = ::stat(full.c_str(), &target) == 0 && S_ISREG(target.st_mode);
            }
        }
        entries.push_back(std::move(item));
    }
    const int error = errno;
    ::closedir(folder);
    if (error != 0) {
        reason = OsErrorText(error);
        return false;
    }
    return true;
}

std::optional<std::string> EnvironmentVariable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

void SetEnvironmentVariable(const char* name, const std::optional<std::string>& value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

std::string CurrentDirectory()
{
    std::string buffer(4096, '\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (::getcwd(buffer.data(), buffer.size())) return std::string(buffer.c_str());
        if (errno != ERANGE) return std::string();
        buffer.resize(buffer.size() * 2);
    }
    return std::string();
}

std::string ThisModulePath()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&ThisModulePath), &info) == 0 || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname;
    // A program linked statically reports the name it was started with; make it absolute.
    if (!path.empty() && path.front() != '/') {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved) {
            path = resolved;
            std::free(resolved);
        }
    }
    return path;
}

}  // namespace vlk
