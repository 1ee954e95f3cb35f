// The registry store over the Windows registry.
#include "WindowsApi.h"

#include "RegistryStore.h"
#include "WindowsText.h"

#include <cmath>
#include <cstring>

namespace vlk {

namespace {

// An HKEY for one of the three roots; these handles are predefined by Windows, so nobody has to
// open or close them.
HKEY RootKey(TRegistryRoot Root)
{
    switch (Root) {
        case TRegistryRoot::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case TRegistryRoot::CurrentUser:
            return HKEY_CURRENT_USER;
        case TRegistryRoot::LocalMachine:
            return HKEY_LOCAL_MACHINE;
    }
    // Reached only by a value outside the enumeration, as each named root has returned above.
    return HKEY_CURRENT_USER;
}

// The path as the registry takes it: no "\" at either end, no empty parts.
std::wstring KeyPath(std::string_view Path)
{
    // Parts are copied one by one, with a "\" put only between two of them. "\A\\B\" gives "A\B":
    // the parts at 0 and 3 are empty and skipped, while "A" and "B" are kept. A path of separators
    // alone ends up empty, which names the root itself.
    std::string clean;
    std::size_t i = 0;
    while (i < Path.size()) {
        std::size_t next = Path.find('\\', i);
        if (next == std::string_view::npos) next = Path.size();
        if (next > i) {
            if (!clean.empty()) clean += '\\';
            clean.append(Path.substr(i, next - i));
        }
        // After the last part next equals the size, so this steps past the end and the loop stops.
        i = next + 1;
    }
    return WideFromUtf8(clean).value_or(std::wstring());
}

// One open key, closed at the end.
class TOpenKey {
public:
    // Use an object for one Open or Create only: a second call would overwrite FKey without
    // closing the first handle. Copying is deleted because two owners would close the same handle
    // twice.
    TOpenKey() = default;
    ~TOpenKey()
    {
        if (FKey) ::RegCloseKey(FKey);
    }
    TOpenKey(const TOpenKey&) = delete;
    TOpenKey& operator=(const TOpenKey&) = delete;

    LSTATUS Open(TRegistryRoot Root, std::string_view Path, REGSAM Access)
    {
        return ::RegOpenKeyExW(RootKey(Root), KeyPath(Path).c_str(), 0, Access, &FKey);
    }
    // Opens the key when it exists already and otherwise creates it along with any missing
    // parents. Non-volatile keys survive a restart.
    LSTATUS Create(TRegistryRoot Root, std::string_view Path)
    {
        return ::RegCreateKeyExW(RootKey(Root), KeyPath(Path).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &FKey, nullptr);
    }
    HKEY Get() const noexcept { return FKey; }

private:
    HKEY FKey = nullptr;
};

// Nothing is cached here: each operation opens its key, does its work and closes the key on
// return, so changes made by other programs show at the next call. The keys that the base class
// holds in memory stay unused, since all its virtual methods are overridden.
class TSystemRegistryStore final : public TRegistryStore {
public:
    bool IsReadOnly(TRegistryRoot Root) const override { return Root != TRegistryRoot::CurrentUser; }

    // The result is a reference, so it needs a string that lives as long as the store; it is empty
    // for every root.
    const std::string& FileName(TRegistryRoot) const override { return FNoFile; }

    bool KeyExists(TRegistryRoot Root, std::string_view Path) const override
    {
        TOpenKey key;
        return key.Open(Root, Path, KEY_READ) == ERROR_SUCCESS;
    }

    bool CreateKey(TRegistryRoot Root, std::string_view Path, std::string& Reason) override
    {
        // Existence is tested before the read-only rule, so a key already present under the local
        // machine answers true.
        if (KeyExists(Root, Path)) return true;
        if (IsReadOnly(Root)) return false;
        TOpenKey key;
        const LSTATUS status = key.Create(Root, Path);
        if (status == ERROR_SUCCESS) return true;
        Reason = WindowsErrorReason(static_cast<unsigned long>(status));
        return false;
    }

    std::optional<TRegistryValue> GetValue(TRegistryRoot Root, std::string_view Path,
                                           std::string_view Name) const override
    {
        TOpenKey key;
        if (key.Open(Root, Path, KEY_QUERY_VALUE) != ERROR_SUCCESS) return std::nullopt;
        const std::optional<std::wstring> name = WideFromUtf8(Name);
        if (!name) return std::nullopt;
        DWORD type = 0;
        DWORD size = 0;
        // Without a buffer this call only reports the type and the size in bytes.
        LSTATUS status = ::RegQueryValueExW(key.Get(), name->c_str(), nullptr, &type, nullptr, &size);
        // A value may grow between the two calls; a few rounds catch up with it.
        std::string data;
        for (int attempt = 0; status == ERROR_SUCCESS || status == ERROR_MORE_DATA; ++attempt) {
            // Eight reads (attempts 0 to 7) are made at most, so a value that keeps growing cannot
            // hold the caller here for ever.
            if (attempt == 8) return std::nullopt;
            // After ERROR_MORE_DATA size holds the bytes now needed, so the next round allocates
            // enough.
            data.assign(size, '\0');
            status = ::RegQueryValueExW(key.Get(), name->c_str(), nullptr, &type,
                                        reinterpret_cast<BYTE*>(data.data()), &size);
            if (status == ERROR_SUCCESS) {
                // The value may also have shrunk since its size was asked; size now tells the
                // bytes really read.
                data.resize(size);
                break;
            }
        }
        if (status != ERROR_SUCCESS) return std::nullopt;
        return ValueOf(type, data);
    }

    bool SetValue(TRegistryRoot Root, std::string_view Path, std::string_view Name,
                  const TRegistryValue& Value, std::string& Reason) override
    {
        if (IsReadOnly(Root)) return false;
        const std::optional<std::wstring> name = WideFromUtf8(Name);
        if (!name) {
            Reason = WindowsErrorReason(ERROR_NO_UNICODE_TRANSLATION);
            return false;
        }
        // The name and data are converted in full before the key is created, so text that cannot
        // be converted leaves no new, empty key behind.
        DWORD type = REG_SZ;
        std::string data;
        switch (Value.Type) {
            case TRegistryDataType::String:
            case TRegistryDataType::Unknown: {
                const std::optional<std::wstring> text = WideFromUtf8(Value.Text);
                if (!text) {
                    Reason = WindowsErrorReason(ERROR_NO_UNICODE_TRANSLATION);
                    return false;
                }
                // The size is in bytes and includes the terminator, as REG_SZ expects: "ab" takes
                // (2 + 1) * 2 = 6 bytes.
                data.assign(reinterpret_cast<const char*>(text->c_str()),
                            (text->size() + 1) * sizeof(wchar_t));
                break;
            }
            // Both types share REG_DWORD, so the registry does not keep the difference: a Boolean
            // written here is read back by ValueOf as an Integer.
            case TRegistryDataType::Integer:
            case TRegistryDataType::Boolean: {
                type = REG_DWORD;
                const auto number = static_cast<DWORD>(Value.Integer);
                data.assign(reinterpret_cast<const char*>(&number), sizeof number);
                break;
            }
            case TRegistryDataType::Float:
                type = REG_BINARY;
                data.assign(reinterpret_cast<const char*>(&Value.Float), sizeof Value.Float);
                break;
        }
        TOpenKey key;
        LSTATUS status = key.Create(Root, Path);
        if (status == ERROR_SUCCESS)
            status =
                ::RegSetValueExW(key.Get(), name->c_str(), 0, type,
                                 reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
        if (status == ERROR_SUCCESS) return true;
        Reason = WindowsErrorReason(static_cast<unsigned long>(status));
        return false;
    }

    bool DeleteValue(TRegistryRoot Root, std::string_view Path, std::string_view Name,
                     std::string& Reason) override
    {
        if (IsReadOnly(Root)) return false;
        const std::optional<std::wstring> name = WideFromUtf8(Name);
        TOpenKey key;
        if (!name || key.Open(Root, Path, KEY_SET_VALUE) != ERROR_SUCCESS) return false;
        const LSTATUS status = ::RegDeleteValueW(key.Get(), name->c_str());
        if (status == ERROR_SUCCESS) return true;
        // A missing value is an ordinary false, so Reason is filled only for other failures.
        if (status != ERROR_FILE_NOT_FOUND) Reason = WindowsErrorReason(static_cast<unsigned long>(status));
        return false;
    }

    std::vector<std::string> ValueNames(TRegistryRoot Root, std::string_view Path) const override
    {
        std::vector<std::string> names;
        TOpenKey key;
        if (key.Open(Root, Path, KEY_QUERY_VALUE) != ERROR_SUCCESS) return names;
        DWORD count = 0;
        DWORD longest = 0;
        if (::RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count,
                               &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        // The longest name is counted in characters without its terminator, hence the extra one: a
        // longest name of 5 needs a buffer of 6.
        std::wstring buffer(longest + 1, L'\0');
        for (DWORD i = 0; i < count; ++i) {
            // The call takes the buffer's capacity in length and leaves the name's length there,
            // so it must be set afresh each round; otherwise a short name would shrink the room
            // for the next.
            DWORD length = static_cast<DWORD>(buffer.size());
            if (::RegEnumValueW(key.Get(), i, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            names.push_back(Utf8FromWide(std::wstring_view(buffer.data(), length)));
        }
        return names;
    }

private:
    // Turns raw registry bytes into a typed value, checking the size before copying a number.
    // Copying with memcpy avoids reading the byte buffer through a pointer of another type.
    static std::optional<TRegistryValue> ValueOf(DWORD Type, const std::string& Data)
    {
        switch (Type) {
            case REG_SZ:
            case REG_EXPAND_SZ: {
                // Division rounds down, so an odd trailing byte is dropped: 7 bytes give 3
                // characters.
                std::wstring text(Data.size() / sizeof(wchar_t), L'\0');
                std::memcpy(text.data(), Data.data(), text.size() * sizeof(wchar_t));
                // The stored text may or may not carry its terminator.
                const std::size_t end = text.find(L'\0');
                // Cutting at the first null also removes anything stored behind it. REG_EXPAND_SZ
                // text is returned with its %NAME% parts unexpanded.
                if (end != std::wstring::npos) text.resize(end);
                return TRegistryValue::OfString(Utf8FromWide(text));
            }
            case REG_DWORD:
                if (Data.size() == sizeof(DWORD)) {
                    DWORD number = 0;
                    std::memcpy(&number, Data.data(), sizeof number);
                    return TRegistryValue::OfInteger(static_cast<std::int32_t>(number));
                }
                break;
            case REG_BINARY:
                if (Data.size() == sizeof(double)) {
                    double number = 0;
                    std::memcpy(&number, Data.data(), sizeof number);
                    // Any eight bytes of binary data pass as a float unless they form an infinity
                    // or NaN, which end as Unknown.
                    if (std::isfinite(number)) return TRegistryValue::OfFloat(number);
                }
                break;
            default:
                break;
        }
        // Other types and unexpected sizes still count as a value present, so the caller gets
        // Unknown and not the empty result of a missing value.
        TRegistryValue value;
        value.Type = TRegistryDataType::Unknown;
        return value;
    }

    const std::string FNoFile;
};

}  // namespace

// Each call makes a separate store, owned by the caller.
std::unique_ptr<TRegistryStore> SystemRegistryStore() { return std::make_unique<TSystemRegistryStore>(); }

}  // namespace vlk
