#pragma once
// <windows.h> for the Windows build's platform files. Its macros that rename functions to
// their "W" forms would also rename the library's own functions of those names, so they are
// taken out; the system's functions are called by their "W" names.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CreateDirectory
#undef DeleteFile
#undef GetCurrentDirectory
#undef RemoveDirectory
#undef ReplaceFile
#undef SetEnvironmentVariable
