/*
 * Ends an in-place cell editor: its text and the key that ended it go to the editor's parent as a
 * GVN_ENDLABELEDIT WM_NOTIFY, then the editor posts itself WM_CLOSE. The shorter overload reads
 * the text from the editor's window and passes on to the longer one.
 */
#include "platform/grid/GridDefs.h"
#include "platform/mfc/CWnd.h"

void SendEndLabelEdit(CWnd& editor, int nRow, int nCol, UINT nLastChar)
{
    CString strText;
    // An editor whose window is already gone reports an empty text.
    if (::IsWindow(editor.m_hWnd))
        editor.GetWindowText(strText);
    SendEndLabelEdit(editor, nRow, nCol, nLastChar, strText);
}

void SendEndLabelEdit(CWnd& editor, int nRow, int nCol, UINT nLastChar, const CString& strText)
{
    HWND hOwner = ::GetParent(editor.m_hWnd);
    if (hOwner && ::IsWindow(hOwner)) {
        GV_DISPINFO info = {};
        info.hdr.hwndFrom = editor.m_hWnd;
        info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(editor.m_hWnd));
        info.hdr.code = GVN_ENDLABELEDIT;
        info.item.mask = GVIF_TEXT | GVIF_PARAM;
        info.item.row = nRow;
        info.item.col = nCol;
        info.item.strText = strText;
        // The ending key travels in lParam, which the GVIF_PARAM mask marks as meant.
        info.item.lParam = static_cast<LPARAM>(nLastChar);
        ::SendMessageA(hOwner, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    }
    if (::IsWindow(editor.m_hWnd))
        ::PostMessageA(editor.m_hWnd, WM_CLOSE, 0, 0);
}
