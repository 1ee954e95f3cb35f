#pragma once
// The list of map symbols, and the process-wide one that starts with the built-in symbols.

#include "KdShape.h"
#include "ProcessInstance.h"
#include "RunTime.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vlk {

// A symbol's ID is taken already.
class EShapeListError : public Exception {
public:
    using Exception::Exception;
};

// The number of built-in symbols every list starts with.
inline constexpr std::int32_t BuiltInShapeCount = 13;

class TDShapeList {
public:
    // Holds the built-in symbols: PolylinePoint, Geometry1D, CPT, PictureCPT, Boring,
    // PictureBoring, PictureOther, Zakbaak, PipingSlitPoint, Peilbuis, SupportHinge, Result,
    // LaneBorder, in this order.
    TDShapeList();
    // FreeShapes.
    virtual ~TDShapeList();
    TDShapeList(const TDShapeList&) = delete;
    TDShapeList& operator=(const TDShapeList&) = delete;

    // Appends Shape and answers its index. An ID that the list holds already raises
    // EShapeListError "Shape ID already defined"; the list is unchanged and Shape stays the
    // caller's.
    virtual std::int32_t Add(std::unique_ptr<TDShape>&& Shape);
    // The first symbol whose ID is exactly ID (letter case counts); -1 when none.
    std::int32_t IndexOfID(std::string_view ID) const noexcept;

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FShapes.size()); }
    // A bad Index raises "List index out of bounds (%d)".
    TDShape& Items(std::int32_t Index) const;

    // Frees the symbols from the first to the last and empties the list.
    void FreeShapes() noexcept;

private:
    void CreateBuiltInShapes();

    std::vector<std::unique_ptr<TDShape>> FShapes;
};

extern TProcessInstance<TDShapeList> ShapeList;

void InitializeKdShapeList();
void FinalizeKdShapeList();

}  // namespace vlk
