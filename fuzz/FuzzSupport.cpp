/*
 * Gives the fuzz targets their fault reports, text comparison, scratch files and one-time set-up.
 * PrepareFuzzing has to run first: it makes the folders whose paths the scratch functions share
 * and starts the library. Failed checks and unexpected exceptions end in FuzzFault, which prints
 * to stderr and aborts the process.
 */
#include "FuzzSupport.h"

#include "FileSystem.h"
#include "MessageSink.h"
#include "RunTime.h"
#include "Startup.h"
#include "TextFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <typeinfo>

using namespace vlk;

namespace {

// ScratchWork is a subfolder of ScratchBase, so clearing it between inputs leaves the registry and
// config paths beside it alone.
std::string ScratchBase;
std::string ScratchWork;

// Runs at normal exit only: std::abort calls no atexit handlers, so after a fault the folder and
// its files remain.
void RemoveScratch()
{
    std::error_code ignored;
    if (!ScratchBase.empty()) std::filesystem::remove_all(ScratchBase, ignored);
}

// Control bytes shown as escapes, long texts cut: a fault report stays readable.
std::string Shown(std::string_view Text, std::size_t Limit = 160)
{
    std::string out;
    for (std::size_t i = 0; i < Text.size() && i < Limit; ++i) {
        const auto c = static_cast<unsigned char>(Text[i]);
        // A backslash is doubled so that it cannot be taken for the start of an escape. A line
        // feed, 0x0A, gives the digits 0 and 10 and shows as \x0A; bytes from 0x80 up pass
        // unchanged.
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (Text.size() > Limit) out += "...";
    return out;
}

}  // namespace

void FuzzFault(std::string_view What, std::string_view Detail)
{
    std::fprintf(stderr, "\n==VLK FUZZ FAULT== %.*s\n", static_cast<int>(What.size()), What.data());
    if (!Detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(Detail.size()), Detail.data());
    std::fflush(stderr);
    std::abort();
}

void FuzzCheckSameText(const std::string& Expected, const std::string& Actual, std::string_view What)
{
    if (Expected == Actual) return;
    std::size_t at = 0;
    while (at < Expected.size() && at < Actual.size() && Expected[at] == Actual[at]) ++at;
    // Starts up to 60 bytes before the difference for context: texts parting at byte 200 are shown
    // from byte 140. If one text is the beginning of the other, they part at the shorter one's
    // length.
    const std::size_t from = at > 60 ? at - 60 : 0;
    FuzzFault(What,
              "texts part at byte " + std::to_string(at) + " of " + std::to_string(Expected.size()) +
                  " and " + std::to_string(Actual.size()) +
                  "\n  first:  " + Shown(std::string_view(Expected).substr(std::min(from, Expected.size()))) +
                  "\n  second: " + Shown(std::string_view(Actual).substr(std::min(from, Actual.size()))));
}

bool IsLibraryError(const std::exception& E) noexcept
{
    return dynamic_cast<const Exception*>(&E) != nullptr;
}

std::string CurrentExceptionText()
{
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // inside a catch block; elsewhere a bare throw ends the program.
        throw;
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + ": " + Shown(e.what(), 400);
    } catch (...) {
        return "an exception of unknown type";
    }
}

void FuzzUnexpectedException(std::string_view What) { FuzzFault(What, CurrentExceptionText()); }

const std::string& ScratchFolder() { return ScratchWork; }

std::string PutScratchFile(std::string_view Name, std::string_view Bytes)
{
    const std::string path = ScratchWork + std::string(Name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
    out.close();
    if (!out) FuzzFault("the scratch file could not be written", path);
    return path;
}

std::string ScratchFileBytes(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in) FuzzFault("a scratch file could not be read", Path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void ClearScratchFolder()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchWork, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

std::string WithLineEndsAsLF(std::string_view Text)
{
    std::string out;
    out.reserve(Text.size());
    // Only a CR directly before an LF is dropped: CR CR LF becomes CR LF, and a lone CR stays.
    for (std::size_t i = 0; i < Text.size(); ++i)
        if (!(Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n')) out += Text[i];
    return out;
}

std::vector<std::string> TextLines(const std::string& Text)
{
    std::vector<std::string> lines;
    TextFile F;
    F.ResetText(Text, "fuzz input");
    while (!F.Eof()) lines.push_back(F.ReadLine());
    return lines;
}

void FinishInput() { ClearShownMessages(); }

void PrepareFuzzing()
{
    std::string reason;
    if (!MakeTempDirectory(TempDirectory() + "vlkfuzz", ScratchBase, reason))
        FuzzFault("no scratch folder could be made", reason);
    // Registered after ScratchBase was constructed, so the handler runs before that string is
    // destroyed.
    std::atexit(RemoveScratch);
    ScratchBase += '/';
    ScratchWork = ScratchBase + "work/";
    std::error_code error;
    std::filesystem::create_directories(ScratchWork, error);
    if (error) FuzzFault("no scratch folder could be made", error.message());
    // Neither the user's nor the machine's settings are read or written.
    SetEnvironmentVariable("VANDREL_REGISTRY_DIR", ScratchBase + "registry");
    // Both variables are set before Startup, so that start-up code already sees the scratch paths.
    SetEnvironmentVariable("XDG_CONFIG_HOME", ScratchBase + "config");
    // Readers report damaged items through the sink; millions of them would flood the log.
    SetMessageHandler([](const std::string&) {});
    Startup();
    if (!StartupError().empty()) FuzzFault("the library did not start", StartupError());
}
