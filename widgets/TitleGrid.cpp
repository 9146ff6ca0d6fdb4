#include "widgets/TitleGrid.h"

namespace {
const int kTitleRowHeight = 26;
const int kTitleColumnWidth = 783;
}

void SetupTitleGrid(CGridCtrl& grid)
{
    grid.EnableSelection(FALSE);
    grid.SetFrameFocusCell(FALSE);
    grid.SetEditable(FALSE);
    grid.EnableDragAndDrop(FALSE);
    grid.DeleteAllItems();
    grid.SetColumnCount(1);
    grid.InsertRow();
    grid.SetItemBkColour(0, 0, kTitleBackground);
    grid.SetRowHeight(0, kTitleRowHeight);
    grid.SetColumnWidth(0, kTitleColumnWidth);
}
