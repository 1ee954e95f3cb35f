/*
 * A new material starts with ID 0 and the slope model "MohrCoulomb".
 */
#include "KdZarnMaterial.h"

TDZarnMaterial::TDZarnMaterial() : ID(0), SlopeModel("MohrCoulomb") {}
