// Regenerating the layers of a geometry grows with its curves, not with their square: the
// searches of the walk and the division of the curves look at what lies near, not at all.
#include "BenchChains.h"
#include "KdGeometry.h"
#include "KdGeometryParameters.h"
#include "KdGeometryUtils.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

using namespace vlk;

namespace {

// With the largest run of 500 boundaries this makes 14,500 points, which stays below the 15,000 a
// geometry holds.
constexpr int PointsPerBoundary = 29;

// Wavy boundaries that do not cross, one metre apart, each of PointsPerBoundary points.
std::unique_ptr<TDGeometry> MakeLayers(int Boundaries)
{
    auto geometry = std::make_unique<TDGeometry>();
    for (int i = 0; i < Boundaries; ++i) {
        TDGeometryBoundary chain;
        // The wave moves a boundary by at most 0.3 either way, so neighbours one metre apart keep
        // at least 0.4 between them; sharing the same X positions, their straight curves cannot
        // meet between points either.
        FillChain(chain, PointsPerBoundary, [&](int K) {
            return std::pair(100.0 * K / (PointsPerBoundary - 1), i + 0.3 * std::sin(0.7 * K + i));
        });
        if (!geometry->AddBoundary(chain)) throw std::runtime_error("the boundaries do not fit");
        // A different name per layer lets RegenerateFromSource tell whether the top layer kept its
        // own.
        geometry->SetLayerMaterialName(i, "Soil " + std::to_string(i));
    }
    return geometry;
}

void GenerateLayersOf(benchmark::State& State)
{
    InitializeKdGeometryParameters();
    const int boundaries = static_cast<int>(State.range(0));
    const std::unique_ptr<TDGeometry> layers = MakeLayers(boundaries);
    for (auto _ : State) {
        // GenerateLayers works on the geometry it is given, so each iteration gets a fresh copy,
        // made while the clock stands still.
        State.PauseTiming();
        const std::unique_ptr<TDGeometry> geometry = TDGeometry::CreateCopy(layers.get());
        State.ResumeTiming();
        std::string error;
        if (!GenerateLayers(*geometry, false, error)) throw std::runtime_error(error);
        // Guards the measurement: a result with fewer boundaries would be timed for less work.
        if (geometry->BoundaryCount() != boundaries) throw std::runtime_error("a boundary is missing");
        benchmark::DoNotOptimize(geometry->CurveCount());
    }
    // The size is the number of boundaries; with a fixed number of points on each, the curves grow
    // in proportion to it.
    State.SetComplexityN(State.range(0));
    FinalizeKdGeometryParameters();
}

void RegenerateFromSource(benchmark::State& State)
{
    InitializeKdGeometryParameters();
    const int boundaries = static_cast<int>(State.range(0));
    const std::unique_ptr<TDGeometry> layers = MakeLayers(boundaries);
    for (auto _ : State) {
        State.PauseTiming();
        const std::unique_ptr<TDGeometry> geometry = TDGeometry::CreateCopy(layers.get());
        // Leaves the copy without boundaries, so those of the result have to come from the source
        // passed below.
        geometry->DeleteAllBoundaries();
        State.ResumeTiming();
        std::string error;
        if (!RegenerateGeometry(*geometry, layers.get(), "Dike", error)) throw std::runtime_error(error);
        // Looks at the last layer only, for example "Soil 124" with 125 boundaries.
        if (geometry->GetLayerMaterialName(boundaries - 1) != "Soil " + std::to_string(boundaries - 1))
            throw std::runtime_error("a layer lost its name");
    }
    State.SetComplexityN(State.range(0));
    FinalizeKdGeometryParameters();
}

}  // namespace

// Range takes its two ends and the powers of the multiplier between them, so the sizes are 125,
// 128, 256 and 500; Complexity fits the growth over the N set in each benchmark.
BENCHMARK(GenerateLayersOf)->RangeMultiplier(2)->Range(125, 500)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(RegenerateFromSource)
    ->RangeMultiplier(2)
    ->Range(125, 500)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
