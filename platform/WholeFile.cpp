#include "WholeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlk {

namespace {

std::string ErrorText(int Error) { return std::strerror(Error); }

}  // namespace

bool ReadWholeFile(const std::string& FileName, std::string& Content, std::string& Reason)
{
    return ReadWholeFile(FileName, std::numeric_limits<std::size_t>::max(), Content, Reason);
}

bool ReadWholeFile(const std::string& FileName, std::size_t Limit, std::string& Content, std::string& Reason)
{
    const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Reason = ErrorText(errno);
        return false;
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) <= Limit)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Reason = ErrorText(errno);
            ::close(fd);
            return false;
        }
        if (static_cast<std::size_t>(n) > Limit - bytes.size()) {
            Reason = ErrorText(EFBIG);
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    Content = std::move(bytes);
    return true;
}

bool WriteWholeFile(const std::string& FileName, std::string_view Content, std::string& Reason)
{
    const int fd = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Reason = ErrorText(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < Content.size()) {
        const ssize_t n = ::write(fd, Content.data() + written, Content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Reason = ErrorText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) {
            Reason = ErrorText(ENOSPC);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems report a full disk or a lost connection only when the file is closed.
    if (::close(fd) != 0) {
        Reason = ErrorText(errno);
        return false;
    }
    return true;
}

}  // namespace vlk
