/*
 * Builds the built-in map symbols from constant tables and keeps them in a list that owns them.
 * The constructor runs CreateBuiltInShapes, which has MakeShape turn each table into a symbol and
 * hands it to Add. Add refuses a null symbol or an ID already held, so the other methods can use
 * each entry without a null test, and a symbol is found by ID through a plain scan. Built-in
 * symbols come first, and anything added later follows them.
 */
#include "KdShapeList.h"

#include <initializer_list>
#include <string>

namespace vlk {

TProcessInstance<TDShapeList> ShapeList;

void InitializeKdShapeList() { ShapeList.Create(); }

void FinalizeKdShapeList() { ShapeList.Free(); }

namespace {

// A TColor has blue in its high byte and red in its low byte, so blue is 0xFF0000 and not
// 0x0000FF.
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;

using P = TShapePrimitive;

// The marker drawn for points of a polyline, also used by the one-dimensional profile.
constexpr P PolylinePointPrimitives[] = {
    {0, 0, 0, 100, 100},  {9, 35, 0, 100, 100},  {3, -50, -50, 50, -50},
    {2, 50, 50, 50, -50}, {2, -50, 50, 50, -50}, {2, -50, -50, 50, -50},
};
// Each row is Kind followed by Value1 to Value4, and the rows are kept in drawing order, so moving
// one changes what is drawn over what.
constexpr P CPTPrimitives[] = {
    {0, 0, 0, 100, 100}, {9, 35, 0, 100, 100},   {3, -50, -29, 50, -29},
    {2, 0, 57, 50, -29}, {2, -50, -29, 50, -29},
};
// Rows three to five repeat the CPT figure. The last four rows are the same in all three picture
// tables, so a change to them belongs in each.
constexpr P PictureCPTPrimitives[] = {
    {0, 0, 0, 160, 160},    {9, 35, 0, 160, 160},  {3, -50, -29, 50, -29}, {2, 0, 57, 50, -29},
    {2, -50, -29, 50, -29}, {8, 1, -29, 50, -29},  {9, 50, -29, 50, -29},  {5, -80, -80, 80, 80},
    {6, -80, 80, -80, 80},  {3, -55, 55, 55, -55}, {8, 0, 55, 55, -55},
};
// Also the result marker.
constexpr P BoringPrimitives[] = {
    {0, 0, 0, 100, 100},
    {9, 35, 0, 100, 100},
    {10, 0, 0, 100, 100},
    {4, -50, -50, 50, 50},
};
constexpr P PictureBoringPrimitives[] = {
    {0, 0, 0, 160, 160},   {9, 35, 0, 160, 160}, {10, 0, 0, 160, 160},  {4, -50, -50, 50, 50},
    {8, 1, -50, 50, 50},   {9, 50, -50, 50, 50}, {5, -80, -80, 80, 80}, {6, -80, 80, -80, 80},
    {3, -55, 55, 55, -55}, {8, 0, 55, 55, -55},
};
constexpr P PictureOtherPrimitives[] = {
    {0, 0, 0, 160, 160},   {8, 1, 0, 160, 160},   {9, 50, 0, 160, 160}, {5, -80, -80, 80, 80},
    {6, -80, 80, -80, 80}, {3, -55, 55, 55, -55}, {8, 0, 55, 55, -55},
};
constexpr P ZakbaakPrimitives[] = {
    {0, 0, 0, 100, 100},  {9, 35, 0, 100, 100},  {3, -50, -25, 50, -25},
    {2, 50, 25, 50, -25}, {2, -50, 25, 50, -25}, {2, -50, -25, 50, -25},
};
constexpr P PipingSlitPointPrimitives[] = {
    {0, 0, 0, 100, 100},
    {9, 35, 0, 100, 100},
    {4, -35, -35, 35, 35},
};
constexpr P PeilbuisPrimitives[] = {
    {0, 0, 0, 100, 100},   {9, 35, 0, 100, 100},  {4, -35, -35, 35, 35},
    {3, -50, 40, -30, 40}, {2, 30, -40, -30, 40}, {2, 50, -40, -30, 40},
};
constexpr P SupportHingePrimitives[] = {
    {0, 0, 0, 40, 40},   {9, 40, 0, 40, 40}, {3, -20, 20, 20, 20},
    {9, 25, 20, 20, 20}, {3, 0, 0, -10, 20}, {3, 0, 0, 10, 20},
};
constexpr P LaneBorderPrimitives[] = {
    {0, 0, 0, 100, 100},  {9, 35, 0, 100, 100},  {3, -20, -80, 20, -80},
    {2, 20, 80, 20, -80}, {2, -20, 80, 20, -80}, {2, -20, -80, 20, -80},
};

// The array is taken by reference so that N, and with it the number of primitives, comes from the
// table itself; rows can be added without a count to update.
template <std::size_t N>
std::unique_ptr<TDShape> MakeShape(const char* ID, const double* Size, std::initializer_list<TColor> Colors,
                                   const P (&Primitives)[N])
{
    auto shape = std::make_unique<TDShape>();
    shape->Reset();
    shape->ID = ID;
    // A symbol without its own size keeps the one of Reset.
    if (Size) {
        shape->Size1 = *Size;
        shape->Size2 = *Size;
    }
    std::int32_t index = 0;
    // Colours fill the slots from 0 and the rest keep the 0 of Reset: {clBlack, clWhite} sets
    // slots 0 and 1 and leaves 2 to 4 at 0. More than ShapeColorCount colours would raise the
    // index error.
    for (const TColor color : Colors) shape->SetColor(index++, color);
    for (const P& primitive : Primitives) shape->AddPrimitive(primitive);
    return shape;
}

}  // namespace

// Add is virtual, but during this constructor the calls reach TDShapeList's own Add, even when a
// descendant is being built.
TDShapeList::TDShapeList() : FShapes() { CreateBuiltInShapes(); }

TDShapeList::~TDShapeList() { FreeShapes(); }

void TDShapeList::CreateBuiltInShapes()
{
    // Sizes are passed by address so that nullptr can mean "no own size"; SupportHinge uses this
    // and stays at 5.0.
    static constexpr double Small = 1.0;
    static constexpr double Normal = 4.0;
    static constexpr double Large = 5.0;
    // The order of these calls fixes the indexes, from 0 for PolylinePoint to 12 for LaneBorder. A
    // symbol added or removed here also needs BuiltInShapeCount changed.
    Add(MakeShape("PolylinePoint", &Small, {clBlack}, PolylinePointPrimitives));
    Add(MakeShape("Geometry1D", &Normal, {clBlack}, PolylinePointPrimitives));
    Add(MakeShape("CPT", &Normal, {clBlack}, CPTPrimitives));
    Add(MakeShape("PictureCPT", &Normal, {clBlue}, PictureCPTPrimitives));
    Add(MakeShape("Boring", &Normal, {clBlack}, BoringPrimitives));
    Add(MakeShape("PictureBoring", &Normal, {clBlue}, PictureBoringPrimitives));
    Add(MakeShape("PictureOther", &Normal, {clBlue}, PictureOtherPrimitives));
    Add(MakeShape("Zakbaak", &Normal, {clBlack}, ZakbaakPrimitives));
    Add(MakeShape("PipingSlitPoint", &Large, {clBlack, clWhite}, PipingSlitPointPrimitives));
    Add(MakeShape("Peilbuis", &Normal, {clBlack, clWhite}, PeilbuisPrimitives));
    Add(MakeShape("SupportHinge", nullptr, {clBlack}, SupportHingePrimitives));
    Add(MakeShape("Result", &Normal, {clBlack}, BoringPrimitives));
    Add(MakeShape("LaneBorder", &Small, {clBlack}, LaneBorderPrimitives));
}

std::int32_t TDShapeList::Add(std::unique_ptr<TDShape>&& Shape)
{
    if (!Shape) throw EShapeListError("No shape to add");
    // Both tests come before the move, so after an exception the caller's pointer still holds the
    // symbol.
    if (IndexOfID(Shape->ID) >= 0) throw EShapeListError("Shape ID already defined");
    FShapes.push_back(std::move(Shape));
    return Count() - 1;
}

std::int32_t TDShapeList::IndexOfID(std::string_view ID) const noexcept
{
    for (std::size_t i = 0; i < FShapes.size(); ++i)
        if (FShapes[i]->ID == ID) return static_cast<std::int32_t>(i);
    return -1;
}

TDShape& TDShapeList::Items(std::int32_t Index) const
{
    if (Index < 0 || Index >= Count()) RaiseListIndexError(Index);
    // The symbol is held by pointer, so this reference survives later calls of Add, though not
    // FreeShapes.
    return *FShapes[static_cast<std::size_t>(Index)];
}

void TDShapeList::FreeShapes() noexcept
{
    // Resetting one by one fixes the order from first to last; clear alone does not promise an
    // order of destruction.
    for (auto& shape : FShapes) shape.reset();
    FShapes.clear();
}

}  // namespace vlk
