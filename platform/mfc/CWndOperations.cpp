/*
 * Window operations for CWnd, each a thin wrapper over the matching Win32 call or message.
 * Operations that change the window's state, painting, focus, capture, timers, menus,
 * drag-and-drop and data exchange go through OnWindowThread. That runs the call directly on the
 * window's own thread, and otherwise sends it there and waits. Text, font and dialog-item calls
 * act from the caller's thread. Lambdas capture by reference, which holds because the caller
 * always waits.
 */
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/AfxOwner.h"
#include "platform/mfc/AfxUserPrompt.h"
#include "platform/mfc/AfxResource.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWnd.h"
#include <shellapi.h>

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
            // Falls back to the work area, which excludes the taskbar, of the nearest monitor, or
            // the primary one when there is none.
            MONITORINFO mi = {sizeof mi, {}, {}, 0};
            ::GetMonitorInfoA(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
            rcArea = mi.rcWork;
        }
        RECT rcWindow = {};
        ::GetWindowRect(m_hWnd, &rcWindow);
        const int cx = rcWindow.right - rcWindow.left;
        const int cy = rcWindow.bottom - rcWindow.top;
        // For an area of {0, 0, 1920, 1040} and a 400 by 300 window: x = (1920 - 400) / 2 = 760, y
        // = (1040 - 300) / 2 = 370.
        const int x = (rcArea.left + rcArea.right - cx) / 2;
        const int y = (rcArea.top + rcArea.bottom - cy) / 2;
        ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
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
    // The buffer holds the length plus the terminator. ReleaseBuffer takes the count actually
    // copied, which may be shorter if the text changed between the two calls.
    const int nCopied = ::GetWindowTextA(m_hWnd, str.GetBuffer(nLength + 1), nLength + 1);
    str.ReleaseBuffer(nCopied);
}

CWnd* CWnd::SetFocus()
{
    // The previous focus window comes back as a handle and is wrapped on the caller's thread.
    return FromHandle(OnWindowThread([this] { return ::SetFocus(m_hWnd); }));
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(OnWindowThread([this] { return ::SetCapture(m_hWnd); }));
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

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    OnWindowThread([&] { ::DragAcceptFiles(m_hWnd, bAccept); });
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    HMENU hMenu = pMenu ? pMenu->GetSafeHmenu() : nullptr;
    // The handle is taken on the caller's thread; only ::SetMenu runs on the window's thread.
    return OnWindowThread([&] { return ::SetMenu(m_hWnd, hMenu); });
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    return OnWindowThread([&] {
        CDataExchange dx(this, bSaveAndValidate);
        const bool bOuterLock = m_bLockNotify;
        // Saved and restored rather than cleared, so a nested UpdateData does not unlock the outer
        // one early.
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
