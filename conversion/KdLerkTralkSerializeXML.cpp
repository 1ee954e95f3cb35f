/*
 * Maps the whole stability input to and from its XML element, mostly by constant tables that pair
 * an attribute name with a member. The constructor registers one child serializer per group of
 * attributes, and the table base handles these together with the input's own fields. The surface
 * line and the PL-lines vary in length, so ReadObject and WriteObject walk them by hand and apply
 * the point and line tables to each element. In both directions the two lists come before the
 * fields and groups of the base.
 */
#include "KdLerkTralkSerializeXML.h"

#include "KdSerializerXMLFunctions.h"
#include "RunTime.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

namespace {

using TInput = TDLerkTralkSerializeXML;

// Bare element names; the prefix is put in front where they are searched for or appended.
constexpr const char* SurfaceLineName = "SurfaceLine";
constexpr const char* SurfacePointName = "SurfacePoint";
constexpr const char* ExternalPLLinesName = "ExternalPLLines";
constexpr const char* PLLinesName = "PLLines";
constexpr const char* PLPointName = "PLPoint";

// Only the attributes of the input element itself; its other values sit in the groups below.
constexpr TXMLFieldRow<TInput> InputFields[] = {
    {"SoilDBName", &TInput::SoilDBName, xskAttribute, true},
    {"TralkFileName", &TInput::TralkFileName, xskAttribute, true},
};

// Shared by surface points and PL-line points, which have the same type, so a change here alters
// both.
constexpr TXMLFieldRow<TSurfacePoint> PointFields[] = {
    {"XCoord", &TSurfacePoint::X, xskAttribute, true, "0"},
    {"YCoord", &TSurfacePoint::Y, xskAttribute, true, "0"},
};

// The points of a PL-line are child elements and therefore not part of this table.
constexpr TXMLFieldRow<TExternalPLLine> PLLineFields[] = {
    {"IsPhreatic", &TExternalPLLine::IsPhreatic, xskAttribute, true, "false"},
    {"BoundaryLayer", &TExternalPLLine::BoundaryLayer, xskAttribute, true, "0"},
};

// --- The groups: one element each below "LerkTralkInput", in this order ------------------

constexpr TXMLFieldRow<TInput> ModelFields[] = {
    {"CalculationModel", XMLEnumText<&TInput::CalculationModel>(), xskAttribute, true},
    {"ShearStrength", XMLEnumText<&TInput::ShearStrength>(), xskAttribute, true},
    {"Probabilistic", &TInput::Probabilistic, xskAttribute, true, "false"},
    {"SearchMethod", XMLEnumText<&TInput::SearchMethod>(), xskAttribute, true},
    {"GridPosition", XMLEnumText<&TInput::GridPosition>(), xskAttribute, false},
};

// Like the model group, these values are members of the input itself, so the table is typed on
// TInput and not on a struct of its own.
constexpr TXMLFieldRow<TInput> CalculationOptionsFields[] = {
    {"MinimalCircleDepth", &TInput::MinimalCircleDepth, xskAttribute, true, "0"},
    {"ZonesType", XMLEnumText<&TInput::ZonesType>(), xskAttribute, true},
};

constexpr TXMLFieldRow<TZoneAreas> ZoneAreasFields[] = {
    {"DikeTableHeight", &TZoneAreas::DikeTableHeight, xskAttribute, true, "0"},
    {"XCoordinateDikeTopAtRiver", &TZoneAreas::XCoordinateDikeTopAtRiver, xskAttribute, true, "0"},
    {"XCoordinateDikeTopAtPolder", &TZoneAreas::XCoordinateDikeTopAtPolder, xskAttribute, true, "0"},
    {"XCoordinateStartRestProfile", &TZoneAreas::XCoordinateStartRestProfile, xskAttribute, true, "0"},
    {"SafetyFactorZone1A", &TZoneAreas::SafetyFactorZone1A, xskAttribute, true, "0"},
    {"SafetyFactorZone1B", &TZoneAreas::SafetyFactorZone1B, xskAttribute, true, "0"},
};

// Each limit travels with its own flag, and both are written even when the flag is false.
constexpr TXMLFieldRow<TForbiddenZone> ForbiddenZoneFields[] = {
    {"IsXEntryMinUsed", &TForbiddenZone::IsXEntryMinUsed, xskAttribute, true, "false"},
    {"XEntryMin", &TForbiddenZone::XEntryMin, xskAttribute, true, "0"},
    {"IsXEntryMaxUsed", &TForbiddenZone::IsXEntryMaxUsed, xskAttribute, true, "false"},
    {"XEntryMax", &TForbiddenZone::XEntryMax, xskAttribute, true, "0"},
};

constexpr TXMLFieldRow<TTrafficLoad> TrafficLoadFields[] = {
    {"XCoordinateAtRiver", &TTrafficLoad::XCoordinateAtRiver, xskAttribute, true, "0"},
    {"XCoordinateAtPolder", &TTrafficLoad::XCoordinateAtPolder, xskAttribute, true, "0"},
    {"Load", &TTrafficLoad::Load, xskAttribute, true, "0"},
};

constexpr TXMLFieldRow<TSheetPiling> SheetPilingFields[] = {
    {"XCoordinate", &TSheetPiling::XCoordinate, xskAttribute, true, "0"},
    {"YCoordinate", &TSheetPiling::YCoordinate, xskAttribute, true, "0"},
    {"ZCoordinate", &TSheetPiling::ZCoordinate, xskAttribute, true, "0"},
    {"Length", &TSheetPiling::Length, xskAttribute, true, "0"},
};

using TOptions = TGeometryCreationOptions;

// Every row is optional, unlike the other groups, where at most the grid position may be left out.
constexpr TXMLFieldRow<TOptions> GeometryCreationOptionsFields[] = {
    {"SoilGeometryType", XMLEnumText<&TOptions::SoilGeometryType>(), xskAttribute, false},
    {"SoilGeometry2DFilename", &TOptions::SoilGeometry2DFilename, xskAttribute, false},
    {"XOffsetSoilGeometry2DOrigin", &TOptions::XOffsetSoilGeometry2DOrigin, xskAttribute, false, "0"},
    {"MaterialForDike", &TOptions::MaterialForDike, xskAttribute, false},
    {"MaterialForShoulder", &TOptions::MaterialForShoulder, xskAttribute, false},
    {"IsUseOriginalPLLineAssignments", &TOptions::IsUseOriginalPLLineAssignments, xskAttribute, false,
     "false"},
    {"IsUseOriginalCalculationOptions", &TOptions::IsUseOriginalCalculationOptions, xskAttribute, false,
     "false"},
};

// The groups of values that the input serializer holds itself.
TInput* Self(TInput& input, bool) { return &input; }

// Makes the serializer of one group; the type of its field table decides which struct it fills.
// The caller receives ownership and passes it on to AddChild.
template <class G>
std::unique_ptr<TDSerializerXMLTable<G>> Group(std::string_view name, std::span<const TXMLFieldRow<G>> fields)
{
    return std::make_unique<TDSerializerXMLTable<G>>(name, "", "", fields);
}

// Point index of the surface line; any other raises the list-index error.
template <class T>
T& PointAt(std::vector<T>& points, std::size_t index)
{
    // An index equal to the size is refused too: with 3 points, 0 to 2 are accepted and 3 raises.
    if (index >= points.size()) RaiseListIndexError(static_cast<std::int64_t>(index));
    return points[index];
}

}  // namespace

TDLerkTralkSerializeXML::TDLerkTralkSerializeXML()
    : TDSerializerXMLTable(LerkTralkInputNodeName, "No LerkTralk input found",
                           MakeNamespaceURI(LerkTralkInputNamespacePath), InputFields),
      FPointFields(PointFields),
      FPLLineFields(PLLineFields)
{
    // The input's own fields are members of this object, so it is set as its own target before the
    // groups are added.
    SetObject(this);
    // The second argument leads from the input to the object that the group fills. Self returns
    // the input for groups whose values it holds directly, and a member pointer selects a nested
    // struct for the others. The order of these calls is the order of the groups, so a new group
    // belongs at its place in the document.
    AddChild(Group<TInput>("Model", ModelFields), Self);
    AddChild(Group<TInput>("CalculationOptions", CalculationOptionsFields), Self);
    AddChild(Group<TZoneAreas>("ZoneAreas", ZoneAreasFields), &TInput::ZoneAreas);
    AddChild(Group<TForbiddenZone>("ForbiddenZone", ForbiddenZoneFields), &TInput::ForbiddenZone);
    AddChild(Group<TTrafficLoad>("TrafficLoad", TrafficLoadFields), &TInput::TrafficLoad);
    AddChild(Group<TSheetPiling>("SheetPiling", SheetPilingFields), &TInput::SheetPiling);
    AddChild(Group<TOptions>("GeometryCreationOptions", GeometryCreationOptionsFields),
             &TInput::GeometryCreationOptions);
}

// --- Reading ----------------------------------------------------------------------------

void TDLerkTralkSerializeXML::ReadSurfacePoint(TXmlNode node, std::size_t index)
{
    FPointFields.Read(*this, node, PointAt(SurfaceLine.Points, index));
}

void TDLerkTralkSerializeXML::ReadObject(TXmlNode node)
{
    // Both lists and the groups are found in one walk; each list is walked once from child to
    // child: reading stays linear in its length.
    const std::string names[] = {Prefix + SurfaceLineName, Prefix + ExternalPLLinesName};
    // The views point into the strings of names, which must therefore stay alive until the search
    // is done.
    const std::string_view views[] = {names[0], names[1]};
    // Filled in the order of the names: lists[0] is the surface line, lists[1] the PL-lines.
    TXmlNode lists[std::size(names)];
    // The lists, then SoilDBName and TralkFileName, then the groups.
    ReadObjectFinding(node, views, lists, [&] {
        // A list that is present replaces the old points, even when it has no children; a list
        // that is absent leaves them untouched.
        if (const TXmlNode surfaceLine = lists[0]) {
            SurfaceLine.Points.clear();
            SurfaceLine.Points.reserve(surfaceLine.ChildCount());
            for (TXmlNode child = surfaceLine.FirstChild(); child; child = child.NextSibling()) {
                // The point is added first, because ReadSurfacePoint accepts only an existing
                // index: the first child adds one point and is read into index 0. Every child
                // counts as a point, whatever its name.
                SurfaceLine.Points.emplace_back();
                ReadSurfacePoint(child, SurfaceLine.Points.size() - 1);
            }
        }
        if (const TXmlNode plLines = lists[1]) {
            ExternalPLLines.PLLines.clear();
            for (TXmlNode child = plLines.FirstChild(); child; child = child.NextSibling()) {
                // The reference stays valid while the points are read, because PLLines does not
                // grow again until the next child.
                TExternalPLLine& line = ExternalPLLines.PLLines.emplace_back();
                FPLLineFields.Read(*this, child, line);
                line.Points.reserve(child.ChildCount());
                for (TXmlNode pointNode = child.FirstChild(); pointNode; pointNode = pointNode.NextSibling())
                    FPointFields.Read(*this, pointNode, line.Points.emplace_back());
            }
        }
    });
}

// --- Writing ----------------------------------------------------------------------------

void TDLerkTralkSerializeXML::WriteSurfacePoint(TXmlNode node, std::size_t index)
{
    FPointFields.Write(*this, node, PointAt(SurfaceLine.Points, index));
}

void TDLerkTralkSerializeXML::WriteObject(TXmlNode node)
{
    // An empty surface line writes no element, whereas the element for the PL-lines below is
    // written even when there are none.
    if (!SurfaceLine.Points.empty()) {
        TXmlNode surfaceLine = node.AppendChild(Prefix + SurfaceLineName);
        const std::string pointName = Prefix + SurfacePointName;
        for (std::size_t i = 0; i < SurfaceLine.Points.size(); ++i)
            WriteSurfacePoint(surfaceLine.AppendChild(pointName), i);
    }

    TXmlNode plLines = node.AppendChild(Prefix + ExternalPLLinesName);
    const std::string lineName = Prefix + PLLinesName;
    const std::string pointName = Prefix + PLPointName;
    for (const TExternalPLLine& line : ExternalPLLines.PLLines) {
        TXmlNode lineNode = plLines.AppendChild(lineName);
        if (line.Points.empty()) continue;
        FPLLineFields.Write(*this, lineNode, line);
        for (const TSurfacePoint& point : line.Points)
            FPointFields.Write(*this, lineNode.AppendChild(pointName), point);
    }

    // The base adds the input's own attributes and the groups. Called last, it places the group
    // elements behind the two lists.
    TDSerializerXMLTable::WriteObject(node);
}

}  // namespace vlk
