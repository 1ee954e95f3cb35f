#include "KdDatabaseUtils.h"

#include "FileSystem.h"
#include "RunTime.h"

#include <array>

namespace vlk {

namespace {

constexpr std::size_t MaxRedirectBytes = 64 * 1024;

// Made when first replaced and kept for the life of the process.
constinit TDatabaseDirProbe* ReplacedProbe = nullptr;

bool IsAsciiLetter(char C) noexcept { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// The root with its final backslash: \\server\share\ or X:\; empty when the name has none.
std::string RootOf(const std::string& Name)
{
    if (Name.size() >= 2 && Name[0] == '\\' && Name[1] == '\\') {
        int seen = 0;
        for (std::size_t i = 0; i < Name.size(); ++i) {
            if (Name[i] != '\\' || ++seen < 4) continue;
            // 1-based position 6 or later: a server and a share of at least one character each.
            return i + 1 >= 6 ? Name.substr(0, i + 1) : std::string();
        }
        return std::string();
    }
    // "X:soils\..." is relative to the drive's current folder and has no root of its own.
    if (Name.size() >= 3 && IsAsciiLetter(Name[0]) && Name[1] == ':' && Name[2] == '\\')
        return Name.substr(0, 3);
    return std::string();
}

}  // namespace

TDatabaseDirContent ReadDatabaseDirFile(const std::string& FileName)
{
    TDatabaseDirContent content;
    if (!FileExists(FileName)) return content;
    content.Exists = true;
    TPlatformFile file;
    std::string reason;
    if (!file.Open(FileName, TPlatformFile::TMode::Read, reason))
        throw EInOutError("Cannot open file \"" + FileName + "\". " + reason);
    std::string bytes;
    std::array<char, 4096> buffer{};
    while (bytes.size() < MaxRedirectBytes) {
        const std::ptrdiff_t n = file.Read(buffer.data(), buffer.size(), reason);
        if (n < 0) throw EInOutError("Cannot read file \"" + FileName + "\". " + reason);
        if (n == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(n));
        if (bytes.find_first_of("\r\n") != std::string::npos) break;
    }
    file.Close(reason);
    if (bytes.empty()) return content;
    content.HasLine = true;
    content.FirstLine = bytes.substr(0, bytes.find_first_of("\r\n"));
    return content;
}

void SetDatabaseDirProbe(TDatabaseDirProbe Probe)
{
    if (!ReplacedProbe) ReplacedProbe = new TDatabaseDirProbe;
    *ReplacedProbe = std::move(Probe);
}

std::string MapDatabaseFileName(const std::string& FileName, const TDatabaseDirProbe& Probe)
{
    const std::string name = Trim(FileName);
    if (name.size() < 11) return name;
    const std::string root = RootOf(name);
    if (root.empty()) return name;
    const TDatabaseDirContent content =
        Probe ? Probe(root + "Database.dir") : ReadDatabaseDirFile(root + "Database.dir");
    if (!content.Exists || !content.HasLine) return name;
    return content.FirstLine + name.substr(root.size() - 1);
}

std::string MapDatabaseFileName(const std::string& FileName)
{
    if (ReplacedProbe && *ReplacedProbe) return MapDatabaseFileName(FileName, *ReplacedProbe);
    return MapDatabaseFileName(FileName, TDatabaseDirProbe());
}

}  // namespace vlk
