/*
 * Checks the steps that turn a layered geometry with its soils and PL-lines into a SLOPE/W model:
 * point numbers, analysis, context, materials, region outlines, and the slope item with its grid,
 * piezometric lines and pressure line. A shared fixture holds one conversion, geometry, soil list
 * and model, new for each test. FillGeometryParts runs the earlier steps in the order in which
 * they need each other, and AddSlopeItems follows. Towards the end a written model is compared
 * with a stored file and read back, and models are damaged on purpose to show that the model check
 * notices.
 */
#include "KdZarnCreateSlopeWProject.h"
#include "SlopeWModelCheck.h"
#include "TestSupport.h"

#include "../geometry/GeometryBuilders.h"
#include "KdGeometry.h"
#include "KdSoilList.h"
#include "KdSoilParameters.h"
#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"
#include "RunTime.h"
#include "WholeFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

namespace {

using TChain = std::vector<TXY>;

// Boundaries from the bottom up; neighbours share the curves and points they have in common.
void AddBoundaries(TDGeometry& Geometry, const std::vector<TChain>& Boundaries)
{
    // ASSERT_TRUE can only stand in a function that returns void, and a failure here ends this
    // helper, not the test that called it. The test is still marked as failed.
    for (const TChain& chain : Boundaries) ASSERT_TRUE(Geometry.AddBoundary(*MakeChain(chain)));
}

void AddPLLine(TDGeometry& Geometry, const TChain& Positions)
{
    ASSERT_TRUE(Geometry.AddPLLine(*MakeChain(Positions)));
}

std::vector<TXY> PositionsOf(const TDGeometry& Geometry, const std::vector<std::int32_t>& Numbers)
{
    std::vector<TXY> positions;
    for (const std::int32_t number : Numbers) {
        // Region outlines name points by number, while GetPoint takes an index. The two agree only
        // after NumberGeometryPoints, and some tests renumber the points, so the lookup goes
        // through IndexOfPointNumber.
        const TDGeometryPoint* point = Geometry.GetPoint(Geometry.IndexOfPointNumber(number));
        positions.emplace_back(point->X(), point->Y());
    }
    return positions;
}

// Everything the conversion fills before the slope item.
void FillGeometryParts(const TDZarnCreateSLopeWProject& Conversion, TDGeometry& Geometry,
                       const TDSoilList& Soils, TDZarnGlobals& Model)
{
    // The order matters. The regions name points by number, so numbering comes first. AddContext
    // raises when the model has no analysis yet, and it makes one entry per layer, so the entry
    // for a further piece of a layer can only be added after it.
    Conversion.NumberGeometryPoints(Geometry);
    Conversion.AddAnalysis(Geometry, Model);
    Conversion.AddContext(Geometry.GetLayerCount(), Model);
    Conversion.AddMaterials(Geometry, Soils, Model);
    Conversion.AddGeometryItems(Geometry, Model);
}

// The crest is flat from X 20 to 24 at height 5, and the slopes end at X 10 and 34. Several
// expected values below follow from these numbers.
const TChain DikeSurface = {{0, 0}, {10, 0}, {20, 5}, {24, 5}, {34, 0}, {50, 0}};

class CreateSlopeWProjectTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, not for each test, and is paired with the teardown below. The
    // members of the fixture are made anew for each test.
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }

    TDSoil& AddSoil(const std::string& Name, double GamDry = 0, double Cohesion = 0, double Phi = 0)
    {
        // Only the name is needed by tests that look at names or geometry, so the three values
        // default to 0. A soil added earlier comes earlier in the list, which matters where a
        // layer falls back on the first soil.
        TDSoil& soil = *Soils.AddNew(-1);
        soil.SetName(Name);
        soil.SoilGamDry = GamDry;
        soil.SoilCohesion = Cohesion;
        soil.SoilPhi = Phi;
        return soil;
    }

    // The example dike on a sand layer: the bottom at -10, a boundary at -4 and the surface.
    void BuildDike(const TChain& Surface = DikeSurface)
    {
        // Numbered in index order, the bottom gets points 1 and 2, the boundary at -4 gets 3 and
        // 4, and the default surface gets 5 to 10 from left to right. The region texts expected
        // below, such as "3,4,2,1", rely on this.
        AddBoundaries(Geometry, {{{0, -10}, {50, -10}}, {{0, -4}, {50, -4}}, Surface});
    }

    // The leading "::" is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function.
    void FillGeometryParts() { ::FillGeometryParts(Conversion, Geometry, Soils, Model); }

    // Valid only after AddSlopeItems has succeeded, since it reads slope item 0 without a check.
    TDZarnSlopeItemEntry& Entry() { return *Model.SlopeItems.Get(0)->GetEntry(); }

    TDZarnCreateSLopeWProject Conversion;
    TDGeometry Geometry;
    TDSoilList Soils;
    TDZarnGlobals Model;
};

// --- Numbering and the analysis ------------------------------------------------------------

TEST_F(CreateSlopeWProjectTest, NumbersThePointsInIndexOrder)
{
    BuildDike();
    // A number that is out of step beforehand shows that numbering replaces what is there and does
    // not just fill gaps.
    Geometry.GetPoint(3)->Number = 77;
    Conversion.NumberGeometryPoints(Geometry);
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) EXPECT_EQ(Geometry.GetPoint(i)->Number, i);
}

struct TNameCase {
    const char* FileName;
    const char* Name;
};

class AnalysisName : public ::testing::TestWithParam<TNameCase> {};

TEST_P(AnalysisName, IsTheFileNameWithoutFolderAndExtension)
{
    EXPECT_EQ(TDZarnCreateSLopeWProject::AnalysisNameOf(GetParam().FileName), GetParam().Name);
}

// A slash, a backslash and a colon all end the folder part, on any platform, and only the last dot
// starts the extension. So "a/b\c:d.e" leaves "d.e" after the colon and then "d", while
// "dike.v2.xml" keeps its first dot. A name that is all extension, or a path that ends in a
// separator, gives an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, AnalysisName,
                         ::testing::Values(TNameCase{"C:\\a\\dike.v2.xml", "dike.v2"},
                                           TNameCase{"/home/u/a.b/dike", "dike"},
                                           TNameCase{"x:dike.xml", "dike"}, TNameCase{"dike", "dike"},
                                           TNameCase{"dike.v2.xml", "dike.v2"}, TNameCase{"a/b\\c:d.e", "d"},
                                           TNameCase{"../out/dike-1d.slopew.xml", "dike-1d.slopew"},
                                           TNameCase{".xml", ""}, TNameCase{"C:\\a\\", ""},
                                           TNameCase{"", ""}));

TEST_F(CreateSlopeWProjectTest, AddsOneAnalysisNamedAfterTheOutputFile)
{
    BuildDike();
    // Two analyses are already there, and after the call one is left with ID 1: AddAnalysis
    // replaces the list and does not append to it.
    Model.Analyses.Add(std::make_unique<TDZarnAnalysis>());
    Model.Analyses.Add(std::make_unique<TDZarnAnalysis>());
    Conversion.OutputFileName = "/tmp/run/dike.v2.xml";
    Conversion.AddAnalysis(Geometry, Model);
    ASSERT_EQ(Model.Analyses.Count(), 1);
    const TDZarnAnalysis& analysis = *Model.Analyses.Get(0);
    EXPECT_EQ(analysis.ID, 1);
    EXPECT_EQ(analysis.Name, "dike.v2");
    EXPECT_FALSE(analysis.HasPiezometricLines);
    EXPECT_EQ(analysis.Method, "Ordinary");
    EXPECT_EQ(analysis.TimeIncrements.Save.Count(), 1);

    AddPLLine(Geometry, {{0, 1}, {50, 1}});
    // Whether the analysis has piezometric lines is decided when it is made, from the PL-lines of
    // the geometry at that moment. Lines added later need a new call, as here.
    Conversion.AddAnalysis(Geometry, Model);
    EXPECT_TRUE(Model.Analyses.Get(0)->HasPiezometricLines);
}

TEST_F(CreateSlopeWProjectTest, AnOutputFileNameWithoutBaseNameRaises)
{
    BuildDike();
    for (const char* name : {".xml", "C:\\out\\", "out/", ""}) {
        Conversion.OutputFileName = name;
        const std::string expected =
            std::string("The output file name \"") + name + "\" gives no name for the analysis";
        // The check can be made on its own, ahead of the conversion, and gives the same message as
        // AddAnalysis. AddAnalysis raises before it puts anything in the model.
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.CheckAnalysisName(); }), expected);
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddAnalysis(Geometry, Model); }),
                  expected);
        EXPECT_EQ(Model.Analyses.Count(), 0);
    }
    Conversion.OutputFileName = "dike.xml";
    EXPECT_NO_THROW(Conversion.CheckAnalysisName());
}

// --- The context ---------------------------------------------------------------------------

TEST_F(CreateSlopeWProjectTest, TheContextGivesEveryRegionItsLayersMaterial)
{
    auto analysis = std::make_unique<TDZarnAnalysis>();
    // An ID other than the usual 1 shows that the context takes its analysis from the model and
    // does not assume a number. The empty context added next has to disappear.
    analysis->ID = 5;
    Model.Analyses.Add(std::move(analysis));
    Model.Contexts.Add(std::make_unique<TDZarnContext>());
    Conversion.AddContext(3, Model);
    ASSERT_EQ(Model.Contexts.Count(), 1);
    const TDZarnContext& context = *Model.Contexts.Get(0);
    EXPECT_EQ(context.AnalysisID, 5);
    EXPECT_TRUE(context.IsDefined);
    ASSERT_EQ(context.RegionUsesMaterials.Count(), 3);
    for (std::int32_t i = 0; i < 3; ++i) {
        // At this stage region i uses material i, one pair for each layer. The pieces of a divided
        // layer are not known yet.
        EXPECT_EQ(context.RegionUsesMaterials.Get(i)->ID, i + 1);
        EXPECT_EQ(context.RegionUsesMaterials.Get(i)->UsesID, i + 1);
    }
}

TEST_F(CreateSlopeWProjectTest, AContextOrSlopeItemWithoutAnalysisRaises)
{
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddContext(2, Model); }),
              "The SLOPE/W model has no analysis");
    BuildDike();
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddSlopeItems(Geometry, Model); }),
              "The SLOPE/W model has no analysis");
    EXPECT_EQ(Model.Contexts.Count(), 0);
    EXPECT_EQ(Model.SlopeItems.Count(), 0);
}

// --- Materials -----------------------------------------------------------------------------

TEST(MakeUniqueName, AppendsTheFirstFreeNumberWithoutSeparator)
{
    EXPECT_EQ(TDZarnCreateSLopeWProject::MakeUniqueName("Clay", {"Clay"}), "Clay1");
    // Names are compared without regard to case, so "CLAY1" and "clay2" occupy the numbers 1 and 2
    // and the first free one is 3.
    EXPECT_EQ(TDZarnCreateSLopeWProject::MakeUniqueName("Clay", {"Clay", "CLAY1", "clay2"}), "Clay3");
    // The number goes after the whole name, even when that ends in a digit: "Clay1" becomes
    // "Clay11", not "Clay2".
    EXPECT_EQ(TDZarnCreateSLopeWProject::MakeUniqueName("Clay1", {"Clay", "Clay1"}), "Clay11");
}

struct TMaterialCase {
    const char* Name;
    std::vector<std::string> Soils;
    std::vector<std::string> Layers;  // from the bottom up
    std::vector<std::string> Materials;
};

class AddMaterials : public ::testing::TestWithParam<TMaterialCase> {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }
};

TEST_P(AddMaterials, TakeTheLayersSoilOrTheOneBelowWithANameOfTheirOwn)
{
    const TMaterialCase& c = GetParam();
    TDSoilList soils;
    for (const std::string& name : c.Soils) soils.AddNew(-1)->SetName(name);
    TDGeometry geometry;
    // A layer lies between two boundaries, so n layers need n + 1 of them; the loop therefore
    // includes the size itself.
    for (std::size_t i = 0; i <= c.Layers.size(); ++i) {
        const double y = static_cast<double>(i);
        ASSERT_TRUE(geometry.AddBoundary(*MakeChain({{0, y}, {10, y}})));
    }
    for (std::size_t i = 0; i < c.Layers.size(); ++i)
        geometry.SetLayerMaterialName(static_cast<std::int32_t>(i + 1), c.Layers[i]);

    TDZarnGlobals model;
    // A material that is already in the model must not survive. The list of names is compared as a
    // whole, so a leftover one would fail the case.
    model.Materials.Add(std::make_unique<TDZarnMaterial>());
    TDZarnCreateSLopeWProject().AddMaterials(geometry, soils, model);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < model.Materials.Count(); ++i) {
        EXPECT_EQ(model.Materials.Get(i)->ID, i + 1);
        EXPECT_EQ(model.Materials.Get(i)->SlopeModel, "MohrCoulomb");
        names.push_back(model.Materials.Get(i)->Name);
    }
    EXPECT_EQ(names, c.Materials);
}

// Many layers of two soils with names too long to be kept in place, in turns: more names than
// a few dozen, so that the taken names outgrow any room set aside for them.
TMaterialCase ManyLayersInTurns()
{
    const std::string silt = "Silt with sand lenses";
    const std::string peat = "Peat, amorphous, dark";
    TMaterialCase c{"ManyLayersInTurns", {silt, peat}, {}, {}};
    for (int i = 0; i < 300; ++i) {
        const std::string& soil = i % 2 == 0 ? silt : peat;
        // Each third layer has its soil's name in capitals. The expected material keeps the
        // spelling of the soil list, so the match ignores case and the name comes from the soil.
        c.Layers.push_back(i % 3 == 0 ? UpperCase(soil) : soil);
        // The two soils alternate, so each has its own count. Layers 0 and 1 take the plain names,
        // 2 and 3 the number 1, and the last layer, 299, becomes the peat with 299 / 2 = 149.
        c.Materials.push_back(i < 2 ? soil : soil + std::to_string(i / 2));
    }
    return c;
}

// 24 bytes, then an "é" of two bytes across the 25th, then more.
const std::string Utf8LongName = std::string("Sand with shells, grey, ") + "\xC3\xA9" + "tage";

// In "SuffixTakenInBetween" the fourth layer, again Clay, finds 1 and 2 in use and becomes Clay3.
// The fifth has the soil Clay1, whose name is taken, and becomes Clay11; the next is Clay12, and
// the last Clay goes on with 4. In "ACutNameOfAnotherSoilIsNoMatch" the geometry keeps "Clay with
// organic matter," with its comma. The listed soil has no comma, so the layer counts as unresolved
// and takes Sand from below, as Sand1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddMaterials,
    ::testing::Values(TMaterialCase{"RepeatedSoils",
                                    {"Clay", "Sand"},
                                    {"Clay", "Sand", "Clay", "Clay"},
                                    {"Clay", "Sand", "Clay1", "Clay2"}},
                      TMaterialCase{"SuffixWithoutSeparator",
                                    {"Clay", "Clay1"},
                                    {"Clay", "Clay", "Clay1"},
                                    {"Clay", "Clay1", "Clay11"}},
                      // A number that a later layer's own soil takes is passed over by the
                      // next repeat, and every name keeps its own count.
                      TMaterialCase{"SuffixTakenInBetween",
                                    {"Clay", "Clay2", "Clay1"},
                                    {"Clay", "Clay", "Clay2", "Clay", "Clay1", "Clay1", "Clay"},
                                    {"Clay", "Clay1", "Clay2", "Clay3", "Clay11", "Clay12", "Clay4"}},
                      TMaterialCase{"CaseIgnored",
                                    {"Clay", "clay1"},
                                    {"CLAY", "Clay", "clay1"},
                                    {"Clay", "Clay1", "clay11"}},
                      TMaterialCase{"UnresolvedTakesTheLayerBelow",
                                    {"Sand", "Clay"},
                                    {"Clay", "Undetermined", "Sand", ""},
                                    {"Clay", "Clay1", "Sand", "Sand1"}},
                      TMaterialCase{"LowestUnresolvedTakesTheFirstSoil",
                                    {"Peat", "Clay"},
                                    {"Undetermined", "Clay"},
                                    {"Peat", "Clay"}},
                      // The geometry keeps 25 bytes of a name; the soil list has the whole name.
                      TMaterialCase{"LongNameCutByTheGeometry",
                                    {"Sand", "Clay with organic matter, grey"},
                                    {"Sand", "Clay with organic matter, grey"},
                                    {"Sand", "Clay with organic matter, grey"}},
                      TMaterialCase{"LongNameCutBeforeACharacter",
                                    {"Sand", Utf8LongName},
                                    {"Sand", Utf8LongName},
                                    {"Sand", Utf8LongName}},
                      TMaterialCase{"ACutNameOfAnotherSoilIsNoMatch",
                                    {"Sand", "Clay with organic matter"},
                                    {"Sand", "Clay with organic matter, grey"},
                                    {"Sand", "Sand1"}},
                      ManyLayersInTurns()),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CreateSlopeWProjectTest, MaterialsTakeUnitWeightCohesionAndFrictionAngle)
{
    AddSoil("Sand", 18, 0, 30);
    AddSoil("Dike clay", 17, 7.5, 22.5);
    BuildDike();
    // Written in lower case on purpose: the material is still expected to be named "Sand", as in
    // the soil list.
    Geometry.SetLayerMaterialName(1, "sand");
    Geometry.SetLayerMaterialName(2, "Dike clay");
    Conversion.AddMaterials(Geometry, Soils, Model);
    ASSERT_EQ(Model.Materials.Count(), 2);
    const TDZarnMaterialData& sand = Model.Materials.Get(0)->StressStrain;
    EXPECT_EQ(Model.Materials.Get(0)->Name, "Sand");
    EXPECT_EQ(sand.UnitWeight, 18);
    EXPECT_EQ(sand.SlopeCohesion, 0);
    EXPECT_EQ(sand.SlopePhi, 30);
    const TDZarnMaterialData& clay = Model.Materials.Get(1)->StressStrain;
    EXPECT_EQ(clay.UnitWeight, 17);
    EXPECT_EQ(clay.SlopeCohesion, 7.5);
    EXPECT_EQ(clay.SlopePhi, 22.5);
}

TEST_F(CreateSlopeWProjectTest, MaterialsWithoutSoilsRaise)
{
    BuildDike();
    Model.Materials.Add(std::make_unique<TDZarnMaterial>());
    // The soils are checked before the old materials are removed, so the one added above is still
    // there after the failure.
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddMaterials(Geometry, Soils, Model); }),
              "There are no soils to make the materials of the layers from");
    EXPECT_EQ(Model.Materials.Count(), 1);
}

// --- Region outlines -----------------------------------------------------------------------

struct TOutlineCase {
    const char* Name;
    std::vector<TChain> Boundaries;  // from the bottom up
    std::int32_t Layer;
    // Each piece runs along the top from left to right and then back along the bottom, and the
    // pieces follow each other from left to right. Start point and direction are part of the
    // comparison.
    std::vector<std::vector<TXY>> Pieces;
};

class RegionOutline : public ::testing::TestWithParam<TOutlineCase> {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }
};

TEST_P(RegionOutline, KeepsEveryClosedPieceWithAreaWithEachPointOnce)
{
    const TOutlineCase& c = GetParam();
    TDGeometry geometry;
    AddBoundaries(geometry, c.Boundaries);
    ASSERT_EQ(geometry.GetLayerCount(), static_cast<std::int32_t>(c.Boundaries.size()) - 1);
    TDZarnCreateSLopeWProject conversion;
    conversion.NumberGeometryPoints(geometry);

    std::vector<std::vector<TXY>> pieces;
    // The expected pieces are written as coordinates, so the numbers of each outline are turned
    // back into positions before they are compared.
    for (const auto& numbers : TDZarnCreateSLopeWProject::LayerRegionOutlines(c.Layer, geometry))
        pieces.push_back(PositionsOf(geometry, numbers));
    EXPECT_EQ(pieces, c.Pieces);

    // The whole geometry: its regions cover the section once.
    TDSoilList soils;
    soils.AddNew(-1)->SetName("Clay");
    TDZarnGlobals model;
    conversion.OutputFileName = "outline.xml";
    conversion.AddAnalysis(geometry, model);
    conversion.AddContext(geometry.GetLayerCount(), model);
    conversion.AddMaterials(geometry, soils, model);
    conversion.AddGeometryItems(geometry, model);
    // The last argument is false here, where the model has no slope item yet.
    EXPECT_EQ(slopew_check::ModelFaults(model, slopew_check::SectionOf(geometry), false),
              std::vector<std::string>{});

    // Each layer's region is the first piece of its outline, the further pieces follow in
    // order, whatever numbers the points have; an outline that cannot be cleaned raises.
    using TRegions = std::vector<std::vector<std::int32_t>>;
    // Turns a failure into a value: either the regions with an empty message, or no regions with
    // the message raised. Comparing two such pairs then also demands that both ways fail alike.
    const auto outcome = [](auto Make) {
        try {
            return std::pair<TRegions, std::string>(Make(), "");
        } catch (const ECreateSlopeWProject& e) {
            return std::pair<TRegions, std::string>({}, e.what());
        }
    };
    const std::int32_t count = geometry.PointCount();
    // The numberings are the index itself, the reverse order, numbers with gaps from 103 up, and
    // halves. With halves, points 2 and 3 both get number 1, so different points count as one, and
    // some outlines may then fail to clean.
    for (const auto& numbering : std::vector<std::function<std::int32_t(std::int32_t)>>{
             [](std::int32_t I) { return I; }, [count](std::int32_t I) { return count + 1 - I; },
             [](std::int32_t I) { return 3 * I + 100; }, [](std::int32_t I) { return I / 2; }}) {
        for (std::int32_t i = 1; i <= count; ++i) geometry.GetPoint(i)->Number = numbering(i);
        const auto expected = outcome([&] {
            TRegions first;
            TRegions further;
            for (std::int32_t j = 1; j <= geometry.GetLayerCount(); ++j) {
                auto outlines = TDZarnCreateSLopeWProject::LayerRegionOutlines(j, geometry);
                // An outline list that is returned has at least one piece, because a layer without
                // area raises; front() relies on that.
                first.push_back(outlines.front());
                further.insert(further.end(), outlines.begin() + 1, outlines.end());
            }
            first.insert(first.end(), further.begin(), further.end());
            return first;
        });
        // The same regions made through the model. Analysis and context come first, because the
        // geometry items add to the context when a layer has further pieces. NumberGeometryPoints
        // is left out, as it would undo the numbering under test.
        const auto made = outcome([&] {
            TDZarnGlobals renumbered;
            conversion.AddAnalysis(geometry, renumbered);
            conversion.AddContext(geometry.GetLayerCount(), renumbered);
            conversion.AddGeometryItems(geometry, renumbered);
            const TDZarnGeometryItems& items = *renumbered.GetGeometryItems();
            TRegions regions;
            for (std::int32_t r = 0; r < items.Regions.Count(); ++r) {
                const TDZarnGeometryRegion& region = *items.Regions.Get(r);
                EXPECT_EQ(region.ID, r + 1);
                regions.emplace_back();
                for (std::int32_t k = 0; k < region.PointIDs.Count(); ++k)
                    regions.back().push_back(region.PointIDs.Get(k));
            }
            return regions;
        });
        EXPECT_EQ(made, expected);
    }
}

const TChain Bottom = {{0, -5}, {10, -5}};

// Where top and bottom share a stretch, the outline runs along it and back, and that part drops
// out. In "PinchLeft" the boundaries coincide from X 0 to 4, which leaves the triangle (4, 0),
// (10, 5), (10, 0). In "TouchingInOnePoint" the point (5, 0) is met twice, so the outline is split
// there and each piece holds it once.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionOutline,
    ::testing::Values(
        TOutlineCase{
            "NoPinch", {{{0, 0}, {10, 0}}, {{0, 5}, {10, 5}}}, 1, {{{0, 5}, {10, 5}, {10, 0}, {0, 0}}}},
        TOutlineCase{"PinchLeft",
                     {{{0, 0}, {4, 0}, {10, 0}}, {{0, 0}, {4, 0}, {10, 5}}},
                     1,
                     {{{4, 0}, {10, 5}, {10, 0}}}},
        TOutlineCase{"PinchRight",
                     {{{0, 0}, {6, 0}, {10, 0}}, {{0, 5}, {6, 0}, {10, 0}}},
                     1,
                     {{{0, 5}, {6, 0}, {0, 0}}}},
        TOutlineCase{"PinchBothEnds",
                     {Bottom,
                      {{0, 0}, {2, 0}, {8, 0}, {10, 0}},
                      {{0, 0}, {2, 0}, {5, 3}, {8, 0}, {10, 0}},
                      {{0, 5}, {10, 5}}},
                     2,
                     {{{2, 0}, {5, 3}, {8, 0}}}},
        TOutlineCase{"LensWithAOneCurveTop",
                     {Bottom,
                      {{0, 0}, {2, 0}, {5, -3}, {8, 0}, {10, 0}},
                      {{0, 0}, {2, 0}, {8, 0}, {10, 0}},
                      {{0, 5}, {10, 5}}},
                     2,
                     {{{2, 0}, {8, 0}, {5, -3}}}},
        TOutlineCase{"BelowALens",
                     {Bottom,
                      {{0, 0}, {2, 0}, {5, -3}, {8, 0}, {10, 0}},
                      {{0, 0}, {2, 0}, {8, 0}, {10, 0}},
                      {{0, 5}, {10, 5}}},
                     1,
                     {{{0, 0}, {2, 0}, {5, -3}, {8, 0}, {10, 0}, {10, -5}, {0, -5}}}},
        // A ditch down to the layer's bottom cuts it in two.
        TOutlineCase{
            "TwoPieces",
            {Bottom, {{0, 0}, {4, 0}, {6, 0}, {10, 0}}, {{0, 3}, {3, 3}, {4, 0}, {6, 0}, {7, 3}, {10, 3}}},
            2,
            {{{0, 3}, {3, 3}, {4, 0}, {0, 0}}, {{6, 0}, {7, 3}, {10, 3}, {10, 0}}}},
        TOutlineCase{"TouchingInOnePoint",
                     {{{0, 0}, {5, 0}, {10, 0}}, {{0, 3}, {5, 0}, {10, 3}}},
                     1,
                     {{{0, 3}, {5, 0}, {0, 0}}, {{5, 0}, {10, 3}, {10, 0}}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Points are told apart by their numbers alone, whether these lie close together, as the
// conversion numbers them, or far apart and below zero.
class RegionOutlineNumbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }
};

TEST_F(RegionOutlineNumbers, PointsAreToldApartByNumberHoweverTheNumbersLie)
{
    TDGeometry geometry;
    AddBoundaries(
        geometry,
        {Bottom, {{0, 0}, {4, 0}, {6, 0}, {10, 0}}, {{0, 3}, {3, 3}, {4, 0}, {6, 0}, {7, 3}, {10, 3}}});
    TDZarnCreateSLopeWProject().NumberGeometryPoints(geometry);
    // The outlines are made once, before the points get other numbers, yet the checks below answer
    // by the new numbers. An outline thus refers to the points of the geometry and keeps no copy
    // of their numbers.
    const TDZarnOutline ditch = TDZarnCreateSLopeWProject::LayerRegionOutline(2, geometry);
    const TDZarnOutline below = TDZarnCreateSLopeWProject::LayerRegionOutline(1, geometry);
    const std::vector<TDZarnOutline> pieces = TDZarnCreateSLopeWProject::CleanRegionOutline(ditch);
    ASSERT_EQ(pieces.size(), 2u);
    for (const std::int32_t step : {1, 100000, -3000000}) {
        SCOPED_TRACE(step);
        // With step 1 the numbers start at -6 and pass through zero. With step -3000000 they lie
        // far apart below zero, the tenth point at -30000007. The result must be the same pieces
        // in each round.
        for (std::int32_t i = 1; i <= geometry.PointCount(); ++i) geometry.GetPoint(i)->Number = i * step - 7;
        EXPECT_FALSE(TDZarnCreateSLopeWProject::HasUniquePointIDs(ditch));
        EXPECT_TRUE(TDZarnCreateSLopeWProject::HasUniquePointIDs(below));
        EXPECT_EQ(TDZarnCreateSLopeWProject::CleanRegionOutline(ditch), pieces);
    }
    // Two points of one number are one point.
    geometry.GetPoint(1)->Number = geometry.GetPoint(2)->Number;
    // Both points lie on the bottom of layer 1, so its outline, unique until now, contains one
    // number twice.
    EXPECT_FALSE(TDZarnCreateSLopeWProject::HasUniquePointIDs(below));
}

TEST_F(CreateSlopeWProjectTest, FurtherPiecesOfALayerTakeTheIDsAfterTheLastLayer)
{
    AddSoil("Sand");
    AddSoil("Clay");
    AddBoundaries(
        Geometry,
        {Bottom, {{0, 0}, {4, 0}, {6, 0}, {10, 0}}, {{0, 3}, {3, 3}, {4, 0}, {6, 0}, {7, 3}, {10, 3}}});
    Geometry.SetLayerMaterialName(1, "Sand");
    Geometry.SetLayerMaterialName(2, "Clay");
    Conversion.OutputFileName = "ditch.xml";
    FillGeometryParts();

    const TDZarnGeometryItems& items = *Model.GetGeometryItems();
    // Two layers give three regions, because the ditch divides layer 2. Regions 1 and 2 are the
    // first pieces of the layers, and region 3 is the right-hand piece of layer 2.
    ASSERT_EQ(items.Regions.Count(), 3);
    for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(items.Regions.Get(i)->ID, i + 1);
    const TDZarnContext& context = *Model.Contexts.Get(0);
    ASSERT_EQ(context.RegionUsesMaterials.Count(), 3);
    EXPECT_EQ(context.RegionUsesMaterials.Get(2)->ID, 3);
    // The region ID and the material ID part ways here: region 3 belongs to layer 2 and so uses
    // material 2.
    EXPECT_EQ(context.RegionUsesMaterials.Get(2)->UsesID, 2);
    // Materials stay one per layer.
    EXPECT_EQ(Model.Materials.Count(), 2);
    EXPECT_EQ(
        PositionsOf(Geometry, {items.Regions.Get(2)->PointIDs.Get(0), items.Regions.Get(2)->PointIDs.Get(1),
                               items.Regions.Get(2)->PointIDs.Get(2), items.Regions.Get(2)->PointIDs.Get(3)}),
        (std::vector<TXY>{{6, 0}, {7, 3}, {10, 3}, {10, 0}}));
}

TEST_F(CreateSlopeWProjectTest, ALayerWithoutAreaRaises)
{
    // A layer whose boundaries run together all the way, and one whose top only has an extra
    // point on its bottom's line.
    for (const std::vector<TChain>& boundaries :
         {std::vector<TChain>{{{0, 0}, {10, 0}}, {{0, 0}, {10, 0}}},
          std::vector<TChain>{{{0, 0}, {10, 0}}, {{0, 0}, {5, 0}, {10, 0}}}}) {
        TDGeometry geometry;
        AddBoundaries(geometry, boundaries);
        ASSERT_EQ(geometry.GetLayerCount(), 1);
        Conversion.NumberGeometryPoints(geometry);
        // The outline of the second geometry has three different points and still encloses
        // nothing, so a count of the points would not reveal it.
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>(
                      [&] { TDZarnCreateSLopeWProject::LayerRegionOutlines(1, geometry); }),
                  ExtraRegionMessage);
        TDZarnGlobals model;
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddGeometryItems(geometry, model); }),
                  ExtraRegionMessage);
        // A failure leaves the model without geometry items, not with a list that is half filled.
        EXPECT_EQ(model.GetGeometryItems(), nullptr);
    }
}

TEST_F(CreateSlopeWProjectTest, PointsKeepTheirNumbersAndPositions)
{
    AddSoil("Sand");
    BuildDike();
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    const TDZarnGeometryItems& items = *Model.GetGeometryItems();
    ASSERT_EQ(items.Points.Count(), Geometry.PointCount());
    for (std::int32_t i = 0; i < items.Points.Count(); ++i) {
        EXPECT_EQ(items.Points.Get(i)->ID, i + 1);
        EXPECT_EQ(items.Points.Get(i)->X, Geometry.GetPoint(i + 1)->X());
        EXPECT_EQ(items.Points.Get(i)->Y, Geometry.GetPoint(i + 1)->Y());
    }
    EXPECT_EQ(items.Lines.Count(), 0);
    ASSERT_EQ(items.Regions.Count(), 2);
    // Each region goes along its top and back along its bottom. Layer 1 takes 3 and 4, then 2 and
    // 1; layer 2 takes the surface points 5 to 10 and returns over 4 and 3, which both layers
    // share.
    EXPECT_EQ(items.Regions.Get(0)->GetPointIDsText(), "3,4,2,1");
    EXPECT_EQ(items.Regions.Get(1)->GetPointIDsText(), "5,6,7,8,9,10,4,3");
}

// --- The slope item ------------------------------------------------------------------------

TEST_F(CreateSlopeWProjectTest, TheSlipSurfaceLimitRunsBetweenTheSurfacesEnds)
{
    // The two ends have different heights and the highest point lies in the middle, so the limits
    // can only come from the first and last point of the surface.
    BuildDike({{0, 1.5}, {20, 5}, {50, -0.25}});
    TDZarnSlipSurfaceLimit limit;
    TDZarnCreateSLopeWProject::SetSlipSurfaceLimit(limit, Geometry);
    EXPECT_EQ(limit.XLeft, 0);
    EXPECT_EQ(limit.YLeft, 1.5);
    EXPECT_EQ(limit.XRight, 50);
    EXPECT_EQ(limit.YRight, -0.25);
}

TEST_F(CreateSlopeWProjectTest, TheDikeTopIsTheRightmostHighestPointOrThePolderTop)
{
    BuildDike();
    const TDGeometryBoundary& top = *Geometry.GetBoundary(2);
    const TDZarnGeometryPoint highest = TDZarnCreateSLopeWProject::FindHighestPoint(top);
    // The crest points at X 20 and 24 are equally high, and the one further right is kept.
    EXPECT_EQ(highest.X, 24);
    EXPECT_EQ(highest.Y, 5);
    EXPECT_EQ(TDZarnCreateSLopeWProject::GetDikeTopX(top, 0), 24);
    // The polder top replaces the highest point only when it lies further to the right: 30 is
    // beyond 24, while 0 is not.
    EXPECT_EQ(TDZarnCreateSLopeWProject::GetDikeTopX(top, 30), 30);

    TDZarnGeometryPoint best;
    best.X = 3;
    best.Y = 2;
    // At equal height only a point further right replaces the best one, so X 1 loses to 3 and X 4
    // wins. A higher point wins wherever it lies, even at X -9 and by a thousandth.
    TDZarnCreateSLopeWProject::KeepHigherPoint(best, 1, 2);
    EXPECT_EQ(best.X, 3);
    TDZarnCreateSLopeWProject::KeepHigherPoint(best, 4, 2);
    EXPECT_EQ(best.X, 4);
    TDZarnCreateSLopeWProject::KeepHigherPoint(best, -9, 2.001);
    EXPECT_EQ(best.X, -9);
}

TEST_F(CreateSlopeWProjectTest, TheGridGrowsUpwardByTheDikeTopWidth)
{
    BuildDike();
    // The crest is 24 - 20 = 4 wide, and that width is added to the height of the grid.
    Conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 20;
    Conversion.ZoneAreas.XCoordinateDikeTopAtPolder = 24;
    TDZarnSlopeItemEntry entry;
    Conversion.AddCalculationGrid(Geometry, entry);
    // Placed from 5.5 to 15.5 in 11 rows (step 10/11); 4 higher that makes 14 / (10/11) = 15.4.
    const double expected[7][2] = {{24, 19.5}, {24, 5.5}, {34, 5.5}, {0, 0}, {50, 0}, {50, -5}, {0, -5}};
    // Points 1 to 3 are the upper left, lower left and lower right corners of the grid, which
    // starts at the dike top X 24 and 0.5 above its height of 5. Points 4 to 7 are the corners of
    // the radius area. Lines added later number their points from 8 on.
    ASSERT_EQ(entry.DataPoints.Count(), 7);
    for (std::int32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(entry.DataPoints.Get(i)->GetNumber(), i + 1);
        EXPECT_NEAR(entry.DataPoints.Get(i)->X, expected[i][0], 1e-12);
        EXPECT_NEAR(entry.DataPoints.Get(i)->Y, expected[i][1], 1e-12);
    }
    EXPECT_EQ(entry.SlipSurfaceGrid.NumXInc, 11);
    // The number of rows follows the new height so that the step stays close to what it was: 15.4
    // becomes the whole number 15. The columns keep their 11.
    EXPECT_EQ(entry.SlipSurfaceGrid.NumYInc, 15);
    EXPECT_EQ(entry.SlipSurfaceGrid.PointUL, 1);
    EXPECT_EQ(entry.SlipSurfaceRadius.NumInc, 11);
    EXPECT_EQ(entry.SlipSurfaceRadius.PointLL, 7);
    EXPECT_EQ(entry.SlipSurfaceRadius.PointLR, 6);
}

TEST_F(CreateSlopeWProjectTest, TheGridLeftOfTheTopUsesThePolderTopAsWell)
{
    BuildDike();
    Conversion.GridPosition = gpLeft;
    // River and polder are the other way round than in the test above, yet the grid grows by the
    // same 4, so only the distance between them counts.
    Conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 24;
    Conversion.ZoneAreas.XCoordinateDikeTopAtPolder = 20;
    TDZarnSlopeItemEntry entry;
    Conversion.AddCalculationGrid(Geometry, entry);
    // The top X is the rightmost highest point, 24, also on the left: the grid spans 10 to 20.
    EXPECT_EQ(entry.DataPoints.Get(0)->X, 10);
    EXPECT_NEAR(entry.DataPoints.Get(0)->Y, 19.5, 1e-12);
    EXPECT_EQ(entry.DataPoints.Get(2)->X, 20);
    EXPECT_EQ(entry.SlipSurfaceGrid.NumYInc, 15);
}

TEST_F(CreateSlopeWProjectTest, ADikeTopWidthOfZeroKeepsTheGrid)
{
    BuildDike();
    Conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 24;
    Conversion.ZoneAreas.XCoordinateDikeTopAtPolder = 24;
    TDZarnSlopeItemEntry entry;
    Conversion.AddCalculationGrid(Geometry, entry);
    // Nothing is added, so the upper edge stays at 15.5 and the rows at 11, the values from before
    // any growth.
    EXPECT_EQ(entry.DataPoints.Get(0)->Y, 15.5);
    EXPECT_EQ(entry.SlipSurfaceGrid.NumYInc, 11);
}

struct TGridFailure {
    const char* Name;
    std::vector<TChain> Boundaries;
    TGridPosition Position;
};

class AddCalculationGridFails : public ::testing::TestWithParam<TGridFailure> {};

// A grid that cannot be placed must leave the entry untouched: no data points and increments still
// at 0, so that a caller never gets part of a grid.
TEST_P(AddCalculationGridFails, RaisesBeforeAnythingIsCopied)
{
    TDGeometry geometry;
    AddBoundaries(geometry, GetParam().Boundaries);
    TDZarnCreateSLopeWProject conversion;
    conversion.GridPosition = GetParam().Position;
    conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 2;
    TDZarnSlopeItemEntry entry;
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion.AddCalculationGrid(geometry, entry); }),
              NoValidGridMessage);
    EXPECT_EQ(entry.DataPoints.Count(), 0);
    EXPECT_EQ(entry.SlipSurfaceGrid.NumYInc, 0);
    EXPECT_EQ(entry.SlipSurfaceRadius.NumInc, 0);
}

// In the first case the highest point is the last one, with no surface to its right.
// "FlatLeftSide" has a crest that runs to the left end at one height. The other two have too
// little surface to place a grid on: one vertical step at X 5, and no boundary.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddCalculationGridFails,
    ::testing::Values(
        TGridFailure{"RightOfATopAtTheLastPoint", {{{0, -5}, {10, -5}}, {{0, 0}, {10, 5}}}, gpRight},
        // The dike top is the crest's right end: nothing on its left is lower.
        TGridFailure{"FlatLeftSide", {{{0, -5}, {20, -5}}, {{0, 5}, {10, 5}, {20, 0}}}, gpLeft},
        TGridFailure{"OneFilteredPoint", {{{5, 0}, {5, 1}}}, gpRight},
        TGridFailure{"NoBoundary", {}, gpRight}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CreateSlopeWProjectTest, PiezometricAndPressureLinesNumberTheirDataPointsAfterTheGrid)
{
    AddSoil("Sand");
    // The extra points at X 12 and 14 give the traffic load a bend to follow: 12 lies between its
    // ends, and 14 is an end itself.
    BuildDike({{0, 0}, {10, 0}, {12, 1}, {14, 2}, {20, 5}, {24, 5}, {34, 0}, {50, 0}});
    AddPLLine(Geometry, {{0, 4}, {50, 4}});
    AddPLLine(Geometry, {{0, 3}, {25, 2}, {50, 1}});
    AddPLLine(Geometry, {{0, -2}, {50, -3}});
    Geometry.GetBoundary(1)->PLLineAtTop = 3;
    Geometry.GetBoundary(2)->PLLineAtTop = 1;
    Conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 20;
    Conversion.ZoneAreas.XCoordinateDikeTopAtPolder = 24;
    // The load runs from X 10 to 14 with a pressure of 12.5.
    Conversion.TrafficLoad = {10, 14, 12.5};
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    Conversion.AddSlopeItems(Geometry, Model);

    ASSERT_EQ(Model.SlopeItems.Count(), 1);
    EXPECT_EQ(Model.SlopeItems.Get(0)->AnalysisID, 1);
    const TDZarnSlopeItemEntry& entry = Entry();
    // The grid uses 1 to 7. The three PL-lines have 2, 3 and 2 points and take 8 to 14 in that
    // order, which leaves 15 and up for the pressure line.
    const std::vector<std::vector<std::int32_t>> lines = {{8, 9}, {10, 11, 12}, {13, 14}};
    ASSERT_EQ(entry.PiezometricLines.Count(), 3);
    for (std::int32_t p = 0; p < 3; ++p) {
        const TDZarnPiezometricLine& line = *entry.PiezometricLines.Get(p);
        EXPECT_EQ(line.ID, p + 1);
        EXPECT_TRUE(line.BoundBySL);
        std::vector<std::int32_t> numbers;
        for (std::int32_t k = 0; k < line.DataPoints.Count(); ++k) numbers.push_back(line.DataPoints.Get(k));
        EXPECT_EQ(numbers, lines[static_cast<std::size_t>(p)]);
    }
    // List positions start at 0 and numbers at 1, so position 10 holds number 11, the middle point
    // of the second line.
    EXPECT_EQ(entry.DataPoints.Get(10)->X, 25);
    EXPECT_EQ(entry.DataPoints.Get(10)->Y, 2);
    // Every line's points in order, each numbered by its place in the list.
    const double linePoints[7][2] = {{0, 4}, {50, 4}, {0, 3}, {25, 2}, {50, 1}, {0, -2}, {50, -3}};
    for (std::int32_t k = 0; k < 7; ++k) {
        EXPECT_EQ(entry.DataPoints.Get(7 + k)->X, linePoints[k][0]);
        EXPECT_EQ(entry.DataPoints.Get(7 + k)->Y, linePoints[k][1]);
    }
    for (std::int32_t k = 0; k < entry.DataPoints.Count(); ++k)
        EXPECT_EQ(entry.DataPoints.Get(k)->GetNumber(), k + 1);

    // Strictly between 10 and 14 lies only the curve end at 12.
    ASSERT_EQ(entry.PressureLines.Count(), 1);
    const TDZarnPressureLine& pressure = *entry.PressureLines.Get(0);
    EXPECT_EQ(pressure.ID, 1);
    EXPECT_EQ(pressure.Pressure, 12.5);
    ASSERT_EQ(pressure.DataPoints.Count(), 3);
    // The pressure line lies 1 above the surface: the surface heights 0, 1 and 2 at X 10, 12 and
    // 14 become 1, 2 and 3.
    const double expected[3][2] = {{10, 1}, {12, 2}, {14, 3}};
    for (std::int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(pressure.DataPoints.Get(k), 15 + k);
        EXPECT_EQ(entry.DataPoints.Get(14 + k)->X, expected[k][0]);
        EXPECT_EQ(entry.DataPoints.Get(14 + k)->Y, expected[k][1]);
    }
    EXPECT_EQ(entry.DataPoints.Count(), 17);
    EXPECT_EQ(slopew_check::ModelFaults(Model, slopew_check::SectionOf(Geometry)),
              std::vector<std::string>{});
}

TEST_F(CreateSlopeWProjectTest, APressureLineNeedsALoadAndXCoordinatesInOrder)
{
    AddSoil("Sand");
    BuildDike();
    AddPLLine(Geometry, {{0, 4}, {50, 4}});
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    // No pressure, a negative pressure, a load without width, and ends in reverse order. Each of
    // these means no load, not an error.
    for (const TTrafficLoad& load : {TTrafficLoad{20, 24, 0}, TTrafficLoad{20, 24, -3},
                                     TTrafficLoad{22, 22, 10}, TTrafficLoad{24, 20, 10}}) {
        Conversion.TrafficLoad = load;
        // Called again on the same model: a new call replaces the slope item of the one before, so
        // Entry() shows the current load.
        Conversion.AddSlopeItems(Geometry, Model);
        EXPECT_EQ(Entry().PressureLines.Count(), 0);
        // Seven points for the grid and radius and two for the single PL-line. A load that is left
        // out adds no points either.
        EXPECT_EQ(Entry().DataPoints.Count(), 9);
    }
    // Within the accuracy of the ends the load stands on the surface's ends.
    Conversion.TrafficLoad = {-0.0005, 50.0009, 10};
    Conversion.AddSlopeItems(Geometry, Model);
    ASSERT_EQ(Entry().PressureLines.Count(), 1);
    // Position 9 is the first point after those nine. The surface is at height 0 at both of its
    // ends, so both ends of the pressure line lie at 1.
    EXPECT_EQ(Entry().DataPoints.Get(9)->Y, 1);
    EXPECT_EQ(Entry().DataPoints.Get(Entry().DataPoints.Count() - 1)->Y, 1);
}

TEST_F(CreateSlopeWProjectTest, ATrafficLoadBeyondTheGeometryRaises)
{
    AddSoil("Sand");
    BuildDike();
    AddPLLine(Geometry, {{0, 4}, {50, 4}});
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    // The first load begins too far left, the second ends 0.002 past the right end, beyond the
    // 0.001 that is allowed, and the third lies wholly outside. No slope item is added in any of
    // these cases.
    for (const TTrafficLoad& load :
         {TTrafficLoad{-0.5, 24, 10}, TTrafficLoad{20, 50.002, 10}, TTrafficLoad{-30, -20, 10}}) {
        Conversion.TrafficLoad = load;
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddSlopeItems(Geometry, Model); }),
                  TrafficLoadOutsideMessage);
        EXPECT_EQ(Model.SlopeItems.Count(), 0);
    }
}

struct TPiezCase {
    const char* Name;
    std::vector<std::int32_t> Tops;  // PL-line at the top of layers 1, 2, ...
    std::vector<std::int32_t> Uses;
    // Entry p belongs to piezometric line p + 1. A line that no layer uses is expected to be
    // false.
    std::vector<bool> CapSuction;  // of piezometric lines 1 .. 4
};

class MaterialUsesPiezs : public ::testing::TestWithParam<TPiezCase> {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }
};

TEST_P(MaterialUsesPiezs, ALayerWithoutPLLineAtItsTopUsesTheOneBelow)
{
    const TPiezCase& c = GetParam();
    TDGeometry geometry;
    std::vector<TChain> boundaries;
    for (std::size_t i = 0; i < c.Tops.size(); ++i) {
        // The boundaries rise in steps of 4 from -20. The largest case has five of them, the last
        // at -4, so they stay below the dike surface, whose lowest points are at 0.
        const double y = -20.0 + 4.0 * static_cast<double>(i);
        boundaries.push_back({{0, y}, {50, y}});
    }
    boundaries.push_back(DikeSurface);
    AddBoundaries(geometry, boundaries);
    // Four lines are drawn in each case, whatever the layers use, so the line numbers 1 to 4
    // always exist.
    for (std::int32_t p = 1; p <= 4; ++p) AddPLLine(geometry, {{0, -p}, {50, -p}});
    for (std::size_t j = 0; j < c.Tops.size(); ++j)
        geometry.GetBoundary(static_cast<std::int32_t>(j + 1))->PLLineAtTop = c.Tops[j];

    TDSoilList soils;
    soils.AddNew(-1)->SetName("Clay");
    TDZarnCreateSLopeWProject conversion;
    conversion.OutputFileName = "layers.xml";
    TDZarnGlobals model;
    FillGeometryParts(conversion, geometry, soils, model);
    conversion.AddSlopeItems(geometry, model);

    const TDZarnSlopeItemEntry& entry = *model.SlopeItems.Get(0)->GetEntry();
    std::vector<std::int32_t> uses;
    for (std::int32_t j = 0; j < entry.MaterialUsesPiezs.Count(); ++j) {
        EXPECT_EQ(entry.MaterialUsesPiezs.Get(j)->ID, j + 1);
        uses.push_back(entry.MaterialUsesPiezs.Get(j)->UsesID);
    }
    EXPECT_EQ(uses, c.Uses);
    std::vector<bool> capSuction;
    for (std::int32_t p = 0; p < 4; ++p) capSuction.push_back(entry.PiezometricLines.Get(p)->CapSuction);
    EXPECT_EQ(capSuction, c.CapSuction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialUsesPiezs,
    ::testing::Values(
        TPiezCase{"OwnLines", {3, 1}, {3, 1}, {true, false, true, false}},
        TPiezCase{"NoneAtTheBottomUsesLineOne", {99, 3, 99}, {1, 3, 3}, {true, false, true, false}},
        // 99 is above 0, so a layer without a line of its own turns the line's suction on.
        TPiezCase{"NoneAboveANegativeNumber", {-3, 99, 2}, {3, 3, 2}, {false, true, true, false}},
        TPiezCase{"NegativeNumbersCountByTheirSize", {2, -4}, {2, 4}, {false, true, false, false}},
        TPiezCase{"AChainOfNones", {-2, 99, 99, 99}, {2, 2, 2, 2}, {false, true, false, false}},
        TPiezCase{
            "NonesTakeTheNearestLineBelow", {2, 99, 3, 99, 99}, {2, 2, 3, 3, 3}, {false, true, true, false}},
        TPiezCase{"TheLastLayerOnALineDecides", {4, -4}, {4, 4}, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FindPLLineBelow, IsOneWhenNoLayerBelowHasALineAboveZero)
{
    TDGeometry geometry;
    for (double y : {0.0, 1.0, 2.0, 3.0, 4.0}) geometry.AddBoundary(*MakeChain({{0, y}, {10, y}}));
    const std::int32_t tops[] = {0, 99, 0, 99};
    for (std::int32_t j = 1; j <= 4; ++j) geometry.GetBoundary(j)->PLLineAtTop = tops[j - 1];
    EXPECT_EQ(TDZarnCreateSLopeWProject::FindPLLineBelow(1, geometry), 1);
    EXPECT_EQ(TDZarnCreateSLopeWProject::FindPLLineBelow(2, geometry), 1);
    EXPECT_EQ(TDZarnCreateSLopeWProject::FindPLLineBelow(4, geometry), 1);
    geometry.GetBoundary(1)->PLLineAtTop = -3;
    EXPECT_EQ(TDZarnCreateSLopeWProject::FindPLLineBelow(2, geometry), 3);
    EXPECT_EQ(TDZarnCreateSLopeWProject::FindPLLineBelow(3, geometry), 3);
    EXPECT_EQ(TDZarnCreateSLopeWProject::FindPLLineBelow(5, geometry), 1);
}

TEST_F(CreateSlopeWProjectTest, ALayerThatUsesAMissingPLLineRaises)
{
    AddSoil("Sand");
    BuildDike();
    AddPLLine(Geometry, {{0, 4}, {50, 4}});
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    for (const std::int32_t top : {2, 0, std::numeric_limits<std::int32_t>::min()}) {
        Geometry.GetBoundary(2)->PLLineAtTop = top;
        const std::string message =
            MessageOf<ECreateSlopeWProject>([&] { Conversion.AddSlopeItems(Geometry, Model); });
        // Only the start and end of the message are compared, since the line number between them
        // differs per round.
        EXPECT_EQ(message.rfind("Layer 2 uses PL-line ", 0), 0u) << message;
        EXPECT_NE(message.find(", which the geometry does not have"), std::string::npos) << message;
        // The lines are checked before the slope item goes into the model, so none is left behind.
        EXPECT_EQ(Model.SlopeItems.Count(), 0);
    }
    // Without any PL-line even the fallback line 1 is missing.
    TDGeometry plain;
    AddBoundaries(plain, {{{0, -10}, {50, -10}}, DikeSurface});
    plain.GetBoundary(1)->PLLineAtTop = 99;
    TDZarnGlobals model;
    Conversion.NumberGeometryPoints(plain);
    Conversion.AddAnalysis(plain, model);
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { Conversion.AddSlopeItems(plain, model); }),
              "Layer 1 uses PL-line 1, which the geometry does not have");
}

// --- The whole model, written and read back --------------------------------------------------

const std::string ExpectedFile = std::string(VLK_TEST_DATA) + "/slopew/dike-fill.xml";

std::string ReadBytes(const std::string& Path)
{
    std::string text;
    std::string reason;
    // A file that cannot be read raises with its reason, so the test does not go on to compare the
    // text with an empty string.
    if (!ReadWholeFile(Path, text, reason)) throw Exception(reason);
    return text;
}

TEST_F(CreateSlopeWProjectTest, TheFilledModelWritesTheExpectedFileAndReadsBack)
{
    AddSoil("Dike clay", 17, 7.5, 22.5);
    AddSoil("Sand", 18, 0, 30);
    BuildDike();
    AddPLLine(Geometry, {{0, 4}, {20, 4}, {34, -0.5}, {50, -0.5}});
    AddPLLine(Geometry, {{0, -2}, {50, -3}});
    Geometry.SetLayerMaterialName(1, "sand");
    Geometry.SetLayerMaterialName(2, "Dike clay");
    Geometry.GetBoundary(1)->PLLineAtTop = -2;
    Geometry.GetBoundary(2)->PLLineAtTop = 1;
    // Only the name "dike-1d.slopew" reaches the model, so the stored file does not depend on a
    // folder.
    Conversion.OutputFileName = "C:\\Work\\dike-1d.slopew.xml";
    Conversion.ZoneAreas.XCoordinateDikeTopAtRiver = 20;
    Conversion.ZoneAreas.XCoordinateDikeTopAtPolder = 24;
    Conversion.TrafficLoad = {20.5, 23.5, 13};
    FillGeometryParts();
    Conversion.AddSlopeItems(Geometry, Model);

    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(Model);
    const std::string text = document.WriteToString();
    EXPECT_EQ(text, ReadBytes(ExpectedFile));
    EXPECT_EQ(slopew_check::FileFaults(text, slopew_check::SectionOf(Geometry)), std::vector<std::string>{});

    // The text is read into an empty model and written once more. Anything that the reader drops
    // or alters shows up as a difference in the second text.
    TDZarnGlobals readBack;
    TDZarnCalcSerializeXMLDoc reader;
    reader.SetGlobals(readBack);
    reader.ReadFromString(text);
    TDZarnCalcSerializeXMLDoc writer;
    writer.SetGlobals(readBack);
    EXPECT_EQ(writer.WriteToString(), text);
}

// --- The check of written models finds what it is there for ------------------------------------

struct TMutation {
    const char* Name;
    // A plain function pointer, so the lambdas in the cases cannot capture anything; each works
    // only on the model it is given.
    void (*Change)(TDZarnGlobals&);
    const char* Fault;
};

TDZarnGeometryRegion& RegionOf(TDZarnGlobals& Model, std::int32_t Index)
{
    // The index starts at 0, so index 1 is the region with ID 2.
    return *Model.GetGeometryItems()->Regions.Get(Index);
}

// The fixture is already a googletest test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second test base.
class ModelCheck : public CreateSlopeWProjectTest, public ::testing::WithParamInterface<TMutation> {};

TEST_P(ModelCheck, ReportsTheFault)
{
    AddSoil("Sand");
    BuildDike();
    AddPLLine(Geometry, {{0, 4}, {50, 4}});
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    Conversion.AddSlopeItems(Geometry, Model);
    const slopew_check::TPolygon section = slopew_check::SectionOf(Geometry);
    // The model has no faults before the change, so whatever is reported afterwards comes from the
    // change alone.
    ASSERT_EQ(slopew_check::ModelFaults(Model, section), std::vector<std::string>{});
    GetParam().Change(Model);
    const std::vector<std::string> faults = slopew_check::ModelFaults(Model, section);
    // Has to stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find(GetParam().Fault), std::string::npos) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModelCheck,
    ::testing::Values(
        TMutation{"Gap", [](TDZarnGlobals& m) { RegionOf(m, 1).SetPointIDsText("5,6,7,8,10,4,3"); }, "area"},
        TMutation{"Overlap", [](TDZarnGlobals& m) { RegionOf(m, 1).SetPointIDsText("5,6,7,8,9,10,2,1"); },
                  "area"},
        TMutation{"Repeat", [](TDZarnGlobals& m) { RegionOf(m, 0).SetPointIDsText("3,4,2,1,3"); },
                  "repeats point 3"},
        TMutation{"MissingPoint", [](TDZarnGlobals& m) { RegionOf(m, 0).SetPointIDsText("3,4,99,1"); },
                  "point 99"},
        TMutation{"NotSimple", [](TDZarnGlobals& m) { RegionOf(m, 0).SetPointIDsText("3,4,1,2"); }, "simple"},
        TMutation{"SameRegionTwice", [](TDZarnGlobals& m) { RegionOf(m, 1).ID = 1; },
                  "region 1 is used twice"},
        TMutation{"NoMaterial", [](TDZarnGlobals& m) { m.Contexts.Get(0)->RegionUsesMaterials.SetCount(1); },
                  "region 2 has no material"},
        TMutation{
            "MissingLine",
            [](TDZarnGlobals& m) { m.SlopeItems.Get(0)->GetEntry()->MaterialUsesPiezs.Get(0)->UsesID = 5; },
            "piezometric line 5"},
        TMutation{"MissingDataPoint",
                  [](TDZarnGlobals& m) { m.SlopeItems.Get(0)->GetEntry()->SlipSurfaceGrid.PointLR = 30; },
                  "data point 30"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The regions' area equals the section's, but they lie elsewhere.
TEST_F(CreateSlopeWProjectTest, TheModelCheckSamplesWhereTheRegionsLie)
{
    AddSoil("Sand");
    BuildDike();
    Conversion.OutputFileName = "dike.xml";
    FillGeometryParts();
    slopew_check::TPolygon section = slopew_check::SectionOf(Geometry);
    // Moving the section up keeps its shape and area, so a comparison of areas finds nothing. Only
    // points sampled inside the section reveal that no region lies there.
    for (slopew_check::TGridPoint& point : section) point.Y += 1000;
    const std::vector<std::string> faults = slopew_check::ModelFaults(Model, section, false);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find("lies in"), std::string::npos) << faults.front();
}

}  // namespace
