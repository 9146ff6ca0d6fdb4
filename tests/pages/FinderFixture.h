#pragma once
#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "pages/device_list/CFinder.h"
#include "platform/grid/CGridCtrl.h"
#include "platform/mfc/AfxUserPrompt.h"
#include <gtest/gtest.h>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The whole program started inside the test, its device list driven as the
// user drives it (mouse messages to the grid and the button, keys in the
// context menu), and every message box and dialog answered here.
class FinderFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A search with silent devices and a command's reply waits take seconds.
    static const DWORD kSearchTimeoutMs = 20000;

    // Starts the program; waits for its automatic search to end.
    void Start();
    void WaitForSearches();
    void CloseProgram();

    CFinder& Page() const;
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
    void RightClick(int nRow, int nItem);
    void PressRefresh();

    // What was shown: message box texts by id, and the items of the last tracked menu.
    std::vector<UINT> Messages() const;
    void ForgetMessages();
    std::vector<UINT> m_menuItems;

    // Answers for the user.
    std::string m_strPassword = "admin";
    int m_nConfirmRestart = IDOK;
    std::function<int(HWND)> m_changeIp = [](HWND) { return IDOK; };
    std::function<void()> m_onPassword;

    LabControl m_lab;
    HWND m_hFrame = nullptr;

private:
    mutable std::mutex m_lock;
    std::vector<UINT> m_messages;
};
