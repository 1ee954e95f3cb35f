// Reading an input document against pugixml parsing the same bytes from memory: the reader
// may cost at most four times the parse at every size, and grows linearly with the surface
// line, its PL-line and the profile.
#include "BenchRatios.h"
#include "KdGeometry1DBase.h"
#include "KdLerkTralkSerializeXMLDoc.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace vlk;

namespace {

struct TInputCase {
    TBenchCase Case;
    int Layers;
};

// The one-dimensional inputs of 50 layers, then the sizes of the first measurement, where
// the surface line and the profile grow together.
const std::vector<TInputCase> InputCases = {
    {{"1d-1000-points", 1000, "50 layers"}, 50},
    {{"1d-4000-points", 4000, "50 layers"}, 50},
    {{"1d-15000-points", 15000, "50 layers"}, 50},
    {{"2000-points-layers", 2000, "points and layers"}, 2000},
    {{"64000-points-layers", 64000, "points and layers"}, 64000},
};

// A whole input document with n surface points, a phreatic PL-line of n points and the given
// number of layers; coordinates with fractions, as a surveyed dike section has them.
std::string MakeDocument(int N, int Layers)
{
    TDLerkTralkSerializeXMLDoc document;
    document.FileIdentification().Application = "Lerk";
    document.FileIdentification().Version = "1.0.0.0";
    TDLerkTralkSerializeXML& input = document.LerkTralkSerializer();
    input.SoilDBName = "soils.mdb";
    input.TralkFileName = "out.xml";
    input.CalculationModel = cmBishop;
    input.ShearStrength = ssmCPhi;
    input.SearchMethod = smGrid;
    TExternalPLLine line;
    line.IsPhreatic = true;
    for (int i = 0; i < N; ++i) {
        input.SurfaceLine.Points.push_back({0.125 * i, -0.5 * (i % 97) + 0.375});
        line.Points.push_back({0.125 * i, 1.0 - 0.25 * (i % 13)});
    }
    input.ExternalPLLines.PLLines.push_back(line);
    TDGeometry1DBase profile;
    profile.SetLayerCount(Layers);
    for (int i = 0; i < Layers; ++i) {
        profile.SetMaterialName(i, i % 2 ? "Clay, silty" : "Sand");
        profile.SetTopLevel(i, -0.25 * i);
        profile.SetOCRValue(i, 1.25);
    }
    profile.SetBottomSandLayerIndex(Layers - 1);
    document.SetProfile(profile);
    return document.WriteToString();
}

// Made once per case, whichever benchmark asks first.
const std::string& Document(const TInputCase& C)
{
    static std::map<std::string, std::string> made;
    std::string& text = made[C.Case.Label];
    if (text.empty()) text = MakeDocument(static_cast<int>(C.Case.Points), C.Layers);
    return text;
}

void ReadInputDocument(benchmark::State& State, const TInputCase& C)
{
    const std::string& text = Document(C);
    for (auto _ : State) {
        TDGeometry1DBase profile;
        TDLerkTralkSerializeXMLDoc document;
        document.SetProfile(profile);
        document.ReadFromString(text);
        benchmark::DoNotOptimize(document.GetTralkFileName());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// The floor: the parse that the reader starts with, with the options the reader uses.
void PugiParse(benchmark::State& State, const TInputCase& C)
{
    const std::string& text = Document(C);
    for (auto _ : State) {
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer(text.data(), text.size(), pugi::parse_default);
        if (!result) State.SkipWithError(result.description());
        benchmark::DoNotOptimize(document.document_element());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    TBenchComparison reading{"Reading the input document", "ReadInputDocument", "PugiParse", 4.0, {}};
    for (const TInputCase& c : InputCases) {
        reading.Cases.push_back(c.Case);
        benchmark::RegisterBenchmark(("PugiParse/" + c.Case.Label).c_str(), [&c](benchmark::State& State) {
            PugiParse(State, c);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ReadInputDocument/" + c.Case.Label).c_str(),
                                     [&c](benchmark::State& State) { ReadInputDocument(State, c); })
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarksWithRatios(argc, argv, {reading});
}
