#pragma once
// The "LerkTralkInput" element of the input document: the surface line, the PL-lines, the soil
// database and output file names and the calculation settings, as groups below it:
//
//     <tns:LerkTralkInput SoilDBName="soils.mdb" TralkFileName="dike.xml">
//       <tns2:SurfaceLine> <tns2:SurfacePoint XCoord="0" YCoord="0"/> ... </tns2:SurfaceLine>
//       <tns2:ExternalPLLines>
//         <tns2:PLLines IsPhreatic="true" BoundaryLayer="0"> <tns2:PLPoint XCoord=".." YCoord=".."/> ...
//       </tns2:ExternalPLLines>
//       <tns2:Model .../> <tns2:CalculationOptions .../> <tns2:ZoneAreas .../>
//       <tns2:ForbiddenZone .../> <tns2:TrafficLoad .../> <tns2:SheetPiling .../>
//       <tns2:GeometryCreationOptions .../>
//     </tns:LerkTralkInput>
//
// Every value is an attribute. Reading finds each group anywhere below the element (first
// match, depth-first) and leaves the values of a missing group as they were; every child of a
// list element is an item, whatever its name. Enumeration texts compare without regard to
// ASCII case; a text that matches nothing gives the enumeration's fallback, never an error.

#include "KdEnumTexts.h"
#include "KdLerkStabilityTypes.h"
#include "KdSerializerXMLTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vlk {

enum TShearStrengthModel : std::uint8_t {
    ssmCPhi = 0,
    ssmStressTables = 1,
    ssmCuCalculated = 2,
    ssmCuMeasured = 3,
    ssmCUGradient = 4,
    ssmPseudoValues = 5,
    ssmNone = 6,
};

enum TCalculationModel : std::uint8_t {
    cmBishop = 0,
    cmSpencer = 1,
    cmFellenius = 2,
    cmUpliftVan = 3,
    cmUpliftSpencer = 4,
    cmBishopRandomField = 5,
    cmHorizontalBalance = 6,
    cmNone = 7,
};

enum TSearchMethod : std::uint8_t {
    smGrid = 0,
    smGeneticAlgorithm = 1,
    smNone = 2,
};

enum TGridPosition : std::uint8_t {
    gpLeft = 0,
    gpRight = 1,
};

enum TZonesType : std::uint8_t {
    ztNoZones = 0,
    ztZoneAreas = 1,
    ztForbiddenZone = 2,
};

// The texts of the enumerations; none has no text. An unknown text reads as none, Right or
// NoZones.
template <>
struct TEnumTextTable<TShearStrengthModel> {
    static constexpr std::array<std::string_view, 6> Texts = {"CPhi",       "StressTables", "CuCalculated",
                                                              "CuMeasured", "CUGradient",   "PseudoValues"};
    static constexpr TShearStrengthModel Fallback = ssmNone;
};

template <>
struct TEnumTextTable<TCalculationModel> {
    static constexpr std::array<std::string_view, 7> Texts = {
        "Bishop",        "Spencer",           "Fellenius",        "UpliftVan",
        "UpliftSpencer", "BishopRandomField", "HorizontalBalance"};
    static constexpr TCalculationModel Fallback = cmNone;
};

template <>
struct TEnumTextTable<TSearchMethod> {
    static constexpr std::array<std::string_view, 2> Texts = {"Grid", "GeneticAlgorithm"};
    static constexpr TSearchMethod Fallback = smNone;
};

template <>
struct TEnumTextTable<TGridPosition> {
    static constexpr std::array<std::string_view, 2> Texts = {"Left", "Right"};
    static constexpr TGridPosition Fallback = gpRight;
};

template <>
struct TEnumTextTable<TZonesType> {
    static constexpr std::array<std::string_view, 3> Texts = {"NoZones", "ZoneAreas", "ForbiddenZone"};
    static constexpr TZonesType Fallback = ztNoZones;
};

struct TZoneAreas {
    double DikeTableHeight = 0.0;
    double XCoordinateDikeTopAtRiver = 0.0;
    double XCoordinateDikeTopAtPolder = 0.0;
    double XCoordinateStartRestProfile = 0.0;
    double SafetyFactorZone1A = 0.0;
    double SafetyFactorZone1B = 0.0;
    friend bool operator==(const TZoneAreas&, const TZoneAreas&) = default;
};

struct TForbiddenZone {
    bool IsXEntryMinUsed = false;
    bool IsXEntryMaxUsed = false;
    double XEntryMin = 0.0;
    double XEntryMax = 0.0;
    friend bool operator==(const TForbiddenZone&, const TForbiddenZone&) = default;
};

struct TTrafficLoad {
    double XCoordinateAtRiver = 0.0;
    double XCoordinateAtPolder = 0.0;
    double Load = 0.0;
    friend bool operator==(const TTrafficLoad&, const TTrafficLoad&) = default;
};

struct TSheetPiling {
    double XCoordinate = 0.0;
    double YCoordinate = 0.0;
    double ZCoordinate = 0.0;
    double Length = 0.0;
    friend bool operator==(const TSheetPiling&, const TSheetPiling&) = default;
};

inline constexpr const char* LerkTralkInputNodeName = "LerkTralkInput";
inline constexpr const char* LerkTralkInputNamespacePath = "/2008/LerkTralkInputDefinition";

class TDLerkTralkSerializeXML : public TDSerializerXMLTable<TDLerkTralkSerializeXML> {
public:
    TDLerkTralkSerializeXML();

    // Raises EDSerializerXMLBase "Field %s is required for node %s." for a missing or empty
    // SoilDBName or TralkFileName, and, when their group is there, CalculationModel,
    // ShearStrength, SearchMethod or ZonesType. Numbers and booleans that do not read take
    // their defaults.
    void ReadObject(TXmlNode Node) override;
    // Writes every group (SurfaceLine only with points); a required text that is empty, such
    // as an enumeration that is none, raises EDSerializerXMLBase
    // "Field %s is required  for node %s.".
    void WriteObject(TXmlNode Node) override;

    // Point index of the surface line from / into its item element.
    void WriteSurfacePoint(TXmlNode Node, std::size_t Index);
    void ReadSurfacePoint(TXmlNode Node, std::size_t Index);

    // The texts of the enumerations (their TEnumTextTable); none, or a value outside the
    // enumeration, is the empty text. Reading compares without regard to ASCII case.
    static constexpr auto ShearStrengthToText = &EnumToText<TShearStrengthModel>;
    static constexpr auto TextToShearStrength = &TextToEnum<TShearStrengthModel>;
    static constexpr auto CalculationModelToText = &EnumToText<TCalculationModel>;
    static constexpr auto TextToCalculationModel = &TextToEnum<TCalculationModel>;
    static constexpr auto SearchMethodToText = &EnumToText<TSearchMethod>;
    static constexpr auto TextToSearchMethod = &TextToEnum<TSearchMethod>;
    static constexpr auto GridPositionToText = &EnumToText<TGridPosition>;
    static constexpr auto TextToGridPosition = &TextToEnum<TGridPosition>;
    static constexpr auto SoilGeometryTypeToText = &EnumToText<TSoilGeometryType>;
    static constexpr auto TextToSoilGeometryType = &TextToEnum<TSoilGeometryType>;
    static constexpr auto ZonesTypeToText = &EnumToText<TZonesType>;
    static constexpr auto TextToZonesType = &TextToEnum<TZonesType>;

    // The input values, initial values before anything is read.
    TSurfaceLine SurfaceLine;
    TExternalPLLines ExternalPLLines;
    std::string SoilDBName;
    // The SLOPE/W project file to write.
    std::string TralkFileName;
    TShearStrengthModel ShearStrength = ssmNone;
    TCalculationModel CalculationModel = cmNone;
    bool Probabilistic = false;
    TSearchMethod SearchMethod = smNone;
    TZoneAreas ZoneAreas;
    TTrafficLoad TrafficLoad;
    TGridPosition GridPosition = gpRight;
    double MinimalCircleDepth = 0.0;
    TSheetPiling SheetPiling;
    TGeometryCreationOptions GeometryCreationOptions;
    TZonesType ZonesType = ztNoZones;
    TForbiddenZone ForbiddenZone;

private:
    TXMLFieldTable<TSurfacePoint> FPointFields;
    TXMLFieldTable<TExternalPLLine> FPLLineFields;
};

}  // namespace vlk
