/*
 * Helpers the pages share: creating a page window, painting its background, and showing or hiding
 * a row of page buttons.
 */
#include "widgets/PageSurface.h"
#include "widgets/CPageButton.h"
#include "res/resource.h"

BOOL CreatePageWindow(CWnd& page, CWnd* pParent)
{
    CRect rect;
    pParent->GetWindowRect(&rect);
    LPCSTR pszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), nullptr, nullptr);
    // CWnd::Create is called by its qualified name, so any Create defined by the page's own class
    // is bypassed.
    return page.CWnd::Create(pszClass, nullptr, WS_CHILD | WS_MAXIMIZE, rect, pParent, IDC_PAGE);
}

BOOL FillPageBackground(CWnd& wnd, CDC* pDC)
{
    CRect rect;
    wnd.GetClientRect(&rect);
    pDC->FillSolidRect(&rect, kPageBackground);
    return TRUE;
}

void ShowPageButtons(CPageButton* pButtons, int nCount, BOOL bShow)
{
    for (int i = 0; i < nCount; ++i) {
        if (pButtons[i].m_hWnd)
            pButtons[i].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}
