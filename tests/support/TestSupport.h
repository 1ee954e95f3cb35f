#pragma once
// What many tests share: temporary folders, environment variables, file bytes, the message of
// an expected exception and the interface language for the length of a test.

#include "FileSystem.h"
#include "KdStrings.h"
#include "RunTime.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace vlk;

// The variable that names the folder for temporary files.
#if defined(_WIN32)
inline constexpr const char* TempFolderVariable = "TMP";
#else
inline constexpr const char* TempFolderVariable = "TMPDIR";
#endif

// Without support for symbolic links (Wine) a test that needs one says so and is skipped.
inline constexpr const char* NoSymbolicLinks = "this system makes no symbolic links";

// Makes a symbolic link. On Windows false when the system makes none; elsewhere a failure
// raises, as it always did.
inline bool MakeSymbolicLink(const std::string& Target, const std::string& Link, bool Directory = false)
{
#if defined(_WIN32)
    std::error_code error;
    if (Directory)
        std::filesystem::create_directory_symlink(Target, Link, error);
    else
        std::filesystem::create_symlink(Target, Link, error);
    return !error;
#else
    if (Directory)
        std::filesystem::create_directory_symlink(Target, Link);
    else
        std::filesystem::create_symlink(Target, Link);
    return true;
#endif
}

// A new folder below the temporary folder, removed with everything in it at the end.
class TTestFolder {
public:
    TTestFolder()
    {
        std::string reason;
        if (!MakeTempDirectory(TempDirectory() + "vlktest", FPath, reason)) throw Exception(reason);
        FPath += '/';
    }
    ~TTestFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;
    // With a trailing '/'.
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// Sets an environment variable (or removes it) and puts the old value back at the end.
class TEnvironmentGuard {
public:
    TEnvironmentGuard(const char* Name, std::optional<std::string> Value)
        : FName(Name), FSaved(EnvironmentVariable(Name))
    {
        SetEnvironmentVariable(Name, Value);
    }
    ~TEnvironmentGuard() { SetEnvironmentVariable(FName, FSaved); }
    TEnvironmentGuard(const TEnvironmentGuard&) = delete;
    TEnvironmentGuard& operator=(const TEnvironmentGuard&) = delete;

private:
    const char* FName;
    std::optional<std::string> FSaved;
};

inline std::string FileBytes(const std::string& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutFile(const std::string& Path, const std::string& Bytes)
{
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path, std::ios::binary) << Bytes;
}

// The message of the exception of class E that Action raises; "(nothing raised)" when it raises none.
template <class E, class F>
std::string MessageOf(F&& Action)
{
    try {
        Action();
    } catch (const E& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// Sets the interface language and puts the old one back at the end.
class TLanguageGuard {
public:
    explicit TLanguageGuard(int Index) : FSaved(InterfaceLanguageIndex) { InterfaceLanguageIndex = Index; }
    ~TLanguageGuard() { InterfaceLanguageIndex = FSaved; }
    TLanguageGuard(const TLanguageGuard&) = delete;
    TLanguageGuard& operator=(const TLanguageGuard&) = delete;

private:
    int FSaved;
};
