#include "WholeFile.h"

#include "FileSystem.h"

namespace vlk {

bool ReadWholeFile(const std::string& fileName, std::string& content, std::string& reason)
{
    TPlatformFile file;
    if (!file.Open(fileName, TPlatformFile::TMode::Read, reason)) return false;
    std::string bytes;
    char buffer[65536];
    while (true) {
        const std::ptrdiff_t n = file.Read(buffer, sizeof buffer, reason);
        if (n == 0) break;
        if (n < 0) return false;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    std::string ignored;
    file.Close(ignored);
    content = std::move(bytes);
    return true;
}

bool WriteWholeFile(const std::string& fileName, std::string_view content, std::string& reason)
{
    TPlatformFile file;
    if (!file.Open(fileName, TPlatformFile::TMode::Rewrite, reason)) return false;
    if (!file.WriteAll(content, reason)) return false;
    // Some file systems report a full disk or a lost connection only when the file is closed.
    return file.Close(reason);
}

}  // namespace vlk
