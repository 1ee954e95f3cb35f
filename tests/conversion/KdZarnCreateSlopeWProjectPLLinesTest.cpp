// The PL-lines of the output geometry and the PL-line numbers of its layers.
#include "ConversionFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

using PLLinesTest = ConversionTest;

// The defaulted comparison lets a whole list of layers be checked with one EXPECT_EQ. The stream
// operator makes googletest show a mismatch as "3/3"; without it the message would show the raw
// bytes of the struct.
struct TPair {
    std::int32_t Top;
    std::int32_t Bottom;
    friend bool operator==(const TPair&, const TPair&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TPair& P)
    {
        return Out << P.Top << "/" << P.Bottom;
    }
};

// The numbers of layers 1 .. n, from the bottom up.
std::vector<TPair> LayerPLLines(const TDGeometry& Geometry)
{
    std::vector<TPair> pairs;
    // Layer j carries its numbers on boundary j, the one at its top, so the walk starts at 1 and
    // five boundaries give four pairs. Boundary 0 is only the underside of layer 1; a test that
    // cares about its numbers reads them from the geometry itself.
    for (std::int32_t j = 1; j < Geometry.BoundaryCount(); ++j)
        pairs.push_back({Geometry.GetBoundary(j)->PLLineAtTop, Geometry.GetBoundary(j)->PLLineAtBottom});
    return pairs;
}

// Four flat layers, -15 .. -10 .. -5 .. 0 .. 5, and the profile that matches them: layer 4 is
// profile layer 0, layer 1 profile layer 3.
const std::vector<TPoints> Flat4 = {
    {{0, -15}, {50, -15}}, {{0, -10}, {50, -10}}, {{0, -5}, {50, -5}}, {{0, 0}, {50, 0}}, {{0, 5}, {50, 5}}};
// Profile layers count from the top down and geometry layers from the bottom up, so with four
// layers profile layer k is geometry layer 4 - k. Infiltration index 1, for example, is the layer
// from 0 to -5: layer 3, the third entry of an expected list.
const std::vector<double> Flat4Tops = {5, 0, -5, -10};

// Three layers, -15 .. -10 .. -5 .. 0, of which layer 2 reaches the surface right of X 30, where
// layer 3 pinches out; and the same three layers flat.
const std::vector<TPoints> Touching3 = {{{0, -15}, {50, -15}},
                                        {{0, -10}, {50, -10}},
                                        {{0, -5}, {30, -5}, {50, -5}},
                                        {{0, 0}, {20, 0}, {30, -5}, {50, -5}}};
const std::vector<TPoints> Flat3 = {
    {{0, -15}, {50, -15}}, {{0, -10}, {50, -10}}, {{0, -5}, {50, -5}}, {{0, 0}, {50, 0}}};
const std::vector<double> Tops3 = {0, -5, -10};
const std::vector<TPoints> Flat1 = {{{0, -15}, {50, -15}}, {{0, 0}, {50, 0}}};

const TPoints Line = {{0, 1}, {50, 1}};
// Counts as not defined, just as an empty list does, so a line needs more than one point.
const TPoints OnePoint = {{0, 1}};

constexpr std::int32_t N = NoPLLine;

TEST_F(PLLinesTest, RulesOverSmallGeometries)
{
    const struct {
        const char* Name;
        std::uint8_t Type;
        const std::vector<TPoints>* Boundaries;
        std::vector<double> Tops;  // one-dimensional: the profile's tops, the bottom at -15
        // The three indices count profile layers from the top down, and -1 means there is no such
        // layer. An index past the last layer, such as 7, has the same effect as -1. In the
        // two-dimensional cases the values set here play no part.
        std::int32_t Infiltration;
        std::int32_t BottomSand;
        std::int32_t InBetween;
        // Entry k is PL-line k + 1. An empty entry keeps the place of an undefined line, so that
        // the lines after it keep their numbers; it still counts in PLLineCount.
        std::vector<TPoints> Lines;
        std::vector<TPair> Expected;  // layers 1 .. n
    } cases[] = {
        {"infiltration above a layer above the bottom sand",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         1,
         3,
         -1,
         {Line, Line, Line},
         {{3, 3}, {N, 3}, {2, N}, {1, N}}},
        {"rule 2 without a bottom sand",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         1,
         -1,
         -1,
         {Line, Line, Line},
         {{N, N}, {N, N}, {2, 3}, {1, N}}},
        {"infiltration right above the bottom sand",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         2,
         3,
         -1,
         {Line, Line, Line},
         {{3, 3}, {2, 3}, {N, N}, {1, N}}},
        {"the walk goes on below the bottom sand",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         1,
         2,
         -1,
         {Line, Line, Line},
         {{N, 3}, {3, 3}, {2, 3}, {1, N}}},
        {"no infiltration layer",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         -1,
         3,
         -1,
         {Line, Line, Line},
         {{3, 3}, {N, N}, {N, N}, {1, N}}},
        {"an infiltration layer that no layer is",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         7,
         3,
         -1,
         {Line, Line, Line},
         {{3, 3}, {N, N}, {N, N}, {1, N}}},
        {"PL-line 2 not defined",
         SoilGeometry1D,
         &Flat4,
         Flat4Tops,
         1,
         3,
         -1,
         {Line, OnePoint, Line},
         {{3, 3}, {N, N}, {N, N}, {1, N}}},
        {"in-between sand below the surface",
         SoilGeometry1D,
         &Flat3,
         Tops3,
         -1,
         2,
         1,
         {Line, {}, Line, Line},
         {{3, 3}, {4, 4}, {1, N}}},
        {"in-between sand that reaches the surface",
         SoilGeometry1D,
         &Touching3,
         Tops3,
         -1,
         2,
         1,
         {Line, {}, Line, Line},
         {{3, 3}, {N, N}, {1, N}}},
        {"PL-line 4 not defined",
         SoilGeometry1D,
         &Flat3,
         Tops3,
         -1,
         2,
         1,
         {Line, {}, Line, {}},
         {{3, 3}, {N, N}, {1, N}}},
        {"a layer that reaches the surface takes no PL-line 1",
         SoilGeometry1D,
         &Touching3,
         Tops3,
         -1,
         -1,
         -1,
         {Line},
         {{N, N}, {N, N}, {1, N}}},
        {"two dimensions: PL-line 3 on layer 1, PL-lines 2 and 4 nowhere",
         SoilGeometry2D,
         &Flat4,
         {},
         0,
         0,
         0,
         {Line, Line, Line, Line},
         {{3, 3}, {N, N}, {N, N}, {1, N}}},
        {"two dimensions, one layer: PL-line 3 after PL-line 1",
         SoilGeometry2D,
         &Flat1,
         {},
         0,
         0,
         0,
         {Line, {}, Line},
         {{3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TPoints>& boundaries = *c.Boundaries;
        TDGeometry geometry;
        DrawBoundaries(geometry, boundaries);
        auto conversion = MakeConversion();
        conversion->SoilGeometryType = c.Type;
        conversion->SurfaceLine = Surface(boundaries.back());
        TDGeometry1DBase& profile = *conversion->Profile;
        profile.SetLayerCount(static_cast<std::int32_t>(c.Tops.size()));
        for (std::size_t k = 0; k < c.Tops.size(); ++k)
            profile.SetTopLevel(static_cast<std::int32_t>(k), c.Tops[k]);
        profile.SetBottomLevel(-15);
        profile.SetInfiltrationLayerIndex(c.Infiltration);
        profile.SetBottomSandLayerIndex(c.BottomSand);
        profile.SetInBetweenSandLayerIndex(c.InBetween);
        for (const TPoints& line : c.Lines) conversion->ExternalPLLines.PLLines.push_back(PLLine(line));
        conversion->AddPLLinesToGeometry(geometry);
        EXPECT_EQ(LayerPLLines(geometry), c.Expected);
        EXPECT_EQ(geometry.PLLineCount(), static_cast<std::int32_t>(c.Lines.size()));
    }
}

// One dimension copies the three indices from the profile as they are, even 7 in a profile that
// has no such layer. Two dimensions ignore the profile and use 0, 1 and 0. The profile values -1,
// 2 and 7 all differ from the fixed ones, so a mix-up of the two sources cannot pass.
TEST_F(PLLinesTest, SpecialLayerIndicesComeFromTheProfileOrAreFixed)
{
    for (const std::uint8_t type : {SoilGeometry1D, SoilGeometry2D}) {
        TDGeometry geometry;
        DrawBoundaries(geometry, Flat3);
        auto conversion = MakeConversion();
        conversion->SoilGeometryType = type;
        conversion->SurfaceLine = Surface(Flat3.back());
        conversion->ExternalPLLines.PLLines = {PLLine(Line)};
        conversion->Profile->SetInfiltrationLayerIndex(-1);
        conversion->Profile->SetBottomSandLayerIndex(2);
        conversion->Profile->SetInBetweenSandLayerIndex(7);
        conversion->AddPLLinesToGeometry(geometry);
        if (type == SoilGeometry1D) {
            EXPECT_EQ(conversion->InfiltrationLayerIndex, -1);
            EXPECT_EQ(conversion->BottomSandLayerIndex, 2);
            EXPECT_EQ(conversion->InBetweenSandLayerIndex, 7);
        } else {
            EXPECT_EQ(conversion->InfiltrationLayerIndex, 0);
            EXPECT_EQ(conversion->BottomSandLayerIndex, 1);
            EXPECT_EQ(conversion->InBetweenSandLayerIndex, 0);
        }
    }
}

TEST_F(PLLinesTest, AnUndefinedPLLineBecomesAPlaceholderAtMinusTen)
{
    TDGeometry geometry;
    DrawBoundaries(geometry, Flat3);
    auto conversion = MakeConversion();
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->SurfaceLine = Surface({{0, 0}, {20, 3}, {50, 0}});
    conversion->ExternalPLLines.PLLines = {PLLine({{0, 4}, {20, 4}, {50, -0.5}}), PLLine({}),
                                           PLLine(OnePoint)};
    conversion->AddPLLinesToGeometry(geometry);
    ASSERT_EQ(geometry.PLLineCount(), 3);
    EXPECT_TRUE(SamePoints(ChainPoints(geometry.GetPLLine(1)), {{0, 4}, {20, 4}, {50, -0.5}}));
    EXPECT_TRUE(SamePoints(ChainPoints(geometry.GetPLLine(2)), {{0, -10}, {50, -10}}));
    EXPECT_TRUE(SamePoints(ChainPoints(geometry.GetPLLine(3)), {{0, -10}, {50, -10}}));
    EXPECT_EQ(conversion->PLLineDefined, (std::vector<bool>{true, false, false}));
    // PL-line 3 is not defined, so layer 1 keeps none.
    EXPECT_EQ(LayerPLLines(geometry), (std::vector<TPair>{{N, N}, {N, N}, {1, N}}));
}

TEST_F(PLLinesTest, ADefinedFifthPLLineIsOutOfRangeAndAnUndefinedOneIsOnlyAdded)
{
    for (const bool defined : {true, false}) {
        SCOPED_TRACE(defined);
        TDGeometry geometry;
        DrawBoundaries(geometry, Flat3);
        auto conversion = MakeConversion();
        conversion->SoilGeometryType = SoilGeometry2D;
        conversion->SurfaceLine = Surface(Flat3.back());
        conversion->ExternalPLLines.PLLines = {PLLine(Line), PLLine({}), PLLine(Line), PLLine({}),
                                               PLLine(defined ? Line : OnePoint)};
        // The count is 5 in both rounds, so the fifth line is already in the geometry when its
        // number is refused. An undefined line gets no layers assigned, which is why its number is
        // not refused.
        EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->AddPLLinesToGeometry(geometry); }),
                  defined ? "PLLine number (5) is out of range" : "(nothing raised)");
        EXPECT_EQ(geometry.PLLineCount(), 5);
    }
    auto conversion = MakeConversion();
    TDGeometry geometry;
    // The number is refused even for a geometry without boundaries, so the caller gets this
    // message whatever the geometry holds.
    EXPECT_EQ(MessageOf<ECreateSlopeWProject>([&] { conversion->AssignPLLineToLayers(0, geometry); }),
              "PLLine number (0) is out of range");
}

TEST_F(PLLinesTest, PairsOfPLLineOneBecomeNone)
{
    TDGeometry geometry;
    DrawBoundaries(geometry, Flat3);
    // No rule for the lines writes to the bottom boundary, so a pair of ones put there beforehand
    // is still present when the assignment ends. It must come out as no line on both sides.
    geometry.GetBoundary(0)->PLLineAtTop = 1;
    geometry.GetBoundary(0)->PLLineAtBottom = 1;
    auto conversion = MakeConversion();
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->SurfaceLine = Surface(Flat3.back());
    conversion->ExternalPLLines.PLLines = {PLLine(Line)};
    conversion->AddPLLinesToGeometry(geometry);
    EXPECT_EQ(geometry.GetBoundary(0)->PLLineAtTop, N);
    EXPECT_EQ(geometry.GetBoundary(0)->PLLineAtBottom, N);
}

TEST_F(PLLinesTest, SavedAssignmentsGoBackByBoundaryIndex)
{
    TDGeometry input;
    DrawBoundaries(input, Flat4);
    // Ten different numbers, so that a swap of top and bottom or a shift by one boundary shows up
    // in the comparison.
    const std::vector<TPair> numbers = {{5, 6}, {1, 2}, {3, 4}, {7, 8}, {9, 10}};
    for (std::int32_t b = 0; b < 5; ++b) {
        input.GetBoundary(b)->PLLineAtTop = numbers[static_cast<std::size_t>(b)].Top;
        input.GetBoundary(b)->PLLineAtBottom = numbers[static_cast<std::size_t>(b)].Bottom;
    }
    auto conversion = MakeConversion();
    conversion->SavePLLineAssignments(input);
    ASSERT_EQ(conversion->SavedPLLineAssignments.size(), 5u);
    EXPECT_EQ(conversion->SavedPLLineAssignments[3], (TPLLineAssignment{7, 8}));

    // Onto a geometry of fewer boundaries: as many as it has.
    TDGeometry output;
    DrawBoundaries(output, Flat3);
    conversion->KeepOriginalPLLineAssignments = true;
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->SurfaceLine = Surface(Flat3.back());
    conversion->ExternalPLLines.PLLines = {PLLine(Line), PLLine({}), PLLine(Line)};
    conversion->AddPLLinesToGeometry(output);
    EXPECT_EQ(LayerPLLines(output), (std::vector<TPair>{{1, 2}, {3, 4}, {7, 8}}));
    EXPECT_EQ(output.GetBoundary(0)->PLLineAtTop, 5);
}

TEST_F(PLLinesTest, LayersBeyondTheSavedAssignmentsKeepWhatTheLinesGaveThem)
{
    TDGeometry input;
    DrawBoundaries(input, Flat3);
    for (std::int32_t b = 0; b < input.BoundaryCount(); ++b) {
        // Values from 10 and from 20 up cannot be confused with the numbers 1 to 3 of the lines
        // themselves, so each expected number shows where it came from.
        input.GetBoundary(b)->PLLineAtTop = 10 + b;
        input.GetBoundary(b)->PLLineAtBottom = 20 + b;
    }
    auto conversion = MakeConversion();
    conversion->SavePLLineAssignments(input);

    // Onto a geometry of more boundaries: the top layer has no saved numbers, only those the
    // phreatic line gave it as the lines came.
    TDGeometry output;
    DrawBoundaries(output, Flat4);
    conversion->KeepOriginalPLLineAssignments = true;
    conversion->SoilGeometryType = SoilGeometry2D;
    conversion->SurfaceLine = Surface(Flat4.back());
    conversion->ExternalPLLines.PLLines = {PLLine(Line), PLLine({}), PLLine(Line)};
    conversion->AddPLLinesToGeometry(output);
    EXPECT_EQ(LayerPLLines(output), (std::vector<TPair>{{11, 21}, {12, 22}, {13, 23}, {1, N}}));
    EXPECT_EQ(output.GetBoundary(0)->PLLineAtTop, 10);
}

// A profile layer matches when it reaches from the highest point of the layer's top to the lowest
// point of its bottom. Layer 2 runs from -5 to -10 and fits profile layer 1. Layer 3 has its
// bottom down at -7, below the -5 where profile layer 0 ends, so it gets -1. Layer numbers 0 and 4
// belong to no layer of this geometry and give -1 as well.
TEST_F(PLLinesTest, TheProfileLayerThatSpansALayer)
{
    TDGeometry geometry;
    // The top of layer 2 dips to -7.0 where the surface would.
    DrawBoundaries(geometry, {{{0, -15}, {50, -15}},
                              {{0, -10}, {50, -10}},
                              {{0, -5}, {20, -5}, {30, -7}, {50, -5}},
                              {{0, 0}, {50, 0}}});
    auto conversion = MakeConversion();
    TDGeometry1DBase& profile = *conversion->Profile;
    profile.SetLayerCount(3);
    profile.SetTopLevel(0, 0.0);
    profile.SetTopLevel(1, -5);
    profile.SetTopLevel(2, -10);
    profile.SetBottomLevel(-15);
    EXPECT_EQ(conversion->ProfileLayerIndexOf(geometry, 1), 2);
    EXPECT_EQ(conversion->ProfileLayerIndexOf(geometry, 2), 1);
    // From 0.0 down to -7.0: no single profile layer spans it.
    EXPECT_EQ(conversion->ProfileLayerIndexOf(geometry, 3), -1);
    EXPECT_EQ(conversion->ProfileLayerIndexOf(geometry, 0), -1);
    EXPECT_EQ(conversion->ProfileLayerIndexOf(geometry, 4), -1);
    // Within 0.001, at the bottom and at the top.
    const struct {
        // Top0 and Top1 are the top and the bottom of profile layer 0, held against layer 3, which
        // runs from 0 to -7. A bottom at -6.9991 falls 0.0009 short and still matches; at -6.9989
        // it falls 0.0011 short and does not.
        double Top0;
        double Top1;
        std::int32_t Expected;
    } cases[] = {{0.0, -6.9991, 0}, {0.0, -6.9989, -1}, {-0.0009, -7.5, 0}, {-0.0011, -7.5, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Top0 << " " << c.Top1);
        profile.SetTopLevel(0, c.Top0);
        profile.SetTopLevel(1, c.Top1);
        EXPECT_EQ(conversion->ProfileLayerIndexOf(geometry, 3), c.Expected);
    }
}

}  // namespace
