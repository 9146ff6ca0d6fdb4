#pragma once
#include "platform/grid/CGridCtrl.h"
#include <type_traits>

// Shared by the source files of the grid window only; not for its users.
namespace GridCtrlInternals {

// Starts the edit of the next cell after a Ctrl+arrow; the grid's class owns the WM_USER range.
inline constexpr UINT kContinueEdit = WM_USER + 0x701;
inline constexpr UINT kRunQueued = WM_USER + 0x702;
inline constexpr UINT_PTR kRefreshTimer = 0x4701;
inline constexpr int kMinColumnWidth = 2 * CGridCellBase::kTextMargin + 1;

inline bool IsShiftDown()
{
    return (GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

} // namespace GridCtrlInternals

// Each source file of the grid instantiates these with its own calls.
template <class F>
auto CGridCtrl::Change(F f) -> decltype(f())
{
    using Result = decltype(f());
    HWND hWnd = m_hWnd;
    if (hWnd && ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId()) {
        Queue([f]() mutable { f(); });
        if constexpr (!std::is_void_v<Result>)
            return Result(TRUE);
        else
            return;
    }
    RunQueued();
    DepthGuard guard(m_nDepth);
    return f();
}

template <class F>
auto CGridCtrl::Ask(F f) const -> decltype(f())
{
    return OnWindowThread([&] {
        const_cast<CGridCtrl*>(this)->RunQueued();
        DepthGuard guard(m_nDepth);
        return f();
    });
}
