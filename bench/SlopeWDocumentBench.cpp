// Writing and reading a SLOPE/W project file grows linearly with its geometry: a file of
// 15,000 points must not take quadratic time in either direction.
#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"
#include "WholeFile.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// The small project of the tests, its geometry grown to the given number of points.
void MakeModel(TDZarnGlobals& model, int points)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(VLK_BENCH_DATA "/slopew/dike-two-materials.xml", text, reason))
        throw std::runtime_error(reason);
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(model);
    document.ReadFromString(text);
    auto& list = model.GetGeometryItems()->Points;
    for (int i = list.Count(); i < points; ++i) {
        auto point = std::make_unique<TDZarnGeometryPoint>();
        point->ID = i + 1;
        point->X = 0.125 * i;
        point->Y = -0.5 * (i % 97);
        list.Add(std::move(point));
    }
}

void WriteDocument(benchmark::State& state)
{
    TDZarnGlobals model;
    MakeModel(model, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDZarnCalcSerializeXMLDoc document;
        document.SetGlobals(model);
        benchmark::DoNotOptimize(document.WriteToString());
    }
    state.SetComplexityN(state.range(0));
}

void ReadDocument(benchmark::State& state)
{
    TDZarnGlobals source;
    MakeModel(source, static_cast<int>(state.range(0)));
    TDZarnCalcSerializeXMLDoc writer;
    writer.SetGlobals(source);
    const std::string text = writer.WriteToString();
    for (auto _ : state) {
        TDZarnGlobals model;
        TDZarnCalcSerializeXMLDoc document;
        document.SetGlobals(model);
        document.ReadFromString(text);
        benchmark::DoNotOptimize(model.GetGeometryItems());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(WriteDocument)->RangeMultiplier(4)->Range(1000, 16000)->Complexity(benchmark::oN);
BENCHMARK(ReadDocument)->RangeMultiplier(4)->Range(1000, 16000)->Complexity(benchmark::oN);
