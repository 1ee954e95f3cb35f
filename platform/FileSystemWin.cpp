// The file system of the Windows build: the system's wide-character API, with names in UTF-8
// inside the library and UTF-16 at the system. Reasons are the texts the Linux build gives for
// the same failures (see WindowsErrorReason).
#include "WindowsApi.h"

#include "FileSystem.h"
#include "WindowsText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

namespace vlk {

namespace {

// Reads the calling thread's last error, so it has to run directly after the failing call; a
// cleanup call in between, such as deleting a temporary file, could overwrite the number.
std::string LastError() { return WindowsErrorReason(::GetLastError()); }

// Turns the stored integer back into the system's handle. INVALID_HANDLE_VALUE is -1 too, which is
// why FHandle can use -1 for "not open".
HANDLE AsHandle(std::intptr_t Value) { return reinterpret_cast<HANDLE>(Value); }

// The UTF-16 name, or false with the Reason when the name is no UTF-8 text.
bool Wide(const std::string& Path, std::wstring& Result, std::string& Reason)
{
    std::optional<std::wstring> converted = WideFromUtf8(Path);
    if (!converted) {
        Reason = OsErrorText(EILSEQ);
        return false;
    }
    Result = std::move(*converted);
    return true;
}

// For callers that have no Reason to fill in: a name that is not UTF-8 becomes the empty name
// instead of an error.
std::wstring WideOrEmpty(const std::string& Path) { return WideFromUtf8(Path).value_or(std::wstring()); }

// Answers INVALID_FILE_ATTRIBUTES both for a name that cannot be converted and for one the system
// cannot look up. Callers must test for that value before testing a bit, because it has all bits
// set and would pass as a folder.
DWORD Attributes(const std::string& Path)
{
    const std::optional<std::wstring> wide = WideFromUtf8(Path);
    if (!wide || wide->empty()) return INVALID_FILE_ATTRIBUTES;
    return ::GetFileAttributesW(wide->c_str());
}

// Opens an existing entry without reading it, to ask about it; folders too.
HANDLE OpenToQuery(const std::wstring& Path)
{
    // An access of 0 asks for neither reading nor writing, and full sharing keeps the query from
    // blocking others. Without FILE_FLAG_BACKUP_SEMANTICS the system refuses to open a folder.
    // Links are followed, since FILE_FLAG_OPEN_REPARSE_POINT is not given.
    return ::CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsSeparator(wchar_t C) { return C == L'\\' || C == L'/'; }

// Disposition decides what happens to an existing file: CREATE_NEW fails, CREATE_ALWAYS empties
// it, OPEN_ALWAYS keeps its content. Sharing includes deletion, so others may rename or delete the
// file while it is open.
HANDLE CreateForWriting(const std::wstring& Path, DWORD Disposition, DWORD Access = GENERIC_WRITE)
{
    return ::CreateFileW(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, Disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Shared by TPlatformFile::WriteAll and the helpers that write whole files. Empty data succeeds
// without a call to the system. After a failure, part of the data may already be written; the
// caller has to deal with that.
bool WriteAllTo(HANDLE Handle, std::string_view Data, std::string& Reason)
{
    while (!Data.empty()) {
        // WriteFile takes a 32-bit count, so the size is capped at 1 GiB before the cast; a plain
        // cast of 4 GiB would give 0. Data of 2.5 GiB goes out as 1, 1 and 0.5 GiB when the system
        // takes each chunk whole.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(Data.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(Handle, Data.data(), chunk, &written, nullptr)) {
            Reason = LastError();
            return false;
        }
        // A write that succeeds but takes nothing would repeat this loop forever, so it counts as
        // a full disk.
        if (written == 0) {
            Reason = OsErrorText(ENOSPC);
            return false;
        }
        // Advances by what the system took, not by what was offered, so a short write continues at
        // the right byte.
        Data.remove_prefix(written);
    }
    return true;
}

std::wstring RandomLetters(std::size_t Count)
{
    static constexpr wchar_t Letters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    // The array has 62 characters and the terminating zero, so its size is 63 and the last usable
    // index is 61, hence the minus 2. Both ends of the distribution are included.
    std::uniform_int_distribution<std::size_t> pick(0, std::size(Letters) - 2);
    std::wstring text;
    for (std::size_t i = 0; i < Count; ++i) text += Letters[pick(random)];
    return text;
}

// A new file beside path holding data, flushed to disk; its name in temp.
bool WriteSibling(const std::wstring& Path, std::string_view Data, std::wstring& Temp, std::string& Reason)
{
    // A name that is already taken leads to another random one, up to 100 times; other errors end
    // the search at once, since a new name would not cure them.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The suffix is added to the full path, so the new file lies in the same folder and on the
        // same volume as Path. The later move depends on this, because MoveFileExW is called
        // without the flag that allows copying between volumes.
        std::wstring candidate = Path + L'.' + RandomLetters(6);
        // CREATE_NEW makes the check and the creation one step, so two writers cannot end up with
        // the same temporary file.
        const HANDLE handle = CreateForWriting(candidate, CREATE_NEW);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
            Reason = WindowsErrorReason(error);
            return false;
        }
        bool ok = WriteAllTo(handle, Data, Reason);
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on a file with incomplete content.
        if (ok && !::FlushFileBuffers(handle)) {
            Reason = LastError();
            ok = false;
        }
        // The handle is closed on failure too, but a close error replaces Reason only if nothing
        // failed earlier, so the first cause is reported.
        if (!::CloseHandle(handle) && ok) {
            Reason = LastError();
            ok = false;
        }
        if (!ok) {
            ::DeleteFileW(candidate.c_str());
            return false;
        }
        // Temp is set only on success. From here on the caller owns the file and must rename or
        // delete it.
        Temp = std::move(candidate);
        return true;
    }
    Reason = OsErrorText(EEXIST);
    return false;
}

// Second half of the safe write, after WriteSibling. It consumes Temp either way: the file is
// moved over Path, or an attempt is made to delete it when the move fails.
bool RenameSibling(const std::wstring& Temp, const std::wstring& Path, std::string& Reason)
{
    if (::MoveFileExW(Temp.c_str(), Path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // Taken before the deletion below, which may change the thread's last error.
    Reason = LastError();
    ::DeleteFileW(Temp.c_str());
    return false;
}

// Used by SaveFileWhole for targets such as devices and pipes. There is no temporary file here, so
// a failure midway can leave part of the data written.
bool WriteInPlace(const std::wstring& Path, std::string_view Data, std::string& Reason)
{
    const HANDLE handle = CreateForWriting(Path, OPEN_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE) {
        Reason = LastError();
        return false;
    }
    bool ok = WriteAllTo(handle, Data, Reason);
    if (!::CloseHandle(handle) && ok) {
        Reason = LastError();
        ok = false;
    }
    return ok;
}

// The name the system resolves a link to; the name itself for everything else.
std::wstring FinalName(const std::wstring& Path)
{
    const HANDLE handle = OpenToQuery(Path);
    if (handle == INVALID_HANDLE_VALUE) return Path;
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), 0);
    // On success the system returns the length without the terminating zero; when the buffer is
    // too small it returns the size needed. A result of 300 against the 260 of MAX_PATH therefore
    // means: enlarge and ask again.
    if (length >= name.size()) {
        name.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), 0);
    }
    ::CloseHandle(handle);
    // If the name still cannot be had, the caller goes on with the name it gave. A name that was
    // found carries the system's "\\?\" prefix, so it suits further system calls rather than
    // display.
    if (length == 0 || length >= name.size()) return Path;
    name.resize(length);
    return name;
}

}  // namespace

std::string OsErrorText(int Code)
{
    // The Windows C library keeps the text in a buffer of the calling thread.
    const char* text = std::strerror(Code);
    return text ? std::string(text) : std::string("Unknown error");
}

// --- TPlatformFile ----------------------------------------------------------------------

TPlatformFile::~TPlatformFile()
{
    // An error of this close goes unreported; a caller that wants to know about it must call Close
    // first.
    if (FHandle != -1) ::CloseHandle(AsHandle(FHandle));
}

// The source is left at -1, so just one of the two objects closes the handle.
TPlatformFile::TPlatformFile(TPlatformFile&& Other) noexcept : FHandle(std::exchange(Other.FHandle, -1)) {}

TPlatformFile& TPlatformFile::operator=(TPlatformFile&& Other) noexcept
{
    // Without this test, assigning an object to itself would close its own handle and then keep
    // the dead value.
    if (this != &Other) {
        if (FHandle != -1) ::CloseHandle(AsHandle(FHandle));
        FHandle = std::exchange(Other.FHandle, -1);
    }
    return *this;
}

bool TPlatformFile::Open(const std::string& Path, TMode Mode, std::string& Reason)
{
    // A reused object gives up its old file first, so after a failed Open it is closed and does
    // not still point to the previous file.
    if (FHandle != -1) {
        ::CloseHandle(AsHandle(FHandle));
        FHandle = -1;
    }
    std::wstring wide;
    if (!Wide(Path, wide, Reason)) return false;
    // A folder cannot be opened as a file; say so as the Linux build does.
    if (DirectoryExists(Path)) {
        Reason = OsErrorText(EISDIR);
        return false;
    }
    HANDLE handle = INVALID_HANDLE_VALUE;
    switch (Mode) {
        case TMode::Read:
            handle = ::CreateFileW(wide.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            break;
        case TMode::Rewrite:
            handle = CreateForWriting(wide, CREATE_ALWAYS);
            break;
        case TMode::Append:
            // Every write goes to the end of the file, also when another process writes too.
            handle = CreateForWriting(wide, OPEN_ALWAYS, FILE_APPEND_DATA | SYNCHRONIZE);
            break;
    }
    if (handle == INVALID_HANDLE_VALUE) {
        Reason = LastError();
        return false;
    }
    // Stored only after the check above, so FHandle holds either a usable handle or -1.
    FHandle = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

std::ptrdiff_t TPlatformFile::Read(char* Buffer, std::size_t Size, std::string& Reason)
{
    if (FHandle == -1) {
        Reason = OsErrorText(EBADF);
        return -1;
    }
    // At most 1 GiB is read per call to fit the 32-bit count, so a result smaller than Size does
    // not mean the end of the file. Callers read on until 0 comes back.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(Size, 1u << 30));
    DWORD count = 0;
    if (!::ReadFile(AsHandle(FHandle), Buffer, chunk, &count, nullptr)) {
        const DWORD error = ::GetLastError();
        // The writing end of a pipe closed: the end of the data.
        if (error == ERROR_BROKEN_PIPE) return 0;
        Reason = WindowsErrorReason(error);
        return -1;
    }
    return static_cast<std::ptrdiff_t>(count);
}

bool TPlatformFile::WriteAll(std::string_view Data, std::string& Reason)
{
    if (FHandle == -1) {
        Reason = OsErrorText(EBADF);
        return false;
    }
    return WriteAllTo(AsHandle(FHandle), Data, Reason);
}

bool TPlatformFile::Close(std::string& Reason)
{
    if (FHandle == -1) return true;
    // FHandle is reset before the system call, so even when closing fails the destructor does not
    // close the same handle again. A second Close finds -1 and succeeds.
    const HANDLE handle = AsHandle(std::exchange(FHandle, -1));
    if (!::CloseHandle(handle)) {
        Reason = LastError();
        return false;
    }
    return true;
}

// --- Files and folders ------------------------------------------------------------------

bool FileExists(const std::string& Path)
{
    const DWORD attributes = Attributes(Path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& Path)
{
    const DWORD attributes = Attributes(Path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsRegularFile(const std::string& Path)
{
    // Folders must be ruled out first: OpenToQuery opens them as well, and their handles also
    // report FILE_TYPE_DISK.
    if (!FileExists(Path)) return false;
    const HANDLE handle = OpenToQuery(WideOrEmpty(Path));
    if (handle == INVALID_HANDLE_VALUE) return false;
    // Devices such as the console or NUL report a character type and pipes a pipe type, so neither
    // passes.
    const bool disk = ::GetFileType(handle) == FILE_TYPE_DISK;
    ::CloseHandle(handle);
    return disk;
}

std::optional<unsigned> FilePermissions(const std::string& Path)
{
    if (!IsRegularFile(Path)) return std::nullopt;
    // The read-only attribute is the one thing looked at: 0444 with it, 0644 without.
    return (Attributes(Path) & FILE_ATTRIBUTE_READONLY) ? 0444u : 0644u;
}

bool DeleteFile(const std::string& Path, std::string& Reason)
{
    std::wstring wide;
    if (!Wide(Path, wide, Reason)) return false;
    if (::DeleteFileW(wide.c_str())) return true;
    Reason = DirectoryExists(Path) ? OsErrorText(EISDIR) : LastError();
    return false;
}

namespace {

// The volume and file number of an entry, when it can be opened to ask.
bool IdentityOf(const std::string& Name, BY_HANDLE_FILE_INFORMATION& Info)
{
    const HANDLE handle = OpenToQuery(WideOrEmpty(Name));
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool ok = ::GetFileInformationByHandle(handle, &Info) != 0;
    ::CloseHandle(handle);
    return ok;
}

std::uint64_t FileNumberOf(const BY_HANDLE_FILE_INFORMATION& Info)
{
    // Joins the two 32-bit halves of the file index. The cast must come before the shift, as a
    // 32-bit value cannot be shifted by 32. With high 1 and low 2 the result is 4294967298.
    return (static_cast<std::uint64_t>(Info.nFileIndexHigh) << 32) | Info.nFileIndexLow;
}

}  // namespace

bool SameFile(const std::string& First, const std::string& Second)
{
    if (First.empty() || Second.empty()) return false;
    // Only the identity counts here; the attributes would be a look of their own.
    TFileLook look;
    // If First cannot be identified, look stays at its defaults and the overload called below
    // compares names instead.
    BY_HANDLE_FILE_INFORMATION a{};
    if (IdentityOf(First, a)) {
        look.Identified = true;
        look.Volume = a.dwVolumeSerialNumber;
        look.Number = FileNumberOf(a);
    }
    return SameFile(look, First, Second);
}

// Existence and identity are asked separately. An entry that shows attributes but cannot be opened
// has Exists set and Identified not set, and SameFile then falls back to comparing names.
TFileLook LookAtFile(const std::string& Path)
{
    TFileLook look;
    if (Path.empty()) return look;
    const DWORD attributes = Attributes(Path);
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        look.Exists = true;
        look.IsDirectory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (IdentityOf(Path, info)) {
        look.Identified = true;
        look.Volume = info.dwVolumeSerialNumber;
        look.Number = FileNumberOf(info);
    }
    return look;
}

bool SameFile(const TFileLook& FirstLook, const std::string& First, const std::string& Second)
{
    if (First.empty() || Second.empty()) return false;
    BY_HANDLE_FILE_INFORMATION b{};
    // A file number is unique only within its volume, so both must match. This answer is final
    // when both sides were identified; names are compared only when one was not, for example
    // because it does not exist yet.
    if (FirstLook.Identified && IdentityOf(Second, b))
        return FirstLook.Volume == b.dwVolumeSerialNumber && FirstLook.Number == FileNumberOf(b);
    // Names of the system compare without regard to case.
    const auto absolute = [](const std::string& Name) {
        std::filesystem::path path(WideOrEmpty(Name));
        // With the current folder "C:\Work", the name "sub\..\B.txt" becomes "C:\Work\B.txt" and
        // so equals "c:\work\b.txt". This works on the text alone and does not resolve links.
        if (path.is_relative()) path = std::filesystem::path(WideOrEmpty(CurrentDirectory())) / path;
        std::wstring text = path.lexically_normal().wstring();
        std::replace(text.begin(), text.end(), L'/', L'\\');
        return text;
    };
    const std::wstring x = absolute(First);
    const std::wstring y = absolute(Second);
    return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                                  static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

bool RemoveDirectory(const std::string& Path, std::string& Reason)
{
    std::wstring wide;
    if (!Wide(Path, wide, Reason)) return false;
    if (::RemoveDirectoryW(wide.c_str())) return true;
    Reason = LastError();
    return false;
}

bool ForceDirectories(const std::string& Path, unsigned, std::string& Reason)
{
    if (Path.empty()) {
        Reason = OsErrorText(ENOENT);
        return false;
    }
    std::wstring wide;
    if (!Wide(Path, wide, Reason)) return false;
    // Past the root: "C:\", "\\server\share\" or a leading separator.
    std::size_t start = 0;
    if (wide.size() >= 2 && wide[1] == L':') {
        // Drive names: for "C:\a\b" the loop below starts at index 2, skips "C:" and then creates
        // "C:\a" and "C:\a\b".
        start = 2;
    } else if (wide.size() >= 2 && IsSeparator(wide[0]) && IsSeparator(wide[1])) {
        start = 2;
        // Steps over the server and the share, which cannot be created as folders. For
        // "\\server\share\dir" start moves from 2 to 9 and then to 15, the first letter of "dir".
        for (int parts = 0; parts < 2 && start < wide.size(); ++parts) {
            while (start < wide.size() && !IsSeparator(wide[start])) ++start;
            if (start < wide.size()) ++start;
        }
    }
    // Runs one past the last character, so the final part is handled even without a trailing
    // separator.
    for (std::size_t i = start; i <= wide.size(); ++i) {
        if (i < wide.size() && !IsSeparator(wide[i])) continue;
        const std::wstring part = wide.substr(0, i);
        // Skips the empty part before a leading separator, the repeats caused by doubled or
        // trailing separators, and a bare drive such as "C:".
        if (part.empty() || IsSeparator(part.back()) || (part.size() == 2 && part[1] == L':')) continue;
        if (!::CreateDirectoryW(part.c_str(), nullptr)) {
            const DWORD error = ::GetLastError();
            // A folder that exists already is the normal case for the upper parts, and also covers
            // another process creating it at the same moment.
            if (error != ERROR_ALREADY_EXISTS) {
                Reason = WindowsErrorReason(error);
                return false;
            }
        }
    }
    // The system also reports "already exists" when a file has the name, so only this last look
    // shows that a folder really stands there.
    if (!DirectoryExists(Path)) {
        Reason = OsErrorText(ENOTDIR);
        return false;
    }
    return true;
}

bool ReplaceFile(const std::string& Path, std::string_view Data, unsigned, std::string& Reason)
{
    std::wstring wide;
    std::wstring temp;
    // The chain stops at the first step that fails, and that step has filled Reason. Path is not
    // touched until the rename.
    return Wide(Path, wide, Reason) && WriteSibling(wide, Data, temp, Reason) &&
           RenameSibling(temp, wide, Reason);
}

bool SaveFileWhole(const std::string& Path, std::string_view Data, std::string& Reason)
{
    std::wstring wide;
    if (!Wide(Path, wide, Reason)) return false;
    // Stays the given name unless that is a link to a regular file; a name that does not exist is
    // thus simply created.
    std::wstring target = wide;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            Reason = OsErrorText(EISDIR);
            return false;
        }
        // Renaming over a device or a pipe would not write to it.
        if (!IsRegularFile(Path)) return WriteInPlace(wide, Data, Reason);
        // Renaming over the link would replace the link itself. With the resolved name, the
        // temporary file is written beside the real target and the link stays as it is.
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) target = FinalName(wide);
    }
    std::wstring temp;
    return WriteSibling(target, Data, temp, Reason) && RenameSibling(temp, target, Reason);
}

// The rename still replaces, so a file that appears under the name in the meantime is overwritten;
// CreateNewFile is the call that refuses instead.
bool SaveNewFileWhole(const std::string& Path, std::string_view Data, std::string& Reason)
{
    std::wstring wide;
    std::wstring temp;
    return Wide(Path, wide, Reason) && WriteSibling(wide, Data, temp, Reason) &&
           RenameSibling(temp, wide, Reason);
}

bool CreateNewFile(const std::string& Path, std::string_view Data, unsigned, bool& Existed,
                   std::string& Reason)
{
    // Set at the start, so a failure before the move is not taken for a name that already exists.
    Existed = false;
    std::wstring wide;
    std::wstring temp;
    if (!Wide(Path, wide, Reason) || !WriteSibling(wide, Data, temp, Reason)) return false;
    // Without the replace flag the move refuses an existing name, so two processes cannot both
    // publish one.
    if (::MoveFileExW(temp.c_str(), wide.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    // Saved before the temporary file is deleted, since both Existed and Reason are derived from
    // it.
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    Existed = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    Reason = WindowsErrorReason(error);
    return false;
}

std::string TempDirectory()
{
    wchar_t buffer[MAX_PATH + 2] = {};
    // Returns the length without the terminating zero, or the size needed if the buffer is too
    // small. The range check below thus catches both failure (0) and a path that did not fit.
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, buffer);
    std::string folder = length > 0 && length <= MAX_PATH + 1
                             ? Utf8FromWide(std::wstring_view(buffer, length))
                             : std::string("C:\\Windows\\Temp\\");
    if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
    return folder;
}

bool MakeTempFile(const std::string& Prefix, const std::string& Suffix, std::string& Name,
                  std::string& Reason)
{
    std::wstring widePrefix;
    std::wstring wideSuffix;
    if (!Wide(Prefix, widePrefix, Reason) || !Wide(Suffix, wideSuffix, Reason)) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring candidate = widePrefix + RandomLetters(6) + wideSuffix;
        // Creating with CREATE_NEW reserves the name at once. The handle is closed again, so the
        // caller gets just the name of an empty file, and deleting that file is up to the caller.
        const HANDLE handle = CreateForWriting(candidate, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
            // Built from Prefix as given, so without a folder in Prefix the file is created in the
            // current folder.
            Name = Utf8FromWide(candidate);
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            Reason = WindowsErrorReason(error);
            return false;
        }
    }
    Reason = OsErrorText(EEXIST);
    return false;
}

bool MakeTempDirectory(const std::string& Prefix, std::string& Name, std::string& Reason)
{
    std::wstring widePrefix;
    if (!Wide(Prefix, widePrefix, Reason)) return false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring candidate = widePrefix + RandomLetters(6);
        // Creating a folder fails if the name is taken, so success proves that this call made it
        // and no separate check is needed.
        if (::CreateDirectoryW(candidate.c_str(), nullptr)) {
            Name = Utf8FromWide(candidate);
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            Reason = WindowsErrorReason(error);
            return false;
        }
    }
    Reason = OsErrorText(EEXIST);
    return false;
}

bool ListDirectory(const std::string& Path, std::vector<TDirectoryEntry>& Entries, std::string& Reason)
{
    Entries.clear();
    std::wstring wide;
    if (!Wide(Path, wide, Reason)) return false;
    if (!DirectoryExists(Path)) {
        Reason = FileExists(Path) ? OsErrorText(ENOTDIR) : OsErrorText(ENOENT);
        return false;
    }
    // The search needs a pattern inside the folder: "C:\a" becomes "C:\a\*". Without the
    // separator, "C:\a*" would match the neighbours that start with "a".
    if (!wide.empty() && !IsSeparator(wide.back())) wide += L'\\';
    WIN32_FIND_DATAW found{};
    const HANDLE search =
        ::FindFirstFileExW((wide + L'*').c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // The root of an empty drive has no "." or ".." entry, so finding nothing there is an
        // empty list and not an error.
        if (error == ERROR_FILE_NOT_FOUND) return true;
        Reason = WindowsErrorReason(error);
        return false;
    }
    DWORD error = ERROR_SUCCESS;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        TDirectoryEntry item;
        item.Name = Utf8FromWide(name);
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        // A link to a folder carries both attributes and ends up as neither folder nor regular
        // file, so a caller that descends into folders does not follow it.
        item.IsDirectory = folder && !link;
        item.IsRegularFile = !folder;
        Entries.push_back(std::move(item));
    } while (::FindNextFileW(search, &found) || (error = ::GetLastError()) != ERROR_NO_MORE_FILES);
    ::FindClose(search);
    if (error != ERROR_NO_MORE_FILES && error != ERROR_SUCCESS) {
        Reason = WindowsErrorReason(error);
        return false;
    }
    return true;
}

std::optional<std::string> EnvironmentVariable(const char* Name)
{
    const std::wstring wide = WideOrEmpty(Name);
    ::SetLastError(ERROR_SUCCESS);
    DWORD length = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    // A length of 0 is ambiguous, so the last error, cleared above, decides: not found gives none,
    // anything else an empty value.
    if (length == 0) {
        if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
    }
    std::wstring value(length, L'\0');
    // The first call counted the terminating zero, this one does not: for "abc" they return 4 and
    // 3, and the resize drops the extra character.
    length = ::GetEnvironmentVariableW(wide.c_str(), value.data(), length);
    value.resize(length);
    return Utf8FromWide(value);
}

void SetEnvironmentVariable(const char* Name, const std::optional<std::string>& Value)
{
    const std::wstring wide = WideOrEmpty(Name);
    const std::optional<std::wstring> text = Value ? WideFromUtf8(*Value) : std::nullopt;
    // The C library keeps a copy of its own, which getenv reads (third-party code does). It
    // cannot hold an empty Value, so the system's block is set after it.
    const std::wstring entry = wide + L'=' + (text ? *text : std::wstring());
    ::_wputenv(entry.c_str());
    ::SetEnvironmentVariableW(wide.c_str(), text ? text->c_str() : nullptr);
}

std::string CurrentDirectory()
{
    // Asks for the size including the terminating zero; the second call returns the length without
    // it. "C:\Work" gives 8 and then 7.
    const DWORD length = ::GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return std::string();
    std::wstring buffer(length, L'\0');
    const DWORD written = ::GetCurrentDirectoryW(length, buffer.data());
    // The current folder belongs to the whole process and can change between the two calls. If the
    // new one no longer fits, the answer is empty rather than cut off.
    if (written == 0 || written >= length) return std::string();
    buffer.resize(written);
    return Utf8FromWide(buffer);
}

std::string ThisModulePath()
{
    HMODULE module = nullptr;
    // Finds the module through the address of this very function, which gives the library when it
    // is a shared one and the program when linked statically. The reference count stays unchanged,
    // so there is nothing to release afterwards.
    if (!::GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&ThisModulePath), &module))
        return std::string();
    std::wstring name(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        const DWORD length = ::GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return std::string();
        // A name that does not fit is cut off and the full buffer size returned, so only a smaller
        // length proves that the name is complete.
        if (length < name.size()) {
            name.resize(length);
            return Utf8FromWide(name);
        }
        // Doubling from 260 gives 33280 characters at the eighth attempt, more than the longest
        // path Windows allows.
        name.resize(name.size() * 2);
    }
    return std::string();
}

}  // namespace vlk
