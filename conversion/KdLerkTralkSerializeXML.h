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

#include "KdLerkStabilityTypes.h"
#include "KdSerializerXMLBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

class TDLerkTralkSerializeXML : public TDSerializerXMLBase {
public:
    TDLerkTralkSerializeXML();
    ~TDLerkTralkSerializeXML() override;

    // Raises EDSerializerXMLBase "Field %s is required for node %s." for a missing or empty
    // SoilDBName or TralkFileName, and, when their group is there, CalculationModel,
    // ShearStrength, SearchMethod or ZonesType. Numbers and booleans that do not read take
    // their defaults.
    void ReadObject(TXmlNode node) override;
    // Writes every group (SurfaceLine only with points); a required text that is empty, such
    // as an enumeration that is none, raises EDSerializerXMLBase
    // "Field %s is required  for node %s.".
    void WriteObject(TXmlNode node) override;

    // Point index of the surface line from / into its item element.
    void WriteSurfacePoint(TXmlNode node, std::size_t index);
    void ReadSurfacePoint(TXmlNode node, std::size_t index);

    // The texts of the enumerations; none, or a value outside the enumeration, is the empty
    // text. Reading compares without regard to ASCII case; an unknown text gives none, Right,
    // SoilGeometry1D or NoZones.
    static std::string ShearStrengthToText(TShearStrengthModel value);
    static TShearStrengthModel TextToShearStrength(std::string_view text);
    static std::string CalculationModelToText(TCalculationModel value);
    static TCalculationModel TextToCalculationModel(std::string_view text);
    static std::string SearchMethodToText(TSearchMethod value);
    static TSearchMethod TextToSearchMethod(std::string_view text);
    static std::string GridPositionToText(TGridPosition value);
    static TGridPosition TextToGridPosition(std::string_view text);
    static std::string SoilGeometryTypeToText(TSoilGeometryType value);
    static TSoilGeometryType TextToSoilGeometryType(std::string_view text);
    static std::string ZonesTypeToText(TZonesType value);
    static TZonesType TextToZonesType(std::string_view text);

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
    void DefineInputFields();
    // The group element of that record below node, or null.
    TXmlNode FindGroup(TXmlNode node, const TXMLSerializerField& record) const;
    TXmlNode AppendGroup(TXmlNode node, const TXMLSerializerField& record) const;

    // Records that only name elements.
    TXMLSerializerField FLerkTralkInputRecord;
    TXMLSerializerField FSurfaceLineRecord;
    TXMLSerializerField FSurfacePointRecord;
    TXMLSerializerField FExternalPLLinesRecord;
    TXMLSerializerField FPLLinesRecord;
    TXMLSerializerField FPLPointRecord;
    TXMLSerializerField FModelRecord;
    TXMLSerializerField FCalculationOptionsRecord;
    TXMLSerializerField FZoneAreasRecord;
    TXMLSerializerField FForbiddenZoneRecord;
    TXMLSerializerField FTrafficLoadRecord;
    TXMLSerializerField FSheetPilingRecord;
    TXMLSerializerField FGeometryCreationOptionsRecord;

    TXMLSerializerField FSoilDBName;
    TXMLSerializerField FTralkFileName;
    TXMLSerializerField FXCoord;
    TXMLSerializerField FYCoord;
    TXMLSerializerField FIsPhreatic;
    TXMLSerializerField FBoundaryLayer;
    TXMLSerializerField FCalculationModel;
    TXMLSerializerField FShearStrength;
    TXMLSerializerField FProbabilistic;
    TXMLSerializerField FSearchMethod;
    TXMLSerializerField FGridPosition;
    TXMLSerializerField FMinimalCircleDepth;
    TXMLSerializerField FZonesType;
    TXMLSerializerField FDikeTableHeight;
    TXMLSerializerField FXCoordinateDikeTopAtRiver;
    TXMLSerializerField FXCoordinateDikeTopAtPolder;
    TXMLSerializerField FXCoordinateStartRestProfile;
    TXMLSerializerField FSafetyFactorZone1A;
    TXMLSerializerField FSafetyFactorZone1B;
    TXMLSerializerField FIsXEntryMinUsed;
    TXMLSerializerField FIsXEntryMaxUsed;
    TXMLSerializerField FXEntryMin;
    TXMLSerializerField FXEntryMax;
    TXMLSerializerField FXCoordinateAtRiver;
    TXMLSerializerField FXCoordinateAtPolder;
    TXMLSerializerField FLoad;
    TXMLSerializerField FXCoordinate;
    TXMLSerializerField FYCoordinate;
    TXMLSerializerField FZCoordinate;
    TXMLSerializerField FLength;
    TXMLSerializerField FSoilGeometryType;
    TXMLSerializerField FSoilGeometry2DFilename;
    TXMLSerializerField FXOffsetSoilGeometry2DOrigin;
    TXMLSerializerField FMaterialForDike;
    TXMLSerializerField FMaterialForShoulder;
    TXMLSerializerField FIsUseOriginalPLLineAssignments;
    TXMLSerializerField FIsUseOriginalCalculationOptions;
};
