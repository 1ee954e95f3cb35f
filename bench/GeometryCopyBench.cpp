// Copying and comparing a two-dimensional geometry, and dividing all its boundaries at one X,
// at sizes that double up to 15,000 points: each reference of the copy is carried over through a map,
// and none of these may grow faster than the geometry.
#include "BenchChains.h"
#include "KdGeometry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

using namespace vlk;

namespace {

constexpr std::int32_t PointsPerBoundary = 30;

// Boundaries from 0 to 100 one above the other, each of PointsPerBoundary points.
std::unique_ptr<TDGeometry> LayeredGeometry(std::int32_t Points)
{
    auto geometry = std::make_unique<TDGeometry>();
    for (std::int32_t k = 0; k < Points / PointsPerBoundary; ++k) {
        TDGeometryBoundary chain;
        FillChain(chain, PointsPerBoundary,
                  [&](int J) { return std::pair(100.0 * J / (PointsPerBoundary - 1), k + 0.25 * (J % 3)); });
        geometry->AddBoundary(chain);
        geometry->SetLayerMaterialName(k, "Clay");
    }
    return geometry;
}

void CopyGeometry(benchmark::State& State)
{
    const std::unique_ptr<TDGeometry> source = LayeredGeometry(static_cast<std::int32_t>(State.range(0)));
    for (auto _ : State) {
        const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(source.get());
        benchmark::DoNotOptimize(copy->CurveCount());
    }
}

void CompareGeometries(benchmark::State& State)
{
    const std::unique_ptr<TDGeometry> source = LayeredGeometry(static_cast<std::int32_t>(State.range(0)));
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(source.get());
    for (auto _ : State)
        if (!source->IsSameGeometry(copy.get())) State.SkipWithError("the copy differs");
}

void SplitEveryBoundary(benchmark::State& State)
{
    const std::unique_ptr<TDGeometry> source = LayeredGeometry(static_cast<std::int32_t>(State.range(0)));
    for (auto _ : State) {
        State.PauseTiming();
        const std::unique_ptr<TDGeometry> geometry = TDGeometry::CreateCopy(source.get());
        State.ResumeTiming();
        for (std::int32_t i = 0; i < geometry->BoundaryCount(); ++i)
            if (geometry->SplitLineAtX(i, 51.0) < 0) State.SkipWithError("a boundary was not divided");
    }
}

BENCHMARK(CopyGeometry)->Arg(3750)->Arg(7500)->Arg(15000)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareGeometries)->Arg(3750)->Arg(7500)->Arg(15000)->Unit(benchmark::kMillisecond);
// A full geometry has no room for the new points.
BENCHMARK(SplitEveryBoundary)->Arg(3600)->Arg(7200)->Arg(14400)->Unit(benchmark::kMillisecond);

}  // namespace
