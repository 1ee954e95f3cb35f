#pragma once
// What the tests of the conversion share: soils without a database, geometries drawn as
// polylines, the process-wide instances the conversion needs, and the example case of a dike
// with its one-dimensional profile.

#include "KdFileVersion.h"
#include "KdGeometry.h"
#include "KdGeometryParameters.h"
#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdSoilProviderBase.h"
#include "KdZarnCreateSlopeWProject.h"
#include "LerkTralkInput.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

// Soils kept in memory; counts its loads.
class TMemorySoilProvider : public TDSoilProviderBase {
public:
    // SoilSoilType: 0 Gravel, 1 Sand, 2 Loam, 3 Clay, 4 Peat.
    TDSoil& Add(const std::string& Name, std::uint8_t SoilType, double GamDry = 17.0)
    {
        auto soil = std::make_unique<TDSoil>();
        soil->SetName(Name);
        soil->SoilSoilType = SoilType;
        soil->SoilGamDry = GamDry;
        // Never the value that the conversion sets, so that a copy shows it.
        soil->SoilRestSlope = 5;
        TDSoil& added = *soil;
        Soils.AddSoil(std::move(soil));
        SoilCount = Soils.Count();
        return added;
    }
    void Load() override { ++Loads; }
    TDSoil* GetSoilByName(std::string_view Name) const override { return Soils.FindByName(Name); }

    TDSoilList Soils;
    int Loads = 0;
};

// A stand-alone chain through Points, which owns its points and curves.
inline std::unique_ptr<TDGeometryBoundary> Polyline(const TPoints& Points)
{
    auto chain = std::make_unique<TDGeometryBoundary>();
    TDGeometryPoint* previous = nullptr;
    for (const auto& [x, y] : Points) {
        TDGeometryPoint* point = chain->OwnPoint(std::make_unique<TDGeometryPoint>(x, y, 0.0));
        if (previous) {
            TDGeometryCurve* curve = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
            curve->AddPoint(previous);
            curve->AddPoint(point);
            chain->AddCurve(curve);
        }
        previous = point;
    }
    return chain;
}

// Boundaries from the bottom up, sharing the curves and points where they run together; layer
// j gets Names[j - 1].
inline void DrawBoundaries(TDGeometry& Geometry, const std::vector<TPoints>& Boundaries,
                           const std::vector<std::string>& Names = {})
{
    for (const TPoints& b : Boundaries) ASSERT_TRUE(Geometry.AddBoundary(*Polyline(b)));
    for (std::size_t j = 0; j < Names.size(); ++j)
        Geometry.SetLayerMaterialName(static_cast<std::int32_t>(j) + 1, Names[j]);
}

// The points of a chain, left to right: the first point of its first curve, then the last
// point of every curve.
inline TPoints ChainPoints(const TDGeometryBoundary* Chain)
{
    TPoints points;
    if (!Chain || Chain->CurveCount() == 0) return points;
    points.emplace_back(Chain->FirstPoint()->X(), Chain->FirstPoint()->Y());
    for (const TDGeometryCurve* curve : Chain->Curves())
        points.emplace_back(curve->Point2()->X(), curve->Point2()->Y());
    return points;
}

inline TPoints BoundaryPoints(const TDGeometry& Geometry, std::int32_t Index)
{
    return ChainPoints(Geometry.GetBoundary(Index));
}

// The same points, each co-ordinate within a millionth (the geometry keeps three decimals).
inline testing::AssertionResult SamePoints(const TPoints& Actual, const TPoints& Expected)
{
    const auto text = [](const TPoints& Points) {
        std::string t;
        for (const auto& [x, y] : Points)
            t += "(" + testing::PrintToString(x) + ", " + testing::PrintToString(y) + ") ";
        return t;
    };
    bool same = Actual.size() == Expected.size();
    for (std::size_t i = 0; same && i < Actual.size(); ++i)
        same = std::abs(Actual[i].first - Expected[i].first) < 1e-6 &&
               std::abs(Actual[i].second - Expected[i].second) < 1e-6;
    if (same) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "points " << text(Actual) << "\n  expected " << text(Expected);
}

inline TSurfaceLine Surface(const TPoints& Points)
{
    TSurfaceLine line;
    for (const auto& [x, y] : Points) line.Points.push_back({x, y});
    return line;
}

inline TExternalPLLine PLLine(const TPoints& Points)
{
    TExternalPLLine line;
    for (const auto& [x, y] : Points) line.Points.push_back({x, y});
    return line;
}

// The process-wide instances that soils, soil lists and the file versions need, English as the
// interface language.
class ConversionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitializeKdSoilParameters();
        InitializeKdSoilDefinition();
        InitializeKdFileVersion();
    }
    static void TearDownTestSuite()
    {
        FinalizeKdFileVersion();
        FinalizeKdSoilDefinition();
        FinalizeKdSoilParameters();
    }

    // A conversion over a memory provider that holds Clay, Peat, Sand and "Dike clay".
    std::unique_ptr<TDZarnCreateSLopeWProject> MakeConversion()
    {
        auto provider = std::make_unique<TMemorySoilProvider>();
        Provider = provider.get();
        Provider->Add("Clay", 3, 17.5);
        Provider->Add("Peat", 4, 11.0);
        Provider->Add("Sand", 1, 19.0);
        Provider->Add("Dike clay", 3, 18.0);
        return std::make_unique<TDZarnCreateSLopeWProject>(std::move(provider));
    }

    // The dike of the examples with a three-layer profile: Clay from 6.0, Peat from -1.0, Sand
    // from -4.0 down to -12.0; PL-lines 1 and 3, PL-line 2 empty.
    void FillDike1D(TDZarnCreateSLopeWProject& Conversion)
    {
        Conversion.SurfaceLine = Surface({{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}});
        Conversion.ExternalPLLines.PLLines = {PLLine({{0, 4}, {20, 4}, {34, -0.5}, {50, -0.5}}), PLLine({}),
                                              PLLine({{0, 1.5}, {50, 1}})};
        TDGeometry1DBase& profile = *Conversion.Profile;
        profile.SetLayerCount(3);
        const char* names[] = {"Clay", "Peat", "Sand"};
        const double tops[] = {6.0, -1.0, -4.0};
        for (std::int32_t i = 0; i < 3; ++i) {
            profile.SetMaterialName(i, names[i]);
            profile.SetTopLevel(i, tops[i]);
        }
        profile.SetBottomLevel(-12.0);
        profile.SetInfiltrationLayerIndex(-1);
        profile.SetInBetweenSandLayerIndex(-1);
        profile.SetBottomSandLayerIndex(2);
        Conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 20;
        Conversion.ZoneAreas.XCoordinateDikeTopAtPolder = 24;
        Conversion.TrafficLoad = {20.5, 23.5, 13};
        Conversion.GridPosition = gpRight;
    }

    TLanguageGuard English{1};
    TMemorySoilProvider* Provider = nullptr;
};
