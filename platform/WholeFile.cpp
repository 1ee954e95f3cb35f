/*
 * Reads a file in blocks of up to 64 KB, or writes one in a single pass, reporting failure through
 * the result and Reason. Bytes gather in a local string, so Content changes only once the whole
 * file has been read.
 */
#include "WholeFile.h"

#include "FileSystem.h"

#include <limits>

namespace vlk {

bool ReadWholeFile(const std::string& FileName, std::string& Content, std::string& Reason)
{
    return ReadWholeFile(FileName, std::numeric_limits<std::size_t>::max(), Content, Reason);
}

bool ReadWholeFile(const std::string& FileName, std::size_t Limit, std::string& Content, std::string& Reason)
{
    TPlatformFile file;
    if (!file.Open(FileName, TPlatformFile::TMode::Read, Reason)) return false;
    std::string bytes;
    char buffer[65536];
    while (true) {
        const std::ptrdiff_t n = file.Read(buffer, sizeof buffer, Reason);
        if (n == 0) break;
        if (n < 0) return false;
        // Comparing with the room left avoids an overflowing sum, and bytes never exceeds Limit,
        // so the subtraction cannot wrap. With a Limit of 100000, 34464 bytes may follow a first
        // block of 65536.
        if (static_cast<std::size_t>(n) > Limit - bytes.size()) {
            Reason = "File too large";
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    std::string ignored;
    file.Close(ignored);
    Content = std::move(bytes);
    return true;
}

bool WriteWholeFile(const std::string& FileName, std::string_view Content, std::string& Reason)
{
    TPlatformFile file;
    if (!file.Open(FileName, TPlatformFile::TMode::Rewrite, Reason)) return false;
    if (!file.WriteAll(Content, Reason)) return false;
    // Some file systems report a full disk or a lost connection only when the file is closed.
    return file.Close(Reason);
}

}  // namespace vlk
