#include "KdLerkTralkSerializeXML.h"

#include "KdSerializerXMLFunctions.h"
#include "RunTime.h"

#include <array>
#include <cstddef>
#include <vector>

namespace {

// Texts of one enumeration, indexed by ordinal; the ordinals without text are not listed.
template <std::size_t N>
using TEnumTexts = std::array<const char*, N>;

constexpr TEnumTexts<6> ShearStrengthTexts = {"CPhi", "StressTables", "CuCalculated",
                                             "CuMeasured", "CUGradient", "PseudoValues"};
constexpr TEnumTexts<7> CalculationModelTexts = {"Bishop",          "Spencer",           "Fellenius",
                                                "UpliftVan",       "UpliftSpencer",     "BishopRandomField",
                                                "HorizontalBalance"};
constexpr TEnumTexts<2> SearchMethodTexts = {"Grid", "GeneticAlgorithm"};
constexpr TEnumTexts<2> GridPositionTexts = {"Left", "Right"};
constexpr TEnumTexts<2> SoilGeometryTypeTexts = {"SoilGeometry1D", "SoilGeometry2D"};
constexpr TEnumTexts<3> ZonesTypeTexts = {"NoZones", "ZoneAreas", "ForbiddenZone"};

// Point index of the surface line; any other raises the list-index error.
template <class T>
T& PointAt(std::vector<T>& points, std::size_t index)
{
    if (index >= points.size()) throw EListError(Format("List index out of bounds (%d)", {index}));
    return points[index];
}

template <std::size_t N>
std::string EnumText(const TEnumTexts<N>& texts, unsigned ordinal)
{
    return ordinal < N ? std::string(texts[ordinal]) : std::string();
}

// The ordinal of the text, or fallback when none matches.
template <std::size_t N>
unsigned EnumOrdinal(const TEnumTexts<N>& texts, std::string_view text, unsigned fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (SameText(text, texts[i])) return static_cast<unsigned>(i);
    return fallback;
}

}  // namespace

TDLerkTralkSerializeXML::TDLerkTralkSerializeXML()
{
    NamespaceURI = MakeNamespaceURI(LerkTralkInputNamespacePath);
    Name = LerkTralkInputNodeName;
    Message = "No LerkTralk input found";
    DefineInputFields();
}

TDLerkTralkSerializeXML::~TDLerkTralkSerializeXML() = default;

void TDLerkTralkSerializeXML::DefineInputFields()
{
    AddField(FLerkTralkInputRecord, "LerkTralkInput", xftString, xskAttribute, false);
    AddField(FSurfaceLineRecord, "SurfaceLine", xftString, xskAttribute, false);
    AddField(FSurfacePointRecord, "SurfacePoint", xftString, xskAttribute, false);
    AddField(FExternalPLLinesRecord, "ExternalPLLines", xftString, xskAttribute, false);
    AddField(FPLLinesRecord, "PLLines", xftString, xskAttribute, false);
    AddField(FPLPointRecord, "PLPoint", xftString, xskAttribute, false);
    AddField(FModelRecord, "Model", xftString, xskAttribute, false);
    AddField(FCalculationOptionsRecord, "CalculationOptions", xftString, xskAttribute, false);
    AddField(FZoneAreasRecord, "ZoneAreas", xftString, xskAttribute, false);
    AddField(FForbiddenZoneRecord, "ForbiddenZone", xftString, xskAttribute, false);
    AddField(FTrafficLoadRecord, "TrafficLoad", xftString, xskAttribute, false);
    AddField(FSheetPilingRecord, "SheetPiling", xftString, xskAttribute, false);
    AddField(FGeometryCreationOptionsRecord, "GeometryCreationOptions", xftString, xskAttribute, false);

    AddField(FSoilDBName, "SoilDBName", xftString, xskAttribute, true);
    AddField(FTralkFileName, "TralkFileName", xftString, xskAttribute, true);
    AddField(FXCoord, "XCoord", xftFloat, xskAttribute, true, 0.0);
    AddField(FYCoord, "YCoord", xftFloat, xskAttribute, true, 0.0);
    AddField(FIsPhreatic, "IsPhreatic", xftBoolean, xskAttribute, true, false);
    AddField(FBoundaryLayer, "BoundaryLayer", xftInteger, xskAttribute, true, 0);
    AddField(FCalculationModel, "CalculationModel", xftString, xskAttribute, true);
    AddField(FShearStrength, "ShearStrength", xftString, xskAttribute, true);
    AddField(FProbabilistic, "Probabilistic", xftBoolean, xskAttribute, true, false);
    AddField(FSearchMethod, "SearchMethod", xftString, xskAttribute, true);
    AddField(FGridPosition, "GridPosition", xftString, xskAttribute, false);
    AddField(FMinimalCircleDepth, "MinimalCircleDepth", xftFloat, xskAttribute, true, 0.0);
    AddField(FZonesType, "ZonesType", xftString, xskAttribute, true);
    AddField(FDikeTableHeight, "DikeTableHeight", xftFloat, xskAttribute, true, 0.0);
    AddField(FXCoordinateDikeTopAtRiver, "XCoordinateDikeTopAtRiver", xftFloat, xskAttribute, true, 0.0);
    AddField(FXCoordinateDikeTopAtPolder, "XCoordinateDikeTopAtPolder", xftFloat, xskAttribute, true, 0.0);
    AddField(FXCoordinateStartRestProfile, "XCoordinateStartRestProfile", xftFloat, xskAttribute, true, 0.0);
    AddField(FSafetyFactorZone1A, "SafetyFactorZone1A", xftFloat, xskAttribute, true, 0.0);
    AddField(FSafetyFactorZone1B, "SafetyFactorZone1B", xftFloat, xskAttribute, true, 0.0);
    AddField(FIsXEntryMinUsed, "IsXEntryMinUsed", xftBoolean, xskAttribute, true, false);
    AddField(FIsXEntryMaxUsed, "IsXEntryMaxUsed", xftBoolean, xskAttribute, true, false);
    AddField(FXEntryMin, "XEntryMin", xftFloat, xskAttribute, true, 0.0);
    AddField(FXEntryMax, "XEntryMax", xftFloat, xskAttribute, true, 0.0);
    AddField(FXCoordinateAtRiver, "XCoordinateAtRiver", xftFloat, xskAttribute, true, 0.0);
    AddField(FXCoordinateAtPolder, "XCoordinateAtPolder", xftFloat, xskAttribute, true, 0.0);
    AddField(FLoad, "Load", xftFloat, xskAttribute, true, 0.0);
    AddField(FXCoordinate, "XCoordinate", xftFloat, xskAttribute, true, 0.0);
    AddField(FYCoordinate, "YCoordinate", xftFloat, xskAttribute, true, 0.0);
    AddField(FZCoordinate, "ZCoordinate", xftFloat, xskAttribute, true, 0.0);
    AddField(FLength, "Length", xftFloat, xskAttribute, true, 0.0);
    AddField(FSoilGeometryType, "SoilGeometryType", xftString, xskAttribute, false);
    AddField(FSoilGeometry2DFilename, "SoilGeometry2DFilename", xftString, xskAttribute, false);
    AddField(FXOffsetSoilGeometry2DOrigin, "XOffsetSoilGeometry2DOrigin", xftFloat, xskAttribute, false, 0.0);
    AddField(FMaterialForDike, "MaterialForDike", xftString, xskAttribute, false);
    AddField(FMaterialForShoulder, "MaterialForShoulder", xftString, xskAttribute, false);
    AddField(FIsUseOriginalPLLineAssignments, "IsUseOriginalPLLineAssignments", xftBoolean, xskAttribute, false,
             false);
    AddField(FIsUseOriginalCalculationOptions, "IsUseOriginalCalculationOptions", xftBoolean, xskAttribute, false,
             false);
}

TXmlNode TDLerkTralkSerializeXML::FindGroup(TXmlNode node, const TXMLSerializerField& record) const
{
    return node.FindDescendant(Prefix + record.Name);
}

TXmlNode TDLerkTralkSerializeXML::AppendGroup(TXmlNode node, const TXMLSerializerField& record) const
{
    return node.AppendChild(Prefix + record.Name);
}

// --- Reading ----------------------------------------------------------------------------

void TDLerkTralkSerializeXML::ReadSurfacePoint(TXmlNode node, std::size_t index)
{
    TSurfacePoint& point = PointAt(SurfaceLine.Points, index);
    ReadField(node, FXCoord, point.X);
    ReadField(node, FYCoord, point.Y);
}

void TDLerkTralkSerializeXML::ReadObject(TXmlNode node)
{
    // Each list is walked once from child to child: reading stays linear in its length.
    if (const TXmlNode surfaceLine = FindGroup(node, FSurfaceLineRecord)) {
        SurfaceLine.Points.clear();
        for (TXmlNode child = surfaceLine.FirstChild(); child; child = child.NextSibling()) {
            SurfaceLine.Points.emplace_back();
            ReadSurfacePoint(child, SurfaceLine.Points.size() - 1);
        }
    }

    if (const TXmlNode plLines = FindGroup(node, FExternalPLLinesRecord)) {
        ExternalPLLines.PLLines.clear();
        for (TXmlNode child = plLines.FirstChild(); child; child = child.NextSibling()) {
            TExternalPLLine& line = ExternalPLLines.PLLines.emplace_back();
            ReadField(child, FIsPhreatic, line.IsPhreatic);
            ReadField(child, FBoundaryLayer, line.BoundaryLayer);
            for (TXmlNode pointNode = child.FirstChild(); pointNode; pointNode = pointNode.NextSibling()) {
                TSurfacePoint& point = line.Points.emplace_back();
                ReadField(pointNode, FXCoord, point.X);
                ReadField(pointNode, FYCoord, point.Y);
            }
        }
    }

    ReadField(node, FSoilDBName, SoilDBName);
    ReadField(node, FTralkFileName, TralkFileName);

    std::string text;
    if (const TXmlNode model = FindGroup(node, FModelRecord)) {
        ReadField(model, FCalculationModel, text);
        CalculationModel = TextToCalculationModel(text);
        ReadField(model, FShearStrength, text);
        ShearStrength = TextToShearStrength(text);
        ReadField(model, FProbabilistic, Probabilistic);
        ReadField(model, FSearchMethod, text);
        SearchMethod = TextToSearchMethod(text);
        ReadField(model, FGridPosition, text);
        GridPosition = TextToGridPosition(text);
    }

    if (const TXmlNode options = FindGroup(node, FCalculationOptionsRecord)) {
        ReadField(options, FMinimalCircleDepth, MinimalCircleDepth);
        ReadField(options, FZonesType, text);
        ZonesType = TextToZonesType(text);
    }

    if (const TXmlNode zones = FindGroup(node, FZoneAreasRecord)) {
        ReadField(zones, FDikeTableHeight, ZoneAreas.DikeTableHeight);
        ReadField(zones, FXCoordinateDikeTopAtRiver, ZoneAreas.XCoordinateDikeTopAtRiver);
        ReadField(zones, FXCoordinateDikeTopAtPolder, ZoneAreas.XCoordinateDikeTopAtPolder);
        ReadField(zones, FXCoordinateStartRestProfile, ZoneAreas.XCoordinateStartRestProfile);
        ReadField(zones, FSafetyFactorZone1A, ZoneAreas.SafetyFactorZone1A);
        ReadField(zones, FSafetyFactorZone1B, ZoneAreas.SafetyFactorZone1B);
    }

    if (const TXmlNode forbidden = FindGroup(node, FForbiddenZoneRecord)) {
        ReadField(forbidden, FIsXEntryMinUsed, ForbiddenZone.IsXEntryMinUsed);
        ReadField(forbidden, FXEntryMin, ForbiddenZone.XEntryMin);
        ReadField(forbidden, FIsXEntryMaxUsed, ForbiddenZone.IsXEntryMaxUsed);
        ReadField(forbidden, FXEntryMax, ForbiddenZone.XEntryMax);
    }

    if (const TXmlNode traffic = FindGroup(node, FTrafficLoadRecord)) {
        ReadField(traffic, FXCoordinateAtRiver, TrafficLoad.XCoordinateAtRiver);
        ReadField(traffic, FXCoordinateAtPolder, TrafficLoad.XCoordinateAtPolder);
        ReadField(traffic, FLoad, TrafficLoad.Load);
    }

    if (const TXmlNode piling = FindGroup(node, FSheetPilingRecord)) {
        ReadField(piling, FXCoordinate, SheetPiling.XCoordinate);
        ReadField(piling, FYCoordinate, SheetPiling.YCoordinate);
        ReadField(piling, FZCoordinate, SheetPiling.ZCoordinate);
        ReadField(piling, FLength, SheetPiling.Length);
    }

    if (const TXmlNode creation = FindGroup(node, FGeometryCreationOptionsRecord)) {
        TGeometryCreationOptions& o = GeometryCreationOptions;
        ReadField(creation, FSoilGeometryType, text);
        o.SoilGeometryType = TextToSoilGeometryType(text);
        ReadField(creation, FSoilGeometry2DFilename, o.SoilGeometry2DFilename);
        ReadField(creation, FXOffsetSoilGeometry2DOrigin, o.XOffsetSoilGeometry2DOrigin);
        ReadField(creation, FMaterialForDike, o.MaterialForDike);
        ReadField(creation, FMaterialForShoulder, o.MaterialForShoulder);
        ReadField(creation, FIsUseOriginalPLLineAssignments, o.IsUseOriginalPLLineAssignments);
        ReadField(creation, FIsUseOriginalCalculationOptions, o.IsUseOriginalCalculationOptions);
    }
}

// --- Writing ----------------------------------------------------------------------------

void TDLerkTralkSerializeXML::WriteSurfacePoint(TXmlNode node, std::size_t index)
{
    const TSurfacePoint& point = PointAt(SurfaceLine.Points, index);
    WriteField(node, FXCoord, point.X);
    WriteField(node, FYCoord, point.Y);
}

void TDLerkTralkSerializeXML::WriteObject(TXmlNode node)
{
    if (!SurfaceLine.Points.empty()) {
        const TXmlNode surfaceLine = AppendGroup(node, FSurfaceLineRecord);
        for (std::size_t i = 0; i < SurfaceLine.Points.size(); ++i)
            WriteSurfacePoint(AppendGroup(surfaceLine, FSurfacePointRecord), i);
    }

    const TXmlNode plLines = AppendGroup(node, FExternalPLLinesRecord);
    for (const TExternalPLLine& line : ExternalPLLines.PLLines) {
        const TXmlNode lineNode = AppendGroup(plLines, FPLLinesRecord);
        if (line.Points.empty()) continue;
        WriteField(lineNode, FIsPhreatic, line.IsPhreatic);
        WriteField(lineNode, FBoundaryLayer, line.BoundaryLayer);
        for (const TSurfacePoint& point : line.Points) {
            const TXmlNode pointNode = AppendGroup(lineNode, FPLPointRecord);
            WriteField(pointNode, FXCoord, point.X);
            WriteField(pointNode, FYCoord, point.Y);
        }
    }

    WriteField(node, FSoilDBName, SoilDBName);
    WriteField(node, FTralkFileName, TralkFileName);

    const TXmlNode model = AppendGroup(node, FModelRecord);
    WriteField(model, FCalculationModel, CalculationModelToText(CalculationModel));
    WriteField(model, FShearStrength, ShearStrengthToText(ShearStrength));
    WriteField(model, FProbabilistic, Probabilistic);
    WriteField(model, FSearchMethod, SearchMethodToText(SearchMethod));
    WriteField(model, FGridPosition, GridPositionToText(GridPosition));

    const TXmlNode options = AppendGroup(node, FCalculationOptionsRecord);
    WriteField(options, FMinimalCircleDepth, MinimalCircleDepth);
    WriteField(options, FZonesType, ZonesTypeToText(ZonesType));

    const TXmlNode zones = AppendGroup(node, FZoneAreasRecord);
    WriteField(zones, FDikeTableHeight, ZoneAreas.DikeTableHeight);
    WriteField(zones, FXCoordinateDikeTopAtRiver, ZoneAreas.XCoordinateDikeTopAtRiver);
    WriteField(zones, FXCoordinateDikeTopAtPolder, ZoneAreas.XCoordinateDikeTopAtPolder);
    WriteField(zones, FXCoordinateStartRestProfile, ZoneAreas.XCoordinateStartRestProfile);
    WriteField(zones, FSafetyFactorZone1A, ZoneAreas.SafetyFactorZone1A);
    WriteField(zones, FSafetyFactorZone1B, ZoneAreas.SafetyFactorZone1B);

    const TXmlNode forbidden = AppendGroup(node, FForbiddenZoneRecord);
    WriteField(forbidden, FIsXEntryMinUsed, ForbiddenZone.IsXEntryMinUsed);
    WriteField(forbidden, FXEntryMin, ForbiddenZone.XEntryMin);
    WriteField(forbidden, FIsXEntryMaxUsed, ForbiddenZone.IsXEntryMaxUsed);
    WriteField(forbidden, FXEntryMax, ForbiddenZone.XEntryMax);

    const TXmlNode traffic = AppendGroup(node, FTrafficLoadRecord);
    WriteField(traffic, FXCoordinateAtRiver, TrafficLoad.XCoordinateAtRiver);
    WriteField(traffic, FXCoordinateAtPolder, TrafficLoad.XCoordinateAtPolder);
    WriteField(traffic, FLoad, TrafficLoad.Load);

    const TXmlNode piling = AppendGroup(node, FSheetPilingRecord);
    WriteField(piling, FXCoordinate, SheetPiling.XCoordinate);
    WriteField(piling, FYCoordinate, SheetPiling.YCoordinate);
    WriteField(piling, FZCoordinate, SheetPiling.ZCoordinate);
    WriteField(piling, FLength, SheetPiling.Length);

    const TGeometryCreationOptions& o = GeometryCreationOptions;
    const TXmlNode creation = AppendGroup(node, FGeometryCreationOptionsRecord);
    WriteField(creation, FSoilGeometryType, SoilGeometryTypeToText(o.SoilGeometryType));
    WriteField(creation, FSoilGeometry2DFilename, o.SoilGeometry2DFilename);
    WriteField(creation, FXOffsetSoilGeometry2DOrigin, o.XOffsetSoilGeometry2DOrigin);
    WriteField(creation, FMaterialForDike, o.MaterialForDike);
    WriteField(creation, FMaterialForShoulder, o.MaterialForShoulder);
    WriteField(creation, FIsUseOriginalPLLineAssignments, o.IsUseOriginalPLLineAssignments);
    WriteField(creation, FIsUseOriginalCalculationOptions, o.IsUseOriginalCalculationOptions);
}

// --- Enumeration texts ------------------------------------------------------------------

std::string TDLerkTralkSerializeXML::ShearStrengthToText(TShearStrengthModel value)
{
    return EnumText(ShearStrengthTexts, value);
}

TShearStrengthModel TDLerkTralkSerializeXML::TextToShearStrength(std::string_view text)
{
    return static_cast<TShearStrengthModel>(EnumOrdinal(ShearStrengthTexts, text, ssmNone));
}

std::string TDLerkTralkSerializeXML::CalculationModelToText(TCalculationModel value)
{
    return EnumText(CalculationModelTexts, value);
}

TCalculationModel TDLerkTralkSerializeXML::TextToCalculationModel(std::string_view text)
{
    return static_cast<TCalculationModel>(EnumOrdinal(CalculationModelTexts, text, cmNone));
}

std::string TDLerkTralkSerializeXML::SearchMethodToText(TSearchMethod value)
{
    return EnumText(SearchMethodTexts, value);
}

TSearchMethod TDLerkTralkSerializeXML::TextToSearchMethod(std::string_view text)
{
    return static_cast<TSearchMethod>(EnumOrdinal(SearchMethodTexts, text, smNone));
}

std::string TDLerkTralkSerializeXML::GridPositionToText(TGridPosition value)
{
    return EnumText(GridPositionTexts, value);
}

TGridPosition TDLerkTralkSerializeXML::TextToGridPosition(std::string_view text)
{
    return static_cast<TGridPosition>(EnumOrdinal(GridPositionTexts, text, gpRight));
}

std::string TDLerkTralkSerializeXML::SoilGeometryTypeToText(TSoilGeometryType value)
{
    return EnumText(SoilGeometryTypeTexts, value);
}

TSoilGeometryType TDLerkTralkSerializeXML::TextToSoilGeometryType(std::string_view text)
{
    return static_cast<TSoilGeometryType>(EnumOrdinal(SoilGeometryTypeTexts, text, SoilGeometry1D));
}

std::string TDLerkTralkSerializeXML::ZonesTypeToText(TZonesType value)
{
    return EnumText(ZonesTypeTexts, value);
}

TZonesType TDLerkTralkSerializeXML::TextToZonesType(std::string_view text)
{
    return static_cast<TZonesType>(EnumOrdinal(ZonesTypeTexts, text, ztNoZones));
}
