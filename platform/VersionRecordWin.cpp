// The version record of the Windows build: the version resource of the module that holds this
// code (the DLL, or a program linked with the static libraries).
#include "WindowsApi.h"

#include "VersionRecord.h"
#include "WindowsText.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace vlk {

namespace {

// The texts that a version resource usually carries, in the order the record lists them.
constexpr const wchar_t* TextNames[] = {
    L"CompanyName",    L"FileDescription", L"FileVersion",      L"InternalName",
    L"LegalCopyright", L"LegalTrademarks", L"OriginalFilename", L"ProductName",
    L"ProductVersion", L"Comments",        L"PrivateBuild",     L"SpecialBuild",
};

TVersionRecord ReadOwnResource()
{
    TVersionRecord record;
    HMODULE module = nullptr;
    if (!::GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCWSTR>(&ReadOwnResource), &module))
        return record;
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    if (!found) return record;
    const DWORD size = ::SizeofResource(module, found);
    const HGLOBAL loaded = ::LoadResource(module, found);
    const void* data = loaded ? ::LockResource(loaded) : nullptr;
    if (!data || size == 0) return record;
    // The reader may write into the block it reads, so it gets a copy of its own.
    std::string block(static_cast<const char*>(data), size);
    block.resize(size * 2, '\0');

    // The first translation names the language and code page of the texts.
    void* value = nullptr;
    UINT length = 0;
    wchar_t prefix[64] = L"\\StringFileInfo\\040904E4\\";
    if (::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
        WORD pair[2];
        std::memcpy(pair, value, sizeof pair);
        static constexpr wchar_t Hex[] = L"0123456789ABCDEF";
        wchar_t* digit = prefix + std::wcslen(L"\\StringFileInfo\\");
        for (const WORD part : pair)
            for (int shift = 12; shift >= 0; shift -= 4) *digit++ = Hex[(part >> shift) & 15];
    }
    for (const wchar_t* name : TextNames) {
        const std::wstring query = std::wstring(prefix) + name;
        if (!::VerQueryValueW(block.data(), query.c_str(), &value, &length) || !value) continue;
        std::wstring text(static_cast<const wchar_t*>(value), length);
        const std::size_t end = text.find(L'\0');
        if (end != std::wstring::npos) text.resize(end);
        record.Texts.emplace_back(Utf8FromWide(name), Utf8FromWide(text));
    }
    return record;
}

}  // namespace

const TVersionRecord& ModuleVersionRecord()
{
    static const TVersionRecord record = ReadOwnResource();
    return record;
}

}  // namespace vlk
