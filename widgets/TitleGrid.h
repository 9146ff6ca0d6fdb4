#pragma once
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/CFont.h"

// The dark one-row heading grid above a page's content.
const COLORREF kTitleBackground = RGB(102, 54, 61);

// Makes the grid one read-only, unselectable cell of the page's title width;
// the page writes the text.
void SetupTitleGrid(CGridCtrl& grid);

// The title's font: bold Tahoma of height 13, central European characters.
// Made once and kept while any title grid may draw with it.
CFont& TitleGridFont();
