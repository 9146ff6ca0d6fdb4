#pragma once
#include "platform/mfc/CString.h"
#include <windows.h>
#include <commctrl.h>

// Cell states.
#define GVIS_FOCUSED   0x0001
#define GVIS_SELECTED  0x0002
#define GVIS_READONLY  0x0010
#define GVIS_FIXED     0x0020
#define GVIS_MODIFIED  0x0080

// Which fields of a GV_ITEM are meant.
#define GVIF_TEXT      0x0001
#define GVIF_PARAM     0x0004
#define GVIF_FORMAT    0x0010
#define GVIF_BKCLR     0x0080
#define GVIF_STATE     0x0200

// Sent to the grid by an in-place editor, then passed on to the grid's parent.
#define GVN_ENDLABELEDIT (LVN_FIRST - 6)


struct GV_ITEM
{
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT nState = 0;
    DWORD nFormat = 0;
    CString strText;
    LPARAM lParam = 0;
    COLORREF crBkClr = CLR_DEFAULT;
};

// NM_CLICK and NM_RCLICK carry the cell under the mouse; the header row is row 0.
struct NM_GRIDVIEW
{
    NMHDR hdr;
    int iRow;
    int iColumn;
};

struct GV_DISPINFO
{
    NMHDR hdr;
    GV_ITEM item;
};

class CWnd;

// Ends an in-place editor: the grid gets its text (or strText, when the
// editor's window does not show the chosen text yet) and the key that ended
// it, then the editor closes itself.
void SendEndLabelEdit(CWnd& editor, int nRow, int nCol, UINT nLastChar);
void SendEndLabelEdit(CWnd& editor, int nRow, int nCol, UINT nLastChar, const CString& strText);

struct CCellID
{
    int row = -1;
    int col = -1;

    CCellID() = default;
    CCellID(int nRow, int nCol) : row(nRow), col(nCol) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID& other) const { return row == other.row && col == other.col; }
    bool operator!=(const CCellID& other) const { return !(*this == other); }
};

struct CCellRange
{
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;

    CCellRange() = default;
    CCellRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol)
        : minRow(nMinRow), minCol(nMinCol), maxRow(nMaxRow), maxCol(nMaxCol) {}
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= minRow && maxCol >= minCol; }
    bool InRange(int nRow, int nCol) const
    {
        return IsValid() && nRow >= minRow && nRow <= maxRow && nCol >= minCol && nCol <= maxCol;
    }
    CCellID GetTopLeft() const { return CCellID(minRow, minCol); }
};
