/*
 * Empties a form grid and lays it out again as two editable columns, 150 wide each, on the page
 * background.
 */
#include "pages/shared/SettingsForm.h"
#include "widgets/PageSurface.h"

namespace {
const int kColumnWidth = 150;
}

void ResetSettingsFormGrid(CGridCtrl& grid)
{
    grid.DeleteAllItems();
    grid.SetGridBkColor(kPageBackground);
    grid.SetEditable(TRUE);
    grid.EnableDragAndDrop(TRUE);
    grid.SetColumnCount(2);
    grid.SetColumnWidth(0, kColumnWidth);
    grid.SetColumnWidth(1, kColumnWidth);
}
