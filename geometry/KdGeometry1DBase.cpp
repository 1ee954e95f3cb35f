/*
 * Keeps a column of soil layers in a vector and works out bottoms, boundaries, soil types, colours
 * and a text form from it. A layer stores only its top, so its bottom is the next layer's top or,
 * for the last one, the profile's bottom level. The indexed setters reach their record through
 * Layer, which raises on a bad index before anything is written. Soil types are not stored but
 * found in the material name at each call, and codes and colours follow from them. The text form
 * is a fixed order of lines, so the reader and the writer must change together.
 */
#include "KdGeometry1DBase.h"

#include "KdGeometryError.h"
#include "KdStrings.h"
#include "RunTime.h"
#include "TextFile.h"

#include <algorithm>
#include <initializer_list>

namespace vlk {

namespace {

constexpr double KeptLevelLow = -99999999.999;
constexpr double KeptLevelHigh = 99999999.999;
constexpr double KeptValueLow = -1.0;
constexpr double KeptValueHigh = 1.0;
constexpr double DefaultBottomLevel = -10.0;
constexpr char DefaultProfileName[] = "New Profile";

// The versions of the section body that carry a phreatic level.
constexpr bool VersionHasPhreaticLevel(std::int32_t Version)
{
    return Version == 1 || Version == 3 || Version == 5;
}
// Both are lower bounds, so a higher version also has the lines of the lower ones: version 3 has
// the PL-line numbers but no layer values, version 5 has both.
constexpr std::int32_t VersionWithPLLines = 2;
constexpr std::int32_t VersionWithLayerValues = 4;

struct TSoilKeyword {
    // Must be lower case: the name is lowered before the search, so a keyword with a capital would
    // not match.
    const char* Keyword;
    std::int32_t SoilType;
};

// At an equal start the earlier keyword wins, so the order counts.
constexpr TSoilKeyword SoilKeywords[] = {
    {"sand", SoilTypeSand},     {"zand", SoilTypeSand},    {"clay", SoilTypeClay}, {"klei", SoilTypeClay},
    {"gravel", SoilTypeGravel}, {"grind", SoilTypeGravel}, {"peat", SoilTypePeat}, {"veen", SoilTypePeat},
    {"leem", SoilTypeLoam},     {"loam", SoilTypeLoam},
};

// Reads a number from the start of a line and skips the rest of it.
std::int32_t ReadIntegerLine(TextFile& F)
{
    const std::int32_t value = F.ReadInteger();
    F.SkipLine();
    return value;
}

double ReadFloatLine(TextFile& F)
{
    const double value = F.ReadFloat();
    // The rest of the line has to go, because a material name is read as a whole line right after
    // a top level and would otherwise be the tail of that number's line.
    F.SkipLine();
    return value;
}

}  // namespace

TDGeometry1DBase::TDGeometry1DBase()
    : TDObject(),
      OpenBottom(false),
      HasPhreaticLevel(false),
      PhreaticLevel(0.0),
      BottomLevel(DefaultBottomLevel),
      XCoordinate(0.0),
      YCoordinate(0.0),
      FKeptLevelLow(KeptLevelLow),
      FKeptLevelHigh(KeptLevelHigh),
      FKeptValueLow(KeptValueLow),
      FKeptValueHigh(KeptValueHigh),
      FLayers(),
      FInBetweenSandLayerIndex(0),
      FInfiltrationLayerIndex(0),
      FBottomSandLayerIndex(0)
{
    // Not dispatched: a derived profile's Reset cannot run before its own part exists.
    TDGeometry1DBase::Reset();
}

TDGeometry1DBase::~TDGeometry1DBase() = default;

TDGeometry1DLayer& TDGeometry1DBase::Layer(std::int32_t I)
{
    // The cast only takes off the const added on this same line. Going through the const overload
    // gives both the same range check.
    return const_cast<TDGeometry1DLayer&>(static_cast<const TDGeometry1DBase&>(*this).Layer(I));
}

const TDGeometry1DLayer& TDGeometry1DBase::Layer(std::int32_t I) const
{
    // GetLayerCount is virtual, so an override must not report more layers than FLayers holds, or
    // the subscript below runs past the vector.
    if (I < 0 || I >= GetLayerCount()) RaiseListIndexError(I);
    return FLayers[static_cast<std::size_t>(I)];
}

void TDGeometry1DBase::Assign(const TDObject& Source)
{
    // Checked first, so that a wrong source leaves this profile whole.
    const auto* source = dynamic_cast<const TDGeometry1DBase*>(&Source);
    if (!source) RaiseInvalidClassCast();
    if (source == this) return;
    TDObject::Assign(Source);
    // Comes before the loop so that each setter finds its record. Ids are not copied, so layers
    // added here have an empty id until one is set.
    SetLayerCount(source->GetLayerCount());
    for (std::int32_t i = 0; i < GetLayerCount(); ++i) {
        SetTopLevel(i, source->GetTopLevel(i));
        SetMaterialName(i, source->GetMaterialName(i));
        SetPLAtTop(i, source->GetPLAtTop(i));
        SetPLAtBottom(i, source->GetPLAtBottom(i));
        SetExcessPorePressureAtTop(i, source->GetExcessPorePressureAtTop(i));
        SetExcessPorePressureAtBottom(i, source->GetExcessPorePressureAtBottom(i));
        SetOCRValue(i, source->GetOCRValue(i));
    }
    FKeptLevelLow = source->FKeptLevelLow;
    FKeptLevelHigh = source->FKeptLevelHigh;
    OpenBottom = source->OpenBottom;
    PhreaticLevel = source->PhreaticLevel;
    HasPhreaticLevel = source->HasPhreaticLevel;
    // The loop's SetTopLevel may have lowered BottomLevel, so the stored value is copied after it.
    // With an own bottom of -10 and a source layer at -12 above a bottom of -15, the loop leaves
    // -12 and this line makes it -15.
    BottomLevel = source->BottomLevel;
    XCoordinate = source->XCoordinate;
    YCoordinate = source->YCoordinate;
    FKeptValueLow = source->FKeptValueLow;
    FKeptValueHigh = source->FKeptValueHigh;
}

// --- Layers ---------------------------------------------------------------------------------

double TDGeometry1DBase::GetTopLevel(std::int32_t I) const { return Layer(I).TopLevel; }

void TDGeometry1DBase::SetTopLevel(std::int32_t I, double Value)
{
    Layer(I).TopLevel = Value;
    // The bottom only moves down here. With a bottom of -10, a top of -12 takes it to -12 and a
    // top of -3 leaves it; raising the top again later does not bring the old bottom back.
    BottomLevel = std::min(BottomLevel, Value);
}

double TDGeometry1DBase::GetLayerBottomLevel(std::int32_t I) const
{
    // Called only for its range check. Without it an index of LayerCount would answer the bottom
    // level, and -1 the top of layer 0.
    Layer(I);
    return I < GetLayerCount() - 1 ? Layer(I + 1).TopLevel : GetBottomLevel();
}

void TDGeometry1DBase::SetLayerBottomLevel(std::int32_t I, double Value)
{
    Layer(I);
    // The next top is stored without SetTopLevel, so a Value below BottomLevel does not pull the
    // bottom along.
    if (I < GetLayerCount() - 1)
        Layer(I + 1).TopLevel = Value;
    else
        BottomLevel = Value;
}

std::string TDGeometry1DBase::GetMaterialName(std::int32_t I) const { return Layer(I).MaterialName; }

void TDGeometry1DBase::SetMaterialName(std::int32_t I, const std::string& Name)
{
    Layer(I).MaterialName = Name;
}

std::int32_t TDGeometry1DBase::GetPLAtTop(std::int32_t I) const { return Layer(I).PLAtTop; }

void TDGeometry1DBase::SetPLAtTop(std::int32_t I, std::int32_t Number) { Layer(I).PLAtTop = Number; }

std::int32_t TDGeometry1DBase::GetPLAtBottom(std::int32_t I) const { return Layer(I).PLAtBottom; }

void TDGeometry1DBase::SetPLAtBottom(std::int32_t I, std::int32_t Number) { Layer(I).PLAtBottom = Number; }

double TDGeometry1DBase::GetExcessPorePressureAtTop(std::int32_t I) const
{
    return Layer(I).ExcessPorePressureAtTop;
}

void TDGeometry1DBase::SetExcessPorePressureAtTop(std::int32_t I, double Value)
{
    Layer(I).ExcessPorePressureAtTop = Value;
}

double TDGeometry1DBase::GetExcessPorePressureAtBottom(std::int32_t I) const
{
    return Layer(I).ExcessPorePressureAtBottom;
}

void TDGeometry1DBase::SetExcessPorePressureAtBottom(std::int32_t I, double Value)
{
    Layer(I).ExcessPorePressureAtBottom = Value;
}

double TDGeometry1DBase::GetOCRValue(std::int32_t I) const { return Layer(I).OCRValue; }

void TDGeometry1DBase::SetOCRValue(std::int32_t I, double Value) { Layer(I).OCRValue = Value; }

std::string TDGeometry1DBase::GetLayerId(std::int32_t I) const
{
    if (I < 0 || I >= GetLayerCount()) return std::string();
    return FLayers[static_cast<std::size_t>(I)].Id;
}

void TDGeometry1DBase::SetLayerId(std::int32_t I, const std::string& Id) { Layer(I).Id = Id; }

const TDGeometry1DLayer& TDGeometry1DBase::GetLayer(std::int32_t I) const { return Layer(I); }

// --- Counts and levels ----------------------------------------------------------------------

std::int32_t TDGeometry1DBase::GetLayerCount() const { return static_cast<std::int32_t>(FLayers.size()); }

void TDGeometry1DBase::SetLayerCount(std::int32_t N)
{
    if (N < 0) throw EListError(Format("List count out of bounds (%d)", {N}));
    // Growing may move the records, so a reference from Layer or GetLayer must not be kept across
    // this call.
    FLayers.resize(static_cast<std::size_t>(N));
}

std::int32_t TDGeometry1DBase::GetBoundaryCount() const { return GetLayerCount() + 1; }

// At least 1, the bottom boundary alone; 0 asks for -1 layers and raises.
void TDGeometry1DBase::SetBoundaryCount(std::int32_t N) { SetLayerCount(N - 1); }

double TDGeometry1DBase::GetBoundaryLevel(std::int32_t I) const
{
    // The bottom is tested first because Layer would raise for that index. Three layers have
    // boundaries 0 to 3, and 3 is the bottom.
    return I == GetLayerCount() ? GetBottomLevel() : Layer(I).TopLevel;
}

void TDGeometry1DBase::SetBoundaryLevel(std::int32_t I, double Value)
{
    if (I == GetLayerCount())
        BottomLevel = Value;
    else
        Layer(I).TopLevel = Value;
}

double TDGeometry1DBase::GetBottomLevel() const { return OpenBottom ? OpenBottomLevel : BottomLevel; }

void TDGeometry1DBase::SetBottomLevel(double Value) { BottomLevel = Value; }

double TDGeometry1DBase::GetHighestLevel() const
{
    // An open bottom starts this at -1.7e308, so an ordinary top replaces it; without layers that
    // start value is the answer.
    double result = GetBottomLevel();
    for (const TDGeometry1DLayer& layer : FLayers) result = std::max(result, layer.TopLevel);
    return result;
}

double TDGeometry1DBase::GetLowestLevel() const
{
    // While the bottom is open the start is very high instead of very low, so that the lowest top
    // wins and not the open bottom itself. Without layers 1.7e308 comes back.
    double result = OpenBottom ? OpenBottomLowestStart : BottomLevel;
    for (const TDGeometry1DLayer& layer : FLayers) result = std::min(result, layer.TopLevel);
    return result;
}

// --- Ids ------------------------------------------------------------------------------------

std::int32_t TDGeometry1DBase::IndexOfLayerId(std::string_view Id) const
{
    std::int32_t result = -1;
    for (std::int32_t i = 0; i < GetLayerCount(); ++i) {
        if (!SameText(Id, GetLayerId(i))) continue;
        // The loop runs on after a match, since only a full pass can show that an id is unique.
        if (result >= 0) throw EGeometryError("Duplicate Layer Id \"" + std::string(Id) + "\"");
        result = i;
    }
    return result;
}

void TDGeometry1DBase::AssignDefaultLayerIds()
{
    for (std::int32_t i = 0; i < GetLayerCount(); ++i) SetLayerId(i, "L" + IntToStr(i));
}

// --- Soils ----------------------------------------------------------------------------------

std::int32_t TDGeometry1DBase::SoilTypeFromMaterialName(std::string_view Name) const
{
    const std::string name = LowerCase(Name);
    // Pos counts from 1 and gives 0 for no match, so one past the length is higher than any real
    // position. For "clayey sand" best starts at 12, sand sets it to 8, then clay at 1 replaces it
    // and the result is clay.
    std::size_t best = name.size() + 1;
    std::int32_t result = SoilTypeNone;
    for (const TSoilKeyword& keyword : SoilKeywords) {
        const std::size_t position = Pos(keyword.Keyword, name);
        if (position > 0 && position < best) {
            best = position;
            result = keyword.SoilType;
        }
    }
    return result;
}

std::int32_t TDGeometry1DBase::GetLayerSoilType(std::int32_t I) const
{
    return SoilTypeFromMaterialName(Layer(I).MaterialName);
}

std::uint8_t TDGeometry1DBase::SoilCodeFromMaterialName(std::string_view Name) const
{
    // The codes are a numbering apart from the SoilType constants: sand is type 0 but code 5. Code
    // 4 belongs to no soil type, so a name without a keyword stays recognisable.
    switch (SoilTypeFromMaterialName(Name)) {
        case SoilTypeSand:
            return 5;
        case SoilTypeClay:
            return 1;
        case SoilTypePeat:
            return 3;
        case SoilTypeGravel:
            return 6;
        case SoilTypeLoam:
            return 2;
        default:
            return 4;
    }
}

std::uint8_t TDGeometry1DBase::GetLayerSoilCode(std::int32_t I) const
{
    return SoilCodeFromMaterialName(Layer(I).MaterialName);
}

TColor TDGeometry1DBase::GetSoilColor(std::string_view Name) const
{
    switch (SoilTypeFromMaterialName(Name)) {
        case SoilTypeSand:
            return 851951;
        case SoilTypeClay:
            return 11141025;
        case SoilTypePeat:
            return 7077877;
        case SoilTypeGravel:
            return 5244889;
        case SoilTypeLoam:
            return 13407356;
        default:
            return SoilColorWhite;
    }
}

void TDGeometry1DBase::CopyLayerValues(std::int32_t From, std::int32_t To)
{
    const TDGeometry1DLayer source = Layer(From);
    // Both indices are checked before the first field is written, so a bad one changes nothing.
    // Id, top level and material of the target stay.
    TDGeometry1DLayer& target = Layer(To);
    target.PLAtTop = source.PLAtTop;
    target.PLAtBottom = source.PLAtBottom;
    target.ExcessPorePressureAtTop = source.ExcessPorePressureAtTop;
    target.ExcessPorePressureAtBottom = source.ExcessPorePressureAtBottom;
    target.OCRValue = source.OCRValue;
}

void TDGeometry1DBase::ResetLayerValues(std::int32_t I)
{
    TDGeometry1DLayer& layer = Layer(I);
    layer.PLAtTop = 0;
    layer.PLAtBottom = 0;
    layer.ExcessPorePressureAtTop = 0.0;
    layer.ExcessPorePressureAtBottom = 0.0;
    // A record added by SetLayerCount starts with 0.0 here, so a new layer has to pass through
    // this method to get 1.0.
    layer.OCRValue = 1.0;
}

void TDGeometry1DBase::Reset()
{
    FKeptLevelLow = KeptLevelLow;
    FKeptLevelHigh = KeptLevelHigh;
    // Cleared first because resizing alone would keep the old first record with its values.
    FLayers.clear();
    SetLayerCount(1);
    BottomLevel = DefaultBottomLevel;
    SetLayerId(0, "L0");
    SetTopLevel(0, 0.0);
    SetMaterialName(0, InterfaceText(TextUndetermined));
    ResetLayerValues(0);
    FKeptValueLow = KeptValueLow;
    FKeptValueHigh = KeptValueHigh;
    SetName(DefaultProfileName);
}

// --- Section body ---------------------------------------------------------------------------

void TDGeometry1DBase::ReadGeometry1DData(TextFile& F)
{
    const std::int32_t count = ReadIntegerLine(F);
    // Tested before any layer is touched, so a negative count leaves the profile as it was.
    if (count < 0)
        throw EInOutError(Format("Invalid number of layers (%d) in file \"%s\"", {count, F.FileName()}));
    // The records grow with the layers that are really there, so a count larger than the text
    // holds fails at the end of the text and never asks for memory it cannot fill.
    if (count < GetLayerCount()) SetLayerCount(count);
    for (std::int32_t i = 0; i < count; ++i) {
        const double top = ReadFloatLine(F);
        // Adds one record at a time, and only after its top level was read, so a failing number
        // leaves no empty layer behind. With one layer present and a count of 3, the vector grows
        // at i = 1 and i = 2.
        if (i >= GetLayerCount()) SetLayerCount(i + 1);
        TDGeometry1DLayer& layer = Layer(i);
        // Written directly, since SetTopLevel would also move BottomLevel, which has its own line
        // further on.
        layer.TopLevel = top;
        layer.MaterialName = F.ReadLine();
    }
    const std::int32_t version = ReadIntegerLine(F);
    HasPhreaticLevel = VersionHasPhreaticLevel(version);
    // This line is there in every version, also when the flag is false, and must be consumed to
    // keep the following numbers in step.
    PhreaticLevel = ReadFloatLine(F);
    BottomLevel = ReadFloatLine(F);
    XCoordinate = ReadFloatLine(F);
    YCoordinate = ReadFloatLine(F);
    // Version 1 ends here. Layers added by this read then keep an OCRValue of 0.0, while layers
    // that were there before keep their old values.
    if (version < VersionWithPLLines) return;
    for (TDGeometry1DLayer& layer : FLayers) {
        layer.PLAtTop = ReadIntegerLine(F);
        layer.PLAtBottom = ReadIntegerLine(F);
        // Versions 2 and 3 have two lines per layer, versions 4 and 5 five.
        if (version < VersionWithLayerValues) continue;
        layer.ExcessPorePressureAtTop = ReadFloatLine(F);
        layer.ExcessPorePressureAtBottom = ReadFloatLine(F);
        layer.OCRValue = ReadFloatLine(F);
    }
}

void TDGeometry1DBase::WriteGeometry1DData(TextFile& F) const
{
    F.WriteLine(IntToStr(GetLayerCount()));
    for (const TDGeometry1DLayer& layer : FLayers) {
        // Three decimals are kept, so a top of -1.2346 reads back as -1.235.
        F.WriteLine(FormatFixed(layer.TopLevel, 13, 3));
        F.WriteLine(layer.MaterialName);
    }
    // Both versions carry the same lines; the number is what tells the reader whether the phreatic
    // level counts.
    F.WriteLine(IntToStr(HasPhreaticLevel ? 5 : 4));
    // Takes the stored BottomLevel and not GetBottomLevel, so an open bottom does not put -1.7e308
    // in the text. The order has to match the reads in ReadGeometry1DData.
    for (const double value : {PhreaticLevel, BottomLevel, XCoordinate, YCoordinate})
        F.WriteLine(FormatFixed(value, 13, 3));
    for (const TDGeometry1DLayer& layer : FLayers) {
        F.WriteLine(IntToStr(layer.PLAtTop));
        F.WriteLine(IntToStr(layer.PLAtBottom));
        F.WriteLine(FormatScientific(layer.ExcessPorePressureAtTop));
        F.WriteLine(FormatScientific(layer.ExcessPorePressureAtBottom));
        F.WriteLine(FormatScientific(layer.OCRValue));
    }
}

}  // namespace vlk
