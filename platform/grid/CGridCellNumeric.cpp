/*
 * Registers the digits-only cell so MakeCell can create it by runtime class.
 */
#include "platform/grid/CGridCellNumeric.h"

IMPLEMENT_DYNCREATE(CGridCellNumeric, CGridCell)
