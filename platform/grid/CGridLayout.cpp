/*
 * Keeps row heights, column widths, merged ranges, the fixed row count and scroll offsets, and
 * works out cell rectangles and hit tests from them on demand by summing sizes. All columns shift
 * left by the horizontal offset; rows from the fixed count on shift up by the vertical one. Merged
 * ranges are resolved to their top-left owner by a linear search.
 */
#include "platform/grid/CGridLayout.h"
#include <algorithm>

namespace {

// Rows and columns keep their sizes alike: out of range is refused, or -1 when read.
bool SetSize(std::vector<int>& anSizes, int nIndex, int nSize)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(anSizes.size()) || nSize < 0)
        return false;
    anSizes[nIndex] = nSize;
    return true;
}

int SizeAt(const std::vector<int>& anSizes, int nIndex)
{
    return nIndex >= 0 && nIndex < static_cast<int>(anSizes.size()) ? anSizes[nIndex] : -1;
}

} // namespace

void CGridLayout::Clear()
{
    m_anRowHeights.clear();
    m_anColumnWidths.clear();
    m_aMerged.clear();
    m_nFixedRows = 0;
    m_nScrollX = m_nScrollY = 0;
}

void CGridLayout::SetColumnCount(int nCount, int nDefaultWidth)
{
    // Negative counts become 0. Added columns take nDefaultWidth, kept ones keep their width, and
    // merged ranges reaching past the new last column are dropped.
    if (nCount < 0)
        nCount = 0;
    m_anColumnWidths.resize(nCount, nDefaultWidth);
    m_aMerged.erase(std::remove_if(m_aMerged.begin(), m_aMerged.end(),
                                   [nCount](const CCellRange& r) { return r.maxCol >= nCount; }),
                    m_aMerged.end());
}

void CGridLayout::AppendRow(int nHeight)
{
    m_anRowHeights.push_back(nHeight);
}

void CGridLayout::ReorderRows(const std::vector<int>& anOrder)
{
    // Heights are permuted like the cell rows in a sort, so each row keeps its height.
    std::vector<int> anHeights(m_anRowHeights.size());
    for (size_t i = 0; i < anOrder.size() && i < anHeights.size(); ++i)
        anHeights[i] = m_anRowHeights[anOrder[i]];
    m_anRowHeights.swap(anHeights);
}

bool CGridLayout::SetRowHeight(int nRow, int nHeight)
{
    return SetSize(m_anRowHeights, nRow, nHeight);
}

int CGridLayout::GetRowHeight(int nRow) const
{
    return SizeAt(m_anRowHeights, nRow);
}

bool CGridLayout::SetColumnWidth(int nCol, int nWidth)
{
    return SetSize(m_anColumnWidths, nCol, nWidth);
}

int CGridLayout::GetColumnWidth(int nCol) const
{
    return SizeAt(m_anColumnWidths, nCol);
}

int CGridLayout::GetTotalWidth() const
{
    int nWidth = 0;
    for (int w : m_anColumnWidths)
        nWidth += w;
    return nWidth;
}

int CGridLayout::GetTotalHeight() const
{
    int nHeight = 0;
    for (int h : m_anRowHeights)
        nHeight += h;
    return nHeight;
}

int CGridLayout::GetFixedHeight() const
{
    return RowTop(GetFixedRowCount());
}

bool CGridLayout::Merge(const CCellRange& range)
{
    if (!range.IsValid() || !IsValid(range.maxRow, range.maxCol))
        return false;
    // Ranges may touch but not share a cell: (1, 1)-(2, 3) and (2, 3)-(4, 4) share (2, 3), so the
    // second is refused.
    for (const CCellRange& other : m_aMerged) {
        const bool bApart = range.maxRow < other.minRow || other.maxRow < range.minRow ||
                            range.maxCol < other.minCol || other.maxCol < range.minCol;
        if (!bApart)
            return false;
    }
    // A one-cell range is accepted but not stored, since it merges nothing.
    if (range.minRow != range.maxRow || range.minCol != range.maxCol)
        m_aMerged.push_back(range);
    return true;
}

CCellRange CGridLayout::GetMergedRange(int nRow, int nCol) const
{
    for (const CCellRange& range : m_aMerged)
        if (range.InRange(nRow, nCol))
            return range;
    return CCellRange(nRow, nCol, nRow, nCol);
}

int CGridLayout::RowTop(int nRow) const
{
    int nTop = 0;
    for (int r = 0; r < nRow && r < GetRowCount(); ++r)
        nTop += m_anRowHeights[r];
    // Rows before the fixed count never scroll vertically.
    return nRow >= GetFixedRowCount() ? nTop - m_nScrollY : nTop;
}

int CGridLayout::ColumnLeft(int nCol) const
{
    int nLeft = 0;
    for (int c = 0; c < nCol && c < GetColumnCount(); ++c)
        nLeft += m_anColumnWidths[c];
    return nLeft - m_nScrollX;
}

RECT CGridLayout::GetCellRect(int nRow, int nCol) const
{
    RECT rc = {0, 0, 0, 0};
    if (!IsValid(nRow, nCol))
        return rc;
    const CCellRange range = GetMergedRange(nRow, nCol);
    rc.left = ColumnLeft(range.minCol);
    rc.top = RowTop(range.minRow);
    // Any cell of a merged range gets the range's full rectangle, from its first cell's left and
    // top to its last cell's right and bottom.
    rc.right = ColumnLeft(range.maxCol) + m_anColumnWidths[range.maxCol];
    rc.bottom = RowTop(range.maxRow) + m_anRowHeights[range.maxRow];
    return rc;
}

CCellID CGridLayout::HitTest(POINT pt) const
{
    const int nFixedHeight = GetFixedHeight();
    int nRow = -1;
    int y = 0;
    for (int r = 0; r < GetRowCount(); ++r) {
        // Rows scrolled under the fixed ones cannot be hit through them.
        const int nTop = r < GetFixedRowCount() ? y : y - m_nScrollY;
        y += m_anRowHeights[r];
        // With fixed height 20 and scroll 50, a scrolling row spanning y -30 to 10 is not hit at y
        // 5, because that point belongs to the fixed band.
        if (r >= GetFixedRowCount() && pt.y < nFixedHeight)
            break;
        if (pt.y >= nTop && pt.y < nTop + m_anRowHeights[r]) {
            nRow = r;
            break;
        }
    }
    int nCol = -1;
    int x = -m_nScrollX;
    for (int c = 0; c < GetColumnCount(); ++c) {
        if (pt.x >= x && pt.x < x + m_anColumnWidths[c]) {
            nCol = c;
            break;
        }
        x += m_anColumnWidths[c];
    }
    // A point past the last row or column yields an invalid CCellID; a hit inside a merged range
    // yields its owner.
    if (nRow < 0 || nCol < 0)
        return CCellID();
    return GetOwner(nRow, nCol);
}
