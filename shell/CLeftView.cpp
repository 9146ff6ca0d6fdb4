/*
 * Draws the navigation pane: separators and two headings painted directly, and four owner-drawn
 * toggle buttons created from kButtons and stacked at its top offsets. A press deselects every
 * button, selects the pressed one, tells the window-less page host which button is selected, and
 * asks the frame to show page id minus 1. The first paint of each view object selects the
 * device-list button; the constructor clears that flag and publishes the view through g_pLeftView.
 */
#include "shell/CLeftView.h"
#include "platform/mfc/CPaintDC.h"
#include "shell/CMainFrame.h"
#include "shell/CRightListView.h"
#include "res/resource.h"

CLeftView* g_pLeftView = nullptr;
int g_bFirstPaintDone = 0;

namespace {

const COLORREF kShellBackground = RGB(244, 244, 244);
const COLORREF kSeparator = RGB(102, 54, 61);
// The tops in kButtons fit each 50-pixel button between the separators of OnPaint: 0 to 50 above
// the line at 55, 82 to 182 between 77 and 187, 214 to 264 below 209.
const int kButtonHeight = 50;

struct NavButtonInfo
{
    UINT nId;
    UINT nTextId;
    int nTop;
};

const NavButtonInfo kButtons[] = {
    { IDC_NAV_DEVICE_LIST, IDS_NAV_DEVICE_LIST, 0 },
    { IDC_NAV_ETHERNET, IDS_ETHERNET, 82 },
    { IDC_NAV_SERIAL_PORT, IDS_SERIAL_PORT, 132 },
    // Created disabled, and nothing ever enables it.
    { IDC_NAV_ARCHIVE, IDS_LOAD_ARCHIVE_FILES, 214 },
};

} // namespace

IMPLEMENT_DYNCREATE(CLeftView, CView)

BEGIN_MESSAGE_MAP(CLeftView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_COMMAND_RANGE(IDC_NAV_DEVICE_LIST, IDC_NAV_ARCHIVE, OnNavButton)
END_MESSAGE_MAP()

CLeftView::CLeftView()
    : m_nSelectedButton(0)
{
    g_pLeftView = this;
    g_bFirstPaintDone = 0;
}

int CLeftView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    for (const NavButtonInfo& info : kButtons) {
        CString strText;
        strText.LoadString(info.nTextId);
        // The id indexes m_arrButtons directly, so button ids must stay within 1 to 4.
        CNavButton& button = m_arrButtons[info.nId];
        button.Create(strText, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_FLAT | BS_PUSHLIKE | BS_OWNERDRAW,
                      CRect(0, 0, 100, 30), this, info.nId);
        button.SetContent(nullptr, TRUE);
        button.SetToggle(TRUE);
        button.EnableWindow(info.nId != IDC_NAV_ARCHIVE);
    }
    return 0;
}

void CLeftView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    for (const NavButtonInfo& info : kButtons) {
        // A button whose creation failed has no window and is skipped.
        if (m_arrButtons[info.nId].m_hWnd)
            m_arrButtons[info.nId].MoveWindow(0, info.nTop, cx, kButtonHeight, FALSE);
    }
}

BOOL CLeftView::OnEraseBkgnd(CDC* pDC)
{
    CRect rect;
    GetClientRect(&rect);
    pDC->FillSolidRect(&rect, kShellBackground);
    return TRUE;
}

void CLeftView::OnPaint()
{
    CPaintDC dc(this);
    CRect rectClient;
    GetClientRect(&rectClient);
    const int w = rectClient.Width();

    CPen pen(PS_SOLID, 2, kSeparator);
    CPen* pOldPen = dc.SelectObject(&pen);
    // Two pairs of lines frame the headings: 55 and 77 around Configuration, 187 and 209 around
    // Archive.
    for (int y : { 55, 77, 187, 209 }) {
        dc.MoveTo(5, y);
        dc.LineTo(w - 5, y);
    }
    dc.SelectObject(pOldPen);

    // Also leaves the shell's background as the text background of the headings.
    dc.FillSolidRect(CRect(30, 58, 160, 75), kShellBackground);
    dc.SetTextColor(RGB(0, 0, 0));
    CString strHeading;
    strHeading.LoadString(IDS_CONFIGURATION);
    CRect rectHeading(10, 58, w - 5, 75);
    dc.DrawText(strHeading, &rectHeading, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    strHeading.LoadString(IDS_ARCHIVE);
    rectHeading.SetRect(10, 189, w - 5, 207);
    dc.DrawText(strHeading, &rectHeading, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    // The flag is reset only in the constructor, so each new view selects the first button on its
    // first paint.
    if (g_bFirstPaintDone == 0) {
        m_arrButtons[IDC_NAV_DEVICE_LIST].SetSelected(TRUE, TRUE);
        g_bFirstPaintDone = 1;
    }
}

void CLeftView::OnDraw(CDC*)
{
}

void CLeftView::OnUpdate(CView*, LPARAM, CObject*)
{
}

void CLeftView::OnNavButton(UINT nId)
{
    for (const NavButtonInfo& info : kButtons)
        m_arrButtons[info.nId].SetSelected(FALSE, TRUE);
    m_arrButtons[nId].SetSelected(TRUE, TRUE);
    m_nSelectedButton = static_cast<int>(nId);
    // The selection goes to the pages of the window-less host, not those of the visible one.
    g_rightListView.NotifyPages(m_nSelectedButton);
    // Button ids start at 1, so nId - 1 is the page index: the first button shows page 0.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SendMessage(WM_SHOWPAGE, nId - 1, 0);
}

void CLeftView::ClearButtonSelection()
{
    for (const NavButtonInfo& info : kButtons)
        m_arrButtons[info.nId].SetSelected(FALSE, TRUE);
}
