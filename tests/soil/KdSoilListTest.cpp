/*
 * Checks how a TDSoilList owns, colours, finds, writes and reads its soils. Small helpers build
 * lists and text bodies in memory, run them through a TextFile and compare the soils, the lines
 * left unread and the messages shown. Much of the effort goes into damaged input: a bad value, a
 * missing end line or a wrong count may cost the rest of one soil, but not its neighbours or the
 * section after the collection. Messages and the decimal separator are process-wide state, so the
 * fixture clears the messages before each test and one test checks that the separator is restored.
 */
#include "KdSoilList.h"

#include "KdGeometry.h"
#include "KdGeometry1D.h"
#include "KdSoilDefinition.h"
#include "KdSoilParameters.h"
#include "KdUtils.h"
#include "MessageSink.h"
#include "RunTime.h"
#include "TestSupport.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// Names in list order, so comparing the result checks order and count at once.
std::vector<std::string> Names(const TDSoilList& List)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < List.Count(); ++i) names.push_back(List.GetSoil(i)->Name());
    return names;
}

// Index -1 asks for a new blank soil at the end. The list owns it; the reference is good only as
// long as the soil stays in the list.
TDSoil& Add(TDSoilList& List, const std::string& Name)
{
    TDSoil& soil = *List.AddNew(-1);
    soil.SetName(Name);
    return soil;
}

// The parameter table is shared by the whole suite, while Keys is built afresh for each test.
// Lists and soils keep only a pointer to Keys; as a fixture member it outlives the lists declared
// inside a test body.
class SoilListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeKdSoilParameters(); }
    static void TearDownTestSuite() { FinalizeKdSoilParameters(); }

    void SetUp() override
    {
        Keys.AddKey("SoilColor");
        Keys.AddKey("SoilName");
        Keys.AddKey("SoilPhi");
        Keys.AddKey("SoilIsAquifer");
        // Messages pile up across tests, so they are cleared here; otherwise a check for an exact
        // message list would see those of an earlier test.
        ClearShownMessages();
    }

    TDSoilDefinition Keys;
};

TEST_F(SoilListTest, NewSoilsAreColouredByPosition)
{
    TDSoilList list;
    EXPECT_EQ(list.SoilDefinition, nullptr);
    list.SetSoilDefinition(&Keys);

    TDSoil* first = list.AddNew(-1);
    ASSERT_NE(first, nullptr);
    // Default colours count from 1 while indices count from 0: the soil at index 0 gets
    // DefaultColor(1), the next one DefaultColor(2).
    EXPECT_EQ(first->SoilColor, DefaultColor(1));
    EXPECT_EQ(first->SoilDefinition, &Keys);
    EXPECT_EQ(first->SoilGamDry, 0.01);
    EXPECT_EQ(list.AddNew(-1)->SoilColor, DefaultColor(2));

    // A copy appended: the source's name and values, the colour of its place, the list's keys.
    TDSoilDefinition other;
    first->SetName("Clay");
    first->SoilPhi = 30;
    first->SoilColor = 0x111111;
    // The source gets a foreign definition and a colour of its own, so that the checks below can
    // tell what the copy takes from the source and what from the list.
    first->SoilDefinition = &other;
    TDSoil* copy = list.AddNew(0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetSoil(2), copy);
    EXPECT_EQ(copy->Name(), "Clay");
    EXPECT_EQ(copy->SoilPhi, 30.0);
    EXPECT_EQ(copy->SoilColor, DefaultColor(3));
    EXPECT_EQ(copy->SoilDefinition, &Keys);

    // No soil at the index: nothing happens.
    EXPECT_EQ(list.AddNew(3), nullptr);
    EXPECT_EQ(list.AddNew(-2), nullptr);
    // InsertCopy gives -1 no special meaning: it is out of range just like 3. For AddNew -1 means
    // a blank soil, which is why -2 is the negative index tried there.
    list.InsertCopy(3);
    list.InsertCopy(-1);
    EXPECT_EQ(list.Count(), 3);
    // Unlike AddNew, which answers null, GetSoil throws for an index outside 0 to Count() - 1.
    EXPECT_THROW(list.GetSoil(3), EListError);
    EXPECT_THROW(list.GetSoil(-1), EListError);
}

TEST_F(SoilListTest, InsertedCopyGoesFirstAndKeepsTheSourcesDefinition)
{
    TDSoilList list;
    list.SetSoilDefinition(&Keys);
    TDSoil& source = Add(list, "Sand");
    TDSoilDefinition own;
    // This is the difference from AddNew: the inserted copy keeps the source's definition instead
    // of taking the list's.
    source.SoilDefinition = &own;
    source.SoilPhi = 32;
    list.InsertCopy(0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetSoil(1), &source);
    EXPECT_EQ(source.SoilColor, DefaultColor(1));
    const TDSoil& copy = *list.GetSoil(0);
    EXPECT_EQ(copy.Name(), "Sand");
    EXPECT_EQ(copy.SoilPhi, 32.0);
    // The copy lands at index 0 but takes the second default colour, as one soil was there
    // already; the source, moved to index 1, keeps its first.
    EXPECT_EQ(copy.SoilColor, DefaultColor(2));
    EXPECT_EQ(copy.SoilDefinition, &own);
}

TEST_F(SoilListTest, FindsNamesIgnoringAsciiCaseOnly)
{
    TDSoilList list;
    // "Clay" and "CLAY" at 1 and 2 are duplicates when case is ignored, and index 3 has an empty
    // name. The last literal is split because "b" is a hex digit and would otherwise be read as
    // part of the escape before it.
    for (const char* name : {"sand", "Clay", "CLAY", "",
                             "\xC3\x84"
                             "b"})
        Add(list, name);
    struct Case {
        const char* Name;
        std::int32_t Index;
    };
    // Of duplicates the first wins, so both spellings of clay answer 1. An empty name is never
    // found, although the soil at index 3 has one.
    const Case cases[] = {
        {"SAND", 0},
        {"clay", 1},
        {"CLAY", 1},
        {"", -1},
        {"\xC3\x84"
         "B",
         4},
        {"\xC3\xA4"
         "b",
         -1},  // Ä and ä differ: only ASCII letters fold
        {"Peat", -1},
        {"sand ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.IndexOfName(c.Name), c.Index);
        EXPECT_EQ(list.FindByName(c.Name), c.Index == -1 ? nullptr : list.GetSoil(c.Index));
    }
    // The same through the list base class.
    const TDList& base = list;
    EXPECT_EQ(base.FindByName(""), nullptr);
    EXPECT_EQ(base.FindByName("Sand"), list.GetSoil(0));
}

TEST_F(SoilListTest, DefinitionReachesTheSoilsPresentAndThoseAddedNew)
{
    TDSoilList list;
    Add(list, "A");
    Add(list, "B");
    // Setting the definition also hands it to soils already in the list, not just to later ones.
    list.SetSoilDefinition(&Keys);
    EXPECT_EQ(list.GetSoil(0)->SoilDefinition, &Keys);
    EXPECT_EQ(list.GetSoil(1)->SoilDefinition, &Keys);

    // A soil added as it is keeps its colour and definition.
    auto own = std::make_unique<TDSoil>();
    own->SoilColor = 0x0000FF;
    // The raw pointer is taken before the move, because own is empty afterwards and the list is
    // the owner.
    TDSoil* added = own.get();
    list.AddSoil(std::move(own));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetSoil(2), added);
    EXPECT_EQ(added->SoilColor, 0x0000FF);
    EXPECT_EQ(added->SoilDefinition, nullptr);

    // Null is passed on like any definition: it replaces the soils' pointers and also applies to
    // the next new soil.
    list.SetSoilDefinition(nullptr);
    for (std::int32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.GetSoil(i)->SoilDefinition, nullptr);
    EXPECT_EQ(list.AddNew(-1)->SoilDefinition, nullptr);
}

TEST_F(SoilListTest, AnItemThatIsNoSoilIsRefused)
{
    TDSoilList list;
    // The base class accepts any TDObject, so the type is checked only when the item is fetched as
    // a soil.
    list.AddItem(std::make_unique<TDObject>());
    EXPECT_THROW(list.GetSoil(0), EInvalidCast);
}

TEST_F(SoilListTest, EmptyListWritesThreeLines)
{
    TDSoilList list;
    TextFile F;
    F.RewriteText("list");
    list.WriteToFile(F, TDSoilList::GetSoilFileVersion());
    EXPECT_EQ(F.Text(), "[SOIL COLLECTION]\r\n    0 = number of items\r\n[END OF SOIL COLLECTION]\r\n");
}

TEST_F(SoilListTest, CollectionRoundTripReplacesTheSoils)
{
    TDSoilList source;
    source.SetSoilDefinition(&Keys);
    TDSoil& clay = Add(source, "Clay");
    clay.SoilPhi = 17.5;
    clay.SoilColor = 0x0000FF;
    TDSoil& sand = Add(source, "Sand");
    sand.SoilIsAquifer = true;

    std::vector<std::string> strings;
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    source.SaveToStrings(strings, version);
    // The definition picks the value lines and their order, but the name stands bare on the line
    // after "[SOIL]" instead of as "SoilName=". Colours are decimal, so 0x0000FF becomes 255;
    // SoilPhi has two decimals, so 17.5 becomes 17.50; booleans are 0 or 1.
    EXPECT_EQ(strings,
              (std::vector<std::string>{"[SOIL COLLECTION]", "    2 = number of items", "[SOIL]", "Clay",
                                        "SoilColor=255", "SoilPhi=17.50", "SoilIsAquifer=0", "[END OF SOIL]",
                                        "[SOIL]", "Sand", "SoilColor=5953498", "SoilPhi=0.00",
                                        "SoilIsAquifer=1", "[END OF SOIL]", "[END OF SOIL COLLECTION]"}));

    TDSoilList target;
    TDSoilDefinition targetKeys;
    // This definition has no keys, yet the values below are still read: the keys decide what is
    // written, not what is accepted on reading.
    target.SetSoilDefinition(&targetKeys);
    // Five old soils against two in the text: a load that overwrote in place or appended would
    // leave more than two.
    for (int i = 0; i < 5; ++i) Add(target, "Old " + std::to_string(i));
    target.LoadFromStrings(strings, version);
    EXPECT_EQ(strings.front(), "    2 = number of items");  // the caller's strings lose the header
    ASSERT_EQ(Names(target), (std::vector<std::string>{"Clay", "Sand"}));
    const TDSoil& a = *target.GetSoil(0);
    const TDSoil& b = *target.GetSoil(1);
    EXPECT_EQ(a.Number, 0);
    EXPECT_EQ(b.Number, 1);
    EXPECT_EQ(a.SoilColor, 0x0000FF);  // the colour line wins over the colour of the place
    EXPECT_EQ(b.SoilColor, DefaultColor(2));
    EXPECT_EQ(a.SoilPhi, 17.5);
    EXPECT_TRUE(b.SoilIsAquifer);
    EXPECT_EQ(a.SoilDefinition, &targetKeys);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(SoilListTest, LoadFromStringsNeedsTheExactHeader)
{
    TDSoilList list;
    Add(list, "Kept");
    std::int32_t version = TDSoilList::GetSoilFileVersion();

    std::vector<std::string> none;
    // With no strings at all there is no header to match, so the list stays as it is.
    list.LoadFromStrings(none, version);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Kept"});

    // A leading blank, lower case and a trailing blank each spoil the match. The strings are
    // emptied even so, but the old soils stay because reading never starts.
    for (const char* header : {" [SOIL COLLECTION]", "[soil collection]", "[SOIL COLLECTION] "}) {
        SCOPED_TRACE(header);
        std::vector<std::string> strings{header, "    0 = number of items", "[END OF SOIL COLLECTION]"};
        list.LoadFromStrings(strings, version);
        EXPECT_TRUE(strings.empty());
        EXPECT_EQ(Names(list), std::vector<std::string>{"Kept"});
    }
}

// Reads a collection body (what follows the "[SOIL COLLECTION]" line) into List.
void ReadBody(TDSoilList& List, const std::string& Body)
{
    TextFile F;
    F.ResetText(Body, "body");
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    List.ReadFromFile(F, version);
}

TEST_F(SoilListTest, ReadingStopsWithTheText)
{
    const std::string two =
        "[SOIL]\r\nClay\r\nSoilPhi=20\r\n[END OF SOIL]\r\n"
        "[SOIL]\r\nSand\r\nSoilPhi=30\r\n[END OF SOIL]\r\n";
    // Both counts exceed the two sections present. The number of soils must follow from the
    // sections found, so even a hundred million may not add blank soils or keep the loop going
    // after the text has ended.
    for (const char* count : {"    5", "100000000"}) {
        SCOPED_TRACE(count);
        TDSoilList list;
        Add(list, "Old");
        ReadBody(list, std::string(count) + " = number of items\r\n" + two);
        EXPECT_EQ(Names(list), (std::vector<std::string>{"Clay", "Sand"}));
        EXPECT_EQ(list.GetSoil(1)->SoilPhi, 30.0);
        EXPECT_EQ(list.GetSoil(1)->Number, 1);
    }
    // A soil whose section is cut off stays as far as it was read.
    TDSoilList list;
    ClearShownMessages();
    ReadBody(list,
             "    2 = number of items\r\n[SOIL]\r\nClay\r\nSoilPhi=20\r\n[END OF SOIL]\r\n"
             "[SOIL]\r\nSand\r\nSoilPhi=30\r\n");
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Clay", "Sand"}));
    EXPECT_EQ(list.GetSoil(1)->SoilPhi, 30.0);
    // The missing end line is reported once, although the soil itself is kept.
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{"InputFile ReadError"});
}

TEST_F(SoilListTest, AFailingSoilStaysAndTheNextIsRead)
{
    TDSoilList list;
    // Peat's third value is no number and its end line is missing too, so the reader meets Sand's
    // "[SOIL]" line while still inside Peat.
    ReadBody(list,
             "    3 = number of items\r\n"
             "[SOIL]\r\nClay\r\nSoilPhi=20\r\n[END OF SOIL]\r\n"
             "[SOIL]\r\nPeat\r\nSoilPhi=5\r\nSoilGamDry=x\r\n"
             "[SOIL]\r\nSand\r\nSoilPhi=30\r\n[END OF SOIL]\r\n");
    // The failing soil keeps what it read; the next one begins where it stopped.
    ASSERT_GE(list.Count(), 2);
    EXPECT_EQ(list.GetSoil(1)->Name(), "Peat");
    EXPECT_EQ(list.GetSoil(1)->SoilPhi, 5.0);
    // The failed value leaves the field at its default of 0.01, the same as in a new soil.
    EXPECT_EQ(list.GetSoil(1)->SoilGamDry, 0.01);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetSoil(2)->Name(), "Sand");
    EXPECT_EQ(list.GetSoil(2)->SoilPhi, 30.0);
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{"InputFile ReadError"});
}

TEST_F(SoilListTest, ACountThatIsNoNumberFailsAfterTheOldSoilsWentAway)
{
    TDSoilList list;
    Add(list, "Old");
    // The old soils are removed before the count is parsed, so a bad count leaves an empty list
    // rather than the previous content.
    EXPECT_THROW(ReadBody(list, "many = number of items\r\n"), EInOutError);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(DecimalSeparator(), '.');

    // The read forces '.' while it runs and puts the caller's separator back, also when it fails.
    const TDecimalSeparatorGuard comma(',');
    EXPECT_THROW(ReadBody(list, "many = number of items\r\n"), EInOutError);
    EXPECT_EQ(DecimalSeparator(), ',');
    // The text always uses '.', so 20.5 must parse although the caller's separator is ',' at this
    // moment.
    ReadBody(list, "    1 = number of items\r\n[SOIL]\r\nClay\r\nSoilPhi=20.5\r\n[END OF SOIL]\r\n");
    EXPECT_EQ(DecimalSeparator(), ',');
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetSoil(0)->SoilPhi, 20.5);
}

// The soils of a geometry file are read at the soil version of the file's version block, so
// that older data are converted as the soil reader converts them; the last collection wins.
TEST_F(SoilListTest, AGeometryFilesCollectionIsReadAtItsOwnVersion)
{
    // The stored type 1 is the probe: it comes back as 2 if the reader converts old data and as 1
    // if it does not.
    const std::string collection =
        "[SOIL COLLECTION]\r\n    1 = number of items\r\n"
        "[SOIL]\r\nPeat\r\nSoilPreconIsotacheType=1\r\n[END OF SOIL]\r\n"
        "[END OF SOIL COLLECTION]\r\n";
    const std::string geometry =
        "[GEOMETRY DATA]\r\n[POINTS]\r\n    1  - Number of geometry points -\r\n"
        "       1          0.000          0.000          0.000\r\n[END OF POINTS]\r\n"
        "[END OF GEOMETRY DATA]\r\n";
    struct TCase {
        const char* Name;
        std::string Text;
        std::uint8_t Isotache;
    };
    // Soil version 1000 calls for the conversion, 1001 does not. Without a version block the data
    // count as current, so 1 stays 1; that case also puts the collection after the geometry to
    // show that the order of sections does not matter.
    const TCase cases[] = {
        {"old data",
         "[VERSION]\r\nSoil=1000\r\nGeometry=1000\r\n[END OF VERSION]\r\n" + collection + geometry, 2},
        {"current data", "[VERSION]\r\nSoil=1001\r\n[END OF VERSION]\r\n" + collection + geometry, 1},
        {"no version block, collection last", geometry + collection, 1},
    };
    const TTestFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each file opens with another collection holding "First", placed ahead of the case's own
        // text. Both "First" and the "Old" soil added below must be gone once the later collection
        // is read.
        PutFile(folder.Path() + "soils.sti",
                "[SOIL COLLECTION]\r\n    1 = number of items\r\n[SOIL]\r\nFirst\r\n"
                "[END OF SOIL]\r\n[END OF SOIL COLLECTION]\r\n" +
                    c.Text);
        TDSoilList list;
        Add(list, "Old");
        TDGeometry read;
        ASSERT_TRUE(read.LoadFromFile(folder.Path() + "soils.sti", &list, TDSoilList::GetSoilFileVersion()));
        ASSERT_EQ(Names(list), std::vector<std::string>{"Peat"});
        EXPECT_EQ(list.GetSoil(0)->SoilPreconIsotacheType, c.Isotache);
        // The single point shows that the geometry was read as well, and not skipped over in the
        // search for soils.
        EXPECT_EQ(read.PointCount(), 1);
    }
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(SoilListTest, ProcessWideList)
{
    EXPECT_EQ(TDSoilList::GetSoilFileVersion(), 1001);
    InitializeKdSoilList();
    ASSERT_TRUE(GlobalSoilList);
    EXPECT_EQ(GlobalSoilList->Count(), 0);
    EXPECT_EQ(GlobalSoilList->SoilDefinition, nullptr);
    // The list is given a soil so that the shut-down has to free a filled list, not an empty one.
    GlobalSoilList->AddNew(-1);
    FinalizeKdSoilList();
    EXPECT_FALSE(GlobalSoilList);
    FinalizeKdSoilList();  // a second shut-down finds nothing to free
}

// Reads a collection body into List; answers the lines left after it, each followed by '|'.
std::string ReadBodyLeaving(TDSoilList& List, const std::string& Body)
{
    TextFile F;
    F.ResetText(Body, "body");
    std::int32_t version = TDSoilList::GetSoilFileVersion();
    List.ReadFromFile(F, version);
    // Whatever is left shows where the reader stopped. The '|' after each line makes even an empty
    // leftover line visible.
    std::string rest;
    while (!F.Eof()) rest += F.ReadLine() + "|";
    return rest;
}

// A soil section with the given value lines; End false leaves its end line out.
std::string Section(const std::string& Name, const std::string& Lines, bool End = true)
{
    return "[SOIL]\r\n" + Name + "\r\n" + Lines + (End ? "[END OF SOIL]\r\n" : "");
}

// The text that follows a collection in the tests below. Its "SoilPhi=99" is bait: a reader that
// runs on would take the value into the last soil or swallow the line, and either shows.
const std::string AfterCollection = "[END OF SOIL COLLECTION]\r\n[GEOMETRY DATA]\r\nSoilPhi=99\r\n";
// The same three lines as ReadBodyLeaving returns them. The collection's end line is among them
// because ReadFromFile stops before it and leaves it to the caller.
const std::string AfterCollectionRest = "[END OF SOIL COLLECTION]|[GEOMETRY DATA]|SoilPhi=99|";

// What a read soil must hold. Cohesion mostly stands after the spoiled value in the test texts, so
// 0 here means that the rest of the section was skipped.
struct TReadSoil {
    std::string Name;
    double Phi;
    double Cohesion;
};

void ExpectSoils(const TDSoilList& List, const std::vector<TReadSoil>& Expected)
{
    // The count is asserted first, as the loop indexes Expected by the list's positions. The
    // assertion leaves only this function, so the calling test goes on to its next checks.
    ASSERT_EQ(List.Count(), static_cast<std::int32_t>(Expected.size()));
    for (std::int32_t i = 0; i < List.Count(); ++i) {
        SCOPED_TRACE(i);
        const TDSoil& soil = *List.GetSoil(i);
        EXPECT_EQ(soil.Name(), Expected[static_cast<std::size_t>(i)].Name);
        EXPECT_EQ(soil.SoilPhi, Expected[static_cast<std::size_t>(i)].Phi);
        EXPECT_EQ(soil.SoilCohesion, Expected[static_cast<std::size_t>(i)].Cohesion);
        EXPECT_EQ(soil.Number, i);
    }
}

TEST_F(SoilListTest, AFailedValueSkipsTheRestOfItsSoilAndTheNextIsReadWhole)
{
    struct Case {
        const char* What;
        std::string Body;
        std::vector<TReadSoil> Expected;
    };
    const std::string clay = Section("Clay", "SoilPhi=20\r\nSoilCohesion=4\r\n");
    const std::string sand = Section("Sand", "SoilPhi=30\r\nSoilCohesion=2\r\n");
    // "x", an empty value and "1;5" all count as failures. Peat keeps the SoilPhi of 5 read before
    // the bad line, while what follows is ignored: its cohesion stays 0, and the later "SoilPhi=6"
    // in the third case does not replace the 5.
    const Case cases[] = {
        {"first of two",
         "    2 = number of items\r\n" + Section("Peat", "SoilPhi=5\r\nSoilGamDry=x\r\nSoilCohesion=5\r\n") +
             sand,
         {{"Peat", 5, 0}, {"Sand", 30, 2}}},
        {"last of two",
         "    2 = number of items\r\n" + clay +
             Section("Peat", "SoilPhi=5\r\nSoilGamDry=\r\nSoilCohesion=5\r\n"),
         {{"Clay", 20, 4}, {"Peat", 5, 0}}},
        {"middle of three",
         "    3 = number of items\r\n" + clay +
             Section("Peat", "SoilPhi=5\r\nSoilGamDry=1;5\r\nSoilCohesion=5\r\nSoilPhi=6\r\n") + sand,
         {{"Clay", 20, 4}, {"Peat", 5, 0}, {"Sand", 30, 2}}},
        {"middle of three without its end line",
         "    3 = number of items\r\n" + clay +
             Section("Peat", "SoilPhi=5\r\nSoilGamDry=x\r\nSoilCohesion=5\r\n", false) + sand,
         {{"Clay", 20, 4}, {"Peat", 5, 0}, {"Sand", 30, 2}}},
        // No bad value: the next section's first line is the first line that is none.
        {"middle of three cut short",
         "    3 = number of items\r\n" + clay + Section("Peat", "SoilPhi=5\r\n", false) + sand,
         {{"Clay", 20, 4}, {"Peat", 5, 0}, {"Sand", 30, 2}}},
        {"last of two cut short",
         "    2 = number of items\r\n" + clay + Section("Peat", "SoilPhi=5\r\n", false),
         {{"Clay", 20, 4}, {"Peat", 5, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ClearShownMessages();
        TDSoilList list;
        // The remainder is the same in every case. That matters most where the last soil lacks its
        // end line, since looking for it must not consume the end line of the collection.
        EXPECT_EQ(ReadBodyLeaving(list, c.Body + AfterCollection), AfterCollectionRest);
        ExpectSoils(list, c.Expected);
        // One message per damaged soil: neither the skipped lines nor the soils after it may add
        // another.
        EXPECT_EQ(ShownMessages(), std::vector<std::string>{"InputFile ReadError"});
    }
}

TEST_F(SoilListTest, ACountBeyondTheSoilsStopsAtTheCollectionsEndLine)
{
    const std::string clay = Section("Clay", "SoilPhi=20\r\n");
    const std::string peat = Section("Peat", "SoilPhi=5\r\n");
    const std::string sand = Section("Sand", "SoilPhi=30\r\n");
    // Counts of 3, 40 and 1 stand against two, three and no sections. In the last case the first
    // line after the count is already the collection's end line.
    const std::pair<std::string, std::vector<TReadSoil>> cases[] = {
        {"    3 = number of items\r\n" + clay + sand, {{"Clay", 20, 0}, {"Sand", 30, 0}}},
        {"   40 = number of items\r\n" + clay + peat + sand,
         {{"Clay", 20, 0}, {"Peat", 5, 0}, {"Sand", 30, 0}}},
        {"    1 = number of items\r\n", {}},
    };
    for (const auto& [body, expected] : cases) {
        // The count fills the first five characters, which is enough to tell the cases apart in a
        // failure message.
        SCOPED_TRACE(body.substr(0, 5));
        TDSoilList list;
        Add(list, "Old");
        EXPECT_EQ(ReadBodyLeaving(list, body + AfterCollection), AfterCollectionRest);
        ExpectSoils(list, expected);
        // A count that is too high is tolerated silently, unlike a damaged soil. The old soil is
        // gone even when no section replaces it.
        EXPECT_TRUE(ShownMessages().empty());
    }
}

TEST_F(SoilListTest, ASoilThatCannotBeWrittenLeavesNoLineAndIsNotCounted)
{
    struct Case {
        const char* What;
        std::function<void(TDSoil&)> Spoil;
    };
    // Each change makes one value impossible to write: 1e20 does not fit the integer format of
    // SoilLam1, and NaN and infinity are no finite numbers.
    const Case cases[] = {
        {"beyond an integer format", [](TDSoil& S) { S.SoilLam1 = 1e20; }},
        {"NaN", [](TDSoil& S) { S.SoilPhi = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinity", [](TDSoil& S) { S.SoilPhi = -std::numeric_limits<double>::infinity(); }},
    };
    // Added before any list uses the definition, so SoilLam1 comes last in each written soil,
    // where an untouched soil shows its default of 50.
    Keys.AddKey("SoilLam1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ClearShownMessages();
        TDSoilList source;
        source.SetSoilDefinition(&Keys);
        Add(source, "Clay").SoilPhi = 20;
        // The unwritable soil sits between two good ones, so the test covers both what was written
        // before it and what comes after.
        c.Spoil(Add(source, "Peat"));
        Add(source, "Sand").SoilPhi = 30;

        TextFile out;
        out.RewriteText("out");
        source.WriteToFile(out, TDSoilList::GetSoilFileVersion());
        out.WriteLine("[GEOMETRY DATA]");
        // The count says 2 although the list holds three soils, and it stands before them, so
        // failures must be known by the time it is final. Not even Peat's header or the lines
        // ahead of the bad value may appear. Sand keeps DefaultColor(3), given for its place in
        // the list when it was added.
        EXPECT_EQ(out.Text(),
                  "[SOIL COLLECTION]\r\n"
                  "    2 = number of items\r\n"
                  "[SOIL]\r\nClay\r\nSoilColor=" +
                      IntToStr(DefaultColor(1)) +
                      "\r\nSoilPhi=20.00\r\nSoilIsAquifer=0\r\nSoilLam1=50\r\n[END OF SOIL]\r\n"
                      "[SOIL]\r\nSand\r\nSoilColor=" +
                      IntToStr(DefaultColor(3)) +
                      "\r\nSoilPhi=30.00\r\nSoilIsAquifer=0\r\nSoilLam1=50\r\n[END OF SOIL]\r\n"
                      "[END OF SOIL COLLECTION]\r\n[GEOMETRY DATA]\r\n");
        EXPECT_EQ(ShownMessages(), std::vector<std::string>{"InputFile WriteError"});

        // What was written reads back whole, and the section after it stays.
        TDSoilList target;
        const std::string text = out.Text();
        // Cutting after the first line break drops the "[SOIL COLLECTION]" line, since the reader
        // expects to start at the count.
        EXPECT_EQ(ReadBodyLeaving(target, text.substr(text.find("\r\n") + 2)),
                  "[END OF SOIL COLLECTION]|[GEOMETRY DATA]|");
        ExpectSoils(target, {{"Clay", 20, 0}, {"Sand", 30, 0}});
        // Still the single message from writing, so reading the result back reported nothing.
        EXPECT_EQ(ShownMessages(), std::vector<std::string>{"InputFile WriteError"});
    }
}

TEST_F(SoilListTest, AProfileTakesItsColoursFromASoilList)
{
    TDSoilList list;
    Add(list, "Clay").SoilColor = 0x0000FF;
    Add(list, "Sand");
    // A soil without a name gets a colour of its own, so that asking for "" would show green if
    // empty names were matched; the answer must be white.
    Add(list, "").SoilColor = 0x00FF00;
    TDGeometry1D profile;
    // The profile only points at the list, which is declared first and therefore outlives it.
    profile.SoilList = &list;
    EXPECT_EQ(profile.GetSoilColor("CLAY"), 0x0000FF);
    EXPECT_EQ(profile.GetSoilColor("sand"), DefaultColor(2));
    // No such soil: white, not the colour the base profile gives a sand or a clay by name.
    EXPECT_EQ(profile.GetSoilColor("Zand"), SoilColorWhite);
    EXPECT_EQ(profile.GetSoilColor("Klei"), SoilColorWhite);
    EXPECT_EQ(profile.GetSoilColor(""), SoilColorWhite);
    // The colour is changed after the profile has already been asked for it: the next query must
    // see the new value, so colours are looked up each time and not remembered.
    list.GetSoil(1)->SoilColor = 0x123456;
    EXPECT_EQ(profile.GetSoilColor("Sand"), 0x123456);
}

}  // namespace
