#pragma once
#include "support/ProgramWindows.h"

// Where the program's main window keeps what a user works with: the
// navigation buttons on the left, the page shown on the right, and the rows
// of the device list.

HWND NavButton(HWND hMain, int nButton);
// The page window that is shown, or null.
HWND ShownPage(HWND hMain);
// The main grid of the page that is shown, when it is visible.
HWND ShownPageGrid(HWND hMain);

// Device list rows: the grid starts 22 pixels high (its header) and grows by
// 18 with each row.
int DeviceListRows(HWND hGrid);
POINT DeviceListRow(int nRow);

// Presses a navigation button, as a click.
void ShowPage(HWND hMain, int nButton);
// A dialog box of the program that is no progress dialog: a message box.
HWND FindMessageBox(const RunningProgram& program);
// Waits for the operation that a page started to end: its progress dialog
// comes and goes, and with bEndsWithMessage the message box that ends it
// comes. Returns the text of a message box that the operation left, or "".
std::string WaitForPageOperation(const RunningProgram& program, bool bEndsWithMessage = false);
