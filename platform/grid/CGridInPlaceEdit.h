#pragma once
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CString.h"

// The edit box a text cell opens over itself. Tab, Enter, Escape and
// Ctrl+arrow or page keys end it; the grid hears of the end through
// GVN_ENDLABELEDIT with the text and the key, and the box deletes itself.
class CGridInPlaceEdit : public CEdit
{
public:
    CGridInPlaceEdit(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nCol,
                     const CString& strInitText, UINT nFirstChar);

    void EndEdit();
    // Whether its window was made. One that was not leaves its object to the
    // caller; one that was deletes the object when it closes.
    bool IsOpen() const { return m_bDeletesItself; }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

private:
    void FinishWith(UINT nKey);

    int m_nRow;
    int m_nCol;
    CString m_strInitText;
    UINT m_nLastChar = 0;
    bool m_bEnded = false;
    bool m_bDigitsOnly;
    bool m_bDeletesItself = false;
};
