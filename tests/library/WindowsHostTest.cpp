// A 32-bit Windows host as the callers are: it loads the DLL at run time, takes the four
// exports by name and by ordinal, and converts the shipped examples in a folder whose name is
// not ASCII. The SLOPE/W files must equal, byte for byte, what the Linux build writes from the
// same inputs (VLK_REFERENCE holds those).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Five 32-bit fields make 20 bytes with no padding, which is the size the version test expects
// back in cbSize.
struct TDllVersionInfo {
    std::uint32_t cbSize;
    std::uint32_t dwMajorVersion;
    std::uint32_t dwMinorVersion;
    std::uint32_t dwBuildNumber;
    std::uint32_t dwPlatformID;
};

using TCreateSlopeWProject = std::int32_t(__stdcall*)(const char*);
using TText = const char*(__stdcall*)();
using TDllGetVersion = std::int32_t(__stdcall*)(TDllVersionInfo*);

// Converts UTF-8 to UTF-16 in two passes: the first only counts the units, the second fills a
// string of that size. The byte length is passed explicitly, so no terminator is counted. For an
// empty text the count is 0 and the result is empty.
std::wstring Wide(const std::string& Text)
{
    const int units =
        ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), wide.data(), units);
    return wide;
}

// Reads a whole file unchanged. A file that cannot be opened gives the same empty string as an
// empty file, so callers must check for emptiness before they compare.
std::string Bytes(const std::wstring& Path)
{
    const HANDLE file =
        ::CreateFileW(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::string();
    std::string bytes;
    // Data arrives in pieces of up to 64 KiB. A successful read of 0 bytes is the end of the file;
    // a failed read also ends the loop and keeps what came before.
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    ::CloseHandle(file);
    return bytes;
}

class WindowsHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        FModule = ::LoadLibraryW(L"VorqLerkSlopeW.dll");
        ASSERT_NE(FModule, nullptr) << "LoadLibrary failed: " << ::GetLastError();
    }
    void TearDown() override
    {
        // TearDown also runs after the assertion in SetUp has failed, and then there is no module
        // to free.
        if (FModule) {
            EXPECT_TRUE(::FreeLibrary(FModule));
        }
    }
    FARPROC ByName(const char* Name) const { return ::GetProcAddress(FModule, Name); }
    // MAKEINTRESOURCEA puts the ordinal in the low word of a pointer whose high word is zero,
    // which GetProcAddress takes as a number instead of a name.
    FARPROC ByOrdinal(WORD Ordinal) const { return ::GetProcAddress(FModule, MAKEINTRESOURCEA(Ordinal)); }
    // F must match the export's parameters and calling convention, since the cast checks neither.
    // An absent name gives a null pointer.
    template <class F>
    F Export(const char* Name) const
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(ByName(Name)));
    }

    HMODULE FModule = nullptr;
};

TEST_F(WindowsHost, TheFourExportsByNameAndByOrdinal)
{
    const struct {
        const char* Name;
        WORD Ordinal;
    } exports[] = {
        {"CreateSlopeWProject", 1},
        {"GetErrorMessage", 2},
        {"GetDescription", 3},
        {"DllGetVersion", 4},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.Name);
        // Without this stop, two failed lookups would compare equal as null in the next check.
        ASSERT_NE(ByName(e.Name), nullptr);
        EXPECT_EQ(ByName(e.Name), ByOrdinal(e.Ordinal));
    }
    // The decorated names of the standard-call convention are not exported, nor is a fifth.
    EXPECT_EQ(ByName("CreateSlopeWProject@4"), nullptr);
    // The suffix @4 is the argument size in bytes: one 32-bit pointer.
    EXPECT_EQ(ByName("_CreateSlopeWProject@4"), nullptr);
    EXPECT_EQ(ByOrdinal(5), nullptr);

    EXPECT_STREQ(Export<TText>("GetDescription")(), "Lerk SlopeW DLL");
    EXPECT_STREQ(Export<TText>("GetErrorMessage")(), "");
    // The failing call leaves its message for the next check to read, so the check of the earlier
    // message has to stay above it.
    EXPECT_EQ(Export<TCreateSlopeWProject>("CreateSlopeWProject")(""), 6);
    EXPECT_STREQ(Export<TText>("GetErrorMessage")(), "Could not deserialize XML Input file");
}

TEST_F(WindowsHost, DllGetVersionReadsTheVersionResource)
{
    TDllVersionInfo info{};
    // A wrong size on entry must neither fail the call nor survive it.
    info.cbSize = 12345;
    ASSERT_EQ(Export<TDllGetVersion>("DllGetVersion")(&info), 0);
    EXPECT_EQ(info.cbSize, 20u);
    EXPECT_EQ(info.dwPlatformID, 1u);
    // The structure has no field for the third part, so a fixed x stands there: major 2, minor 3
    // and build 4 give "2.3.x.4".
    EXPECT_EQ(std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + ".x." +
                  std::to_string(info.dwBuildNumber),
              VLK_MAJOR "." VLK_MINOR ".x." VLK_BUILD);

    // The system's own reader finds the project's version and names in the file.
    wchar_t path[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameW(FModule, path, MAX_PATH), 0u);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    ASSERT_GT(size, 0u);
    // VerQueryValueW returns pointers into this block, so it must outlive fixed and value.
    std::string block(size, '\0');
    ASSERT_TRUE(::GetFileVersionInfoW(path, 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each 32-bit half packs two parts, high word first: 0x00010002 reads as "1.2".
    EXPECT_EQ(std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                  std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                  std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                  std::to_string(LOWORD(fixed->dwFileVersionLS)),
              VLK_VERSION);
    const struct {
        const wchar_t* Name;
        const wchar_t* Value;
    } texts[] = {
        {L"CompanyName", L"Vandrel"},
        {L"ProductName", L"VorqLerkSlopeW"},
        {L"FileVersion", L"" VLK_VERSION},
        {L"OriginalFilename", L"VorqLerkSlopeW.dll"},
    };
    for (const auto& t : texts) {
        wchar_t* value = nullptr;
        // The key is the language and code page in hexadecimal: 0409 is U.S. English, 04E4 is
        // 1252.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904E4\\") + t.Name;
        ASSERT_TRUE(::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
        EXPECT_EQ(std::wstring(value), t.Value);
    }
}

// Both examples convert with their soil database in a folder named "Beispiel é" and give the
// Linux build's files.
TEST_F(WindowsHost, TheExamplesConvertAsOnLinux)
{
    if (std::strlen(VLK_REFERENCE) == 0) GTEST_SKIP() << "no Linux build to compare with (VLK_REFERENCE)";
    // Full names first: the names given are relative to the drive of the current folder.
    const auto full = [](const char* Name) {
        wchar_t buffer[MAX_PATH] = {};
        ::GetFullPathNameW(Wide(Name).c_str(), MAX_PATH, buffer, nullptr);
        return std::wstring(buffer);
    };
    const std::wstring reference = full(VLK_REFERENCE);
    const std::wstring examples = full(VLK_EXAMPLES) + L"\\";
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(::GetTempPathW(MAX_PATH + 1, temp), 0u);
    // The process id keeps simultaneous runs in separate folders.
    const std::wstring folder =
        std::wstring(temp) + Wide("Beispiel \xC3\xA9 ") + std::to_wstring(::GetCurrentProcessId());
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    for (const wchar_t* name : {L"dike-1d.xml", L"dike-2d.xml", L"dike-2d.geo", L"soils.mdb"})
        ASSERT_TRUE(::CopyFileW((examples + name).c_str(), (folder + L"\\" + name).c_str(), FALSE)) << name;

    wchar_t saved[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, saved);
    // The export receives only the XML text, no folder, and its output is looked for here, so this
    // must precede the calls.
    ASSERT_TRUE(::SetCurrentDirectoryW(folder.c_str()));
    const auto create = Export<TCreateSlopeWProject>("CreateSlopeWProject");
    for (const char* example : {"dike-1d", "dike-2d"}) {
        SCOPED_TRACE(example);
        const std::wstring name = Wide(example);
        const std::string input = Bytes(folder + L"\\" + name + L".xml");
        ASSERT_FALSE(input.empty());
        EXPECT_EQ(create(input.c_str()), 0) << Export<TText>("GetErrorMessage")();
        const std::string written = Bytes(folder + L"\\" + name + L".slopew.xml");
        const std::string expected = Bytes(reference + L"\\" + name + L".slopew.xml");
        // If both files were missing, two empty strings would pass as equal.
        ASSERT_FALSE(expected.empty()) << "no reference file for " << example;
        EXPECT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written == expected) << "the SLOPE/W file differs from the Linux build's";
    }
    ::SetCurrentDirectoryW(saved);
    // RemoveDirectoryW needs an empty folder that is not the current one, so the old folder is
    // restored first, and an unexpected extra file fails the test.
    for (const wchar_t* name : {L"dike-1d.xml", L"dike-2d.xml", L"dike-2d.geo", L"soils.mdb",
                                L"dike-1d.slopew.xml", L"dike-2d.slopew.xml"})
        ::DeleteFileW((folder + L"\\" + name).c_str());
    EXPECT_TRUE(::RemoveDirectoryW(folder.c_str()));
}

}  // namespace
