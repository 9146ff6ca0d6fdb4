/*
 * Creates a combo box child window and reads an item's text. The text is read in two steps: first
 * the item's length, then the control writes into a buffer one character larger, which leaves room
 * for the terminator.
 */
#include "platform/mfc/CComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateEx(0, "COMBOBOX", nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& str) const
{
    const int nLength = GetLBTextLen(nIndex);
    // A negative length, such as CB_ERR for an index outside the list, gives an empty string
    // instead of sizing a buffer from it.
    if (nLength < 0) {
        str.Empty();
        return;
    }
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(str.GetBuffer(nLength + 1)));
    str.ReleaseBuffer(nLength);
}
