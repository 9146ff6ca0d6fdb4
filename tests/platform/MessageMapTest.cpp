/*
 * Tests the framework's message maps by creating real windows and sending messages to them.
 * CBaseProbe and CDerivedProbe log each handled message in m_calls, so the tests compare the log
 * and the returned results. The derived map replaces one base entry and adds a command, a range, a
 * control entry and a notification. COwnerDrawnButton, CColouredStatic and CSelfHandlingCombo
 * handle messages that Windows sends to their parent, and the tests check that the parent passes
 * these back to the child. CChainProbe checks the pre-translate walk, and the last test checks
 * that windows destroyed directly leave their objects unbound.
 */
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CStatic.h"
#include "platform/mfc/CWnd.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <vector>

namespace {

const UINT WM_PING = WM_APP + 1;
const UINT kButtonId = 1034;
const UINT kComboId = 1001;

class CBaseProbe : public CWnd
{
public:
    BOOL CreatePopup()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "probe", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr);
    }
    std::vector<CString> m_calls;

protected:
    // Returns wParam + 1, so a result of 310 for 309 shows that the base entry served the message.
    LRESULT OnPing(WPARAM wParam, LPARAM) { m_calls.push_back("base ping"); return static_cast<LRESULT>(wParam) + 1; }
    void OnSize(UINT, int cx, int cy)
    {
        CString s;
        s.Format("size %dx%d", cx, cy);
        m_calls.push_back(s);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseProbe, CWnd)
    ON_MESSAGE(WM_PING, OnPing)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// Overrides one entry of its base and adds commands and notifications.
class CDerivedProbe : public CBaseProbe
{
protected:
    // Returns wParam * 10, which tells it apart from the base: 4 gives 40.
    LRESULT OnPing(WPARAM wParam, LPARAM) { m_calls.push_back("derived ping"); return static_cast<LRESULT>(wParam) * 10; }
    void OnButton() { m_calls.push_back("button"); }
    void OnRange(UINT nID)
    {
        CString s;
        s.Format("range %u", nID);
        m_calls.push_back(s);
    }
    void OnComboParent() { m_calls.push_back("parent selendok"); }
    // The value stored through pResult becomes the result of the WM_NOTIFY send, 77 here.
    void OnClick(NMHDR* pHeader, LRESULT* pResult)
    {
        CString s;
        s.Format("notify %u", static_cast<UINT>(pHeader->idFrom));
        m_calls.push_back(s);
        *pResult = 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedProbe, CBaseProbe)
    ON_MESSAGE(WM_PING, OnPing)
    ON_BN_CLICKED(kButtonId, OnButton)
    ON_COMMAND_RANGE(1100, 1103, OnRange)
    ON_CONTROL(CBN_SELENDOK, kComboId, OnComboParent)
    ON_NOTIFY(NM_CLICK, 106, OnClick)
END_MESSAGE_MAP()

class COwnerDrawnButton : public CButton
{
public:
    // Adds 1 for each draw request of a button type, since the comparison converts to 0 or 1.
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override { m_nDrawn += pDrawItem->CtlType == ODT_BUTTON; }
    int m_nDrawn = 0;
};

class CColouredStatic : public CStatic
{
public:
    CColouredStatic() : m_brush(RGB(244, 244, 244)) {}
    CBrush m_brush;
    UINT m_nKind = 99;

protected:
    // Reached through reflection when the parent gets a control colour message for this static. It
    // records which kind of message it was, sets the text colour on the given DC and returns its
    // own brush.
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        m_nKind = nCtlColor;
        pDC->SetTextColor(RGB(1, 2, 3));
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CSelfHandlingCombo : public CComboBox
{
public:
    CSelfHandlingCombo() : m_brush(RGB(9, 9, 9)) {}
    int m_nSelEndOk = 0;
    CBrush m_brush;

protected:
    void OnSelEndOk() { ++m_nSelEndOk; }
    HBRUSH CtlColor(CDC*, UINT) { return m_brush; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfHandlingCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST(MessageMap, DerivedEntriesWinAndBaseEntriesStillServe)
{
    CDerivedProbe probe;
    ASSERT_TRUE(probe.CreatePopup());
    // Drops anything that creation logged, so only the calls below are compared.
    probe.m_calls.clear();
    // WM_PING with 4 goes to the derived handler: 4 * 10 = 40.
    EXPECT_EQ(40, probe.SendMessage(WM_PING, 4));
    probe.MoveWindow(0, 0, 120, 80);
    ASSERT_EQ(2u, probe.m_calls.size());
    EXPECT_STREQ("derived ping", probe.m_calls[0]);
    EXPECT_STREQ("size 120x80", probe.m_calls[1]);
}

TEST(MessageMap, CommandsRangesAndNotificationsReachTheParent)
{
    CDerivedProbe probe;
    ASSERT_TRUE(probe.CreatePopup());
    CButton button;
    ASSERT_TRUE(button.Create("Go", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &probe, kButtonId));
    probe.m_calls.clear();

    // The click makes the button send BN_CLICKED to its parent, which logs "button".
    button.SendMessage(BM_CLICK);
    probe.SendMessage(WM_COMMAND, 1102, 0);
    probe.SendMessage(WM_COMMAND, 1104, 0);   // outside the range: nobody
    // The NMHDR fields in order are the source window, control ID 106 and the notification code.
    NMHDR header = {button.GetSafeHwnd(), 106, static_cast<UINT>(NM_CLICK)};
    const LRESULT lResult = probe.SendMessage(WM_NOTIFY, 106, reinterpret_cast<LPARAM>(&header));

    const std::vector<CString> expected = {"button", "range 1102", "notify 106"};
    EXPECT_EQ(expected, probe.m_calls);
    EXPECT_EQ(77, lResult);
}

TEST(MessageMap, ChildrenHandleTheirOwnDrawingColoursAndSelection)
{
    CDerivedProbe probe;
    ASSERT_TRUE(probe.CreatePopup());
    // A visible parent lets the redraw below paint the owner-drawn child.
    probe.ShowWindow(SW_SHOWNOACTIVATE);
    COwnerDrawnButton button;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 50, 20), &probe, kButtonId));
    CColouredStatic label;
    ASSERT_TRUE(label.Create("label", WS_VISIBLE, CRect(0, 30, 50, 45), &probe, 1090));
    CSelfHandlingCombo combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWN | WS_VISIBLE, CRect(60, 0, 150, 90), &probe, kComboId));
    probe.m_calls.clear();

    button.RedrawWindow();
    EXPECT_GT(button.m_nDrawn, 0);

    HDC hDC = ::GetDC(label.GetSafeHwnd());
    // Sent to the parent with the label's handle in lParam. The parent passes it back to the
    // label, whose brush comes back as the result.
    const LRESULT hBrush = probe.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                             reinterpret_cast<LPARAM>(label.GetSafeHwnd()));
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(label.m_brush)), hBrush);
    EXPECT_EQ(static_cast<UINT>(CTLCOLOR_STATIC), label.m_nKind);
    EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(hDC));
    ::ReleaseDC(label.GetSafeHwnd(), hDC);

    // CBN_SELENDOK from the combo is handled by the combo's reflected entry, not by the parent's
    // ON_CONTROL entry.
    probe.SendMessage(WM_COMMAND, MAKEWPARAM(kComboId, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    EXPECT_EQ(1, combo.m_nSelEndOk);
    EXPECT_TRUE(probe.m_calls.empty()) << "a reflected notification is the child's alone";

    // The combo's own edit field asks for colours through the combo.
    CWnd edit;
    // A drop-down combo's edit field is its child with ID 1001, and binding a CWnd to it gives a
    // handle to send for.
    ASSERT_TRUE(edit.SubclassDlgItem(1001, &combo));
    HDC hEditDC = ::GetDC(edit.GetSafeHwnd());
    // The edit's parent is the combo, not probe, yet the combo's brush is the expected result.
    const LRESULT hComboBrush = probe.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hEditDC),
                                                  reinterpret_cast<LPARAM>(edit.GetSafeHwnd()));
    ::ReleaseDC(edit.GetSafeHwnd(), hEditDC);
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(combo.m_brush)), hComboBrush);

    // Its dropped list asks the combo itself.
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetComboBoxInfo(combo.GetSafeHwnd(), &info));
    HDC hListDC = ::GetDC(info.hwndList);
    // The drop-down list's colour request is sent to the combo directly, since the combo is the
    // window that the list asks.
    const LRESULT hListBrush = combo.SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hListDC),
                                                 reinterpret_cast<LPARAM>(info.hwndList));
    ::ReleaseDC(info.hwndList, hListDC);
    EXPECT_EQ(reinterpret_cast<LRESULT>(static_cast<HBRUSH>(combo.m_brush)), hListBrush);
}

// Rewrites double clicks and records the order in which the chain asked.
class CChainProbe : public CWnd
{
public:
    CChainProbe(std::vector<CString>& log, LPCSTR pszName, bool bSwallow)
        : m_log(log), m_strName(pszName), m_bSwallow(bSwallow) {}
    // Logs its name, turns a double click into a button-down in place, and returns m_bSwallow,
    // which ends the walk when true.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_log.push_back(m_strName);
        if (pMsg->message == WM_LBUTTONDBLCLK)
            pMsg->message = WM_LBUTTONDOWN;
        return m_bSwallow;
    }

private:
    // A reference to the caller's log, shared by every probe of the chain, so the log must outlive
    // them.
    std::vector<CString>& m_log;
    CString m_strName;
    bool m_bSwallow;
};

TEST(PreTranslate, RunsFromTheTargetUpToTheStopWindow)
{
    std::vector<CString> log;
    CChainProbe top(log, "top", false);
    CChainProbe middle(log, "middle", false);
    CChainProbe target(log, "target", false);
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(middle.Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(0, 0, 90, 90), &top, 1));
    ASSERT_TRUE(target.Create(AfxRegisterWndClass(0), "", WS_VISIBLE, CRect(0, 0, 50, 50), &middle, 2));

    MSG msg = {target.GetSafeHwnd(), WM_LBUTTONDBLCLK, 0, 0, 0, {0, 0}};
    // Starts at the message's window and goes up through its parents to middle, which is still
    // asked. Neither swallows, so the result is FALSE and top is never asked.
    EXPECT_FALSE(CWnd::WalkPreTranslateTree(middle.GetSafeHwnd(), &msg));
    EXPECT_EQ((std::vector<CString>{"target", "middle"}), log);
    // The rewrite made by the first probe stays in the message.
    EXPECT_EQ(static_cast<UINT>(WM_LBUTTONDOWN), msg.message);
}

// Windows destroyed without their objects knowing, a parent with its bound
// control among them, leave no object bound to their handles; the objects can
// take a window again.
TEST(WindowBinding, ADestroyedWindowLeavesItsObjectUnbound)
{
    CBaseProbe parent;
    CButton button;
    ASSERT_TRUE(parent.CreatePopup());
    ASSERT_TRUE(button.Create("b", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 20, 20), &parent, kButtonId));
    // The handles are copied first, because destruction clears m_hWnd.
    const HWND hParent = parent.m_hWnd;
    const HWND hButton = button.m_hWnd;
    EXPECT_EQ(&parent, CWnd::FromHandlePermanent(hParent));
    EXPECT_EQ(&button, CWnd::FromHandlePermanent(hButton));

    ::DestroyWindow(hParent);
    // Destroying the parent also destroys its button, and both handles then map to no object.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hParent));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hButton));
    // m_hWnd is atomic, hence load().
    EXPECT_EQ(nullptr, parent.m_hWnd.load());
    EXPECT_EQ(nullptr, button.m_hWnd.load());

    // The same object binds a new window, and its base map still serves it: 309 + 1 = 310.
    ASSERT_TRUE(parent.CreatePopup());
    EXPECT_EQ(&parent, CWnd::FromHandlePermanent(parent.m_hWnd));
    EXPECT_EQ(310, parent.SendMessage(WM_PING, 309));
}

} // namespace
