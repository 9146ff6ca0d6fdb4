#pragma once
#include "platform/grid/GridDefs.h"
#include <vector>
#include <windows.h>

// Where rows, columns and merged cells lie, in client pixels: kept apart from
// the window so that hit-testing and merging can be checked on their own.
class CGridLayout
{
public:
    void Clear();
    void SetColumnCount(int nCount, int nDefaultWidth);
    void AppendRow(int nHeight);
    // Row i of the new order is the old row anOrder[i].
    void ReorderRows(const std::vector<int>& anOrder);

    int GetRowCount() const { return static_cast<int>(m_anRowHeights.size()); }
    int GetColumnCount() const { return static_cast<int>(m_anColumnWidths.size()); }
    bool IsValid(int nRow, int nCol) const
    {
        return nRow >= 0 && nRow < GetRowCount() && nCol >= 0 && nCol < GetColumnCount();
    }

    void SetFixedRowCount(int nCount) { m_nFixedRows = nCount < 0 ? 0 : nCount; }
    int GetFixedRowCount() const { return m_nFixedRows < GetRowCount() ? m_nFixedRows : GetRowCount(); }

    bool SetRowHeight(int nRow, int nHeight);
    int GetRowHeight(int nRow) const;
    bool SetColumnWidth(int nCol, int nWidth);
    int GetColumnWidth(int nCol) const;
    int GetTotalWidth() const;
    int GetTotalHeight() const;
    int GetFixedHeight() const;

    // Pixels scrolled away: columns move left by x, rows below the fixed ones move up by y.
    void SetScroll(int nX, int nY) { m_nScrollX = nX; m_nScrollY = nY; }
    int GetScrollX() const { return m_nScrollX; }
    int GetScrollY() const { return m_nScrollY; }

    // A merged range is drawn and hit as its top-left cell; ranges never overlap.
    bool Merge(const CCellRange& range);
    CCellRange GetMergedRange(int nRow, int nCol) const;
    CCellID GetOwner(int nRow, int nCol) const { return GetMergedRange(nRow, nCol).GetTopLeft(); }
    bool IsMergedAway(int nRow, int nCol) const { return GetOwner(nRow, nCol) != CCellID(nRow, nCol); }

    RECT GetCellRect(int nRow, int nCol) const;
    CCellID HitTest(POINT pt) const;

private:
    int RowTop(int nRow) const;
    int ColumnLeft(int nCol) const;

    std::vector<int> m_anRowHeights;
    std::vector<int> m_anColumnWidths;
    std::vector<CCellRange> m_aMerged;
    int m_nFixedRows = 0;
    int m_nScrollX = 0;
    int m_nScrollY = 0;
};
