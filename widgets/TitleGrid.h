#pragma once
#include "platform/grid/CGridCtrl.h"

// The dark one-row heading grid above a page's content.
const COLORREF kTitleBackground = RGB(102, 54, 61);

// Makes the grid one read-only, unselectable cell of the page's title width;
// the page writes the text.
void SetupTitleGrid(CGridCtrl& grid);
