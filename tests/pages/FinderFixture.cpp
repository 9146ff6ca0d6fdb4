#include "FinderFixture.h"
#include "support/GridCells.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

// The menu the page tracks runs its own loop. Once it waits for the user it
// tells the menu's owner (WM_ENTERIDLE); a hook of this thread hears that,
// notes the items and picks one with the keys.
struct MenuChoice
{
    int nItem;
    std::vector<UINT>* pItems;
    bool bTaken;
};
MenuChoice* g_pMenuChoice = nullptr;

void ChooseFromMenu(HWND hMenuWindow)
{
    MenuChoice& choice = *g_pMenuChoice;
    choice.bTaken = true;
    HMENU hMenu = reinterpret_cast<HMENU>(SendMessageA(hMenuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        choice.pItems->push_back(GetMenuItemID(hMenu, i));
    if (choice.nItem < 0) {
        EndMenu();
        return;
    }
    for (int i = 0; i <= choice.nItem; ++i)
        PostMessageA(hMenuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(hMenuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

LRESULT CALLBACK WatchForMenu(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && message.message == WM_ENTERIDLE && message.wParam == MSGF_MENU && g_pMenuChoice &&
        !g_pMenuChoice->bTaken) {
        HWND hMenuWindow = reinterpret_cast<HWND>(message.lParam);
        if (hMenuWindow == nullptr)
            hMenuWindow = FindWindowA("#32768", nullptr);
        ChooseFromMenu(hMenuWindow);
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Ticks of the page's timer, counted as this thread takes them from its queue.
struct TickCount
{
    HWND hPage;
    int nTicks;
};
TickCount* g_pTickCount = nullptr;

LRESULT CALLBACK CountTicks(int nCode, WPARAM wParam, LPARAM lParam)
{
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    if (nCode == HC_ACTION && wParam == PM_REMOVE && message.message == WM_TIMER && g_pTickCount &&
        message.hwnd == g_pTickCount->hPage)
        ++g_pTickCount->nTicks;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

void SendMouse(HWND hWnd, UINT nDown, UINT nUp, POINT pt)
{
    SendMessageA(hWnd, nDown, nDown == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageA(hWnd, nUp, 0, MAKELPARAM(pt.x, pt.y));
}

} // namespace

void FinderFixture::SetUp()
{
    m_host.AnswerDialog(IDD_PASSWORD, [this](HWND hDialog) {
        if (m_onPassword)
            m_onPassword();
        if (m_strPassword.empty())
            return IDCANCEL;
        SetDlgItemTextA(hDialog, IDC_PASSWORD, m_strPassword.c_str());
        return IDOK;
    });
    m_host.AnswerDialog(IDD_CHANGE_IP, [this](HWND hDialog) { return m_changeIp(hDialog); });
    // The search's progress dialog: no need to watch it fill.
    m_host.AnswerDialog(IDD_PROGRES, [](HWND) { return IDOK; });
}

void FinderFixture::TearDown()
{
    CloseMainWindow();
}

void FinderFixture::Start()
{
    // The page's state outlives an earlier test in this process: as after a
    // switch back to Modbus TCP, the first tick searches again.
    m_page.SetUsbSearchRequest(0);
    ASSERT_TRUE(m_host.Open(m_page, IDC_NAV_DEVICE_LIST));
    ASSERT_TRUE(PumpUntil([] { return CFinder::IsAutoSearchDone() != 0; }));
    WaitForSearches();
}

void FinderFixture::WaitForSearches()
{
    ASSERT_TRUE(PumpUntil([] { return CFinder::GetRunningSearches() == 0; }, kSearchTimeoutMs));
    // A worker's window calls are done on this thread before it ends; what
    // they left to paint is painted here.
    PumpPending();
}

void FinderFixture::WaitForTicks(int nTicks)
{
    TickCount count = { m_page.m_hWnd, 0 };
    g_pTickCount = &count;
    HHOOK hHook = SetWindowsHookExA(WH_GETMESSAGE, CountTicks, nullptr, GetCurrentThreadId());
    // A tick's handler has run when the pump that took it returns.
    const bool bTicked = PumpUntil([&count, nTicks] { return count.nTicks >= nTicks; }, 2000 * nTicks);
    UnhookWindowsHookEx(hHook);
    g_pTickCount = nullptr;
    ASSERT_TRUE(bTicked) << count.nTicks << " of " << nTicks << " ticks";
}

void FinderFixture::CloseMainWindow()
{
    m_page.CloseConnection();
    m_host.Close();
    PumpUntil([] { return CFinder::GetRunningSearches() == 0; }, kSearchTimeoutMs);
}

CGridCtrl& FinderFixture::Grid() const
{
    return *static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(m_page.m_hWnd, IDC_PAGE_GRID)));
}

CGridCtrl& FinderFixture::TitleGrid() const
{
    return *static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(m_page.m_hWnd, IDC_LIST_TITLE_GRID)));
}

HWND FinderFixture::RefreshButton() const
{
    return GetDlgItem(m_page.m_hWnd, IDC_REFRESH);
}

RECT FinderFixture::PlaceOnPage(HWND hChild) const
{
    RECT rect;
    GetWindowRect(hChild, &rect);
    MapWindowPoints(nullptr, m_page.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string FinderFixture::CellText(int nRow, int nCol) const
{
    return Grid().GetItemText(nRow, nCol).GetString();
}

int FinderFixture::RowOfDevice(int nDevice)
{
    const std::vector<BYTE> mac = m_lab.Mac(nDevice);
    char szMac[32];
    wsprintfA(szMac, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    for (int nRow = 1; nRow < Grid().GetRowCount(); ++nRow) {
        if (CellText(nRow, 2) == szMac)
            return nRow;
    }
    return -1;
}

void FinderFixture::Click(int nRow)
{
    ASSERT_TRUE(nRow >= 0 && nRow < Grid().GetRowCount()) << "row " << nRow;
    SendMouse(Grid().m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONUP, CellCentre(Grid(), nRow, 0));
}

void FinderFixture::RightClick(int nRow, int nItem)
{
    ASSERT_TRUE(nRow >= 0 && nRow < Grid().GetRowCount()) << "row " << nRow;
    m_menuItems.clear();
    MenuChoice choice = { nItem, &m_menuItems, false };
    g_pMenuChoice = &choice;
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, WatchForMenu, nullptr, GetCurrentThreadId());
    // The menu's loop runs inside the click; without a device no menu comes.
    SendMouse(Grid().m_hWnd, WM_RBUTTONDOWN, WM_RBUTTONUP, CellCentre(Grid(), nRow, 0));
    UnhookWindowsHookEx(hHook);
    g_pMenuChoice = nullptr;
    // The menu has posted the chosen command before its loop ended.
    PumpPending();
}

void FinderFixture::PressRefresh()
{
    PageHost::Click(RefreshButton());
    WaitForSearches();
}
