#pragma once
#include "platform/mfc/CWnd.h"
#include <vector>

class CCreateContext;

// A static splitter: a fixed grid of panes divided by bars the user can drag.
// Columns are laid out left to right: a border of m_cxBorder round each pane
// and a bar of m_cxSplitterGap between neighbours; the last column takes the
// rest. Rows likewise.
class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = 59648);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return static_cast<int>(m_cols.size()); }
    void SetColumnInfo(int col, int cxIdeal, int cxMin);

    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return static_cast<int>(m_nFirstPaneId) + row * 16 + col; }
    virtual void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    virtual CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);
    virtual void ActivateNext(BOOL bPrev = FALSE);

    virtual void RecalcLayout();

    enum ESplitType { splitBar, splitBorder };
    // Draws one part; without a DC it only asks for the part to be repainted.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);

protected:
    // Hit-test codes: an h bar lies between two columns (it moves horizontally),
    // a v bar between two rows.
    enum HitTestValue
    {
        noHit = 0,
        vSplitterBar1 = 101,
        vSplitterBar15 = 115,
        hSplitterBar1 = 201,
        hSplitterBar15 = 215,
    };

    virtual int HitTest(CPoint pt) const;
    // Begins a drag: m_rectLimit is set to the range the bar may move in
    // (client coordinates of the bar's leading edge); overrides may narrow it.
    virtual void StartTracking(int ht);
    virtual void StopTracking(BOOL bAccept);
    virtual void TrackColumnSize(int x, int col);
    virtual void TrackRowSize(int y, int row);
    CRect PaneRect(int row, int col) const;
    CRect BarRect(int ht) const;

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT nMessage);

    struct CRowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };

    int m_cxSplitter = 7, m_cySplitter = 7;
    int m_cxBorderShare = 1, m_cyBorderShare = 1;
    int m_cxSplitterGap = 7, m_cySplitterGap = 7;
    int m_cxBorder = 2, m_cyBorder = 2;
    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_cols;
    UINT m_nFirstPaneId = 59648;

    BOOL m_bTracking = FALSE;
    int m_htTrack = noHit;
    CRect m_rectLimit;
    CRect m_rectTracker;
    int m_nTrackOffset = 0;

    DECLARE_MESSAGE_MAP()

private:
    int ColumnLeft(int col) const;
    int RowTop(int row) const;
    void InvertTracker(const CRect& rect);
};
