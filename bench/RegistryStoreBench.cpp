// Reading a registry store's file of many values in one key, at sizes that double up to
// 65,536 values: each value is placed by its name at once, so the time may grow only with the
// file.
#include "RegistryStore.h"

#include "FileSystem.h"
#include "WholeFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace vlk;

namespace {

void ReadManyValues(benchmark::State& State)
{
    std::string folder;
    std::string reason;
    if (!MakeTempDirectory(TempDirectory() + "vlkbench", folder, reason)) {
        State.SkipWithError(reason.c_str());
        return;
    }
    const std::string file = folder + "/current-user.ini";
    std::string text = "[Software\\Vandrel\\Many]\n";
    for (std::int64_t i = 0; i < State.range(0); ++i) text += "Value " + std::to_string(i) + "=integer:1\n";
    if (!WriteWholeFile(file, text, reason)) State.SkipWithError(reason.c_str());
    for (auto _ : State) {
        const TRegistryStore store(file, std::string());
        benchmark::DoNotOptimize(store.IsReadOnly(TRegistryRoot::CurrentUser));
    }
    State.SetComplexityN(State.range(0));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace

BENCHMARK(ReadManyValues)->RangeMultiplier(2)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);
