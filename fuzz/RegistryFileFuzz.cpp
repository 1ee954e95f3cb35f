// The registry store's file. Any text reads (a store refuses nothing); a change makes the store
// write its keys back, and that file must read back to a store that writes the same file.
// The same bytes as the local machine's file, which is never written, read as well.
#include "FuzzSupport.h"

#include "RegistryStore.h"

using namespace vlk;

namespace {

constexpr char ProbeKey[] = "Software\\Vandrel\\Fuzz";

// The file that a store of File writes after one change.
std::string WrittenAfterAChange(const std::string& File)
{
    TRegistryStore store(File, std::string());
    std::string reason;
    FuzzCheck(!store.IsReadOnly(TRegistryRoot::CurrentUser), "the user's file could not be read");
    FuzzCheck(
        store.SetValue(TRegistryRoot::CurrentUser, ProbeKey, "Probe", TRegistryValue::OfInteger(1), reason),
        "the store could not save its file", reason);
    return ScratchFileBytes(File);
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    MustSucceed("the store raised on its file", [&] {
        const std::string user = PutScratchFile("current-user.ini", input);
        const std::string written = WrittenAfterAChange(user);
        const std::string again = WrittenAfterAChange(user);
        FuzzCheckSameText(written, again, "the written file reads back to another store");

        const std::string machine = PutScratchFile("local-machine.ini", input);
        const TRegistryStore store(std::string(), machine);
        FuzzCheck(store.IsReadOnly(TRegistryRoot::LocalMachine), "the local machine's keys became writable");
        for (const std::string& name : store.ValueNames(TRegistryRoot::LocalMachine, ProbeKey))
            FuzzCheck(store.GetValue(TRegistryRoot::LocalMachine, ProbeKey, name).has_value(),
                      "a value that the key names cannot be found", name);
    });
}
