/*
 * Checks how a geometry point stores its co-ordinates, copies itself, compares with other points
 * and draws itself. Storing comes first because the rest builds on it: every co-ordinate is
 * divided by 0.001, rounded to a whole number with halves to even, and multiplied back, so points
 * are compared on a grid of three decimals. The rounding tests compare bit patterns against
 * std::nearbyint, over hand-picked edge values and long repeatable pseudo-random series. The
 * drawing test uses a surface that records its calls as text, so that the order of the calls can
 * be checked too.
 */
#include "KdGeometryPoint.h"

#include "RecordingGraphSurface.h"
#include "TextFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <vector>

using namespace vlk;

namespace {

TEST(TDGeometryPoint, CoordinatesAreStoredRoundedToThreeDecimalsHalvesToEven)
{
    // For 123.4565 the quotient is 123456.5, which goes to the even 123456 and is stored as
    // 123.456. For 0.0005 it is 0.5, which goes to 0.
    struct Case {
        double Value;
        const char* Stored;  // as "%13.3f" writes it
    };
    const Case cases[] = {
        {2.34567, "        2.346"},        {123.4565, "      123.456"},  // an exact half in the quotient: to the even neighbour
        {0.0005, "        0.000"},         {2.0005, "        2.001"},  // the double lies just above the half
        {-2.0005, "       -2.001"},        {-0.0004, "        0.000"},  {-1e-12, "        0.000"},
        {-10000000.0004, "-10000000.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        TDGeometryPoint p;
        p.SetX(c.Value);
        p.SetY(c.Value);
        p.SetZ(c.Value);
        const TDGeometryPoint q(c.Value, c.Value, c.Value);
        // Comparing bits is stricter than ==, which would let 0.0 pass for -0.0. The static
        // function must give exactly what the setters store.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(TDGeometryPoint::StoredCoordinate(c.Value)),
                  std::bit_cast<std::uint64_t>(p.X()));
        // The setters and the constructor are separate ways in, so all three co-ordinates of both
        // points are checked.
        for (double v : {p.X(), p.Y(), p.Z(), q.X(), q.Y(), q.Z()}) {
            EXPECT_EQ(FormatFixed(v, 13, 3), c.Stored);
            EXPECT_NEAR(v, std::nearbyint(c.Value / 0.001) * 0.001, 1e-12);
            // A small negative value such as -0.0004 has the quotient -0.4, which rounds to -0.0.
            // The stored zero must have lost that sign, and v == 0.0 alone cannot tell.
            EXPECT_FALSE(v == 0.0 && std::signbit(v)) << "-0.0 stored";
        }
    }
}

// A copy stores what rounding the source's stored co-ordinates once more gives, bit for bit, at
// every magnitude: on the grid, at the largest sizes and beyond, and for no number.
TEST(TDGeometryPoint, ACopyStoresTheSourcesCoordinatesRoundedAgain)
{
    const auto bits = [](double V) { return std::bit_cast<std::uint64_t>(V); };
    std::vector<double> values = {0.0,
                                  0.001,
                                  -0.001,
                                  0.0005,
                                  1e9,
                                  -1e9,
                                  1e9 + 0.001,
                                  999999999.999,
                                  -999999999.999,
                                  4.5e9,
                                  8.796e9,
                                  1e12,
                                  -3.7e13,
                                  1e15,
                                  1e300,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // Grid values of every size up to far beyond the plain range, by a fixed walk.
    std::uint64_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A linear congruential step on an unsigned 64-bit state. Overflow wraps by definition, so
        // the series is the same on every platform. The high bits are used below because the low
        // bits of such a generator repeat after short periods.
        state = state * 6364136223846793005u + 1442695040888963407u;
        const int digits = static_cast<int>((state >> 59) & 15u);  // 0 .. 15
        const double scale = std::pow(10.0, digits);
        // Dropping 11 bits leaves 53, as many as a double holds exactly. Dividing by 2^53 then
        // gives a fraction from 0 up to but not including 1.
        const double fraction = static_cast<double>(state >> 11) / 9007199254740992.0;
        values.push_back((i % 2 ? -1.0 : 1.0) * fraction * scale);
    }
    for (const double v : values) {
        // The third co-ordinate is v / 3 so that values off the grid take part as well. The
        // constructor rounds all three.
        const TDGeometryPoint source(v, -v, v / 3);
        const TDGeometryPoint copy(source);
        // This point repeats the rounding through the setters and so gives the expected result of
        // the copy.
        TDGeometryPoint again;
        again.SetX(source.X());
        again.SetY(source.Y());
        again.SetZ(source.Z());
        // NaN has many bit patterns, so only its being NaN is checked. A NaN in v makes all three
        // co-ordinates NaN, which is why testing X is enough.
        if (std::isnan(source.X())) {
            EXPECT_TRUE(std::isnan(copy.X()) && std::isnan(copy.Y()) && std::isnan(copy.Z()));
            continue;
        }
        EXPECT_EQ(bits(copy.X()), bits(again.X())) << v;
        EXPECT_EQ(bits(copy.Y()), bits(again.Y())) << v;
        EXPECT_EQ(bits(copy.Z()), bits(again.Z())) << v;
    }
}

// Stored co-ordinates are what rounding the quotient with std::nearbyint gives, bit for bit:
// at the halves and their neighbours, at the sizes where the rounding changes its way and
// where doubles stop having fractions, at the signed zeros, the infinities and no number, for
// random bit patterns of every magnitude and for values as files give them.
TEST(TDGeometryPoint, StoredCoordinatesMatchRoundingByTheLibrary)
{
    const auto bits = [](double V) { return std::bit_cast<std::uint64_t>(V); };
    // At 2^51 neighbouring doubles are 0.5 apart, so halves are the only fractions left. From 2^52
    // on they are at least 1 apart and every double is whole.
    constexpr double twoTo51 = 2251799813685248.0;
    constexpr double twoTo52 = 4503599627370496.0;
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the largest double below one half. Rounding by adding 0.5 and cutting
    // off would turn it into 1, while the right answer is 0.
    std::vector<double> quotients = {0.0,
                                     -0.0,
                                     0.49999999999999994,
                                     -0.49999999999999994,
                                     std::numeric_limits<double>::denorm_min(),
                                     -std::numeric_limits<double>::denorm_min(),
                                     std::numeric_limits<double>::max(),
                                     -std::numeric_limits<double>::max(),
                                     inf,
                                     -inf,
                                     std::numeric_limits<double>::quiet_NaN(),
                                     -std::numeric_limits<double>::quiet_NaN()};
    // Integers and halves with the doubles either side of them, near zero, at 2^51 and 2^52.
    for (const double base :
         {0.0, 1.0, 2.0, 7.0, 1e6, 123456789.0, twoTo51 - 4, twoTo51, twoTo52 - 4, twoTo52}) {
        // The halves 0.5, 1.5 and 2.5 fall between an even and an odd neighbour in different
        // orders, so rounding halves always up or always down would show.
        for (const double offset : {0.0, 0.5, 1.0, 1.5, 2.5}) {
            const double v = base + offset;
            for (const double w : {v, std::nextafter(v, inf), std::nextafter(v, -inf)}) {
                quotients.push_back(w);
                quotients.push_back(-w);
            }
        }
    }
    std::vector<double> values = {0.0005, -0.0005, 0.0015, -0.0025, 123.4565, -0.0004999, 2.0005, -2.0005};
    for (const double q : quotients) {
        // Times 0.001, so that the division inside the rounding lands on or next to the intended
        // quotient: 2.5 goes in as 0.0025. The quotient is also used as a value in its own right.
        values.push_back(q * 0.001);
        values.push_back(q);
    }
    // Random bit patterns, so every exponent; random values of up to 15 digits; and values
    // given with three or four decimals, and halves of the grid.
    std::uint64_t state = 24680;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return state;
    };
    for (int i = 0; i < 60000; ++i) {
        values.push_back(std::bit_cast<double>(next()));
        // The top four bits, so 0 to 15.
        const int digits = static_cast<int>(next() >> 60);
        const double fraction = static_cast<double>(next() >> 11) / 9007199254740992.0;
        const double v = (i % 2 ? -1.0 : 1.0) * fraction * std::pow(10.0, digits);
        values.push_back(v);
        values.push_back(std::round(v * 10000.0) / 10000.0);
        // Lies midway between two grid values: a v of 1.234 gives 1234.5 / 1000 = 1.2345.
        values.push_back((std::round(v * 1000.0) + 0.5) / 1000.0);
    }
    for (const double v : values) {
        double expected = std::nearbyint(v / 0.001) * 0.001;
        // Looks idle but is needed: -0.0 == 0.0 holds, so the assignment replaces a negative zero
        // by a positive one, as the point stores it.
        if (expected == 0.0) expected = 0.0;
        const double stored = TDGeometryPoint::StoredCoordinate(v);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(stored)) << v;
            continue;
        }
        // Stops at the first mismatch instead of reporting thousands, and prints the value in
        // hexadecimal so that the exact double can be put back into a test.
        ASSERT_EQ(bits(stored), bits(expected)) << std::hexfloat << v;
    }
}

TEST(TDGeometryPoint, CopiesKeepDataButNotTheDrawingBox)
{
    TDGeometryPoint source(1, 2, 3);
    source.Selected = true;
    source.UseKind = PointUsePLLine;
    source.Number = 17;
    TRecordingGraphSurface graph;
    source.Draw(graph, 2, true, "P", 0);
    // The drawing must have left a box behind, or the zero expected of the copies below would
    // prove nothing.
    ASSERT_NE(source.DrawBox().HalfSize, 0);

    const TDGeometryPoint copy(&source);
    TDGeometryPoint assigned(9, 9, 9);
    // The assigned point starts with other co-ordinates, so an assignment that skipped one would
    // be noticed.
    assigned = source;
    for (const TDGeometryPoint* p : {&copy, static_cast<const TDGeometryPoint*>(&assigned)}) {
        EXPECT_EQ(p->X(), source.X());
        EXPECT_EQ(p->Y(), source.Y());
        EXPECT_EQ(p->Z(), source.Z());
        EXPECT_TRUE(p->Selected);
        EXPECT_EQ(p->UseKind, PointUsePLLine);
        EXPECT_EQ(p->Number, 17);
        EXPECT_EQ(p->DrawBox().HalfSize, 0);
    }
    // Assigning from null is allowed and puts the point back to zero co-ordinates, number 0 and
    // not selected.
    assigned.Assign(nullptr);
    EXPECT_EQ(assigned.X(), 0.0);
    EXPECT_EQ(assigned.Number, 0);
    EXPECT_FALSE(assigned.Selected);
}

// Free and boundary points at one position are the same point, but a PL-line point equals only
// another PL-line point. The relation holds in both directions.
TEST(TDGeometryPoint, SamePointByPositionAndUse)
{
    struct Case {
        std::uint8_t KindA, KindB;
        double DX, DZ;
        bool Same;
    };
    const Case cases[] = {
        {PointUseFree, PointUseFree, 0, 0, true},         {PointUseFree, PointUseBoundary, 0, 0, true},
        {PointUseBoundary, PointUseBoundary, 0, 0, true}, {PointUseBoundary, PointUsePLLine, 0, 0, false},
        {PointUseFree, PointUsePLLine, 0, 0, false},      {PointUsePLLine, PointUsePLLine, 0, 0, true},
        {PointUseFree, PointUseFree, 0.001, 0, false},    {PointUseFree, PointUseFree, 0, 0.001, false},
        {PointUseFree, PointUseFree, 0.0004, 0, true},  // stored at the same place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.KindA) << "/" << int(c.KindB) << " " << c.DX << " " << c.DZ);
        TDGeometryPoint a(5.25, -3, 1);
        // The offset goes through the rounding: 5.25 + 0.0004 is stored as 5.250 and coincides
        // with a, while 5.25 + 0.001 is stored as 5.251 and does not.
        TDGeometryPoint b(5.25 + c.DX, -3, 1 + c.DZ);
        a.UseKind = c.KindA;
        b.UseKind = c.KindB;
        EXPECT_EQ(a.SamePoint(&b), c.Same);
        EXPECT_EQ(b.SamePoint(&a), c.Same);
        // The same test on co-ordinates alone.
        EXPECT_EQ(TDGeometryPoint::SamePointAt(a.X(), a.Y(), a.Z(), a.UseKind, &b), c.Same);
        EXPECT_EQ(TDGeometryPoint::SamePointAt(b.X(), b.Y(), b.Z(), b.UseKind, &a), c.Same);
    }
    const TDGeometryPoint a(0, 0, 0);
    EXPECT_FALSE(TDGeometryPoint::SamePointAt(0, 0, 0, PointUseFree, nullptr));
    // NaN is not within any margin of a number, so such a position equals no point.
    EXPECT_FALSE(
        TDGeometryPoint::SamePointAt(0, 0, std::numeric_limits<double>::quiet_NaN(), PointUseFree, &a));
    EXPECT_FALSE(a.SamePoint(nullptr));
    EXPECT_FALSE(a.SamePosition(nullptr));
    EXPECT_NEAR(a.Distance(TDGeometryPoint(1, 2, 2)), 3.0, 1e-12);
}

TEST(TDGeometryPoint, DrawingKeepsTheBoxAndPutsTheColoursBack)
{
    TRecordingGraphSurface graph;
    // The qualified calls go to the base class and set the starting colours without adding entries
    // to Calls. Drawing has to bring back exactly these, 7 and 9.
    graph.TDNullGraphSurface::SetLineColor(7);
    graph.TDNullGraphSurface::SetFillColor(9);

    TDGeometryPoint p(10, 20, 0);
    p.Draw(graph, 0, true, "12", 5);
    EXPECT_THAT(graph.Calls, ::testing::ElementsAre("LineWidth 1"));  // mode 0 draws selected points only
    // The box is set even though nothing was drawn for the unselected point.
    EXPECT_EQ(p.DrawBox().HalfSize, 4);

    graph.Calls.clear();
    p.Selected = true;
    p.Draw(graph, 2, true, "12", 5);
    // The square reaches 8 to each side of the point, which lands at 10,80 on the surface: 2 to 18
    // across and 72 to 88 down. The fill colour is put back right after the polygon, the line
    // colour only after the text.
    EXPECT_THAT(graph.Calls,
                ::testing::ElementsAre("LineWidth 1", "FillColor 255", "LineColor 255",
                                       "Polygon 2,72 18,72 18,88 2,88", "FillColor 9", "FontSize 8",
                                       "BackgroundMode 1", "Text 10 80 12", "LineColor 7"));
    EXPECT_EQ(p.DrawBox().TextLeft, 10);
    EXPECT_EQ(p.DrawBox().TextTop, 80);
    EXPECT_EQ(p.DrawBox().TextWidth, 12);
    EXPECT_EQ(p.DrawBox().TextHeight, 13);

    graph.Calls.clear();
    p.Draw(graph, 1, false, "12", 7);
    EXPECT_THAT(graph.Calls,
                ::testing::ElementsAre("LineWidth 1", "FillColor 15790320", "LineColor 8421504",
                                       "Polygon 2,72 18,72 18,88 2,88", "FillColor 9", "LineColor 7"));
    // Drawing without text clears the width left by the previous drawing, so the box describes the
    // latest call only.
    EXPECT_EQ(p.DrawBox().TextWidth, 0);
}

}  // namespace
