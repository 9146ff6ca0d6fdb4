#pragma once
#include "pages/shared/CGridCellCombo.h"
#include "platform/grid/CGridCtrl.h"
#include "support/MessagePump.h"
#include <initializer_list>
#include <windows.h>

// Turns column 1 of a row into a drop-down combo cell offering the given texts.
inline CGridCellCombo* MakeComboCell(CGridCtrl& grid, int nRow, std::initializer_list<const char*> options)
{
    grid.SetCellType(nRow, 1, RUNTIME_CLASS(CGridCellCombo));
    auto* pCell = static_cast<CGridCellCombo*>(grid.GetCell(nRow, 1));
    CStringArray astrOptions;
    for (const char* option : options)
        astrOptions.Add(option);
    pCell->SetOptions(astrOptions);
    pCell->SetStyle(CBS_DROPDOWN);
    return pCell;
}

// Chooses entry nIndex of a combo box's dropped list as the user does: the
// pointer on the entry, then a press and a release of the left button, all
// through the system's input, so that the notifications come in the order
// the system gives them. False when the list is not dropped or the input
// could not be given.
inline bool ClickDroppedEntry(HWND hCombo, int nIndex)
{
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (!::GetComboBoxInfo(hCombo, &info) || !info.hwndList || !::IsWindowVisible(info.hwndList))
        return false;
    // Scrolled to the entry first, as the user would with the list's scroll bar.
    ::SendMessageA(info.hwndList, LB_SETTOPINDEX, nIndex, 0);
    RECT rcEntry, rcList;
    if (::SendMessageA(info.hwndList, LB_GETITEMRECT, nIndex, reinterpret_cast<LPARAM>(&rcEntry)) == LB_ERR
        || !::GetClientRect(info.hwndList, &rcList) || rcEntry.top < rcList.top || rcEntry.bottom > rcList.bottom)
        return false;
    POINT pt = {(rcEntry.left + rcEntry.right) / 2, (rcEntry.top + rcEntry.bottom) / 2};
    ::ClientToScreen(info.hwndList, &pt);
    // Absolute input spans 0 to 65535 over the primary screen.
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT inputs[3] = {};
    for (INPUT& input : inputs)
        input.type = INPUT_MOUSE;
    inputs[0].mi.dx = ::MulDiv(pt.x, 65536, cxScreen) + 1;
    inputs[0].mi.dy = ::MulDiv(pt.y, 65536, cyScreen) + 1;
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return ::SendInput(3, inputs, sizeof(INPUT)) == 3;
}

// Opens the combo cell in column 1 of a row as a click on it does and chooses
// entry nIndex of its list with the mouse; true once the list has closed.
inline bool ChooseWithMouse(CGridCtrl& grid, int nRow, int nIndex)
{
    if (!grid.EditCell(nRow, 1, CPoint(-1, -1), VK_LBUTTON))
        return false;
    HWND hCombo = ::GetDlgItem(grid.GetSafeHwnd(), CGridCtrl::kInPlaceControlId);
    if (!hCombo)
        return false;
    PumpPending();
    return ClickDroppedEntry(hCombo, nIndex) && PumpUntil([&] { return !::IsWindow(hCombo); }, 2000);
}
