#pragma once
#include "platform/grid/CGridCell.h"

// A text cell whose in-place edit takes digits only.
class CGridCellNumeric : public CGridCell
{
    DECLARE_DYNCREATE(CGridCellNumeric)

protected:
    DWORD GetEditStyle() const override { return ES_NUMBER; }
};
