/*
 * Unit weight, cohesion and phi of new material data start at 0.
 */
#include "KdZarnMaterialData.h"

TDZarnMaterialData::TDZarnMaterialData() : UnitWeight(0.0), SlopeCohesion(0.0), SlopePhi(0.0) {}
