/*
 * Tests of the grid control as the program's pages use it. Each test gets a fresh 600 by 400 grid
 * that is a child of a test parent, which records click notifications. Fill builds a header and
 * "r,c" texts, Click sends a button down and up, PrintedGrid paints the client area into a memory
 * bitmap for pixel reads, and EndEditSpy gathers end-of-edit reports. Keys and clicks are sent
 * straight to the grid or its edit field. The last two tests drive the grid from a worker thread
 * while this thread pumps messages.
 */
#include "support/GridCells.h"
#include "support/GridTestParent.h"
#include "support/MessagePump.h"
#include "platform/grid/CGridCellNumeric.h"
#include "platform/grid/CGridCtrl.h"
#include <gtest/gtest.h>
#include <atomic>
#include <process.h>
#include <string>
#include <vector>

namespace {

// Control id of the grid, which every click report must carry.
const UINT kGridId = 106;

// The grid's client area printed into a memory picture of the grid's size.
class PrintedGrid
{
public:
    explicit PrintedGrid(CGridCtrl& grid)
    {
        // Made compatible with the screen and not with the memory DC, so the bitmap has colour.
        // 600 by 400 matches the grid.
        HDC hScreen = ::GetDC(nullptr);
        m_hdc = ::CreateCompatibleDC(hScreen);
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, 600, 400);
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_hdc, m_hBitmap);
        // WM_PRINTCLIENT with PRF_CLIENT makes the grid paint its client area into this DC at
        // once, whether or not the window is shown.
        grid.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_hdc), PRF_CLIENT);
    }

    // The old bitmap goes back in first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    ~PrintedGrid()
    {
        ::SelectObject(m_hdc, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hdc);
    }

    // A copy would free the same DC and bitmap twice.
    PrintedGrid(const PrintedGrid&) = delete;
    PrintedGrid& operator=(const PrintedGrid&) = delete;

    // GetPixel gives CLR_INVALID for a point outside the bitmap.
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_hdc, x, y); }

private:
    HDC m_hdc;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pParent = std::make_unique<GridTestParent>();
        m_pParentWnd = CWnd::FromHandle(m_pParent->GetHwnd());
        // As a child of the test parent, the grid sends its click notifications to m_aClicks.
        ASSERT_TRUE(m_grid.Create(CRect(0, 0, 600, 400), m_pParentWnd, kGridId, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    }

    void TearDown() override
    {
        // The pump handles what the grid posted while closing before the next test starts.
        m_grid.DestroyWindow();
        GridTestParent::PumpMessages();
    }

    // A header row and n rows of c columns with "r,c" texts.
    void Fill(int nRows, int nCols)
    {
        // SetFixedRowCount makes row 0 the header at once, so only the data rows are inserted.
        // Fill(3, 4) leaves 4 rows of 4 columns, with row 2, column 3 holding "2,3".
        m_grid.SetColumnCount(nCols);
        m_grid.SetFixedRowCount(1);
        for (int r = 0; r <= nRows; ++r) {
            if (r > 0)
                m_grid.InsertRow(nullptr);
            for (int c = 0; c < nCols; ++c)
                m_grid.SetItemText(r, c, (std::to_string(r) + "," + std::to_string(c)).c_str());
        }
    }

    CPoint CenterOf(int nRow, int nCol)
    {
        // Converts the helper's POINT into the CPoint that Click takes.
        const POINT pt = CellCentre(m_grid, nRow, nCol);
        return CPoint(pt.x, pt.y);
    }

    bool IsSelected(int nRow, int nCol) { return (m_grid.GetItemState(nRow, nCol) & GVIS_SELECTED) != 0; }

    // Searches row by row for the first cell whose state has GVIS_FOCUSED, and returns a default
    // CCellID if none has it.
    CCellID FocusCell()
    {
        for (int r = 0; r < m_grid.GetRowCount(); ++r)
            for (int c = 0; c < m_grid.GetColumnCount(); ++c)
                if (m_grid.GetItemState(r, c) & GVIS_FOCUSED)
                    return CCellID(r, c);
        return CCellID();
    }

    // Only the down message carries a button flag, and the up carries 0 because no button is still
    // pressed. Both are sent, so the grid has handled them before Click returns.
    void Click(UINT nDown, UINT nUp, CPoint point)
    {
        const LPARAM lPoint = MAKELPARAM(point.x, point.y);
        m_grid.SendMessage(nDown, nDown == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, lPoint);
        m_grid.SendMessage(nUp, 0, lPoint);
    }

    // The in-place editor is the grid's child with the in-place control id, and it is null when no
    // edit is open.
    HWND EditWindow() { return ::GetDlgItem(m_grid.GetSafeHwnd(), CGridCtrl::kInPlaceControlId); }

    // Sets or clears the Ctrl key as the grid's thread sees it.
    static void HoldCtrl(bool bDown)
    {
        // GetKeyState answers from this thread's keyboard state, and the high bit 0x80 marks the
        // key as down.
        BYTE abyKeys[256];
        ::GetKeyboardState(abyKeys);
        abyKeys[VK_CONTROL] = bDown ? 0x80 : 0;
        ::SetKeyboardState(abyKeys);
    }

    std::unique_ptr<GridTestParent> m_pParent;
    CWnd* m_pParentWnd = nullptr;
    CGridCtrl m_grid;
};

TEST_F(GridTest, KeepsStructureAndTexts)
{
    Fill(3, 4);
    // Three data rows plus the header make 4.
    EXPECT_EQ(4, m_grid.GetRowCount());
    EXPECT_EQ(4, m_grid.GetColumnCount());
    EXPECT_TRUE(m_grid.GetItemState(0, 3) & GVIS_FIXED);
    EXPECT_FALSE(m_grid.GetItemState(1, 3) & GVIS_FIXED);
    EXPECT_EQ("2,3", std::string(m_grid.GetItemText(2, 3)));
    // Past the ends, or negative, a cell reads as empty text.
    for (auto cell : {CCellID(4, 0), CCellID(0, 4), CCellID(-1, 0), CCellID(0, -1)})
        EXPECT_EQ("", std::string(m_grid.GetItemText(cell.row, cell.col))) << cell.row << "," << cell.col;
    // Setting text outside the grid fails.
    EXPECT_FALSE(m_grid.SetItemText(9, 0, "x"));

    EXPECT_TRUE(m_grid.SetRowHeight(1, 26));
    EXPECT_TRUE(m_grid.SetColumnWidth(2, 123));
    EXPECT_EQ(26, m_grid.GetRowHeight(1));
    EXPECT_EQ(123, m_grid.GetColumnWidth(2));

    // Only the fields named in mask are applied, here the text and the format.
    GV_ITEM item;
    item.mask = GVIF_TEXT | GVIF_FORMAT;
    item.row = 1;
    item.col = 1;
    item.nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    item.strText = "centred";
    EXPECT_TRUE(m_grid.SetItem(&item));
    EXPECT_EQ("centred", std::string(m_grid.GetItemText(1, 1)));
    EXPECT_EQ(static_cast<DWORD>(DT_CENTER | DT_VCENTER | DT_SINGLELINE), m_grid.GetCell(1, 1)->GetFormat());

    // Fewer columns keep what is left; no rows after removing all.
    m_grid.SetColumnCount(2);
    // "3,1" survives the cut from 4 columns to 2, and column 2 no longer exists, so it reads as
    // empty.
    EXPECT_EQ("3,1", std::string(m_grid.GetItemText(3, 1)));
    EXPECT_EQ("", std::string(m_grid.GetItemText(3, 2)));
    m_grid.DeleteAllItems();
    EXPECT_EQ(0, m_grid.GetRowCount());
    EXPECT_EQ(0, m_grid.GetColumnCount());

    // The header row exists as soon as it is asked for, as the device list expects.
    m_grid.SetColumnCount(7);
    m_grid.SetFixedRowCount(1);
    // On an empty grid, SetFixedRowCount creates the header row, so InsertRow returns index 1.
    ASSERT_EQ(1, m_grid.GetRowCount());
    EXPECT_TRUE(m_grid.SetItemText(0, 6, "Version No."));
    EXPECT_EQ(1, m_grid.InsertRow(nullptr));
}

TEST_F(GridTest, CellTypeChangesTheClassAndKeepsTheText)
{
    Fill(2, 2);
    // Set before the type change, to show that the colour carries over along with the text.
    m_grid.SetItemBkColour(2, 1, RGB(192, 192, 192));
    ASSERT_TRUE(m_grid.SetCellType(2, 1, RUNTIME_CLASS(CGridCellNumeric)));
    CGridCellBase* pCell = m_grid.GetCell(2, 1);
    ASSERT_NE(nullptr, pCell);
    EXPECT_TRUE(pCell->IsKindOf(RUNTIME_CLASS(CGridCellNumeric)));
    EXPECT_EQ("2,1", std::string(pCell->GetText()));
    EXPECT_EQ(RGB(192, 192, 192), pCell->GetBackClr());
    // Row 5 does not exist after Fill(2, 2).
    EXPECT_FALSE(m_grid.SetCellType(5, 1, RUNTIME_CLASS(CGridCellNumeric)));
}

TEST_F(GridTest, StateKeepsReadOnlyUntilAStateWithoutIt)
{
    Fill(1, 2);
    m_grid.SetItemState(1, 1, GVIS_READONLY);
    EXPECT_TRUE(m_grid.GetItemState(1, 1) & GVIS_READONLY);
    // SetItemState replaces the whole state, so clearing a flag means writing the state back
    // without it.
    m_grid.SetItemState(1, 1, m_grid.GetItemState(1, 1) & ~GVIS_READONLY);
    EXPECT_FALSE(m_grid.GetItemState(1, 1) & GVIS_READONLY);
    // The header stays fixed whatever state a page gives it.
    m_grid.SetItemState(0, 0, 0);
    // A state of 0 written to the header still leaves GVIS_FIXED on it.
    EXPECT_TRUE(m_grid.GetItemState(0, 0) & GVIS_FIXED);
}

TEST_F(GridTest, SortsByPlainTextOrderBelowTheHeader)
{
    // Plain text order puts "COM 10" before "COM 2", and descending reverses ascending. Empty text
    // comes first, and "00:1A:00" comes before "00:1a:00", as in byte order, where 'A' is below
    // 'a'.
    const struct { std::vector<const char*> in; BOOL bAscending; std::vector<const char*> out; } cases[] = {
        {{"COM 2", "COM 10", "COM 1"}, TRUE, {"COM 1", "COM 10", "COM 2"}},
        {{"COM 2", "COM 10", "COM 1"}, FALSE, {"COM 2", "COM 10", "COM 1"}},
        {{"00:1a:00", "00:0b:ff", "00:1A:00", ""}, TRUE, {"", "00:0b:ff", "00:1A:00", "00:1a:00"}},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty grid whose header "Serial port" must not move.
        m_grid.DeleteAllItems();
        m_grid.SetColumnCount(2);
        m_grid.SetFixedRowCount(1);
        m_grid.SetItemText(0, 0, "Serial port");
        for (size_t i = 0; i < c.in.size(); ++i) {
            const int nRow = m_grid.InsertRow(nullptr);
            // The same text goes into both columns, so checking column 0 shows that whole rows
            // moved.
            m_grid.SetItemText(nRow, 1, c.in[i]);
            m_grid.SetItemText(nRow, 0, c.in[i]);
        }
        // Sorts by column 1, below the fixed header.
        ASSERT_TRUE(m_grid.SortTextItems(1, c.bAscending));
        EXPECT_EQ("Serial port", std::string(m_grid.GetItemText(0, 0)));
        for (size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(c.out[i], std::string(m_grid.GetItemText(static_cast<int>(i) + 1, 1))) << i;
            // Whole rows move, not single cells.
            EXPECT_EQ(c.out[i], std::string(m_grid.GetItemText(static_cast<int>(i) + 1, 0))) << i;
        }
    }
}

TEST_F(GridTest, ClicksReachTheParentWithRowAndColumn)
{
    Fill(3, 3);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(2, 1));
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, CenterOf(3, 2));
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(0, 2));
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, CenterOf(0, 0));
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CPoint(590, 390));   // below and right of every cell
    // The click outside every cell sends nothing, so five clicks give four reports, in order, each
    // with the grid's id and the cell that was hit.
    ASSERT_EQ(4u, m_pParent->m_aClicks.size());
    const GridTestParent::Click expected[] = {
        {UINT(NM_CLICK), kGridId, 2, 1}, {UINT(NM_RCLICK), kGridId, 3, 2},
        {UINT(NM_CLICK), kGridId, 0, 2}, {UINT(NM_RCLICK), kGridId, 0, 0},
    };
    for (size_t i = 0; i < 4; ++i) {
        const auto& got = m_pParent->m_aClicks[i];
        EXPECT_EQ(expected[i].nCode, got.nCode) << i;
        EXPECT_EQ(expected[i].nId, got.nId) << i;
        EXPECT_EQ(expected[i].nRow, got.nRow) << i;
        EXPECT_EQ(expected[i].nCol, got.nCol) << i;
    }
}

TEST_F(GridTest, HeaderClickSortsOnlyWhileHeaderSortIsOn)
{
    m_grid.SetColumnCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetItemText(0, 0, "Port");
    for (const char* text : {"COM 2", "COM 10"})
        m_grid.SetItemText(m_grid.InsertRow(nullptr), 0, text);

    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(0, 0));
    // Header sort is not yet on, so a header click leaves the order as it was.
    EXPECT_EQ("COM 2", std::string(m_grid.GetItemText(1, 0)));

    m_grid.SetHeaderSort(TRUE);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(0, 0));
    // The first sorting click sorts ascending ("COM 10" first), and the next one reverses it. All
    // three header clicks still reach the parent.
    EXPECT_EQ("COM 10", std::string(m_grid.GetItemText(1, 0)));
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(0, 0));
    EXPECT_EQ("COM 2", std::string(m_grid.GetItemText(1, 0)));
    ASSERT_EQ(3u, m_pParent->m_aClicks.size());
    EXPECT_EQ(0, m_pParent->m_aClicks[2].nRow);
}

TEST_F(GridTest, HeaderBorderDragResizesOnlyWhileResizingIsOn)
{
    for (BOOL bResize : {TRUE, FALSE}) {
        m_grid.DeleteAllItems();
        Fill(2, 3);
        m_grid.SetColumnWidth(0, 80);
        m_grid.SetColumnResize(bResize);
        // x = 80 is the border after column 0, which was set 80 wide, and dragging it to 110
        // widens the column by 30 when resizing is on.
        m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 5));
        m_grid.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 5));
        m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(110, 5));
        EXPECT_EQ(bResize ? 110 : 80, m_grid.GetColumnWidth(0)) << "resize " << bResize;
    }
}

// The data page's value list: rows scroll under the header, down to the last
// row ending at the bottom of the grid.
TEST_F(GridTest, ScrollBarMovesTheRowsUnderTheHeader)
{
    Fill(60, 3);   // far taller than the grid, far narrower
    const HWND hGrid = m_grid.GetSafeHwnd();
    // Reads the window style, where the grid's scroll bars show.
    auto style = [hGrid] { return static_cast<DWORD>(::GetWindowLongPtrA(hGrid, GWL_STYLE)); };
    // Pumps until the vertical bar appears, because it comes only once the grid's messages are
    // handled.
    ASSERT_TRUE(PumpUntil([&] { return (style() & WS_VSCROLL) != 0; }));
    EXPECT_FALSE(style() & WS_HSCROLL);

    // Both points are taken before scrolling. Afterwards the header stays fixed, and the first
    // point falls on row 3.
    const CPoint ptFirstRow = CenterOf(1, 0);
    const CPoint ptHeader = CenterOf(0, 1);
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    // Each line down moves one row height, so two lines make two row heights.
    EXPECT_EQ(2 * m_grid.GetRowHeight(1), ::GetScrollPos(hGrid, SB_VERT));
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, ptFirstRow);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, ptHeader);

    m_grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    const int nBottom = ::GetScrollPos(hGrid, SB_VERT);
    // One more line down at the bottom does not move, so the last row ends at the grid's bottom
    // edge.
    m_grid.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(nBottom, ::GetScrollPos(hGrid, SB_VERT));
    RECT rcClient;
    ::GetClientRect(hGrid, &rcClient);
    // Two pixels above the bottom lies in the last row, 60.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CPoint(ptFirstRow.x, rcClient.bottom - 2));

    ASSERT_EQ(3u, m_pParent->m_aClicks.size());
    EXPECT_EQ(3, m_pParent->m_aClicks[0].nRow);
    EXPECT_EQ(0, m_pParent->m_aClicks[1].nRow);
    EXPECT_EQ(60, m_pParent->m_aClicks[2].nRow);
}

// The device list grows its grid by 18 pixels a row for its bold 13-pixel font.
TEST_F(GridTest, KeepsItsOwnCopyOfTheFontAndSizesRowsByIt)
{
    {
        // Height 13 and weight 700. The font object is destroyed at the closing brace, so the
        // checks below hold only if the grid keeps a font of its own.
        CFont font;
        font.CreateFont(13, 0, 0, 0, 700, 0, 0, 0, 238, 0, 0, 0, 16, "Arial");
        m_grid.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(font)), TRUE);
    }
    LOGFONTA lf = {};
    ASSERT_NE(nullptr, m_grid.GetFont());
    ASSERT_TRUE(m_grid.GetFont()->GetLogFont(&lf));
    EXPECT_EQ(13, lf.lfHeight);
    EXPECT_EQ(700, lf.lfWeight);
    EXPECT_EQ("Arial", std::string(lf.lfFaceName));
    m_grid.SetColumnCount(7);
    m_grid.SetFixedRowCount(1);
    m_grid.InsertRow(nullptr);
    // The 13-pixel font gives 18-pixel rows to both the header and the data row.
    EXPECT_EQ(18, m_grid.GetRowHeight(0));
    EXPECT_EQ(18, m_grid.GetRowHeight(1));
}

TEST_F(GridTest, ListModeSelectsWholeRows)
{
    Fill(4, 3);
    // With list mode and single-row selection, a click selects every column of its row and nothing
    // else.
    m_grid.SetListMode(TRUE);
    m_grid.SetSingleRowSelection(TRUE);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(2, 1));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(IsSelected(2, c)) << c;
    EXPECT_FALSE(IsSelected(1, 0));

    // A single-row grid moves its selection with the arrow keys.
    m_grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_TRUE(IsSelected(3, 0));
    EXPECT_FALSE(IsSelected(2, 0));

    // Selects row 1, columns 0 to 2, and drops the earlier selection.
    m_grid.SetSelectedRange(1, 0, 1, 2);
    EXPECT_TRUE(IsSelected(1, 2));
    EXPECT_FALSE(IsSelected(3, 0));

    // With selection off, a click selects nothing.
    m_grid.EnableSelection(FALSE);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(4, 1));
    EXPECT_FALSE(IsSelected(4, 1));
}

TEST_F(GridTest, AutoSizeWidensWithTheLongestText)
{
    Fill(2, 2);
    // Row 2's cells are merged and given a long text, which must not widen column 0 when columns
    // are auto-sized.
    m_grid.MergeCells(2, 0, 2, 1);
    m_grid.SetItemText(2, 0, "a heading far wider than any single column would ever need to be");
    m_grid.AutoSizeColumns();
    const int nNarrow = m_grid.GetColumnWidth(0);
    EXPECT_GT(nNarrow, 0);
    EXPECT_LT(nNarrow, 100) << "a merged heading must not widen its column";

    m_grid.SetItemText(1, 0, "00:0b:ff:12:34:56");
    // A longer text in an ordinary cell widens column 0. Column 2 does not exist after Fill(2, 2),
    // so sizing it fails.
    ASSERT_TRUE(m_grid.AutoSizeColumn(0));
    EXPECT_GT(m_grid.GetColumnWidth(0), nNarrow);
    EXPECT_FALSE(m_grid.AutoSizeColumn(2));
}

// The IP form's merged heading rows: hit as one cell and drawn without the
// grid line between their two columns.
TEST_F(GridTest, MergedRowIsOneCellForMouseAndPaint)
{
    m_grid.EnableSelection(FALSE);
    m_grid.SetColumnCount(2);
    m_grid.SetColumnWidth(0, 150);
    m_grid.SetColumnWidth(1, 150);
    for (int r = 0; r < 3; ++r)
        m_grid.InsertRow(nullptr);
    m_grid.SetItemText(0, 0, "Modbus Master");
    ASSERT_TRUE(m_grid.MergeCells(0, 0, 0, 1));
    m_grid.SetItemBkColour(0, 0, RGB(249, 239, 221));

    // x = 280 lies in column 1 (150 to 300), yet the merged cell reports row 0, column 0.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CPoint(280, 5));
    ASSERT_EQ(1u, m_pParent->m_aClicks.size());
    EXPECT_EQ(0, m_pParent->m_aClicks[0].nRow);
    EXPECT_EQ(0, m_pParent->m_aClicks[0].nCol);

    const PrintedGrid picture(m_grid);
    const int yHeading = 2;
    // Two pixels into row 1, the label row, whose cells are not merged.
    const int yLabel = m_grid.GetRowHeight(0) + 2;
    const int xBorder = 149;   // last pixel of column 0
    EXPECT_EQ(RGB(249, 239, 221), picture.Pixel(xBorder, yHeading));
    EXPECT_EQ(RGB(249, 239, 221), picture.Pixel(290, yHeading));
    // In the unmerged row, the pixel at x = 149 differs from the one beside it, while the merged
    // row above runs its colour across.
    EXPECT_NE(picture.Pixel(xBorder + 1, yLabel), picture.Pixel(xBorder, yLabel));
}

// The title grids: white text from the default cell on the cell's own background.
TEST_F(GridTest, CellsWithoutAColourOfTheirOwnTakeTheDefaultCells)
{
    m_grid.EnableSelection(FALSE);
    m_grid.SetFrameFocusCell(FALSE);
    m_grid.InsertRow(nullptr);
    m_grid.SetColumnCount(1);
    m_grid.SetRowHeight(0, 26);
    m_grid.SetColumnWidth(0, 300);
    m_grid.SetItemBkColour(0, 0, RGB(102, 54, 61));
    // Set on the default cell. The cell has no text colour of its own, so it draws its text in
    // this one.
    m_grid.SetTextColor(RGB(255, 255, 255));
    m_grid.SetGridBkColor(RGB(244, 244, 244));
    m_grid.SetItemText(0, 0, "WWWWWWWW");

    const PrintedGrid picture(m_grid);
    // Text pixels, smoothed or not, lie between the background and the text colour.
    auto brightness = [](COLORREF cr) { return GetRValue(cr) + GetGValue(cr) + GetBValue(cr); };
    // Brightness sums the three channels, 102 + 54 + 61 = 217 for the background. White text is
    // lighter, so no pixel may be darker, not even where smoothing blends.
    const int nBackground = brightness(RGB(102, 54, 61));
    int nLighter = 0, nDarker = 0;
    // Stops short of x = 299 and y = 25, the grid lines in the cell's last column and row.
    for (int x = 0; x < 299; ++x)
        for (int y = 0; y < 25; ++y) {
            const int nPixel = brightness(picture.Pixel(x, y));
            nLighter += nPixel > nBackground;
            nDarker += nPixel < nBackground;
        }
    // (400, 100) lies outside the single 300 by 26 cell, where the grid's own background shows.
    const COLORREF crOutside = picture.Pixel(400, 100);
    EXPECT_GT(nLighter, 20);
    EXPECT_EQ(0, nDarker);
    EXPECT_EQ(RGB(244, 244, 244), crOutside);
}

// The device list frames the cell the user clicked; the title grids show no frame.
TEST_F(GridTest, FocusedCellIsFramedUnlessTheFrameIsOff)
{
    for (BOOL bFrame : {TRUE, FALSE}) {
        m_grid.DeleteAllItems();
        Fill(2, 2);
        m_grid.SetFrameFocusCell(bFrame);
        Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(1, 1));
        const PrintedGrid picture(m_grid);
        // The cell's left edge is at x equal to column 0's width, and a black pixel there is taken
        // as the focus frame.
        const int xCellLeft = m_grid.GetColumnWidth(0);
        EXPECT_EQ(bFrame != FALSE, picture.Pixel(xCellLeft, CenterOf(1, 1).y) == RGB(0, 0, 0)) << "frame " << bFrame;
        // Row 2 is not focused, so its left edge is never black.
        EXPECT_NE(RGB(0, 0, 0), picture.Pixel(xCellLeft, CenterOf(2, 1).y)) << "frame " << bFrame;
    }
}

TEST_F(GridTest, OnlyEditableCellsOpenAnEdit)
{
    Fill(2, 2);
    m_grid.SetItemState(1, 1, GVIS_READONLY);
    m_grid.MergeCells(2, 0, 2, 1);
    // (1, 1) is read-only, (0, 0) is the header, (2, 1) is covered by the merge that starts at (2,
    // 0), and (5, 0) is outside the grid. Only (1, 0) and (2, 0) edit.
    const struct { int nRow, nCol; BOOL bEditable; } cases[] = {
        {1, 0, TRUE}, {1, 1, FALSE}, {0, 0, FALSE}, {2, 1, FALSE}, {2, 0, TRUE}, {5, 0, FALSE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.bEditable, m_grid.IsCellEditable(c.nRow, c.nCol)) << c.nRow << "," << c.nCol;
        EXPECT_EQ(c.bEditable, m_grid.EditCell(c.nRow, c.nCol, CPoint(-1, -1), 'x')) << c.nRow << "," << c.nCol;
        EXPECT_EQ(c.bEditable != FALSE, EditWindow() != nullptr) << c.nRow << "," << c.nCol;
        // Moving the focus to the grid ends any open edit before the next case.
        m_grid.SetFocus();
        GridTestParent::PumpMessages();
    }
    // A grid that is not editable refuses even a cell that was editable.
    m_grid.SetEditable(FALSE);
    EXPECT_FALSE(m_grid.EditCell(1, 0, CPoint(-1, -1), 'x'));
}

// Each key that ends an edit is reported with the row, column and text.
TEST_F(GridTest, EditEndsOnEachKeyAndStoresTheText)
{
    // The first key 'x' replaces "1,1", and '1' and '2' follow, giving "x12", while Escape keeps
    // "1,1". Enter keeps the focus, Tab moves one column, and Ctrl with an arrow moves the focus
    // and opens an edit in the new cell.
    const struct { UINT nKey; bool bCtrl; const char* stored; CCellID focusAfter; bool bEditsOn; } cases[] = {
        {VK_RETURN, false, "x12", {1, 1}, false},
        {VK_TAB, false, "x12", {1, 2}, false},
        {VK_ESCAPE, false, "1,1", {1, 1}, false},
        {VK_DOWN, true, "x12", {2, 1}, true},
        {VK_RIGHT, true, "x12", {1, 2}, true},
    };
    for (const auto& c : cases) {
        // Each case starts from new texts.
        m_grid.DeleteAllItems();
        Fill(2, 3);
        EndEditSpy spy(m_grid.GetSafeHwnd());
        ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), 'x'));
        HWND hEdit = EditWindow();
        ASSERT_NE(nullptr, hEdit);
        ::SendMessageA(hEdit, WM_CHAR, '1', 0);
        ::SendMessageA(hEdit, WM_CHAR, '2', 0);
        // Ctrl is held only around the key, so later cases do not inherit it.
        HoldCtrl(c.bCtrl);
        ::SendMessageA(hEdit, WM_KEYDOWN, c.nKey, 0);
        HoldCtrl(false);
        GridTestParent::PumpMessages();

        // Later reports belong to the edit that a Ctrl+arrow opens in the next cell.
        ASSERT_LE(1u, spy.m_aReports.size()) << "key " << c.nKey;
        EXPECT_EQ(1, spy.m_aReports[0].nRow);
        EXPECT_EQ(1, spy.m_aReports[0].nCol);
        EXPECT_EQ(c.stored, std::string(spy.m_aReports[0].strText));
        EXPECT_EQ(static_cast<LPARAM>(c.nKey), spy.m_aReports[0].lKey);
        EXPECT_EQ(c.stored, std::string(m_grid.GetItemText(1, 1))) << "key " << c.nKey;
        EXPECT_FALSE(m_grid.GetCell(1, 1)->IsEditing());
        EXPECT_EQ(c.focusAfter, FocusCell()) << "key " << c.nKey;
        // Another test's window may take the focus and so end that next edit early.
        bool bNextEdited = m_grid.GetCell(c.focusAfter.row, c.focusAfter.col)->IsEditing();
        for (size_t i = 1; i < spy.m_aReports.size(); ++i)
            bNextEdited |= CCellID(spy.m_aReports[i].nRow, spy.m_aReports[i].nCol) == c.focusAfter;
        EXPECT_EQ(c.bEditsOn, bNextEdited) << "key " << c.nKey;
        m_grid.SetFocus();
        GridTestParent::PumpMessages();
    }
}

TEST_F(GridTest, MouseOnTheFocusedCellEditsWithTheCaretAtTheEnd)
{
    Fill(2, 2);
    // The first click only focuses the cell, and a second click on the focused cell opens the
    // edit.
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(1, 1));
    EXPECT_EQ(nullptr, EditWindow());
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(1, 1));
    HWND hEdit = EditWindow();
    ASSERT_NE(nullptr, hEdit);
    DWORD dwStart = 0, dwEnd = 0;
    ::SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    // The caret sits at 3, after the three characters of "1,1", with nothing selected.
    EXPECT_EQ(3u, dwStart);
    EXPECT_EQ(3u, dwEnd);
}

TEST_F(GridTest, NumericCellTakesDigitsOnly)
{
    Fill(1, 1);
    m_grid.SetItemText(1, 0, "502");
    // The text is set before the type change, which keeps it.
    m_grid.SetCellType(1, 0, RUNTIME_CLASS(CGridCellNumeric));
    // A letter as the first key leaves the text as it was.
    ASSERT_TRUE(m_grid.EditCell(1, 0, CPoint(-1, -1), 'a'));
    HWND hEdit = EditWindow();
    ASSERT_NE(nullptr, hEdit);
    // Letters, the minus sign and the space are refused, so the stored text is exactly "789".
    for (char ch : std::string("7b-8 9"))
        ::SendMessageA(hEdit, WM_CHAR, static_cast<BYTE>(ch), 0);
    ::SendMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 0);
    GridTestParent::PumpMessages();
    EXPECT_EQ("789", std::string(m_grid.GetItemText(1, 0)));
    // The edit marks the cell GVIS_MODIFIED.
    EXPECT_TRUE(m_grid.GetItemState(1, 0) & GVIS_MODIFIED);
}

// A worker's changes go on without waiting; what it asks next must still see them.
TEST_F(GridTest, WorkerReadsBackWhatItWrote)
{
    // Filled in by the worker and read only after its thread has ended.
    struct Result
    {
        CGridCtrl* pGrid;
        int nRow = -1;
        int nRows = -1;
        std::string strHeader, strValue, strOutside;
    } result;
    result.pGrid = &m_grid;
    Fill(3, 3);
    // A lambda without captures converts to the function pointer that _beginthreadex takes.
    auto worker = [](void* pArg) -> unsigned {
        auto* p = static_cast<Result*>(pArg);
        p->pGrid->DeleteAllItems();
        p->pGrid->SetColumnCount(2);
        p->pGrid->SetFixedRowCount(1);
        p->pGrid->SetItemText(0, 1, "Serial port");
        p->nRow = p->pGrid->InsertRow(nullptr);
        p->pGrid->SetItemText(p->nRow, 1, "COM 10");
        p->strHeader = p->pGrid->GetItemText(0, 1).str();
        p->strValue = p->pGrid->GetItemText(1, 1).str();
        // Row 2 is past the grid's two rows, so this is expected to be empty.
        p->strOutside = p->pGrid->GetItemText(2, 1).str();
        p->nRows = p->pGrid->GetRowCount();
        return 0;
    };
    HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, worker, &result, 0, nullptr));
    ASSERT_NE(nullptr, hThread);
    // Pumps this thread's messages while the worker runs, so the grid's window, owned by this
    // thread, keeps handling them. The loop stops when the worker ends or after 10 seconds without
    // input.
    while (::MsgWaitForMultipleObjects(1, &hThread, FALSE, 10000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
        GridTestParent::PumpMessages();
    ::CloseHandle(hThread);
    EXPECT_EQ(1, result.nRow);
    // The header plus one row after DeleteAllItems.
    EXPECT_EQ(2, result.nRows);
    EXPECT_EQ("Serial port", result.strHeader);
    EXPECT_EQ("COM 10", result.strValue);
    EXPECT_EQ("", result.strOutside);
}

TEST_F(GridTest, WorkerFillsTheGridWhileTheUserClicks)
{
    // 256 rows of 7 columns, with texts counting down so that the final sort must reverse them.
    const int kRows = 256;
    const int kCols = 7;
    std::atomic<int> nRowsDone{0};
    struct Job
    {
        CGridCtrl* pGrid;
        std::atomic<int>* pRowsDone;
    } job = {&m_grid, &nRowsDone};

    m_grid.SetListMode(TRUE);
    m_grid.SetEditable(FALSE);
    m_grid.SetColumnCount(kCols);
    m_grid.SetFixedRowCount(1);
    m_grid.SetItemText(0, 0, "Serial No.");
    auto worker = [](void* pArg) -> unsigned {
        auto* p = static_cast<Job*>(pArg);
        for (int r = 1; r <= kRows; ++r) {
            const int nRow = p->pGrid->InsertRow(nullptr);
            for (int c = 0; c < kCols; ++c) {
                char szText[32];
                // Row r gets the number 256 - r, so the first row holds 255 and the last 000.
                // Three digits make text order match number order.
                wsprintfA(szText, "%03d-%d", kRows - r, c);
                p->pGrid->SetItemText(nRow, c, szText);
            }
            p->pRowsDone->store(r);
        }
        // The ascending sort on column 0 reverses the rows, so row r ends up holding r - 1.
        p->pGrid->SortTextItems(0, TRUE);
        p->pGrid->AutoSizeColumns();
        return 0;
    };
    HANDLE hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, worker, &job, 0, nullptr));
    ASSERT_NE(nullptr, hThread);

    int nClicks = 0;
    for (;;) {
        // Waits up to 10 seconds. A return for input means pump and click again, and any result
        // other than the worker's end fails the test.
        const DWORD dwWait = ::MsgWaitForMultipleObjects(1, &hThread, FALSE, 10000, QS_ALLINPUT);
        if (dwWait == WAIT_OBJECT_0)
            break;
        ASSERT_EQ(WAIT_OBJECT_0 + 1, dwWait) << "the worker is stuck";
        GridTestParent::PumpMessages();
        // Click on whatever rows exist so far; every row the grid reports must be whole.
        const int nRows = m_grid.GetRowCount();
        if (nRows > 1) {
            // Cycles over the data rows present so far and over the columns, so clicks land on
            // rows the worker is still adding.
            Click(WM_LBUTTONDOWN, WM_LBUTTONUP, CenterOf(1 + nClicks % (nRows - 1), nClicks % kCols));
            ++nClicks;
        }
        // Paints now, which reads the rows while the worker is changing them.
        m_grid.UpdateWindow();
    }
    ::CloseHandle(hThread);
    GridTestParent::PumpMessages();

    ASSERT_EQ(kRows + 1, m_grid.GetRowCount());
    for (int r = 1; r <= kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            char szText[32];
            // After the sort, row 1 holds "000-c" and row 256 holds "255-c".
            wsprintfA(szText, "%03d-%d", r - 1, c);
            ASSERT_EQ(szText, std::string(m_grid.GetItemText(r, c)));
        }
    EXPECT_GT(nClicks, 0);
    // Every click sent lands on a cell and is reported, even while the worker changes the grid.
    EXPECT_EQ(static_cast<size_t>(nClicks), m_pParent->m_aClicks.size());
}

} // namespace
