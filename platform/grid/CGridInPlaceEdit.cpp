#include "platform/grid/CGridInPlaceEdit.h"
#include "platform/grid/GridDefs.h"

namespace {

// Whether a key ends the edit, with Ctrl held or not.
bool IsEndKey(UINT nKey, bool bCtrl)
{
    switch (nKey) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        return true;
    case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        return bCtrl;
    default:
        return false;
    }
}

} // namespace

CGridInPlaceEdit::CGridInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                                   const CString& strInitText, UINT nFirstChar)
    : m_nRow(nRow), m_nCol(nCol), m_strInitText(strInitText), m_bDigitsOnly((dwStyle & ES_NUMBER) != 0)
{
    if (!Create(dwStyle | WS_CHILD | WS_VISIBLE, rect, pParent, nID))
        return;
    m_bDeletesItself = true;
    SendMessage(WM_SETFONT, pParent->SendMessage(WM_GETFONT), 0);
    SetWindowText(strInitText);
    SetFocus();
    const int nLength = strInitText.GetLength();
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        SetSel(nLength, -1);
        break;
    case VK_BACK:
        SetSel(nLength, -1);
        SendMessage(WM_CHAR, nFirstChar, 0);
        break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        SetSel(0, -1);
        break;
    default:
        // A typed character replaces the text.
        SetSel(0, -1);
        SendMessage(WM_CHAR, nFirstChar, 0);
        break;
    }
}

void CGridInPlaceEdit::FinishWith(UINT nKey)
{
    if (nKey == VK_ESCAPE)
        SetWindowText(m_strInitText);
    m_nLastChar = nKey;
    // Losing the focus ends the edit.
    GetParent()->SetFocus();
}

void CGridInPlaceEdit::EndEdit()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    SendEndLabelEdit(*this, m_nRow, m_nCol, m_nLastChar);
}

LRESULT CGridInPlaceEdit::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN: {
        const UINT nKey = static_cast<UINT>(wParam);
        const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (IsEndKey(nKey, bCtrl)) {
            FinishWith(nKey);
            return 0;
        }
        break;
    }
    case WM_CHAR: {
        const UINT nChar = static_cast<UINT>(wParam);
        // Their key-down has already ended the edit.
        if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE)
            return 0;
        // A number cell takes digits and editing keys only, typed or pasted.
        if (m_bDigitsOnly && nChar >= 32 && (nChar < '0' || nChar > '9')) {
            ::MessageBeep(MB_OK);
            return 0;
        }
        break;
    }
    case WM_PASTE:
        if (m_bDigitsOnly)
            return 0;
        break;
    case WM_KILLFOCUS: {
        const LRESULT lResult = CEdit::WindowProc(nMsg, wParam, lParam);
        EndEdit();
        return lResult;
    }
    default:
        break;
    }
    return CEdit::WindowProc(nMsg, wParam, lParam);
}

// A window that failed to come into being must not take its object with it:
// the constructor is still running, and its caller deletes the object.
void CGridInPlaceEdit::PostNcDestroy()
{
    if (m_bDeletesItself)
        delete this;
}
