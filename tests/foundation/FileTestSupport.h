#pragma once
// Temporary folders and environment variables for the tests of files, registry and settings.

#include "FileSystem.h"
#include "RunTime.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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
    TEnvironmentGuard(const char* name, std::optional<std::string> value) : FName(name), FSaved(EnvironmentVariable(name))
    {
        SetEnvironmentVariable(name, value);
    }
    ~TEnvironmentGuard() { SetEnvironmentVariable(FName, FSaved); }
    TEnvironmentGuard(const TEnvironmentGuard&) = delete;
    TEnvironmentGuard& operator=(const TEnvironmentGuard&) = delete;

private:
    const char* FName;
    std::optional<std::string> FSaved;
};

inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void PutFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}
