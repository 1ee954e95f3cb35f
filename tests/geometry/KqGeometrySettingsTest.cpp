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

const std::string Preferences = "Software\\Vandrel\\Lerk\\Preferences";

void ChangeEverything(TTqGeometrySettings& s)
{
    s.GridDistance = 0.5;
    s.SettlementFactor = 10;
    s.Loads = false;
    s.LoadsNumbering = false;
    s.ForbiddenLines = false;
    s.ForbiddenLinesNumbering = false;
    s.GeoTextiles = false;
    s.GeoTextilesNumbering = false;
    s.Nails = false;
    s.NailsNumbering = false;
    s.IsoLines = false;
    s.LoadsDefault = false;
    s.LoadsSize = 0.125;
    s.UnitsInNmm = true;
    s.IsolinesNumbering = false;
    s.IsolinesValues = true;
    s.NrOfIsolines = 21;
    s.IsolinesMinValue = 0.8;
    s.IsolinesMaxValue = 2.25;
    s.SaveLimit = 1.3;
    s.FailLimit = 0.9;
}

void ExpectEqualSettings(const TTqGeometrySettings& a, const TTqGeometrySettings& b)
{
    EXPECT_DOUBLE_EQ(a.GridDistance, b.GridDistance);
    EXPECT_EQ(a.SettlementFactor, b.SettlementFactor);
    EXPECT_EQ(a.Loads, b.Loads);
    EXPECT_EQ(a.LoadsNumbering, b.LoadsNumbering);
    EXPECT_EQ(a.ForbiddenLines, b.ForbiddenLines);
    EXPECT_EQ(a.ForbiddenLinesNumbering, b.ForbiddenLinesNumbering);
    EXPECT_EQ(a.GeoTextiles, b.GeoTextiles);
    EXPECT_EQ(a.GeoTextilesNumbering, b.GeoTextilesNumbering);
    EXPECT_EQ(a.Nails, b.Nails);
    EXPECT_EQ(a.NailsNumbering, b.NailsNumbering);
    EXPECT_EQ(a.IsoLines, b.IsoLines);
    EXPECT_EQ(a.LoadsDefault, b.LoadsDefault);
    EXPECT_DOUBLE_EQ(a.LoadsSize, b.LoadsSize);
    EXPECT_EQ(a.UnitsInNmm, b.UnitsInNmm);
    EXPECT_EQ(a.IsolinesNumbering, b.IsolinesNumbering);
    EXPECT_EQ(a.IsolinesValues, b.IsolinesValues);
    EXPECT_EQ(a.NrOfIsolines, b.NrOfIsolines);
    EXPECT_DOUBLE_EQ(a.IsolinesMinValue, b.IsolinesMinValue);
    EXPECT_DOUBLE_EQ(a.IsolinesMaxValue, b.IsolinesMaxValue);
    EXPECT_DOUBLE_EQ(a.SaveLimit, b.SaveLimit);
    EXPECT_DOUBLE_EQ(a.FailLimit, b.FailLimit);
}

void ExpectOwnDefaults(const TTqGeometrySettings& s)
{
    EXPECT_TRUE(s.Loads && s.LoadsNumbering && s.ForbiddenLines && s.ForbiddenLinesNumbering &&
                s.GeoTextiles && s.GeoTextilesNumbering && s.Nails && s.NailsNumbering && s.IsoLines &&
                s.LoadsDefault);
    EXPECT_DOUBLE_EQ(s.LoadsSize, 0.5);
    EXPECT_FALSE(s.UnitsInNmm);
    EXPECT_TRUE(s.IsolinesNumbering);
    EXPECT_FALSE(s.IsolinesValues);
    EXPECT_EQ(s.NrOfIsolines, 11);
    EXPECT_DOUBLE_EQ(s.IsolinesMinValue, 1.0);
    EXPECT_DOUBLE_EQ(s.IsolinesMaxValue, 1.5);
    EXPECT_DOUBLE_EQ(s.SaveLimit, 1.5);
    EXPECT_DOUBLE_EQ(s.FailLimit, 1.0);
}

TEST(TqGeometrySettings, DefaultsSurviveAReadFromAMissingKey)
{
    TRegistryStore store;
    TTqGeometrySettings settings(store, "Lerk");
    ExpectOwnDefaults(settings);
    EXPECT_EQ(settings.SettlementFactor, 1000);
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
    written.WriteToRegistry("Stability");
    const std::string key = Preferences + "\\Stability";
    const std::vector<std::string> names = store->ValueNames(TRegistryRoot::CurrentUser, key);
    ASSERT_EQ(names.size(), 21u + 19u);
    EXPECT_EQ(names[21], "Loads");
    EXPECT_EQ(names.back(), "Fail Limit");
    EXPECT_EQ(store->GetValue(TRegistryRoot::CurrentUser, key, "Nr of Isolines")->Type,
              TRegistryDataType::Integer);
    EXPECT_EQ(store->GetValue(TRegistryRoot::CurrentUser, key, "Loads Size")->Type, TRegistryDataType::Float);

    const auto reopened = TRegistryStore::InFolder(folder.Path());
    TTqGeometrySettings read(*reopened, "Lerk");
    read.ReadFromRegistry("Stability");
    ExpectEqualSettings(read, written);
}

TEST(TqGeometrySettings, RoundTripThroughANameValueFile)
{
    TTestFolder folder;
    const std::string name = folder.Path() + "stability.ini";
    PutFile(name, "[Other view]\nLoads=1\n");
    TRegistryStore store;
    TTqGeometrySettings written(store, "Lerk");
    ChangeEverything(written);
    {
        const TDecimalSeparatorGuard comma(',');
        written.SaveToIniFile("Stability view", name);
    }
    TMemIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Other view", "Loads", ""), "1");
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
    InitializeKqGeometrySettings();
    ASSERT_TRUE(TqGeometrySettings1 && TqGeometrySettings2 && TqGeometrySettings3 && TqGeometrySettings4);
    const TTqGeometrySettings& first = *TqGeometrySettings1;
    EXPECT_TRUE(first.PointsOn && first.Grid && first.LegendOn && first.Origin);
    EXPECT_FALSE(first.Snap);
    ExpectOwnDefaults(first);
    for (const TTqGeometrySettings* s : {TqGeometrySettings2.get(), TqGeometrySettings4.get()}) {
        EXPECT_FALSE(s->PointsOn || s->Grid || s->Snap);
        EXPECT_TRUE(s->LegendOn && s->Origin);
        ExpectOwnDefaults(*s);
    }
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
