#pragma once
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "support/PageHost.h"
#include "pages/device_list/CFinder.h"
#include "platform/grid/CGridCtrl.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

// The device list in the page host, driven as the user drives it (mouse
// messages to the grid and the button, keys in the context menu), the
// password and "Change IP" dialogs answered here.
class FinderFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A search with silent devices and a command's reply waits take seconds.
    static const DWORD kSearchTimeoutMs = 20000;

    // Opens the list as the program starts it; waits for its automatic search to end.
    void Start();
    void WaitForSearches();
    // Lets the page's polling timer tick n times (about a second apart).
    void WaitForTicks(int nTicks);
    // What the main window does as it closes; waits for the searches to end.
    void CloseMainWindow();

    CFinder& Page() { return m_page; }
    CGridCtrl& Grid() const;
    CGridCtrl& TitleGrid() const;
    HWND RefreshButton() const;
    // Where a child of the page lies, in the page's client area.
    RECT PlaceOnPage(HWND hChild) const;
    std::string CellText(int nRow, int nCol) const;
    // The row of lab device n, found by its MAC text; -1 when it is not listed.
    int RowOfDevice(int nDevice);

    void Click(int nRow);
    // Right-click on a row, then the menu item at nItem (-1: close the menu).
    // The command chosen has run when it returns.
    void RightClick(int nRow, int nItem);
    void PressRefresh();

    // The items of the last menu shown.
    std::vector<UINT> m_menuItems;

    // Answers for the user.
    std::string m_strPassword = "admin";
    std::function<int(HWND)> m_changeIp = [](HWND) { return IDOK; };
    std::function<void()> m_onPassword;

    LabControl m_lab;
    PageHost m_host;
    CFinder m_page;
};
