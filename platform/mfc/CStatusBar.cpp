/*
 * Wraps the common-control status bar. Create builds it docked at the bottom with a size grip.
 * SetIndicators splits the bar into parts sized from each indicator's loaded string, and
 * SetPaneText sets the text of one part. SetIndicators measures text with a client DC and lays the
 * parts out against the bar's current client width, so it must run after Create.
 */
#include "platform/mfc/CStatusBar.h"
#include "platform/mfc/CClientDC.h"
#include <commctrl.h>
#include <vector>

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    AfxInitCommonControls();
    // Only the high word of the style is kept, so window styles pass through while low-word bar
    // flags such as CBRS_BOTTOM (0x8000) are dropped.
    const DWORD dwWindowStyle = (dwStyle & 0xFFFF0000) | CCS_BOTTOM | SBARS_SIZEGRIP;
    return CreateEx(0, STATUSCLASSNAMEA, nullptr, dwWindowStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* pIDArray, int nIDCount)
{
    if (nIDCount < 1 || nIDCount > 255)
        return FALSE;
    std::vector<CString> texts(static_cast<size_t>(nIDCount));
    std::vector<int> widths(static_cast<size_t>(nIDCount), 0);
    CClientDC dc(this);
    for (int i = 0; i < nIDCount; ++i) {
        if (pIDArray && pIDArray[i] != 0) {
            texts[static_cast<size_t>(i)].LoadString(pIDArray[i]);
            // Eight pixels of padding are added to the text width; an id of 0 or a null array
            // leaves width 0 and empty text.
            widths[static_cast<size_t>(i)] = dc.GetTextExtent(texts[static_cast<size_t>(i)]).cx + 8;
        }
    }
    // Parts are given by their right edges; the first separator stretches.
    CRect rcClient;
    GetClientRect(rcClient);
    std::vector<int> edges(static_cast<size_t>(nIDCount));
    int nRight = -1;
    // Walking right to left, the last part ends at -1 (the bar's right edge) and each earlier part
    // ends where the next begins. For example, widths 0, 50, 30 in a 400-pixel bar give edges 320,
    // 370, -1.
    for (int i = nIDCount - 1; i >= 0; --i) {
        edges[static_cast<size_t>(i)] = nRight;
        if (i > 0 && nRight != -1)
            nRight -= widths[static_cast<size_t>(i)];
        else if (i > 0)
            nRight = rcClient.right - widths[static_cast<size_t>(i)];
    }
    if (!SendMessage(SB_SETPARTS, static_cast<WPARAM>(nIDCount), reinterpret_cast<LPARAM>(edges.data())))
        return FALSE;
    for (int i = 0; i < nIDCount; ++i)
        SetPaneText(i, texts[static_cast<size_t>(i)]);
    return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR pszNewText, BOOL bUpdate)
{
    // A null text is sent as an empty string.
    const BOOL bOk = static_cast<BOOL>(
        SendMessage(SB_SETTEXTA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pszNewText ? pszNewText : "")));
    if (bOk && bUpdate)
        UpdateWindow();
    return bOk;
}
