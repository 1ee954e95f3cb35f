#pragma once
// The process-wide holder of what a drag-and-drop carries; nothing in the library reads it.

#include "ProcessInstance.h"

#include <string>

namespace vlk {

class TDDragDrop {
public:
    TDDragDrop() : SourceText(), TargetText() {}
    virtual ~TDDragDrop() = default;

    std::string SourceText;
    std::string TargetText;
};

extern TProcessInstance<TDDragDrop> DragDrop;

void InitializeKdDragDrop();
void FinalizeKdDragDrop();

}  // namespace vlk
