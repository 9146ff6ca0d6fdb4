/*
 * Keeps the main window's pointer with its HWND; OnBound fills in the HWND once that same window
 * gets its handle.
 */
#include "platform/mfc/CMainWndPointer.h"
#include "platform/mfc/CWnd.h"

CMainWndPointer& CMainWndPointer::operator=(CWnd* pWnd)
{
    m_pWnd = pWnd;
    m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    return *this;
}

void CMainWndPointer::OnBound(const CWnd* pWnd, HWND hWnd)
{
    if (pWnd && m_pWnd.load() == pWnd)
        m_hWnd = hWnd;
}
