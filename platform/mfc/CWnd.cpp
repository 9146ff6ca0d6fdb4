/*
 * Binds each window to one CWnd object and routes its messages into the message map. CreateEx
 * installs a CBT hook on its own thread so the object is bound, and its window procedure replaced
 * by AfxWndProc, when the system creates the window. The handle-to-object map is shared by all
 * threads under a reader-writer lock. AfxWndProc records the message in a thread-local so Default
 * can replay it, then calls WindowProc and OnWndMsg. OnWndMsg offers commands, notifications,
 * owner drawing and colours to the child's object before the map lookup. Calls from other threads
 * reach the window's thread as a sent registered message carrying a std::function.
 */
#include "platform/mfc/CWnd.h"
#include "platform/mfc/AfxHandleViews.h"
#include "platform/mfc/CMenu.h"
#include "platform/mfc/CWinApp.h"
#include <commctrl.h>
#include <cstdio>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <string>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The object bound to each window of the process, by its handle. A window
// property would serve, but under Wine every property lookup is a round trip
// to the Wine server, and dispatching any message needs one. Never destroyed:
// windows are unbound during static destruction too.
std::shared_mutex& BindingLock()
{
    static auto* s_pLock = new std::shared_mutex;
    return *s_pLock;
}

std::unordered_map<HWND, CWnd*>& Bindings()
{
    // Written only under the unique lock of BindingLock, by Bind and Unbind; every lookup takes
    // the shared lock, so dispatch on many threads does not serialise.
    static auto* s_pBindings = new std::unordered_map<HWND, CWnd*>;
    return *s_pBindings;
}

// The message being dispatched on this thread, for Default().
struct CurrentMessage
{
    HWND hWnd;
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};
// Points into AfxWndProc's stack frame. The outer value is restored after each dispatch, so after
// a nested message (one sent while a handler runs) Default sees the outer message again.
thread_local CurrentMessage* t_pCurrentMessage = nullptr;

// The object waiting for the window that CreateEx is about to create, and
// what that window is created with.
thread_local CWnd* t_pWndInit = nullptr;
// Both are set only around CreateWindowExA in CreateEx and cleared right after it, whether or not
// the hook matched.
thread_local const CREATESTRUCTA* t_pCreateInit = nullptr;

bool SameClass(LPCSTR pszA, LPCSTR pszB)
{
    // Atom class names compare by value; string names compare case-insensitively, as Windows
    // compares class names.
    if (IS_INTRESOURCE(pszA) || IS_INTRESOURCE(pszB))
        return pszA == pszB;
    return ::lstrcmpiA(pszA, pszB) == 0;
}

// The system may create windows of its own first (an input method window
// along with a thread's first top-level window); only ours is bound.
bool IsTheWindowAwaited(const CREATESTRUCTA* pcs)
{
    // Compares parent, menu or ID, create parameter and class against the final CREATESTRUCTA from
    // CreateEx. With no CreateEx in progress on this thread, pInit is null and nothing matches.
    const CREATESTRUCTA* pInit = t_pCreateInit;
    return pInit && pcs && pcs->hwndParent == pInit->hwndParent && pcs->hMenu == pInit->hMenu &&
           pcs->lpCreateParams == pInit->lpCreateParams && SameClass(pcs->lpszClass, pInit->lpszClass);
}

UINT InvokeMessage()
{
    // Registered once per process on first use. The same name gives the same number on every
    // thread, so the sender and AfxWndProc agree; lParam carries the address of a
    // std::function<void()>.
    static const UINT s_nMessage = ::RegisterWindowMessageA("KT47.RunOnWindowThread");
    return s_nMessage;
}

bool IsCtlColor(UINT nMsg)
{
    // The WM_CTLCOLOR messages are contiguous from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC, so one
    // range test catches every one of them.
    return nMsg >= WM_CTLCOLORMSGBOX && nMsg <= WM_CTLCOLORSTATIC;
}

} // namespace

CWnd::CWnd() = default;

// Virtual calls made while ~CWnd runs resolve to CWnd's own versions, so a derived PostNcDestroy
// or WindowProc is not reached from here. A view from FromHandle is not in the map and leaves its
// window alone.
CWnd::~CWnd()
{
    // A window must not outlive the object its messages are dispatched to.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Normally WM_NCDESTROY has already unbound the object inside DestroyWindow. This second check
    // only unbinds when the object is still bound afterwards.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        Unbind();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    // Shared lock: lookups from many threads proceed together, and only Bind and Unbind take it
    // exclusively.
    std::shared_lock<std::shared_mutex> lock(BindingLock());
    const auto found = Bindings().find(hWnd);
    return found == Bindings().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    // Only reached for windows with no bound object. The caller does not own the result, and the
    // heap-allocated holder is never freed.
    static auto* s_views = new AfxHandleViews<CWnd, HWND>([](HWND h) { return ::IsWindow(h) != FALSE; });
    return s_views->Get(hWnd);
}

void CWnd::Bind(HWND hWnd)
{
    m_hWnd = hWnd;
    {
        // The map entry goes in before the window procedure is swapped. When called from the CBT
        // hook, the first message to reach AfxWndProc therefore already finds its object.
        std::unique_lock<std::shared_mutex> lock(BindingLock());
        Bindings()[hWnd] = this;
    }
    // Each bind and unbind is reported to the application's m_pMainWnd, with a null handle on
    // unbind.
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_pMainWnd.OnBound(this, hWnd);
    const auto pfnCurrent = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
    // If the window already runs AfxWndProc, m_pfnSuper stays null and DefWindowProc uses
    // ::DefWindowProcA instead of recursing into AfxWndProc. A class from AfxRegisterWndClass
    // saves ::DefWindowProcA here; a standard control saves its class procedure.
    if (pfnCurrent != AfxWndProc) {
        m_pfnSuper = pfnCurrent;
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc));
    }
}

void CWnd::Unbind()
{
    // The atomic exchange lets only one caller see the handle and do the rest, so the destructor
    // and WM_NCDESTROY can both call Unbind.
    HWND hWnd = m_hWnd.exchange(nullptr);
    if (!hWnd)
        return;
    if (CWinApp* pApp = AfxGetApp())
        pApp->m_pMainWnd.OnBound(this, nullptr);
    {
        std::unique_lock<std::shared_mutex> lock(BindingLock());
        Bindings().erase(hWnd);
    }
    // Restoring the saved procedure leaves a subclassed control working after its object is gone.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
}

namespace {

// The window that runs calls for hWnd's thread: hWnd itself or the nearest
// parent of the same thread that the framework serves.
HWND InvokeTarget(HWND hWnd)
{
    const DWORD dwThread = ::GetWindowThreadProcessId(hWnd, nullptr);
    // Climbs parents only while they belong to hWnd's thread. For example, an unbound edit inside
    // a bound dialog on the same thread yields the dialog. Returns null when no bound window is
    // found.
    for (HWND hCandidate = hWnd; hCandidate; hCandidate = ::GetParent(hCandidate)) {
        if (::GetWindowThreadProcessId(hCandidate, nullptr) != dwThread)
            break;
        if (CWnd::FromHandlePermanent(hCandidate))
            return hCandidate;
    }
    return nullptr;
}

} // namespace

BOOL CWnd::NeedsOwnThread() const
{
    HWND hWnd = m_hWnd;
    // False for a null handle, on the window's own thread, or when no bound window of that thread
    // can take the message. In each of these cases OnWindowThread runs the call directly.
    return hWnd && ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId() && InvokeTarget(hWnd);
}

void CWnd::RunOnThreadOf(HWND hWnd, const std::function<void()>& call)
{
    // Sent, not posted: the caller waits, as for any SendMessage, and the
    // window's thread serves it even inside a modal loop.
    if (HWND hTarget = InvokeTarget(hWnd))
        ::SendMessageA(hTarget, InvokeMessage(), 0, reinterpret_cast<LPARAM>(&call));
}

LRESULT CALLBACK AfxCbtHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND comes before the new window (wParam) receives any message. t_pWndInit is
    // cleared before Bind, so a window created by the object's own handlers is not bound to it
    // too.
    if (nCode == HCBT_CREATEWND && t_pWndInit &&
        IsTheWindowAwaited(reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs)) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->Bind(reinterpret_cast<HWND>(wParam));
    }
    // Always chains, whether or not the window was ours.
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    // Handled before the current-message bookkeeping, so Default inside the call sees the outer
    // message. An exception from the call is swallowed, and the sender gets 0.
    if (nMsg == InvokeMessage() && lParam) {
        try {
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
        } catch (...) {
        }
        return 0;
    }

    // Saved and restored around the dispatch, so each nested message on this thread sees its own
    // message in Default.
    CurrentMessage current = {hWnd, nMsg, wParam, lParam};
    CurrentMessage* pOuter = t_pCurrentMessage;
    t_pCurrentMessage = &current;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (...) {
        // Nothing may unwind into Windows' own frames.
        lResult = 0;
    }
    t_pCurrentMessage = pOuter;

    // Checked again because the handler may have unbound or rebound the window. Unbind comes first
    // since nothing of pWnd may be touched once PostNcDestroy has run.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        pWnd->Unbind();
        pWnd->PostNcDestroy();   // may delete the object
    }
    return lResult;
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex s_lock;
    static auto* s_names = new std::set<std::string>;
    char szName[128];
    // The name encodes all four arguments (style in hex, handles as pointers), so calls with equal
    // arguments get the same name and a single registration.
    std::snprintf(szName, sizeof szName, "KT47:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    std::lock_guard<std::mutex> lock(s_lock);
    // Returned pointers stay valid for the life of the process: set nodes never move and the set
    // is never freed.
    auto found = s_names->find(szName);
    if (found != s_names->end())
        return found->c_str();
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcA;   // replaced by AfxWndProc when a window is bound
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = szName;
    // A class of this name already known to Windows counts as success. Any other failure returns
    // null without recording the name, so a later call tries again.
    if (!::RegisterClassA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return s_names->insert(szName).first->c_str();
}

void AfxInitCommonControls()
{
    static std::once_flag s_once;
    // Concurrent first callers wait for the one initialisation; later calls only check the flag.
    std::call_once(s_once, [] {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_INTERNET_CLASSES | ICC_PROGRESS_CLASS |
                                                    ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
    });
}

BOOL CWnd::Create(LPCSTR pszClassName, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // Adds WS_CHILD and passes pContext on as pParam, which becomes lpCreateParams.
    return CreateEx(0, pszClassName, pszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR pszClassName, LPCSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID pParam)
{
    // Rectangle {10, 20, 110, 70} becomes x 10, y 20, width 100, height 50. The control ID travels
    // in the HMENU slot, as Windows expects for child windows.
    return CreateEx(dwExStyle, pszClassName, pszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR pszClassName, LPCSTR pszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID pParam)
{
    // A child belongs to its parent's thread, whoever asks for it.
    if (CWnd* pParent = FromHandlePermanent(hWndParent); pParent && pParent->NeedsOwnThread()) {
        // Re-enters CreateEx on the parent's thread, where NeedsOwnThread is false, so the hook,
        // the thread-locals and CreateWindowExA all run there. Reference captures hold because the
        // caller waits.
        return pParent->OnWindowThread([&] {
            return CreateEx(dwExStyle, pszClassName, pszWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent,
                            nIDorHMenu, pParam);
        });
    }

    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = pszClassName;
    cs.lpszName = pszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.lpCreateParams = pParam;
    // PreCreateWindow may rewrite cs. A refusal still runs PostNcDestroy, so an object that
    // deletes itself there is gone when FALSE returns.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxInitCommonControls();

    // The hook is installed for this thread only, after PreCreateWindow, so matching uses the
    // final cs.
    HHOOK hHook = ::SetWindowsHookExA(WH_CBT, AfxCbtHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = this;
    t_pCreateInit = &cs;
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // t_pWndInit still equal to this means the hook never matched, so this object was never bound
    // to any window.
    const bool bNeverBound = t_pWndInit == this;
    t_pWndInit = nullptr;
    t_pCreateInit = nullptr;
    ::UnhookWindowsHookEx(hHook);
    if (!hWnd) {
        // A window that was bound has had its PostNcDestroy already.
        if (bNeverBound)
            PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Default class: double-click messages, arrow cursor and the system window colour. Windows
    // reads a background brush of COLOR_WINDOW + 1 as that system colour.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // ::DestroyWindow fails for a window of another thread, hence the hop; m_hWnd is read on the
    // window's thread.
    return OnWindowThread([this] { return ::DestroyWindow(m_hWnd); });
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Refuses a null handle, an object that already has a window, and a window already bound to
    // any object.
    if (!hWnd || m_hWnd || FromHandlePermanent(hWnd))
        return FALSE;
    Bind(hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    // No control with that ID yields FALSE.
    return hControl ? SubclassWindow(hControl) : FALSE;
}

LRESULT CWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(nMsg, wParam, lParam, &lResult))
        lResult = DefWindowProc(nMsg, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Chains to the procedure that was in place before Bind, else to the system default.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const CurrentMessage* pCurrent = t_pCurrentMessage;
    // Outside any dispatch on this thread there is nothing to replay, and 0 is returned.
    if (!pCurrent)
        return 0;
    return DefWindowProc(pCurrent->nMsg, pCurrent->wParam, pCurrent->lParam);
}

BOOL CWnd::OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (nMsg == WM_COMMAND) {
        // Unhandled commands return FALSE so WindowProc passes them to DefWindowProc; handled ones
        // return 0 to Windows.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (nMsg == WM_NOTIFY) {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (!pHeader)
            return FALSE;
        return OnNotify(wParam, lParam, pResult);
    }
    // Owner drawing and colours belong to the control itself when it wants them.
    HWND hChild = nullptr;
    // For WM_DRAWITEM, wParam is the control ID, and 0 means a menu item, which has no control
    // window.
    if (nMsg == WM_DRAWITEM && wParam != 0)
        hChild = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
    else if (IsCtlColor(nMsg))
        hChild = reinterpret_cast<HWND>(lParam);
    // A combo box's edit field reports through the combo: the nearest object
    // on the way up from the control that wants the message gets it.
    for (HWND hControl = hChild; hControl && hControl != m_hWnd; hControl = ::GetParent(hControl)) {
        CWnd* pControl = FromHandlePermanent(hControl);
        if (pControl && pControl->OnChildNotify(nMsg, wParam, lParam, pResult))
            return TRUE;
        // Owner drawing is offered only to the control itself. Colour messages climb until a
        // window without WS_CHILD is reached.
        if (nMsg == WM_DRAWITEM || !(::GetWindowLongPtrA(hControl, GWL_STYLE) & WS_CHILD))
            break;
    }
    // A combo box's dropped list is no child of it, yet asks the combo for its
    // colours: the combo answers as for its own.
    if (IsCtlColor(nMsg) && hChild && hChild != m_hWnd && !::IsChild(m_hWnd, hChild) &&
        ReflectChildNotify(nMsg, wParam, lParam, pResult))
        return TRUE;

    // Every colour message uses the single WM_CTLCOLOR map entry; the handler sees the real
    // message in call.nMsg.
    const UINT nLookup = IsCtlColor(nMsg) ? static_cast<UINT>(WM_CTLCOLOR) : nMsg;
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nLookup, 0, 0);
    if (!pEntry)
        return FALSE;
    const AFX_CALL call = {nMsg, wParam, lParam, 0, nullptr, pResult};
    *pResult = pEntry->pfn(this, call);
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const int nCode = HIWORD(wParam);
    HWND hControl = reinterpret_cast<HWND>(lParam);
    // A null lParam means a menu or accelerator command; ID 0 is not routed.
    if (!hControl)
        return nID != 0 && OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    // The framework writes control values during UpdateData; their echoes are not user input.
    if (m_bLockNotify)
        return TRUE;
    CWnd* pControl = FromHandlePermanent(hControl);
    // The control's object may handle the command by reflection first; pControl != this keeps a
    // window from reflecting its own command to itself.
    if (pControl && pControl != this && pControl->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    (void)wParam;
    auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
    if (m_bLockNotify)
        return TRUE;
    CWnd* pControl = FromHandlePermanent(pHeader->hwndFrom);
    if (pControl && pControl != this && pControl->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify = {pResult, pHeader};
    // Handlers are keyed by control ID, with the notify code in the low word and WM_NOTIFY in the
    // high word. For example, code NM_CLICK from control 1001 looks up ID 1001 with
    // MAKELONG(NM_CLICK, WM_NOTIFY).
    return OnCmdMsg(static_cast<UINT>(pHeader->idFrom), MAKELONG(pHeader->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(nMsg, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
    // Reflected entries sit at WM_REFLECT_BASE plus the message. Commands narrow by notification
    // code, notifications by NMHDR code.
    if (nMsg == WM_COMMAND)
        pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    else if (nMsg == WM_NOTIFY)
        pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code, 0);
    else if (IsCtlColor(nMsg))
        pEntry = FindMessageEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0);
    else
        pEntry = FindMessageEntry(WM_REFLECT_BASE + nMsg, 0, 0);
    if (!pEntry)
        return FALSE;
    LRESULT lResult = 0;
    // With no result slot from the caller, the handler writes to a local that is then dropped.
    const AFX_CALL call = {nMsg, wParam, lParam, 0, nullptr, pResult ? pResult : &lResult};
    const LRESULT lHandler = pEntry->pfn(this, call);
    if (IsCtlColor(nMsg)) {
        // A control that gives no brush leaves the colours to its parent.
        if (!lHandler)
            return FALSE;
        *pResult = lHandler;
    }
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    (void)pMsg;
    // No preprocessing by default: the message goes on to translation and dispatch.
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Starts at the message's own window. hWndStop is tested after its own offer, so it gets one
    // too; a null hWndStop, or one off the chain, walks to the top.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

int CWnd::OnCreate(LPCREATESTRUCTA pCreateStruct)
{
    (void)pCreateStruct;
    // Windows aborts creation when WM_CREATE returns -1; this passes on whatever default
    // processing returns.
    return static_cast<int>(Default());
}

BOOL CWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage)
{
    (void)pWnd;
    (void)nHitTest;
    (void)nMessage;
    return static_cast<BOOL>(Default());
}

void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    (void)pPopupMenu;
    (void)nIndex;
    (void)bSysMenu;
    Default();
}
