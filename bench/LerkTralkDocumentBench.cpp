// Reading an input document grows linearly with its surface line, its PL-lines and its
// profile: 15,000 surface points must not take quadratic time.
#include "KdGeometry1DBase.h"
#include "KdLerkTralkSerializeXMLDoc.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A whole input document with n surface points, a PL-line of n points and n / 100 layers.
std::string MakeDocument(int n)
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
    for (int i = 0; i < n; ++i) {
        input.SurfaceLine.Points.push_back({0.125 * i, -0.5 * (i % 97)});
        line.Points.push_back({0.125 * i, 1.0 - 0.25 * (i % 13)});
    }
    input.ExternalPLLines.PLLines.push_back(line);
    TDGeometry1DBase profile;
    const int layers = n / 100;
    profile.SetLayerCount(layers);
    for (int i = 0; i < layers; ++i) {
        profile.SetMaterialName(i, "Clay");
        profile.SetTopLevel(i, -0.5 * i);
    }
    document.SetProfile(profile);
    return document.WriteToString();
}

void ReadInputDocument(benchmark::State& state)
{
    const std::string text = MakeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDGeometry1DBase profile;
        TDLerkTralkSerializeXMLDoc document;
        document.SetProfile(profile);
        document.ReadFromString(text);
        benchmark::DoNotOptimize(document.GetSurfaceLine().Points.size());
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(ReadInputDocument)->Arg(1000)->Arg(4000)->Arg(15000)->Complexity(benchmark::oN);
