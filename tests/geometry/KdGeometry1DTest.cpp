/*
 * Tests the profile that looks up its soil colours in a list of soils, owns an object for the top
 * view and can be filled from a table of layers.
 */
#include "KdGeometry1D.h"

#include "KdTopViewObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace vlk;

namespace {

class TSoilColors : public TDSoilColorLookup {
public:
    std::optional<TColor> FindSoilColor(std::string_view Name) const override
    {
        // The map compares names exactly, so the entries are tried one by one with SameText to let
        // "KLEI" find "Klei".
        for (const auto& [name, color] : Colors)
            if (SameText(name, Name)) return color;
        return std::nullopt;
    }
    std::map<std::string, TColor> Colors;
};

TEST(Geometry1D, SoilColoursComeFromTheSoilListOnly)
{
    TDGeometry1D p;
    EXPECT_EQ(p.SoilList, nullptr);
    EXPECT_TRUE(p.Active);
    EXPECT_FALSE(p.OpenBottom);
    // Without a list even a sand is white; the keywords are the base profile's business.
    EXPECT_EQ(p.GetSoilColor("Zand"), SoilColorWhite);
    // The qualified name bypasses the override and runs the base version, which knows the
    // keywords.
    EXPECT_EQ(static_cast<const TDGeometry1DBase&>(p).TDGeometry1DBase::GetSoilColor("Zand"), 851951);

    TSoilColors soils;
    soils.Colors = {{"Klei", 0x123456}};
    p.SoilList = &soils;
    EXPECT_EQ(p.GetSoilColor("KLEI"), 0x123456);
    EXPECT_EQ(p.GetSoilColor("Zand"), SoilColorWhite);
}

TEST(Geometry1D, OwnsItsTopViewObject)
{
    TDGeometry1D p;
    const TDTopViewObject& view = p.TopViewObject();
    EXPECT_EQ(view.Label, "");
    EXPECT_EQ(view.LineWidth, 2);
    EXPECT_EQ(view.Color, 0xFF0000);
    EXPECT_FALSE(view.Selected);
    EXPECT_TRUE(view.Points.empty());
    EXPECT_EQ(view.ShapeIndex, -1);
    EXPECT_EQ(view.Number, -1);
}

TEST(Geometry1D, AssignFromLayerTableTakesTheUsedRows)
{
    TDGeometry1D p;
    p.SetPLAtTop(0, 9);
    p.AssignFromLayerTable(nullptr);
    EXPECT_EQ(p.GetPLAtTop(0), 9);

    TLayerTable table;
    // Rows hold a top, a bottom, a kind and a material; the kind -1 ends the used ones. Levels are
    // rounded to three decimals, and the last used row gives the bottom: 2.00049 becomes 2.0 and
    // -12.3456 becomes -12.346.
    table.Row(1) = {2.00049, 0.0, 1, "Klei"};
    table.Row(2) = {0.0, -4.0, 0, "Zand"};
    table.Row(3) = {-4.0, -12.3456, 0, "Veen"};
    table.Row(4) = {0.0, 0.0, -1, ""};
    p.AssignFromLayerTable(&table);
    ASSERT_EQ(p.GetLayerCount(), 3);
    EXPECT_DOUBLE_EQ(p.GetTopLevel(0), 2.0);
    EXPECT_EQ(p.GetMaterialName(0), "Klei");
    EXPECT_EQ(p.GetPLAtTop(0), 0);
    EXPECT_EQ(p.GetOCRValue(2), 1.0);  // values reset, not left as new records' 0.0
    EXPECT_EQ(p.GetMaterialName(2), "Veen");
    EXPECT_DOUBLE_EQ(p.GetBottomLevel(), -12.346);

    // No used rows: no layers, and no row to take a bottom from.
    TLayerTable empty;
    empty.Row(1).Kind = -1;
    p.AssignFromLayerTable(&empty);
    EXPECT_EQ(p.GetLayerCount(), 0);
    EXPECT_DOUBLE_EQ(p.GetBottomLevel(), -12.346);
}

}  // namespace
