/*
 * Hosts the pages: OnCreate creates the five page windows and records them in order, finder 0, IP
 * 1, network 2, archive 3, data presentation 4, so navigation button ids minus 1 land on the first
 * four. Pages are sized to the client area and shown one at a time; indexes out of range and pages
 * without a window are ignored. The window-less host never runs OnCreate, so its page list stays
 * empty and only NotifyPages reaches its pages.
 */
#include "shell/CRightListView.h"
#include "shell/CLeftView.h"
#include "res/resource.h"

namespace {
const COLORREF kShellBackground = RGB(244, 244, 244);
}

IMPLEMENT_DYNCREATE(CRightListView, CView)

BEGIN_MESSAGE_MAP(CRightListView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CRightListView::CRightListView()
    : m_nCurrentPage(0)
{
}

int CRightListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Results are not looked at: a page without a window keeps its index.
    m_wndFinder.Create(this);
    m_wndConfigureIp.Create(this);
    m_wndConfigureNetwork.Create(this);
    m_wndArchiveLoad.Create(this);
    m_wndDataPresentation.Create(this);
    for (CWnd* pPage : { static_cast<CWnd*>(&m_wndFinder), static_cast<CWnd*>(&m_wndConfigureIp),
                         static_cast<CWnd*>(&m_wndConfigureNetwork), static_cast<CWnd*>(&m_wndArchiveLoad),
                         static_cast<CWnd*>(&m_wndDataPresentation) })
        m_arrPages.push_back(PageEntry{ pPage });
    return 0;
}

void CRightListView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    for (const PageEntry& entry : m_arrPages) {
        if (entry.pWnd->m_hWnd)
            entry.pWnd->MoveWindow(0, 0, cx, cy, TRUE);
    }
}

void CRightListView::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, kShellBackground);
}

void CRightListView::OnInitialUpdate()
{
    m_wndFinder.SetSelectedButton(IDC_NAV_DEVICE_LIST);
    ShowPageWindow(0, SW_SHOW);
    // The base call runs OnUpdate, which resets to page 0 and clears the navigation selection.
    CView::OnInitialUpdate();
}

void CRightListView::OnUpdate(CView*, LPARAM, CObject*)
{
    // ShowPage comes first so that m_nCurrentPage is 0 before every page is hidden and page 0 is
    // shown again.
    ShowPage(0);
    if (g_pLeftView)
        g_pLeftView->ClearButtonSelection();
    for (int nPage = 0; nPage < static_cast<int>(m_arrPages.size()); ++nPage)
        ShowPageWindow(nPage, SW_HIDE);
    m_wndFinder.SetSelectedButton(IDC_NAV_DEVICE_LIST);
    ShowPageWindow(0, SW_SHOW);
}

void CRightListView::ShowPage(int nPage)
{
    if (nPage < 0 || nPage >= static_cast<int>(m_arrPages.size()))
        return;
    // Asking for the current page again hides it and shows it at once.
    ShowPageWindow(m_nCurrentPage, SW_HIDE);
    m_nCurrentPage = nPage;
    ShowPageWindow(m_nCurrentPage, SW_SHOW);
}

void CRightListView::NotifyPages(int nButton)
{
    m_wndFinder.SetSelectedButton(nButton);
    m_wndConfigureIp.SetSelectedButton(nButton);
    m_wndConfigureNetwork.SetSelectedButton(nButton);
    m_wndDataPresentation.SetSelectedButton(nButton);
    m_wndArchiveLoad.SetSelectedButton(nButton);
}

void CRightListView::ShowPageWindow(int nPage, int nCmdShow)
{
    if (nPage < 0 || nPage >= static_cast<int>(m_arrPages.size()))
        return;
    CWnd* pPage = m_arrPages[nPage].pWnd;
    if (pPage->m_hWnd)
        pPage->ShowWindow(nCmdShow);
}
