/*
 * Stamps each new identification with the current local time.
 */
#include "KdFileIdentification.h"

TDFileIdentification::TDFileIdentification() : Created(Now()) {}
