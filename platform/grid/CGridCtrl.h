#pragma once
#include "platform/grid/CGridCellBase.h"
#include "platform/grid/CGridDefaultCell.h"
#include "platform/grid/CGridLayout.h"
#include "platform/grid/GridDefs.h"
#include "platform/mfc/CWnd.h"
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// The grid window: cells in rows and columns, a fixed header row, merged
// ranges, list-mode selection, header sorting and in-place editing.
//
// Every operation may come from a worker thread and is run on the grid's own
// thread. A change from a worker is queued in order and the worker goes on (a
// change reports TRUE then); a question waits for its answer, after every
// change queued before it. A worker filling hundreds of rows thus costs no
// round trip per cell, and no thread sees a cell half written.
class CGridCtrl : public CWnd
{
public:
    CGridCtrl();
    ~CGridCtrl() override;

    BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID,
                DWORD dwStyle = WS_CHILD | WS_BORDER | WS_TABSTOP | WS_VISIBLE);

    // Structure.
    BOOL DeleteAllItems();
    int InsertRow(LPCSTR pszHeading = nullptr);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    int GetRowCount() const;
    int GetColumnCount() const;
    BOOL SetRowHeight(int nRow, int nHeight);
    int GetRowHeight(int nRow) const;
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetColumnWidth(int nCol) const;
    BOOL AutoSizeColumn(int nCol);
    void AutoSizeColumns();
    BOOL MergeCells(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);

    // Cells.
    BOOL SetItem(const GV_ITEM* pItem);
    BOOL SetItemText(int nRow, int nCol, LPCSTR pszText);
    CString GetItemText(int nRow, int nCol) const;
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    BOOL SetItemBkColour(int nRow, int nCol, COLORREF cr = CLR_DEFAULT);
    BOOL SetItemState(int nRow, int nCol, UINT nState);
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetCellType(int nRow, int nCol, CRuntimeClass* pRuntimeClass);
    CGridCellBase* GetCell(int nRow, int nCol) const;
    CGridDefaultCell* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;

    // Switches and colours.
    void SetEditable(BOOL bEditable = TRUE);
    void EnableSelection(BOOL bEnable = TRUE);
    // Nothing is ever dragged in this grid: the switch has nothing to turn.
    void EnableDragAndDrop(BOOL = TRUE) {}
    void SetFrameFocusCell(BOOL bFrame = TRUE);
    void SetListMode(BOOL bEnableListMode = TRUE);
    void SetSingleRowSelection(BOOL bSingle = TRUE);
    void SetHeaderSort(BOOL bSortOnClick = TRUE);
    void SetColumnResize(BOOL bResize = TRUE);
    void SetGridBkColor(COLORREF cr);
    // The text colour of every cell that sets none itself.
    void SetTextColor(COLORREF cr);

    // Order and selection.
    BOOL SortTextItems(int nCol, BOOL bAscending);
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol);

    // Geometry and editing.
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL EditCell(int nRow, int nCol, CPoint point, UINT nChar);
    void EndEditing();
    HFONT GetFontHandle() const { return m_hFont; }

    static const UINT kInPlaceControlId = 8;

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

private:
    using CellPtr = std::unique_ptr<CGridCellBase>;

    struct DepthGuard
    {
        explicit DepthGuard(int& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
        ~DepthGuard() { --m_nDepth; }
        int& m_nDepth;
    };

    // Defined in GridCtrlInternals.h, which every source file of the grid includes.
    template <class F>
    auto Change(F f) -> decltype(f());
    template <class F>
    auto Ask(F f) const -> decltype(f());
    void Queue(std::function<void()> job);
    void RunQueued();
    int AppendRow();

    CellPtr MakeCell(CRuntimeClass* pClass, int nRow) const;
    BOOL IsCellFixed(int nRow, int nCol) const;
    CCellID GetCellFromPt(CPoint point) const;
    void UpdateFixedStates();
    int DefaultRowHeight() const;
    int MeasureColumn(HDC hdc, int nCol) const;
    void ApplyFont(HFONT hFont);
    void UpdateScrollBars();
    void ApplyScrollBars();
    void InvalidateFrom(int nRow);
    void InvalidateCell(int nRow, int nCol);
    void InvalidateArea(const RECT& rc);
    void StartRefreshTimer();
    void OnRefreshTimer();
    void Repaint();
    // After rows, columns or their sizes change: new scroll ranges, new picture.
    void Relayout();
    void ChangeSelectionTo(CCellID cell, bool bExtend);
    void MoveFocus(int nRowStep, int nColStep);
    CCellID NextCell(CCellID cell, int nRowStep, int nColStep) const;
    void SendClickToParent(UINT nCode, CCellID cell);
    void SortByHeader(int nCol);
    int ResizeBorderAt(CPoint point) const;

    void OnPaint();
    void OnPrintClient(HDC hdc);
    void DrawGrid(HDC hdc, const RECT& rcPaint);
    void DrawCells(CDC* pDC, const RECT& rcArea);
    void DrawFocusFrame(HDC hdc);
    void DrawCell(CDC* pDC, int nRow, int nCol, const RECT& rcClient);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar);
    void OnChar(UINT nChar);
    void OnScroll(int nBar, UINT nCode);
    BOOL OnMouseWheel(short nDelta);
    void EnsureVisible(CCellID cell);
    void ScrollTo(int nBar, int nPos);
    void OnEndInPlaceEdit(const GV_DISPINFO* pInfo);
    // The key that ended an edit may move the focus on, or the edit itself.
    void MoveOnAfterEdit(CCellID cell, UINT nKey);
    void OnContinueEdit(UINT nKey, CCellID cell);
    BOOL OnEditorCtlColor(UINT nMsg, WPARAM wParam, HWND hChild, LRESULT* pResult);
    BOOL OnSetCursor();

    CGridLayout m_layout;
    std::vector<std::vector<CellPtr>> m_rows;
    std::unique_ptr<CGridDefaultCell> m_pDefaultCell;
    std::unique_ptr<CGridDefaultCell> m_pDefaultFixedCell;

    HFONT m_hFont = nullptr;
    bool m_bOwnFont = false;
    int m_nFontHeight = 13;
    COLORREF m_crGridBk;

    BOOL m_bEditable = TRUE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bFrameFocus = TRUE;
    BOOL m_bListMode = FALSE;
    BOOL m_bSingleRowSelection = FALSE;
    BOOL m_bHeaderSort = FALSE;
    BOOL m_bColumnResize = TRUE;

    CCellRange m_selection;
    CCellID m_focusCell;
    CCellID m_selectionStart;
    CCellID m_pressedCell;
    CCellID m_rightPressedCell;
    int m_nSortColumn = -1;
    BOOL m_bSortAscending = TRUE;
    int m_nResizingColumn = -1;
    int m_nResizeStartX = 0;
    int m_nResizeStartWidth = 0;
    bool m_bScrollBarsPending = false;
    int m_nWheelDelta = 0;
    bool m_bRefreshTimer = false;
    RECT m_rcPendingPaint = {0, 0, 0, 0};

    std::mutex m_queueLock;
    std::deque<std::function<void()>> m_queued;
    mutable int m_nDepth = 0;
};
