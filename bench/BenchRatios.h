#pragma once
// Benchmarks measured against their floor in one run. Each comparison registers, for every
// case, a subject benchmark "<Subject>/<case>" and a floor benchmark "<Floor>/<case>"; after
// the run the summary prints, per case, both times and their ratio against the target, and the
// growth per doubling of the points between consecutive cases of one series.
//
//     TBenchComparison reading{"Reading the input document", "ReadInputDocument", "PugiParse", 4.0};
//     reading.Cases.push_back({"1d-1000", 1000, "1d"});
//     return RunBenchmarksWithRatios(argc, argv, {reading});

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TBenchCase {
    std::string Label;
    // The size that grows along the series: the growth per doubling is taken over it.
    std::int64_t Points;
    // Cases of one series, in order of growing Points, give the growth per doubling.
    std::string Series;
};

struct TBenchComparison {
    std::string Title;
    std::string Subject;
    std::string Floor;
    // The ratio that the subject must not exceed.
    double Target;
    std::vector<TBenchCase> Cases;
};

// Tells whether the benchmark of that name ran.
using TBenchRan = std::function<bool(const std::string& name)>;

// Runs the benchmarks that the command line selects, then prints the summary of every
// comparison whose benchmarks ran, then calls afterRun when given. With repetitions, the
// fastest repetition counts.
int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<TBenchComparison>& comparisons,
                            const std::function<void(const TBenchRan& ran)>& afterRun = {});
