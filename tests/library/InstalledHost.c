/* A host built against an installed copy of the library, as any C program would be. */
#include <VorqLerkSlopeW.h>

#include <stdio.h>
#include <string.h>

int main(void)
{
    if (strcmp(GetDescription(), "Lerk SlopeW DLL") != 0) {
        fprintf(stderr, "FAILED: description\n");
        return 1;
    }
    if (CreateSlopeWProject("not a document") != 6 || GetErrorMessage()[0] == '\0') {
        fprintf(stderr, "FAILED: a bad document answers 6 with a message\n");
        return 1;
    }
    return 0;
}
