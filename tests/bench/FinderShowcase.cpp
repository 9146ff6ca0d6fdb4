// Not a test: the whole program with its device list filled by the automatic
// search, then the context menu of the first device and the "Change IP" dialog
// it opens, each left on screen for a screenshot. Prints "list", "menu" and
// "dialog" as each is up; scripts/show-finder takes the pictures.
#include "support/GridCells.h"
#include "support/MessagePump.h"
#include "pages/device_list/CFinder.h"
#include "platform/grid/CGridCtrl.h"
#include "shell/CConfigApp.h"
#include "shell/CMainFrame.h"
#include "shell/CRightListView.h"
#include "res/resource.h"
#include <cstdio>

namespace {

const UINT kShowMilliseconds = 3000;

void Announce(const char* pszWhat)
{
    std::printf("%s\n", pszWhat);
    std::fflush(stdout);
}

// Runs the program's messages for a while: the timers below act inside it.
void Pump(DWORD dwMilliseconds)
{
    PumpUntil([] { return false; }, dwMilliseconds);
}

void CALLBACK CloseDialog(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    KillTimer(nullptr, nIdEvent);
    HWND hDialog = FindWindowA(nullptr, "Change IP");
    if (hDialog)
        PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
}

void CALLBACK ShowDialog(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    if (!FindWindowA(nullptr, "Change IP"))
        return;
    KillTimer(nullptr, nIdEvent);
    Announce("dialog");
    SetTimer(nullptr, 0, kShowMilliseconds, CloseDialog);
}

// After the menu has been seen, its first item ("Change IP") is chosen with the keys.
void CALLBACK ChooseChangeIp(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    KillTimer(nullptr, nIdEvent);
    HWND hMenuWindow = FindWindowA("#32768", nullptr);
    PostMessageA(hMenuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(hMenuWindow, WM_KEYDOWN, VK_RETURN, 0);
    SetTimer(nullptr, 0, 50, ShowDialog);
}

void CALLBACK ShowMenu(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    HWND hMenuWindow = FindWindowA("#32768", nullptr);
    if (!hMenuWindow || !IsWindowVisible(hMenuWindow))
        return;
    KillTimer(nullptr, nIdEvent);
    Announce("menu");
    SetTimer(nullptr, 0, kShowMilliseconds, ChooseChangeIp);
}

} // namespace

int main()
{
    if (!g_app.InitInstance())
        return 1;
    Pump(100);
    while (CFinder::IsAutoSearchDone() == 0 || CFinder::GetRunningSearches() != 0)
        Pump(50);
    Pump(500);
    Announce("list");
    Pump(kShowMilliseconds);

    CFinder& page = g_pMainFrame->GetRightView()->m_wndFinder;
    CGridCtrl* pGrid = static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(page.m_hWnd, IDC_PAGE_GRID)));
    if (pGrid->GetRowCount() < 2)
        return 2;
    // The menu opens where the mouse is: over the row, as for the user.
    POINT pt = CellCentre(*pGrid, 1, 2);
    POINT ptScreen = pt;
    ClientToScreen(pGrid->m_hWnd, &ptScreen);
    SetCursorPos(ptScreen.x, ptScreen.y);
    SetTimer(nullptr, 0, 50, ShowMenu);
    pGrid->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    pGrid->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    // The chosen command runs the dialog, which the timers show and close.
    Pump(2 * kShowMilliseconds);
    SendMessageA(g_pMainFrame->m_hWnd, WM_CLOSE, 0, 0);
    return 0;
}
