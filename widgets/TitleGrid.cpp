/*
 * Sets up a page's title grid as one fixed cell and supplies the shared bold font that the title
 * is drawn with.
 */
#include "widgets/TitleGrid.h"

namespace {
const int kTitleRowHeight = 26;
const int kTitleColumnWidth = 783;
const int kTitleFontHeight = 13;
// The pitch and family the pages' titles were specified with.
const BYTE kTitlePitchAndFamily = FF_ROMAN;
}

void SetupTitleGrid(CGridCtrl& grid)
{
    grid.EnableSelection(FALSE);
    grid.SetFrameFocusCell(FALSE);
    grid.SetEditable(FALSE);
    grid.EnableDragAndDrop(FALSE);
    // Clearing the grid first means a repeated call still leaves exactly one cell, (0, 0).
    grid.DeleteAllItems();
    grid.SetColumnCount(1);
    grid.InsertRow();
    grid.SetItemBkColour(0, 0, kTitleBackground);
    grid.SetRowHeight(0, kTitleRowHeight);
    grid.SetColumnWidth(0, kTitleColumnWidth);
}

CFont& TitleGridFont()
{
    static CFont font;
    // The font is created on the first call only; later calls return the same font.
    if (!font.GetSafeHandle())
        font.CreateFont(kTitleFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, kTitlePitchAndFamily, "Tahoma");
    return font;
}
