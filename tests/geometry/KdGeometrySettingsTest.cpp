/*
 * Checks how geometry settings and project settings keep their defaults, copy themselves and
 * travel to a registry store or a name=value file and back. A typical test fills one object with
 * values that differ from the defaults, writes it, reads a second object and compares the two
 * field by field. Registry tests pass their own store and product name to the constructor. One
 * test uses the process-wide store and version information instead, and has to set these up before
 * saving and free them afterwards. The process-wide settings objects likewise exist only between
 * their Initialize and Finalize calls.
 */
#include "KdGeometrySettings.h"

#include "IniFiles.h"
#include "KdProjectSettings.h"
#include "KdRegistry.h"
#include "KdVersionInfo.h"
#include "Registry.h"
#include "RegistryStore.h"
#include "RunTime.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vlk;

namespace {

// The key below the current user where values land when no subkey is given. The product name that
// the tests pass to the constructors is one part of this path, so the two must stay equal or the
// direct look-ups in the store find nothing.
const std::string Preferences = "Software\\Vandrel\\Lerk\\Preferences";

// Every stored field away from its default.
void ChangeEverything(TDGeometrySettings& S)
{
    // ViewValue is left out because it is not among the stored names; a test that needs it changed
    // sets it separately. The fractions used here (0.25, 80.125, -3.75) are exact in binary and
    // short in decimal, so a trip through text loses nothing.
    S.GridDistance = 0.25;
    S.SelectionAccuracy = 4.5;
    S.LimitLeft = -12.5;
    S.LimitRight = 80.125;
    S.LimitBottom = -3.75;
    S.LimitTop = 6.5;
    // Sets both ruler flags in one call. The store has a single "Rulers" value, so two different
    // flags could not come back as they were and the round trips would fail.
    S.SetRulers(false);
    S.Grid = false;
    S.Snap = true;
    S.InfoBar = false;
    S.Cursor = true;
    S.Origin = false;
    S.Deform = false;
    S.PointsOn = false;
    S.PointNumbersOn = true;
    S.AutoScale = false;
    S.LegendOn = false;
    S.LayerLabelsOn = false;
    S.LayerColorsOn = false;
    S.SettlementFactor = 250;
    S.LayerLabelsAs = 2;
}

// Compares the stored fields, with the two rulers taken separately although they share one stored
// value. ViewValue is not compared, since a written and reread object does not carry it. A new
// stored field has to be added here and in ChangeEverything, or a lost value goes unnoticed.
void ExpectEqualSettings(const TDGeometrySettings& A, const TDGeometrySettings& B)
{
    EXPECT_DOUBLE_EQ(A.GridDistance, B.GridDistance);
    EXPECT_DOUBLE_EQ(A.SelectionAccuracy, B.SelectionAccuracy);
    EXPECT_DOUBLE_EQ(A.LimitLeft, B.LimitLeft);
    EXPECT_DOUBLE_EQ(A.LimitRight, B.LimitRight);
    EXPECT_DOUBLE_EQ(A.LimitBottom, B.LimitBottom);
    EXPECT_DOUBLE_EQ(A.LimitTop, B.LimitTop);
    EXPECT_EQ(A.HorizontalRuler, B.HorizontalRuler);
    EXPECT_EQ(A.VerticalRuler, B.VerticalRuler);
    EXPECT_EQ(A.Grid, B.Grid);
    EXPECT_EQ(A.Snap, B.Snap);
    EXPECT_EQ(A.InfoBar, B.InfoBar);
    EXPECT_EQ(A.Cursor, B.Cursor);
    EXPECT_EQ(A.Origin, B.Origin);
    EXPECT_EQ(A.Deform, B.Deform);
    EXPECT_EQ(A.PointsOn, B.PointsOn);
    EXPECT_EQ(A.PointNumbersOn, B.PointNumbersOn);
    EXPECT_EQ(A.AutoScale, B.AutoScale);
    EXPECT_EQ(A.LegendOn, B.LegendOn);
    EXPECT_EQ(A.LayerLabelsOn, B.LayerLabelsOn);
    EXPECT_EQ(A.LayerColorsOn, B.LayerColorsOn);
    EXPECT_EQ(A.SettlementFactor, B.SettlementFactor);
    EXPECT_EQ(A.LayerLabelsAs, B.LayerLabelsAs);
}

// Spells the defaults out as numbers instead of comparing with a new object, so a changed default
// in the class shows up as a failure here. Unlike ExpectEqualSettings it includes ViewValue, which
// Reset puts back as well.
void ExpectDefaults(const TDGeometrySettings& S)
{
    EXPECT_DOUBLE_EQ(S.ViewValue, 0.5);
    EXPECT_DOUBLE_EQ(S.GridDistance, 1.0);
    EXPECT_DOUBLE_EQ(S.SelectionAccuracy, 2.0);
    EXPECT_DOUBLE_EQ(S.LimitLeft, -100.0);
    EXPECT_DOUBLE_EQ(S.LimitRight, 100.0);
    EXPECT_DOUBLE_EQ(S.LimitBottom, -20.0);
    EXPECT_DOUBLE_EQ(S.LimitTop, 20.0);
    EXPECT_TRUE(S.HorizontalRuler && S.VerticalRuler);
    EXPECT_TRUE(S.Grid);
    EXPECT_FALSE(S.Snap);
    EXPECT_TRUE(S.InfoBar);
    EXPECT_FALSE(S.Cursor);
    EXPECT_TRUE(S.Origin);
    EXPECT_TRUE(S.Deform);
    EXPECT_TRUE(S.PointsOn);
    EXPECT_FALSE(S.PointNumbersOn);
    EXPECT_TRUE(S.AutoScale);
    EXPECT_TRUE(S.LegendOn);
    EXPECT_TRUE(S.LayerLabelsOn);
    EXPECT_TRUE(S.LayerColorsOn);
    EXPECT_EQ(S.SettlementFactor, 1000);
    EXPECT_EQ(S.LayerLabelsAs, 0);
}

TEST(GeometrySettings, StartWithTheirDefaultsAndResetToThem)
{
    TRegistryStore store;
    TDGeometrySettings settings(store, "Lerk");
    ExpectDefaults(settings);
    ChangeEverything(settings);
    // ChangeEverything does not touch this field, so without this line the test could not tell
    // whether Reset restores 0.5.
    settings.ViewValue = 3;
    settings.Reset();
    ExpectDefaults(settings);
    // The process-wide instance is made with the defaults and reads nothing.
    InitializeKdGeometrySettings();
    // Stops the test before the dereference below if the instance was not made.
    ASSERT_TRUE(GeometrySettings);
    ExpectDefaults(*GeometrySettings);
    // Empties the global pointer again, so a later test does not find an instance left over from
    // this one.
    FinalizeKdGeometrySettings();
    EXPECT_FALSE(GeometrySettings);
}

TEST(GeometrySettings, AssignCopiesTheGeometryFieldsOnlyFromGeometrySettings)
{
    TRegistryStore store;
    TDGeometrySettings source(store, "Lerk");
    ChangeEverything(source);
    source.ViewValue = 0.75;
    TDGeometrySettings copy(store, "Lerk");
    copy.Assign(source);
    ExpectEqualSettings(copy, source);
    // Assign carries ViewValue too, although the registry and the files do not: copying covers
    // more fields than storing.
    EXPECT_DOUBLE_EQ(copy.ViewValue, 0.75);

    TDGraphSettings graph(store, "Lerk");
    graph.GridDistance = 7;
    TDGeometrySettings fromGraph(store, "Lerk");
    // True is the opposite of the default. If Assign reset the geometry fields when given plain
    // graph settings, this flag would fall back to false.
    fromGraph.PointNumbersOn = true;
    fromGraph.Assign(graph);
    // The part that both classes have in common is taken over: 7 replaces the default of 1. The
    // point number flag, which the source does not supply, keeps its value in the next check.
    EXPECT_DOUBLE_EQ(fromGraph.GridDistance, 7);
    EXPECT_TRUE(fromGraph.PointNumbersOn);
}

TEST(GeometrySettings, RoundTripThroughTheRegistryBelowASubKey)
{
    TTestFolder folder;
    const auto saved = TRegistryStore::InFolder(folder.Path());
    TRegistryStore& store = *saved;
    TDGeometrySettings written(store, "Lerk");
    ChangeEverything(written);
    written.WriteToRegistry("Geometry");
    // With a subkey given, the preferences key itself must stay free of the values; they belong
    // one level deeper.
    EXPECT_FALSE(store.GetValue(TRegistryRoot::CurrentUser, Preferences, "Grid Distance"));
    const std::string key = Preferences + "\\Geometry";
    const std::vector<std::string> names = store.ValueNames(TRegistryRoot::CurrentUser, key);
    // The comparison includes the order, so it also fixes the sequence in which the values are
    // written. Both rulers appear as one name, which gives 21 names for 22 fields.
    EXPECT_EQ(names, (std::vector<std::string>{"Grid Distance",
                                               "Selection accuracy",
                                               "Limit Left",
                                               "Limit Right",
                                               "Limit Bottom",
                                               "Limit Top",
                                               "Rulers",
                                               "Grid",
                                               "Snap",
                                               "InfoBar",
                                               "Cursor",
                                               "Origin",
                                               "Deform",
                                               "Points on",
                                               "Point numbers on",
                                               "Auto scale setting",
                                               "Legend on",
                                               "Layerlabels on",
                                               "Layercolors on",
                                               "Settlement factor",
                                               "Layerlabels as"}));
    // The types matter as well as the values: a number with a fraction, a switch and a whole
    // number each get their own registry type, even where an integer could hold a switch.
    EXPECT_EQ(store.GetValue(TRegistryRoot::CurrentUser, key, "Limit Right")->Type, TRegistryDataType::Float);
    EXPECT_EQ(store.GetValue(TRegistryRoot::CurrentUser, key, "Snap")->Type, TRegistryDataType::Boolean);
    EXPECT_EQ(store.GetValue(TRegistryRoot::CurrentUser, key, "Layerlabels as")->Type,
              TRegistryDataType::Integer);

    // Read back by a store that knows only the file.
    const auto reopened = TRegistryStore::InFolder(folder.Path());
    // The first store is still alive at this point. The values must therefore have reached the
    // folder by the time WriteToRegistry returned, not when the store is destroyed.
    TDGeometrySettings read(*reopened, "Lerk");
    read.ReadFromRegistry("Geometry");
    ExpectEqualSettings(read, written);

    // Without a subkey the values go to the preferences key itself, read back the same way.
    TDGeometrySettings plain(store, "Lerk");
    // Differs from the default of 1000, so the 5 found by the last check can only have come from
    // the store.
    plain.SettlementFactor = 5;
    plain.SaveToRegistry();
    TDGeometrySettings loaded(store, "Lerk");
    loaded.LoadFromRegistry();
    EXPECT_EQ(loaded.SettlementFactor, 5);
}

TEST(GeometrySettings, ReadsChangeOnlyWhatTheyFind)
{
    TRegistryStore store;
    TDGeometrySettings settings(store, "Lerk");
    ChangeEverything(settings);
    TDGeometrySettings expected(store, "Lerk");
    // Takes a snapshot of the changed values. The comparisons below can then tell a kept value
    // from one that fell back to its default.
    expected.Assign(settings);

    // The key does not exist in the empty store. Reading it is no error and leaves each field as
    // it was.
    settings.ReadFromRegistry("Missing");
    ExpectEqualSettings(settings, expected);

    TDRegistry registry(store);
    // The second argument lets the key be created, which is needed because the store starts empty.
    ASSERT_TRUE(registry.OpenKey(Preferences, true));
    // The key now holds this one value. Loading must change the factor from 250 to 42 and leave
    // the other fields alone, though their names are absent.
    registry.WriteInteger("Settlement factor", 42);
    settings.LoadFromRegistry();
    expected.SettlementFactor = 42;
    ExpectEqualSettings(settings, expected);
}

TEST(GeometrySettings, OneValueHoldsBothRulers)
{
    TRegistryStore store;
    TDGeometrySettings settings(store, "Lerk");
    // The horizontal ruler stays on, so the pair is mixed. GetRulers then answers false: it needs
    // both flags to be on, and that answer is what gets stored.
    settings.VerticalRuler = false;
    EXPECT_FALSE(settings.GetRulers());
    settings.SaveToRegistry();
    // A switch can be read through the Integer member, where off is 0.
    EXPECT_EQ(store.GetValue(TRegistryRoot::CurrentUser, Preferences, "Rulers")->Integer, 0);

    TDRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(Preferences, true));
    // One stored true turns both flags on, including the vertical ruler that was switched off
    // above.
    registry.WriteBool("Rulers", true);
    settings.LoadFromRegistry();
    EXPECT_TRUE(settings.HorizontalRuler && settings.VerticalRuler);

    // A missing "Rulers" keeps each ruler as it is.
    TMemIniFile ini;
    // Makes the flags differ before an empty file is read. If a missing name were replaced by the
    // answer of GetRulers and then set on both, the vertical ruler would turn off here.
    settings.HorizontalRuler = false;
    settings.ReadFromIni("Geometry", ini);
    EXPECT_FALSE(settings.HorizontalRuler);
    EXPECT_TRUE(settings.VerticalRuler);
    // Now the name is present, and its "1" overrides the mixed state of both flags.
    ini.WriteString("Geometry", "Rulers", "1");
    settings.ReadFromIni("Geometry", ini);
    EXPECT_TRUE(settings.HorizontalRuler && settings.VerticalRuler);
}

TEST(GeometrySettings, RoundTripThroughANameValueFileThatKeepsTheRest)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "lerk.ini";
    // Prepares a file with a foreign section, a foreign name inside the settings' own section and
    // an older Snap. Saving has to leave the first two alone and replace the third.
    PutFile(name, "[Printer]\r\nName=Office\r\n\r\n[Geometry]\r\nOwn value=keep me\r\nSnap=0\r\n");
    TRegistryStore store;
    TDGeometrySettings written(store, "Lerk");
    ChangeEverything(written);
    // Names already in the section keep their place and new ones follow after them. That is why
    // "Own value" and "Snap" lead the list checked below, although Snap otherwise comes after
    // Grid.
    written.SaveToIniFile("Geometry", name);

    TMemIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Printer", "Name", ""), "Office");
    EXPECT_EQ(ini.ReadString("Geometry", "Own value", ""), "keep me");
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Printer", "Geometry"}));
    // A new file's layout: the graph values in table order, the six switches, then the two
    // integers with the layer label kind first.
    EXPECT_EQ(ini.ReadSection("Geometry"), (std::vector<std::string>{"Own value",
                                                                     "Snap",
                                                                     "Grid Distance",
                                                                     "Selection accuracy",
                                                                     "Limit Left",
                                                                     "Limit Right",
                                                                     "Limit Bottom",
                                                                     "Limit Top",
                                                                     "Rulers",
                                                                     "Grid",
                                                                     "InfoBar",
                                                                     "Cursor",
                                                                     "Origin",
                                                                     "Deform",
                                                                     "Points on",
                                                                     "Point numbers on",
                                                                     "Auto scale setting",
                                                                     "Legend on",
                                                                     "Layerlabels on",
                                                                     "Layercolors on",
                                                                     "Layerlabels as",
                                                                     "Settlement factor"}));
    EXPECT_EQ(ini.ReadString("Geometry", "Limit Right", ""), "80.125");
    // The old text "0" was replaced where it stood; a second Snap line was not added.
    EXPECT_EQ(ini.ReadString("Geometry", "Snap", ""), "1");

    TDGeometrySettings read(store, "Lerk");
    read.LoadFromIniFile("Geometry", name);
    ExpectEqualSettings(read, written);
}

TEST(GeometrySettings, NameValueFilesUseADotWhateverTheProcessUses)
{
    TRegistryStore store;
    TDGeometrySettings settings(store, "Lerk");
    // A value with a fraction is needed here: the default of 1 would be written without any
    // separator and prove nothing.
    settings.GridDistance = 1.5;
    TMemIniFile ini;
    // Makes the whole process use a decimal comma until the end of the scope, when the guard puts
    // the earlier separator back.
    const TDecimalSeparatorGuard comma(',');
    settings.WriteToIni("Geometry", ini);
    EXPECT_EQ(ini.ReadString("Geometry", "Grid Distance", ""), "1.5");
    // Writing must not leave the process switched to a dot, or numbers shown elsewhere would
    // change their form.
    EXPECT_EQ(DecimalSeparator(), ',');

    ini.WriteString("Geometry", "Selection accuracy", "2.25");
    // A comma is wrong in the file even though the process uses one at this moment, so this text
    // cannot be read as a number.
    ini.WriteString("Geometry", "Limit Top", "7,5");
    settings.ReadFromIni("Geometry", ini);
    EXPECT_DOUBLE_EQ(settings.SelectionAccuracy, 2.25);
    // Not a number with '.': the value stays.
    EXPECT_DOUBLE_EQ(settings.LimitTop, 20);
    EXPECT_EQ(DecimalSeparator(), ',');
}

TEST(GeometrySettings, FileErrorsReachTheCaller)
{
    TTestFolder folder;
    TRegistryStore store;
    TDGeometrySettings settings(store, "Lerk");
    // A file that does not exist counts as one without values: no exception, and the defaults
    // remain.
    settings.LoadFromIniFile("Geometry", folder.Path() + "missing.ini");
    ExpectDefaults(settings);
    // Saving into a folder that does not exist does fail. The whole message is compared, including
    // the operating system's own text at its end.
    EXPECT_EQ(
        MessageOf<EInOutError>([&] { settings.SaveToIniFile("Geometry", folder.Path() + "no/lerk.ini"); }),
        "Cannot create file \"" + folder.Path() + "no/lerk.ini\". No such file or directory");
    // The folder's path is given as the file name. It exists, so it is not passed over like the
    // missing file above, but it cannot be read.
    EXPECT_EQ(MessageOf<EInOutError>([&] { settings.LoadFromIniFile("Geometry", folder.Path()); }),
              "Cannot open file \"" + folder.Path() + "\". Is a directory");
}

TEST(GeometrySettings, ProcessWideOnesUseTheStoreAndProductNameOfTheMomentTheyAreUsed)
{
    // Made while neither the store nor the version information has been set by this test. Saving
    // can only work if both are looked up at the time of the call and not remembered from
    // construction.
    TDGeometrySettings settings;
    RegistryStore.Reset(std::make_unique<TRegistryStore>());
    // The product name in this record becomes part of the key, which makes the value land under
    // Preferences.
    VersionInfo.Reset(std::make_unique<TDVersionInfo>(TVersionRecord{{{"ProductName", "Lerk"}}}));
    settings.SettlementFactor = 9;
    settings.SaveToRegistry();
    EXPECT_EQ(RegistryStore->GetValue(TRegistryRoot::CurrentUser, Preferences, "Settlement factor")->Integer,
              9);
    // Both are process-wide, so they are released here to keep them from reaching other tests.
    VersionInfo.Free();
    RegistryStore.Free();
}

TEST(ProjectSettings, ANewObjectWritesBothPageSetUps)
{
    TDProjectSettings settings;
    // Titles are not part of what WriteToIni produces; the expected text below has no line for
    // them.
    settings.Title1 = "not written";
    TMemIniFile ini;
    const TDecimalSeparatorGuard comma(',');
    settings.WriteToIni(ini);
    EXPECT_EQ(DecimalSeparator(), ',');
    // Pages[0] is written with the suffix 01 and Pages[1] with 02. The first is 297 wide and 210
    // high with orientation 1, the second is turned to 210 by 297 with orientation 0, and their
    // left and right margins of 10 and 30 are swapped.
    EXPECT_EQ(ini.Text(),
              "[Frame]\r\nProjectId=\r\nAnnexNum=\r\nDrawnBy=\r\nDateStamp=\r\nUseCurrentDate=1\r\n\r\n"
              "[Page]\r\n"
              "PagePrintAxes01=0\r\nPageOrientation01=1\r\nPageMarginLeft01=10\r\nPageMarginRight01=30\r\n"
              "PageMarginTop01=10\r\nPageMarginBottom01=10\r\nPageWidth01=297\r\nPageHeight01=210\r\n"
              "PagePrintAxes02=0\r\nPageOrientation02=0\r\nPageMarginLeft02=30\r\nPageMarginRight02=10\r\n"
              "PageMarginTop02=10\r\nPageMarginBottom02=10\r\nPageWidth02=210\r\nPageHeight02=297\r\n\r\n");
}

TEST(ProjectSettings, ResetPutsBackTheDefaults)
{
    TDProjectSettings settings;
    settings.Title2 = "Dike";
    settings.DrawnBy = "JV";
    settings.UseCurrentDate = false;
    // Changes one field on each page, so a Reset that restored just one of the two set-ups would
    // be noticed. The defaults differ per page: this margin returns to 30, while on the first page
    // it is 10.
    settings.Pages[1].MarginLeft = 12.5;
    settings.Pages[0].Orientation = 0;
    settings.Reset();
    EXPECT_EQ(settings.Title2, "");
    EXPECT_EQ(settings.DrawnBy, "");
    EXPECT_TRUE(settings.UseCurrentDate);
    EXPECT_DOUBLE_EQ(settings.Pages[1].MarginLeft, 30);
    EXPECT_EQ(settings.Pages[0].Orientation, 1);

    InitializeKdProjectSettings();
    // Guards the access to Pages below against an instance that was not created.
    ASSERT_TRUE(ProjectSettings);
    EXPECT_EQ(ProjectSettings->Pages[0].Orientation, 1);
    FinalizeKdProjectSettings();
    EXPECT_FALSE(ProjectSettings);
}

}  // namespace
