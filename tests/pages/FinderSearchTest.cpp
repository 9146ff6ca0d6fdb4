// The device list against simulated devices: searches, the grid it fills, and
// what a click hands to the other pages.
#include "FinderFixture.h"
#include "pages/archive/CArchive_Load.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "platform/mfc/CSocket.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

const char kTitle[] = "List of managed KT47 devices";

std::string Dotted(DWORD dwAddress)
{
    in_addr address;
    address.s_addr = dwAddress;
    return inet_ntoa(address);
}

using FinderSearch = FinderFixture;

TEST_F(FinderSearch, AutomaticSearchListsTheDevicesByMacWhateverTheirOrderOfAnswers)
{
    m_lab.Reset(3);
    // The device with the smallest MAC address answers last.
    m_lab.Fault(0, "delay 0.3");
    Start();

    ASSERT_EQ(4, Grid().GetRowCount());
    EXPECT_EQ("MAC Address", CellText(0, 2));
    for (int nDevice = 0; nDevice < 3; ++nDevice)
        EXPECT_EQ(nDevice + 1, RowOfDevice(nDevice)) << "device " << nDevice;
    EXPECT_EQ(std::vector<std::string>({ "47000000", "KT47-000", "02:4b:54:00:00:00", Dotted(m_lab.Address(0)),
                                         "255.255.0.0", "198.18.0.1", "1.0.47" }),
              std::vector<std::string>({ CellText(1, 0), CellText(1, 1), CellText(1, 2), CellText(1, 3),
                                         CellText(1, 4), CellText(1, 5), CellText(1, 6) }));

    const RECT rectGrid = PlaceOnPage(Grid().m_hWnd);
    EXPECT_EQ(50, rectGrid.top);
    EXPECT_EQ(72 + 3 * 18, rectGrid.bottom);
    const RECT rectRefresh = PlaceOnPage(RefreshButton());
    EXPECT_EQ(rectGrid.right + 40, rectRefresh.left);
    EXPECT_TRUE(IsWindowEnabled(RefreshButton()));
    EXPECT_EQ(kTitle, std::string(TitleGrid().GetItemText(0, 0)));
}

TEST_F(FinderSearch, NoAnswerLeavesOneNoModulesRowAndTheButtonBesideIt)
{
    m_lab.Reset(0);
    Start();

    ASSERT_EQ(2, Grid().GetRowCount());
    ASSERT_EQ(7, Grid().GetColumnCount());
    EXPECT_EQ("No modules", CellText(1, 0));
    EXPECT_EQ("Version No.", CellText(0, 6));
    const RECT rectGrid = PlaceOnPage(Grid().m_hWnd);
    EXPECT_EQ(72 + 18, rectGrid.bottom);
    EXPECT_EQ(rectGrid.right + 40, PlaceOnPage(RefreshButton()).left);

    // Off the device rows there is no device to act on.
    RightClick(1, -1);
    EXPECT_TRUE(m_menuItems.empty());
    EXPECT_EQ(std::vector<UINT>({ IDS_NO_DEVICE_CHOSEN }), m_host.Messages());
    Click(1);
    EXPECT_EQ(0, CFinder::IsDeviceShown());
    EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
    EXPECT_EQ(0, CConfigure_IP::GetTcpLoadRequest());
}

TEST_F(FinderSearch, ClickHandsTheDeviceToThePagesAndTheHeaderSelectsNothing)
{
    m_lab.Reset(3);
    Start();
    const int nRow = RowOfDevice(2);
    Click(nRow);

    const DWORD dwAddress = m_lab.Address(2);
    EXPECT_EQ(dwAddress, CConfigure_IP::GetDeviceIp());
    EXPECT_EQ(1, CConfigure_IP::GetTcpLoadRequest());
    EXPECT_EQ(dwAddress, CConfigure_Network::GetDeviceIp());
    EXPECT_EQ(1, CConfigure_Network::GetTcpLoadRequest());
    EXPECT_EQ(dwAddress, CArchive_Load::GetDeviceIp());
    EXPECT_EQ(1, CArchive_Load::GetRefreshRequest());
    EXPECT_EQ(std::string(kTitle) + " - IP Address of selected device - " + Dotted(dwAddress),
              std::string(TitleGrid().GetItemText(0, 0)));

    // While an archive download runs the pages get the device but load nothing.
    Page().ShowRefreshButton(FALSE);
    CConfigure_IP().Reset();
    Click(RowOfDevice(1));
    EXPECT_EQ(m_lab.Address(1), CConfigure_IP::GetDeviceIp());
    EXPECT_EQ(0, CConfigure_IP::GetTcpLoadRequest());
    EXPECT_EQ(0, CConfigure_Network::GetTcpLoadRequest());
    Page().ShowRefreshButton(TRUE);

    Click(0);
    EXPECT_EQ(0, CFinder::IsDeviceShown());
    EXPECT_EQ(kTitle, std::string(TitleGrid().GetItemText(0, 0)));
}

// More devices than the page shows: the grid ends at the page's bottom and
// scrolls to every one of them, by its bar, the wheel and the keys.
TEST_F(FinderSearch, ListLongerThanThePageScrollsToItsLastDevice)
{
    const int nDevices = 40;
    m_lab.Reset(nDevices);
    Start();
    ASSERT_EQ(nDevices + 1, Grid().GetRowCount());
    RECT rectPage;
    GetClientRect(Page().m_hWnd, &rectPage);
    const RECT rectGrid = PlaceOnPage(Grid().m_hWnd);
    ASSERT_LT(rectPage.bottom, 72 + nDevices * 18);
    EXPECT_EQ(rectPage.bottom, rectGrid.bottom);
    EXPECT_EQ(50, rectGrid.top);
    const HWND hGrid = Grid().m_hWnd;
    ASSERT_TRUE(PumpUntil([hGrid] { return (GetWindowLongPtrA(hGrid, GWL_STYLE) & WS_VSCROLL) != 0; }));
    EXPECT_FALSE(GetWindowLongPtrA(hGrid, GWL_STYLE) & WS_HSCROLL);
    // The button stays beside the columns, the scroll bar between them.
    EXPECT_EQ(rectGrid.right - GetSystemMetrics(SM_CXVSCROLL) + 40, PlaceOnPage(RefreshButton()).left);

    SendMessageA(hGrid, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_GT(GetScrollPos(hGrid, SB_VERT), 0);

    BYTE abyKeys[256];
    GetKeyboardState(abyKeys);
    abyKeys[VK_CONTROL] = 0x80;
    SetKeyboardState(abyKeys);
    SendMessageA(hGrid, WM_KEYDOWN, VK_END, 0);
    abyKeys[VK_CONTROL] = 0;
    SetKeyboardState(abyKeys);
    // The last row is in sight at the bottom: a click there chooses its device.
    RECT rectClient;
    GetClientRect(hGrid, &rectClient);
    SendMessageA(hGrid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, rectClient.bottom - 3));
    SendMessageA(hGrid, WM_LBUTTONUP, 0, MAKELPARAM(20, rectClient.bottom - 3));
    EXPECT_EQ(m_lab.Address(nDevices - 1), CConfigure_IP::GetDeviceIp());
}

TEST_F(FinderSearch, RefreshFindsTheDevicesThatCameMeanwhile)
{
    m_lab.Reset(1);
    Start();
    ASSERT_EQ(2, Grid().GetRowCount());
    m_lab.Reset(2);
    PressRefresh();
    EXPECT_EQ(3, Grid().GetRowCount());
    EXPECT_EQ(2, RowOfDevice(1));
    EXPECT_EQ(72 + 2 * 18, PlaceOnPage(Grid().m_hWnd).bottom);
}

// Back in Modbus TCP mode while another page is shown, the automatic search
// waits until the list's own button is pressed.
TEST_F(FinderSearch, AutomaticSearchRunsOnlyWhileTheListsButtonIsSelected)
{
    m_lab.Reset(1);
    Start();
    ASSERT_EQ("1", m_lab.Send("datagrams"));
    Page().SetSelectedButton(IDC_NAV_ETHERNET);
    Page().SetUsbSearchRequest(0);
    WaitForTicks(2);
    EXPECT_EQ(0, CFinder::IsAutoSearchDone());
    EXPECT_EQ("1", m_lab.Send("datagrams"));

    Page().SetSelectedButton(IDC_NAV_DEVICE_LIST);
    ASSERT_TRUE(PumpUntil([] { return CFinder::IsAutoSearchDone() != 0; }));
    WaitForSearches();
    EXPECT_EQ("2", m_lab.Send("datagrams"));
    EXPECT_EQ(2, Grid().GetRowCount());
}

// Another program holds the port on the lab's address: the list says so once
// and sends nothing, also when Refresh is pressed.
TEST_F(FinderSearch, SearchSocketThatCannotBeMadeIsReportedAndNoSearchGoesOut)
{
    m_lab.Reset(2);
    CSocket holder;
    ASSERT_TRUE(holder.Socket(SOCK_DGRAM));
    SOCKADDR_IN local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(UDP_SEARCH_PORT);
    local.sin_addr.s_addr = LabControl::ProgramAddress();
    ASSERT_TRUE(holder.Bind(reinterpret_cast<const SOCKADDR*>(&local), sizeof local));

    Start();
    EXPECT_EQ(std::vector<UINT>({ IDS_FAILED_TO_CREATE_LOCAL_CONNECTION }), m_host.Messages());
    PressRefresh();
    EXPECT_EQ(std::vector<UINT>({ IDS_FAILED_TO_CREATE_LOCAL_CONNECTION }), m_host.Messages());
    EXPECT_EQ("0", m_lab.Send("datagrams"));
    EXPECT_FALSE(Grid().IsWindowVisible());
    EXPECT_TRUE(IsWindowEnabled(RefreshButton()));
    EXPECT_EQ(kTitle, std::string(TitleGrid().GetItemText(0, 0)));
}

// A search still collecting when the program closes leaves the closed page as
// it was: its grid keeps the rows it had.
TEST_F(FinderSearch, SearchThatOutlivesTheMainWindowTouchesNothing)
{
    m_lab.Reset(2);
    Start();
    CGridCtrl* pGrid = &Grid();
    ASSERT_EQ(3, pGrid->GetRowCount());
    m_lab.Fault(0, "silent");
    m_lab.Fault(1, "silent");
    SendMessageA(RefreshButton(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(RefreshButton(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_EQ(1, CFinder::GetRunningSearches());
    CloseMainWindow();
    ASSERT_EQ(0, CFinder::GetRunningSearches());
    EXPECT_EQ(3, pGrid->GetRowCount());
    EXPECT_EQ("KT47-001", std::string(pGrid->GetItemText(2, 1)));
}

} // namespace
