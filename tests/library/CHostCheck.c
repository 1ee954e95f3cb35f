/* A host written in C: includes only the public header and links the shared library. */
#include "VorqLerkSlopeW.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

/* Counts failures instead of stopping, so one run reports them all. */
static void check(int Ok, const char* What)
{
    if (!Ok) {
        fprintf(stderr, "FAILED: %s\n", What);
        ++failures;
    }
}

int main(void)
{
    VorqLerkSlopeWDllVersionInfo info;

    /* Has to come before the failing call below, which leaves a message behind. */
    check(strcmp(GetErrorMessage(), "") == 0, "no message after a fresh load");
    check(strcmp(GetDescription(), "Lerk SlopeW DLL") == 0, "description");

    check(CreateSlopeWProject(NULL) == 6, "a null input fails with 6");
    check(strcmp(GetErrorMessage(), "Could not deserialize XML Input file") == 0, "message of a null input");

    /* Fills the structure with a nonzero pattern first, so the expected values, zeros included,
       can only come from the call. */
    memset(&info, 0xAB, sizeof info);
    check(DllGetVersion(&info) == 0, "DllGetVersion answers 0");
    check(info.cbSize == 20, "structure size 20");
    check(info.dwMajorVersion == 1 && info.dwMinorVersion == 0 && info.dwBuildNumber == 0,
          "version 1.0, build 0");
    check(info.dwPlatformID == 1, "platform 1");
    check(DllGetVersion(NULL) != 0, "a null structure is refused");

    if (failures == 0) printf("C host: all checks passed\n");
    /* The exit code tells the test runner the result. */
    return failures == 0 ? 0 : 1;
}
