// Building a two-dimensional geometry grows linearly with its size: 15,000 points on 500
// boundaries must not take quadratic time, although every point and curve added is first
// looked for among those held. The run ends with the ratio of the times of each doubling
// (about 2 for linear growth, 4 for quadratic).
#include "../tests/geometry/GeometryBuilders.h"
#include "KdGeometry.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iomanip>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

constexpr std::int32_t PointsPerBoundary = 30;

// A stand-alone chain across the geometry at height Level, as a builder hands it over.
std::unique_ptr<TDGeometryBoundary> MakeBoundary(double Level)
{
    std::vector<TXY> positions;
    for (std::int32_t j = 0; j < PointsPerBoundary; ++j)
        positions.emplace_back(100.0 * j / (PointsPerBoundary - 1), Level + 0.25 * ((j * 7) % 3));
    return MakeChain(positions);
}

void BuildGeometry(benchmark::State& State)
{
    const auto points = static_cast<std::int32_t>(State.range(0));
    std::vector<std::unique_ptr<TDGeometryBoundary>> boundaries;
    for (std::int32_t k = 0; k < points / PointsPerBoundary; ++k) boundaries.push_back(MakeBoundary(k));
    for (auto _ : State) {
        TDGeometry geometry;
        for (const auto& boundary : boundaries) geometry.AddBoundary(*boundary);
        if (geometry.PointCount() != points) State.SkipWithError("not every point was stored");
        benchmark::DoNotOptimize(geometry.CurveCount());
    }
    State.SetComplexityN(points);
}

BENCHMARK(BuildGeometry)->Arg(3750)->Arg(7500)->Arg(15000)->Unit(benchmark::kMillisecond);

// The console output, then the ratio of each size's time to the time of half that size.
class TDoublingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& run : Runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                FTimes[std::stol(run.run_name.args)] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    void Finalize() override
    {
        for (const auto& [size, time] : FTimes) {
            const auto half = FTimes.find(size / 2);
            if (half == FTimes.end() || half->second <= 0) continue;
            GetOutputStream() << "BuildGeometry " << half->first << " -> " << size << " points: time ratio "
                              << std::fixed << std::setprecision(2) << time / half->second << '\n';
        }
        ConsoleReporter::Finalize();
    }

private:
    // By the number of points.
    std::map<long, double> FTimes;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TDoublingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
