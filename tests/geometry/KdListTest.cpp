/*
 * Exercises an owning list of named objects through a small item and list type made for these
 * tests, whose items count themselves and can be told to fail. Most tests fill a list by name, run
 * one operation and compare the names that remain, often from a table of cases. The text tests
 * pass strings through in-memory files and look at the items, the lines left unread and the
 * messages shown. The item counter and the shown messages outlive a single test, so a test that
 * checks them resets them first.
 */
#include "KdList.h"
#include "TestSupport.h"

#include "KdStrings.h"
#include "MessageSink.h"
#include "RunTime.h"
#include "TextFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

using ::testing::ElementsAre;

// Raised by the item constructor and lowered by its destructor, so a leaked or doubly freed item
// shows as a wrong count.
int LiveItems = 0;

// A name line and a value line; a value that is no integer fails the read after the whole
// line was taken, so the next item starts on its own line.
class TTestItem : public TDObject {
public:
    explicit TTestItem(std::string Name = std::string(), int Value = 0) : Value(Value)
    {
        // Assigned in the body because FName belongs to the base class and cannot stand in this
        // initializer list.
        FName = std::move(Name);
        ++LiveItems;
    }
    ~TTestItem() override { --LiveItems; }

    // The base takes the name before the value is parsed. When StrToInt throws, the item therefore
    // already has its new name, while Value keeps what it had.
    void ReadFromFile(TextFile& F, std::int32_t& Version) override
    {
        TDObject::ReadFromFile(F, Version);
        // Recorded in the middle of the read, because the list puts the separator back before a
        // test could look at it.
        SeparatorWhileRead = DecimalSeparator();
        Value = StrToInt(F.ReadLine());
    }
    void WriteToFile(TextFile& F, std::int32_t Version) override
    {
        // Thrown before the name line is written, so a failing item leaves no half of itself in
        // the output.
        if (FailWrite) throw Exception("disk full");
        TDObject::WriteToFile(F, Version);
        F.WriteLine(IntToStr(Value));
    }

    int Value;
    bool FailWrite = false;
    char SeparatorWhileRead = '?';
};

class TTestList : public TDList {
public:
    // Index -1 appends a blank item and a valid index appends a copy of that item at the end, not
    // beside it. AddItem answers the new position, which Item turns into the pointer returned.
    TDObject* AddNew(std::int32_t Index) override
    {
        if (Index == -1) return Item(AddItem(std::make_unique<TTestItem>()));
        if (Index < 0 || Index >= Count()) return nullptr;
        return Item(AddItem(Copy(Index)));
    }
    void InsertCopy(std::int32_t Index) override
    {
        // Checked here because InsertItem and GetItem raise for a bad index, whereas this method
        // is to do nothing.
        if (Index < 0 || Index >= Count()) return;
        InsertItem(Index, Copy(Index));
    }

    // The cast is unchecked and holds only while the list contains nothing but TTestItem objects.
    // A bad index raises in GetItem before the cast.
    TTestItem* Item(std::int32_t Index) const { return static_cast<TTestItem*>(GetItem(Index)); }
    void Add(const std::string& Name, int Value = 0) { AddItem(std::make_unique<TTestItem>(Name, Value)); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < Count(); ++i) names.push_back(GetItem(i)->Name());
        return names;
    }

private:
    // Carries over the name and the value only; Number and the flags of the copy start at their
    // defaults.
    std::unique_ptr<TTestItem> Copy(std::int32_t Index) const
    {
        return std::make_unique<TTestItem>(Item(Index)->Name(), Item(Index)->Value);
    }
};

void Fill(TTestList& List, const std::vector<std::string>& Names)
{
    for (const std::string& n : Names) List.Add(n);
}

std::string WrittenText(TDList& List)
{
    TextFile f;
    f.RewriteText();
    List.WriteToFile(f, 0);
    return f.Text();
}

// Appends to what List already holds, and lets exceptions from the count line through to the
// caller.
void ReadText(TDList& List, std::string Text)
{
    TextFile f;
    f.ResetText(std::move(Text), "items.txt");
    std::int32_t version = 0;
    List.ReadFromFile(f, version);
}

// --- Current index and ownership -------------------------------------------------------------

TEST(TDList, CurrentIndexFollowsEachOperationsOwnRule)
{
    struct Case {
        const char* What;
        int Current;
        std::function<void(TTestList&)> Action;
        int ExpectedCurrent;
        std::vector<std::string> ExpectedNames;
    };
    // RemoveItem takes a pointer where Delete takes an index, so the remove cases look their item
    // up first. They capture this lambda by reference, so it has to stay in the same scope as the
    // table.
    auto item = [](TTestList& L, int I) { return L.GetItem(I); };
    // Inserting or deleting by index keeps the current item current: with C current at 2, deleting
    // A gives 1. RemoveItem does not shift, so removing A leaves 2, which is beyond the two items
    // left. FreeItems likewise leaves the index alone, while DeleteAllItems sets it to -1.
    const std::vector<Case> cases = {
        {"insert before the current",
         0,
         [](TTestList& L) { L.InsertItem(0, std::make_unique<TTestItem>("N")); },
         1,
         {"N", "A", "B", "C"}},
        {"insert after the current",
         1,
         [](TTestList& L) { L.InsertItem(2, std::make_unique<TTestItem>("N")); },
         1,
         {"A", "B", "N", "C"}},
        {"insert without a current",
         -1,
         [](TTestList& L) { L.InsertItem(0, std::make_unique<TTestItem>("N")); },
         -1,
         {"N", "A", "B", "C"}},
        {"delete before the current", 2, [](TTestList& L) { L.Delete(0).reset(); }, 1, {"B", "C"}},
        {"delete the current", 1, [](TTestList& L) { L.Delete(1).reset(); }, -1, {"A", "C"}},
        {"delete after the current", 0, [](TTestList& L) { L.Delete(2).reset(); }, 0, {"A", "B"}},
        {"remove before the current: not shifted",
         2,
         [&](TTestList& L) { L.RemoveItem(item(L, 0)).reset(); },
         2,
         {"B", "C"}},
        {"remove the current", 1, [&](TTestList& L) { L.RemoveItem(item(L, 1)).reset(); }, -1, {"A", "C"}},
        {"delete the current item", 1, [](TTestList& L) { L.DeleteCurrent(); }, -1, {"A", "C"}},
        {"delete current without one", -1, [](TTestList& L) { L.DeleteCurrent(); }, -1, {"A", "B", "C"}},
        {"delete current beyond the items", 3, [](TTestList& L) { L.DeleteCurrent(); }, 3, {"A", "B", "C"}},
        {"free the items", 2, [](TTestList& L) { L.FreeItems(); }, 2, {}},
        {"delete all items", 1, [](TTestList& L) { L.DeleteAllItems(); }, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTestList list;
        Fill(list, {"A", "B", "C"});
        // Set after filling, so that adding the items has no say in the starting index.
        list.CurrentIndex = c.Current;
        c.Action(list);
        EXPECT_EQ(list.CurrentIndex, c.ExpectedCurrent);
        EXPECT_EQ(list.Names(), c.ExpectedNames);
    }
}

TEST(TDList, ANewListHasCurrentIndexZeroAndDeleteCurrentDoesNothing)
{
    TTestList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CurrentIndex, 0);
    // Index 0 is not below the count of 0, so there is nothing to delete, and the index is not set
    // to -1 either.
    list.DeleteCurrent();
    EXPECT_EQ(list.CurrentIndex, 0);
}

TEST(TDList, ABadIndexRaisesAndChangesNothing)
{
    TTestList list;
    Fill(list, {"A", "B", "C"});
    // Neither 0 nor -1, so a shift or a reset made before the index check would show at the end.
    list.CurrentIndex = 2;
    EXPECT_EQ(MessageOf<EListError>([&] { list.Delete(3).reset(); }), "List index out of bounds (3)");
    EXPECT_EQ(MessageOf<EListError>([&] { list.Delete(-1).reset(); }), "List index out of bounds (-1)");
    EXPECT_EQ(MessageOf<EListError>([&] { list.GetItem(3); }), "List index out of bounds (3)");
    EXPECT_EQ(MessageOf<EListError>([&] { list.InsertItem(4, std::make_unique<TTestItem>("N")); }),
              "List index out of bounds (4)");
    EXPECT_EQ(MessageOf<EListError>([&] { list.MakeNameUnique(5); }), "List index out of bounds (5)");
    EXPECT_EQ(list.CurrentIndex, 2);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(TDList, OwnsItsItemsUntilTheyAreTakenOut)
{
    LiveItems = 0;
    std::unique_ptr<TDObject> taken;
    {
        TTestList list;
        Fill(list, {"A", "B", "C", "D"});
        EXPECT_EQ(LiveItems, 4);
        // Delete hands ownership to the caller: A is out of the list but still alive. Freeing B
        // next therefore brings the counter from 4 to 3, not to 2.
        taken = list.Delete(0);
        list.RemoveAndFreeItem(list.GetItem(0));
        EXPECT_EQ(LiveItems, 3);
        // An object the list does not hold is not the list's to free.
        TTestItem stranger("X");
        // The stranger lives on the stack, so freeing it through the list would be undefined
        // behaviour.
        list.RemoveAndFreeItem(&stranger);
        EXPECT_EQ(list.Count(), 2);
        // A null item is refused without raising: AddItem answers -1 in place of an index and
        // InsertItem leaves the list as it was.
        EXPECT_EQ(list.AddItem(nullptr), -1);
        list.InsertItem(0, nullptr);
        EXPECT_EQ(list.Count(), 2);
    }
    // The list freed C and D as it went out of scope and the stranger ended with the block, so
    // only A is left, held by taken.
    EXPECT_EQ(LiveItems, 1);
    EXPECT_EQ(taken->Name(), "A");
    taken.reset();
    EXPECT_EQ(LiveItems, 0);

    auto owned = std::make_unique<TTestList>();
    owned->Add("A");
    // Takes the pointer by reference and leaves it null, which is what makes the second call below
    // possible.
    TDList::FreeWithItems(owned);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(LiveItems, 0);
    TDList::FreeWithItems(owned);  // nothing for none
}

TEST(TDList, AddNewAndInsertCopyWithoutSuchAnItemDoNothing)
{
    TTestList list;
    Fill(list, {"A"});
    EXPECT_EQ(list.AddNew(1), nullptr);
    list.InsertCopy(1);
    EXPECT_EQ(list.Count(), 1);
    list.InsertCopy(0);
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "A"}));
}

// --- Names and look-ups ----------------------------------------------------------------------

TEST(TDList, NamingRules)
{
    struct Case {
        const char* What;
        std::vector<std::string> Names;
        std::function<void(TTestList&)> Action;
        std::vector<std::string> Expected;
    };
    // A clash gets one more than the largest suffix in use: Sand beside Sand (7) becomes Sand (8),
    // and a lone plain Clay leads to Clay (1). For number names, 1, 2, 4 give 3 as the first free
    // and 5 as the next. The first free number counts the item's own name but not the last one:
    // item 0 of 2, 1, x becomes 3, and the x raises nothing.
    const std::vector<Case> cases = {
        {"unique ignores case",
         {"Clay", "clay (2)", "CLAY"},
         [](TTestList& L) { L.MakeNameUnique(2); },
         {"Clay", "clay (2)", "CLAY (3)"}},
        {"set unique minds case",
         {"Clay", "clay (2)", "CLAY (3)"},
         [](TTestList& L) { L.SetUniqueName(2, "CLAY"); },
         {"Clay", "clay (2)", "CLAY"}},
        {"set unique drops a needless suffix",
         {"Clay", "Peat"},
         [](TTestList& L) { L.SetUniqueName(1, "Sand (4)"); },
         {"Clay", "Sand"}},
        {"set unique above the largest",
         {"Sand", "Sand (7)", "x"},
         [](TTestList& L) { L.SetUniqueName(2, "Sand"); },
         {"Sand", "Sand (7)", "Sand (8)"}},
        {"set unique ignores the item's own name",
         {"Sand (5)"},
         [](TTestList& L) { L.SetUniqueName(0, "Sand"); },
         {"Sand"}},
        {"unique keeps a name without a clash",
         {"Clay", "Peat (7)"},
         [](TTestList& L) { L.MakeNameUnique(1); },
         {"Clay", "Peat (7)"}},
        {"empty takes the previous name",
         {"Clay", ""},
         [](TTestList& L) { L.MakeNameUnique(1); },
         {"Clay", "Clay (1)"}},
        {"empty first takes the next name",
         {"", "Sand (2)"},
         [](TTestList& L) { L.MakeNameUnique(0); },
         {"Sand (3)", "Sand (2)"}},
        {"first free number",
         {"1", "2", "4", ""},
         [](TTestList& L) { L.SetFirstFreeNumberName(3); },
         {"1", "2", "4", "3"}},
        {"next number",
         {"1", "2", "4", ""},
         [](TTestList& L) { L.SetNextNumberName(3); },
         {"1", "2", "4", "5"}},
        {"next number counts the item itself",
         {"1", "9"},
         [](TTestList& L) { L.SetNextNumberName(0); },
         {"10", "9"}},
        {"first free never looks at the last item",
         {"2", "1", "x"},
         [](TTestList& L) { L.SetFirstFreeNumberName(0); },
         {"3", "1", "x"}},
        {"first free looks at the item itself",
         {"1", "2", "3"},
         [](TTestList& L) { L.SetFirstFreeNumberName(2); },
         {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TTestList list;
        Fill(list, c.Names);
        c.Action(list);
        EXPECT_EQ(list.Names(), c.Expected);
    }
}

TEST(TDList, AnEmptyOnlyItemIsNamedNewInTheInterfaceLanguage)
{
    const std::pair<int, const char*> cases[] = {
        {LanguageEnglish, "New"}, {LanguageDutch, "Nieuw"}, {LanguageFrench, "Nouveau"}};
    for (const auto& [language, expected] : cases) {
        TLanguageGuard guard(language);
        TTestList list;
        Fill(list, {""});
        // With no neighbour to take a name from, the empty item gets a word in the language set
        // above.
        list.MakeNameUnique(0);
        EXPECT_EQ(list.GetItem(0)->Name(), expected);
    }
}

TEST(TDList, NumberNamesRaiseForANameThatIsNoIntegerAndRenameNothing)
{
    TTestList list;
    // Clay stands in the middle on purpose: SetFirstFreeNumberName does not look at the last name,
    // so there it would not raise.
    Fill(list, {"1", "Clay", ""});
    EXPECT_EQ(MessageOf<EConvertError>([&] { list.SetNextNumberName(2); }),
              "'Clay' is not a valid integer value");
    EXPECT_EQ(MessageOf<EConvertError>([&] { list.SetFirstFreeNumberName(2); }),
              "'Clay' is not a valid integer value");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"1", "Clay", ""}));
}

TEST(TDList, FindsByNameIgnoringAsciiCaseOnlyAndByNumber)
{
    TTestList list;
    // The bytes C3 A4 are ä in UTF-8. The letter after a hex escape must not be a hex digit, or it
    // would become part of the escape; the r here is none.
    Fill(list, {"clay", "sand", "\xC3\xA4rde", "sand"});
    list.GetItem(0)->Number = 4;
    // Two items are called sand, and the first one is found.
    EXPECT_EQ(list.FindByName("SAND"), list.GetItem(1));
    EXPECT_EQ(list.FindByName("\xC3\x84RDE"), nullptr);  // Ä is no ASCII letter
    EXPECT_EQ(list.FindByName("\xC3\xA4RDE"), list.GetItem(2));
    EXPECT_EQ(list.FindByName("peat"), nullptr);
    EXPECT_EQ(list.FindByNumber(4), list.GetItem(0));
    // Items keep Number -1 until one is set, so the first match is item 1, as item 0 now has 4.
    EXPECT_EQ(list.FindByNumber(-1), list.GetItem(1));
    EXPECT_EQ(list.FindByNumber(7), nullptr);
    // Tells the two sand items apart by pointer; a search by name would give 1.
    EXPECT_EQ(list.IndexOfItem(list.GetItem(3)), 3);
}

// --- Text form --------------------------------------------------------------------------------

TEST(TDList, AnEmptyListWritesOnlyTheCountLineAndReadsBackAsNothing)
{
    TTestList list;
    const std::string text = WrittenText(list);
    EXPECT_EQ(text, "    0 = number of items\r\n");
    ReadText(list, text);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TDList, ReadingAppendsItemsNumberedByPosition)
{
    TTestList list;
    // Two items are present beforehand, so the item read as number i lands at index 2 + i: Item 0
    // is at index 2 with Number 0.
    Fill(list, {"old 1", "old 2"});
    std::string text = "   12 = number of items\r\n";
    // The blanks and the tab around each name are there to be trimmed by the read.
    for (int i = 0; i < 12; ++i) text += " \tItem " + IntToStr(i) + " \r\n" + IntToStr(i * 10) + "\r\n";
    {
        // A comma outside the read makes the point recorded by each item proof that the list
        // switches the separator, and the check after the read proof that it switches back.
        const TDecimalSeparatorGuard comma(',');
        ReadText(list, text);
        EXPECT_EQ(DecimalSeparator(), ',');
    }
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list.GetItem(0)->Number, -1);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const TTestItem* item = list.Item(2 + i);
        EXPECT_EQ(item->Name(), "Item " + IntToStr(i));
        EXPECT_EQ(item->Value, i * 10);
        EXPECT_EQ(item->Number, i);
        EXPECT_EQ(item->SeparatorWhileRead, '.');
    }
}

TEST(TDList, ABadCountLineRaisesAndRestoresTheSeparator)
{
    // A count that is negative or the largest 32-bit integer is refused outright, before any item
    // is read.
    const std::pair<const char*, const char*> cases[] = {
        {"three = number of items\r\nA\r\n1\r\n", "Invalid numeric format"},
        {"", "Read beyond end of file"},
        {"   -1 = number of items\r\n", "Invalid number of items (-1)"},
        {"2147483647 = number of items\r\n", "Invalid number of items (2147483647)"},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        TTestList list;
        const TDecimalSeparatorGuard comma(',');
        // The text is captured by an explicit copy because a lambda in C++17 may not capture a
        // structured binding by name.
        EXPECT_THAT(MessageOf<EInOutError>([&, text = text] { ReadText(list, text); }),
                    ::testing::HasSubstr(message));
        EXPECT_EQ(DecimalSeparator(), ',');
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(TDList, ACountBeyondTheItemsStopsAtTheEndOfTheText)
{
    TTestList list;
    // The blank line before the count is skipped. Of the five items announced two are there, and
    // the end of the text ends the read without an exception.
    ReadText(list, "\r\n    5 = number of items\r\nA\r\n1\r\nB\r\n2\r\n");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "B"}));
}

TEST(TDList, AFailingItemIsReportedAndTheNextOneStillRead)
{
    ClearShownMessages();
    TTestList list;
    // The value line of B is used up before it fails to parse, so C starts on its own line. B
    // stays in the list under its name and keeps its number 1.
    ReadText(list, "    3 = number of items\r\nA\r\n1\r\nB\r\nnot a number\r\nC\r\n3\r\n");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list.Item(2)->Value, 3);
    EXPECT_EQ(list.Item(1)->Number, 1);
    EXPECT_THAT(ShownMessages(), ElementsAre("InputFile ReadError"));

    ClearShownMessages();
    list.Item(1)->FailWrite = true;
    // The count line still says 3 although B is left out, because the count covers the items held,
    // not those written successfully.
    EXPECT_EQ(WrittenText(list), "    3 = number of items\r\nA\r\n1\r\nC\r\n3\r\n");
    EXPECT_THAT(ShownMessages(), ElementsAre("InputFile WriteError"));
    ClearShownMessages();
}

TEST(TDList, StringsRoundTrip)
{
    TTestList list;
    list.Add("Clay", 12);
    // An empty name must survive as an empty line; if it were dropped, the -3 would be read as the
    // name.
    list.Add("", -3);
    list.Add("Sand (2)", 0);
    // Filled beforehand to show that saving replaces the contents and does not append.
    std::vector<std::string> strings = {"left over"};
    std::int32_t version = 7;
    list.SaveToStrings(strings, version);
    EXPECT_THAT(strings, ElementsAre("    3 = number of items", "Clay", "12", "", "-3", "Sand (2)", "0"));

    TTestList copy;
    copy.LoadFromStrings(strings, version);
    ASSERT_EQ(copy.Names(), list.Names());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(copy.Item(i)->Value, list.Item(i)->Value);

    std::vector<std::string> bad = {"x"};
    EXPECT_THROW(copy.LoadFromStrings(bad, version), EInOutError);
    // The count line is rejected before the list is touched, so a failed load keeps the items
    // already there.
    EXPECT_EQ(copy.Count(), 3);
}

TEST(TDObject, NameLineAndSkipNameLine)
{
    TTestItem item("Clay", 5);
    // Without a name line the value is the whole text form, so reading takes the first line as the
    // value and leaves the name alone.
    item.SkipNameLine = true;
    TextFile out;
    out.RewriteText();
    item.WriteToFile(out, 0);
    EXPECT_EQ(out.Text(), "5\r\n");

    TextFile in;
    in.ResetText("7\r\n");
    std::int32_t version = 0;
    EXPECT_TRUE(item.TryReadFromFile(in, version));
    EXPECT_EQ(item.Name(), "Clay");
    EXPECT_EQ(item.Value, 7);

    TTestItem copy("Other", 1);
    copy.Number = 3;
    // Assign brings over the name, while the number and the SkipNameLine flag stay those of the
    // target.
    copy.Assign(item);
    EXPECT_EQ(copy.Name(), "Clay");
    EXPECT_EQ(copy.Number, 3);
    EXPECT_FALSE(copy.SkipNameLine);
}

// Reads a list from Text and answers the lines left after it, each followed by '|'.
std::string ReadTextLeaving(TDList& List, std::string Text)
{
    // Keeps the file itself instead of calling ReadText, because the rest has to be read from the
    // very place where the list stopped.
    TextFile f;
    f.ResetText(std::move(Text), "items.txt");
    std::int32_t version = 0;
    List.ReadFromFile(f, version);
    std::string rest;
    while (!f.Eof()) rest += f.ReadLine() + "|";
    return rest;
}

TEST(TDList, ACountBeyondTheItemsStopsAtTheListsEndLineAndLeavesWhatFollows)
{
    struct Case {
        const char* What;
        std::string Count;
        std::string EndLine;
    };
    const Case cases[] = {
        {"count one too many", "    3", "[END OF ITEMS]"},
        {"count far too many", "  100", "[END OF ITEMS]"},
        {"end line with blanks, another case", "    5", "  [End of Items] \t"},
        {"exact count", "    2", "[END OF ITEMS]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ClearShownMessages();
        TTestList list;
        const std::string rest = ReadTextLeaving(
            list, c.Count + " = number of items\r\nA\r\n1\r\nB\r\n2\r\n" + c.EndLine + "\r\n[NEXT]\r\n7\r\n");
        EXPECT_EQ(list.Names(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(list.Item(1)->Value, 2);
        // The end line is recognised without being consumed, so the caller finds it unchanged,
        // blanks included, whether the count was too high or exact.
        EXPECT_EQ(rest, c.EndLine + "|[NEXT]|7|");
        // Stopping before the announced count is no error and shows no message.
        EXPECT_TRUE(ShownMessages().empty());
    }
    // A name that only looks like a section marker is still an item.
    TTestList list;
    // Neither line has both END OF and a section name after it, so both are taken as names and
    // nothing is left over.
    EXPECT_EQ(ReadTextLeaving(list, "    2 = number of items\r\n[END OF]\r\n1\r\n[ITEMS]\r\n2\r\n"), "");
    EXPECT_EQ(list.Names(), (std::vector<std::string>{"[END OF]", "[ITEMS]"}));
}

}  // namespace
