#pragma once
// A map symbol: drawing primitives in drawing order, with its colours and sizes.

#include "KdUtils.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vlk {

struct TShapePrimitive {
    std::uint8_t Kind = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;
    std::int32_t Value4 = 0;

    friend bool operator==(const TShapePrimitive&, const TShapePrimitive&) = default;
};

inline constexpr int ShapeColorCount = 5;

class TDShape {
public:
    // As Reset leaves it.
    TDShape();
    virtual ~TDShape() = default;

    // No ID, no primitives, colours 0, Option1/Option2 false, Size1/Size2 5.0, Extra1/Extra2 0,
    // Scale 1.0.
    void Reset();

    // Resizes the primitives; new ones are zero.
    void SetPrimitiveCount(std::int32_t Count);
    std::int32_t GetPrimitiveCount() const noexcept { return static_cast<std::int32_t>(Primitives.size()); }
    // Index outside the primitives (or a colour index outside 0..4) raises
    // "List index out of bounds (%d)" and changes nothing.
    void SetPrimitive(std::int32_t Index, const TShapePrimitive& Primitive);
    const TShapePrimitive& GetPrimitive(std::int32_t Index) const;
    void AddPrimitive(const TShapePrimitive& Primitive);
    void SetColor(std::int32_t Index, TColor Color);
    TColor GetColor(std::int32_t Index) const;

    std::string ID;
    // PrimitiveCount is the length of Primitives; resize it through SetPrimitiveCount.
    std::vector<TShapePrimitive> Primitives;
    std::array<TColor, ShapeColorCount> Colors;
    bool Option1;
    bool Option2;
    double Size1;
    double Size2;
    std::int32_t Extra1;
    std::int32_t Extra2;
    double Scale;
};

}  // namespace vlk
