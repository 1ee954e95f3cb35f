#pragma once
// The owning list of the slope-stability module's PL-line pairs, and the process-wide one.

#include "KdList.h"
#include "KqPLLine.h"
#include "ProcessInstance.h"

#include <cstdint>

namespace vlk {

class TTqPLLineList : public TDList {
public:
    TTqPLLineList() = default;

    // Index -1 appends a line with both numbers 0; the index of a line appends a copy of its
    // numbers without its name; any other Index does nothing and answers none.
    TTqPLLine* AddNew(std::int32_t Index) override;
    // Inserts a copy of line Index (numbers only) at Index; nothing for an Index without one.
    void InsertCopy(std::int32_t Index) override;
    // The line at Index; none for an Index without an item. An item that is no PL-line raises
    // EInvalidCast.
    TTqPLLine* GetPLLine(std::int32_t Index) const;
    // Removes and frees every line, the last first.
    void FreeAllPLLines();
};

// Empty at start-up; nothing reads it.
extern TProcessInstance<TTqPLLineList> TqPLLineList;

void InitializeKqPLLineList();
// Frees the lines, the last first, then the list.
void FinalizeKqPLLineList();

}  // namespace vlk
