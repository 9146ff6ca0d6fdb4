#pragma once
#include "pages/shared/CGridCellCombo.h"
#include "platform/grid/CGridCtrl.h"
#include <initializer_list>

// Turns column 1 of a row into a drop-down combo cell offering the given texts.
inline CGridCellCombo* MakeComboCell(CGridCtrl& grid, int nRow, std::initializer_list<const char*> options)
{
    grid.SetCellType(nRow, 1, RUNTIME_CLASS(CGridCellCombo));
    auto* pCell = static_cast<CGridCellCombo*>(grid.GetCell(nRow, 1));
    CStringArray astrOptions;
    for (const char* option : options)
        astrOptions.Add(option);
    pCell->SetOptions(astrOptions);
    pCell->SetStyle(CBS_DROPDOWN);
    return pCell;
}
