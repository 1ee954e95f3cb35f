// lerk-slopew: converts one Lerk input document into a SLOPE/W project file through the
// library's exported C interface, as a host program would.
#include "VorqLerkSlopeW.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// An input document is a few hundred kilobytes at most (the geometry is a file of its own);
// anything larger is refused before it can exhaust memory.
constexpr std::size_t MaxInputSize = std::size_t{64} * 1024 * 1024;
constexpr char MaxInputText[] = "64 MiB";

void PrintUsage(std::FILE* To)
{
    std::fputs(
        "Usage: lerk-slopew INPUT.xml\n"
        "Converts the Lerk input document INPUT.xml into the SLOPE/W project file that it names.\n"
        "\n"
        "  --help     show this text\n"
        "  --version  show the library's version\n"
        "\n"
        "Exit status: 0 converted, 1 the conversion failed or its output could not be\n"
        "written, 2 bad arguments or an input file that cannot be read whole; a message\n"
        "on standard error tells why.\n",
        To);
}

// The whole file, or false with the reason in reason.
bool ReadWholeFile(const char* Path, std::string& Text, std::string& Reason)
{
    std::FILE* f = std::fopen(Path, "rb");
    if (!f) {
        Reason = std::strerror(errno);
        return false;
    }
    bool ok = true;
    try {
        errno = 0;
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            if (n > MaxInputSize - Text.size()) {
                Reason = std::string("larger than ") + MaxInputText;
                ok = false;
                break;
            }
            Text.append(buffer, n);
        }
        if (ok && std::ferror(f) != 0) {
            // A failed read always counts, also when the library left errno unset.
            Reason = std::strerror(errno != 0 ? errno : EIO);
            ok = false;
        }
    } catch (const std::bad_alloc&) {
        Reason = "out of memory";
        ok = false;
    }
    std::fclose(f);
    return ok;
}

// False, with a message, when what was written on standard output did not reach it.
bool StandardOutputWritten()
{
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
    const int error = errno != 0 ? errno : EIO;
    std::fprintf(stderr, "lerk-slopew: cannot write the standard output: %s\n", std::strerror(error));
    return false;
}

int Run(int Argc, char** Argv)
{
    if (Argc == 2 && std::strcmp(Argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return StandardOutputWritten() ? 0 : ExitFailure;
    }
    if (Argc == 2 && std::strcmp(Argv[1], "--version") == 0) {
        VorqLerkSlopeWDllVersionInfo info{};
        if (DllGetVersion(&info) != 0) {
            std::fputs("lerk-slopew: the library's version cannot be read\n", stderr);
            return ExitFailure;
        }
        std::printf("VorqLerkSlopeW %u.%u, build %u (%s)\n", static_cast<unsigned>(info.dwMajorVersion),
                    static_cast<unsigned>(info.dwMinorVersion), static_cast<unsigned>(info.dwBuildNumber),
                    GetDescription());
        return StandardOutputWritten() ? 0 : ExitFailure;
    }
    if (Argc != 2 || Argv[1][0] == '-') {
        PrintUsage(stderr);
        return ExitUsage;
    }
    std::string input;
    std::string reason;
    if (!ReadWholeFile(Argv[1], input, reason)) {
        std::fprintf(stderr, "lerk-slopew: cannot read %s: %s\n", Argv[1], reason.c_str());
        return ExitUsage;
    }
    if (input.find('\0') != std::string::npos) {
        std::fprintf(stderr, "lerk-slopew: %s holds a NUL byte and is no text document\n", Argv[1]);
        return ExitUsage;
    }
    if (CreateSlopeWProject(input.c_str()) != 0) {
        std::fprintf(stderr, "lerk-slopew: %s\n", GetErrorMessage());
        return ExitFailure;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lerk-slopew: %s\n", e.what());
    } catch (...) {
        std::fputs("lerk-slopew: failed with an unknown error\n", stderr);
    }
    return ExitFailure;
}
