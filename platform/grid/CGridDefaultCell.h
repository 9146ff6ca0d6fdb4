#pragma once
#include "platform/grid/CGridCell.h"

// Holds what a cell draws with when it sets nothing of its own.
class CGridDefaultCell : public CGridCell
{
    DECLARE_DYNCREATE(CGridDefaultCell)

public:
    CGridDefaultCell();

    BOOL Edit(int, int, CRect, CPoint, UINT, UINT) override { return FALSE; }
};
