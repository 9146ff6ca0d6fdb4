#pragma once
#include "platform/grid/CGridCell.h"

// A text cell that shows and edits its text masked.
class CGridCellPassword : public CGridCell
{
    DECLARE_DYNCREATE(CGridCellPassword)
public:
    BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE) override;

protected:
    DWORD GetEditStyle() const override { return ES_PASSWORD; }
};
