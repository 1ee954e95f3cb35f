/*
 * Runs the registered benchmarks through a console reporter that also keeps the fastest CPU time
 * under each benchmark's name, then looks those times up to print ratios and growth. The join is
 * by text alone: Subject or Floor, a slash and the case's Label must equal the registered name
 * exactly, or the case drops out of the summary. One reporter lives through the whole call, so the
 * summaries and afterRun read the same times.
 */
#include "BenchRatios.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The console output as usual, and the CPU time per iteration of every run kept by name.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as the mean of repetitions arrive as runs too and must not count as
            // measurements; zero iterations would divide by zero below.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = run.run_name.function_name;
            const auto found = FSeconds.find(name);
            // Repetitions share one name, so 5, 4 and 6 ms leave 4 ms.
            if (found == FSeconds.end() || seconds < found->second) FSeconds[name] = seconds;
        }
    }

    // Seconds per iteration; negative when the benchmark did not run.
    double Seconds(const std::string& name) const
    {
        const auto found = FSeconds.find(name);
        return found == FSeconds.end() ? -1.0 : found->second;
    }

private:
    std::map<std::string, double> FSeconds;
};

void PrintComparison(const TBenchComparison& comparison, const TCollectingReporter& reporter)
{
    struct TMeasured {
        const TBenchCase* Case;
        double Subject;
        double Floor;
    };
    std::vector<TMeasured> measured;
    for (const TBenchCase& c : comparison.Cases) {
        const double subject = reporter.Seconds(comparison.Subject + "/" + c.Label);
        const double floor = reporter.Seconds(comparison.Floor + "/" + c.Label);
        // A benchmark that was not selected gives -1, and a zero floor could not divide the
        // subject.
        if (subject > 0 && floor > 0) measured.push_back({&c, subject, floor});
    }
    if (measured.empty()) return;

    std::printf("\n%s: %s against %s (target: ratio at most %.1f)\n", comparison.Title.c_str(),
                comparison.Subject.c_str(), comparison.Floor.c_str(), comparison.Target);
    std::printf("  %-32s %12s %12s %8s\n", "case", "subject ms", "floor ms", "ratio");
    bool allHold = true;
    for (const TMeasured& m : measured) {
        const double ratio = m.Subject / m.Floor;
        const bool holds = ratio <= comparison.Target;
        allHold = allHold && holds;
        std::printf("  %-32s %12.3f %12.3f %8.2f%s\n", m.Case->Label.c_str(), m.Subject * 1e3, m.Floor * 1e3,
                    ratio, holds ? "" : "  over target");
    }
    // Growth per doubling: the time's factor over the points' factor, as if the points doubled.
    for (std::size_t i = 1; i < measured.size(); ++i) {
        // Neighbours among the measured cases: when the middle one of 240, 480 and 960 points was
        // filtered out, 240 is set against 960.
        const TMeasured& a = measured[i - 1];
        const TMeasured& b = measured[i];
        // Equal Points would make doublings zero and the exponent below infinite.
        if (a.Case->Series != b.Case->Series || b.Case->Points <= a.Case->Points) continue;
        // From 240 to 960 points is log2(4) = 2 doublings; a time four times as long then gives
        // 4^(1/2) = 2 per doubling, which is linear growth.
        const double doublings =
            std::log2(static_cast<double>(b.Case->Points) / static_cast<double>(a.Case->Points));
        std::printf("  growth per doubling %s -> %s: subject %.2f, floor %.2f\n", a.Case->Label.c_str(),
                    b.Case->Label.c_str(), std::pow(b.Subject / a.Subject, 1.0 / doublings),
                    std::pow(b.Floor / a.Floor, 1.0 / doublings));
    }
    std::printf("  %s\n", allHold ? "every ratio holds the target" : "a ratio is over the target");
}

}  // namespace

int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<TBenchComparison>& comparisons,
                            const std::function<void(const TBenchRan& ran)>& afterRun)
{
    // Takes the flags it knows out of argv, so the next check sees only what is left over.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const TBenchComparison& comparison : comparisons) PrintComparison(comparison, reporter);
    if (afterRun) afterRun([&reporter](const std::string& name) { return reporter.Seconds(name) > 0; });
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
