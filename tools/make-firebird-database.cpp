// make-firebird-database: creates an empty Firebird database file (dialect 3, UTF8) with the
// embedded engine, for tests of the InterBase kind of database.
#include "FirebirdEngine.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace vlk;

namespace {

// The exit statuses are also spelled out in the usage text, so a change here needs the same change
// there.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

void PrintUsage(std::FILE* To)
{
    std::fputs(
        "Usage: make-firebird-database [--lock-folder DIR] OUTPUT.fdb\n"
        "Creates an empty database file owned by SYSDBA with the embedded engine; no server\n"
        "is needed or reached. The file must not exist yet.\n"
        "\n"
        "  --lock-folder DIR   the engine's lock folder (else $FIREBIRD_LOCK or its default)\n"
        "\n"
        "Exit status: 0 created, 1 the engine is missing or the file not created,\n"
        "2 bad arguments.\n",
        To);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    // Index of the output path: 1 without the option, 3 after "--lock-folder DIR".
    int at = 1;
    if (argc == 4 && std::strcmp(argv[1], "--lock-folder") == 0) {
        // The folder is set before the engine is loaded below, so that the choice is already in
        // place when the client starts.
        SetFirebirdLockFolder(argv[2]);
        at = 3;
    }
    // Exactly one argument must remain at index at. With "--lock-folder DIR" alone, argc is 3 and
    // at stays 1, so 3 != 2 leads to the usage text. The count is tested first, which keeps
    // argv[at] within range; a leading dash is taken as an unknown option, not a file name.
    if (argc != at + 1 || argv[at][0] == '-') {
        PrintUsage(stderr);
        return ExitUsage;
    }
    std::string reason;
    const auto client = LoadFirebirdClient(reason);
    if (!client) {
        std::fprintf(stderr, "make-firebird-database: %s\n", reason.c_str());
        return ExitFailure;
    }
    if (!CreateFirebirdDatabase(*client, argv[at], std::string(), reason)) {
        std::fprintf(stderr, "make-firebird-database: cannot create %s: %s\n", argv[at], reason.c_str());
        return ExitFailure;
    }
    return 0;
}
