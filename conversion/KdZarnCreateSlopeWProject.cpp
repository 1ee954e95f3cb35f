#include "KdZarnCreateSlopeWProject.h"

#include "FileSystem.h"
#include "KdBondStressDiagramList.h"
#include "KdFileVersion.h"
#include "KdGeometry.h"
#include "KdGeometryUtils.h"
#include "KdGeometryUtilsStrings.h"
#include "KdLayerFinder.h"
#include "KdStrings.h"
#include "KdNumUtils.h"
#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilProviderDB.h"
#include "KdStoredChain.h"
#include "KdStressCurveList.h"
#include "KdZarnCalculationGrid.h"
#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vlk {

namespace {

constexpr std::uint8_t OneDimensional = SoilGeometry1D;
constexpr std::uint8_t TwoDimensional = SoilGeometry2D;

// A PL-line end and a surface-line end are the same X within this.
constexpr double PLLineEndTolerance = 0.0005;
// How far the profile's levels may lie from a layer's extremes.
constexpr double ProfileTolerance = 0.001;
// How far an adjusted limit may lie from the geometry that has to reach it.
constexpr double LimitMargin = 1.1 * GeometryAccuracy;
// The level of a PL-line that the input does not define.
constexpr double PlaceholderPLLineLevel = -10.0;
// The PL-lines that AssignPLLineToLayers gives to layers; a higher number is out of range.
constexpr std::int32_t LastAssignedPLLine = 4;

// Rest slopes of a soil: captioned "1:2" and "1:4".
constexpr std::uint8_t RestSlopeSteep = 0;
constexpr std::uint8_t RestSlopeGentle = 1;
constexpr std::uint8_t SoilTypeOrdinalClay = 3;
constexpr std::uint8_t LastRestSlopeSoilType = 7;

// --- The regeneration utilities, which report failure through a text; the conversion raises it.

enum class TFull { Points, Curves, BoundaryCurves, Boundaries };

std::string FullText(TFull Kind)
{
    switch (Kind) {
        case TFull::Points:
            return InterfaceText(TextMaxPointsReached);
        case TFull::Curves:
            return InterfaceText(TextMaxCurvesReached);
        case TFull::BoundaryCurves:
            return InterfaceText(TextMaxBoundaryCurvesReached);
        case TFull::Boundaries:
            break;
    }
    return InterfaceText(TextMaxBoundariesReached);
}

void Check(bool Succeeded, const std::string& Error)
{
    if (Succeeded && Error.empty()) return;
    // A failure always carries a text; this one is never read as a success.
    throw ECreateSlopeWProject(Error.empty() ? InterfaceText(TextConversionError) : Error);
}

void GenerateLayersOf(TDGeometry& Geometry, bool LevelLines)
{
    std::string error;
    Check(GenerateLayers(Geometry, LevelLines, error), error);
}

void AddLevelLine(TDGeometry& Geometry, double XMin, double XMax, double Level)
{
    std::string error;
    Check(AddCurveByCoordinates(Geometry, error, XMin, XMax, Level, Level), error);
}

void PrepareCurvesOf(TDGeometry& Geometry)
{
    std::string error;
    Check(PrepareCurves(Geometry, error), error);
}

void RemoveCurvesAbove(const TDGeometryBoundary& Chain, TDGeometry& Geometry)
{
    std::string error;
    Check(RemoveCurvesAboveLine(Chain, Geometry, error), error);
}

void RegenerateFrom(TDGeometry& Geometry, TDGeometry& Source, const std::string& MaterialName,
                    std::unique_ptr<TDLayerFinder>& SourceLayers)
{
    std::string error;
    Check(RegenerateGeometry(Geometry, &Source, MaterialName, error, SourceLayers), error);
}

[[noreturn]] void Raise(const std::string& Message) { throw ECreateSlopeWProject(Message); }

[[noreturn]] void RaiseUnknownGeometryType() { Raise("Unknow Soilgeometry type"); }

// Which of the geometry's capacities a refused addition ran into.
[[noreturn]] void RaiseGeometryFull(const TDGeometry& Geometry)
{
    if (Geometry.BoundaryCount() >= MaxGeometryBoundaries) Raise(FullText(TFull::Boundaries));
    if (Geometry.CurveCount() >= MaxGeometryCurves) Raise(FullText(TFull::Curves));
    Raise(FullText(TFull::Points));
}

void SetPLLines(TDGeometryBoundary& Boundary, std::int32_t Top, std::int32_t Bottom)
{
    Boundary.PLLineAtTop = Top;
    Boundary.PLLineAtBottom = Bottom;
}

// A stand-alone chain through Points, with points and curves of its own; consecutive curves
// share their point.
// Whole: no point or curve is added to the chain later, so that its points and curves are made
// in one block each; a chain that the cut divides keeps the room of growing blocks for the
// points it gains.
std::unique_ptr<TDStoredChain> ChainThrough(const TSurfacePoints& Points, bool Whole = false)
{
    auto chain = std::make_unique<TDStoredChain>();
    if (Whole)
        chain->ReserveWhole(Points.size(), Points.size());
    else
        chain->Reserve(Points.size(), Points.size());
    TDGeometryPoint* previous = nullptr;
    for (const TSurfacePoint& p : Points) {
        TDGeometryPoint* point = chain->NewPoint(p.X, p.Y, 0.0);
        if (previous && !chain->AddCurve(chain->NewCurve(previous, point)))
            Raise(FullText(TFull::BoundaryCurves));
        previous = point;
    }
    return chain;
}

// The curves of the top boundary, to ask of many boundaries what
// TDGeometry::SharesCurveWithSurface answers without a walk along the top for every curve. A
// curve the geometry holds is told by its place there, which is its own; the others, sorted,
// by a search. The geometry's curves must stay as they are while this is asked.
class TSurfaceCurves {
public:
    explicit TSurfaceCurves(const TDGeometry& Geometry) : FGeometry(Geometry)
    {
        const TDGeometryBoundary* top = Geometry.GetBoundary(Geometry.BoundaryCount() - 1);
        if (!top) return;
        FHasTop = true;
        FHeldAt.assign(static_cast<std::size_t>(std::max(Geometry.CurveCount(), 0)) + 1, 0);
        for (const TDGeometryCurve* curve : top->Curves()) {
            const std::int32_t index = Geometry.IndexOfCurve(curve);
            if (index > 0)
                FHeldAt[static_cast<std::size_t>(index)] = 1;
            else if (curve)
                FUnheld.push_back(curve);
        }
        std::sort(FUnheld.begin(), FUnheld.end(), std::less<>());
    }

    bool SharedBy(const TDGeometryBoundary* Chain) const
    {
        if (!Chain || !FHasTop) return false;
        const auto curves = Chain->Curves();
        return std::any_of(curves.begin(), curves.end(), [this](const TDGeometryCurve* C) {
            if (!C) return false;
            const auto index = static_cast<std::size_t>(FGeometry.IndexOfCurve(C));
            if (index > 0) return index < FHeldAt.size() && FHeldAt[index] != 0;
            return std::binary_search(FUnheld.begin(), FUnheld.end(), C, std::less<>());
        });
    }

private:
    const TDGeometry& FGeometry;
    bool FHasTop = false;
    std::vector<char> FHeldAt;
    std::vector<const TDGeometryCurve*> FUnheld;
};

// The tops and bottoms of a profile's layers, read once for the many layers that are matched
// with them.
struct TProfileLevels {
    std::vector<double> Tops;
    std::vector<double> Bottoms;
};

TProfileLevels LevelsOf(const TDGeometry1DBase& Profile)
{
    TProfileLevels levels;
    const std::int32_t count = Profile.GetLayerCount();
    levels.Tops.reserve(static_cast<std::size_t>(std::max(count, 0)));
    levels.Bottoms.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::int32_t k = 0; k < count; ++k) {
        levels.Tops.push_back(Profile.GetTopLevel(k));
        levels.Bottoms.push_back(Profile.GetLayerBottomLevel(k));
    }
    return levels;
}

// The first profile layer whose levels hold layer Layer of Geometry, from the highest point of its
// top to the lowest of its bottom, within the tolerance; -1 for none.
std::int32_t ProfileLayerSpanning(const TDGeometry& Geometry, std::int32_t Layer,
                                  const TProfileLevels& Levels)
{
    const TDGeometryBoundary* top = Geometry.GetBoundary(Layer);
    const TDGeometryBoundary* bottom = Geometry.GetBoundary(Layer - 1);
    if (Layer < 1 || !top || !bottom) return -1;
    const TDGeometryPoint* highest = top->HighestPoint();
    const TDGeometryPoint* lowest = highest ? bottom->LowestPoint() : nullptr;
    if (!highest || !lowest) return -1;
    const double topY = highest->Y();
    const double bottomY = lowest->Y();
    for (std::size_t k = 0; k < Levels.Tops.size(); ++k)
        if (Levels.Tops[k] + ProfileTolerance >= topY && Levels.Bottoms[k] - ProfileTolerance <= bottomY)
            return static_cast<std::int32_t>(k);
    return -1;
}

// The geometry is empty: its limits are set as given, with nothing to move.
void SetEmptyGeometryLimits(TDGeometry& Geometry, double Left, double Right)
{
    Geometry.XMin = Left;
    Geometry.XMax = Right;
}

}  // namespace

// --- Creation ------------------------------------------------------------------------------------

TDZarnCreateSLopeWProject::TDZarnCreateSLopeWProject() : TDZarnCreateSLopeWProject(nullptr) {}

TDZarnCreateSLopeWProject::TDZarnCreateSLopeWProject(std::unique_ptr<TDSoilProviderBase> Provider)
    : SoilGeometryType(OneDimensional),
      Profile(std::make_unique<TDGeometry1DBase>()),
      InputGeometry(nullptr),
      SoilProvider(std::move(Provider)),
      InfiltrationLayerIndex(0),
      BottomSandLayerIndex(0),
      InBetweenSandLayerIndex(0),
      KeepOriginalPLLineAssignments(false)
{
    if (!SoilProvider) SoilProvider = std::make_unique<TDSoilProviderDB>();
    if (CurrentSoilDefinition) CurrentSoilDefinition->AddTralkKeys();
}

TDZarnCreateSLopeWProject::~TDZarnCreateSLopeWProject() = default;

// --- The conversion ------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::Execute(std::uint8_t GeometryType, std::int32_t Mode)
{
    SoilGeometryType = GeometryType;
    CheckAnalysisName();
    // One look at the output serves the check and the deletion.
    const TFileLook output = LookAtFile(OutputFileName);
    CheckOutputFileName(output);
    // A failure after this leaves no output at all. One that cannot be deleted is not reported:
    // writing replaces it or fails with its own message.
    bool outputGone = !output.Exists;
    if (output.Exists && !output.IsDirectory) {
        std::string reason;
        outputGone = DeleteFile(OutputFileName, reason);
    }
    // Freed in the other order, the document first.
    auto model = std::make_unique<TDZarnGlobals>();
    auto geometry = std::make_unique<TDGeometry>();
    auto soilList = std::make_unique<TDSoilList>();
    PrepareGeometry(GeometryType, Mode, *soilList, *geometry);
    NumberGeometryPoints(*geometry);
    AddAnalysis(*geometry, *model);
    AddContext(geometry->GetLayerCount(), *model);
    AddMaterials(*geometry, *soilList, *model);
    AddGeometryItems(*geometry, *model);
    AddSlopeItems(*geometry, *model);
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(*model);
    // Where nothing stands any more, writing needs no look at the name of its own.
    if (outputGone)
        document.SaveToNewFile(OutputFileName);
    else
        document.SaveToFile(OutputFileName);
}

void TDZarnCreateSLopeWProject::PrepareGeometry(std::uint8_t GeometryType, std::int32_t Mode,
                                                TDSoilList& SoilList, TDGeometry& Geometry)
{
    SoilGeometryType = GeometryType;
    ForgetProfileLayers();
    CheckPLLines();
    if (InputGeometry) {
        // The input's PL-lines give way to those of the input document.
        SavePLLineAssignments(*InputGeometry);
        InputGeometry->DeleteAllPLLines();
        InputGeometry->DeleteUnusedCurves();
    }
    RegisterFileVersions();
    FetchSoils(SoilList);
    if (Mode == 1)
        AdjustGeometryToSurfaceLine(Geometry);
    else
        AdjustSurfaceLineToGeometry(Geometry);
    AddSurfaceLinePoints(Geometry);
    if (SoilGeometryType == OneDimensional) {
        AddProfileLevelLines(Geometry);
        GenerateLayersOf(Geometry, true);
        AssignProfileMaterials(Geometry);
    } else if (SoilGeometryType == TwoDimensional) {
        AddInputGeometryBoundaries(Geometry);
        GenerateLayersOf(Geometry, false);
        CopyLayerProperties(Geometry, *InputGeometry);
    } else {
        RaiseUnknownGeometryType();
    }
    CutGeometryAtSurfaceLine(Geometry);
    AddPLLinesToGeometry(Geometry);
    ForgetProfileLayers();
}

// --- Checks --------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::CheckOutputFileName() const
{
    CheckOutputFileName(LookAtFile(OutputFileName));
}

void TDZarnCreateSLopeWProject::CheckOutputFileName(const TFileLook& Output) const
{
    if (SameFile(Output, OutputFileName, SoilDBName) ||
        SameFile(Output, OutputFileName, InputGeometryFileName))
        Raise("Output file is the soil database or the geometry input file");
}

void TDZarnCreateSLopeWProject::CheckPLLines() const
{
    CheckPLLinesDefined();
    CheckSurfaceLine();
    CheckPLLineEnds();
}

bool TDZarnCreateSLopeWProject::IsPLLineDefined(std::size_t Index) const noexcept
{
    return Index < ExternalPLLines.PLLines.size() && !ExternalPLLines.PLLines[Index].Points.empty();
}

void TDZarnCreateSLopeWProject::CheckPLLinesDefined() const
{
    if (!IsPLLineDefined(0) || !IsPLLineDefined(2)) Raise("PL-Line 1 or 3 not defined");
}

void TDZarnCreateSLopeWProject::CheckSurfaceLine() const
{
    const TSurfacePoints& points = SurfaceLine.Points;
    if (points.size() < 2 || !(points.back().X - points.front().X > GeometryAccuracy))
        Raise("Surface line not defined");
}

void TDZarnCreateSLopeWProject::CheckPLLineEnds() const
{
    const TSurfacePoints& surface = SurfaceLine.Points;
    for (const TExternalPLLine& line : ExternalPLLines.PLLines) {
        if (line.Points.empty()) continue;
        if (!IsEqualWithin(line.Points.front().X, surface.front().X, PLLineEndTolerance) ||
            !IsEqualWithin(line.Points.back().X, surface.back().X, PLLineEndTolerance))
            Raise("One or more PL-Lines not inside geometry boundaries");
    }
}

void TDZarnCreateSLopeWProject::RegisterFileVersions()
{
    if (!FileVersionData) return;
    FileVersionData->Clear();
    FileVersionData->SetValue("Soil", TDSoilList::GetSoilFileVersion());
    FileVersionData->SetValue("Geometry", TDGeometry::GetVersion());
    FileVersionData->SetValue("StressCurve", TDStressCurveList::GetStressCurveFileVersion());
    FileVersionData->SetValue("BondStressDiagram",
                              TDBondStressDiagramList::GetBondStressDiagramFileVersion());
}

// --- Soils ---------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::FetchSoils(TDSoilList& SoilList)
{
    if (auto* database = dynamic_cast<TDSoilProviderDB*>(SoilProvider.get()))
        database->DatabaseName = SoilDBName;
    SoilProvider->Load();
    SoilList.SetSoilDefinition(CurrentSoilDefinition.get());
    const std::int32_t first = GetFirstLayerIndex();
    const std::int32_t count = GetLayerCount();
    for (std::int32_t i = first; i < first + count; ++i) FetchSoil(SoilList, GetLayerSoilName(i));
    if (SoilGeometryType == TwoDimensional) FetchSoil(SoilList, MaterialForDike);
    // A layer keeps only the start of a long name; two soils alike in it could not be told
    // apart, and one layer would silently get the other's soil.
    for (std::int32_t i = 0; i < SoilList.Count(); ++i) {
        const std::string& a = SoilList.GetSoil(i)->Name();
        for (std::int32_t j = i + 1; j < SoilList.Count(); ++j) {
            const std::string& b = SoilList.GetSoil(j)->Name();
            if (SameText(CutLayerName(a), CutLayerName(b)))
                Raise(Format(
                    "Soils \"%s\" and \"%s\" are alike in the %d characters that a layer keeps of a name",
                    {a, b, static_cast<std::int32_t>(MaxLayerNameLength)}));
        }
    }
}

void TDZarnCreateSLopeWProject::FetchSoil(TDSoilList& SoilList, std::string_view Name)
{
    if (SoilList.FindByName(Name)) return;
    const TDSoil* found = SoilProvider->GetSoilByName(Name);
    if (!found) Raise(Format("Soil \"%s\" not found in soil provider", {std::string(Name)}));
    auto soil = std::make_unique<TDSoil>();
    soil->Assign(*found);
    if (soil->SoilSoilType == SoilTypeOrdinalClay)
        soil->SoilRestSlope = RestSlopeSteep;
    else if (soil->SoilSoilType <= LastRestSlopeSoilType)
        soil->SoilRestSlope = RestSlopeGentle;
    SoilList.AddSoil(std::move(soil));
}

std::int32_t TDZarnCreateSLopeWProject::GetFirstLayerIndex() const
{
    if (SoilGeometryType == OneDimensional) return 0;
    if (SoilGeometryType == TwoDimensional) return 1;
    RaiseUnknownGeometryType();
}

std::int32_t TDZarnCreateSLopeWProject::GetLayerCount() const
{
    if (SoilGeometryType == OneDimensional) return Profile->GetLayerCount();
    if (SoilGeometryType == TwoDimensional) {
        if (!InputGeometry) Raise("No input geometry for a two-dimensional soil geometry");
        return InputGeometry->GetLayerCount();
    }
    RaiseUnknownGeometryType();
}

std::string TDZarnCreateSLopeWProject::GetLayerSoilName(std::int32_t Index) const
{
    if (SoilGeometryType == OneDimensional) return Profile->GetMaterialName(Index);
    if (SoilGeometryType == TwoDimensional) {
        if (!InputGeometry) Raise("No input geometry for a two-dimensional soil geometry");
        return InputGeometry->GetLayerMaterialName(Index);
    }
    RaiseUnknownGeometryType();
}

// --- Limits --------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::AdjustGeometryToSurfaceLine(TDGeometry& Geometry)
{
    CheckSurfaceLine();
    const double left = SurfaceLine.Points.front().X;
    const double right = SurfaceLine.Points.back().X;
    if (SoilGeometryType == TwoDimensional && InputGeometry) {
        TDGeometry& input = *InputGeometry;
        if (input.GetXMax() < left) Raise("Geometry is completely left of Surface Line.");
        if (input.GetXMin() > right) Raise("Geometry is completely right of Surface Line.");
        if (input.IsXMinLeftOf(left)) AdjustGeometryToLeftLimit(left);
        if (input.IsXMaxRightOf(right)) AdjustGeometryToRightLimit(right);
    }
    SetEmptyGeometryLimits(Geometry, left, right);
}

void TDZarnCreateSLopeWProject::AdjustSurfaceLineToGeometry(TDGeometry& Geometry)
{
    CheckSurfaceLine();
    double left = SurfaceLine.Points.front().X;
    double right = SurfaceLine.Points.back().X;
    if (SoilGeometryType == TwoDimensional && InputGeometry) {
        TDGeometry& input = *InputGeometry;
        if (input.GetXMax() < left) Raise("Geometry is completely left of Surface Line.");
        if (input.GetXMin() > right) Raise("Geometry is completely right of Surface Line.");
        if (input.GetXMin() < left) {
            left = input.GetXMin();
            AddSurfacePoint(true, left, SurfaceLine.Points.front().Y);
        }
        if (input.GetXMax() > right) {
            right = input.GetXMax();
            AddSurfacePoint(false, right, SurfaceLine.Points.back().Y);
        }
    }
    SetEmptyGeometryLimits(Geometry, left, right);
}

void TDZarnCreateSLopeWProject::AddSurfacePoint(bool AtStart, double X, double Y)
{
    TSurfacePoints& points = SurfaceLine.Points;
    points.insert(AtStart ? points.begin() : points.end(), TSurfacePoint{X, Y});
}

void TDZarnCreateSLopeWProject::AdjustGeometryToLeftLimit(double X)
{
    TDGeometry& input = *InputGeometry;
    {
        const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&input);
        for (std::int32_t i = 0; i < input.BoundaryCount(); ++i) input.SplitLineAtX(i, X);
        for (std::int32_t p = input.PointCount(); p >= 1; --p)
            if (input.GetPoint(p)->X() < X) input.DeletePoint(p);
        input.SetXMin(X);
        GenerateLayersOf(input, false);
        CopyLayerProperties(input, *copy);
    }
    if (!(input.GetMaximalXMin() + LimitMargin > X))
        Raise("Geometry can not be adjusted to left limit of surface.");
    input.SetXMin(X);
}

void TDZarnCreateSLopeWProject::AdjustGeometryToRightLimit(double X)
{
    TDGeometry& input = *InputGeometry;
    {
        const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&input);
        for (std::int32_t i = 0; i < input.BoundaryCount(); ++i) input.SplitLineAtX(i, X);
        for (std::int32_t p = input.PointCount(); p >= 1; --p)
            if (input.GetPoint(p)->X() > X) input.DeletePoint(p);
        input.SetXMax(X);
        GenerateLayersOf(input, false);
        CopyLayerProperties(input, *copy);
    }
    if (!(input.GetMinimalXMax() - LimitMargin < X))
        Raise("Geometry can not be adjusted to right limit of surface.");
    input.SetXMax(X);
}

// --- Points and layers ---------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::AddSurfaceLinePoints(TDGeometry& Geometry)
{
    // Into the empty geometry: filed at once, at the first look-up, with the profile's level
    // lines that follow them.
    const std::size_t levels = SoilGeometryType == OneDimensional
                                   ? static_cast<std::size_t>(std::max(Profile->GetLayerCount(), 0)) + 1
                                   : 0;
    Geometry.ReserveRoom(static_cast<std::int32_t>(std::min<std::size_t>(
                             SurfaceLine.Points.size() + 2 * levels, MaxGeometryPoints)),
                         static_cast<std::int32_t>(std::min<std::size_t>(levels, MaxGeometryCurves)));
    for (const TSurfacePoint& p : SurfaceLine.Points)
        if (!Geometry.AddPointXYZ(p.X, p.Y, 0.0)) Raise(FullText(TFull::Points));
}

void TDZarnCreateSLopeWProject::AddProfileLevelLines(TDGeometry& Geometry)
{
    // A profile read without its bottom level has it at its lowest top, and its last layer,
    // often the bottom sand, would vanish without a word.
    const std::int32_t count = Profile->GetLayerCount();
    if (count > 0 && !(Profile->BottomLevel < Profile->GetTopLevel(count - 1) - ProfileTolerance))
        Raise("Bottom level of the profile not below its last layer");
    AddLevelLine(Geometry, Geometry.XMin, Geometry.XMax, Profile->BottomLevel);
    for (std::int32_t k = 0; k < count; ++k)
        AddLevelLine(Geometry, Geometry.XMin, Geometry.XMax, Profile->GetTopLevel(k));
}

void TDZarnCreateSLopeWProject::AssignProfileMaterials(TDGeometry& Geometry)
{
    const TProfileLevels levels = LevelsOf(*Profile);
    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        const std::int32_t k = ProfileLayerSpanning(Geometry, j, levels);
        if (k >= 0) Geometry.SetLayerMaterialName(j, Profile->GetMaterialName(k));
    }
}

std::int32_t TDZarnCreateSLopeWProject::ProfileLayerIndexOf(const TDGeometry& Geometry,
                                                            std::int32_t Layer) const
{
    return ProfileLayerSpanning(Geometry, Layer, LevelsOf(*Profile));
}

void TDZarnCreateSLopeWProject::AddInputGeometryBoundaries(TDGeometry& Geometry)
{
    TDGeometry& input = *InputGeometry;
    // A boundary that ends short of a limit is stretched to it by moving its end point, which
    // every curve that uses the point follows.
    for (std::int32_t i = 0; i < input.BoundaryCount(); ++i) {
        const TDGeometryBoundary& boundary = *input.GetBoundary(i);
        if (TDGeometryPoint* first = boundary.FirstPoint(); first && Geometry.XMin < first->X())
            first->SetX(Geometry.XMin);
        if (TDGeometryPoint* last = boundary.LastPoint(); last && Geometry.XMax > last->X())
            last->SetX(Geometry.XMax);
    }
    Geometry.ReserveRoom(input.PointCount(), input.CurveCount());
    if (!Geometry.AddBoundariesOf(input)) RaiseGeometryFull(Geometry);
}

// --- The cut -------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::CutGeometryAtSurfaceLine(TDGeometry& Geometry)
{
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Geometry);
    // Across the level lines of a profile the cut adds at least a curve for each segment of the
    // surface line: room for them at once, before the first look-up files the geometry. The
    // curves of a two-dimensional geometry mostly have room already.
    if (SoilGeometryType == OneDimensional)
        Geometry.ReserveRoom(
            0, static_cast<std::int32_t>(std::min<std::size_t>(
                   SurfaceLine.Points.empty() ? 0 : SurfaceLine.Points.size() - 1, MaxGeometryCurves)));
    // From the surface line itself: the geometry's surface points may have been merged or
    // deleted by the layers' regeneration.
    const std::unique_ptr<TDGeometryBoundary> cut =
        IntersectLineWithGeometry(ChainThrough(SurfaceLine.Points), Geometry);
    // Without the cut the geometry would be written uncut.
    if (!cut || !Geometry.AddBoundary(*cut)) RaiseGeometryFull(Geometry);
    PrepareCurvesOf(Geometry);
    RemoveCurvesAbove(*cut, Geometry);
    // The regeneration's finder of the uncut layers is asked again below, the copy unchanged.
    std::unique_ptr<TDLayerFinder> uncutLayers;
    RegenerateFrom(Geometry, *copy, MaterialForDike, uncutLayers);
    Geometry.DeleteUnusedPoints();
    RememberProfileLayers(Geometry, *copy, uncutLayers.get());
}

void TDZarnCreateSLopeWProject::RememberProfileLayers(const TDGeometry& Geometry, const TDGeometry& Uncut,
                                                      const TDLayerFinder* UncutLayers)
{
    FLayerProfileIndex.assign(static_cast<std::size_t>(std::max(Geometry.GetLayerCount(), 0)) + 1, -1);
    FLayerProfileGeometry = &Geometry;
    if (SoilGeometryType != OneDimensional) return;
    std::unique_ptr<TDLayerFinder> made;
    if (!UncutLayers) made = std::make_unique<TDLayerFinder>(Uncut);
    const TDLayerFinder& uncutLayers = UncutLayers ? *UncutLayers : *made;
    const TProfileLevels levels = LevelsOf(*Profile);
    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        const std::unique_ptr<TDGeometryPoint> inner = Geometry.GetLayerInnerPoint(j);
        if (!inner) continue;
        const std::int32_t k = uncutLayers.LayerAt(inner->X(), inner->Y());
        if (k > 0) FLayerProfileIndex[static_cast<std::size_t>(j)] = ProfileLayerSpanning(Uncut, k, levels);
    }
}

void TDZarnCreateSLopeWProject::ForgetProfileLayers() noexcept
{
    FLayerProfileIndex.clear();
    FLayerProfileGeometry = nullptr;
}

// --- PL-lines ------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::AddPLLinesToGeometry(TDGeometry& Geometry)
{
    if (SoilGeometryType == OneDimensional) {
        InfiltrationLayerIndex = Profile->GetInfiltrationLayerIndex();
        BottomSandLayerIndex = Profile->GetBottomSandLayerIndex();
        InBetweenSandLayerIndex = Profile->GetInBetweenSandLayerIndex();
    } else if (SoilGeometryType == TwoDimensional) {
        InfiltrationLayerIndex = 0;
        BottomSandLayerIndex = 1;
        InBetweenSandLayerIndex = 0;
    } else {
        RaiseUnknownGeometryType();
    }
    const TSurfacePoints& surface = SurfaceLine.Points;
    PLLineDefined.assign(ExternalPLLines.PLLines.size(), false);
    for (std::size_t i = 0; i < ExternalPLLines.PLLines.size(); ++i) {
        const TSurfacePoints& points = ExternalPLLines.PLLines[i].Points;
        const bool defined = points.size() >= 2;
        const std::unique_ptr<TDGeometryBoundary> line =
            defined ? ChainThrough(points, true)
                    : ChainThrough({{surface.front().X, PlaceholderPLLineLevel},
                                    {surface.back().X, PlaceholderPLLineLevel}},
                                   true);
        if (!Geometry.AddPLLine(*line)) {
            if (Geometry.PLLineCount() >= MaxGeometryPLLines)
                Raise("Maximum allowed number of PL-lines has been reached.");
            RaiseGeometryFull(Geometry);
        }
        PLLineDefined[i] = defined;
        // Without the original assignments every layer's numbers are made again from the same
        // lines below, on a geometry whose layers the lines do not change: only a number out
        // of range is still raised here, where its line comes.
        const auto number = static_cast<std::int32_t>(i) + 1;
        if (defined && (KeepOriginalPLLineAssignments || number > LastAssignedPLLine))
            AssignPLLineToLayers(number, Geometry);
    }
    for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b) {
        TDGeometryBoundary& boundary = *Geometry.GetBoundary(b);
        if (boundary.PLLineAtTop == 1 && boundary.PLLineAtBottom == 1)
            SetPLLines(boundary, NoPLLine, NoPLLine);
    }
    ApplyPLLineAssignments(Geometry);
}

void TDZarnCreateSLopeWProject::ApplyPLLineAssignments(TDGeometry& Geometry)
{
    if (KeepOriginalPLLineAssignments) {
        RestorePLLineAssignments(Geometry);
        return;
    }
    for (std::int32_t b = 1; b < Geometry.BoundaryCount(); ++b)
        SetPLLines(*Geometry.GetBoundary(b), NoPLLine, NoPLLine);
    for (std::int32_t v = 1; v <= Geometry.PLLineCount(); ++v) {
        const auto i = static_cast<std::size_t>(v - 1);
        if (i < PLLineDefined.size() && PLLineDefined[i]) AssignPLLineToLayers(v, Geometry);
    }
}

void TDZarnCreateSLopeWProject::AssignPLLineToLayers(std::int32_t Number, TDGeometry& Geometry)
{
    const std::int32_t layers = Geometry.GetLayerCount();
    const auto layer = [&Geometry](std::int32_t J) -> TDGeometryBoundary& {
        return *Geometry.GetBoundary(J);
    };
    switch (Number) {
        case 1: {
            // The phreatic line: at the top of the top layer only.
            if (Geometry.BoundaryCount() <= 0) return;
            const TSurfaceCurves surface(Geometry);
            for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b)
                if (surface.SharedBy(Geometry.GetBoundary(b))) SetPLLines(layer(b), NoPLLine, NoPLLine);
            SetPLLines(layer(Geometry.BoundaryCount() - 1), 1, NoPLLine);
            return;
        }
        case 2: {
            if (InfiltrationLayerIndex < 0) return;
            std::int32_t j = 1;
            while (j <= layers && !IsSpecialLayer(Geometry, j, InfiltrationLayerIndex)) ++j;
            if (j > layers) return;
            SetPLLines(layer(j), 2, 3);
            if (BottomSandLayerIndex < 0) return;
            for (std::int32_t k = j - 1; k >= 1; --k) {
                if (IsSpecialLayer(Geometry, k, BottomSandLayerIndex)) continue;
                SetPLLines(layer(k), NoPLLine, 3);
                layer(k + 1).PLLineAtBottom = NoPLLine;
            }
            return;
        }
        case 3: {
            if (BottomSandLayerIndex < 0) return;
            for (std::int32_t j = 1; j <= layers; ++j)
                if (IsSpecialLayer(Geometry, j, BottomSandLayerIndex)) SetPLLines(layer(j), 3, 3);
            return;
        }
        case 4: {
            if (InBetweenSandLayerIndex < 0) return;
            const TSurfaceCurves surface(Geometry);
            for (std::int32_t j = 1; j <= layers; ++j)
                if (IsSpecialLayer(Geometry, j, InBetweenSandLayerIndex) && !surface.SharedBy(&layer(j)))
                    SetPLLines(layer(j), 4, 4);
            return;
        }
        default:
            Raise(Format("PLLine number (%d) is out of range", {Number}));
    }
}

bool TDZarnCreateSLopeWProject::IsSpecialLayer(const TDGeometry& Geometry, std::int32_t Layer,
                                               std::int32_t Index) const
{
    if (SoilGeometryType == OneDimensional) {
        // After the cut a layer counts as the profile layer it was cut from.
        if (&Geometry == FLayerProfileGeometry &&
            Geometry.GetLayerCount() + 1 == static_cast<std::int32_t>(FLayerProfileIndex.size()) &&
            Layer >= 1 && static_cast<std::size_t>(Layer) < FLayerProfileIndex.size())
            return FLayerProfileIndex[static_cast<std::size_t>(Layer)] == Index;
        return ProfileLayerIndexOf(Geometry, Layer) == Index;
    }
    if (SoilGeometryType == TwoDimensional) return Layer == Index;
    RaiseUnknownGeometryType();
}

void TDZarnCreateSLopeWProject::SavePLLineAssignments(const TDGeometry& Geometry)
{
    SavedPLLineAssignments.clear();
    for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b) {
        const TDGeometryBoundary& boundary = *Geometry.GetBoundary(b);
        SavedPLLineAssignments.push_back({boundary.PLLineAtTop, boundary.PLLineAtBottom});
    }
}

void TDZarnCreateSLopeWProject::RestorePLLineAssignments(TDGeometry& Geometry) const
{
    const auto count = std::min<std::size_t>(SavedPLLineAssignments.size(),
                                             static_cast<std::size_t>(std::max(Geometry.BoundaryCount(), 0)));
    for (std::size_t i = 0; i < count; ++i) {
        const TPLLineAssignment& saved = SavedPLLineAssignments[i];
        SetPLLines(*Geometry.GetBoundary(static_cast<std::int32_t>(i)), saved.Top, saved.Bottom);
    }
}

namespace {

// --- Filling the SLOPE/W model ------------------------------------------------------------

// The pressure line runs this far above the surface.
constexpr double PressureLineOffset = 1.0;
// A traffic load above this makes a pressure line.
constexpr double TrafficLoadThreshold = 0.0;
// A traffic load may lie this far beyond the geometry's limits.
constexpr double TrafficLoadTolerance = 0.001;
// Coordinates lie on the 0.001 grid, so three of them that enclose any area enclose at least
// half a square of it: 1e-6 as doubled area. Less than half of that is none.
constexpr double MinimalDoubledArea = 0.5e-6;

const TDGeometryBoundary* TopBoundaryOf(const TDGeometry& Geometry)
{
    return Geometry.GetBoundary(Geometry.GetLayerCount());
}

// The material names given so far, ASCII case folded as SameText compares them. For every name
// made unique it remembers the last suffix given: all below it are taken, and names are never
// given back, so a list of many layers of one soil does not try every suffix again.
class TTakenNames {
public:
    TTakenNames() : FStore(FRoom, sizeof FRoom), FTaken(&FStore), FLastSuffix(&FStore) {}
    TTakenNames(const TTakenNames&) = delete;
    TTakenNames& operator=(const TTakenNames&) = delete;

    void Add(std::string_view Name) { FTaken.insert(Folded(Name)); }
    void Reserve(std::size_t Count) { FTaken.reserve(Count); }

    // Name followed by the first number that makes it free; taken with it.
    std::string Unique(const std::string& Name) { return UniqueFolded(Name, Folded(Name)); }

    // Name itself when it is free, else Unique; taken either way.
    std::string Take(const std::string& Name)
    {
        TText folded = Folded(Name);
        if (FTaken.insert(folded).second) return Name;
        return UniqueFolded(Name, folded);
    }

private:
    // The names live as long as the list, in its own store: one allocation for many names.
    using TText = std::pmr::string;

    TText Folded(std::string_view Name) { return TText(std::string_view(UpperCase(Name)), &FStore); }

    // Digits fold to themselves, so the folded candidate is the folded name with the suffix.
    std::string UniqueFolded(const std::string& Name, const TText& Folded)
    {
        std::int64_t& last = FLastSuffix[Folded];
        TText candidate(&FStore);
        for (std::int64_t suffix = last + 1;; ++suffix) {
            const std::string digits = IntToStr(suffix);
            candidate.assign(Folded);
            candidate.append(digits);
            if (!FTaken.insert(candidate).second) continue;
            last = suffix;
            return Name + digits;
        }
    }

    // Room for the names of a few dozen layers before the store asks for more.
    alignas(std::max_align_t) std::byte FRoom[4096];
    std::pmr::monotonic_buffer_resource FStore;
    std::pmr::unordered_set<TText> FTaken;
    std::pmr::unordered_map<TText, std::int64_t> FLastSuffix;
};

// A layer's material name as the geometry keeps it: the first MaxLayerNameLength bytes, less
// the bytes of a UTF-8 character that the cut would split.
std::string CutAsLayerName(std::string_view Name)
{
    if (Name.size() <= MaxLayerNameLength) return std::string(Name);
    std::size_t n = MaxLayerNameLength;
    const auto isContinuation = [Name](std::size_t I) {
        return (static_cast<unsigned char>(Name[I]) & 0xC0) == 0x80;
    };
    for (int i = 0; i < 3 && n > 0 && isContinuation(n); ++i) --n;
    if (isContinuation(n)) n = MaxLayerNameLength;
    return std::string(Name.substr(0, n));
}

// Twice the signed area of the closed polygon, counter-clockwise positive; taken from the
// first point, so that the size of the co-ordinates costs no precision.
double DoubledArea(const TDZarnOutline& Outline)
{
    if (Outline.size() < 3) return 0.0;
    const double x0 = Outline.front()->X();
    const double y0 = Outline.front()->Y();
    double area = 0.0;
    for (std::size_t i = 1; i + 1 < Outline.size(); ++i) {
        const double xa = Outline[i]->X() - x0;
        const double ya = Outline[i]->Y() - y0;
        const double xb = Outline[i + 1]->X() - x0;
        const double yb = Outline[i + 1]->Y() - y0;
        area += xa * yb - xb * ya;
    }
    return area;
}

std::vector<std::int32_t> NumbersOf(const TDZarnOutline& Outline)
{
    std::vector<std::int32_t> numbers;
    numbers.reserve(Outline.size());
    for (const TDGeometryPoint* point : Outline) numbers.push_back(point->Number);
    return numbers;
}

// A slot for every point number of an outline, the same for equal numbers: the number's offset
// from the lowest where the numbers lie close together, as the conversion numbers its points,
// and else its rank among them.
class TNumberSlots {
public:
    explicit TNumberSlots(const TDZarnOutline& Outline)
    {
        if (Outline.empty()) return;
        std::int64_t low = Outline.front()->Number;
        std::int64_t high = low;
        for (const TDGeometryPoint* point : Outline) {
            low = std::min<std::int64_t>(low, point->Number);
            high = std::max<std::int64_t>(high, point->Number);
        }
        FLow = low;
        if (high - low < 4 * static_cast<std::int64_t>(Outline.size()) + 64) {
            FCount = static_cast<std::size_t>(high - low) + 1;
            return;
        }
        FRanks = NumbersOf(Outline);
        std::sort(FRanks.begin(), FRanks.end());
        FRanks.erase(std::unique(FRanks.begin(), FRanks.end()), FRanks.end());
        FCount = FRanks.size();
    }

    std::size_t Count() const noexcept { return FCount; }

    std::size_t Of(const TDGeometryPoint& Point) const
    {
        if (FRanks.empty()) return static_cast<std::size_t>(Point.Number - FLow);
        return static_cast<std::size_t>(std::lower_bound(FRanks.begin(), FRanks.end(), Point.Number) -
                                        FRanks.begin());
    }

private:
    std::int64_t FLow = 0;
    std::size_t FCount = 0;
    std::vector<std::int32_t> FRanks;
};

[[noreturn]] void RaiseNoAnalysis() { throw ECreateSlopeWProject("The SLOPE/W model has no analysis"); }

// --- The slip-circle grid -----------------------------------------------------------------

// The widest grid.
constexpr double MaxGridWidth = 20.0;

}  // namespace

// --- Filling the SLOPE/W model ----------------------------------------------------------------

void TDZarnCreateSLopeWProject::NumberGeometryPoints(TDGeometry& Geometry) const
{
    for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) Geometry.GetPoint(i)->Number = i;
}

std::string TDZarnCreateSLopeWProject::AnalysisNameOf(std::string_view FileName)
{
    const std::size_t separator = FileName.find_last_of("\\/:");
    std::string_view name = separator == std::string_view::npos ? FileName : FileName.substr(separator + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return std::string(name);
}

void TDZarnCreateSLopeWProject::CheckAnalysisName() const
{
    if (AnalysisNameOf(OutputFileName).empty())
        throw ECreateSlopeWProject(
            Format("The output file name \"%s\" gives no name for the analysis", {OutputFileName}));
}

void TDZarnCreateSLopeWProject::AddAnalysis(const TDGeometry& Geometry, TDZarnGlobals& Model) const
{
    CheckAnalysisName();
    auto analysis = std::make_unique<TDZarnAnalysis>();
    analysis->ID = 1;
    analysis->Name = AnalysisNameOf(OutputFileName);
    analysis->HasPiezometricLines = Geometry.PLLineCount() > 0;
    Model.Analyses.Clear();
    Model.Analyses.Add(std::move(analysis));
}

void TDZarnCreateSLopeWProject::AddContext(std::int32_t LayerCount, TDZarnGlobals& Model) const
{
    const TDZarnAnalysis* analysis = Model.GetAnalyses().Get(0);
    if (!analysis) RaiseNoAnalysis();
    auto context = std::make_unique<TDZarnContext>();
    context->AnalysisID = analysis->ID;
    context->IsDefined = true;
    const std::span<TDZarnRegionUsesMaterial> pairs =
        context->RegionUsesMaterials.AddBlock(std::max(LayerCount, 0));
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        pairs[k].ID = static_cast<std::int32_t>(k) + 1;
        pairs[k].UsesID = pairs[k].ID;
    }
    Model.Contexts.Clear();
    Model.Contexts.Add(std::move(context));
}

std::string TDZarnCreateSLopeWProject::MakeUniqueName(const std::string& Name,
                                                      const std::vector<std::string>& Taken)
{
    TTakenNames taken;
    for (const std::string& t : Taken) taken.Add(t);
    return taken.Unique(Name);
}

std::int32_t TDZarnCreateSLopeWProject::IndexOfLayerSoil(const TDSoilList& Soils, std::string_view LayerName)
{
    const std::int32_t index = Soils.IndexOfName(LayerName);
    if (index >= 0 || LayerName.empty()) return index;
    // The geometry keeps only the start of a long name; the soil list has it whole.
    for (std::int32_t i = 0; i < Soils.Count(); ++i) {
        const std::string& name = Soils.GetSoil(i)->Name();
        if (name.size() > MaxLayerNameLength && SameText(CutAsLayerName(name), LayerName)) return i;
    }
    return -1;
}

void TDZarnCreateSLopeWProject::AddMaterials(const TDGeometry& Geometry, const TDSoilList& Soils,
                                             TDZarnGlobals& Model) const
{
    if (Soils.Count() == 0)
        throw ECreateSlopeWProject("There are no soils to make the materials of the layers from");
    TTakenNames taken;
    const std::int32_t layers = std::max(Geometry.GetLayerCount(), 0);
    taken.Reserve(static_cast<std::size_t>(layers));
    // The materials lie together in one block of the list.
    Model.Materials.Clear();
    const std::span<TDZarnMaterial> materials = Model.Materials.AddBlock(layers);
    std::int32_t soilIndex = 0;
    for (std::int32_t j = 1; j <= layers; ++j) {
        // A layer without a soil of its own takes that of the nearest layer below with one.
        const std::int32_t found = IndexOfLayerSoil(Soils, Geometry.GetLayerMaterialName(j));
        if (found >= 0) soilIndex = found;
        const TDSoil& soil = *Soils.GetSoil(soilIndex);
        TDZarnMaterial& material = materials[static_cast<std::size_t>(j) - 1];
        material.ID = j;
        material.Name = taken.Take(soil.Name());
        material.StressStrain.UnitWeight = soil.SoilGamDry;
        material.StressStrain.SlopeCohesion = soil.SoilCohesion;
        material.StressStrain.SlopePhi = soil.SoilPhi;
    }
}

TDZarnOutline TDZarnCreateSLopeWProject::LayerRegionOutline(std::int32_t Layer, const TDGeometry& Geometry)
{
    const TDGeometryBoundary* top = Layer >= 1 ? Geometry.GetBoundary(Layer) : nullptr;
    const TDGeometryBoundary* bottom = Layer >= 1 ? Geometry.GetBoundary(Layer - 1) : nullptr;
    if (!top || !bottom || top->CurveCount() == 0 || bottom->CurveCount() == 0)
        throw ECreateSlopeWProject(ExtraRegionMessage);
    TDZarnOutline outline;
    const auto upper = top->Curves();
    const auto lower = bottom->Curves();
    outline.reserve(upper.size() + lower.size() + 2);
    outline.push_back(upper.front()->Point1());
    for (const TDGeometryCurve* curve : upper) outline.push_back(curve->Point2());
    outline.push_back(lower.back()->Point2());
    for (std::size_t i = lower.size(); i-- > 0;) outline.push_back(lower[i]->Point1());
    // A missing point, looked for once the walk is done.
    if (std::find(outline.begin(), outline.end(), nullptr) != outline.end())
        throw ECreateSlopeWProject(ExtraRegionMessage);
    return outline;
}

bool TDZarnCreateSLopeWProject::HasUniquePointIDs(const TDZarnOutline& Outline)
{
    const TNumberSlots slots(Outline);
    std::vector<std::uint8_t> seen(slots.Count(), 0);
    for (const TDGeometryPoint* point : Outline) {
        std::uint8_t& slot = seen[slots.Of(*point)];
        if (slot) return false;
        slot = 1;
    }
    return true;
}

std::vector<TDZarnOutline> TDZarnCreateSLopeWProject::CleanRegionOutline(const TDZarnOutline& Outline)
{
    // The outline is a closed walk; where the layer has no thickness it runs along a stretch
    // and back. Walking it with a stack of the points passed, every return to a point on the
    // stack closes a loop: the points above it. A loop of one or two points is such a
    // stretch, and so is one without area; the others are the pieces of the layer.
    struct TPassed {
        const TDGeometryPoint* Point;
        std::size_t Position;  // where the outline first reached it
        std::size_t Slot;      // of its number
    };
    // For every point number, where its point is on the stack.
    const TNumberSlots slots(Outline);
    constexpr std::size_t Off = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> onStack(slots.Count(), Off);
    std::vector<TPassed> stack;
    stack.reserve(Outline.size());
    std::vector<std::pair<std::size_t, TDZarnOutline>> pieces;

    const auto closeLoop = [&stack, &pieces](std::size_t From) {
        if (stack.size() - From < 3) return;
        std::size_t first = From;
        for (std::size_t k = From; k < stack.size(); ++k)
            if (stack[k].Position < stack[first].Position) first = k;
        TDZarnOutline piece;
        piece.reserve(stack.size() - From);
        for (std::size_t k = first; k < stack.size(); ++k) piece.push_back(stack[k].Point);
        for (std::size_t k = From; k < first; ++k) piece.push_back(stack[k].Point);
        if (std::abs(DoubledArea(piece)) < MinimalDoubledArea) return;
        pieces.emplace_back(stack[first].Position, std::move(piece));
    };

    for (std::size_t position = 0; position < Outline.size(); ++position) {
        const TDGeometryPoint* point = Outline[position];
        const std::size_t slot = slots.Of(*point);
        std::size_t& at = onStack[slot];
        if (at == Off) {
            at = stack.size();
            stack.push_back({point, position, slot});
            continue;
        }
        const std::size_t from = at;
        // Most returns close a stretch of one or two points, which closeLoop would drop.
        if (stack.size() - from >= 3) closeLoop(from);
        for (std::size_t k = from + 1; k < stack.size(); ++k) onStack[stack[k].Slot] = Off;
        stack.resize(from + 1);
    }
    // What is left closes through the implicit edge back to the start.
    closeLoop(0);

    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    std::vector<TDZarnOutline> result;
    result.reserve(pieces.size());
    for (auto& piece : pieces) result.push_back(std::move(piece.second));
    return result;
}

std::vector<std::vector<std::int32_t>> TDZarnCreateSLopeWProject::LayerRegionOutlines(
    std::int32_t Layer, const TDGeometry& Geometry)
{
    const TDZarnOutline outline = LayerRegionOutline(Layer, Geometry);
    std::vector<std::vector<std::int32_t>> result;
    if (HasUniquePointIDs(outline)) {
        result.push_back(NumbersOf(outline));
        return result;
    }
    for (const TDZarnOutline& piece : CleanRegionOutline(outline)) result.push_back(NumbersOf(piece));
    if (result.empty()) throw ECreateSlopeWProject(ExtraRegionMessage);
    return result;
}

namespace {

// LayerRegionOutlines of each layer, with one mark per point number kept for all layers to
// tell an outline whose numbers all differ, whose numbers are taken straight from the
// boundaries. Numbers outside 1 to the point count are left to HasUniquePointIDs.
class TLayerOutlines {
public:
    explicit TLayerOutlines(std::int32_t PointCount)
        : FMarks(static_cast<std::size_t>(std::max(PointCount, 0)) + 1, 0)
    {}

    // Into result, whose room is used again from layer to layer.
    void Of(std::int32_t Layer, const TDGeometry& Geometry, std::vector<std::vector<std::int32_t>>& Result)
    {
        Result.clear();
        if (++FStamp == 0) {
            std::fill(FMarks.begin(), FMarks.end(), 0);
            FStamp = 1;
        }
        const TDGeometryBoundary* top = Layer >= 1 ? Geometry.GetBoundary(Layer) : nullptr;
        const TDGeometryBoundary* bottom = Layer >= 1 ? Geometry.GetBoundary(Layer - 1) : nullptr;
        // What raises.
        if (!top || !bottom || top->CurveCount() == 0 || bottom->CurveCount() == 0) {
            Result = TDZarnCreateSLopeWProject::LayerRegionOutlines(Layer, Geometry);
            return;
        }
        const auto upper = top->Curves();
        const auto lower = bottom->Curves();
        Result.resize(1);
        std::vector<std::int32_t>& numbers = Result.front();
        numbers.reserve(upper.size() + lower.size() + 2);
        TTaken taken = Add(upper.front()->Point1(), numbers);
        for (std::size_t i = 0; i < upper.size() && taken == tkTaken; ++i)
            taken = Add(upper[i]->Point2(), numbers);
        if (taken == tkTaken) taken = Add(lower.back()->Point2(), numbers);
        for (std::size_t i = lower.size(); i-- > 0 && taken == tkTaken;)
            taken = Add(lower[i]->Point1(), numbers);
        if (taken == tkTaken) return;
        if (taken == tkOther) {
            Result = TDZarnCreateSLopeWProject::LayerRegionOutlines(Layer, Geometry);
            return;
        }
        // A number that repeats: the cleaned pieces.
        Result.clear();
        const TDZarnOutline outline = TDZarnCreateSLopeWProject::LayerRegionOutline(Layer, Geometry);
        for (const TDZarnOutline& piece : TDZarnCreateSLopeWProject::CleanRegionOutline(outline))
            Result.push_back(NumbersOf(piece));
        if (Result.empty()) throw ECreateSlopeWProject(ExtraRegionMessage);
    }

private:
    enum TTaken : std::uint8_t { tkTaken, tkRepeated, tkOther };

    TTaken Add(const TDGeometryPoint* Point, std::vector<std::int32_t>& Numbers)
    {
        if (!Point) return tkOther;
        const std::int32_t number = Point->Number;
        if (number < 1 || static_cast<std::size_t>(number) >= FMarks.size()) return tkOther;
        std::uint32_t& mark = FMarks[static_cast<std::size_t>(number)];
        if (mark == FStamp) return tkRepeated;
        mark = FStamp;
        Numbers.push_back(number);
        return tkTaken;
    }

    std::vector<std::uint32_t> FMarks;
    std::uint32_t FStamp = 0;
};

}  // namespace

void TDZarnCreateSLopeWProject::AddGeometryItems(const TDGeometry& Geometry, TDZarnGlobals& Model) const
{
    auto items = std::make_unique<TDZarnGeometryItems>();
    const std::span<TDZarnGeometryPoint> points = items->Points.AddBlock(std::max(Geometry.PointCount(), 0));
    for (std::size_t k = 0; k < points.size(); ++k) {
        const TDGeometryPoint& source = *Geometry.GetPoint(static_cast<std::int32_t>(k) + 1);
        TDZarnGeometryPoint& point = points[k];
        point.ID = source.Number;
        point.X = source.X();
        point.Y = source.Y();
    }

    const auto makeRegion = [](std::int32_t Id, std::vector<std::int32_t>&& Outline) {
        auto region = std::make_unique<TDZarnGeometryRegion>();
        region->ID = Id;
        region->PointIDs.Take(std::move(Outline));
        return region;
    };
    const std::int32_t layerCount = Geometry.GetLayerCount();
    // Further pieces of a layer, with the layer they belong to.
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> further;
    // A region for every layer, in one block.
    const std::span<TDZarnGeometryRegion> regions = items->Regions.AddBlock(std::max(layerCount, 0));
    TLayerOutlines layerOutlines(Geometry.PointCount());
    // One list of outlines for all layers: each layer's numbers move on into its regions.
    std::vector<std::vector<std::int32_t>> outlines;
    for (std::int32_t j = 1; j <= layerCount; ++j) {
        layerOutlines.Of(j, Geometry, outlines);
        TDZarnGeometryRegion& region = regions[static_cast<std::size_t>(j) - 1];
        region.ID = j;
        region.PointIDs.Take(std::move(outlines.front()));
        for (std::size_t k = 1; k < outlines.size(); ++k) further.emplace_back(j, std::move(outlines[k]));
    }
    TDZarnContext* context = Model.Contexts.Get(0);
    if (!further.empty() && !context) throw ECreateSlopeWProject("The SLOPE/W model has no context");
    std::int32_t id = layerCount;
    for (auto& [layer, outline] : further) {
        ++id;
        items->Regions.Set(id - 1, makeRegion(id, std::move(outline)));
        auto pair = std::make_unique<TDZarnRegionUsesMaterial>();
        pair->ID = id;
        pair->UsesID = layer;
        context->RegionUsesMaterials.Add(std::move(pair));
    }
    Model.SetGeometryItems(std::move(items));
}

void TDZarnCreateSLopeWProject::SetSlipSurfaceLimit(TDZarnSlipSurfaceLimit& Limit, TDGeometry& Geometry)
{
    const TDGeometryBoundary* top = TopBoundaryOf(Geometry);
    const TDGeometryPoint* left = top ? top->FirstPoint() : nullptr;
    const TDGeometryPoint* right = top ? top->LastPoint() : nullptr;
    if (!left || !right) throw ECreateSlopeWProject(NoValidGridMessage);
    Limit.XLeft = Geometry.GetXMin();
    Limit.YLeft = left->Y();
    Limit.XRight = Geometry.GetXMax();
    Limit.YRight = right->Y();
}

namespace {

// The PL-line that a layer below takes the line of from a boundary: none (0) when the boundary
// is missing or has none at its top.
std::int32_t PLLineGivenBy(const TDGeometryBoundary* Boundary)
{
    if (!Boundary) return 0;
    const std::int64_t number = std::llabs(static_cast<std::int64_t>(Boundary->PLLineAtTop));
    if (number == NoPLLine) return 0;
    if (number < 1) return 1;
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(number, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t TDZarnCreateSLopeWProject::FindPLLineBelow(std::int32_t Layer, const TDGeometry& Geometry)
{
    for (std::int32_t k = Layer - 1; k >= 1; --k)
        if (const std::int32_t line = PLLineGivenBy(Geometry.GetBoundary(k)); line != 0) return line;
    return 1;
}

void TDZarnCreateSLopeWProject::AddSlopeItems(TDGeometry& Geometry, TDZarnGlobals& Model) const
{
    const TDZarnAnalysis* analysis = Model.GetAnalyses().Get(0);
    if (!analysis) RaiseNoAnalysis();
    auto item = std::make_unique<TDZarnSlopeItem>();
    item->AnalysisID = analysis->ID;
    TDZarnSlopeItemEntry& entry = *item->GetEntry();

    SetSlipSurfaceLimit(entry.SlipSurfaceLimit, Geometry);
    AddCalculationGrid(Geometry, entry);

    std::int32_t next = entry.DataPoints.Count() + 1;
    const auto addDataPoint = [&entry, &next](double X, double Y) {
        auto point = std::make_unique<TDZarnDataPoint>();
        point->SetNumber(next);
        point->X = X;
        point->Y = Y;
        entry.DataPoints.Add(std::move(point));
        return next++;
    };

    // The PL-lines' points, many in a long line, lie together in one block of the list.
    std::size_t linePoints = 0;
    for (std::int32_t p = 1; p <= Geometry.PLLineCount(); ++p) {
        const auto curves = Geometry.GetPLLine(p)->Curves();
        if (!curves.empty() && curves.front()->Point1()) ++linePoints;
        for (const TDGeometryCurve* curve : curves)
            if (curve->Point2()) ++linePoints;
    }
    const std::span<TDZarnDataPoint> lineBlock =
        entry.DataPoints.AddBlock(static_cast<std::int32_t>(std::min<std::size_t>(
            linePoints, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))));
    std::size_t blockUsed = 0;
    for (std::int32_t p = 1; p <= Geometry.PLLineCount(); ++p) {
        auto line = std::make_unique<TDZarnPiezometricLine>();
        line->ID = p;
        line->BoundBySL = true;
        const auto curves = Geometry.GetPLLine(p)->Curves();
        line->DataPoints.Reserve(curves.size() + 1);
        const auto add = [&](const TDGeometryPoint* Point) {
            if (!Point) return;
            if (blockUsed == lineBlock.size()) {
                line->DataPoints.Add(addDataPoint(Point->X(), Point->Y()));
                return;
            }
            TDZarnDataPoint& point = lineBlock[blockUsed++];
            point.SetNumber(next);
            point.X = Point->X();
            point.Y = Point->Y();
            line->DataPoints.Add(next++);
        };
        if (!curves.empty()) add(curves.front()->Point1());
        for (const TDGeometryCurve* curve : curves) add(curve->Point2());
        entry.PiezometricLines.Set(p - 1, std::move(line));
    }

    const TTrafficLoad& load = TrafficLoad;
    if (load.Load > TrafficLoadThreshold && load.XCoordinateAtPolder > load.XCoordinateAtRiver) {
        const TDGeometryBoundary& top = *TopBoundaryOf(Geometry);
        const double xMin = Geometry.GetXMin();
        const double xMax = Geometry.GetXMax();
        // Off the surface there is no height to put the load on.
        const auto surfaceAt = [&](double X) {
            if (X < xMin - TrafficLoadTolerance || X > xMax + TrafficLoadTolerance)
                throw ECreateSlopeWProject(TrafficLoadOutsideMessage);
            const double y = top.YAtXMax(X);
            if (y <= -GeometryBigValue) throw ECreateSlopeWProject(TrafficLoadOutsideMessage);
            return y;
        };
        const double yAtRiver = surfaceAt(load.XCoordinateAtRiver);
        const double yAtPolder = surfaceAt(load.XCoordinateAtPolder);
        auto line = std::make_unique<TDZarnPressureLine>();
        line->ID = 1;
        line->Pressure = load.Load;
        line->DataPoints.Add(addDataPoint(load.XCoordinateAtRiver, yAtRiver + PressureLineOffset));
        for (const TDGeometryCurve* curve : top.Curves()) {
            const TDGeometryPoint* end = curve->Point2();
            if (end && end->X() > load.XCoordinateAtRiver && end->X() < load.XCoordinateAtPolder)
                line->DataPoints.Add(addDataPoint(end->X(), end->Y() + PressureLineOffset));
        }
        line->DataPoints.Add(addDataPoint(load.XCoordinateAtPolder, yAtPolder + PressureLineOffset));
        entry.PressureLines.Set(0, std::move(line));
    }

    // What FindPLLineBelow gives the next layer, found on the way up.
    std::int32_t below = 1;
    const std::span<TDZarnRegionUsesMaterial> pairs =
        entry.MaterialUsesPiezs.AddBlock(std::max(Geometry.GetLayerCount(), 0));
    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        const std::int32_t atTop = Geometry.GetBoundary(j)->PLLineAtTop;
        std::int64_t uses = std::llabs(static_cast<std::int64_t>(atTop));
        if (uses == NoPLLine) uses = below;
        if (const std::int32_t line = PLLineGivenBy(Geometry.GetBoundary(j)); line != 0) below = line;
        TDZarnPiezometricLine* line = uses >= 1 && uses <= entry.PiezometricLines.Count()
                                          ? entry.PiezometricLines.Get(static_cast<std::int32_t>(uses - 1))
                                          : nullptr;
        if (!line)
            throw ECreateSlopeWProject(
                Format("Layer %d uses PL-line %d, which the geometry does not have", {j, uses}));
        TDZarnRegionUsesMaterial& pair = pairs[static_cast<std::size_t>(j) - 1];
        pair.ID = j;
        pair.UsesID = static_cast<std::int32_t>(uses);
        // A later layer on the same line decides.
        line->CapSuction = atTop > 0;
    }

    Model.SlopeItems.Clear();
    Model.SlopeItems.Add(std::move(item));
}

// --- The slip-circle grid ---------------------------------------------------------------------

void TDZarnCreateSLopeWProject::KeepHigherPoint(TDZarnGeometryPoint& Best, double X, double Y) noexcept
{
    if (Y > Best.Y || (Y == Best.Y && X > Best.X)) {
        Best.X = X;
        Best.Y = Y;
    }
}

TDZarnGeometryPoint TDZarnCreateSLopeWProject::FindHighestPoint(const TDGeometryBoundary& Boundary)
{
    TDZarnGeometryPoint best;
    best.X = 0.0;
    best.Y = -GeometryBigValue;
    for (const TDGeometryCurve* curve : Boundary.Curves())
        for (const TDGeometryPoint* point : {curve->Point1(), curve->Point2()})
            if (point) KeepHigherPoint(best, point->X(), point->Y());
    return best;
}

double TDZarnCreateSLopeWProject::GetDikeTopX(const TDGeometryBoundary& TopBoundary, double XAtPolder)
{
    return std::max(XAtPolder, FindHighestPoint(TopBoundary).X);
}

void TDZarnCreateSLopeWProject::AddCalculationGrid(TDGeometry& Geometry, TDZarnSlopeItemEntry& Entry) const
{
    const TDGeometryBoundary* top = TopBoundaryOf(Geometry);
    if (!top || top->CurveCount() == 0) throw ECreateSlopeWProject(NoValidGridMessage);
    TDZarnCalculationGrid grid(&Geometry);
    grid.RightSide = GridPosition != gpLeft;
    const double width = std::abs(ZoneAreas.XCoordinateDikeTopAtPolder - ZoneAreas.XCoordinateDikeTopAtRiver);
    if (!grid.PlaceGrid(true, MaxGridWidth, GetDikeTopX(*top, ZoneAreas.XCoordinateDikeTopAtPolder)) ||
        grid.GetDataPointCount() != 7)
        throw ECreateSlopeWProject(NoValidGridMessage);

    // The grid grows upward by the width of the dike top, with the vertical step it has; a
    // grid without height has no step.
    const double top0 = grid.GetDataPoint(0)->Y;
    const double bottom2 = grid.GetDataPoint(2)->Y;
    if (!(top0 - bottom2 > 0.0) || grid.Grid.NumYInc < 1) throw ECreateSlopeWProject(NoValidGridMessage);
    const double step = (top0 - bottom2) / grid.Grid.NumYInc;
    const double raised = top0 + width;
    const std::int32_t numYInc = Round32((raised - bottom2) / step);

    Entry.SlipSurfaceGrid = grid.Grid;
    Entry.SlipSurfaceRadius = grid.Radius;
    for (std::int32_t i = 0; i < grid.GetDataPointCount(); ++i)
        Entry.DataPoints.Set(i, std::make_unique<TDZarnDataPoint>(*grid.GetDataPoint(i)));
    Entry.DataPoints.Get(0)->Y = raised;
    Entry.SlipSurfaceGrid.NumYInc = numYInc;
}

}  // namespace vlk
