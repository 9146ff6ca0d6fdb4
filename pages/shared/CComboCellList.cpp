/*
 * Builds the drop-down list editor placed over a grid cell, and ends the edit on loss of focus, on
 * an accepted entry or on an exit key. Construction creates the window taller than the cell so it
 * can hold m_nNumLines entries. It then fills and sizes the list and selects the cell's text, and
 * for an editable style it subclasses the inner edit and replays the key that started the edit.
 * Exit keys record themselves in m_nLastChar and move focus to the parent, and ending reports the
 * row, column and that key through SendEndLabelEdit. The object deletes itself on PostNcDestroy
 * only once Create has succeeded.
 */
#include "pages/shared/CComboCellList.h"
#include "pages/shared/CGridCellCombo.h"
#include "platform/grid/GridDefs.h"
#include "platform/mfc/CBrush.h"
#include "platform/mfc/CClientDC.h"
#include "platform/mfc/CGdiSelection.h"
#include <algorithm>

namespace {

const int kComboEditId = 1001;

// The high bit of GetKeyState marks the key as held down.
bool IsCtrlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

bool IsExitKey(UINT nChar)
{
    return nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_LEFT || nChar == VK_UP || nChar == VK_RIGHT ||
           nChar == VK_DOWN;
}

} // namespace

BEGIN_MESSAGE_MAP(CComboCellList, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CComboCellList::CComboCellList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                               COLORREF crFore, COLORREF crBack, CStringArray& Items, CString sInitText,
                               UINT nFirstChar)
    : m_nNumLines(4), m_strInitText(sInitText), m_nRow(nRow), m_nCol(nColumn), m_nLastChar(0),
      m_bExitOnArrows(FALSE), m_crForeClr(crFore), m_crBackClr(crBack)
{
    // Example: a 20-pixel cell with four lines and a 17-pixel scroll bar gives a dropped bottom 97
    // pixels below the cell's bottom.
    const int nHeight = rect.Height();
    CRect rcDropped(rect);
    rcDropped.bottom = rect.bottom + m_nNumLines * nHeight + ::GetSystemMetrics(SM_CYHSCROLL);
    // On failure m_bDeletesItself stays FALSE, so IsOpen reports it and the caller deletes the
    // object.
    if (!Create(dwStyle | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL, rcDropped, pParent, nID))
        return;
    m_bDeletesItself = TRUE;

    for (INT_PTR i = 0; i < Items.GetSize(); ++i)
        AddString(Items[i]);
    SetFont(pParent->GetFont());
    SetItemHeight(-1, nHeight);

    // The width is measured after the items and the font are set, since DroppedWidth measures the
    // listed texts in the window's font.
    SetDroppedWidth(DroppedWidth());
    SetHorizontalExtent(0);

    // The first entry equal to the cell text becomes the selection; a text not in the list is
    // placed in the window text as it stands.
    int nMatch = -1;
    for (INT_PTR i = 0; i < Items.GetSize() && nMatch < 0; ++i)
        if (Items[i] == sInitText)
            nMatch = static_cast<int>(i);
    if (nMatch >= 0)
        SetCurSel(nMatch);
    else
        SetWindowText(sInitText);

    ShowDropDown(TRUE);

    // A drop-down-list style has no edit child, so there is nothing to subclass and no key to
    // replay.
    if ((dwStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
        SetFocus();
        return;
    }
    m_edit.SubclassDlgItem(kComboEditId, this);
    SetFocus();
    const int nLength = sInitText.GetLength();
    // A mouse click or Return puts the caret after the text, and Backspace does the same and then
    // deletes the last character. Navigation keys select the whole text. Any other key selects all
    // and is replayed, so it replaces the text.
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        m_edit.SetSel(nLength, -1);
        break;
    case VK_BACK:
        m_edit.SetSel(nLength, -1);
        SendMessage(WM_CHAR, nFirstChar, 0);
        break;
    case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        m_edit.SetSel(0, -1);
        break;
    default:
        m_edit.SetSel(0, -1);
        SendMessage(WM_CHAR, nFirstChar, 0);
        break;
    }
}

int CComboCellList::DroppedWidth()
{
    CClientDC dc(this);
    CGdiSelection font(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    const HDC hdc = dc;
    // Width of the widest entry, in pixels of the list's own font.
    int nWidest = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CString strEntry;
        GetLBText(i, strEntry);
        SIZE size = {0, 0};
        ::GetTextExtentPoint32A(hdc, strEntry, strEntry.GetLength(), &size);
        nWidest = std::max<int>(nWidest, size.cx);
    }
    SIZE sizeZero = {0, 0};
    ::GetTextExtentPoint32A(hdc, "0", 1, &sizeZero);
    // Example: widest 90, scroll bar 17 and "0" 7 gives 114; a widest entry of 190 would give 214,
    // capped at kMaxDroppedWidth (200).
    return std::min(nWidest + ::GetSystemMetrics(SM_CXVSCROLL) + static_cast<int>(sizeZero.cx), kMaxDroppedWidth);
}

void CComboCellList::EndEdit()
{
    // m_nLastChar tells the receiver which key ended the edit; it is 0 when focus simply moved
    // away.
    SendEndLabelEdit(*this, m_nRow, m_nCol, m_nLastChar);
}

// A choice made with the mouse reaches the edit field only after this
// notification: the edit ends with the chosen entry's own text.
void CComboCellList::OnSelEndOk()
{
    // Only a real entry is published; with none current there is no text to give.
    const int nIndex = GetCurSel();
    if (nIndex < 0) {
        EndEdit();
        return;
    }
    CString strEntry;
    GetLBText(nIndex, strEntry);
    // These globals are read by CGridCellCombo::FetchLastSelection; the flag is set here and
    // nowhere in the shown code cleared.
    g_strLastComboText = strEntry;
    g_bComboSelected = 1;
    SendEndLabelEdit(*this, m_nRow, m_nCol, m_nLastChar, strEntry);
}

void CComboCellList::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    // Focus moving to the combo itself is not the end of the edit.
    if (pNewWnd && pNewWnd->GetSafeHwnd() == m_hWnd)
        return;
    // Only the drop-down-list style ends here; with an edit child, the end comes from the edit's
    // WM_KILLFOCUS.
    if ((GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST)
        EndEdit();
}

void CComboCellList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Arrow and page keys leave the list only with Ctrl held or when m_bExitOnArrows is set;
    // otherwise they move the selection.
    if (IsExitKey(nChar) && (IsCtrlDown() || m_bExitOnArrows)) {
        // The key is stored before focus moves, because moving focus leads to EndEdit, which
        // reports it.
        m_nLastChar = nChar;
        GetParent()->SetFocus();
        return;
    }
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CComboCellList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Escape puts back the text the edit began with before focus leaves.
    if (nChar == VK_ESCAPE)
        SetWindowText(m_strInitText);
    if (nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE) {
        m_nLastChar = nChar;
        GetParent()->SetFocus();
        return;
    }
    CComboBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

UINT CComboCellList::OnGetDlgCode()
{
    // Asks for every key, so Tab, Return and Escape reach the list instead of dialog navigation.
    return DLGC_WANTALLKEYS;
}

HBRUSH CComboCellList::CtlColor(CDC* pDC, UINT)
{
    // One brush for the whole run, in the colour of the first list that paints.
    static CBrush s_brushBack(m_crBackClr);
    pDC->SetTextColor(m_crForeClr);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(s_brushBack.GetSafeHandle());
}

// A window that failed to come into being must not take its object with it:
// the constructor is still running, and its caller deletes the object.
void CComboCellList::PostNcDestroy()
{
    if (m_bDeletesItself)
        delete this;
}
