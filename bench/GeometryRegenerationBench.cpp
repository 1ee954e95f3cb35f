// Regenerating the layers of a geometry grows with its curves, not with their square: the
// searches of the walk and the division of the curves look at what lies near, not at all.
#include "KdGeometry.h"
#include "KdGeometryParameters.h"
#include "KdGeometryUtils.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

using namespace vlk;

namespace {

constexpr int PointsPerBoundary = 29;

// Wavy boundaries that do not cross, one metre apart, each of PointsPerBoundary points.
std::unique_ptr<TDGeometry> MakeLayers(int Boundaries)
{
    auto geometry = std::make_unique<TDGeometry>();
    for (int i = 0; i < Boundaries; ++i) {
        TDGeometryBoundary chain;
        std::unique_ptr<TDGeometryPoint> previous;
        for (int k = 0; k < PointsPerBoundary; ++k) {
            const double x = 100.0 * k / (PointsPerBoundary - 1);
            auto point = std::make_unique<TDGeometryPoint>(x, i + 0.3 * std::sin(0.7 * k + i), 0.0);
            if (previous) {
                TDGeometryCurve* curve = chain.OwnCurve(std::make_unique<TDGeometryCurve>());
                curve->AddPoint(chain.OwnPoint(std::move(previous)));
                curve->AddPoint(point.get());
                chain.AddCurve(curve);
            }
            previous = std::move(point);
        }
        chain.OwnPoint(std::move(previous));
        if (!geometry->AddBoundary(chain)) throw std::runtime_error("the boundaries do not fit");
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
        State.PauseTiming();
        const std::unique_ptr<TDGeometry> geometry = TDGeometry::CreateCopy(layers.get());
        State.ResumeTiming();
        std::string error;
        if (!GenerateLayers(*geometry, false, error)) throw std::runtime_error(error);
        if (geometry->BoundaryCount() != boundaries) throw std::runtime_error("a boundary is missing");
        benchmark::DoNotOptimize(geometry->CurveCount());
    }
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
        geometry->DeleteAllBoundaries();
        State.ResumeTiming();
        std::string error;
        if (!RegenerateGeometry(*geometry, layers.get(), "Dike", error)) throw std::runtime_error(error);
        if (geometry->GetLayerMaterialName(boundaries - 1) != "Soil " + std::to_string(boundaries - 1))
            throw std::runtime_error("a layer lost its name");
    }
    State.SetComplexityN(State.range(0));
    FinalizeKdGeometryParameters();
}

}  // namespace

BENCHMARK(GenerateLayersOf)->RangeMultiplier(2)->Range(125, 500)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(RegenerateFromSource)
    ->RangeMultiplier(2)
    ->Range(125, 500)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
