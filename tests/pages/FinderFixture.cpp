#include "FinderFixture.h"
#include "support/GridCells.h"
#include "shell/CConfigApp.h"
#include "shell/CMainFrame.h"
#include "shell/CRightListView.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

// The menu the page tracks runs its own loop; a timer of the thread reaches
// into it, notes its items and picks one with the keys.
int g_nMenuChoice = -1;
std::vector<UINT>* g_pMenuItems = nullptr;

void CALLBACK ChooseFromMenu(HWND, UINT, UINT_PTR nIdEvent, DWORD)
{
    HWND hMenuWindow = FindWindowA("#32768", nullptr);
    if (!hMenuWindow || !IsWindowVisible(hMenuWindow))
        return;
    KillTimer(nullptr, nIdEvent);
    HMENU hMenu = reinterpret_cast<HMENU>(SendMessageA(hMenuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
        g_pMenuItems->push_back(GetMenuItemID(hMenu, i));
    if (g_nMenuChoice < 0) {
        EndMenu();
        return;
    }
    for (int i = 0; i <= g_nMenuChoice; ++i)
        PostMessageA(hMenuWindow, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(hMenuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

void SendMouse(HWND hWnd, UINT nDown, UINT nUp, POINT pt)
{
    SendMessageA(hWnd, nDown, nDown == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(pt.x, pt.y));
    SendMessageA(hWnd, nUp, 0, MAKELPARAM(pt.x, pt.y));
}

} // namespace

void FinderFixture::SetUp()
{
    AfxSetUserResponder([this](AfxUserPrompt& prompt) {
        if (prompt.kind == AfxPromptKind::Dialog) {
            switch (prompt.nDialogId) {
            case IDD_PASSWORD:
                if (m_onPassword)
                    m_onPassword();
                if (m_strPassword.empty())
                    return IDCANCEL;
                SetDlgItemTextA(prompt.hDialog, IDC_PASSWORD, m_strPassword.c_str());
                return IDOK;
            case IDD_CHANGE_IP:
                return m_changeIp(prompt.hDialog);
            default:
                // The search's progress dialog: no need to watch it fill.
                return IDOK;
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_messages.push_back(prompt.nTextId);
        }
        return prompt.nTextId == IDS_CONFIRM_RESTART ? m_nConfirmRestart : IDOK;
    });
}

void FinderFixture::TearDown()
{
    CloseProgram();
    AfxSetUserResponder(nullptr);
}

void FinderFixture::Start()
{
    // The page's state outlives an earlier start in this process: as after a
    // switch back to Modbus TCP, the first tick searches again.
    CFinder().SetUsbSearchRequest(0);
    ASSERT_TRUE(g_app.InitInstance());
    ASSERT_NE(nullptr, g_pMainFrame);
    m_hFrame = g_pMainFrame->m_hWnd;
    ASSERT_TRUE(PumpUntil([] { return CFinder::IsAutoSearchDone() != 0; }));
    WaitForSearches();
}

void FinderFixture::WaitForSearches()
{
    ASSERT_TRUE(PumpUntil([] { return CFinder::GetRunningSearches() == 0; }, kSearchTimeoutMs));
    // What the worker queued for the grids is drawn once the queue is worked off.
    PumpUntil([] { return false; }, 50);
}

void FinderFixture::CloseProgram()
{
    if (m_hFrame && IsWindow(m_hFrame))
        SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
    m_hFrame = nullptr;
    PumpUntil([] { return CFinder::GetRunningSearches() == 0; }, kSearchTimeoutMs);
}

CFinder& FinderFixture::Page() const
{
    return g_pMainFrame->GetRightView()->m_wndFinder;
}

CGridCtrl& FinderFixture::Grid() const
{
    return *static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(Page().m_hWnd, IDC_PAGE_GRID)));
}

CGridCtrl& FinderFixture::TitleGrid() const
{
    return *static_cast<CGridCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(Page().m_hWnd, IDC_LIST_TITLE_GRID)));
}

HWND FinderFixture::RefreshButton() const
{
    return GetDlgItem(Page().m_hWnd, IDC_REFRESH);
}

RECT FinderFixture::PlaceOnPage(HWND hChild) const
{
    RECT rect;
    GetWindowRect(hChild, &rect);
    MapWindowPoints(nullptr, Page().m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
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
    g_nMenuChoice = nItem;
    g_pMenuItems = &m_menuItems;
    const UINT_PTR nTimer = SetTimer(nullptr, 0, 20, ChooseFromMenu);
    SendMouse(Grid().m_hWnd, WM_RBUTTONDOWN, WM_RBUTTONUP, CellCentre(Grid(), nRow, 0));
    // No menu came (a row without a device): the timer has nothing to do.
    KillTimer(nullptr, nTimer);
    // The chosen command arrives as a posted message.
    PumpUntil([] { return false; }, 50);
}

void FinderFixture::PressRefresh()
{
    SendMouse(RefreshButton(), WM_LBUTTONDOWN, WM_LBUTTONUP, POINT{5, 5});
    WaitForSearches();
}

std::vector<UINT> FinderFixture::Messages() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_messages;
}

void FinderFixture::ForgetMessages()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_messages.clear();
}
