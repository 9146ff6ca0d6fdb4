#pragma once
#include <atomic>
#include <windows.h>

class CWnd;

// The application's main window, as a pointer the program assigns and uses.
// Workers only ever read its handle, kept apart, so that no thread touches the
// window object while the user-interface thread deletes it.
class CMainWndPointer
{
public:
    CMainWndPointer& operator=(CWnd* pWnd);
    operator CWnd*() const { return m_pWnd.load(); }
    CWnd* operator->() const { return m_pWnd.load(); }
    HWND GetSafeHwnd() const { return m_hWnd.load(); }
    // From the window's binding: the handle of the object that is the main window.
    void OnBound(const CWnd* pWnd, HWND hWnd);

private:
    std::atomic<CWnd*> m_pWnd{nullptr};
    std::atomic<HWND> m_hWnd{nullptr};
};
