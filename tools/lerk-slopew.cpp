// lerk-slopew: converts one Lerk input document into a SLOPE/W project file through the
// library's exported C interface, as a host program would.
#include "VorqLerkSlopeW.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void PrintUsage(std::FILE* to)
{
    std::fputs("Usage: lerk-slopew INPUT.xml\n"
               "Converts the Lerk input document INPUT.xml into the SLOPE/W project file that it names.\n"
               "\n"
               "  --help     show this text\n"
               "  --version  show the library's version\n"
               "\n"
               "Exit status: 0 converted, 1 the conversion failed (its message is printed),\n"
               "2 bad arguments or an input file that cannot be read.\n",
               to);
}

// The whole file, or false with the reason in error.
bool ReadWholeFile(const char* path, std::string& text, int& error)
{
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        error = errno;
        return false;
    }
    errno = 0;
    char buffer[65536];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    // A failed read always counts, also when the library left errno unset.
    error = failed ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(f);
    return !failed;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        VorqLerkSlopeWDllVersionInfo info{};
        DllGetVersion(&info);
        std::printf("VorqLerkSlopeW %u.%u, build %u (%s)\n", static_cast<unsigned>(info.dwMajorVersion),
                    static_cast<unsigned>(info.dwMinorVersion), static_cast<unsigned>(info.dwBuildNumber), GetDescription());
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        PrintUsage(stderr);
        return ExitUsage;
    }
    std::string input;
    int error = 0;
    if (!ReadWholeFile(argv[1], input, error)) {
        std::fprintf(stderr, "lerk-slopew: cannot read %s: %s\n", argv[1], std::strerror(error));
        return ExitUsage;
    }
    if (input.find('\0') != std::string::npos) {
        std::fprintf(stderr, "lerk-slopew: %s holds a NUL byte and is no text document\n", argv[1]);
        return ExitUsage;
    }
    if (CreateSlopeWProject(input.c_str()) != 0) {
        std::fprintf(stderr, "lerk-slopew: %s\n", GetErrorMessage());
        return ExitFailure;
    }
    return 0;
}
