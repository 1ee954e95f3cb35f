// Whole conversions through CreateSlopeWProject against their floor in the same run: pugixml
// parsing the input document from memory plus pugixml printing the written SLOPE/W document
// (parsed from the produced file) to memory. A one-dimensional conversion may cost at most six
// times its floor, the two-dimensional one at most ten times; the time grows linearly with the
// surface line. After the run, the peak of the memory a conversion holds is set against the
// size of its input and output.
#include "BenchChains.h"
#include "BenchRatios.h"
#include "KdGeometry.h"
#include "KdGeometry1DBase.h"
#include "KdLerkTralkSerializeXMLDoc.h"
#include "MdbWriter.h"
#include "Startup.h"
#include "TextFile.h"
#include "VorqLerkSlopeW.h"
#include "WholeFile.h"
#include "XmlNodes.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vlk;

// --- Counting every allocation of the process's C++ code ----------------------------------------

namespace {

// Off but for the memory pass, so that the timed runs pay for no more than a header.
std::atomic<bool> Counting{false};
std::atomic<std::int64_t> Held{0};
std::atomic<std::int64_t> Peak{0};

// Before every block: its size, and for an over-aligned one the offset back to what malloc gave.
struct alignas(std::max_align_t) THeader {
    std::size_t Size;
    std::size_t Offset;
};

void Count(std::int64_t Delta) noexcept
{
    if (!Counting.load(std::memory_order_relaxed)) return;
    const std::int64_t now = Held.fetch_add(Delta, std::memory_order_relaxed) + Delta;
    std::int64_t peak = Peak.load(std::memory_order_relaxed);
    while (now > peak && !Peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {}
}

void* Allocate(std::size_t Size, std::size_t Alignment) noexcept
{
    if (Alignment < alignof(THeader)) Alignment = alignof(THeader);
    const std::size_t extra = sizeof(THeader) + Alignment - alignof(THeader);
    if (Size > SIZE_MAX - extra) return nullptr;
    char* raw = static_cast<char*>(std::malloc(Size + extra));
    if (!raw) return nullptr;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(raw) + sizeof(THeader);
    char* block =
        raw + ((first + Alignment - 1) / Alignment * Alignment - reinterpret_cast<std::uintptr_t>(raw));
    THeader* header = reinterpret_cast<THeader*>(block) - 1;
    header->Size = Size;
    header->Offset = static_cast<std::size_t>(block - raw);
    Count(static_cast<std::int64_t>(Size));
    return block;
}

void Free(void* Block) noexcept
{
    if (!Block) return;
    const THeader* header = static_cast<THeader*>(Block) - 1;
    // A block made before counting began is taken off all the same: the peak is measured from
    // what is held when the conversion starts.
    Count(-static_cast<std::int64_t>(header->Size));
    std::free(static_cast<char*>(Block) - header->Offset);
}

void* AllocateOrThrow(std::size_t Size, std::size_t Alignment)
{
    void* block = Allocate(Size == 0 ? 1 : Size, Alignment);
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

void* operator new(std::size_t Size) { return AllocateOrThrow(Size, alignof(std::max_align_t)); }
void* operator new[](std::size_t Size) { return AllocateOrThrow(Size, alignof(std::max_align_t)); }
void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateOrThrow(Size, static_cast<std::size_t>(Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateOrThrow(Size, static_cast<std::size_t>(Alignment));
}
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    return Allocate(Size == 0 ? 1 : Size, alignof(std::max_align_t));
}
void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    return Allocate(Size == 0 ? 1 : Size, alignof(std::max_align_t));
}
void* operator new(std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return Allocate(Size == 0 ? 1 : Size, static_cast<std::size_t>(Alignment));
}
void* operator new[](std::size_t Size, std::align_val_t Alignment, const std::nothrow_t&) noexcept
{
    return Allocate(Size == 0 ? 1 : Size, static_cast<std::size_t>(Alignment));
}
void operator delete(void* Block) noexcept { Free(Block); }
void operator delete[](void* Block) noexcept { Free(Block); }
void operator delete(void* Block, std::size_t) noexcept { Free(Block); }
void operator delete[](void* Block, std::size_t) noexcept { Free(Block); }
void operator delete(void* Block, std::align_val_t) noexcept { Free(Block); }
void operator delete[](void* Block, std::align_val_t) noexcept { Free(Block); }
void operator delete(void* Block, std::size_t, std::align_val_t) noexcept { Free(Block); }
void operator delete[](void* Block, std::size_t, std::align_val_t) noexcept { Free(Block); }
void operator delete(void* Block, const std::nothrow_t&) noexcept { Free(Block); }
void operator delete[](void* Block, const std::nothrow_t&) noexcept { Free(Block); }
void operator delete(void* Block, std::align_val_t, const std::nothrow_t&) noexcept { Free(Block); }
void operator delete[](void* Block, std::align_val_t, const std::nothrow_t&) noexcept { Free(Block); }

namespace {

namespace fs = std::filesystem;

// --- The inputs ---------------------------------------------------------------------------------

struct TConversionCase {
    TBenchCase Case;
    // The surface line's points.
    int SurfacePoints;
    // One dimension: the profile's layers; two: the geometry file's boundaries.
    int Layers;
    bool TwoDimensional;
    // Two dimensions: the points of each boundary of the geometry file.
    int PointsPerBoundary;
};

// As large as the geometry's capacities let them be: a boundary holds at most 1000 curves, and
// the surface line becomes one, with a point where each level line crosses it; a geometry holds
// at most 500 boundaries (the input's and the surface line) and 15000 points (the input's, the
// surface line's and the PL-lines').
const std::vector<TConversionCase> ConversionCases = {
    {{"1d-240-points-50-layers", 240, "1d"}, 240, 50, false, 0},
    {{"1d-480-points-50-layers", 480, "1d"}, 480, 50, false, 0},
    {{"1d-960-points-50-layers", 960, "1d"}, 960, 50, false, 0},
    {{"2d-13972-points-499-boundaries", 13972, "2d"}, 200, 499, true, 28},
};

// The soils of the shipped examples: Dike clay, Peat and Sand.
const char* const Soils[] = {"Peat", "Sand", "Dike clay"};

constexpr double Width = 100.0;

// A dike from X 0 to Width: polder and foreland at 0 with a surveyed ripple, slopes up to a
// crest at 5 between X 40 and 48.
double DikeLevel(double X)
{
    double y = 0.0;
    if (X > 30 && X < 40) y = (X - 30) / 2;
    if (X >= 40 && X <= 48) y = 5;
    if (X > 48 && X < 63) y = (63 - X) / 3;
    return y + 0.05 * std::sin(3.7 * X) + 0.15;
}

// The folder of the run's files, removed when the run ends.
class TRunFolder {
public:
    TRunFolder()
    {
        // VLK_BENCH_FOLDER keeps the inputs and outputs in a folder of one's choice, to compare
        // the outputs of two builds.
        if (const char* kept = std::getenv("VLK_BENCH_FOLDER"); kept && *kept) {
            FPath = kept;
            FKeep = true;
        } else {
            std::random_device random;
            FPath = fs::temp_directory_path() / ("vlk-conversion-bench-" + std::to_string(random()));
        }
        fs::create_directories(FPath);
        std::string description, reason;
        std::vector<TMdbTable> tables;
        if (!ReadWholeFile(VLK_BENCH_EXAMPLES "/soils.txt", description, reason) ||
            !ReadMdbDescription(description, tables, reason) ||
            !WriteMdbFile(File("soils.mdb"), tables, reason))
            throw std::runtime_error("the soil database: " + reason);
    }
    ~TRunFolder()
    {
        std::error_code ignored;
        if (!FKeep) fs::remove_all(FPath, ignored);
    }
    std::string File(const std::string& Name) const { return (FPath / Name).string(); }
    bool Kept() const { return FKeep; }

private:
    fs::path FPath;
    bool FKeep = false;
};

const TRunFolder& RunFolder()
{
    static const TRunFolder folder;
    return folder;
}

// Boundaries of the geometry file, one every 0.1 m down from 0 and wavy, of pointsPerBoundary
// points from X 0 to Width; every layer with a soil of the examples.
std::string MakeGeometryFile(int Boundaries, int PointsPerBoundary)
{
    TDGeometry geometry;
    for (int i = 0; i < Boundaries; ++i) {
        const double level = -0.1 * (Boundaries - 1 - i);
        TDGeometryBoundary chain;
        FillChain(chain, PointsPerBoundary, [&](int K) {
            return std::pair(Width * K / (PointsPerBoundary - 1), level + 0.03 * std::sin(0.7 * K + i));
        });
        if (!geometry.AddBoundary(chain)) throw std::runtime_error("the boundaries do not fit");
        if (i > 0) geometry.SetLayerMaterialName(i, Soils[i % 2]);
    }
    TextFile file;
    file.RewriteText("geometry");
    geometry.WriteGeometryData(file);
    return file.Text();
}

// The input document of a case, written by the project's own writer: a surface line of the
// case's points, the phreatic line and PL-line 3 along it, and either a profile of the case's
// layers, the top one above the crest, or the geometry file.
std::string MakeInput(const TConversionCase& C)
{
    const TRunFolder& folder = RunFolder();
    TDLerkTralkSerializeXMLDoc document;
    document.FileIdentification().Application = "Lerk";
    document.FileIdentification().Version = "1.0.0.0";
    TDLerkTralkSerializeXML& input = document.LerkTralkSerializer();
    input.SoilDBName = folder.File("soils.mdb");
    input.TralkFileName = folder.File(C.Case.Label + ".slopew.xml");
    input.CalculationModel = cmBishop;
    input.ShearStrength = ssmCPhi;
    input.SearchMethod = smGrid;
    input.GridPosition = gpRight;
    input.ZoneAreas.XCoordinateDikeTopAtRiver = 40;
    input.ZoneAreas.XCoordinateDikeTopAtPolder = 48;
    input.TrafficLoad = {41, 47, 13};
    TExternalPLLine phreatic;
    phreatic.IsPhreatic = true;
    TExternalPLLine second;
    TExternalPLLine third;
    for (int i = 0; i < C.SurfacePoints; ++i) {
        const double x = Width * i / (C.SurfacePoints - 1);
        const double y = DikeLevel(x);
        input.SurfaceLine.Points.push_back({x, y});
        phreatic.Points.push_back({x, std::min(y, 4.0) - 0.25});
        third.Points.push_back({x, -1.5 + 0.01 * x});
    }
    input.ExternalPLLines.PLLines = {phreatic, second, third};
    TDGeometry1DBase profile;
    if (C.TwoDimensional) {
        const std::string geometryFile = folder.File(C.Case.Label + ".geo");
        std::string reason;
        if (!WriteWholeFile(geometryFile, MakeGeometryFile(C.Layers, C.PointsPerBoundary), reason))
            throw std::runtime_error("the geometry file: " + reason);
        input.GeometryCreationOptions.SoilGeometryType = SoilGeometry2D;
        input.GeometryCreationOptions.SoilGeometry2DFilename = geometryFile;
        input.GeometryCreationOptions.MaterialForDike = "Dike clay";
        document.SetPartSelection(LerkTralkPartInput);
    } else {
        input.GeometryCreationOptions.SoilGeometryType = SoilGeometry1D;
        profile.SetLayerCount(C.Layers);
        for (int i = 0; i < C.Layers; ++i) {
            profile.SetMaterialName(i, Soils[i % 3]);
            profile.SetTopLevel(i, i == 0 ? 6.0 : 3.5 - 0.5 * i);
            profile.SetOCRValue(i, 1.25);
        }
        profile.SetBottomLevel(-0.5 * C.Layers);
        profile.SetBottomSandLayerIndex(C.Layers - 1);
        document.SetPartSelection(LerkTralkPartInput | LerkTralkPartProfile);
    }
    document.SetProfile(profile);
    return document.WriteToString();
}

struct TMadeCase {
    std::string Input;
    std::string OutputFile;
    // Of the input document and the geometry file.
    std::size_t InputBytes = 0;
};

// Made once per case, whichever benchmark asks first.
const TMadeCase& Made(const TConversionCase& C)
{
    static std::map<std::string, TMadeCase> made;
    TMadeCase& m = made[C.Case.Label];
    if (m.Input.empty()) {
        m.Input = MakeInput(C);
        m.OutputFile = RunFolder().File(C.Case.Label + ".slopew.xml");
        m.InputBytes = m.Input.size();
        // A kept folder holds the input documents too, to run one conversion by hand.
        std::string reason;
        if (RunFolder().Kept() &&
            !WriteWholeFile(RunFolder().File(C.Case.Label + ".input.xml"), m.Input, reason))
            throw std::runtime_error("the input document: " + reason);
        if (C.TwoDimensional) m.InputBytes += fs::file_size(RunFolder().File(C.Case.Label + ".geo"));
    }
    return m;
}

bool Convert(const TMadeCase& M, benchmark::State& State)
{
    if (CreateSlopeWProject(M.Input.c_str()) == 0) return true;
    State.SkipWithError(GetErrorMessage());
    return false;
}

void Conversion(benchmark::State& State, const TConversionCase& C)
{
    const TMadeCase& m = Made(C);
    for (auto _ : State)
        if (!Convert(m, State)) break;
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(m.InputBytes));
}

struct TStringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* Data, size_t Size) override { Text.append(static_cast<const char*>(Data), Size); }
};

// The floor: the parse of the input document from memory, then the print of the written
// document's tree to memory in the same layout of two blanks per level.
void ConversionFloor(benchmark::State& State, const TConversionCase& C)
{
    const TMadeCase& m = Made(C);
    if (!Convert(m, State)) return;
    std::string written, reason;
    pugi::xml_document tree;
    if (!ReadWholeFile(m.OutputFile, written, reason) || !tree.load_buffer(written.data(), written.size())) {
        State.SkipWithError("the written file does not parse");
        return;
    }
    for (auto _ : State) {
        pugi::xml_document input;
        const pugi::xml_parse_result result = input.load_buffer(m.Input.data(), m.Input.size());
        if (!result) State.SkipWithError(result.description());
        benchmark::DoNotOptimize(input.document_element());
        TStringWriter out;
        tree.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(out.Text.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                            static_cast<std::int64_t>(m.InputBytes));
}

// The most memory one conversion holds beyond what was held when it began, against the size
// of its input (document and geometry file) and its output. Tree blocks taken from the spare
// store were allocated before counting began; each one taken counts whole, as if every tree of
// the conversion were alive at its peak.
void PrintPeakMemory(const std::vector<const TConversionCase*>& Cases, const TBenchRan& Ran)
{
    constexpr double Target = 8.0;
    bool allHold = true;
    bool any = false;
    for (const TConversionCase* c : Cases) {
        if (!Ran("Conversion/" + c->Case.Label)) continue;
        if (!any) {
            std::printf(
                "\nPeak memory of a conversion against input and output (target: ratio at most %.1f)\n",
                Target);
            std::printf("  %-32s %12s %12s %12s %8s\n", "case", "peak KiB", "input KiB", "output KiB",
                        "ratio");
            any = true;
        }
        const TMadeCase& m = Made(*c);
        Held.store(0);
        Peak.store(0);
        const std::uint64_t takenBefore = XmlSpareBlocksReused();
        Counting.store(true);
        const bool converted = CreateSlopeWProject(m.Input.c_str()) == 0;
        Counting.store(false);
        const auto spare = static_cast<double>((XmlSpareBlocksReused() - takenBefore) * XmlSpareBlockSize);
        if (!converted) {
            std::printf("  %-32s failed: %s\n", c->Case.Label.c_str(), GetErrorMessage());
            allHold = false;
            continue;
        }
        const double output = static_cast<double>(fs::file_size(m.OutputFile));
        const double input = static_cast<double>(m.InputBytes);
        const double peak = static_cast<double>(Peak.load()) + spare;
        const double ratio = peak / (input + output);
        const bool holds = ratio <= Target;
        allHold = allHold && holds;
        std::printf("  %-32s %12.0f %12.0f %12.0f %8.2f%s\n", c->Case.Label.c_str(), peak / 1024,
                    input / 1024, output / 1024, ratio, holds ? "" : "  over target");
    }
    if (any) std::printf("  %s\n", allHold ? "every ratio holds the target" : "a ratio is over the target");
}

}  // namespace

int main(int argc, char** argv)
{
    // The library's start-up list, as loading the shared library runs it.
    Startup();
    if (!StartupError().empty()) {
        std::fprintf(stderr, "start-up failed: %s\n", StartupError().c_str());
        return 1;
    }
    TBenchComparison oneDimensional{
        "Converting one-dimensional inputs", "Conversion", "ConversionFloor", 6.0, {}};
    TBenchComparison twoDimensional{
        "Converting a two-dimensional input", "Conversion", "ConversionFloor", 10.0, {}};
    std::vector<const TConversionCase*> measured;
    for (const TConversionCase& c : ConversionCases) {
        (c.TwoDimensional ? twoDimensional : oneDimensional).Cases.push_back(c.Case);
        measured.push_back(&c);
        benchmark::RegisterBenchmark(("ConversionFloor/" + c.Case.Label).c_str(),
                                     [&c](benchmark::State& State) { ConversionFloor(State, c); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Conversion/" + c.Case.Label).c_str(), [&c](benchmark::State& State) {
            Conversion(State, c);
        })->Unit(benchmark::kMillisecond);
    }
    const int result =
        RunBenchmarksWithRatios(argc, argv, {oneDimensional, twoDimensional},
                                [&measured](const TBenchRan& Ran) { PrintPeakMemory(measured, Ran); });
    Shutdown();
    return result;
}
