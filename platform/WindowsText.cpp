/*
 * Converts text between UTF-8 and UTF-16 through the Windows API and turns Windows error numbers
 * into reason texts. Each conversion calls the system twice, first to measure and then to fill a
 * string of that size. An error number is mapped to an errno value first; one without a match is
 * looked up among the system's messages, whose UTF-16 text goes through the same conversion to
 * UTF-8.
 */
#include "WindowsText.h"

#include "WindowsApi.h"

#include "FileSystem.h"

#include <cerrno>
#include <charconv>

namespace vlk {

std::optional<std::wstring> WideFromUtf8(std::string_view Text)
{
    // The system call answers 0 for a length of zero, which the check below would take for invalid
    // UTF-8.
    if (Text.empty()) return std::wstring();
    const int size = static_cast<int>(Text.size());
    // The length is given because a view need not end in NUL; the count then includes no
    // terminator.
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), size, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), size, wide.data(), units);
    return wide;
}

std::string Utf8FromWide(std::wstring_view Text)
{
    if (Text.empty()) return std::string();
    const int size = static_cast<int>(Text.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::string();
    std::string text(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, text.data(), bytes, nullptr, nullptr);
    return text;
}

namespace {

// 0 means no counterpart and sends WindowsErrorReason on to the system's message.
int ErrnoOf(DWORD Code)
{
    switch (Code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_MOD_NOT_FOUND:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
        case ERROR_CURRENT_DIRECTORY:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_NO_UNICODE_TRANSLATION:
            return EILSEQ;
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        default:
            return 0;
    }
}

}  // namespace

std::string WindowsErrorReason(unsigned long Code)
{
    if (const int error = ErrnoOf(Code)) return OsErrorText(error);
    wchar_t* buffer = nullptr;
    // The system allocates the text and stores its address in buffer, hence the cast; LocalFree
    // must release it. Inserts such as %1 stay as they are, since no arguments are passed.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        Code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer) {
        text = Utf8FromWide(std::wstring_view(buffer, length));
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
            text.pop_back();
    }
    if (buffer) ::LocalFree(buffer);
    // Without an English message the number itself is the reason, so it is never empty: 99999
    // would give "System error 99999".
    if (text.empty()) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, Code);
        text = "System error " + std::string(digits, end.ptr);
    }
    return text;
}

}  // namespace vlk
