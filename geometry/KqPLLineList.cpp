/*
 * Keeps the shared list of PL-lines and the ways to put copies into it. Adding and inserting both
 * fetch their source through the checked lookup, then hand the new line to the base list, which
 * takes ownership.
 */
#include "KqPLLineList.h"

#include "RunTime.h"

#include <memory>

namespace vlk {

TProcessInstance<TTqPLLineList> TqPLLineList;

void InitializeKqPLLineList() { TqPLLineList.Create(); }

void FinalizeKqPLLineList()
{
    if (TqPLLineList) TqPLLineList->FreeAllPLLines();
    TqPLLineList.Free();
}

TTqPLLine* TTqPLLineList::AddNew(std::int32_t Index)
{
    std::unique_ptr<TTqPLLine> line;
    if (Index == -1)
        line = std::make_unique<TTqPLLine>();
    else if (Index >= 0 && Index < Count())
        line = TTqPLLine::CreateCopy(GetPLLine(Index));
    else
        return nullptr;
    // Taken before the move, which leaves the unique_ptr empty.
    TTqPLLine* added = line.get();
    AddItem(std::move(line));
    return added;
}

void TTqPLLineList::InsertCopy(std::int32_t Index)
{
    if (Index < 0 || Index >= Count()) return;
    InsertItem(Index, TTqPLLine::CreateCopy(GetPLLine(Index)));
}

TTqPLLine* TTqPLLineList::GetPLLine(std::int32_t Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    auto* line = dynamic_cast<TTqPLLine*>(GetItem(Index));
    // A null item ends here too, since casting null yields null.
    if (!line) throw EInvalidCast("Invalid class typecast");
    return line;
}

void TTqPLLineList::FreeAllPLLines() { DeleteAllItems(); }

}  // namespace vlk
