// make-mdb-fixture: writes a small Access (JET4) database file from a table description, for
// tests of the Access kind of database.
#include "MdbWriter.h"
#include "WholeFile.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace vlk;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Shared by --help, which prints to stdout, and by the argument check, which prints to stderr.
void PrintUsage(std::FILE* To)
{
    std::fputs(
        "Usage: make-mdb-fixture DESCRIPTION.txt OUTPUT.mdb\n"
        "Writes an Access database file (JET4, no indexes) that holds the tables of the\n"
        "description:\n"
        "\n"
        "  [TABLE]                              a table\n"
        "  NAME Type, NAME Type, ...            its columns: Boolean, Integer, Long, Double,\n"
        "                                       Text(n), Memo, OLE\n"
        "  value<TAB>value<TAB>...              one line per row; \\N is NULL, OLE in hex\n"
        "\n"
        "Lines beginning with # are comments. The file is meant for libmdb; it is not\n"
        "claimed to open in Access.\n"
        "\n"
        "Exit status: 0 written, 1 the description is wrong or the file not written,\n"
        "2 bad arguments.\n",
        To);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the count check, since "--help" alone gives argc 2 and would otherwise be
    // answered as a usage error.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc != 3) {
        PrintUsage(stderr);
        return ExitUsage;
    }
    // One reason string serves all three steps below; each failure is printed and ends the program
    // at once, so a message is not overwritten by a later step.
    std::string text, reason;
    if (!ReadWholeFile(argv[1], text, reason)) {
        std::fprintf(stderr, "make-mdb-fixture: cannot read %s: %s\n", argv[1], reason.c_str());
        return ExitFailure;
    }
    std::vector<TMdbTable> tables;
    // The whole description is parsed into tables before the output path is used, so a mistake in
    // the text ends with status 1 and leaves any existing output file as it was. The message names
    // the input file, as the fault lies there.
    if (!ReadMdbDescription(text, tables, reason)) {
        std::fprintf(stderr, "make-mdb-fixture: %s: %s\n", argv[1], reason.c_str());
        return ExitFailure;
    }
    // Only this step uses the output path, hence argv[2] in its message.
    if (!WriteMdbFile(argv[2], tables, reason)) {
        std::fprintf(stderr, "make-mdb-fixture: cannot write %s: %s\n", argv[2], reason.c_str());
        return ExitFailure;
    }
    return 0;
}
