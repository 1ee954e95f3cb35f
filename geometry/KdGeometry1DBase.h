#pragma once
// A one-dimensional soil profile: a vertical column of soil layers at one place, from the top
// (layer 0) down, each with its top level and soil, and one bottom level below the last layer.
// Boundary i is the top of layer i, and boundary LayerCount the bottom.
//
// Layer operations take an index 0..LayerCount-1 (boundary operations 0..LayerCount); any
// other raises EListError "List index out of bounds (%d)" and changes nothing. GetLayerId
// alone answers an empty text instead.

#include "KdObject.h"
#include "KdUtils.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TextFile;

// Soil types of a material name.
inline constexpr std::int32_t SoilTypeNone = -1;
inline constexpr std::int32_t SoilTypeSand = 0;
inline constexpr std::int32_t SoilTypeClay = 1;
inline constexpr std::int32_t SoilTypePeat = 2;
inline constexpr std::int32_t SoilTypeGravel = 3;
inline constexpr std::int32_t SoilTypeLoam = 4;

// The colour of a soil that nothing tells apart.
inline constexpr TColor SoilColorWhite = 16777215;

// What GetBottomLevel answers, and GetLowestLevel starts from, while the bottom is open.
inline constexpr double OpenBottomLevel = -1.7e308;
inline constexpr double OpenBottomLowestStart = 1.7e308;

struct TDGeometry1DLayer {
    std::string Id;
    double TopLevel = 0.0;
    std::string MaterialName;
    std::int32_t PLAtTop = 0;
    std::int32_t PLAtBottom = 0;
    double ExcessPorePressureAtTop = 0.0;
    double ExcessPorePressureAtBottom = 0.0;
    double OCRValue = 0.0;
};

class TDGeometry1DBase : public TDObject {
public:
    // The default profile of Reset; OpenBottom false, no phreatic level, position 0.0, the
    // special-layer indices 0.
    TDGeometry1DBase();
    ~TDGeometry1DBase() override;

    // Source must be a profile; another object raises EInvalidCast and nothing changes. Copies
    // the name, the layers' levels, materials, PL-line numbers and values, then the levels,
    // flags and position as they are (so the bottom level ends equal to Source's). The layer
    // ids and the special-layer indices stay this profile's.
    void Assign(const TDObject& Source) override;

    // --- Layers ---
    virtual double GetTopLevel(std::int32_t I) const;
    // Also lowers BottomLevel to Value when Value is at or below it.
    virtual void SetTopLevel(std::int32_t I, double Value);
    // The top of layer i + 1, or GetBottomLevel for the last layer.
    virtual double GetLayerBottomLevel(std::int32_t I) const;
    // Sets the top of layer i + 1 directly, or BottomLevel for the last layer.
    virtual void SetLayerBottomLevel(std::int32_t I, double Value);
    virtual std::string GetMaterialName(std::int32_t I) const;
    virtual void SetMaterialName(std::int32_t I, const std::string& Name);
    virtual std::int32_t GetPLAtTop(std::int32_t I) const;
    virtual void SetPLAtTop(std::int32_t I, std::int32_t Number);
    virtual std::int32_t GetPLAtBottom(std::int32_t I) const;
    virtual void SetPLAtBottom(std::int32_t I, std::int32_t Number);
    double GetExcessPorePressureAtTop(std::int32_t I) const;
    void SetExcessPorePressureAtTop(std::int32_t I, double Value);
    double GetExcessPorePressureAtBottom(std::int32_t I) const;
    void SetExcessPorePressureAtBottom(std::int32_t I, double Value);
    double GetOCRValue(std::int32_t I) const;
    void SetOCRValue(std::int32_t I, double Value);
    // Empty for an index outside the layers.
    std::string GetLayerId(std::int32_t I) const;
    void SetLayerId(std::int32_t I, const std::string& Id);
    // The whole record of layer i.
    const TDGeometry1DLayer& GetLayer(std::int32_t I) const;

    // --- Counts and levels ---
    virtual std::int32_t GetLayerCount() const;
    // Keeps the first records, adds empty ones (all numbers 0, OCRValue too). A negative n
    // raises EListError "List count out of bounds (%d)".
    virtual void SetLayerCount(std::int32_t N);
    // GetLayerCount + 1 / SetLayerCount (n - 1).
    virtual std::int32_t GetBoundaryCount() const;
    virtual void SetBoundaryCount(std::int32_t N);
    // The top of layer i, or GetBottomLevel for i = LayerCount.
    virtual double GetBoundaryLevel(std::int32_t I) const;
    // The top of layer i without moving the bottom, or BottomLevel for i = LayerCount.
    virtual void SetBoundaryLevel(std::int32_t I, double Value);
    // OpenBottomLevel while OpenBottom is set, else BottomLevel.
    double GetBottomLevel() const;
    void SetBottomLevel(double Value);
    // The largest of GetBottomLevel and the tops.
    virtual double GetHighestLevel() const;
    // The smallest of the tops and of BottomLevel (OpenBottomLowestStart while OpenBottom).
    virtual double GetLowestLevel() const;

    // --- Special layers (-1 for none) ---
    std::int32_t GetInBetweenSandLayerIndex() const noexcept { return FInBetweenSandLayerIndex; }
    void SetInBetweenSandLayerIndex(std::int32_t Index) noexcept { FInBetweenSandLayerIndex = Index; }
    std::int32_t GetInfiltrationLayerIndex() const noexcept { return FInfiltrationLayerIndex; }
    void SetInfiltrationLayerIndex(std::int32_t Index) noexcept { FInfiltrationLayerIndex = Index; }
    std::int32_t GetBottomSandLayerIndex() const noexcept { return FBottomSandLayerIndex; }
    void SetBottomSandLayerIndex(std::int32_t Index) noexcept { FBottomSandLayerIndex = Index; }

    // --- Ids ---
    // The layer whose id equals Id, ASCII case ignored; -1 when none. Two such layers raise
    // EGeometryError "Duplicate Layer Id "<Id>"".
    std::int32_t IndexOfLayerId(std::string_view Id) const;
    // Layer i gets the id "L<i>".
    void AssignDefaultLayerIds();

    // --- Soils ---
    // The soil type of the keyword that starts first in Name (sand/zand, clay/klei,
    // gravel/grind, peat/veen, leem/loam; ASCII case ignored), the earlier keyword at an equal
    // start; SoilTypeNone without one.
    virtual std::int32_t SoilTypeFromMaterialName(std::string_view Name) const;
    virtual std::int32_t GetLayerSoilType(std::int32_t I) const;
    // By soil type: sand 5, clay 1, peat 3, gravel 6, loam 2, none 4.
    virtual std::uint8_t SoilCodeFromMaterialName(std::string_view Name) const;
    virtual std::uint8_t GetLayerSoilCode(std::int32_t I) const;
    // By soil type: a fixed colour per type, white for none.
    virtual TColor GetSoilColor(std::string_view Name) const;

    // Layer To takes the PL-line numbers, excess pore pressures and OCRValue of layer From.
    virtual void CopyLayerValues(std::int32_t From, std::int32_t To);
    // Layer i: PL-line numbers 0, excess pore pressures 0.0, OCRValue 1.0.
    virtual void ResetLayerValues(std::int32_t I);
    // The default profile: one layer "L0" at 0.0 of the material "Undetermined" (interface
    // language) with OCRValue 1.0, bottom level -10.0, the name "New Profile". OpenBottom, the
    // phreatic level, the position and the special-layer indices stay.
    virtual void Reset();

    // --- The body of a "[GEOMETRY 1D DATA]" section ---
    // Reads versions 1 to 5: the layer count, each layer's top level and material line, the
    // version, phreatic level, bottom level and position, then per layer the PL-line numbers
    // (from version 2) and the pressures and OCRValue (from version 4). Versions 1, 3 and 5
    // give a phreatic level. Every number is taken from the start of its line. What a version
    // does not carry keeps the record's value. A line without a number where one belongs, a
    // negative count or a text that ends before its layers raises EInOutError; what was read
    // before stays.
    virtual void ReadGeometry1DData(TextFile& F);
    // Writes version 5 with a phreatic level, 4 without: integers plainly, levels and values as
    // "%13.3f", the per-layer pressures and OCRValue in the 23-character scientific form.
    // Ids, special-layer indices, OpenBottom and the name are not written.
    virtual void WriteGeometry1DData(TextFile& F) const;

    bool OpenBottom;
    bool HasPhreaticLevel;
    double PhreaticLevel;
    // As stored; GetBottomLevel answers for an open bottom.
    double BottomLevel;
    double XCoordinate;
    double YCoordinate;

protected:
    TDGeometry1DLayer& Layer(std::int32_t I);
    const TDGeometry1DLayer& Layer(std::int32_t I) const;

private:
    // Set by Reset and copied by Assign; nothing reads them.
    double FKeptLevelLow;
    double FKeptLevelHigh;
    double FKeptValueLow;
    double FKeptValueHigh;
    std::vector<TDGeometry1DLayer> FLayers;
    std::int32_t FInBetweenSandLayerIndex;
    std::int32_t FInfiltrationLayerIndex;
    std::int32_t FBottomSandLayerIndex;
};

}  // namespace vlk
