#pragma once
#include "platform/grid/CGridCtrl.h"

// Empties a configuration page's form grid and gives it the two columns of
// labels and values, editable, on the page's background; the page adds its rows.
void ResetSettingsFormGrid(CGridCtrl& grid);
