#pragma once
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

class CPageButton;

// What every page window and the progress dialogs share of their look.
const COLORREF kPageBackground = RGB(244, 244, 244);

// A page fills its parent's area and answers to IDC_PAGE there.
BOOL CreatePageWindow(CWnd& page, CWnd* pParent);
BOOL FillPageBackground(CWnd& wnd, CDC* pDC);
// Buttons not created yet are left alone.
void ShowPageButtons(CPageButton* pButtons, int nCount, BOOL bShow);
