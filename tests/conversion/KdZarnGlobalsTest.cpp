/*
 * Checks the in-memory slope model: its default values, the list classes that hold its items, the
 * text form of a region's point IDs and the upkeep of the piezometric flag. The lists own their
 * items, so the tests hand in unique pointers and keep raw addresses where they must recognise an
 * item later. Object, integer and boolean lists share the rules for growing and for negative
 * indexes, but differ in what an index outside the list answers. The process-wide instance must be
 * created before use and freed afterwards.
 */
#include "KdZarnGlobals.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace vlk;

TEST(ZarnGlobals, StartsWithTheSlopeWVersionAndNothingInIt)
{
    TDZarnGlobals model;
    EXPECT_EQ(model.Version, "7.17");
    EXPECT_EQ(model.FileVersion, "7.17");
    EXPECT_EQ(model.FileBuildNumber, 4921);
    EXPECT_EQ(model.Analyses.Count(), 0);
    EXPECT_EQ(model.Contexts.Count(), 0);
    EXPECT_EQ(model.Materials.Count(), 0);
    EXPECT_EQ(model.SlopeItems.Count(), 0);
    EXPECT_EQ(model.GetGeometryItems(), nullptr);
}

TEST(ZarnAnalysis, StartsWithTheDefaultsAndOneSavedTimeStep)
{
    const TDZarnAnalysis a;
    EXPECT_EQ(a.ID, 1);
    EXPECT_FALSE(a.OptimizeCriticalLocation);
    EXPECT_FALSE(a.HasPiezometricLines);
    // Each pair holds the actual text first and the expected one second, so a new text field needs
    // one more row here and no further check.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {a.Name, "Berekening"},
        {a.Kind, "SLOPE/W"},
        {a.Method, "Ordinary"},
        {a.InitialStressSource, "None"},
        {a.DynamicStressSource, "Other"},
        {a.InitialCondSource, "Parent"},
        {a.InitialThermCondSource, "None"},
        {a.VolChangePWPStartSource, "Other"},
        {a.VolChangePWPSource, "Other"},
        {a.SlopePWPCondSource, "None"},
        {a.SeepResultSource, "Other"},
        {a.ParticleCondSource, "None"},
        {a.ConcCondSource, "None"},
        {a.AirFlowCondSource, "None"},
    };
    for (const auto& [actual, expected] : texts) EXPECT_EQ(actual, expected);
    // The constructor itself adds this step. Code that sets index 0 therefore replaces the step,
    // and the count stays 1.
    ASSERT_EQ(a.TimeIncrements.Save.Count(), 1);
    EXPECT_TRUE(a.TimeIncrements.Save.Get(0));
}

TEST(ZarnOwnedParts, MaterialSlopeItemAndEntryCreateTheirParts)
{
    const TDZarnMaterial material;
    EXPECT_EQ(material.SlopeModel, "MohrCoulomb");
    EXPECT_EQ(material.StressStrain.SlopeCohesion, 0.0);

    const TDZarnSlopeItem item;
    ASSERT_NE(item.GetEntry(), nullptr);
    EXPECT_EQ(item.GetEntry()->DataPoints.Count(), 0);
    EXPECT_EQ(item.GetEntry()->SlipSurfaceGrid.NumXInc, 0);
}

TEST(ZarnLists, SettingBeyondTheEndGrowsWithEmptyEntries)
{
    TDZarnObjectList<TDZarnAnalysis> analyses;
    // The raw pointer is kept because ownership moves into the list on the next line; it later
    // proves that slot 5 holds this very object. Set answers null here since the slot held nothing
    // before.
    auto* fifth = new TDZarnAnalysis;
    EXPECT_EQ(analyses.Set(5, std::unique_ptr<TDZarnAnalysis>(fifth)), nullptr);
    EXPECT_EQ(analyses.Count(), 6);
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(analyses.Get(i), nullptr) << i;
    EXPECT_EQ(analyses.Get(5), fifth);

    // Slots filled in by growing hold 0, while an index outside the list answers -1. Setting index
    // 5 in an empty list gives six entries, 0 to 4 being zeros.
    TDZarnIntegerList numbers;
    numbers.Set(5, 42);
    EXPECT_EQ(numbers.Count(), 6);
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_EQ(numbers.Get(i), 0) << i;
    EXPECT_EQ(numbers.Get(5), 42);

    TDZarnBooleanList flags;
    flags.Set(5, true);
    EXPECT_EQ(flags.Count(), 6);
    EXPECT_FALSE(flags.Get(4));
    EXPECT_TRUE(flags.Get(5));
}

TEST(ZarnLists, GettingOutsideAnswersTheFixedValue)
{
    TDZarnPiezometricLine line;
    line.DataPoints.Set(0, 8);
    line.DataPoints.Set(1, 9);
    TDZarnTimeIncrement steps;
    steps.Save.Set(0, true);
    TDZarnSlopeItemEntry entry;
    entry.DataPoints.Set(0, std::make_unique<TDZarnDataPoint>());

    // With two entries, index 2 is the first one past the end. Integers answer -1 there, booleans
    // false and object lists null; none of them raises, unlike setting at a negative index.
    for (const std::int32_t i : {-1, 2, 1000}) EXPECT_EQ(line.DataPoints.Get(i), -1) << i;
    for (const std::int32_t i : {-1, 1}) EXPECT_FALSE(steps.Save.Get(i)) << i;
    for (const std::int32_t i : {-1, 1}) EXPECT_EQ(entry.DataPoints.Get(i), nullptr) << i;
}

TEST(ZarnLists, ReplacingHandsTheOldItemBack)
{
    TDZarnObjectList<TDZarnMaterial> materials;
    auto first = std::make_unique<TDZarnMaterial>();
    TDZarnMaterial* firstAddress = first.get();
    materials.Set(0, std::move(first));
    // The replacement is made while the first material still lives, and the returned pointer keeps
    // that one alive to the end of the test. The two addresses therefore cannot coincide, which
    // makes the comparisons below meaningful.
    const std::unique_ptr<TDZarnMaterial> old = materials.Set(0, std::make_unique<TDZarnMaterial>());
    EXPECT_EQ(old.get(), firstAddress);
    EXPECT_EQ(materials.Count(), 1);
    EXPECT_NE(materials.Get(0), firstAddress);

    TDZarnSlopeItem item;
    TDZarnSlopeItemEntry* original = item.GetEntry();
    // SetEntry follows the same contract as Set on a list: the caller receives the previous entry
    // and owns it from then on.
    const auto replaced = item.SetEntry(std::make_unique<TDZarnSlopeItemEntry>());
    EXPECT_EQ(replaced.get(), original);
}

TEST(ZarnLists, ABlockOfItemsLiesTogetherAndMixesWithSingleItems)
{
    TDZarnObjectList<TDZarnGeometryPoint> points;
    auto single = std::make_unique<TDZarnGeometryPoint>();
    single->ID = 1;
    points.Add(std::move(single));
    // The span points at the items inside the list, so writing through it changes what Get
    // returns. The single item has ID 1 and the block continues with 2, 3 and 4, which lets one
    // loop check the order.
    const std::span<TDZarnGeometryPoint> block = points.AddBlock(3);
    ASSERT_EQ(block.size(), 3u);
    for (std::size_t k = 0; k < block.size(); ++k) {
        EXPECT_EQ(block[k].ID, 0);  // new items as made by default
        block[k].ID = static_cast<std::int32_t>(k) + 2;
        block[k].X = 0.5 * static_cast<double>(k);
    }
    ASSERT_EQ(points.Count(), 4);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(points.Get(i)->ID, i + 1);
    // Index 1 is the first item of the block, so its neighbour in memory must be index 2. Index 0
    // was allocated by itself and has no such relation.
    EXPECT_EQ(points.Get(2), points.Get(1) + 1);
    EXPECT_EQ(points.Get(4), nullptr);
    // A block of zero items is allowed and adds nothing; a negative size raises. The count of 4
    // afterwards shows that neither call changed the list.
    EXPECT_TRUE(points.AddBlock(0).empty());
    EXPECT_THROW(points.AddBlock(-1), EListError);
    EXPECT_EQ(points.Count(), 4);
}

TEST(ZarnLists, ReplacingAnItemOfABlockHandsBackACopyAndKeepsTheOriginal)
{
    TDZarnObjectList<TDZarnGeometryPoint> points;
    TDZarnGeometryPoint* const original = points.AddBlock(2).data();
    original->ID = 7;
    original->Y = -1.25;
    // Items of a block share one allocation and cannot be freed one by one. Set must return a
    // pointer that the caller may free, so it returns a copy holding ID 7 and Y -1.25, at another
    // address than the original.
    const std::unique_ptr<TDZarnGeometryPoint> old = points.Set(0, std::make_unique<TDZarnGeometryPoint>());
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old.get(), original);
    EXPECT_EQ(old->ID, 7);
    EXPECT_EQ(old->Y, -1.25);
    EXPECT_EQ(original->ID, 7);  // still there while the list lives
    EXPECT_EQ(points.Get(0)->ID, 0);
    // Storing null is allowed and leaves an empty slot that still counts. The returned copy has ID
    // 0 because the second item of the block was never changed.
    EXPECT_EQ(points.Set(1, nullptr)->ID, 0);
    EXPECT_EQ(points.Get(1), nullptr);

    // Shrinking, growing and emptying leave no item of a block behind to be freed by itself.
    points.AddBlock(3);
    // The list holds 2 + 3 = 5 slots here. Cutting to 2 removes the whole new block, and growing
    // to 4 must add empty slots instead of bringing its items back.
    points.SetCount(2);
    points.SetCount(4);
    EXPECT_EQ(points.Get(3), nullptr);
    points.SetCount(0);
    points.AddBlock(1)[0].ID = 9;
    EXPECT_EQ(points.Get(0)->ID, 9);
    points.Clear();
    EXPECT_EQ(points.Count(), 0);
}

TEST(ZarnLists, AssigningValuesReplacesTheWholeList)
{
    TDZarnIntegerList ids;
    // Index 4 makes five entries, more than the three assigned below. Anything left over from the
    // old contents would show in the count or at index 3.
    ids.Set(4, 9);
    const std::vector<std::int32_t> values{3, -1, 7};
    ids.Assign(values);
    ASSERT_EQ(ids.Count(), 3);
    EXPECT_EQ(ids.Get(0), 3);
    // A stored -1 looks the same as the answer for an index outside the list, so only the count
    // tells the two apart.
    EXPECT_EQ(ids.Get(1), -1);
    EXPECT_EQ(ids.Get(2), 7);
    EXPECT_EQ(ids.Get(3), -1);
    ids.Assign({});
    EXPECT_EQ(ids.Count(), 0);
}

TEST(ZarnLists, TakingValuesReplacesTheWholeList)
{
    TDZarnIntegerList ids;
    ids.Set(4, 9);
    // Take is given a temporary vector, where Assign above reads from one that the caller keeps.
    // The result must be the same: old entries gone, new ones in order, and an empty vector
    // empties the list.
    ids.Take(std::vector<std::int32_t>{5, 6});
    ASSERT_EQ(ids.Count(), 2);
    EXPECT_EQ(ids.Get(0), 5);
    EXPECT_EQ(ids.Get(1), 6);
    EXPECT_EQ(ids.Get(2), -1);
    ids.Take({});
    EXPECT_EQ(ids.Count(), 0);
}

TEST(ZarnLists, NegativeIndexOnSettingRaisesTheListError)
{
    TDZarnObjectList<TDZarnContext> contexts;
    TDZarnIntegerList numbers;
    // The index is refused before the list grows, as the counts of 0 below confirm.
    EXPECT_THROW(contexts.Set(-1, std::make_unique<TDZarnContext>()), EListError);
    EXPECT_THROW(numbers.Set(-1, 3), EListError);
    EXPECT_EQ(contexts.Count(), 0);
    EXPECT_EQ(numbers.Count(), 0);
}

TEST(ZarnLists, TheListErrorNamesTheIndex)
{
    TDZarnObjectList<TDZarnContext> contexts;
    TDZarnBooleanList flags;
    // SetCount reports the refused count in the place of the index, so both calls share one
    // message form.
    EXPECT_EQ(MessageOf<EListError>([&] { contexts.SetCount(-2); }), "List index out of bounds (-2)");
    EXPECT_EQ(MessageOf<EListError>([&] { flags.Set(-7, true); }), "List index out of bounds (-7)");
}

TEST(ZarnGeometryRegion, PointIDTextRoundTrips)
{
    // The third field is the text written back, which differs from the input for "1,2,3,": one
    // comma at the end is accepted on reading and not written again.
    struct Case {
        const char* text;
        std::vector<std::int32_t> ids;
        const char* back;
    };
    const Case cases[] = {
        {"1,2,3", {1, 2, 3}, "1,2,3"},
        {"1,2,3,", {1, 2, 3}, "1,2,3"},
        {"3,7,12", {3, 7, 12}, "3,7,12"},
        {"", {}, ""},
        {"-4", {-4}, "-4"},
        // The widest numbers, each written in place.
        {"-2147483648,2147483647,-2147483648",
         {INT32_MIN, INT32_MAX, INT32_MIN},
         "-2147483648,2147483647,-2147483648"},
    };
    for (const Case& c : cases) {
        TDZarnGeometryRegion region;
        // The ID 99 is there beforehand to show that setting the text replaces the list instead of
        // adding to it. For the empty text the count must drop to 0.
        region.PointIDs.Set(0, 99);
        region.SetPointIDsText(c.text);
        ASSERT_EQ(region.PointIDs.Count(), static_cast<std::int32_t>(c.ids.size())) << c.text;
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(region.PointIDs.Get(static_cast<std::int32_t>(i)), c.ids[i]) << c.text;
        EXPECT_EQ(region.GetPointIDsText(), c.back);
    }
}

// Runs of neighbouring IDs, written from the number before, read as every number written alone:
// across a change of the number of digits, through 0 and the negative numbers, at the ends of
// the range. The text fits its room exactly where every number is widest.
TEST(ZarnGeometryRegion, PointIDTextOfRunsIsEveryNumberWrittenAlone)
{
    // The rows step up and down across 9/10, 99/100 and 999/1000, across 0 and at both ends of the
    // range. The last row is the widest case: four numbers of 11 characters and three commas make
    // 47 characters.
    std::vector<std::vector<std::int32_t>> lists = {
        {7},
        {8, 9, 10, 11, 10, 9, 8},
        {97, 98, 99, 100, 101, 100, 99, 98},
        {999, 1000, 1001, 1000, 999, 9999, 10000, 9999},
        {-3, -2, -1, 0, 1, 2, 1, 0, -1, -2, -11, -10, -9, -10},
        {5, 5, 5, 7, 6, 8, 19, 20, 30, 29, 0},
        {INT32_MAX - 1, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 1, INT32_MIN, 0, INT32_MAX},
        {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    // Every number up to five digits, rising and falling.
    std::vector<std::int32_t> rising;
    for (std::int32_t id = 0; id <= 100001; ++id) rising.push_back(id);
    lists.push_back(rising);
    lists.push_back(std::vector<std::int32_t>(rising.rbegin(), rising.rend()));
    for (const std::vector<std::int32_t>& ids : lists) {
        TDZarnGeometryRegion region;
        std::string expected;
        for (const std::int32_t id : ids) {
            region.PointIDs.Add(id);
            expected += (expected.empty() ? "" : ",") + std::to_string(id);
        }
        // Exactly the room, so that a write beyond it is caught.
        const std::size_t room = region.PointIDsTextRoom();
        const auto text = std::make_unique<char[]>(room);
        const char* const begin = text.get();
        // The text has no terminating zero. PutPointIDsText returns the position after the last
        // character written, and the string below must be built from both pointers.
        const char* const end = region.PutPointIDsText(text.get());
        ASSERT_LE(static_cast<std::size_t>(end - begin), room);
        EXPECT_EQ(std::string(begin, end), expected) << expected.substr(0, 60);
        EXPECT_EQ(region.GetPointIDsText(), expected) << expected.substr(0, 60);
    }

    // Without IDs the room is 0, so nothing may be written, not even a terminator. The 'x' would
    // reveal such a write.
    TDZarnGeometryRegion none;
    EXPECT_EQ(none.PointIDsTextRoom(), 0u);
    char text[1] = {'x'};
    EXPECT_EQ(none.PutPointIDsText(text), text);
    EXPECT_EQ(text[0], 'x');
}

TEST(ZarnGeometryRegion, PointIDTextThatIsNoListOfIntegersRaisesAndKeepsTheIDs)
{
    // The cases are a letter, an empty number in the middle and at the start, a wrong separator, a
    // fraction and a number beyond 32 bits. In "1,x,3" a valid number comes first, yet "4,5" must
    // survive, so the IDs may be replaced only once the whole text is read.
    for (const char* text : {"1,x,3", "1,,3", ",1", "1;2", "1.5", "99999999999"}) {
        TDZarnGeometryRegion region;
        region.SetPointIDsText("4,5");
        EXPECT_THROW(region.SetPointIDsText(text), EConvertError) << text;
        EXPECT_EQ(region.GetPointIDsText(), "4,5") << text;
    }
}

namespace {

void AddAnalyses(TDZarnGlobals& Model, int Count)
{
    for (int i = 0; i < Count; ++i) Model.Analyses.Add(std::make_unique<TDZarnAnalysis>());
}

void AddSlopeItemWithLines(TDZarnGlobals& Model, int Lines)
{
    // A new slope item brings its own entry, which is why GetEntry needs no null check below.
    auto item = std::make_unique<TDZarnSlopeItem>();
    for (int i = 0; i < Lines; ++i)
        item->GetEntry()->PiezometricLines.Add(std::make_unique<TDZarnPiezometricLine>());
    Model.SlopeItems.Add(std::move(item));
}

}  // namespace

TEST(ZarnGlobals, GetAnalysesTellsEveryAnalysisWhetherThereArePiezometricLines)
{
    struct Case {
        int lines;
        bool before;
        bool expected;
    };
    // The flag starts as the opposite of what is expected, so the test passes only if GetAnalyses
    // really writes it, in both directions.
    for (const Case c : {Case{2, false, true}, Case{0, true, false}, Case{1, false, true}}) {
        TDZarnGlobals model;
        AddAnalyses(model, 2);
        for (std::int32_t i = 0; i < 2; ++i) model.Analyses.Get(i)->HasPiezometricLines = c.before;
        AddSlopeItemWithLines(model, c.lines);
        // Only the first slope item counts.
        AddSlopeItemWithLines(model, c.lines == 0 ? 3 : 0);

        TDZarnObjectList<TDZarnAnalysis>& analyses = model.GetAnalyses();
        EXPECT_EQ(&analyses, &model.Analyses);
        for (std::int32_t i = 0; i < 2; ++i)
            EXPECT_EQ(analyses.Get(i)->HasPiezometricLines, c.expected) << c.lines << " " << i;
    }
}

TEST(ZarnGlobals, GetAnalysesLeavesTheFlagWithoutAFirstSlopeItemEntry)
{
    TDZarnGlobals noItem;
    AddAnalyses(noItem, 1);
    // The flag is set to true because false is the default and would hide a reset. An entry
    // without lines clears the flag; a missing item or entry leaves it alone.
    noItem.Analyses.Get(0)->HasPiezometricLines = true;
    EXPECT_TRUE(noItem.GetAnalyses().Get(0)->HasPiezometricLines);

    TDZarnGlobals noEntry;
    AddAnalyses(noEntry, 1);
    noEntry.Analyses.Set(2, std::make_unique<TDZarnAnalysis>());  // empty slots in between
    noEntry.Analyses.Get(0)->HasPiezometricLines = true;
    noEntry.SlopeItems.Add(std::make_unique<TDZarnSlopeItem>());
    noEntry.SlopeItems.Get(0)->SetEntry(nullptr);
    EXPECT_TRUE(noEntry.GetAnalyses().Get(0)->HasPiezometricLines);
}

TEST(ZarnGlobals, ClearEmptiesEveryListAndDropsTheGeometry)
{
    TDZarnGlobals model;
    AddAnalyses(model, 2);
    model.Contexts.Add(std::make_unique<TDZarnContext>());
    // Index 3 also creates three empty slots, so Clear has to cope with null items.
    model.Materials.Set(3, std::make_unique<TDZarnMaterial>());
    AddSlopeItemWithLines(model, 1);
    model.SetGeometryItems(std::make_unique<TDZarnGeometryItems>());
    model.FileBuildNumber = 1;

    model.Clear();
    EXPECT_EQ(model.Analyses.Count(), 0);
    EXPECT_EQ(model.Contexts.Count(), 0);
    EXPECT_EQ(model.Materials.Count(), 0);
    EXPECT_EQ(model.SlopeItems.Count(), 0);
    EXPECT_EQ(model.GetGeometryItems(), nullptr);
    // The file's build number is no part of what Clear resets: it keeps the 1 set above and does
    // not return to the default 4921.
    EXPECT_EQ(model.FileBuildNumber, 1);
}

TEST(ZarnGlobals, ProcessInstanceIsCreatedAndFreedByTheStartUpFunctions)
{
    // The global is empty outside this pair of calls, so code that uses it must run between them.
    InitializeKdZarnGlobals();
    ASSERT_TRUE(ZarnGlobals);
    EXPECT_EQ(ZarnGlobals->Version, "7.17");
    FinalizeKdZarnGlobals();
    EXPECT_FALSE(ZarnGlobals);
}
