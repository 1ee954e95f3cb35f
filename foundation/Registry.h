#pragma once
// The class library's registry class over the project's registry store: a root, one open key
// at a time, and typed reads and writes of its values.

#include <cstdint>
#include <string>

#include "ProcessInstance.h"
#include "RegistryStore.h"
#include "RunTime.h"

namespace vlk {

// A registry value could not be read or written as asked.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

class TRegistry {
public:
    // Over the process-wide store; the root is the current user.
    TRegistry();
    explicit TRegistry(TRegistryStore& Store);
    virtual ~TRegistry() = default;
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    TRegistryRoot RootKey() const noexcept { return FRootKey; }
    // Closes the open key.
    void SetRootKey(TRegistryRoot Root);

    // Key is taken below the open key, or below the root when it begins with "\". True when
    // the key exists or CanCreate made it. On a read-only root an existing key opens, but
    // writes to it are skipped.
    bool OpenKey(const std::string& Key, bool CanCreate);
    bool OpenKeyReadOnly(const std::string& Key);
    void CloseKey();
    // Path of the open key below the root; empty when none is open.
    const std::string& CurrentPath() const noexcept { return FCurrentPath; }

    bool KeyExists(const std::string& Key) const;
    bool ValueExists(const std::string& Name) const;

    // The reads raise "Invalid data type for '<Name>'" for a value of another type.
    // ReadString gives "" for a missing value; the others raise "Failed to get data for
    // '<Name>'". ReadBool takes any integer value, not 0 being true.
    std::string ReadString(const std::string& Name) const;
    std::int32_t ReadInteger(const std::string& Name) const;
    bool ReadBool(const std::string& Name) const;
    double ReadFloat(const std::string& Name) const;

    // Writes to the open key (or the root); raise "Failed to set data for '<Name>'" when the
    // store cannot save. Writes to a read-only root or a key opened read-only are skipped.
    void WriteString(const std::string& Name, const std::string& Value);
    void WriteInteger(const std::string& Name, std::int32_t Value);
    void WriteBool(const std::string& Name, bool Value);
    void WriteFloat(const std::string& Name, double Value);
    bool DeleteValue(const std::string& Name);

protected:
    // The value of Name in the open key; none when missing.
    std::optional<TRegistryValue> Find(const std::string& Name) const;

private:
    std::string Resolve(const std::string& Key) const;
    void Put(const std::string& Name, const TRegistryValue& Value);

    TRegistryStore& FStore;
    TRegistryRoot FRootKey = TRegistryRoot::CurrentUser;
    std::string FCurrentPath;
    bool FKeyOpen = false;
    bool FReadOnly = false;
};

// The registry of the process, read from the files that the environment names.
extern TProcessInstance<TRegistryStore> RegistryStore;
// RegistryStore, made from the environment when start-up has not made it yet.
TRegistryStore& ProcessRegistryStore();

void InitializeRegistry();
void FinalizeRegistry();

}  // namespace vlk
