// Data protection of the Windows build: the system's protection of the current user's secrets
// (CryptProtectData), which keeps the key itself and checks the sealed data before it opens.
#include "WindowsApi.h"

#include "DataProtection.h"
#include "WindowsText.h"

#include <wincrypt.h>

#include <limits>

namespace vlk {

namespace {

// The system's buffer, wiped and freed at the end.
struct TSystemBlob {
    DATA_BLOB Blob{};
    ~TSystemBlob()
    {
        if (Blob.pbData) {
            ::SecureZeroMemory(Blob.pbData, Blob.cbData);
            ::LocalFree(Blob.pbData);
        }
    }
};

DATA_BLOB BlobOf(std::string_view Data)
{
    DATA_BLOB blob;
    blob.cbData = static_cast<DWORD>(Data.size());
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(Data.data()));
    return blob;
}

}  // namespace

std::string ProtectionKeyFile() { return std::string(); }

bool ProtectData(std::string_view Plain, std::string& Sealed, std::string& Reason)
{
    if (Plain.size() > std::numeric_limits<DWORD>::max() / 2) {
        Reason = WindowsErrorReason(ERROR_INVALID_PARAMETER);
        return false;
    }
    DATA_BLOB in = BlobOf(Plain);
    TSystemBlob out;
    if (!::CryptProtectData(&in, L"", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.Blob)) {
        Reason = WindowsErrorReason(::GetLastError());
        return false;
    }
    Sealed.assign(reinterpret_cast<const char*>(out.Blob.pbData), out.Blob.cbData);
    return true;
}

bool UnprotectData(std::string_view Sealed, std::string& Plain)
{
    if (Sealed.empty() || Sealed.size() > std::numeric_limits<DWORD>::max() / 2) return false;
    DATA_BLOB in = BlobOf(Sealed);
    TSystemBlob out;
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.Blob))
        return false;
    Plain.assign(reinterpret_cast<const char*>(out.Blob.pbData), out.Blob.cbData);
    return true;
}

}  // namespace vlk
