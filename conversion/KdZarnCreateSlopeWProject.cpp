#include "KdZarnCreateSlopeWProject.h"

#include "FileSystem.h"
#include "KdBondStressDiagramList.h"
#include "KdFileVersion.h"
#include "KdGeometryUtils.h"
#include "KdNumUtils.h"
#include "KdSoil.h"
#include "KdSoilDefinition.h"
#include "KdSoilList.h"
#include "KdSoilProviderDB.h"
#include "KdStressCurveList.h"
#include "KdZarnGlobals.h"
#include "KdZarnSerializeXMLDoc.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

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

// Rest slopes of a soil: captioned "1:2" and "1:4".
constexpr std::uint8_t RestSlopeSteep = 0;
constexpr std::uint8_t RestSlopeGentle = 1;
constexpr std::uint8_t SoilTypeOrdinalClay = 3;
constexpr std::uint8_t LastRestSlopeSoilType = 7;

[[noreturn]] void Raise(const std::string& Message) { throw ECreateSlopeWProject(Message); }

// The utilities report failure through their text; the conversion raises it.
void RaiseOnError(const std::string& Error)
{
    if (!Error.empty()) Raise(Error);
}

[[noreturn]] void RaiseUnknownGeometryType() { Raise("Unknow Soilgeometry type"); }

// Which of the geometry's capacities a refused addition ran into.
[[noreturn]] void RaiseGeometryFull(const TDGeometry& Geometry)
{
    if (Geometry.BoundaryCount() >= MaxGeometryBoundaries) Raise(GeometryUtilsText(TGeometryUtilsText::BoundariesFull));
    if (Geometry.CurveCount() >= MaxGeometryCurves) Raise(GeometryUtilsText(TGeometryUtilsText::CurvesFull));
    Raise(GeometryUtilsText(TGeometryUtilsText::PointsFull));
}

void SetPLLines(TDGeometryBoundary& Boundary, std::int32_t Top, std::int32_t Bottom)
{
    Boundary.PLLineAtTop = Top;
    Boundary.PLLineAtBottom = Bottom;
}

// A stand-alone chain through Points, with points and curves of its own; consecutive curves
// share their point.
std::unique_ptr<TDGeometryBoundary> ChainThrough(const TSurfacePoints& Points)
{
    auto chain = std::make_unique<TDGeometryBoundary>();
    TDGeometryPoint* previous = nullptr;
    for (const TSurfacePoint& p : Points) {
        TDGeometryPoint* point = chain->OwnPoint(std::make_unique<TDGeometryPoint>(p.X, p.Y, 0.0));
        if (previous) {
            TDGeometryCurve* curve = chain->OwnCurve(std::make_unique<TDGeometryCurve>());
            curve->AddPoint(previous);
            curve->AddPoint(point);
            if (!chain->AddCurve(curve)) Raise(GeometryUtilsText(TGeometryUtilsText::BoundaryFull));
        }
        previous = point;
    }
    return chain;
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
      GridPosition(gpRight),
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
    CheckOutputFileName();
    // A failed deletion shows when the file is written.
    if (FileExists(OutputFileName)) {
        std::string reason;
        DeleteFile(OutputFileName, reason);
    }
    auto model = std::make_unique<TDZarnGlobals>();
    auto soilList = std::make_unique<TDSoilList>();
    auto geometry = std::make_unique<TDGeometry>();
    PrepareGeometry(GeometryType, Mode, *soilList, *geometry);
    FillSlopeWModel(*geometry, *soilList, *model);
    TDZarnCalcSerializeXMLDoc document;
    document.SetGlobals(*model);
    document.SaveToFile(OutputFileName);
}

void TDZarnCreateSLopeWProject::PrepareGeometry(std::uint8_t GeometryType, std::int32_t Mode, TDSoilList& SoilList,
                                                TDGeometry& Geometry)
{
    SoilGeometryType = GeometryType;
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
    std::string error;
    if (SoilGeometryType == OneDimensional) {
        AddProfileLevelLines(Geometry);
        GenerateLayers(Geometry, true, error);
        RaiseOnError(error);
        AssignProfileMaterials(Geometry);
    } else if (SoilGeometryType == TwoDimensional) {
        AddInputGeometryBoundaries(Geometry);
        GenerateLayers(Geometry, false, error);
        RaiseOnError(error);
        CopyLayerProperties(Geometry, *InputGeometry);
    } else {
        RaiseUnknownGeometryType();
    }
    CutGeometryAtSurfaceLine(Geometry);
    AddPLLinesToGeometry(Geometry);
}

// --- Checks --------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::CheckOutputFileName() const
{
    if (SameFile(OutputFileName, SoilDBName) || SameFile(OutputFileName, InputGeometryFileName))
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
    if (points.size() < 2 || !(points.back().X - points.front().X > GeometryAccuracy)) Raise("Surface line not defined");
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
    FileVersionData->SetValue("BondStressDiagram", TDBondStressDiagramList::GetBondStressDiagramFileVersion());
}

// --- Soils ---------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::FetchSoils(TDSoilList& SoilList)
{
    if (auto* database = dynamic_cast<TDSoilProviderDB*>(SoilProvider.get())) database->DatabaseName = SoilDBName;
    SoilProvider->Load();
    SoilList.SetSoilDefinition(CurrentSoilDefinition.get());
    const std::int32_t first = GetFirstLayerIndex();
    const std::int32_t count = GetLayerCount();
    for (std::int32_t i = first; i < first + count; ++i) FetchSoil(SoilList, GetLayerSoilName(i));
    if (SoilGeometryType == TwoDimensional) FetchSoil(SoilList, MaterialForDike);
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

std::int32_t TDZarnCreateSLopeWProject::IndexOfLayerSoil(const TDSoilList& SoilList, std::string_view LayerName)
{
    const std::int32_t exact = SoilList.IndexOfName(LayerName);
    if (exact >= 0 || LayerName.empty()) return exact;
    // A soil fetched under a name longer than a layer keeps.
    for (std::int32_t i = 0; i < SoilList.Count(); ++i) {
        const std::string& name = SoilList.GetSoil(i)->Name();
        if (name.size() > MaxLayerNameLength && SameText(CutLayerName(name), LayerName)) return i;
    }
    return -1;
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
        std::string error;
        GenerateLayers(input, false, error);
        RaiseOnError(error);
        CopyLayerProperties(input, *copy);
    }
    if (!(input.GetMaximalXMin() + LimitMargin > X)) Raise("Geometry can not be adjusted to left limit of surface.");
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
        std::string error;
        GenerateLayers(input, false, error);
        RaiseOnError(error);
        CopyLayerProperties(input, *copy);
    }
    if (!(input.GetMinimalXMax() - LimitMargin < X)) Raise("Geometry can not be adjusted to right limit of surface.");
    input.SetXMax(X);
}

// --- Points and layers ---------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::AddSurfaceLinePoints(TDGeometry& Geometry)
{
    for (const TSurfacePoint& p : SurfaceLine.Points)
        if (!Geometry.AddPointXYZ(p.X, p.Y, 0.0)) Raise(GeometryUtilsText(TGeometryUtilsText::PointsFull));
}

void TDZarnCreateSLopeWProject::AddProfileLevelLines(TDGeometry& Geometry)
{
    std::string error;
    const auto addLevel = [&](double Level) {
        AddCurveByCoordinates(Geometry, error, Geometry.XMin, Geometry.XMax, Level, Level);
        RaiseOnError(error);
    };
    addLevel(Profile->BottomLevel);
    for (std::int32_t k = 0; k < Profile->GetLayerCount(); ++k) addLevel(Profile->GetTopLevel(k));
}

void TDZarnCreateSLopeWProject::AssignProfileMaterials(TDGeometry& Geometry)
{
    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        const std::int32_t k = ProfileLayerIndexOf(Geometry, j);
        if (k >= 0) Geometry.SetLayerMaterialName(j, Profile->GetMaterialName(k));
    }
}

std::int32_t TDZarnCreateSLopeWProject::ProfileLayerIndexOf(const TDGeometry& Geometry, std::int32_t Layer) const
{
    const TDGeometryBoundary* top = Geometry.GetBoundary(Layer);
    const TDGeometryBoundary* bottom = Geometry.GetBoundary(Layer - 1);
    if (Layer < 1 || !top || !bottom || !top->HighestPoint() || !bottom->LowestPoint()) return -1;
    const double topY = top->HighestPoint()->Y();
    const double bottomY = bottom->LowestPoint()->Y();
    for (std::int32_t k = 0; k < Profile->GetLayerCount(); ++k)
        if (Profile->GetTopLevel(k) + ProfileTolerance >= topY &&
            Profile->GetLayerBottomLevel(k) - ProfileTolerance <= bottomY)
            return k;
    return -1;
}

void TDZarnCreateSLopeWProject::AddInputGeometryBoundaries(TDGeometry& Geometry)
{
    TDGeometry& input = *InputGeometry;
    // A boundary that ends short of a limit is stretched to it by moving its end point, which
    // every curve that uses the point follows.
    for (std::int32_t i = 0; i < input.BoundaryCount(); ++i) {
        const TDGeometryBoundary& boundary = *input.GetBoundary(i);
        if (TDGeometryPoint* first = boundary.FirstPoint(); first && Geometry.XMin < first->X()) first->SetX(Geometry.XMin);
        if (TDGeometryPoint* last = boundary.LastPoint(); last && Geometry.XMax > last->X()) last->SetX(Geometry.XMax);
    }
    for (std::int32_t i = 0; i < input.BoundaryCount(); ++i)
        if (!Geometry.AddBoundary(*input.GetBoundary(i))) RaiseGeometryFull(Geometry);
}

// --- The cut -------------------------------------------------------------------------------------

void TDZarnCreateSLopeWProject::CutGeometryAtSurfaceLine(TDGeometry& Geometry)
{
    const std::unique_ptr<TDGeometry> copy = TDGeometry::CreateCopy(&Geometry);
    // From the surface line itself: the geometry's surface points may have been merged or
    // deleted by the layers' regeneration.
    const std::unique_ptr<TDGeometryBoundary> line = ChainThrough(SurfaceLine.Points);
    std::string error;
    std::unique_ptr<TDGeometryBoundary> cut = IntersectLineWithGeometry(*line, Geometry, error);
    RaiseOnError(error);
    if (!cut) RaiseGeometryFull(Geometry);
    if (!Geometry.AddBoundary(*cut)) RaiseGeometryFull(Geometry);
    PrepareCurves(Geometry, error);
    RaiseOnError(error);
    RemoveCurvesAboveLine(*cut, Geometry, error);
    RaiseOnError(error);
    RegenerateGeometry(Geometry, *copy, MaterialForDike, error);
    RaiseOnError(error);
    Geometry.DeleteUnusedPoints();
    RememberProfileLayers(Geometry, *copy);
}

void TDZarnCreateSLopeWProject::RememberProfileLayers(const TDGeometry& Geometry, const TDGeometry& Uncut)
{
    FLayerProfileIndex.assign(static_cast<std::size_t>(std::max(Geometry.GetLayerCount(), 0)) + 1, -1);
    FLayerProfileGeometry = &Geometry;
    if (SoilGeometryType != OneDimensional) return;
    for (std::int32_t j = 1; j <= Geometry.GetLayerCount(); ++j) {
        const std::unique_ptr<TDGeometryPoint> inner = LayerInnerPoint(Geometry, j);
        if (!inner) continue;
        const std::int32_t k = Uncut.GetLayerAt(inner->X(), inner->Y());
        if (k > 0) FLayerProfileIndex[static_cast<std::size_t>(j)] = ProfileLayerIndexOf(Uncut, k);
    }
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
            defined ? ChainThrough(points)
                    : ChainThrough({{surface.front().X, PlaceholderPLLineLevel}, {surface.back().X, PlaceholderPLLineLevel}});
        if (!Geometry.AddPLLine(*line)) {
            if (Geometry.PLLineCount() >= MaxGeometryPLLines) Raise("Maximum allowed number of PL-lines has been reached.");
            RaiseGeometryFull(Geometry);
        }
        PLLineDefined[i] = defined;
        if (defined) AssignPLLineToLayers(static_cast<std::int32_t>(i) + 1, Geometry);
    }
    for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b) {
        TDGeometryBoundary& boundary = *Geometry.GetBoundary(b);
        if (boundary.PLLineAtTop == 1 && boundary.PLLineAtBottom == 1) SetPLLines(boundary, NoPLLine, NoPLLine);
    }
    ApplyPLLineAssignments(Geometry);
}

void TDZarnCreateSLopeWProject::ApplyPLLineAssignments(TDGeometry& Geometry)
{
    if (KeepOriginalPLLineAssignments) {
        RestorePLLineAssignments(Geometry);
        return;
    }
    for (std::int32_t b = 1; b < Geometry.BoundaryCount(); ++b) SetPLLines(*Geometry.GetBoundary(b), NoPLLine, NoPLLine);
    for (std::int32_t v = 1; v <= Geometry.PLLineCount(); ++v) {
        const auto i = static_cast<std::size_t>(v - 1);
        if (i < PLLineDefined.size() && PLLineDefined[i]) AssignPLLineToLayers(v, Geometry);
    }
}

void TDZarnCreateSLopeWProject::AssignPLLineToLayers(std::int32_t Number, TDGeometry& Geometry)
{
    const std::int32_t layers = Geometry.GetLayerCount();
    const auto layer = [&Geometry](std::int32_t j) -> TDGeometryBoundary& { return *Geometry.GetBoundary(j); };
    switch (Number) {
    case 1: {
        // The phreatic line: at the top of the top layer only.
        if (Geometry.BoundaryCount() <= 0) return;
        for (std::int32_t b = 0; b < Geometry.BoundaryCount(); ++b)
            if (Geometry.SharesCurveWithSurface(Geometry.GetBoundary(b))) SetPLLines(layer(b), NoPLLine, NoPLLine);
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
        for (std::int32_t j = 1; j <= layers; ++j)
            if (IsSpecialLayer(Geometry, j, InBetweenSandLayerIndex) && !Geometry.SharesCurveWithSurface(&layer(j)))
                SetPLLines(layer(j), 4, 4);
        return;
    }
    default:
        Raise(Format("PLLine number (%d) is out of range", {Number}));
    }
}

bool TDZarnCreateSLopeWProject::IsSpecialLayer(const TDGeometry& Geometry, std::int32_t Layer, std::int32_t Index) const
{
    if (SoilGeometryType == OneDimensional) {
        // After the cut a layer counts as the profile layer it was cut from.
        if (&Geometry == FLayerProfileGeometry && Layer >= 1 &&
            static_cast<std::size_t>(Layer) < FLayerProfileIndex.size())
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

// --- Filling the SLOPE/W model -------------------------------------------------------------------

void TDZarnCreateSLopeWProject::FillSlopeWModel(TDGeometry&, TDSoilList&, TDZarnGlobals&)
{
    Raise("The SLOPE/W model is not filled yet.");
}
