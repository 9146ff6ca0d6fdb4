#pragma once
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CString.h"
#include <atomic>
#include <functional>
#include <type_traits>
#include <windows.h>

class CCreateContext;
class CDataExchange;
class CMenu;

// A window of the program: a view of an HWND plus the dispatch of its messages
// to the message map. The object does not own the window's lifetime beyond
// this: a bound window outliving its object is destroyed with it.
//
// Every operation may be called from any thread. Ones that Windows ties to the
// window's own thread are carried there (a sent message, which the window's
// thread serves inside any message loop it runs, modal ones included).
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // The object bound to the window, or a shared non-owning view of it.
    static CWnd* FromHandle(HWND hWnd);
    // The object bound to the window, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);

    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    // Creation; a child is always created on its parent's thread.
    virtual BOOL Create(LPCSTR pszClassName, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR pszClassName, LPCSTR pszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID pParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR pszClassName, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID pParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual BOOL DestroyWindow();

    // Binding an existing window (a dialog's control) to this object.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Dispatch.
    virtual LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
    LRESULT Default();
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification the parent passes back to this control; TRUE when handled here.
    virtual BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to the target window and its parents up to hWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual void PostNcDestroy() {}

    // Runs f on the window's thread and returns its result.
    template <class F>
    auto OnWindowThread(F&& f) const -> decltype(f());

    // Data exchange with the controls (dialogs, and windows that want it).
    virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Operations.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT prc, BOOL bRepaint = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT prc, BOOL bErase = TRUE);
    BOOL RedrawWindow(LPCRECT prcUpdate = nullptr, HRGN hRgnUpdate = nullptr,
                      UINT nFlags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    void UpdateWindow();
    // Whether the window and its children draw; turning it on again repaints nothing by itself.
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, bRedraw); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void GetClientRect(LPRECT prc) const { ::GetClientRect(m_hWnd, prc); }
    void GetWindowRect(LPRECT prc) const { ::GetWindowRect(m_hWnd, prc); }
    void ScreenToClient(LPPOINT ppt) const { ::ScreenToClient(m_hWnd, ppt); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    void SetWindowText(LPCSTR pszText);
    void GetWindowText(CString& str) const;
    CWnd* SetFocus();
    CWnd* SetCapture();
    LRESULT SendMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, nMsg, wParam, lParam);
    }
    BOOL PostMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, nMsg, wParam, lParam);
    }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC pfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgItemText(int nID, LPCSTR pszText);
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    void DragAcceptFiles(BOOL bAccept = TRUE);
    BOOL SetMenu(CMenu* pMenu);

    // For AfxHandleViews.
    void AttachView(HWND hWnd) { m_hWnd = hWnd; }
    void DetachView() { m_hWnd = nullptr; }

    std::atomic<HWND> m_hWnd{nullptr};

protected:
    // Message handlers whose default is the window's own processing.
    int OnCreate(LPCREATESTRUCTA pCreateStruct);
    void OnSize(UINT nType, int cx, int cy) { (void)nType; (void)cx; (void)cy; Default(); }
    void OnDestroy() { Default(); }
    void OnMouseMove(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnLButtonDown(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnLButtonUp(UINT nFlags, CPoint point) { (void)nFlags; (void)point; Default(); }
    void OnKillFocus(CWnd* pNewWnd) { (void)pNewWnd; Default(); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; Default(); }
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar; (void)nRepCnt; (void)nFlags; Default(); }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

    // Set while UpdateData runs: control notifications are not acted on then.
    bool m_bLockNotify = false;

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK AfxCbtHook(int, WPARAM, LPARAM);
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;

    void Bind(HWND hWnd);
    void Unbind();
    BOOL NeedsOwnThread() const;
    static void RunOnThreadOf(HWND hWnd, const std::function<void()>& call);

    WNDPROC m_pfnSuper = nullptr;
};

template <class F>
auto CWnd::OnWindowThread(F&& f) const -> decltype(f())
{
    using Result = decltype(f());
    if (!NeedsOwnThread())
        return f();
    if constexpr (std::is_void_v<Result>) {
        RunOnThreadOf(m_hWnd, [&] { f(); });
    } else {
        Result result{};
        RunOnThreadOf(m_hWnd, [&] { result = f(); });
        return result;
    }
}

// Registers (once) a window class served by the framework's window procedure.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                           HICON hIcon = nullptr);

// Registers the common control classes (progress, IP address, tree, status bar).
void AfxInitCommonControls();

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

#define AFX_WND_HANDLER(message, body) {static_cast<UINT>(message), 0, 0, 0, AFX_HANDLER(body)},
#define AFX_POINT_ARG CPoint(static_cast<short>(LOWORD(call.lParam)), static_cast<short>(HIWORD(call.lParam)))
#define AFX_KEY_ARGS static_cast<UINT>(call.wParam), static_cast<UINT>(LOWORD(call.lParam)), static_cast<UINT>(HIWORD(call.lParam))
#define AFX_DC_ARG CDC::FromHandle(reinterpret_cast<HDC>(call.wParam))

#define ON_WM_CREATE() AFX_WND_HANDLER(WM_CREATE, return pThis->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(call.lParam));)
#define ON_WM_SIZE() AFX_WND_HANDLER(WM_SIZE, pThis->OnSize(static_cast<UINT>(call.wParam), static_cast<short>(LOWORD(call.lParam)), static_cast<short>(HIWORD(call.lParam))); return 0;)
#define ON_WM_PAINT() AFX_WND_HANDLER(WM_PAINT, pThis->OnPaint(); return 0;)
#define ON_WM_ERASEBKGND() AFX_WND_HANDLER(WM_ERASEBKGND, return pThis->OnEraseBkgnd(AFX_DC_ARG);)
#define ON_WM_TIMER() AFX_WND_HANDLER(WM_TIMER, pThis->OnTimer(static_cast<UINT_PTR>(call.wParam)); return 0;)
#define ON_WM_CLOSE() AFX_WND_HANDLER(WM_CLOSE, pThis->OnClose(); return 0;)
#define ON_WM_DESTROY() AFX_WND_HANDLER(WM_DESTROY, pThis->OnDestroy(); return 0;)
#define ON_WM_GETMINMAXINFO() AFX_WND_HANDLER(WM_GETMINMAXINFO, pThis->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)); return 0;)
#define ON_WM_MOUSEMOVE() AFX_WND_HANDLER(WM_MOUSEMOVE, pThis->OnMouseMove(static_cast<UINT>(call.wParam), AFX_POINT_ARG); return 0;)
#define ON_WM_LBUTTONDOWN() AFX_WND_HANDLER(WM_LBUTTONDOWN, pThis->OnLButtonDown(static_cast<UINT>(call.wParam), AFX_POINT_ARG); return 0;)
#define ON_WM_LBUTTONUP() AFX_WND_HANDLER(WM_LBUTTONUP, pThis->OnLButtonUp(static_cast<UINT>(call.wParam), AFX_POINT_ARG); return 0;)
#define ON_WM_KILLFOCUS() AFX_WND_HANDLER(WM_KILLFOCUS, pThis->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return 0;)
#define ON_WM_SETFOCUS() AFX_WND_HANDLER(WM_SETFOCUS, pThis->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return 0;)
#define ON_WM_KEYDOWN() AFX_WND_HANDLER(WM_KEYDOWN, pThis->OnKeyDown(AFX_KEY_ARGS); return 0;)
#define ON_WM_KEYUP() AFX_WND_HANDLER(WM_KEYUP, pThis->OnKeyUp(AFX_KEY_ARGS); return 0;)
#define ON_WM_GETDLGCODE() AFX_WND_HANDLER(WM_GETDLGCODE, return pThis->OnGetDlgCode();)
#define ON_WM_CTLCOLOR_REFLECT() AFX_WND_HANDLER(WM_REFLECT_BASE + WM_CTLCOLOR, return reinterpret_cast<LRESULT>(pThis->CtlColor(AFX_DC_ARG, call.nMsg - WM_CTLCOLORMSGBOX));)
#define ON_WM_SETCURSOR() AFX_WND_HANDLER(WM_SETCURSOR, return pThis->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), LOWORD(call.lParam), HIWORD(call.lParam));)
#define ON_WM_CAPTURECHANGED() AFX_WND_HANDLER(WM_CAPTURECHANGED, pThis->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam))); return 0;)
#define ON_WM_INITMENUPOPUP() AFX_WND_HANDLER(WM_INITMENUPOPUP, pThis->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.wParam)), LOWORD(call.lParam), static_cast<BOOL>(HIWORD(call.lParam))); return 0;)
#define ON_WM_MENUSELECT() AFX_WND_HANDLER(WM_MENUSELECT, pThis->OnMenuSelect(LOWORD(call.wParam), HIWORD(call.wParam), reinterpret_cast<HMENU>(call.lParam)); return 0;)
