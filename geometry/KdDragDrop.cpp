#include "KdDragDrop.h"

TProcessInstance<TDDragDrop> DragDrop;

void InitializeKdDragDrop() { DragDrop.Create(); }

void FinalizeKdDragDrop() { DragDrop.Free(); }
