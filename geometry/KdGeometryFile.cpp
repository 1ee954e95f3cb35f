// The text form of the two-dimensional geometry: the "[GEOMETRY DATA]" block that other text
// files embed, the ".geo" file, and the reader that finds either kind of geometry data in a file.
//
// A geometry file comes from outside: every count and index is checked against what the
// geometry holds, and an element it has no room for fails the section, so that a damaged file
// is refused instead of being read into something else. Every loop ends at a capacity, at a
// checked count or at the end of the file.

#include "KdGeometry.h"

#include "KdCompanyData.h"
#include "KdFileUtils.h"
#include "KdGeometryError.h"
#include "KdLanguageRepository.h"
#include "KdList.h"
#include "KdProjectSettings.h"
#include "KdSetUp.h"
#include "KdStrings.h"
#include "KdVersionInfo.h"
#include "MessageSink.h"
#include "RunTime.h"
#include "TextFile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vlk {

namespace {

// Section numbers, as GeometrySectionNames holds them; each closing line is the next number.
enum TGeometrySection : std::int32_t {
    SectionTitles = 3,
    SectionExtraTitle = 5,
    SectionAccuracy = 7,
    SectionPoints = 9,
    SectionCurves = 11,
    SectionBoundaries = 13,
    SectionPLLines = 15,
    SectionLayers = 17,
    SectionUseProbDefaults = 19,
    SectionStandardDeviations = 21,
    SectionDistributions = 23,
    SectionPhreaticLine = 25,
    SectionWorldCoordinates = 27,
    SectionEndOfGeometryData = 29,
    SectionLayerLoads = 30,
};

constexpr char GeometryDataLine[] = "[GEOMETRY DATA]";
constexpr char Geometry1DDataLine[] = "[GEOMETRY 1D DATA]";
constexpr char SoilCollectionLine[] = "[SOIL COLLECTION]";
constexpr char VersionBlockLine[] = "[VERSION]";
constexpr char VersionBlockEndLine[] = "[END OF VERSION]";
// The name of the soil format's value in the version block.
constexpr char SoilVersionName[] = "Soil";
constexpr char GeometryFileTitle[] = "GEOMETRY FILE FOR THE PRUVEL-SERIES";
constexpr char GeometryFileEndLine[] = "END OF GEOMETRY FILE";
constexpr char GeometryFileExtension[] = ".geo";
constexpr char ReadError[] = "Error reading geometry data";
// Numbers per line of a curve's point numbers and a chain's curve numbers.
constexpr std::size_t IndicesPerLine = 10;

constinit const TMultiLanguageText TextErrorReading{
    {"Error reading ", "Error reading ", "Error reading ", "Erreur en lisant ", "Error reading "}};
constinit const TMultiLanguageText TextSelectOtherFile{
    {"Please select other file.", "Please select other file.", "Please select other file.",
     "Veuillez s\xC3\xA9lectionner un autre fichier.", "Please select other file."}};

// What a section reader raises for data it refuses; the section's guard reports it.
[[noreturn]] void Refuse(const char* What) { throw EGeometryError(What); }

std::string SectionText(std::int32_t Number) { return std::string(TDGeometry::SectionName(Number)); }

// --- Reading ------------------------------------------------------------------------------

// No section name begins or ends with a character that trimming takes away, so a name is
// compared as it stands.
constexpr bool SectionNamesTrimmed()
{
    for (const std::string_view name : GeometrySectionNames)
        if (name.empty() || static_cast<unsigned char>(name.front()) <= ' ' ||
            static_cast<unsigned char>(name.back()) <= ' ')
            return false;
    return true;
}
static_assert(SectionNamesTrimmed());

// The number of the section that the next line names (ASCII case ignored, the line itself not
// trimmed); 0 when it names none.
std::int32_t MatchSection(TextFile& F)
{
    const std::string line = F.ReadLine();
    for (std::int32_t number = 1; number <= static_cast<std::int32_t>(GeometrySectionNames.size());
         ++number) {
        if (SameText(line, TDGeometry::SectionName(number))) return number;
    }
    return 0;
}

// The next number, read from the current line where it stands there.
std::int32_t ReadIndex(TextFile& F)
{
    std::int32_t value = 0;
    return F.ReadIntegersOnLine(&value, 1) == 1 ? value : F.ReadInteger();
}

// A count at the start of a line whose comment is skipped.
std::int32_t ReadCountLine(TextFile& F)
{
    std::int32_t count = 0;
    if (F.ReadLineOfNumbers(&count, 1, nullptr, 0)) return count;
    count = ReadIndex(F);
    F.SkipLine();
    return count;
}

// A number at the start of a line whose comment is skipped.
double ReadFloatLine(TextFile& F)
{
    double value = 0.0;
    if (F.ReadLineOfNumbers(nullptr, 0, &value, 1)) return value;
    value = F.ReadFloat();
    F.SkipLine();
    return value;
}

// The next Count numbers, handed one by one to Take in their order; the numbers of a line are
// read together.
template <class TTake>
void ReadIndices(TextFile& F, std::int32_t Count, TTake&& Take)
{
    std::int32_t values[IndicesPerLine];
    std::int32_t done = 0;
    while (done < Count) {
        const auto wanted = std::min(static_cast<std::size_t>(Count - done), IndicesPerLine);
        std::size_t read = F.ReadIntegersOnLine(values, wanted);
        if (read == 0) {
            values[0] = F.ReadInteger();
            read = 1;
        }
        for (std::size_t k = 0; k < read; ++k) Take(values[k]);
        done += static_cast<std::int32_t>(read);
    }
}

// After the numbers of an index block: the rest of the last line. An empty block is the line
// of blanks that the writer gives it, or no line at all in files of older writers.
void EndIndexBlock(TextFile& F, std::int32_t Count)
{
    if (Count > 0 || (!F.Eof() && Trim(F.PeekLine()).empty())) F.SkipLine();
}

// ReadIndices and EndIndexBlock; a block that fits on one line is mostly read with its line.
template <class TTake>
void ReadIndexBlock(TextFile& F, std::int32_t Count, TTake&& Take)
{
    std::int32_t values[IndicesPerLine];
    if (Count > 0 && static_cast<std::size_t>(Count) <= IndicesPerLine &&
        F.ReadLineOfNumbers(values, static_cast<std::size_t>(Count), nullptr, 0)) {
        for (std::int32_t k = 0; k < Count; ++k) Take(values[k]);
        return;
    }
    ReadIndices(F, Count, Take);
    EndIndexBlock(F, Count);
}

// The held element at a position that the file names (none outside the range); refused when
// it names none.
TDGeometryPoint& PointAt(const TDGeometry& Geometry, std::int32_t Index)
{
    TDGeometryPoint* point = Geometry.GetPoint(Index);
    if (!point) Refuse("point number out of range");
    return *point;
}

TDGeometryCurve& CurveAt(const TDGeometry& Geometry, std::int32_t Index)
{
    TDGeometryCurve* curve = Geometry.GetCurve(Index);
    if (!curve) Refuse("curve number out of range");
    return *curve;
}

void ReadTitles(TextFile& F)
{
    const std::string first = Trim(F.ReadLine());
    const std::string second = Trim(F.ReadLine());
    if (!ProjectSettings) return;
    if (!Trim(ProjectSettings->Title1).empty() || !Trim(ProjectSettings->Title2).empty()) return;
    ProjectSettings->Title1 = first;
    ProjectSettings->Title2 = second;
}

void ReadExtraTitle(TextFile& F)
{
    const std::string title = Trim(F.ReadLine());
    if (ProjectSettings && Trim(ProjectSettings->ExtraTitle).empty()) ProjectSettings->ExtraTitle = title;
}

void ReadPoints(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadCountLine(F);
    Geometry.ReserveRoom(count, 0);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t number = 0;
        double xy[2] = {0.0, 0.0};
        if (!F.ReadLineOfNumbers(&number, 1, xy, 2)) {
            number = ReadIndex(F);
            for (std::size_t read = F.ReadFloatsOnLine(xy, 2); read < 2; ++read) xy[read] = F.ReadFloat();
            F.SkipLine();
        }
        const double x = TDGeometryPoint::StoredCoordinate(xy[0]);
        const double y = TDGeometryPoint::StoredCoordinate(xy[1]);
        // A number the file holds can still be too large to keep on the co-ordinate grid.
        if (!std::isfinite(x) || !std::isfinite(y)) Refuse("co-ordinate out of range");
        if (!Geometry.AddStoredPoint(x, y, number != i ? number : 0)) Refuse("too many points");
    }
}

void ReadCurves(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadCountLine(F);
    Geometry.ReserveRoom(0, count);
    for (std::int32_t i = 0; i < count; ++i) {
        F.SkipLine();
        const std::int32_t pointCount = ReadCountLine(F);
        // A curve holds two points at most.
        TDGeometryPoint* ends[2] = {nullptr, nullptr};
        std::int32_t taken = 0;
        ReadIndexBlock(F, pointCount, [&](std::int32_t Index) {
            TDGeometryPoint& point = PointAt(Geometry, Index);
            if (taken >= 2) Refuse("too many points on a curve");
            ends[taken++] = &point;
        });
        if (taken == 2) {
            if (!Geometry.AddCurveBetween(*ends[0], *ends[1])) Refuse("too many curves");
            continue;
        }
        TDGeometryCurve curve;
        for (std::int32_t k = 0; k < taken; ++k) curve.AddPoint(ends[k]);
        if (!Geometry.AddCurve(curve)) Refuse("too many curves");
    }
}

// A chain's curves, as the boundaries and the PL-lines give them. Chain is a plain chain, made
// here: its own AddCurve is called directly.
void ReadChain(const TDGeometry& Geometry, TextFile& F, TDGeometryBoundary& Chain)
{
    F.SkipLine();
    const std::int32_t curveCount = ReadCountLine(F);
    Chain.ReserveCurves(curveCount);
    ReadIndexBlock(F, curveCount, [&](std::int32_t Index) {
        if (!Chain.TDGeometryBoundary::AddCurve(&CurveAt(Geometry, Index)))
            Refuse("too many curves on a chain");
    });
}

// Whether the boundary holds a curve or a point of a PL-line. A PL-line shares none with a
// boundary: a PL-line that is read gets copies of what it would share, but boundaries that a
// file lists after the PL-lines could take theirs, and a geometry that is written so reads
// back otherwise.
bool TakesFromAPLLine(const TDGeometry& Geometry, const TDGeometryBoundary& Boundary)
{
    std::unordered_set<const TDGeometryCurve*> curves;
    std::unordered_set<const TDGeometryPoint*> points;
    for (std::int32_t i = 1; i <= Geometry.PLLineCount(); ++i)
        for (const TDGeometryCurve* curve : Geometry.GetPLLine(i)->Curves()) {
            curves.insert(curve);
            for (std::int32_t j = 1; j <= curve->PointCount(); ++j) points.insert(curve->GetPoint(j));
        }
    for (const TDGeometryCurve* curve : Boundary.Curves()) {
        if (curves.contains(curve)) return true;
        for (std::int32_t j = 1; j <= curve->PointCount(); ++j)
            if (points.contains(curve->GetPoint(j))) return true;
    }
    return false;
}

void ReadBoundaries(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadCountLine(F);
    // A new chain's values come from the parameters; they are asked once.
    const TDGeometryBoundary fresh;
    for (std::int32_t i = 0; i < count; ++i) {
        // Every curve it names is one held already.
        auto boundary = std::make_unique<TDGeometryBoundary>(fresh);
        ReadChain(Geometry, F, *boundary);
        if (Geometry.PLLineCount() > 0 && TakesFromAPLLine(Geometry, *boundary))
            Refuse("a boundary on a PL-line");
        if (!Geometry.AddBoundaryOfHeldCurves(std::move(boundary))) Refuse("too many boundaries");
    }
}

void ReadPLLines(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadCountLine(F);
    const TDGeometryBoundary fresh;
    for (std::int32_t i = 0; i < count; ++i) {
        TDGeometryBoundary line(fresh);
        ReadChain(Geometry, F, line);
        if (!Geometry.AddPLLine(line)) Refuse("too many PL-lines");
    }
}

void ReadLayers(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadCountLine(F);
    if (count > Geometry.GetLayerCount()) Refuse("more layers than boundaries");
    for (std::int32_t i = 1; i <= count; ++i) {
        F.SkipLine();
        const std::string material = F.ReadLine();
        TDGeometryBoundary& boundary = *Geometry.GetBoundary(i);
        boundary.PLLineAtTop = ReadCountLine(F);
        boundary.PLLineAtBottom = ReadCountLine(F);
        F.SkipLine();
        F.SkipLine();
        Geometry.SetLayerMaterialName(i, Trim(material));
    }
}

// The count line of the per-boundary sections; refused when it counts boundaries that are not
// there.
std::int32_t ReadBoundaryCountLine(const TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadCountLine(F);
    if (count > std::max(Geometry.BoundaryCount(), 0)) Refuse("more values than boundaries");
    return count;
}

void ReadUseProbDefaults(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadBoundaryCountLine(Geometry, F);
    for (std::int32_t i = 0; i < count; ++i)
        Geometry.GetBoundary(i)->LayerUseProbDefaults = ReadCountLine(F) == 1;
}

void ReadStandardDeviations(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadBoundaryCountLine(Geometry, F);
    for (std::int32_t i = 0; i < count; ++i) {
        Geometry.GetBoundary(i)->LayerStandardDeviation = ReadFloatLine(F);
    }
}

void ReadDistributions(TDGeometry& Geometry, TextFile& F)
{
    const std::int32_t count = ReadBoundaryCountLine(Geometry, F);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t code = ReadCountLine(F);
        if (code < 0 || code > 255) Refuse("distribution out of range");
        Geometry.GetBoundary(i)->LayerDistribution = static_cast<std::uint8_t>(code);
    }
}

void ReadWorldCoordinates(TDGeometry& Geometry, TextFile& F)
{
    for (double* value : {&Geometry.WorldX1, &Geometry.WorldY1, &Geometry.WorldX2, &Geometry.WorldY2}) {
        *value = ReadFloatLine(F);
    }
}

// The layers that the line names are loads, all others not; items that are no layer number
// are passed over.
void ReadLayerLoads(TDGeometry& Geometry, TextFile& F)
{
    F.SkipLine();
    const std::string line = F.ReadLine();
    const std::int32_t layerCount = Geometry.GetLayerCount();
    for (std::int32_t i = 1; i <= layerCount; ++i) Geometry.SetLayerIsLoad(i, false);
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && static_cast<unsigned char>(line[p]) <= ' ') ++p;
        const std::size_t start = p;
        while (p < line.size() && static_cast<unsigned char>(line[p]) > ' ') ++p;
        std::int32_t layer = 0;
        if (p > start && TryStrToInt(std::string_view(line).substr(start, p - start), layer) && layer >= 1 &&
            layer <= layerCount)
            Geometry.SetLayerIsLoad(layer, true);
    }
}

void RunSectionReader(TDGeometry& Geometry, TextFile& F, std::int32_t Section)
{
    switch (Section) {
        case SectionTitles:
            ReadTitles(F);
            break;
        case SectionExtraTitle:
            ReadExtraTitle(F);
            break;
        // The accuracy is the geometry's own; the file's value is not taken.
        case SectionAccuracy:
            F.SkipLine();
            break;
        case SectionPoints:
            ReadPoints(Geometry, F);
            break;
        case SectionCurves:
            ReadCurves(Geometry, F);
            break;
        case SectionBoundaries:
            ReadBoundaries(Geometry, F);
            break;
        case SectionPLLines:
            ReadPLLines(Geometry, F);
            break;
        case SectionLayers:
            ReadLayers(Geometry, F);
            break;
        case SectionUseProbDefaults:
            ReadUseProbDefaults(Geometry, F);
            break;
        case SectionStandardDeviations:
            ReadStandardDeviations(Geometry, F);
            break;
        case SectionDistributions:
            ReadDistributions(Geometry, F);
            break;
        case SectionPhreaticLine:
            Geometry.PhreaticLine = ReadCountLine(F);
            break;
        case SectionWorldCoordinates:
            ReadWorldCoordinates(Geometry, F);
            break;
        case SectionLayerLoads:
            ReadLayerLoads(Geometry, F);
            break;
        default:
            break;
    }
}

// Runs the reader of a section; a failure is reported and answers false.
bool ReadSection(TDGeometry& Geometry, TextFile& F, std::int32_t Section)
{
    try {
        RunSectionReader(Geometry, F, Section);
        return true;
    } catch (const std::exception&) {
        ShowMessageText(InterfaceText(TextErrorReading) + SectionText(Section) + "\n\r" +
                        InterfaceText(TextSelectOtherFile));
        return false;
    }
}

bool ReadSections(TDGeometry& Geometry, TextFile& F)
{
    bool ok = true;
    std::int32_t section = MatchSection(F);
    while (ok && section != SectionEndOfGeometryData) {
        if (F.Eof()) break;
        // Closing lines and lines that name no section do nothing.
        if (section >= SectionTitles && section <= SectionLayerLoads) ok = ReadSection(Geometry, F, section);
        section = MatchSection(F);
    }
    return ok;
}

// The lines of a version block after its first line; the "Soil" value, when it is a number,
// becomes Version. A block without its end line ends before the next section.
void ReadVersionBlock(TextFile& F, std::int32_t& Version)
{
    while (!F.Eof()) {
        const std::string line = Trim(F.PeekLine());
        if (SameText(line, VersionBlockEndLine)) {
            F.SkipLine();
            return;
        }
        if (!line.empty() && line.front() == '[') return;
        F.SkipLine();
        const std::size_t equals = line.find('=');
        std::int32_t value = 0;
        if (equals != std::string::npos && SameText(Trim(line.substr(0, equals)), SoilVersionName) &&
            TryStrToInt(Trim(line.substr(equals + 1)), value))
            Version = value;
    }
}

void ReadSoilCollections(const std::string& FileName, TDList& SoilList, std::int32_t SoilVersion)
{
    TextFile F;
    F.Reset(FileName);
    std::int32_t fileVersion = SoilVersion;
    while (!F.Eof()) {
        const std::string line = Trim(F.ReadLine());
        if (SameText(line, VersionBlockLine)) {
            ReadVersionBlock(F, fileVersion);
        } else if (SameText(line, SoilCollectionLine)) {
            std::int32_t version = fileVersion;
            SoilList.ReadFromFile(F, version);
        }
    }
    F.Close();
}

// --- Writing ------------------------------------------------------------------------------

// The section's name line, its body, its closing line and an empty line.
template <class Body>
void WriteSection(TextFile& F, std::int32_t Section, Body&& WriteBody)
{
    F.WriteLine(TDGeometry::SectionName(Section));
    WriteBody();
    F.WriteLine(TDGeometry::SectionName(Section + 1));
    F.WriteLine();
}

// Ten numbers a line, each line led by four blanks; an empty block is one line of the four
// blanks, so that a reader that skips the line after the numbers stays in step.
void WriteIndexLines(TextFile& F, const std::vector<std::int32_t>& Indices)
{
    std::string line = "    ";
    for (std::size_t j = 0; j < Indices.size(); ++j) {
        line += "  " + FormatInteger(Indices[j], 4);
        if ((j + 1) % IndicesPerLine == 0 || j + 1 == Indices.size()) {
            F.WriteLine(line);
            line = "    ";
        }
    }
    if (Indices.empty()) F.WriteLine(line);
}

void WriteChainCurves(const TDGeometry& Geometry, TextFile& F, const TDGeometryBoundary& Chain)
{
    std::vector<std::int32_t> indices;
    for (const TDGeometryCurve* curve : Chain.Curves()) indices.push_back(Geometry.IndexOfCurve(curve));
    WriteIndexLines(F, indices);
}

std::string BoundaryCountLine(const TDGeometry& Geometry)
{
    return FormatInteger(Geometry.BoundaryCount(), 4) + " - Number of boundaries -";
}

void WriteAccuracy(TextFile& F)
{
    WriteSection(F, SectionAccuracy, [&] { F.WriteLine("  " + FormatFixed(GeometryAccuracy, 12, 4)); });
}

void WritePoints(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionPoints, [&] {
        F.WriteLine("  " + FormatInteger(Geometry.PointCount(), 5) + "  - Number of geometry points -");
        for (std::int32_t i = 1; i <= Geometry.PointCount(); ++i) {
            const TDGeometryPoint& point = *Geometry.GetPoint(i);
            F.WriteLine(FormatInteger(i, 8) + "  " + FormatFixed(point.X(), 13, 3) + "  " +
                        FormatFixed(point.Y(), 13, 3) + "  " + FormatFixed(point.Z(), 13, 3));
        }
    });
}

void WriteCurves(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionCurves, [&] {
        F.WriteLine(FormatInteger(Geometry.CurveCount(), 4) + " - Number of curves -");
        for (std::int32_t i = 1; i <= Geometry.CurveCount(); ++i) {
            const TDGeometryCurve& curve = *Geometry.GetCurve(i);
            F.WriteLine("  " + FormatInteger(i, 4) + " - Curve number");
            F.WriteLine("    " + FormatInteger(curve.PointCount(), 4) + " - number of points on curve, " +
                        " next line(s) are pointnumbers");
            std::vector<std::int32_t> indices;
            for (std::int32_t j = 1; j <= curve.PointCount(); ++j)
                indices.push_back(Geometry.IndexOfPoint(curve.GetPoint(j)));
            WriteIndexLines(F, indices);
        }
    });
}

void WriteBoundaries(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionBoundaries, [&] {
        F.WriteLine(BoundaryCountLine(Geometry));
        for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i) {
            const TDGeometryBoundary& boundary = *Geometry.GetBoundary(i);
            F.WriteLine("  " + FormatInteger(i, 4) + " - Boundary number");
            F.WriteLine("    " + FormatInteger(boundary.CurveCount(), 4) + " - number of curves on " +
                        "boundary, next line(s) are curvenumbers");
            WriteChainCurves(Geometry, F, boundary);
        }
    });
}

// One line per boundary after the count line.
template <class Value>
void WritePerBoundary(const TDGeometry& Geometry, TextFile& F, std::int32_t Section, Value&& ValueText)
{
    WriteSection(F, Section, [&] {
        F.WriteLine(BoundaryCountLine(Geometry));
        for (std::int32_t i = 0; i < Geometry.BoundaryCount(); ++i)
            F.WriteLine("  " + ValueText(*Geometry.GetBoundary(i)));
    });
}

void WriteUseProbDefaults(const TDGeometry& Geometry, TextFile& F)
{
    WritePerBoundary(Geometry, F, SectionUseProbDefaults, [](const TDGeometryBoundary& Boundary) {
        return IntToStr(Boundary.LayerUseProbDefaults ? 1 : 0);
    });
}

void WriteStandardDeviations(const TDGeometry& Geometry, TextFile& F)
{
    WritePerBoundary(Geometry, F, SectionStandardDeviations, [](const TDGeometryBoundary& Boundary) {
        return FormatScientific(Boundary.LayerStandardDeviation);
    });
}

void WriteDistributions(const TDGeometry& Geometry, TextFile& F)
{
    WritePerBoundary(Geometry, F, SectionDistributions,
                     [](const TDGeometryBoundary& Boundary) { return IntToStr(Boundary.LayerDistribution); });
}

void WritePLLines(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionPLLines, [&] {
        F.WriteLine(FormatInteger(Geometry.PLLineCount(), 4) + " - Number of piezometric level lines -");
        for (std::int32_t i = 1; i <= Geometry.PLLineCount(); ++i) {
            const TDGeometryBoundary& line = *Geometry.GetPLLine(i);
            F.WriteLine("  " + FormatInteger(i, 4) + " - PlLine number");
            F.WriteLine("    " + FormatInteger(line.CurveCount(), 4) + " - number of curves on PlLine, " +
                        " next line(s) are curvenumbers");
            WriteChainCurves(Geometry, F, line);
        }
    });
}

void WritePhreaticLine(TDGeometry& Geometry, TextFile& F)
{
    if (Geometry.PhreaticLine > Geometry.PLLineCount()) Geometry.PhreaticLine = Geometry.PLLineCount();
    WriteSection(F, SectionPhreaticLine, [&] {
        F.WriteLine(FormatInteger(Geometry.PhreaticLine, 4) +
                    " - Number of the piezometric level line acting as phreatic line -");
    });
}

void WriteWorldCoordinates(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionWorldCoordinates, [&] {
        F.WriteLine(FormatFixed(Geometry.WorldX1, 15, 3) + " - X world 1 -");
        F.WriteLine(FormatFixed(Geometry.WorldY1, 15, 3) + " - Y world 1 -");
        F.WriteLine(FormatFixed(Geometry.WorldX2, 15, 3) + " - X world 2 -");
        F.WriteLine(FormatFixed(Geometry.WorldY2, 15, 3) + " - Y world 2 -");
    });
}

void WriteLayers(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionLayers, [&] {
        F.WriteLine(FormatInteger(Geometry.BoundaryCount() - 1, 4) + " - Number of layers -");
        for (std::int32_t i = 1; i < Geometry.BoundaryCount(); ++i) {
            const TDGeometryBoundary& boundary = *Geometry.GetBoundary(i);
            F.WriteLine("  " + FormatInteger(i, 4) + " - Layer number, next line is material of layer");
            F.WriteLine("  " + std::string("    ") + " " + Geometry.GetLayerMaterialName(i));
            F.WriteLine("    " + FormatInteger(boundary.PLLineAtTop, 4) + " - Piezometric level line at" +
                        " top of layer");
            F.WriteLine("    " + FormatInteger(boundary.PLLineAtBottom, 4) + " - Piezometric level line " +
                        "at bottom of layer");
            F.WriteLine("    " + FormatInteger(i, 4) + " - Boundarynumber at top of layer");
            F.WriteLine("    " + FormatInteger(i - 1, 4) + " - Boundarynumber at bottom of layer");
        }
    });
}

void WriteLayerLoads(const TDGeometry& Geometry, TextFile& F)
{
    WriteSection(F, SectionLayerLoads, [&] {
        F.WriteLine(" - Layers which are loads -");
        std::string line;
        for (std::int32_t i = 1; i <= Geometry.GetLayerCount(); ++i) {
            if (Geometry.GetLayerIsLoad(i)) line += "    " + IntToStr(i);
        }
        F.WriteLine(line);
    });
}

void WriteTitles(TextFile& F)
{
    const TDProjectSettings* settings = ProjectSettings.get();
    WriteSection(F, SectionTitles, [&] {
        F.WriteLine("  " + (settings ? settings->Title1 : std::string()));
        F.WriteLine("  " + (settings ? settings->Title2 : std::string()));
    });
    WriteSection(F, SectionExtraTitle,
                 [&] { F.WriteLine("  " + (settings ? settings->ExtraTitle : std::string())); });
}

// The extension of the last segment of FileName, its '.' included; empty when it has none.
std::string_view ExtensionOf(std::string_view FileName)
{
    const std::size_t p = FileName.find_last_of("./");
    return p != std::string_view::npos && FileName[p] == '.' ? FileName.substr(p) : std::string_view();
}

void WriteGeometryFileHeader(TextFile& F, const std::string& FileName)
{
    const std::string company = CompanyData ? CompanyData->GetCompanyText() : std::string(" ");
    std::string license;
    if (SetUp) SetUp->GetInstallationText(license);
    const std::string program =
        VersionInfo ? VersionInfo->GetProductName() : std::string(VersionValueNotAvailable);
    const std::string version =
        VersionInfo ? VersionInfo->GetFileVersion() : std::string(VersionValueNotAvailable);
    WriteFileHeader(F, FileName, GeometryFileTitle, company, license, program, version);
}

}  // namespace

void TDGeometry::WriteGeometryData(TextFile& F)
{
    F.WriteLine(GeometryDataLine);
    WriteAccuracy(F);
    WritePoints(*this, F);
    WriteCurves(*this, F);
    WriteBoundaries(*this, F);
    WriteUseProbDefaults(*this, F);
    WriteStandardDeviations(*this, F);
    WriteDistributions(*this, F);
    WritePLLines(*this, F);
    WritePhreaticLine(*this, F);
    WriteWorldCoordinates(*this, F);
    WriteLayers(*this, F);
    WriteLayerLoads(*this, F);
    F.WriteLine(SectionName(SectionEndOfGeometryData));
}

bool TDGeometry::SaveToFile(const std::string& FileName)
{
    const std::string name = SameText(ExtensionOf(FileName), GeometryFileExtension)
                                 ? FileName
                                 : ChangeFileExt(FileName, GeometryFileExtension);
    TextFile F;
    F.Rewrite(name);
    try {
        WriteGeometryFileHeader(F, name);
        WriteTitles(F);
        WriteAccuracy(F);
        WritePoints(*this, F);
        WriteCurves(*this, F);
        WriteBoundaries(*this, F);
        WriteStandardDeviations(*this, F);
        WritePLLines(*this, F);
        WritePhreaticLine(*this, F);
        WriteWorldCoordinates(*this, F);
        WriteLayers(*this, F);
        WriteLayerLoads(*this, F);
        F.WriteLine(GeometryFileEndLine);
        // Closing writes what is left and tells whether all of it reached the file.
        F.Close();
        return true;
    } catch (const std::exception&) {
        try {
            F.Close();
        } catch (const std::exception&) {
            // Already known to have failed.
        }
        return false;
    }
}

// Kept with the reader, their one caller, so that it makes each point and curve in place.
bool TDGeometry::AddStoredPoint(double X, double Y, std::int32_t Number)
{
    if (PointCount() >= MaxGeometryPoints) return false;
    AppendPoint(FPointSlab.Make(TDGeometryPoint::StoredAt, X, Y, Number));
    return true;
}

bool TDGeometry::AddCurveBetween(TDGeometryPoint& Point1, TDGeometryPoint& Point2)
{
    if (CurveCount() >= MaxGeometryCurves) return false;
    if (!FIndex.Stale) {
        FIndex.PrefetchCurvesOf(&Point1);
        FIndex.PrefetchCurvesOf(&Point2);
    }
    // Held points need no resolving.
    AppendCurve(FCurveSlab.Make(&Point1, &Point2));
    return true;
}

void TDGeometry::ReadGeometryData(TextFile& F)
{
    const bool ok = ReadSections(*this, F);
    IsTwoDimensional = true;
    if (!ok) throw EGeometryError(ReadError);
    // Without boundaries the limits follow the points.
    if (BoundaryCount() < 1 && PointCount() > 0) {
        SetXMax(GetMaxPointX());
        SetXMin(GetMinPointX());
    }
}

bool TDGeometry::LoadFromFile(const std::string& FileName) { return LoadFromFile(FileName, nullptr, 0); }

bool TDGeometry::LoadFromFile(const std::string& FileName, TDList* SoilList, std::int32_t SoilVersion)
{
    bool found = false;
    TextFile F;
    F.Reset(FileName);
    while (!found && !F.Eof()) {
        const std::string line = Trim(F.ReadLine());
        if (SameText(line, GeometryDataLine)) {
            found = true;
            ReadGeometryData(F);
        } else if (SameText(line, Geometry1DDataLine)) {
            found = true;
            IsTwoDimensional = false;
            Geometry1D = std::make_unique<TDGeometry1D>();
            Geometry1D->ReadGeometry1DData(F);
        }
    }
    F.Close();
    if (found && SoilList) ReadSoilCollections(FileName, *SoilList, SoilVersion);
    return found;
}

}  // namespace vlk
