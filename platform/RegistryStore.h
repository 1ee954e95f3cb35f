#pragma once
// Stands in for the Windows registry: keys of "\"-separated paths below three roots, holding
// typed values. Key paths and value names compare without regard to ASCII case. The Windows
// build has the registry itself as well (SystemRegistryStore).
//
// The current user's keys live in $XDG_CONFIG_HOME/vandrel/registry.ini (~/.config when the
// variable is not set) and the local machine's in /etc/vandrel/registry.ini; with
// VANDREL_REGISTRY_DIR set, both live in that folder as current-user.ini and
// local-machine.ini. Both files are read when the store is made. The local machine and the
// classes root (always empty) are read-only, as for a user without administrator rights.
// Nothing is written before the first change; every change of the current user is saved at
// once.
//
// File layout: "[key path]" lines, then "name=type:value" lines with the types string,
// integer, float and boolean; "@" names a key's default value. Bytes that would break the
// layout are written as %XX. A file larger than MaximumFileSize is not read, as one that
// cannot be read: its root is read-only and the file stays as it is.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vlk {

enum class TRegistryRoot { ClassesRoot, CurrentUser, LocalMachine };

enum class TRegistryDataType {
    String,
    Integer,
    Float,
    Boolean,
    // A value of the file whose type the store does not know; kept as it stands.
    Unknown
};

struct TRegistryValue {
    TRegistryDataType Type = TRegistryDataType::String;
    std::string Text;          // String; the raw text of an Unknown value
    std::int32_t Integer = 0;  // Integer and Boolean
    double Float = 0;          // Float

    static TRegistryValue OfString(std::string Value);
    static TRegistryValue OfInteger(std::int32_t Value);
    static TRegistryValue OfFloat(double Value);
    static TRegistryValue OfBoolean(bool Value);
};

class TRegistryStore {
public:
    // Keys held in memory only, none to begin with.
    TRegistryStore();
    // The current user's and the local machine's files; an empty name keeps that root in
    // memory only.
    TRegistryStore(std::string CurrentUserFile, std::string LocalMachineFile);
    // The files that the environment names (see above).
    static std::unique_ptr<TRegistryStore> FromEnvironment();
    // Both files in Folder, as VANDREL_REGISTRY_DIR places them.
    static std::unique_ptr<TRegistryStore> InFolder(const std::string& Folder);

    virtual ~TRegistryStore() = default;
    TRegistryStore(const TRegistryStore&) = delete;
    TRegistryStore& operator=(const TRegistryStore&) = delete;

    static constexpr std::size_t MaximumFileSize = 8u << 20;

    virtual bool IsReadOnly(TRegistryRoot Root) const;
    virtual const std::string& FileName(TRegistryRoot Root) const;

    // Paths are relative to the root, without a leading or trailing "\"; "" is the root.
    // A key exists when it or a key below it was created.
    virtual bool KeyExists(TRegistryRoot Root, std::string_view Path) const;
    // Creates the key; false for a read-only root when the key does not exist yet, or with
    // Reason when the file cannot be saved.
    virtual bool CreateKey(TRegistryRoot Root, std::string_view Path, std::string& Reason);
    virtual std::optional<TRegistryValue> GetValue(TRegistryRoot Root, std::string_view Path,
                                                   std::string_view Name) const;
    // Sets the value, creating the key. False without Reason on a read-only root (nothing
    // changes), false with Reason when the file cannot be saved (nothing changes either).
    virtual bool SetValue(TRegistryRoot Root, std::string_view Path, std::string_view Name,
                          const TRegistryValue& Value, std::string& Reason);
    // False when there was no such value or the root is read-only.
    virtual bool DeleteValue(TRegistryRoot Root, std::string_view Path, std::string_view Name,
                             std::string& Reason);
    // Names of the values of a key, in the order they were first set.
    virtual std::vector<std::string> ValueNames(TRegistryRoot Root, std::string_view Path) const;

private:
    struct TKey {
        std::string Path;
        std::vector<std::pair<std::string, TRegistryValue>> Values;
    };
    // Keyed by the path in ASCII lower case.
    using TKeys = std::map<std::string, TKey>;
    struct THive {
        std::string FileName;
        bool ReadOnly = false;
        TKeys Keys;
    };

    THive& Hive(TRegistryRoot Root);
    const THive& Hive(TRegistryRoot Root) const;
    // Saves Keys as the hive's content and keeps them when that worked.
    bool Commit(THive& Hive, TKeys Keys, std::string& Reason);

    THive FClassesRoot;
    THive FCurrentUser;
    THive FLocalMachine;
};

#if defined(_WIN32)
// The Windows registry itself, with the same paths and values: strings as REG_SZ, integers and
// Booleans as REG_DWORD, floats as eight bytes of REG_BINARY (as the class library writes
// them). Only the current user's keys are written; the local machine and the classes root are
// read. FromEnvironment answers with it unless VANDREL_REGISTRY_DIR names a folder.
std::unique_ptr<TRegistryStore> SystemRegistryStore();
#endif

}  // namespace vlk
