/*
 * Tests for copying and comparing geometries, for putting boundaries in order and for dividing a
 * boundary at an x. The copy tests change one side and ask which comparison notices; they also
 * cover sources that refer to objects they do not hold. The order tests give each boundary a tag
 * and each layer a name, so that it shows which data moved with what. The division tests count
 * points and curves before and after, and use comparison with an earlier copy to prove that a
 * refused division leaves nothing behind.
 */
#include "KdGeometry.h"
#include "TestSupport.h"

#include "GeometryChains.h"
#include "KdGeometryError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Everything a geometry holds, by reference.
std::set<const void*> ObjectsOf(const TDGeometry& Geometry)
{
    // The addresses are kept without their types, so that points, curves and boundaries fit in one
    // set. Points, curves and PL-lines count from 1, but boundaries from 0.
    std::set<const void*> objects;
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) objects.insert(Geometry.GetPoint(i));
    for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) objects.insert(Geometry.GetCurve(i));
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i) objects.insert(Geometry.GetBoundary(i));
    for (std::int32_t i = 1; i <= Geometry.PLLineCount(); ++i) objects.insert(Geometry.GetPLLine(i));
    return objects;
}

// A bottom boundary, two boundaries that share their first curve (and its end point), a
// PL-line, a free curve and values everywhere that a copy must carry over.
class TCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AddBoundaryThrough(Source, {{0, -10}, {100, -10}}));
        ASSERT_TRUE(AddBoundaryThrough(Source, {{0, 0}, {40, 0}, {60, -2}, {100, -2}}));
        ASSERT_TRUE(AddBoundaryThrough(Source, {{0, 0}, {40, 0}, {60, 3}, {100, 3}}));
        ASSERT_TRUE(AddPLLineThrough(Source, {{0, 1}, {100, 1}}));
        // Added last, so the free curve has the highest number. Later tests reach it through
        // CurveCount.
        ASSERT_TRUE(AddCurveBetween(Source, {50, 20}, {60, 20}));
        Source.SetLayerMaterialName(1, "Clay");
        Source.SetLayerMaterialName(2, "Sand");
        Source.SetLayerIsLoad(2, true);
        Source.GetBoundary(2)->PLLineAtTop = 99;
        Source.GetBoundary(1)->LayerStandardDeviation = 0.7;
        Source.GetPoint(3)->Number = 7;
        Source.GetPoint(4)->Selected = true;
        Source.GetCurve(2)->Selected = true;
        // These values differ from those of an initialised geometry, where WorldX1 and WorldY2 are
        // 0 and IsTwoDimensional is true. A value that is not carried over therefore shows.
        Source.WorldX1 = 1.5;
        Source.WorldY2 = -4.0;
        Source.Geometry1D = std::make_unique<TDGeometry1D>();
        Source.Geometry1D->SetName("Profile");
        Source.IsTwoDimensional = false;
    }

    TDGeometry Source;
};

TEST_F(TCopyTest, TheCopySharesNothingWithItsSourceAndKeepsItsSharing)
{
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Source);
    // ASSERT, because the loops below use these counts to reach into both geometries and must not
    // run past the end of either.
    ASSERT_EQ(copy->PointCount(), Source.PointCount());
    ASSERT_EQ(copy->CurveCount(), Source.CurveCount());
    ASSERT_EQ(copy->BoundaryCount(), 3);
    ASSERT_EQ(copy->PLLineCount(), 1);

    // Both geometries are alive at this moment, so two different objects cannot have the same
    // address. One address in both sets means that an object is shared.
    const std::set<const void*> original = ObjectsOf(Source);
    for (const void* object : ObjectsOf(*copy)) EXPECT_EQ(original.count(object), 0u);

    // Each reference leads to the copy's object at the place the source's has.
    for (std::int32_t i = 1; i <= copy->CurveCount(); ++i) {
        // The pointers themselves have to differ, so the places in the lists are compared: if a
        // curve ends in point 5 of the source, its copy has to end in point 5 of the copy.
        for (std::int32_t k = 1; k <= 2; ++k) {
            EXPECT_EQ(copy->IndexOfPoint(copy->GetCurve(i)->GetPoint(k)),
                      Source.IndexOfPoint(Source.GetCurve(i)->GetPoint(k)))
                << "curve " << i << " point " << k;
        }
    }
    for (std::int32_t i = 0; i < 3; ++i) {
        ASSERT_EQ(copy->GetBoundary(i)->CurveCount(), Source.GetBoundary(i)->CurveCount());
        for (std::int32_t k = 1; k <= copy->GetBoundary(i)->CurveCount(); ++k)
            EXPECT_EQ(copy->IndexOfCurve(copy->GetBoundary(i)->GetCurve(k)),
                      Source.IndexOfCurve(Source.GetBoundary(i)->GetCurve(k)));
    }
    const TDGeometryBoundary& line = *copy->GetPLLine(1);
    EXPECT_EQ(copy->IndexOfCurve(line.GetCurve(1)), Source.IndexOfCurve(Source.GetPLLine(1)->GetCurve(1)));

    // Boundaries 1 and 2 share the copied curve and the copied point where they part.
    EXPECT_EQ(copy->GetBoundary(1)->GetCurve(1), copy->GetBoundary(2)->GetCurve(1));
    // The second curves part at (40, 0). Equal positions would not be enough here: it has to be
    // one point object, or moving it in one boundary would leave the other behind.
    EXPECT_EQ(copy->GetBoundary(1)->GetCurve(2)->Point1(), copy->GetBoundary(2)->GetCurve(2)->Point1());

    // Asked both ways round because the two sides are not treated alike: the limits stored in the
    // geometry that is asked count, while those of the other are worked out anew.
    EXPECT_TRUE(Source.IsSameGeometry(copy.get()));
    EXPECT_TRUE(copy->IsSameGeometry(&Source));
}

TEST_F(TCopyTest, ACurveWithFewerPointsIsCopiedWithThem)
{
    // The free curve keeps only its first point; the empty one none.
    TDGeometryCurve& single = *Source.GetCurve(Source.CurveCount());
    single.DeletePoint(2);
    // A reference to the free curve is already held and is read again further down, so adding a
    // curve must not move the ones that are there.
    ASSERT_TRUE(Source.AddCurve(TDGeometryCurve()));
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Source);
    ASSERT_EQ(copy->CurveCount(), Source.CurveCount());
    // The empty curve has been added behind the free one, which is now the last but one.
    const TDGeometryCurve& singleCopy = *copy->GetCurve(Source.CurveCount() - 1);
    ASSERT_EQ(singleCopy.PointCount(), 1);
    EXPECT_EQ(copy->IndexOfPoint(singleCopy.Point1()), Source.IndexOfPoint(single.Point1()));
    EXPECT_NE(singleCopy.Point1(), single.Point1());
    EXPECT_EQ(singleCopy.Point2(), nullptr);
    const TDGeometryCurve& emptyCopy = *copy->GetCurve(Source.CurveCount());
    EXPECT_EQ(emptyCopy.PointCount(), 0);
    EXPECT_EQ(emptyCopy.Point1(), nullptr);
    EXPECT_EQ(emptyCopy.Point2(), nullptr);
    // The comparison has to cope with missing points as well: two curves are also alike when both
    // lack the same end.
    EXPECT_TRUE(Source.SameCurves(copy.get()));
}

TEST_F(TCopyTest, TheCopyCarriesEveryValueOver)
{
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Source);
    for (std::int32_t i = 1; i <= Source.PointCount(); ++i) {
        const TDGeometryPoint& p = *Source.GetPoint(i);
        const TDGeometryPoint& q = *copy->GetPoint(i);
        EXPECT_EQ(q.X(), p.X());
        EXPECT_EQ(q.Y(), p.Y());
        EXPECT_EQ(q.UseKind, p.UseKind);
        EXPECT_EQ(q.Number, p.Number);
        EXPECT_EQ(q.Selected, p.Selected);
    }
    // The loop above would pass as well if source and copy had both lost a value. The checks
    // against fixed numbers rule that out.
    EXPECT_EQ(copy->GetPoint(3)->Number, 7);
    EXPECT_TRUE(copy->GetPoint(4)->Selected);
    EXPECT_TRUE(copy->GetCurve(2)->Selected);
    for (std::int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy->GetBoundary(i)->PLLineAtTop, Source.GetBoundary(i)->PLLineAtTop);
        EXPECT_EQ(copy->GetBoundary(i)->PLLineAtBottom, Source.GetBoundary(i)->PLLineAtBottom);
    }
    EXPECT_EQ(copy->GetBoundary(2)->PLLineAtTop, 99);
    EXPECT_DOUBLE_EQ(copy->GetBoundary(1)->LayerStandardDeviation, 0.7);
    EXPECT_EQ(copy->GetLayerMaterialName(1), "Clay");
    EXPECT_EQ(copy->GetLayerMaterialName(2), "Sand");
    EXPECT_FALSE(copy->GetLayerIsLoad(1));
    EXPECT_TRUE(copy->GetLayerIsLoad(2));
    // SetUp adds a single PL-line and never sets this number itself, yet 1 is expected.
    EXPECT_EQ(copy->PhreaticLine, 1);
    EXPECT_DOUBLE_EQ(copy->WorldX1, 1.5);
    EXPECT_DOUBLE_EQ(copy->WorldY2, -4.0);
    EXPECT_FALSE(copy->IsTwoDimensional);
    ASSERT_NE(copy->Geometry1D, nullptr);
    // The profile must be an object of its own with the same content. If both geometries held one
    // profile, both would delete it.
    EXPECT_NE(copy->Geometry1D.get(), Source.Geometry1D.get());
    EXPECT_EQ(copy->Geometry1D->Name(), "Profile");
}

TEST_F(TCopyTest, TheLimitsAreThoseOfTheSourcesChainsAndTheSourceStoresThem)
{
    // The stored limits are wrong on purpose. Copying works them out from the chains, which run
    // from 0 to 100, and writes them back, so making a copy changes these two fields of the
    // source.
    Source.XMin = 3.0;
    Source.XMax = 55.0;
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Source);
    EXPECT_DOUBLE_EQ(copy->XMin, 0.0);
    EXPECT_DOUBLE_EQ(copy->XMax, 100.0);
    EXPECT_DOUBLE_EQ(Source.XMin, 0.0);
    EXPECT_DOUBLE_EQ(Source.XMax, 100.0);
}

// One change and the comparison that must notice it. Same has to hold before Change is made and
// must fail after it; both get source and copy, since some changes are made to the source.
struct TChange {
    const char* What;
    std::function<void(TDGeometry& Source, TDGeometry& Copy)> Change;
    // The comparison that tells the two apart.
    std::function<bool(TDGeometry& Source, TDGeometry& Copy)> Same;
};

TEST_F(TCopyTest, EveryKindOfChangeTellsTheCopyApart)
{
    // Small differences mark the edges: a height that is 0.002 off and a limit that is 0.001 off
    // both count, and names are compared with their letter case. The limits are changed in the
    // source because the stored ones of the copy would be worked out again.
    const std::vector<TChange> changes = {
        {"a point moved by 0.002",
         [](TDGeometry&, TDGeometry& C) { C.GetPoint(5)->SetY(C.GetPoint(5)->Y() + 0.002); },
         [](TDGeometry& S, TDGeometry& C) { return S.SamePoints(&C); }},
        {"one point more", [](TDGeometry&, TDGeometry& C) { C.AddPointXYZ(70, 30, 0); },
         [](TDGeometry& S, TDGeometry& C) { return S.SamePoints(&C); }},
        {"a free curve to another point",
         [](TDGeometry&, TDGeometry& C) { C.GetCurve(C.CurveCount())->SetPoint(2, C.GetPoint(1)); },
         [](TDGeometry& S, TDGeometry& C) { return S.SameCurves(&C); }},
        {"a boundary's PL-line number",
         [](TDGeometry&, TDGeometry& C) { C.GetBoundary(1)->PLLineAtBottom = 99; },
         [](TDGeometry& S, TDGeometry& C) { return S.SameBoundaries(&C); }},
        {"a boundary less", [](TDGeometry&, TDGeometry& C) { C.DeleteBoundary(2); },
         [](TDGeometry& S, TDGeometry& C) { return S.SameBoundaries(&C); }},
        {"a PL-line's PL-line number", [](TDGeometry&, TDGeometry& C) { C.GetPLLine(1)->PLLineAtTop = 4; },
         [](TDGeometry& S, TDGeometry& C) { return S.SamePLLines(&C); }},
        {"a layer name in another letter case",
         [](TDGeometry&, TDGeometry& C) { C.SetLayerMaterialName(1, "clay"); },
         [](TDGeometry& S, TDGeometry& C) { return S.SameLayerNames(&C); }},
        {"the source's stored right limit 0.001 out", [](TDGeometry& S, TDGeometry&) { S.XMax = 100.001; },
         [](TDGeometry& S, TDGeometry& C) { return S.SameLimits(&C); }},
        {"the source's stored left limit 0.001 out", [](TDGeometry& S, TDGeometry&) { S.XMin = -0.001; },
         [](TDGeometry& S, TDGeometry& C) { return S.SameLimits(&C); }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.What);
        const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Source);
        // Shows that the comparison holds before the change, so that the failure afterwards can
        // only come from the change.
        ASSERT_TRUE(change.Same(Source, *copy));
        change.Change(Source, *copy);
        EXPECT_FALSE(change.Same(Source, *copy));
        // The comparison as a whole has to notice what each of its parts notices. A part left out
        // of it would show up here.
        EXPECT_FALSE(Source.IsSameGeometry(copy.get()));
        // Each round gets a new copy but the same source. The last two cases change its limits, so
        // they are put back to what the chains give.
        Source.XMin = 0.0;
        Source.XMax = 100.0;
    }
}

TEST_F(TCopyTest, TheStoredLimitsOfTheOtherGeometryDoNotCount)
{
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Source);
    copy->XMax = 7.0;
    // 0.0009 still counts as the same limit, whereas the 0.001 in the test before this one does
    // not.
    Source.XMin = 0.0009;
    EXPECT_TRUE(Source.SameLimits(copy.get()));
    // The other's limits are computed and stored.
    EXPECT_DOUBLE_EQ(copy->XMax, 100.0);
    EXPECT_TRUE(Source.IsSameGeometry(copy.get()));
}

TEST_F(TCopyTest, NoOtherGeometryIsNeverTheSame)
{
    EXPECT_FALSE(Source.SamePoints(nullptr));
    EXPECT_FALSE(Source.SameCurves(nullptr));
    EXPECT_FALSE(Source.SameBoundaries(nullptr));
    EXPECT_FALSE(Source.SamePLLines(nullptr));
    EXPECT_FALSE(Source.SameLayerNames(nullptr));
    EXPECT_FALSE(Source.SameLimits(nullptr));
    EXPECT_FALSE(Source.IsSameGeometry(nullptr));
}

// Objects that the source refers to without holding them; they outlive the source.
class TCorruptSourceTest : public ::testing::Test {
public:
    // Members are destroyed in reverse order, so Source, declared last, goes first while the
    // objects it refers to still exist. The members are public because the lambdas reach them
    // through a reference to this class, which a test's own derived class could not do if they
    // were protected.
    TDGeometryPoint StrayPoint{5, 5, 0};
    std::unique_ptr<TDGeometryBoundary> Stray = MakeChain({{0, 9}, {100, 9}});
    TDGeometry Source;
};

TEST_F(TCorruptSourceTest, AReferenceToAnObjectTheSourceDoesNotHoldIsRefused)
{
    struct TCase {
        const char* Message;
        std::function<void(TCorruptSourceTest&)> Corrupt;
    };
    // The first two cases put the stray point at the end of one curve and at the start of another,
    // so both ends have to be looked up. A curve that is not held is reported differently for a
    // boundary and for a PL-line.
    const std::vector<TCase> cases = {
        {"Unexpected point in curve.",
         [](TCorruptSourceTest& T) { T.Source.GetCurve(1)->SetPoint(2, &T.StrayPoint); }},
        {"Unexpected point in curve.",
         [](TCorruptSourceTest& T) { T.Source.GetCurve(2)->SetPoint(1, &T.StrayPoint); }},
        {"Unexpected curve in boundary.",
         [](TCorruptSourceTest& T) { T.Source.GetBoundary(1)->SetCurve(2, T.Stray->GetCurve(1)); }},
        {"Unexpected curve in plline.",
         [](TCorruptSourceTest& T) { T.Source.GetPLLine(1)->SetCurve(1, T.Stray->GetCurve(1)); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // Takes away the stray reference of the case before. The source is then built anew, so
        // that each case meets exactly one wrong reference.
        Source.Clear();
        ASSERT_TRUE(AddBoundaryThrough(Source, {{0, -10}, {100, -10}}));
        ASSERT_TRUE(AddBoundaryThrough(Source, {{0, 0}, {50, 1}, {100, 0}}));
        ASSERT_TRUE(AddPLLineThrough(Source, {{0, 1}, {100, 1}}));
        c.Corrupt(*this);
        TDGeometry target;
        // Assign into an existing geometry and CreateCopy must both refuse, and with the same
        // message.
        EXPECT_EQ(MessageOf<EGeometryError>([&] { target.Assign(&Source); }), c.Message);
        EXPECT_EQ(MessageOf<EGeometryError>([&] { TDGeometry::CreateCopy(&Source); }), c.Message);
    }
}

TEST_F(TCopyTest, AssignReplacesWhatTheGeometryHeld)
{
    TDGeometry target;
    // The target starts with more boundaries, PL-lines and named layers than the source and with
    // wider limits, from -50 to 300. Anything that is not replaced would be left over and show in
    // the counts or in the comparison.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(AddBoundaryThrough(target, {{-50, 10.0 * i}, {300, 10.0 * i}}));
    ASSERT_TRUE(AddPLLineThrough(target, {{-50, 1}, {300, 1}}));
    ASSERT_TRUE(target.AddPLLine(*MakeChain({{-50, 2}, {300, 2}})));
    for (int i = 1; i <= 4; ++i) target.SetLayerMaterialName(i, "Old");

    target.Assign(&Source);
    EXPECT_EQ(target.PointCount(), Source.PointCount());
    EXPECT_EQ(target.CurveCount(), Source.CurveCount());
    EXPECT_EQ(target.BoundaryCount(), 3);
    EXPECT_EQ(target.PLLineCount(), 1);
    EXPECT_TRUE(target.IsSameGeometry(&Source));
    EXPECT_TRUE(Source.IsSameGeometry(&target));
    // Layer 3 is no layer of the source: its old name is gone too.
    ASSERT_TRUE(AddBoundaryThrough(target, {{0, 50}, {100, 50}}));
    // The source has three boundaries and thus two layers. The fourth boundary brings layer 3 into
    // being again, and its name has to be empty and not "Old".
    EXPECT_EQ(target.GetLayerMaterialName(3), "");
}

TEST_F(TCopyTest, AssignOfNoneLeavesAnEmptyInitialisedGeometry)
{
    const std::unique_ptr<TDGeometry> target = TDGeometry::CreateCopy(&Source);
    target->Assign(nullptr);
    EXPECT_EQ(target->PointCount(), 0);
    EXPECT_EQ(target->CurveCount(), 0);
    // -1 is the count of a geometry that never had a boundary; 0 is what remains after the last
    // one has been deleted. Code that loops up to the count treats both alike, but a test for 0
    // does not.
    EXPECT_EQ(target->BoundaryCount(), -1);
    EXPECT_EQ(target->PLLineCount(), 0);
    EXPECT_EQ(target->PhreaticLine, 0);
    EXPECT_DOUBLE_EQ(target->XMin, 0.0);
    EXPECT_DOUBLE_EQ(target->XMax, 100.0);
    EXPECT_DOUBLE_EQ(target->WorldX1, 0.0);
    EXPECT_DOUBLE_EQ(target->WorldY2, 0.0);
    EXPECT_TRUE(target->IsTwoDimensional);
    // Nothing is taken from no source, so the profile stays.
    EXPECT_NE(target->Geometry1D, nullptr);
    // Layers exist only between boundaries, so three are added to look at layers 1 and 2 again.
    // One was named "Clay" and the other was a load before the geometry was emptied.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(AddBoundaryThrough(*target, {{0, 1.0 * i}, {100, 1.0 * i}}));
    EXPECT_EQ(target->GetLayerMaterialName(1), "");
    EXPECT_FALSE(target->GetLayerIsLoad(2));
}

TEST_F(TCopyTest, AssignOfItselfChangesNothing)
{
    // The copy is taken beforehand because comparing the source with itself afterwards would prove
    // nothing. Assign empties the target first in other cases, and with one object as both sides
    // that would throw away what is to be copied.
    const std::unique_ptr<TDGeometry> before = TDGeometry::CreateCopy(&Source);
    Source.Assign(&Source);
    EXPECT_TRUE(Source.IsSameGeometry(before.get()));
    EXPECT_EQ(Source.GetLayerMaterialName(1), "Clay");
}

TEST(TGeometryAssignTest, TheBoundaryCountIsTakenOverAlsoWhenThereAreNone)
{
    TDGeometry never;
    EXPECT_EQ(TDGeometry::CreateCopy(&never)->BoundaryCount(), -1);

    TDGeometry emptied;
    // Adding one boundary and deleting it again is how the count gets to 0 instead of -1.
    ASSERT_TRUE(AddBoundaryThrough(emptied, {{0, 0}, {10, 0}}));
    emptied.DeleteBoundary(0);
    ASSERT_EQ(emptied.BoundaryCount(), 0);
    EXPECT_EQ(TDGeometry::CreateCopy(&emptied)->BoundaryCount(), 0);
}

TEST(TGeometryAssignTest, ASourceWithoutProfileLeavesTheGeometrysOwn)
{
    TDGeometry source;
    source.IsTwoDimensional = false;
    TDGeometry target;
    target.Geometry1D = std::make_unique<TDGeometry1D>();
    target.Geometry1D->SetName("Own");
    // The address is kept to tell the same profile from a new one that merely has the same name.
    const TDGeometry1D* own = target.Geometry1D.get();
    // Only the profile is left alone when the source has none. The other values are taken over all
    // the same, as IsTwoDimensional shows.
    target.Assign(&source);
    EXPECT_EQ(target.Geometry1D.get(), own);
    EXPECT_EQ(target.Geometry1D->Name(), "Own");
    EXPECT_FALSE(target.IsTwoDimensional);
}

// --- Boundary order -------------------------------------------------------------------------

// Horizontal boundaries from 0 to 100 at the given heights; layer i is named "Li" and tagged
// on its boundary with PL-line number 10 + i; layer 1 is a load.
std::unique_ptr<TDGeometry> AtHeights(const std::vector<double>& Heights)
{
    auto geometry = std::make_unique<TDGeometry>();
    for (const double h : Heights) EXPECT_TRUE(AddBoundaryThrough(*geometry, {{0, h}, {50, h}, {100, h}}));
    // The tag sits on the boundary and goes wherever that goes, whereas the name belongs to a
    // layer. Comparing the two afterwards shows what was moved. Boundary 0 has no layer, so its
    // name is never read back.
    for (std::int32_t i = 0; i < geometry->BoundaryCount(); ++i) {
        geometry->GetBoundary(i)->PLLineAtTop = 10 + i;
        geometry->SetLayerMaterialName(i, "L" + std::to_string(i));
    }
    geometry->SetLayerIsLoad(1, true);
    return geometry;
}

std::vector<double> HeightsOf(const TDGeometry& Geometry)
{
    // The first height is enough, since these boundaries are horizontal.
    std::vector<double> heights;
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i)
        heights.push_back(Geometry.GetBoundary(i)->FirstPoint()->Y());
    return heights;
}

std::vector<std::int32_t> TagsOf(const TDGeometry& Geometry)
{
    std::vector<std::int32_t> tags;
    for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i)
        tags.push_back(Geometry.GetBoundary(i)->PLLineAtTop);
    return tags;
}

std::vector<std::string> NamesOf(const TDGeometry& Geometry)
{
    // Starts at 1 because n boundaries have n - 1 layers. The load mark is put behind the name so
    // that one comparison covers both.
    std::vector<std::string> names;
    for (std::int32_t i = 1; i < Geometry.BoundaryCount(); ++i)
        names.push_back(Geometry.GetLayerMaterialName(i) + (Geometry.GetLayerIsLoad(i) ? " (load)" : ""));
    return names;
}

TEST(TSortBoundariesTest, OrdersTheBoundariesFromTheBottomUp)
{
    struct TCase {
        std::vector<double> Stored;
        std::vector<double> Sorted;
        // The boundaries' own data go with them; layer names only between layers.
        std::vector<std::int32_t> Tags;
        std::vector<std::string> Names;
    };
    // Heights 10, 5, 0 become 10, 0, 5, then 5, 0, 10 and at last 0, 5, 10. Only the first of
    // these swaps is between two layers, so only that one exchanges L1 and L2; the other two
    // involve boundary 0 and leave the names where they are. The tags move each time and end as
    // 12, 11, 10.
    const std::vector<TCase> cases = {
        {{5, 0}, {0, 5}, {11, 10}, {"L1 (load)"}},
        {{0, 10, 5}, {0, 5, 10}, {10, 12, 11}, {"L2", "L1 (load)"}},
        // Swaps in place, in this order of comparisons: (2, 1), (2, 0), (1, 0).
        {{10, 5, 0}, {0, 5, 10}, {12, 11, 10}, {"L2", "L1 (load)"}},
        {{0, 5, 10}, {0, 5, 10}, {10, 11, 12}, {"L1 (load)", "L2"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Stored));
        const std::unique_ptr<TDGeometry> geometry = AtHeights(c.Stored);
        geometry->SortBoundaries();
        EXPECT_EQ(HeightsOf(*geometry), c.Sorted);
        EXPECT_EQ(TagsOf(*geometry), c.Tags);
        EXPECT_EQ(NamesOf(*geometry), c.Names);
    }
}

TEST(TSortBoundariesTest, CoincidingBoundariesKeepTheirPlaces)
{
    // Boundaries 1 and 2 are one line: each lies on or below the other.
    const std::unique_ptr<TDGeometry> geometry = AtHeights({0, 5, 5});
    // If lying on or below were enough for a swap, these two would change places, and the tags
    // would read 10, 12, 11.
    geometry->SortBoundaries();
    EXPECT_EQ(TagsOf(*geometry), (std::vector<std::int32_t>{10, 11, 12}));
    EXPECT_EQ(NamesOf(*geometry), (std::vector<std::string>{"L1 (load)", "L2"}));
}

TEST(TSortBoundariesTest, TheBoundariesAreTurnedToRunFromLeftToRight)
{
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 0}, {100, 0}}));
    // The second curve is stored from right to left, from (100, 5) to (50, 6). The heights are
    // already in order, so the sort has nothing to swap, yet it has to turn this curve to make the
    // chain run on.
    ASSERT_TRUE(geometry.AddBoundary(*ChainOfCurves({{{0, 5}, {50, 6}}, {{100, 5}, {50, 6}}})));
    geometry.SortBoundaries();
    EXPECT_TRUE(HasPositions(*geometry.GetBoundary(1), {{0, 5}, {50, 6}, {100, 5}}));
    EXPECT_TRUE(geometry.GetBoundary(1)->IsValid());
}

TEST(TSortBoundariesTest, ABoundaryThatCannotBePutInOrderStopsTheSort)
{
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 5}, {100, 5}}));
    // The three pieces do not touch, so they cannot be joined into one chain from left to right.
    // This boundary lies below the first and would have to change places with it, but the sort
    // gives up and leaves the order as it was.
    ASSERT_TRUE(
        geometry.AddBoundary(*ChainOfCurves({{{0, 0}, {30, 0}}, {{40, 0}, {60, 0}}, {{70, 0}, {100, 0}}})));
    geometry.SortBoundaries();
    EXPECT_DOUBLE_EQ(geometry.GetBoundary(0)->FirstPoint()->Y(), 5.0);
}

TEST(TSortBoundariesTest, FindTellsWhereABoundaryWentTo)
{
    struct TCase {
        std::int32_t Index;
        std::int32_t Found;
    };
    // In 0, 10, 5 the boundary at 10 has index 1 and ends at 2, and the one at 5 goes from 2 to 1.
    // An index outside the geometry gives -1, but the boundaries are sorted even then.
    for (const TCase c : {TCase{0, 0}, TCase{1, 2}, TCase{2, 1}, TCase{3, -1}, TCase{-1, -1}}) {
        SCOPED_TRACE(c.Index);
        const std::unique_ptr<TDGeometry> geometry = AtHeights({0, 10, 5});
        EXPECT_EQ(geometry->SortBoundariesAndFind(c.Index), c.Found);
        EXPECT_EQ(HeightsOf(*geometry), (std::vector<double>{0, 5, 10}));
    }
}

TEST(TSwapBoundariesTest, LayerNamesAndLoadsMoveOnlyBetweenLayers)
{
    struct TCase {
        std::int32_t I, J;
        std::vector<std::int32_t> Tags;
        std::vector<std::string> Names;
    };
    // A swap with boundary 0 moves the tags and leaves the names, because boundary 0 has no layer
    // to give. Swapping a boundary with itself, or with an index outside 0 to 2, changes nothing.
    const std::vector<TCase> cases = {
        {0, 1, {11, 10, 12}, {"L1 (load)", "L2"}},  {2, 1, {10, 12, 11}, {"L2", "L1 (load)"}},
        {1, 1, {10, 11, 12}, {"L1 (load)", "L2"}},  {0, 3, {10, 11, 12}, {"L1 (load)", "L2"}},
        {-1, 2, {10, 11, 12}, {"L1 (load)", "L2"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.I << ", " << c.J);
        const std::unique_ptr<TDGeometry> geometry = AtHeights({0, 5, 10});
        geometry->SwapBoundaries(c.I, c.J);
        EXPECT_EQ(TagsOf(*geometry), c.Tags);
        EXPECT_EQ(NamesOf(*geometry), c.Names);
    }
}

// --- Dividing a boundary --------------------------------------------------------------------

// Boundaries 1 and 2 share their first curve, from (0, 0) to (40, 0).
class TSplitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, -10}, {100, -10}}));
        ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {40, 0}, {60, -2}, {100, -2}}));
        ASSERT_TRUE(AddBoundaryThrough(Geometry, {{0, 0}, {40, 0}, {60, 3}, {100, 3}}));
        // The PL-line runs along the shared curve but has points of its own. That lets the tests
        // see whether a division keeps the two kinds of points apart.
        ASSERT_TRUE(AddPLLineThrough(Geometry, {{0, 0}, {40, 0}, {100, 0}}));
        // Counted after everything has been added. A point or curve made by a division comes at
        // the end, so its number is one above these.
        Points = Geometry.PointCount();
        Curves = Geometry.CurveCount();
    }
    std::int32_t IndexAt(double X, double Y) const
    {
        // PL-line points are passed over because they can have the same position as a boundary
        // point, as at (40, 0). The result 0 is no valid number, since points count from 1.
        const TDGeometryPoint probe(X, Y, 0);
        for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i)
            if (Geometry.GetPoint(i)->UseKind != PointUsePLLine && Geometry.GetPoint(i)->SamePosition(&probe))
                return i;
        return 0;
    }
    // Nothing was divided.
    void ExpectUnchanged() const
    {
        EXPECT_EQ(Geometry.PointCount(), Points);
        EXPECT_EQ(Geometry.CurveCount(), Curves);
        EXPECT_TRUE(HasPositions(*Geometry.GetBoundary(1), {{0, 0}, {40, 0}, {60, -2}, {100, -2}}));
        EXPECT_TRUE(HasPositions(*Geometry.GetBoundary(2), {{0, 0}, {40, 0}, {60, 3}, {100, 3}}));
        EXPECT_EQ(Geometry.GetPLLine(1)->CurveCount(), 2);
    }

    TDGeometry Geometry;
    std::int32_t Points = 0;
    std::int32_t Curves = 0;
};

TEST_F(TSplitTest, ASharedCurveIsDividedInEveryBoundaryThatHoldsIt)
{
    // Boundaries 1 and 2 both hold the curve. Whichever of them is asked for, the outcome has to
    // be the same.
    for (const std::int32_t index : {1, 2}) {
        SCOPED_TRACE(index);
        TDGeometry& g = Geometry;
        const std::unique_ptr<TDGeometry> before = TDGeometry::CreateCopy(&g);
        const std::int32_t k = g.SplitLineAtX(index, 20);
        ASSERT_EQ(k, Points + 1);
        EXPECT_EQ(g.PointCount(), Points + 1);
        // One curve more and not two: the old curve keeps the left part and a new one takes the
        // right part, and both boundaries use that same pair.
        EXPECT_EQ(g.CurveCount(), Curves + 1);
        EXPECT_EQ(g.GetPoint(k)->UseKind, PointUseBoundary);
        EXPECT_TRUE(HasPositions(*g.GetBoundary(1), {{0, 0}, {20, 0}, {40, 0}, {60, -2}, {100, -2}}));
        EXPECT_TRUE(HasPositions(*g.GetBoundary(2), {{0, 0}, {20, 0}, {40, 0}, {60, 3}, {100, 3}}));
        EXPECT_EQ(g.GetBoundary(1)->GetCurve(1), g.GetBoundary(2)->GetCurve(1));
        EXPECT_EQ(g.GetBoundary(1)->GetCurve(2), g.GetCurve(Curves + 1));
        EXPECT_EQ(g.GetBoundary(2)->GetCurve(2), g.GetCurve(Curves + 1));
        EXPECT_TRUE(g.GetBoundary(1)->IsValid());
        EXPECT_TRUE(g.GetBoundary(2)->IsValid());
        // PL-lines are never divided, also where they run along the boundary.
        EXPECT_EQ(g.GetPLLine(1)->CurveCount(), 2);
        EXPECT_EQ(g.GetBoundary(0)->CurveCount(), 1);
        // The fixture serves both rounds, so the undivided geometry is put back before the second
        // one. Points and Curves then fit again.
        g.Assign(before.get());
    }
}

TEST_F(TSplitTest, ACurveOfOneBoundaryIsDividedInThatOneAtTheInterpolatedHeight)
{
    // x = 50 is halfway between (40, 0) and (60, -2), so the new point comes at -1. Boundary 2 has
    // a different curve there and stays as it is.
    const std::int32_t k = Geometry.SplitLineAtX(1, 50);
    ASSERT_EQ(k, Points + 1);
    EXPECT_TRUE(HasPositions(*Geometry.GetBoundary(1), {{0, 0}, {40, 0}, {50, -1}, {60, -2}, {100, -2}}));
    EXPECT_TRUE(HasPositions(*Geometry.GetBoundary(2), {{0, 0}, {40, 0}, {60, 3}, {100, 3}}));
}

TEST_F(TSplitTest, NothingIsDividedAtAPointBeforeTheStartOrBeyondTheEnd)
{
    struct TCase {
        std::int32_t Index;
        double X;
        TXY At;
    };
    // Within the accuracy of a vertex, as at 40.0009, that vertex is the answer. Left of the start
    // the first point answers and right of the end the last one, however far away x is.
    const std::vector<TCase> cases = {
        {1, 40, {40, 0}},    {1, 40.0009, {40, 0}},    {1, 39.9991, {40, 0}}, {2, 60, {60, 3}},
        {1, 0, {0, 0}},      {1, 0.001, {0, 0}},       {1, -5, {0, 0}},       {0, -5, {0, -10}},
        {1, 100, {100, -2}}, {1, 100.0009, {100, -2}}, {1, 150, {100, -2}},   {0, 1e6, {100, -10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Index << " at " << c.X);
        EXPECT_EQ(Geometry.SplitLineAtX(c.Index, c.X), IndexAt(c.At.first, c.At.second));
        ExpectUnchanged();
    }
}

TEST_F(TSplitTest, NoBoundaryGivesMinusOne)
{
    // The boundaries here are 0 to 2, so 3 and -1 are both outside. An empty geometry does not
    // even have boundary 0.
    EXPECT_EQ(Geometry.SplitLineAtX(3, 20), -1);
    EXPECT_EQ(Geometry.SplitLineAtX(-1, 20), -1);
    ExpectUnchanged();
    TDGeometry empty;
    EXPECT_EQ(empty.SplitLineAtX(0, 20), -1);
}

TEST_F(TSplitTest, AFreePointAtThePlaceIsTakenAndBecomesABoundaryPoint)
{
    // The point lies exactly where the curve is to be divided, at (20, 0). Being added last, it
    // has PointCount as its number.
    ASSERT_TRUE(Geometry.AddPointXYZ(20, 0, 0));
    const std::int32_t free = Geometry.PointCount();
    EXPECT_EQ(Geometry.SplitLineAtX(1, 20), free);
    EXPECT_EQ(Geometry.PointCount(), free);
    EXPECT_EQ(Geometry.GetPoint(free)->UseKind, PointUseBoundary);
    // The point found has to end up in the shared curve, and so in boundary 2 as well, although
    // boundary 1 was asked for.
    EXPECT_EQ(Geometry.GetBoundary(2)->GetCurve(1)->Point2(), Geometry.GetPoint(free));
}

TEST_F(TSplitTest, APLLinePointAtThePlaceIsNotTaken)
{
    // The PL-line has a point of its own at (40, 0); put one of its points where the boundary
    // is divided.
    TDGeometry geometry;
    ASSERT_TRUE(AddBoundaryThrough(geometry, {{0, 0}, {100, 0}}));
    // The middle point lies at (30, 0), exactly on the boundary. The division must still make a
    // new point: were this one taken, a PL-line and a boundary would hang on the same object.
    ASSERT_TRUE(AddPLLineThrough(geometry, {{0, 1}, {30, 0}, {100, 1}}));
    const std::int32_t points = geometry.PointCount();
    const std::int32_t k = geometry.SplitLineAtX(0, 30);
    EXPECT_EQ(k, points + 1);
    EXPECT_EQ(geometry.GetPoint(k)->UseKind, PointUseBoundary);
}

TEST(TSplitVerticalTest, WhereTheBoundaryRunsVerticallyNothingIsDivided)
{
    // A boundary that climbs at X = 5 and goes on just right of it: at X = 5.0005 it lies both at
    // 0 and at 3. At the foot of the climb the point there answers.
    TDGeometry geometry;
    ASSERT_TRUE(
        geometry.AddBoundary(*ChainOfCurves({{{0, 0}, {5, 0}}, {{5, 0}, {5, 3}}, {{5.002, 3}, {10, 3}}})));
    const std::int32_t points = geometry.PointCount();
    // -2 stands for a place with more than one height. It differs from the -1 that is given when
    // there is no such boundary or no room.
    EXPECT_EQ(geometry.SplitLineAtX(0, 5.0005), -2);
    EXPECT_EQ(geometry.PointCount(), points);
    EXPECT_EQ(geometry.CurveCount(), 3);
    EXPECT_EQ(geometry.SplitLineAtX(0, 5),
              geometry.IndexOfPoint(geometry.GetBoundary(0)->GetCurve(1)->Point2()));
}

TEST_F(TSplitTest, WhatDoesNotFitUndoesEverything)
{
    // No room for the new point.
    {
        const std::unique_ptr<TDGeometry> full = TDGeometry::CreateCopy(&Geometry);
        // The height is taken from the growing count, so each of these points has a position of
        // its own. At x = 200 they also stay clear of the boundaries.
        while (full->PointCount() < MaxGeometryPoints)
            ASSERT_TRUE(full->AddPointXYZ(200, 1.0 * full->PointCount(), 0));
        const std::unique_ptr<TDGeometry> before = TDGeometry::CreateCopy(full.get());
        EXPECT_EQ(full->SplitLineAtX(1, 20), -1);
        EXPECT_TRUE(full->IsSameGeometry(before.get()));
    }
    // No room for the new curve: the new point goes again.
    {
        const std::unique_ptr<TDGeometry> full = TDGeometry::CreateCopy(&Geometry);
        // The number of the first point added below. The curves made further on run only between
        // these extra points and touch no boundary.
        const std::int32_t first = full->PointCount() + 1;
        // 200 points allow 200 * 199 / 2 = 19900 different pairs. The outer loop ends only when
        // the limit on curves is reached, so there must be enough pairs for that; a much higher
        // limit needs more points here.
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(full->AddPointXYZ(200, i, 0));
        for (std::int32_t a = first; full->CurveCount() < MaxGeometryCurves; ++a) {
            for (std::int32_t b = a + 1; b <= full->PointCount() && full->CurveCount() < MaxGeometryCurves;
                 ++b) {
                TDGeometryCurve curve;
                curve.AddPoint(full->GetPoint(a));
                curve.AddPoint(full->GetPoint(b));
                ASSERT_TRUE(full->AddCurve(curve));
            }
        }
        const std::unique_ptr<TDGeometry> before = TDGeometry::CreateCopy(full.get());
        // There is still room for the point, so it is made before the curve is refused. The
        // comparison that follows proves that it has been taken out again.
        EXPECT_EQ(full->SplitLineAtX(1, 20), -1);
        EXPECT_TRUE(full->IsSameGeometry(before.get()));
    }
}

// A boundary of 1000 curves from (50, 0) to (100, 1); the curve from (0, 0) to (50, 0) before
// them is shared with the boundary below when Shared.
std::unique_ptr<TDGeometry> WithAFullBoundary(bool Shared)
{
    auto geometry = std::make_unique<TDGeometry>();
    EXPECT_TRUE(AddBoundaryThrough(*geometry, {{0, -10}, {100, -10}}));
    std::vector<TXY> positions{{0, 0}, {50, 0}};
    // The two positions before the loop, the 998 in it and the one after it make 1001, and so 1000
    // curves, the one from (0, 0) to (50, 0) included. The last x in the loop is 99.9, so the end
    // at 100 is still a separate vertex.
    for (int k = 1; k <= 998; ++k) positions.emplace_back(50 + 0.05 * k, 1);
    positions.emplace_back(100, 1);
    if (Shared) {
        // Goes in before the full boundary and starts with the same two positions, so that the
        // curve between them is shared. The full boundary then has index 2 instead of 1.
        EXPECT_TRUE(AddBoundaryThrough(*geometry, {{0, 0}, {50, 0}, {100, 0}}));
    }
    EXPECT_TRUE(geometry->AddBoundary(*ChainThrough(positions)));
    // Ties the numbers above to the limit. If MaxBoundaryCurves changes, this fails first and
    // shows that the boundary is no longer just full.
    EXPECT_EQ(geometry->GetBoundary(geometry->BoundaryCount() - 1)->CurveCount(), MaxBoundaryCurves);
    return geometry;
}

TEST(TSplitFullBoundaryTest, AFullBoundaryIsNotDividedNorAreTheOthersThatShareTheCurve)
{
    struct TCase {
        const char* What;
        bool Shared;
        std::int32_t Index;
        double X;
    };
    // 75.025 lies midway between the vertices at 75 and 75.05, too far from either to be answered
    // with that vertex. In the third case the boundary asked for has only two curves and plenty of
    // room, but the one that shares its first curve has none.
    const std::vector<TCase> cases = {
        {"the boundary itself is full", false, 1, 75.025},
        {"the boundary itself is full, in its first curve", false, 1, 25},
        {"a boundary that shares the curve is full", true, 1, 25},
        {"the full one shares the curve", true, 2, 25},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::unique_ptr<TDGeometry> geometry = WithAFullBoundary(c.Shared);
        const std::unique_ptr<TDGeometry> before = TDGeometry::CreateCopy(geometry.get());
        EXPECT_EQ(geometry->SplitLineAtX(c.Index, c.X), -1);
        // Room has to be found in every boundary that holds the curve before one of them is
        // changed for good. Otherwise one boundary would be divided and the other not.
        EXPECT_TRUE(geometry->IsSameGeometry(before.get()));
        for (std::int32_t i = 0; i < geometry->BoundaryCount(); ++i)
            EXPECT_TRUE(geometry->GetBoundary(i)->IsValid());
    }
}

}  // namespace
