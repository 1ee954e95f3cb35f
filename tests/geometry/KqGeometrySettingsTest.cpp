/*
 * Checks that the view settings keep their values through a reset, a registry store and an ini
 * file, and that the four process-wide views start with their own deviations. The two round trips
 * work alike: ChangeEverything moves an object away from its defaults, the object is written, a
 * second fresh object reads it back, and ExpectEqualSettings compares the two. ExpectOwnDefaults
 * serves the tests that start from untouched or reset settings. The process-wide views exist only
 * between the initialize and finalize calls, so the last test does its checks between those two.
 */
#include "KqGeometrySettings.h"

#include "IniFiles.h"
#include "KdRegistry.h"
#include "RegistryStore.h"
#include "RunTime.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vlk;

namespace {

// The settings object is given only the last part of a key. The full path is this text, a
// backslash and that name, so "Stability" ends up under Preferences\Stability.
const std::string Preferences = "Software\\Vandrel\\Lerk\\Preferences";

// Each value differs from the default, for example 11 isolines become 21 and LoadsSize goes from
// 0.5 to 0.125. A field that is not written or not read back therefore keeps its default in the
// second object and fails the comparison. A new field needs a line here and one in
// ExpectEqualSettings.
void ChangeEverything(TTqGeometrySettings& S)
{
    S.GridDistance = 0.5;
    S.SettlementFactor = 10;
    S.Loads = false;
    S.LoadsNumbering = false;
    S.ForbiddenLines = false;
    S.ForbiddenLinesNumbering = false;
    S.GeoTextiles = false;
    S.GeoTextilesNumbering = false;
    S.Nails = false;
    S.NailsNumbering = false;
    S.IsoLines = false;
    S.LoadsDefault = false;
    S.LoadsSize = 0.125;
    S.UnitsInNmm = true;
    S.IsolinesNumbering = false;
    S.IsolinesValues = true;
    S.NrOfIsolines = 21;
    S.IsolinesMinValue = 0.8;
    S.IsolinesMaxValue = 2.25;
    S.SaveLimit = 1.3;
    S.FailLimit = 0.9;
}

// The expectations do not stop at the first difference, so one run names every field that was
// lost. Floating-point fields may differ by a few units in the last place, which leaves room for a
// value such as 0.8 that has no exact binary form.
void ExpectEqualSettings(const TTqGeometrySettings& A, const TTqGeometrySettings& B)
{
    EXPECT_DOUBLE_EQ(A.GridDistance, B.GridDistance);
    EXPECT_EQ(A.SettlementFactor, B.SettlementFactor);
    EXPECT_EQ(A.Loads, B.Loads);
    EXPECT_EQ(A.LoadsNumbering, B.LoadsNumbering);
    EXPECT_EQ(A.ForbiddenLines, B.ForbiddenLines);
    EXPECT_EQ(A.ForbiddenLinesNumbering, B.ForbiddenLinesNumbering);
    EXPECT_EQ(A.GeoTextiles, B.GeoTextiles);
    EXPECT_EQ(A.GeoTextilesNumbering, B.GeoTextilesNumbering);
    EXPECT_EQ(A.Nails, B.Nails);
    EXPECT_EQ(A.NailsNumbering, B.NailsNumbering);
    EXPECT_EQ(A.IsoLines, B.IsoLines);
    EXPECT_EQ(A.LoadsDefault, B.LoadsDefault);
    EXPECT_DOUBLE_EQ(A.LoadsSize, B.LoadsSize);
    EXPECT_EQ(A.UnitsInNmm, B.UnitsInNmm);
    EXPECT_EQ(A.IsolinesNumbering, B.IsolinesNumbering);
    EXPECT_EQ(A.IsolinesValues, B.IsolinesValues);
    EXPECT_EQ(A.NrOfIsolines, B.NrOfIsolines);
    EXPECT_DOUBLE_EQ(A.IsolinesMinValue, B.IsolinesMinValue);
    EXPECT_DOUBLE_EQ(A.IsolinesMaxValue, B.IsolinesMaxValue);
    EXPECT_DOUBLE_EQ(A.SaveLimit, B.SaveLimit);
    EXPECT_DOUBLE_EQ(A.FailLimit, B.FailLimit);
}

// GridDistance and SettlementFactor are left out; the tests that care about them check them
// separately.
void ExpectOwnDefaults(const TTqGeometrySettings& S)
{
    EXPECT_TRUE(S.Loads && S.LoadsNumbering && S.ForbiddenLines && S.ForbiddenLinesNumbering &&
                S.GeoTextiles && S.GeoTextilesNumbering && S.Nails && S.NailsNumbering && S.IsoLines &&
                S.LoadsDefault);
    EXPECT_DOUBLE_EQ(S.LoadsSize, 0.5);
    EXPECT_FALSE(S.UnitsInNmm);
    EXPECT_TRUE(S.IsolinesNumbering);
    EXPECT_FALSE(S.IsolinesValues);
    EXPECT_EQ(S.NrOfIsolines, 11);
    EXPECT_DOUBLE_EQ(S.IsolinesMinValue, 1.0);
    EXPECT_DOUBLE_EQ(S.IsolinesMaxValue, 1.5);
    EXPECT_DOUBLE_EQ(S.SaveLimit, 1.5);
    EXPECT_DOUBLE_EQ(S.FailLimit, 1.0);
}

TEST(TqGeometrySettings, DefaultsSurviveAReadFromAMissingKey)
{
    TRegistryStore store;
    TTqGeometrySettings settings(store, "Lerk");
    ExpectOwnDefaults(settings);
    EXPECT_EQ(settings.SettlementFactor, 1000);
    // No such key was written to this store. Absent values must not turn into zero or false.
    settings.ReadFromRegistry("Missing");
    ExpectOwnDefaults(settings);
    ChangeEverything(settings);
    settings.Reset();
    ExpectOwnDefaults(settings);
    EXPECT_DOUBLE_EQ(settings.GridDistance, 1.0);
}

TEST(TqGeometrySettings, RoundTripThroughTheRegistry)
{
    TTestFolder folder;
    const auto store = TRegistryStore::InFolder(folder.Path());
    TTqGeometrySettings written(*store, "Lerk");
    ChangeEverything(written);
    // The first store is still open when the second one reads the folder below, so the values must
    // have reached the folder by then.
    written.WriteToRegistry("Stability");
    const std::string key = Preferences + "\\Stability";
    const std::vector<std::string> names = store->ValueNames(TRegistryRoot::CurrentUser, key);
    // Stops here on a wrong count, since names[21] would otherwise index past the end. The 19 own
    // values follow 21 others, so index 21 is the first own one, Loads, and the last of the 40 is
    // Fail Limit.
    ASSERT_EQ(names.size(), 21u + 19u);
    EXPECT_EQ(names[21], "Loads");
    EXPECT_EQ(names.back(), "Fail Limit");
    EXPECT_EQ(store->GetValue(TRegistryRoot::CurrentUser, key, "Nr of Isolines")->Type,
              TRegistryDataType::Integer);
    EXPECT_EQ(store->GetValue(TRegistryRoot::CurrentUser, key, "Loads Size")->Type, TRegistryDataType::Float);

    // A second store on the same folder, so the values come from what was stored there and not
    // from the first store's memory.
    const auto reopened = TRegistryStore::InFolder(folder.Path());
    TTqGeometrySettings read(*reopened, "Lerk");
    read.ReadFromRegistry("Stability");
    ExpectEqualSettings(read, written);
}

TEST(TqGeometrySettings, RoundTripThroughANameValueFile)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "stability.ini";
    // Another section with the same key name and the opposite value shows that saving replaces
    // only its own section.
    PutFile(name, "[Other view]\nLoads=1\n");
    TRegistryStore store;
    TTqGeometrySettings written(store, "Lerk");
    ChangeEverything(written);
    {
        // The comma is in force only during the save, and the block ends it before the file is
        // read. The file must still hold 2.25 and not 2,25.
        const TDecimalSeparatorGuard comma(',');
        written.SaveToIniFile("Stability view", name);
    }
    TMemIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Other view", "Loads", ""), "1");
    // The fallback is empty, so "0" proves that false was really written and the key not just left
    // out.
    EXPECT_EQ(ini.ReadString("Stability view", "Loads", ""), "0");
    EXPECT_EQ(ini.ReadString("Stability view", "Isolines Max Value", ""), "2.25");
    const std::vector<std::string> names = ini.ReadSection("Stability view");
    ASSERT_EQ(names.size(), 21u + 19u);
    EXPECT_EQ(names[20], "Settlement factor");
    EXPECT_EQ(names[21], "Loads");

    TTqGeometrySettings read(store, "Lerk");
    read.LoadFromIniFile("Stability view", name);
    ExpectEqualSettings(read, written);
}

TEST(TqGeometrySettings, TheFourViewsAndTheirDeviations)
{
    // Creates the four process-wide views. The references taken below are valid only until the
    // finalize call.
    InitializeKqGeometrySettings();
    ASSERT_TRUE(TqGeometrySettings1 && TqGeometrySettings2 && TqGeometrySettings3 && TqGeometrySettings4);
    const TTqGeometrySettings& first = *TqGeometrySettings1;
    EXPECT_TRUE(first.PointsOn && first.Grid && first.LegendOn && first.Origin);
    EXPECT_FALSE(first.Snap);
    ExpectOwnDefaults(first);
    // Views 2 and 4 deviate in the same way: points and grid are off, while the legend and origin
    // stay on as in the first view.
    for (const TTqGeometrySettings* s : {TqGeometrySettings2.get(), TqGeometrySettings4.get()}) {
        EXPECT_FALSE(s->PointsOn || s->Grid || s->Snap);
        EXPECT_TRUE(s->LegendOn && s->Origin);
        ExpectOwnDefaults(*s);
    }
    // The third view also switches off some of the own settings, so ExpectOwnDefaults does not
    // hold for it. Nails and isolines stay on.
    const TTqGeometrySettings& third = *TqGeometrySettings3;
    EXPECT_FALSE(third.PointsOn || third.Grid || third.Snap || third.LegendOn || third.PointNumbersOn ||
                 third.Origin);
    EXPECT_FALSE(third.Loads || third.LoadsNumbering || third.ForbiddenLines ||
                 third.ForbiddenLinesNumbering || third.GeoTextiles || third.GeoTextilesNumbering);
    EXPECT_TRUE(third.Nails && third.NailsNumbering && third.IsoLines && third.LoadsDefault);
    EXPECT_TRUE(third.InfoBar && third.Deform && third.LayerLabelsOn);
    FinalizeKqGeometrySettings();
    EXPECT_FALSE(TqGeometrySettings1 || TqGeometrySettings2 || TqGeometrySettings3 || TqGeometrySettings4);
}

}  // namespace
