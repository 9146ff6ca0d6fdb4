#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/AfxOwner.h"
#include "platform/mfc/AfxUserPrompt.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWnd.h"
#include <shellapi.h>

namespace {

// Style and extended style change alike; FALSE when nothing changes.
BOOL ModifyStyleAt(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrA(hWnd, nIndex));
    const DWORD dwNew = (dwStyle & ~dwRemove) | dwAdd;
    if (dwNew == dwStyle)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, nIndex, static_cast<LONG_PTR>(dwNew));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return OnWindowThread([&] { return ::ShowWindow(m_hWnd, nCmdShow); });
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return OnWindowThread([&] { return ::EnableWindow(m_hWnd, bEnable); });
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    OnWindowThread([&] { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); });
}

void CWnd::MoveWindow(LPCRECT prc, BOOL bRepaint)
{
    MoveWindow(prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    HWND hAfter = pWndInsertAfter ? pWndInsertAfter->GetSafeHwnd() : nullptr;
    return OnWindowThread([&] { return ::SetWindowPos(m_hWnd, hAfter, x, y, cx, cy, nFlags); });
}

void CWnd::Invalidate(BOOL bErase)
{
    OnWindowThread([&] { ::InvalidateRect(m_hWnd, nullptr, bErase); });
}

void CWnd::InvalidateRect(LPCRECT prc, BOOL bErase)
{
    OnWindowThread([&] { ::InvalidateRect(m_hWnd, prc, bErase); });
}

BOOL CWnd::RedrawWindow(LPCRECT prcUpdate, HRGN hRgnUpdate, UINT nFlags)
{
    return OnWindowThread([&] { return ::RedrawWindow(m_hWnd, prcUpdate, hRgnUpdate, nFlags); });
}

void CWnd::UpdateWindow()
{
    OnWindowThread([&] { ::UpdateWindow(m_hWnd); });
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    OnWindowThread([&] { ::SendMessageA(m_hWnd, WM_SETREDRAW, bRedraw, 0); });
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    OnWindowThread([&] {
        // Centred over the owner or parent when that is on screen, else on the work area.
        HWND hCentre = pAlternateOwner ? pAlternateOwner->GetSafeHwnd() : nullptr;
        if (!hCentre)
            hCentre = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        RECT rcArea = {};
        if (GetStyle() & WS_CHILD) {
            ::GetClientRect(hCentre, &rcArea);
        } else if (hCentre && ::IsWindowVisible(hCentre) && !::IsIconic(hCentre)) {
            ::GetWindowRect(hCentre, &rcArea);
        } else {
            MONITORINFO mi = {sizeof mi, {}, {}, 0};
            ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
            rcArea = mi.rcWork;
        }
        RECT rcWindow = {};
        ::GetWindowRect(m_hWnd, &rcWindow);
        const int cx = rcWindow.right - rcWindow.left;
        const int cy = rcWindow.bottom - rcWindow.top;
        const int x = (rcArea.left + rcArea.right - cx) / 2;
        const int y = (rcArea.top + rcArea.bottom - cy) / 2;
        ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
}

void CWnd::ScreenToClient(LPRECT prc) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(prc));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(prc) + 1);
}

void CWnd::ClientToScreen(LPRECT prc) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(prc));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(prc) + 1);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    HFONT hFont = pFont ? static_cast<HFONT>(pFont->m_hObject) : nullptr;
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
}

void CWnd::SetWindowText(LPCSTR pszText)
{
    ::SetWindowTextA(m_hWnd, pszText ? pszText : "");
}

void CWnd::GetWindowText(CString& str) const
{
    const int nLength = ::GetWindowTextLengthA(m_hWnd);
    const int nCopied = ::GetWindowTextA(m_hWnd, str.GetBuffer(nLength + 1), nLength + 1);
    str.ReleaseBuffer(nCopied);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(OnWindowThread([this] { return ::SetFocus(m_hWnd); }));
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(OnWindowThread([this] { return ::SetCapture(m_hWnd); }));
}

void CWnd::SendMessageToDescendants(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        ::SendMessageA(hChild, nMsg, wParam, lParam);
        if (bDeep) {
            if (CWnd* pChild = FromHandle(hChild))
                pChild->SendMessageToDescendants(nMsg, wParam, lParam, TRUE);
        }
    }
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC pfnTimer)
{
    return OnWindowThread([&] { return ::SetTimer(m_hWnd, nIDEvent, nElapse, pfnTimer); });
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return OnWindowThread([&] { return ::KillTimer(m_hWnd, nIDEvent); });
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::SetDlgItemText(int nID, LPCSTR pszText)
{
    ::SetDlgItemTextA(m_hWnd, nID, pszText ? pszText : "");
}

int CWnd::GetDlgItemText(int nID, CString& str) const
{
    str.Empty();
    if (CWnd* pItem = GetDlgItem(nID))
        pItem->GetWindowText(str);
    return str.GetLength();
}

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return OnWindowThread([&] { return ModifyStyleAt(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); });
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return OnWindowThread([&] { return ModifyStyleAt(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); });
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(
        ::SendMessageA(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    OnWindowThread([&] { ::DragAcceptFiles(m_hWnd, bAccept); });
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    HMENU hMenu = pMenu ? pMenu->GetSafeHmenu() : nullptr;
    return OnWindowThread([&] { return ::SetMenu(m_hWnd, hMenu); });
}

void CWnd::DrawMenuBar()
{
    OnWindowThread([&] { ::DrawMenuBar(m_hWnd); });
}

BOOL CWnd::TrackMouseLeave()
{
    return OnWindowThread([&] {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, m_hWnd, 0};
        return ::TrackMouseEvent(&tme);
    });
}

CDC* CWnd::GetDC()
{
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

int CWnd::MessageBox(LPCSTR pszText, LPCSTR pszCaption, UINT nType)
{
    AfxUserPrompt prompt;
    prompt.strText = pszText;
    prompt.strCaption = pszCaption ? pszCaption : AfxGetAppName();
    prompt.nType = nType;
    prompt.hOwner = AfxGetModalOwner(m_hWnd);
    return AfxShowMessageBox(prompt);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    return OnWindowThread([&] {
        CDataExchange dx(this, bSaveAndValidate);
        const bool bOuterLock = m_bLockNotify;
        m_bLockNotify = true;
        BOOL bOk = FALSE;
        try {
            DoDataExchange(&dx);
            bOk = TRUE;
        } catch (const CDataExchange::Failure&) {
            // The user has been told; the dialog stays open.
        }
        m_bLockNotify = bOuterLock;
        return bOk;
    });
}
