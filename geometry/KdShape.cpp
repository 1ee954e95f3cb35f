/*
 * Keeps a map symbol's primitives and colours behind index checks, and puts the whole symbol back
 * to its starting values. The setters and getters test the index before they touch storage, so a
 * bad one raises an error and leaves the symbol as it was.
 */
#include "KdShape.h"

#include "RunTime.h"

namespace vlk {

// These starting values are repeated in Reset; a change to one belongs in the other as well.
TDShape::TDShape()
    : ID(),
      Primitives(),
      Colors{},
      Option1(false),
      Option2(false),
      Size1(5.0),
      Size2(5.0),
      Extra1(0),
      Extra2(0),
      Scale(1.0)
{}

void TDShape::Reset()
{
    ID.clear();
    Primitives.clear();
    Colors.fill(0);
    Option1 = false;
    Option2 = false;
    Size1 = 5.0;
    Size2 = 5.0;
    Extra1 = 0;
    Extra2 = 0;
    Scale = 1.0;
}

void TDShape::SetPrimitiveCount(std::int32_t Count)
{
    // Tested before the cast, which would turn -1 into a huge unsigned size. A smaller count drops
    // primitives from the end.
    if (Count < 0) throw EListError(Format("List count out of bounds (%d)", {Count}));
    Primitives.resize(static_cast<std::size_t>(Count));
}

void TDShape::SetPrimitive(std::int32_t Index, const TShapePrimitive& Primitive)
{
    if (Index < 0 || Index >= GetPrimitiveCount()) RaiseListIndexError(Index);
    Primitives[static_cast<std::size_t>(Index)] = Primitive;
}

const TShapePrimitive& TDShape::GetPrimitive(std::int32_t Index) const
{
    if (Index < 0 || Index >= GetPrimitiveCount()) RaiseListIndexError(Index);
    // The reference points into the vector: adding or resizing primitives can leave it dangling.
    return Primitives[static_cast<std::size_t>(Index)];
}

void TDShape::AddPrimitive(const TShapePrimitive& Primitive) { Primitives.push_back(Primitive); }

void TDShape::SetColor(std::int32_t Index, TColor Color)
{
    if (Index < 0 || Index >= ShapeColorCount) RaiseListIndexError(Index);
    Colors[static_cast<std::size_t>(Index)] = Color;
}

TColor TDShape::GetColor(std::int32_t Index) const
{
    if (Index < 0 || Index >= ShapeColorCount) RaiseListIndexError(Index);
    return Colors[static_cast<std::size_t>(Index)];
}

}  // namespace vlk
