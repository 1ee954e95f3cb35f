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

std::string Reason(int error) { return std::strerror(error); }

}  // namespace

bool ReadWholeFile(const std::string& fileName, std::string& content, std::string& reason)
{
    return ReadWholeFile(fileName, std::numeric_limits<std::size_t>::max(), content, reason);
}

bool ReadWholeFile(const std::string& fileName, std::size_t limit, std::string& content, std::string& reason)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = Reason(errno);
        return false;
    }
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) <= limit)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = Reason(errno);
            ::close(fd);
            return false;
        }
        if (static_cast<std::size_t>(n) > limit - bytes.size()) {
            reason = Reason(EFBIG);
            ::close(fd);
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    content = std::move(bytes);
    return true;
}

bool WriteWholeFile(const std::string& fileName, std::string_view content, std::string& reason)
{
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = Reason(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            reason = Reason(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) {
            reason = Reason(ENOSPC);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // Some file systems report a full disk or a lost connection only when the file is closed.
    if (::close(fd) != 0) {
        reason = Reason(errno);
        return false;
    }
    return true;
}

}  // namespace vlk
