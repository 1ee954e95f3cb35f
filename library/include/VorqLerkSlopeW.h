/* VorqLerkSlopeW: turns one Lerk slope-stability input document into one SLOPE/W project file.
 * The four exports of the library; a C program needs nothing but this header. */
#ifndef VORQLERKSLOPEW_H
#define VORQLERKSLOPEW_H

#include <stdint.h>

#if defined(_WIN32)
#define VORQLERKSLOPEW_CALL __stdcall
#if defined(VORQLERKSLOPEW_BUILDING)
#define VORQLERKSLOPEW_API __declspec(dllexport)
#else
#define VORQLERKSLOPEW_API __declspec(dllimport)
#endif
#else
#define VORQLERKSLOPEW_CALL
#define VORQLERKSLOPEW_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The caller's version structure, laid out as the platform's DLLVERSIONINFO (20 bytes). */
typedef struct VorqLerkSlopeWDllVersionInfo {
    uint32_t cbSize;
    uint32_t dwMajorVersion;
    uint32_t dwMinorVersion;
    uint32_t dwBuildNumber;
    uint32_t dwPlatformID;
} VorqLerkSlopeWDllVersionInfo;

/* Converts the whole input document (UTF-8 text, not a file name); 0 on success, 6 on failure. */
VORQLERKSLOPEW_API int32_t VORQLERKSLOPEW_CALL CreateSlopeWProject(const char* Input);

/* The message of the last failure, empty when there is none. Valid until the next
 * CreateSlopeWProject or until the library is unloaded; never free it. */
VORQLERKSLOPEW_API const char* VORQLERKSLOPEW_CALL GetErrorMessage(void);

/* The constant text "Lerk SlopeW DLL". */
VORQLERKSLOPEW_API const char* VORQLERKSLOPEW_CALL GetDescription(void);

/* Fills the structure with this library's version; 0 on success, non-zero for a null pointer or
 * a version that cannot be read. */
VORQLERKSLOPEW_API int32_t VORQLERKSLOPEW_CALL DllGetVersion(VorqLerkSlopeWDllVersionInfo* Info);

#ifdef __cplusplus
}
#endif

#endif
