// The device list in USB mode: converters listed by their COM port text, and
// the guarded command codes written over the serial line.
#include "FinderFixture.h"
#include "comm/ModbusRtuExchange.h"
#include "pages/device_list/DeviceListState.h"
#include "pages/ip/CConfigure_IP.h"
#include "pages/serial/CConfigure_Network.h"
#include "widgets/CommMode.h"
#include "support/SerialLab.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

// Items of the context menu in USB mode, by position.
enum { RESTART = 0, DELETE_ARCHIVE = 1, DEFAULT_CONFIGURATION = 2 };

class FinderUsb : public FinderFixture
{
protected:
    // Simulated device 1 answers on COM 10, device 2 on COM 2; between them a
    // converter of another make on device 2's port, which matches by its ID only.
    void StartInUsbMode(const std::vector<ConverterEntry>& converters = {
                            { KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1) },
                            { "USB Serial Converter", KT47_USB_ID, SerialLab::ComPort(2) },
                            { KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(2) } })
    {
        SerialLab::SetConverters(converters);
        SerialLab::Prepare(1);
        SerialLab::Prepare(2);
        m_lab.Reset(0);
        Start();
        Page().SetSelectedButton(m_nShownButton);
        // What Options > Communication > USB asks of the list.
        m_host.SetCommMode(COMM_MODE_USB);
        Page().SetUsbSearchRequest(1);
        ASSERT_TRUE(PumpUntil([] { return CFinder::GetUsbSearchRequest() == 0; }));
        WaitForSearches();
    }

    // The navigation button selected when the mode switches.
    int m_nShownButton = IDC_NAV_DEVICE_LIST;

    int RowOfPort(const std::string& strPort)
    {
        for (int nRow = 1; nRow < Grid().GetRowCount(); ++nRow) {
            if (CellText(nRow, 1) == strPort)
                return nRow;
        }
        return -1;
    }
};

TEST_F(FinderUsb, ListsTheConvertersByTheTextOfTheirPorts)
{
    StartInUsbMode();
    ASSERT_EQ("COM 10", SerialLab::PortText(1));
    ASSERT_EQ("COM 2", SerialLab::PortText(2));
    ASSERT_EQ(3, Grid().GetRowCount());
    EXPECT_EQ("Serial port", CellText(0, 1));
    EXPECT_EQ(std::vector<std::string>({ KT47_DESCRIPTION, "COM 10", KT47_DESCRIPTION, "COM 2" }),
              std::vector<std::string>({ CellText(1, 0), CellText(1, 1), CellText(2, 0), CellText(2, 1) }));
    EXPECT_EQ(72 + 2 * 18, PlaceOnPage(Grid().m_hWnd).bottom);

    Click(RowOfPort("COM 2"));
    EXPECT_EQ(CString("COM 2"), CConfigure_IP::GetSerialPort());
    EXPECT_EQ(1, CConfigure_IP::GetUsbLoadRequest());
    EXPECT_EQ(0, CConfigure_IP::GetTcpLoadRequest());
    EXPECT_EQ(CString("COM 2"), CConfigure_Network::GetSerialPort());
    EXPECT_EQ(1, CConfigure_Network::GetUsbLoadRequest());
    EXPECT_EQ("List of managed KT47 devices - Selected serial port - COM 2",
              std::string(TitleGrid().GetItemText(0, 0)));

    Click(0);
    EXPECT_EQ(0, CFinder::IsDeviceShown());
}

// The switch to USB mode lists the converters at the next tick, whatever
// page is shown.
TEST_F(FinderUsb, UsbSearchRunsWhileAnotherPageIsShown)
{
    m_nShownButton = IDC_NAV_SERIAL_PORT;
    StartInUsbMode();
    ASSERT_EQ(3, Grid().GetRowCount());
    EXPECT_EQ("Serial port", CellText(0, 1));
    EXPECT_EQ(IDC_NAV_SERIAL_PORT, CFinder::GetSelectedButton());
}

TEST_F(FinderUsb, CommandsWriteTheirGuardedCodes)
{
    const struct { int nItem; std::vector<UINT> messages; std::vector<std::string> codes; } cases[] = {
        { RESTART, { IDS_DEVICE_WILL_REBOOT }, { "1" } },
        { DELETE_ARCHIVE, { IDS_ARCHIVE_REMOVED }, { "6" } },
        { DEFAULT_CONFIGURATION, { IDS_DEFAULTS_NEED_RESTART }, { "2", "3" } },
    };
    StartInUsbMode();
    for (const auto& c : cases) {
        SerialLab::Prepare(2);
        m_host.ForgetMessages();
        m_menuItems.clear();
        RightClick(RowOfPort("COM 2"), c.nItem);
        WaitForSearches();
        EXPECT_EQ(std::vector<UINT>({ ID_USB_DEVICE_RESTART, ID_USB_DEVICE_DELETE_ARCHIVE,
                                      ID_USB_DEVICE_DEFAULT_CONFIGURATION }),
                  m_menuItems);
        EXPECT_EQ(c.messages, m_host.Messages()) << "menu item " << c.nItem;
        EXPECT_EQ(c.codes, SerialLab::Logged(2, "command")) << "menu item " << c.nItem;
        EXPECT_TRUE(SerialLab::Logged(1, "command").empty());
        // Each code goes after the guard word, in a frame of its own.
        const std::vector<std::string> frames = SerialLab::Requests(2);
        ASSERT_EQ(2 * c.codes.size(), frames.size());
        for (size_t i = 0; i < frames.size(); i += 2) {
            EXPECT_EQ("01100fa4", frames[i].substr(0, 8));
            EXPECT_EQ("01100fa5000102000" + c.codes[i / 2], frames[i + 1].substr(0, 18));
        }
        // The default configuration is stored a second after it was restored.
        const std::vector<double> times = SerialLab::LoggedTimes(2, "command");
        if (times.size() == 2) {
            EXPECT_GE(times[1] - times[0], 1.0);
        }
    }
}

TEST_F(FinderUsb, CommandToAConverterThatDoesNotOpenFails)
{
    StartInUsbMode();
    const int nRow = RowOfPort("COM 10");
    // The converter is gone from the driver's list since it was listed.
    SerialLab::SetConverters({ { KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(2) } });
    RightClick(nRow, DELETE_ARCHIVE);
    EXPECT_EQ(std::vector<UINT>({ IDS_FAILED_TO_CONNECT }), m_host.Messages());
    EXPECT_TRUE(SerialLab::Logged(1, "command").empty());
}

// A device that answers nothing: each command fails with "Failed to
// connect", and the default configuration stops after its first code.
TEST_F(FinderUsb, SilentDeviceFailsEveryCommand)
{
    const struct { int nItem; std::vector<UINT> messages; } cases[] = {
        { RESTART, { IDS_DEVICE_WILL_REBOOT, IDS_FAILED_TO_CONNECT } },
        { DELETE_ARCHIVE, { IDS_FAILED_TO_CONNECT } },
        { DEFAULT_CONFIGURATION, { IDS_FAILED_TO_CONNECT } },
    };
    StartInUsbMode();
    for (const auto& c : cases) {
        SerialLab::Prepare(2, "100 silence @4005");
        m_host.ForgetMessages();
        RightClick(RowOfPort("COM 2"), c.nItem);
        WaitForSearches();
        EXPECT_EQ(c.messages, m_host.Messages()) << "menu item " << c.nItem;
        EXPECT_TRUE(SerialLab::Logged(2, "command").empty()) << "menu item " << c.nItem;
        // Only the first code was tried, over and over.
        for (const std::string& strFrame : SerialLab::Logged(2, "rx")) {
            EXPECT_TRUE(strFrame.compare(0, 8, "01100fa4") == 0 || strFrame.compare(0, 8, "01100fa5") == 0);
            EXPECT_NE("01100fa50001020003", strFrame.substr(0, 18)) << "menu item " << c.nItem;
        }
    }
}

// A converter of another make is no device: the list's one row names none.
TEST_F(FinderUsb, NoModulesRowBesideAConverterOfAnotherMakeNamesNoDevice)
{
    StartInUsbMode({ { "USB Serial Converter", 0x04036001, SerialLab::ComPort(2) } });
    ASSERT_EQ(2, Grid().GetRowCount());
    ASSERT_EQ("No modules", CellText(1, 0));

    Click(1);
    EXPECT_EQ(0, CConfigure_IP::GetUsbLoadRequest());
    EXPECT_EQ(0, CConfigure_Network::GetUsbLoadRequest());
    EXPECT_EQ(0, CFinder::IsDeviceShown());
    RightClick(1, DELETE_ARCHIVE);
    EXPECT_TRUE(m_menuItems.empty());
    EXPECT_EQ(std::vector<UINT>({ IDS_NO_DEVICE_CHOSEN }), m_host.Messages());
}

// A command opens the device on the list's own transport, as when a command
// chosen in a menu runs while a USB search fills the list: the search must
// not read the converter list that the open replaces.
LRESULT CALLBACK OpenTheDeviceAtEveryCallOfTheSearch(int nCode, WPARAM wParam, LPARAM lParam)
{
    // wParam 0: sent by another thread, the search worker.
    if (nCode == HC_ACTION && wParam == 0 && CFinder::GetRunningSearches() > 0) {
        OpenDeviceOverUsb(device_list::g_listUsb, SerialLab::PortText(2).c_str());
        device_list::g_listUsb.Close();
    }
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

TEST_F(FinderUsb, DeviceOpenedWhileTheSearchFillsTheListLeavesTheListWhole)
{
    StartInUsbMode();
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, OpenTheDeviceAtEveryCallOfTheSearch, nullptr,
                                    GetCurrentThreadId());
    ASSERT_NE(nullptr, hHook);
    PressRefresh();
    UnhookWindowsHookEx(hHook);
    ASSERT_EQ(3, Grid().GetRowCount());
    EXPECT_EQ(std::vector<std::string>({ "COM 10", "COM 2" }), std::vector<std::string>({ CellText(1, 1), CellText(2, 1) }));
}

} // namespace
