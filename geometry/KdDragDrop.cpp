/*
 * Creates the process-wide drag-and-drop holder at start-up and frees it at shut-down.
 */
#include "KdDragDrop.h"

namespace vlk {

TProcessInstance<TDDragDrop> DragDrop;

void InitializeKdDragDrop() { DragDrop.Create(); }

void FinalizeKdDragDrop() { DragDrop.Free(); }

}  // namespace vlk
