// Writing a SLOPE/W project file against pugixml printing the same tree to memory: the writer
// may cost at most three times the print. Reading the file back grows linearly with its
// geometry: a file of 16,000 points must not take quadratic time.
#include "BenchRatios.h"
#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"
#include "WholeFile.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlk;

namespace {

struct TProjectCase {
    TBenchCase Case;
    int Points;
    int Regions;
};

// What a conversion writes: a one-dimensional input gives about as many points and lines as
// its surface line has points, plus two per layer, and one region per layer; the
// two-dimensional input one region per boundary.
const std::vector<TProjectCase> ProjectCases = {
    {{"1d-1000-points", 1000, "1d"}, 1000 + 100, 50},
    {{"1d-4000-points", 4000, "1d"}, 4000 + 100, 50},
    {{"1d-15000-points", 15000, "1d"}, 15000 + 100, 50},
    {{"1d-64000-points", 64000, "1d"}, 64000 + 100, 50},
    {{"2d-15000-points-500-boundaries", 15000, "2d"}, 15000, 500},
};

// The small project of the tests, its geometry grown to the given number of points and lines,
// with regions whose outlines together run twice over the points.
void MakeModel(TDZarnGlobals& Model, int Points, int Regions)
{
    std::string text;
    std::string reason;
    if (!ReadWholeFile(VLK_BENCH_DATA "/slopew/dike-two-materials.xml", text, reason))
        throw std::runtime_error(reason);
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(Model);
    document.ReadFromString(text);
    TDZarnGeometryItems& items = *Model.GetGeometryItems();
    for (int i = items.Points.Count(); i < Points; ++i) {
        auto point = std::make_unique<TDZarnGeometryPoint>();
        point->ID = i + 1;
        point->X = 0.125 * i;
        point->Y = -0.5 * (i % 97) + 0.375;
        items.Points.Add(std::move(point));
    }
    for (int i = items.Lines.Count(); i < Points; ++i) {
        auto line = std::make_unique<TDZarnGeometryLine>();
        line->ID = i + 1;
        line->PointID1 = i + 1;
        line->PointID2 = i + 2 > Points ? 1 : i + 2;
        items.Lines.Add(std::move(line));
    }
    const int outline = std::max(3, 2 * Points / Regions);
    for (int r = items.Regions.Count(); r < Regions; ++r) {
        auto region = std::make_unique<TDZarnGeometryRegion>();
        region->ID = r + 1;
        for (int k = 0; k < outline; ++k) region->PointIDs.Add((r * outline / 2 + k) % Points + 1);
        items.Regions.Add(std::move(region));
    }
}

TDZarnGlobals& Model(const TProjectCase& C)
{
    static std::map<std::string, std::unique_ptr<TDZarnGlobals>> made;
    std::unique_ptr<TDZarnGlobals>& model = made[C.Case.Label];
    if (!model) {
        model = std::make_unique<TDZarnGlobals>();
        MakeModel(*model, C.Points, C.Regions);
    }
    return *model;
}

void WriteDocument(benchmark::State& State, const TProjectCase& C)
{
    TDZarnGlobals& model = Model(C);
    std::size_t size = 0;
    for (auto _ : State) {
        TDZarnCalcSerializeXMLDoc document;
        document.SetGlobals(model);
        const std::string text = document.WriteToString();
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * static_cast<std::int64_t>(size));
}

struct TStringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* Data, size_t Size) override { Text.append(static_cast<const char*>(Data), Size); }
};

// The floor: the written file, parsed by pugixml, printed to memory in the same layout of two
// blanks per level.
void PugiPrint(benchmark::State& State, const TProjectCase& C)
{
    TDZarnCalcSerializeXMLDoc writer;
    writer.SetGlobals(Model(C));
    const std::string text = writer.WriteToString();
    pugi::xml_document tree;
    if (!tree.load_buffer(text.data(), text.size())) {
        State.SkipWithError("the written file does not parse");
        return;
    }
    std::size_t size = 0;
    for (auto _ : State) {
        TStringWriter out;
        tree.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        size = out.Text.size();
        benchmark::DoNotOptimize(out.Text.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * static_cast<std::int64_t>(size));
}

void ReadDocument(benchmark::State& State)
{
    TDZarnGlobals source;
    MakeModel(source, static_cast<int>(State.range(0)), 50);
    TDZarnCalcSerializeXMLDoc writer;
    writer.SetGlobals(source);
    const std::string text = writer.WriteToString();
    for (auto _ : State) {
        TDZarnGlobals model;
        TDZarnCalcSerializeXMLDoc document;
        document.SetGlobals(model);
        document.ReadFromString(text);
        benchmark::DoNotOptimize(model.GetGeometryItems());
    }
    State.SetComplexityN(State.range(0));
}

}  // namespace

BENCHMARK(ReadDocument)
    ->RangeMultiplier(4)
    ->Range(1000, 16000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TBenchComparison writing{"Writing the SLOPE/W file", "WriteDocument", "PugiPrint", 3.0, {}};
    for (const TProjectCase& c : ProjectCases) {
        writing.Cases.push_back(c.Case);
        benchmark::RegisterBenchmark(("PugiPrint/" + c.Case.Label).c_str(), [&c](benchmark::State& State) {
            PugiPrint(State, c);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WriteDocument/" + c.Case.Label).c_str(), [&c](
                                                                                    benchmark::State& State) {
            WriteDocument(State, c);
        })->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarksWithRatios(argc, argv, {writing});
}
