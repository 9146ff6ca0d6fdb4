/*
 * Provides a test window that records grid click notifications, and a spy that logs end-of-edit
 * notifications. GridTestParent keeps its this pointer in the window's user data, which WndProc
 * reads back. EndEditSpy replaces a window's procedure with SpyProc, finds itself through a window
 * property, and passes every message on to the procedure it replaced.
 */
#include "support/GridTestParent.h"

namespace {

const char kParentClass[] = "KT47GridTestParent";
const char kSpyProperty[] = "KT47EndEditSpy";

} // namespace

GridTestParent::GridTestParent(int nWidth, int nHeight)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = kParentClass;
    wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
    ::RegisterClassA(&wc);
    m_hWnd = ::CreateWindowA(kParentClass, "grid test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             nWidth, nHeight, nullptr, nullptr, wc.hInstance, this);
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

GridTestParent::~GridTestParent()
{
    ::SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    ::DestroyWindow(m_hWnd);
    // Runs the messages that the destruction left in the queue.
    PumpMessages();
}

void GridTestParent::PumpMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

LRESULT CALLBACK GridTestParent::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pThis = reinterpret_cast<GridTestParent*>(::GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    // Every WM_NOTIFY returns 0 without going to DefWindowProc. Only clicks and right-clicks are
    // recorded, with the sender's id and the grid's row and column.
    if (nMsg == WM_NOTIFY && pThis) {
        const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        if (pHdr->code == NM_CLICK || pHdr->code == NM_RCLICK) {
            const auto* pView = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
            pThis->m_aClicks.push_back({pHdr->code, pHdr->idFrom, pView->iRow, pView->iColumn});
        }
        return 0;
    }
    return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

EndEditSpy::EndEditSpy(HWND hWnd) : m_hWnd(hWnd)
{
    ::SetPropA(hWnd, kSpyProperty, this);
    // The property is set before the swap, so SpyProc finds the object on the first message. The
    // returned old procedure is kept for forwarding and for restoring.
    m_pfnOriginal = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SpyProc)));
}

EndEditSpy::~EndEditSpy()
{
    // If the window is already gone, there is nothing to restore.
    if (::IsWindow(m_hWnd)) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnOriginal));
        ::RemovePropA(m_hWnd, kSpyProperty);
    }
}

LRESULT CALLBACK EndEditSpy::SpyProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pThis = static_cast<EndEditSpy*>(::GetPropA(hWnd, kSpyProperty));
    // The notification is read before the original procedure handles it; every message is then
    // passed on unchanged, and its result is returned.
    if (nMsg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == GVN_ENDLABELEDIT) {
        const auto* pInfo = reinterpret_cast<const GV_DISPINFO*>(lParam);
        pThis->m_aReports.push_back({pInfo->item.row, pInfo->item.col, pInfo->item.strText, pInfo->item.lParam});
    }
    return ::CallWindowProcA(pThis->m_pfnOriginal, hWnd, nMsg, wParam, lParam);
}
