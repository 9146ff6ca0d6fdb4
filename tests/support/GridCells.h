#pragma once
#include "platform/grid/CGridCtrl.h"
#include <windows.h>

// The middle of a cell of an unscrolled grid, from its column widths and row
// heights: where a test clicks it.
inline POINT CellCentre(const CGridCtrl& grid, int nRow, int nCol)
{
    POINT pt = {grid.GetColumnWidth(nCol) / 2, grid.GetRowHeight(nRow) / 2};
    for (int c = 0; c < nCol; ++c)
        pt.x += grid.GetColumnWidth(c);
    for (int r = 0; r < nRow; ++r)
        pt.y += grid.GetRowHeight(r);
    return pt;
}
