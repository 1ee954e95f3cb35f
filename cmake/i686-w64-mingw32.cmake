# Cross-builds the 32-bit Windows DLL with Debian's mingw-w64 compilers. The posix-thread
# variants are used: GoogleTest needs std::mutex and std::thread, which the win32-thread
# variants lack.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VLK_MINGW_TRIPLET i686-w64-mingw32)

set(CMAKE_C_COMPILER ${VLK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VLK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VLK_MINGW_TRIPLET}-windres)
set(CMAKE_DLLTOOL ${VLK_MINGW_TRIPLET}-dlltool)

# Libraries and headers of the target come from the mingw tree and the dependency prefixes
# only; programs (tclsh, wine) from the build machine.
# VLK_WINDOWS_DEPS: the prefix of the third-party libraries built by scripts/windows-deps.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VLK_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/${VLK_MINGW_TRIPLET})
if(VLK_WINDOWS_DEPS)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${VLK_WINDOWS_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} ${VLK_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs run under Wine, also when CTest discovers the tests in them.
find_program(VLK_WINE wine)
if(VLK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VLK_WINE})
endif()

# SSE2 arithmetic, as on x86-64: the x87 unit's 80-bit intermediates would move results away
# from the Linux build's.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The C and C++ run-times go into every module, so that the DLL needs nothing beyond what
# Windows ships.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
