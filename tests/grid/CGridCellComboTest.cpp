/*
 * Tests of the combo-box grid cell inside a real grid window. The fixture builds a three-row,
 * two-column grid as a child of a test parent, with combo cells in rows 1 and 2 of column 1. Each
 * test opens the in-place list with EditCell and sends the messages the list and its edit field
 * would get, while EndEditSpy gathers the grid's end-of-edit reports. The globals
 * g_strLastComboText and g_bComboSelected carry an accepted entry to whichever cell next calls
 * FetchLastSelection, so SetUp resets them. The drawing tests render a cell into a memory bitmap
 * and count pixels.
 */
#include "support/ComboCells.h"
#include "support/GridTestParent.h"
#include "pages/shared/CComboCellList.h"
#include "pages/shared/CGridCellCombo.h"
#include "platform/grid/CGridCell.h"
#include "platform/grid/CGridCtrl.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The id Windows gives a combo box's edit field. ComboEdit looks the field up by it.
const int kComboEditId = 1001;

class ComboCellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As at start of the program.
        g_strLastComboText.Empty();
        // The globals outlive a test, so without this reset an entry accepted in an earlier test
        // would be fetched here.
        g_bComboSelected = 0;
        m_pParent = std::make_unique<GridTestParent>();
        // As a child of the test parent, the grid sends its notifications and end-of-edit reports
        // to a window the tests can watch; 106 is the grid's control id.
        ASSERT_TRUE(m_grid.Create(CRect(0, 0, 500, 300), CWnd::FromHandle(m_pParent->GetHwnd()), 106,
                                  WS_CHILD | WS_VISIBLE | WS_TABSTOP));
        m_grid.SetColumnCount(2);
        m_grid.SetColumnWidth(0, 150);
        m_grid.SetColumnWidth(1, 100);
        // Rows 1 and 2 get combo cells in column 1, and column 0 stays a text cell, which
        // AnEditorWhoseWindowIsRefusedLeavesNoEditBehind relies on.
        for (int r = 0; r < 3; ++r) {
            m_grid.InsertRow(nullptr);
            m_grid.SetRowHeight(r, 30);
        }
        for (int r = 1; r < 3; ++r)
            MakeCombo(r, {"On", "Off"}, "On");
    }

    void TearDown() override
    {
        // The pump handles what the grid posted while closing before the next test starts.
        m_grid.DestroyWindow();
        GridTestParent::PumpMessages();
    }

    // Replaces the cell at (nRow, 1) with a combo cell and only then sets the text, so the new
    // cell holds it.
    CGridCellCombo* MakeCombo(int nRow, std::initializer_list<const char*> options, const char* pszText)
    {
        CGridCellCombo* pCell = MakeComboCell(m_grid, nRow, options);
        m_grid.SetItemText(nRow, 1, pszText);
        return pCell;
    }

    // Found by the grid's in-place control id. It is null once the list has closed and deleted
    // itself.
    HWND ComboWindow() { return ::GetDlgItem(m_grid.GetSafeHwnd(), CGridCtrl::kInPlaceControlId); }
    HWND ComboEdit() { return ::GetDlgItem(ComboWindow(), kComboEditId); }

    // Ctrl is faked in the thread's keyboard state, which GetKeyState reads, because sent key
    // messages carry no modifier state. The high bit 0x80 marks the key as down.
    static void HoldCtrl(bool bDown)
    {
        BYTE abyKeys[256];
        ::GetKeyboardState(abyKeys);
        abyKeys[VK_CONTROL] = bDown ? 0x80 : 0;
        ::SetKeyboardState(abyKeys);
    }

    // What the combo box tells its parent when the user accepts an entry.
    void AcceptEntry(int nIndex)
    {
        // Sets the current entry (-1 means none), then sends CBN_SELENDOK as the combo box would.
        // Pumping lets the list close and deliver its end-of-edit report.
        HWND hCombo = ComboWindow();
        ::SendMessageA(hCombo, CB_SETCURSEL, nIndex, 0);
        m_grid.SendMessage(WM_COMMAND, MAKEWPARAM(CGridCtrl::kInPlaceControlId, CBN_SELENDOK),
                           reinterpret_cast<LPARAM>(hCombo));
        GridTestParent::PumpMessages();
    }

    std::unique_ptr<GridTestParent> m_pParent;
    CGridCtrl m_grid;
};

TEST_F(ComboCellTest, AcceptedEntryIsPublishedAndFetchedOnce)
{
    // A cell placed in no grid, used only to read the published selection through
    // FetchLastSelection.
    CGridCellCombo scratch;
    scratch.m_strLastSelection = " ";
    // Nothing accepted yet: the empty start text is taken over, not reported.
    scratch.FetchLastSelection();
    // Nothing has been accepted, so the fetch reports 0.
    EXPECT_EQ(0, scratch.m_bLastSelected);
    EXPECT_EQ("", std::string(scratch.m_strLastSelection));

    // Made before the edit opens so that it sees the report that accepting sends.
    EndEditSpy spy(m_grid.GetSafeHwnd());
    // CPoint(-1, -1) with VK_LBUTTON as first key leaves the text as it is, caret at its end, as
    // FirstKeyDecidesTheStartingSelection shows.
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    ASSERT_NE(nullptr, ComboWindow());
    // Index 1 is "Off", the second option given in SetUp.
    AcceptEntry(1);
    EXPECT_EQ("Off", std::string(m_grid.GetItemText(1, 1)));
    // The list's edit field, losing the focus as the list closes, may report once more.
    ASSERT_LE(1u, spy.m_aReports.size());
    EXPECT_EQ("Off", std::string(spy.m_aReports[0].strText));
    EXPECT_EQ(nullptr, ComboWindow()) << "the list closes and deletes itself";

    // Reset so that the next fetch visibly takes its text from the global.
    scratch.m_strLastSelection = " ";
    scratch.FetchLastSelection();
    EXPECT_EQ(1, scratch.m_bLastSelected);
    EXPECT_EQ("Off", std::string(scratch.m_strLastSelection));
    // After one fetch the global holds a single space, and the second fetch below reports 0 while
    // keeping "Off", so each accepted entry is reported once.
    EXPECT_EQ(" ", std::string(g_strLastComboText));
    scratch.FetchLastSelection();
    EXPECT_EQ(0, scratch.m_bLastSelected);
    EXPECT_EQ("Off", std::string(scratch.m_strLastSelection));

    // Any combo cell publishes; the next fetch reports it.
    MakeCombo(2, {"9600", "19200"}, "9600");
    // Row 2 now has other options. Accepting its second entry publishes "19200" through the same
    // globals, which the scratch cell reads although it is in no grid.
    ASSERT_TRUE(m_grid.EditCell(2, 1, CPoint(-1, -1), VK_LBUTTON));
    AcceptEntry(1);
    scratch.FetchLastSelection();
    EXPECT_EQ(1, scratch.m_bLastSelected);
    EXPECT_EQ("19200", std::string(scratch.m_strLastSelection));
}

// The list may report an accepted entry while none is current: nothing to publish then.
TEST_F(ComboCellTest, AcceptanceWithoutACurrentEntryPublishesNothing)
{
    // A single space lets the test see whether anything overwrote the global.
    g_strLastComboText = " ";
    EndEditSpy spy(m_grid.GetSafeHwnd());
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    // -1 clears the current entry, so CBN_SELENDOK arrives with no entry selected.
    AcceptEntry(-1);
    EXPECT_EQ(" ", std::string(g_strLastComboText));
    EXPECT_EQ(0, g_bComboSelected);
    EXPECT_LE(1u, spy.m_aReports.size()) << "the edit still ends";
    EXPECT_EQ(nullptr, ComboWindow());
}

TEST_F(ComboCellTest, KeysEndTheEditAndAreReportedWithoutPublishing)
{
    // Escape restores the text from before the edit ("On"), and every other key keeps the typed
    // "Onx". The Ctrl cases are sent as key downs and the rest as key ups.
    const struct { UINT nMsg; UINT nKey; bool bCtrl; const char* stored; } cases[] = {
        {WM_KEYUP, VK_TAB, false, "Onx"},
        {WM_KEYUP, VK_RETURN, false, "Onx"},
        {WM_KEYUP, VK_ESCAPE, false, "On"},
        {WM_KEYDOWN, VK_DOWN, true, "Onx"},
        {WM_KEYDOWN, VK_NEXT, true, "Onx"},
    };
    // Set once for all cases. No case may publish, so it must stay a single space throughout.
    g_strLastComboText = " ";
    for (const auto& c : cases) {
        // Reset in each case because every case but Escape stores "Onx".
        m_grid.SetItemText(1, 1, "On");
        EndEditSpy spy(m_grid.GetSafeHwnd());
        ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
        HWND hEdit = ComboEdit();
        ASSERT_NE(nullptr, hEdit);
        ::SendMessageA(hEdit, WM_CHAR, 'x', 0);
        // Ctrl is held only around the key message and released before pumping, so later cases and
        // tests do not inherit it.
        HoldCtrl(c.bCtrl);
        ::SendMessageA(hEdit, c.nMsg, c.nKey, 0);
        HoldCtrl(false);
        GridTestParent::PumpMessages();

        ASSERT_LE(1u, spy.m_aReports.size()) << "key " << c.nKey;
        EXPECT_EQ(1, spy.m_aReports[0].nRow);
        EXPECT_EQ(1, spy.m_aReports[0].nCol);
        EXPECT_EQ(c.stored, std::string(spy.m_aReports[0].strText)) << "key " << c.nKey;
        // The key that ended the edit comes back in lKey.
        EXPECT_EQ(static_cast<LPARAM>(c.nKey), spy.m_aReports[0].lKey);
        EXPECT_EQ(c.stored, std::string(m_grid.GetItemText(1, 1))) << "key " << c.nKey;
        EXPECT_FALSE(m_grid.GetCell(1, 1)->IsEditing());
        EXPECT_EQ(" ", std::string(g_strLastComboText)) << "only an accepted entry is published";
        // Moving the focus back to the grid ends any edit a key left open before the next case.
        m_grid.SetFocus();
        GridTestParent::PumpMessages();
    }
}

// The message loop offers each message to the windows before dispatching it:
// the edit field takes its keys at once and drops Alt+letter menu keys.
TEST_F(ComboCellTest, EditFieldTakesKeysBeforeTheMessageLoop)
{
    EndEditSpy spy(m_grid.GetSafeHwnd());
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    HWND hEdit = ComboEdit();
    ASSERT_NE(nullptr, hEdit);
    // The WM_SYSCHAR that Alt+F produces. The walk returns TRUE when a window took the message in
    // pretranslation, so the loop never dispatches it, while a plain WM_CHAR is left to the loop.
    MSG msg = {hEdit, WM_SYSCHAR, 'f', 0, 0, {0, 0}};
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(m_pParent->GetHwnd(), &msg));
    msg.message = WM_CHAR;
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(m_pParent->GetHwnd(), &msg));
    // Neither character ended the edit.
    EXPECT_TRUE(spy.m_aReports.empty());

    msg.message = WM_KEYUP;
    msg.wParam = VK_RETURN;
    // Enter on key up is handled during pretranslation, and it ends the edit and closes the list.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(m_pParent->GetHwnd(), &msg));
    GridTestParent::PumpMessages();
    ASSERT_LE(1u, spy.m_aReports.size());
    EXPECT_EQ(VK_RETURN, spy.m_aReports[0].lKey);
    EXPECT_EQ(nullptr, ComboWindow());
}

TEST_F(ComboCellTest, FirstKeyDecidesTheStartingSelection)
{
    // Mouse and Enter starts keep "On" with the caret after it (2, 2), and Backspace drops the
    // last letter. Down selects the whole text (0 to 2), and a letter replaces the text with the
    // caret after it.
    const struct { UINT nFirstKey; const char* text; DWORD dwStart, dwEnd; } cases[] = {
        {VK_LBUTTON, "On", 2, 2}, {VK_RETURN, "On", 2, 2}, {VK_BACK, "O", 1, 1},
        {VK_DOWN, "On", 0, 2},    {'Z', "Z", 1, 1},
    };
    for (const auto& c : cases) {
        // Each case ends with Escape, so the next EditCell starts from "On" again.
        ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), c.nFirstKey));
        HWND hEdit = ComboEdit();
        ASSERT_NE(nullptr, hEdit);
        char szText[32] = {};
        ::GetWindowTextA(hEdit, szText, sizeof szText);
        EXPECT_EQ(c.text, std::string(szText)) << "first key " << c.nFirstKey;
        DWORD dwStart = 0, dwEnd = 0;
        ::SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ(c.dwStart, dwStart) << "first key " << c.nFirstKey;
        EXPECT_EQ(c.dwEnd, dwEnd) << "first key " << c.nFirstKey;
        ::SendMessageA(hEdit, WM_KEYUP, VK_ESCAPE, 0);
        GridTestParent::PumpMessages();
    }
}

TEST_F(ComboCellTest, EditWindowIsTheListsEditFieldWhileEditing)
{
    // (1, 1) is a combo cell from SetUp, so the cast holds.
    auto* pCell = static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1));
    EXPECT_EQ(nullptr, pCell->GetEditWnd());
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    ASSERT_NE(nullptr, pCell->GetEditWnd());
    EXPECT_EQ(ComboEdit(), pCell->GetEditWnd()->GetSafeHwnd());
    // The pump lets the closed list be destroyed, after which GetEditWnd returns null again.
    pCell->EndEdit();
    GridTestParent::PumpMessages();
    EXPECT_EQ(nullptr, pCell->GetEditWnd());

    // A CBS_DROPDOWNLIST list has no edit field, so the cell reports no edit window even though
    // the list is open.
    pCell->SetStyle(CBS_DROPDOWNLIST);
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    EXPECT_NE(nullptr, ComboWindow());
    EXPECT_EQ(nullptr, pCell->GetEditWnd());
}

TEST_F(ComboCellTest, ListOpensDroppedOnTheEntryEqualToTheText)
{
    m_grid.SetItemText(1, 1, "Off");
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    HWND hCombo = ComboWindow();
    ASSERT_NE(nullptr, hCombo);
    // The list opens already dropped, and its current entry is index 1, the one equal to the
    // cell's text "Off".
    EXPECT_TRUE(::SendMessageA(hCombo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(1, ::SendMessageA(hCombo, CB_GETCURSEL, 0, 0));
}

TEST_F(ComboCellTest, ListTextTakesTheCellsTextColour)
{
    auto* pCell = static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1));
    // An unusual colour, so a match can only come from the cell.
    pCell->SetTextClr(RGB(1, 2, 3));
    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    HWND hEdit = ComboEdit();
    ASSERT_NE(nullptr, hEdit);
    HDC hdc = ::GetDC(hEdit);
    // As the edit field asks its combo box before it paints.
    const LRESULT hBrush = ::SendMessageA(ComboWindow(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc),
                                          reinterpret_cast<LPARAM>(hEdit));
    // A non-zero brush shows the combo answered WM_CTLCOLOREDIT itself, setting the cell's text
    // colour and a transparent background on the DC.
    EXPECT_NE(0, hBrush);
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(hdc));
    EXPECT_EQ(TRANSPARENT, ::GetBkMode(hdc));
    ::ReleaseDC(hEdit, hdc);
}

TEST_F(ComboCellTest, DroppedWidthIsCappedAt200)
{
    // The long option needs more than 200 pixels, and the dropped width must stop at 200.
    MakeCombo(2, {"Auto", "a transmission rate text far too long to fit into two hundred pixels of list"}, "Auto");
    ASSERT_TRUE(m_grid.EditCell(2, 1, CPoint(-1, -1), VK_LBUTTON));
    EXPECT_EQ(200, ::SendMessageA(ComboWindow(), CB_GETDROPPEDWIDTH, 0, 0));
    ::SendMessageA(ComboEdit(), WM_KEYUP, VK_ESCAPE, 0);
    GridTestParent::PumpMessages();

    ASSERT_TRUE(m_grid.EditCell(1, 1, CPoint(-1, -1), VK_LBUTTON));
    const LRESULT nShort = ::SendMessageA(ComboWindow(), CB_GETDROPPEDWIDTH, 0, 0);
    // Short options give a width below the cap, yet still wider than a scroll bar.
    EXPECT_LT(nShort, 200);
    EXPECT_GT(nShort, ::GetSystemMetrics(SM_CXVSCROLL));
}

// Pixels of the drop-down button's place that differ from the cell's background.
int ButtonPixels(CGridCellCombo* pCell, int nRow, int nWidth, int nHeight)
{
    // A green the cell does not draw by itself, so every pixel of any other colour counts as drawn
    // by the button.
    const COLORREF crBack = RGB(10, 200, 10);
    pCell->SetBackClr(crBack);
    HDC hScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hScreen);
    // A 200 by 100 surface; callers keep nWidth and nHeight within it.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 200, 100);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hBitmap);
    CDC dc;
    dc.Attach(hdc);
    // Empty text keeps text pixels out of the button's area.
    pCell->SetText("");
    pCell->Draw(&dc, nRow, 1, CRect(0, 0, nWidth, nHeight), TRUE);
    dc.Detach();
    int nCount = 0;
    // The button's place is taken as one scroll-bar arrow wide and one scroll bar high, at the top
    // right of the cell.
    const int nButtonWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    const int nButtonHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // Inside the grid lines, which take the last column and row of the cell.
    for (int x = std::max(0, nWidth - nButtonWidth); x < nWidth - 1; ++x)
        for (int y = 0; y < std::min(nButtonHeight, nHeight - 1); ++y)
            nCount += ::GetPixel(hdc, x, y) != crBack;
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hdc);
    return nCount;
}

TEST_F(ComboCellTest, DropDownButtonOnlyWhereItFitsAndTheCellIsEditable)
{
    auto* pCell = static_cast<CGridCellCombo*>(m_grid.GetCell(1, 1));
    // The cases probe the edges. A cell exactly one scroll bar high or wide shows no button, and
    // one pixel higher shows it.
    const int nBar = ::GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_GT(ButtonPixels(pCell, 1, 100, 30), 0);
    EXPECT_EQ(0, ButtonPixels(pCell, 1, 100, nBar));
    EXPECT_EQ(0, ButtonPixels(pCell, 1, nBar, 30));
    EXPECT_GT(ButtonPixels(pCell, 1, 100, nBar + 1), 0);

    // A read-only state, and then a grid that is not editable, each hide the button.
    m_grid.SetItemState(1, 1, GVIS_READONLY);
    EXPECT_EQ(0, ButtonPixels(pCell, 1, 100, 30));
    // The state is cleared first, so the next check depends only on SetEditable.
    m_grid.SetItemState(1, 1, 0);
    m_grid.SetEditable(FALSE);
    EXPECT_EQ(0, ButtonPixels(pCell, 1, 100, 30));

    // The extent makes room for the button.
    HDC hdc = ::GetDC(m_grid.GetSafeHwnd());
    CDC dc;
    dc.Attach(hdc);
    // A plain cell with the same text and grid gives the width that the combo cell adds to.
    CGridCell plain;
    plain.SetGrid(&m_grid);
    plain.SetText("Off");
    pCell->SetText("Off");
    const CSize sizeCombo = pCell->GetCellExtent(&dc);
    const CSize sizePlain = plain.GetCellExtent(&dc);
    dc.Detach();
    ::ReleaseDC(m_grid.GetSafeHwnd(), hdc);
    // One scroll-bar width wider leaves room for the button, and the height is at least one scroll
    // bar.
    EXPECT_EQ(sizePlain.cx + ::GetSystemMetrics(SM_CXVSCROLL), sizeCombo.cx);
    EXPECT_GE(sizeCombo.cy, nBar);
}

// Refuses the creation of every window of this thread while it lives, after
// the framework has bound the new window to its object.
class RefusedWindows
{
public:
    // A CBT hook on this thread, which sees every window the thread creates.
    RefusedWindows() { m_hHook = ::SetWindowsHookExA(WH_CBT, Refuse, nullptr, ::GetCurrentThreadId()); }
    ~RefusedWindows() { ::UnhookWindowsHookEx(m_hHook); }

private:
    static LRESULT CALLBACK Refuse(int nCode, WPARAM wParam, LPARAM lParam)
    {
        // Returning non-zero for HCBT_CREATEWND makes the window's creation fail, and every other
        // hook code is passed on.
        return nCode == HCBT_CREATEWND ? 1 : ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    HHOOK m_hHook = nullptr;
};

TEST_F(ComboCellTest, AnEditorWhoseWindowIsRefusedLeavesNoEditBehind)
{
    // (column: 0 a text cell with its edit field, 1 a combo cell with its list)
    for (int nCol : {0, 1}) {
        SCOPED_TRACE(nCol == 0 ? "text cell" : "combo cell");
        CGridCellBase* pCell = m_grid.GetCell(1, nCol);
        ASSERT_NE(nullptr, pCell);
        {
            // The hook lives only inside these braces, so the retry below can create its window.
            RefusedWindows refused;
            EXPECT_FALSE(m_grid.EditCell(1, nCol, CPoint(), VK_LBUTTON));
        }
        // A refused editor leaves the cell not editing, with no edit window and no list.
        EXPECT_FALSE(pCell->IsEditing());
        EXPECT_EQ(nullptr, pCell->GetEditWnd());
        EXPECT_EQ(nullptr, ComboWindow());

        // Nothing stands in the way of the next edit.
        ASSERT_TRUE(m_grid.EditCell(1, nCol, CPoint(), VK_LBUTTON));
        EXPECT_TRUE(pCell->IsEditing());
        // ComboWindow looks up the in-place control id, so it also finds the text cell's edit
        // field.
        EXPECT_NE(nullptr, ComboWindow());
        // Closes the open editor before the next column.
        m_grid.EndEditing();
        GridTestParent::PumpMessages();
    }
}

TEST(InPlaceEditors, AnEditorWithoutAParentWindowLeavesNothingBehind)
{
    // A grid object that has no window yet: an editor window needs one as its parent.
    CGridCtrl unmade;
    CGridCell text;
    CGridCellCombo combo;
    // Both kinds of cell point at a grid that has no window.
    for (CGridCellBase* pCell : {static_cast<CGridCellBase*>(&text), static_cast<CGridCellBase*>(&combo)}) {
        SCOPED_TRACE(pCell == &text ? "text cell" : "combo cell");
        pCell->SetGrid(&unmade);

        // Calls the cell's Edit directly, with a rectangle and the in-place control id, since the
        // grid has no window to edit in.
        EXPECT_FALSE(pCell->Edit(0, 0, CRect(0, 0, 80, 20), CPoint(), CGridCtrl::kInPlaceControlId, VK_LBUTTON));

        EXPECT_FALSE(pCell->IsEditing());
        EXPECT_EQ(nullptr, pCell->GetEditWnd());
    }
}

} // namespace
