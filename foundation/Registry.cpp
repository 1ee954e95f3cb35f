/*
 * Keeps a root, a current path and a read-only flag over a registry store, and turns typed reads
 * and writes into lookups by root, path and name. Keys pass through Resolve and then Normalized
 * before the store sees them. Reads go through Find and check the stored type, while writes go
 * through Put, which skips, stores or raises. A TRegistry holds only a reference to its store, so
 * the store must outlive it.
 */
#include "Registry.h"

namespace vlk {

TProcessInstance<TRegistryStore> RegistryStore;

TRegistryStore& ProcessRegistryStore()
{
    if (!RegistryStore) RegistryStore.Reset(TRegistryStore::FromEnvironment());
    return *RegistryStore;
}

// Reset deletes a store already made on demand, so no TRegistry bound to that one may still be in
// use here.
void InitializeRegistry() { RegistryStore.Reset(TRegistryStore::FromEnvironment()); }

void FinalizeRegistry() { RegistryStore.Free(); }

namespace {

std::string Quoted(const char* Text, const std::string& Name)
{
    return std::string(Text) + " '" + Name + "'";
}

[[noreturn]] void RaiseInvalidDataType(const std::string& Name)
{
    throw ERegistryException(Quoted("Invalid data type for", Name));
}

}  // namespace

TRegistry::TRegistry() : TRegistry(ProcessRegistryStore()) {}

TRegistry::TRegistry(TRegistryStore& Store) : FStore(Store) {}

void TRegistry::SetRootKey(TRegistryRoot Root)
{
    // The open path and the read-only flag belong to the old root, so they must go before the root
    // changes.
    CloseKey();
    FRootKey = Root;
}

std::string TRegistry::Resolve(const std::string& Key) const
{
    // The leading "\" stays in the result; Normalized drops it later.
    if (!Key.empty() && Key.front() == '\\') return Key;
    if (FCurrentPath.empty()) return Key;
    // With "A\B" open, "C" gives "A\B\C". An empty key gives "A\B\", which normalises to the open
    // key itself.
    return FCurrentPath + '\\' + Key;
}

namespace {

// The path as the store keeps it: no "\" at the ends, no empty parts.
std::string Normalized(const std::string& Path)
{
    std::string out;
    std::size_t i = 0;
    // For "\A\\B\" the parts found are empty, "A", empty, "B" and empty; the empty ones are
    // skipped and the result is "A\B".
    while (i <= Path.size()) {
        std::size_t next = Path.find('\\', i);
        if (next == std::string::npos) next = Path.size();
        if (next > i) {
            if (!out.empty()) out += '\\';
            out.append(Path, i, next - i);
        }
        i = next + 1;
    }
    return out;
}

}  // namespace

bool TRegistry::OpenKey(const std::string& Key, bool CanCreate)
{
    // The members change only after the key is known to exist, so a failed open leaves the
    // previous key open.
    const std::string path = Normalized(Resolve(Key));
    if (!FStore.KeyExists(FRootKey, path)) {
        if (!CanCreate) return false;
        std::string reason;
        if (!FStore.CreateKey(FRootKey, path, reason)) return false;
    }
    FCurrentPath = path;
    FKeyOpen = true;
    FReadOnly = FStore.IsReadOnly(FRootKey);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& Key)
{
    const std::string path = Normalized(Resolve(Key));
    if (!FStore.KeyExists(FRootKey, path)) return false;
    FCurrentPath = path;
    FKeyOpen = true;
    FReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    FCurrentPath.clear();
    FKeyOpen = false;
    FReadOnly = false;
}

bool TRegistry::KeyExists(const std::string& Key) const
{
    return FStore.KeyExists(FRootKey, Normalized(Resolve(Key)));
}

std::optional<TRegistryValue> TRegistry::Find(const std::string& Name) const
{
    // With no key open the path is empty, and the lookup goes to the root itself.
    return FStore.GetValue(FRootKey, FCurrentPath, Name);
}

bool TRegistry::ValueExists(const std::string& Name) const { return Find(Name).has_value(); }

std::string TRegistry::ReadString(const std::string& Name) const
{
    const std::optional<TRegistryValue> value = Find(Name);
    if (!value) return std::string();
    if (value->Type != TRegistryDataType::String) RaiseInvalidDataType(Name);
    return value->Text;
}

std::int32_t TRegistry::ReadInteger(const std::string& Name) const
{
    const std::optional<TRegistryValue> value = Find(Name);
    if (!value) throw ERegistryException(Quoted("Failed to get data for", Name));
    // A Boolean is stored as a double word, so either reads as an integer.
    if (value->Type != TRegistryDataType::Integer && value->Type != TRegistryDataType::Boolean)
        RaiseInvalidDataType(Name);
    return value->Integer;
}

bool TRegistry::ReadBool(const std::string& Name) const { return ReadInteger(Name) != 0; }

double TRegistry::ReadFloat(const std::string& Name) const
{
    const std::optional<TRegistryValue> value = Find(Name);
    if (!value) throw ERegistryException(Quoted("Failed to get data for", Name));
    if (value->Type != TRegistryDataType::Float) RaiseInvalidDataType(Name);
    return value->Float;
}

void TRegistry::Put(const std::string& Name, const TRegistryValue& Value)
{
    // FReadOnly is set only while a key is open; without one the store has to be asked about the
    // root.
    if (FReadOnly || (!FKeyOpen && FStore.IsReadOnly(FRootKey))) return;
    std::string reason;
    // A refusal by the store raises only when it comes with a reason; one without a reason passes
    // quietly.
    if (FStore.SetValue(FRootKey, FCurrentPath, Name, Value, reason) || reason.empty()) return;
    throw ERegistryException(Quoted("Failed to set data for", Name) + ". " + reason);
}

void TRegistry::WriteString(const std::string& Name, const std::string& Value)
{
    Put(Name, TRegistryValue::OfString(Value));
}

void TRegistry::WriteInteger(const std::string& Name, std::int32_t Value)
{
    Put(Name, TRegistryValue::OfInteger(Value));
}

void TRegistry::WriteBool(const std::string& Name, bool Value)
{
    Put(Name, TRegistryValue::OfBoolean(Value));
}

void TRegistry::WriteFloat(const std::string& Name, double Value)
{
    Put(Name, TRegistryValue::OfFloat(Value));
}

bool TRegistry::DeleteValue(const std::string& Name)
{
    if (FReadOnly) return false;
    std::string reason;
    return FStore.DeleteValue(FRootKey, FCurrentPath, Name, reason);
}

}  // namespace vlk
