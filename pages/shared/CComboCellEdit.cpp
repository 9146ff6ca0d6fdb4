/*
 * Subclassed edit field inside a combo cell's list that passes the keys which end an edit up to
 * the list, and tells the list when it loses focus.
 */
#include "pages/shared/CComboCellEdit.h"
#include "pages/shared/CComboCellList.h"

namespace {

// The child id under which CComboCellList subclasses this edit; only an edit with this id forwards
// Ctrl-navigation keys.
const int kComboEditId = 1001;

bool IsCtrlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

} // namespace

BOOL CComboCellEdit::PreTranslateMessage(MSG* pMsg)
{
    // Keys reach the edit at once, before any accelerator or dialog key handling.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageA(pMsg);
        // Returning TRUE after dispatching keeps the key from being handled a second time by the
        // normal translation path.
        return TRUE;
    }
    // Alt-key characters are dropped instead of being passed on.
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

LRESULT CComboCellEdit::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    const UINT nKey = static_cast<UINT>(wParam);
    switch (nMsg) {
    case WM_KILLFOCUS: {
        // The base handler runs first so the edit has finished losing focus before the list
        // reports the end of the edit.
        const LRESULT lResult = CEdit::WindowProc(nMsg, wParam, lParam);
        if (auto* pList = dynamic_cast<CComboCellList*>(GetParent()))
            pList->EndEdit();
        return lResult;
    }
    case WM_KEYDOWN:
        // Ctrl with Page Up/Down or an arrow goes to the list's OnKeyDown, which records the key
        // and moves focus out.
        if ((nKey == VK_PRIOR || nKey == VK_NEXT || (nKey >= VK_LEFT && nKey <= VK_DOWN)) && IsCtrlDown() &&
            GetDlgCtrlID() == kComboEditId) {
            GetParent()->SendMessage(nMsg, wParam, lParam);
            return 0;
        }
        break;
    case WM_KEYUP:
        // Escape, Tab and Return go to the list's OnKeyUp, which restores the text on Escape and
        // ends the edit.
        if (nKey == VK_ESCAPE || nKey == VK_TAB || nKey == VK_RETURN) {
            GetParent()->SendMessage(nMsg, wParam, lParam);
            return 0;
        }
        break;
    default:
        break;
    }
    return CEdit::WindowProc(nMsg, wParam, lParam);
}
