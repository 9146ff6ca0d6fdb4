// The device list while a search is still collecting: its rows are those of
// the last search until the new one ends, its table the new one's, and
// commands share the search's socket.
#include "FinderFixture.h"
#include "pages/device_list/DeviceListState.h"
#include "pages/ip/CConfigure_IP.h"
#include "res/resource.h"
#include <gtest/gtest.h>

namespace {

enum { DELETE_ARCHIVE = 3 };

class FinderDuringSearch : public FinderFixture
{
protected:
    // Presses Refresh and comes back while the search collects, once the
    // table holds nCount devices of it.
    void RefreshUntilListed(int nCount)
    {
        const int nDatagrams = std::stoi(m_lab.Send("datagrams"));
        PageHost::Click(RefreshButton());
        ASSERT_EQ(1, CFinder::GetRunningSearches());
        // The table still holds the last search's devices until the worker
        // empties it, just before its request goes out.
        ASSERT_TRUE(PumpUntil([&] { return std::stoi(m_lab.Send("datagrams")) > nDatagrams; }));
        ASSERT_TRUE(PumpUntil([nCount] { return device_list::g_listConnection.GetDeviceCount() >= nCount; }));
    }

    // Devices that answer one after another keep the search collecting for
    // about three seconds.
    void AnswerSlowly(int nFirst, int nLast)
    {
        for (int nDevice = nFirst; nDevice <= nLast; ++nDevice)
            m_lab.Fault(nDevice, "delay " + std::to_string(0.9 * (nDevice - nFirst)));
    }

    // The lab device a row shows, by the last two bytes of its MAC address.
    int DeviceOfRow(int nRow)
    {
        const std::string strMac = CellText(nRow, 2);
        return std::stoi(strMac.substr(12, 2), nullptr, 16) * 256 + std::stoi(strMac.substr(15, 2), nullptr, 16);
    }

    std::string CommandsTaken(int nDevices)
    {
        std::string strTaken;
        for (int nDevice = 0; nDevice < nDevices; ++nDevice)
            strTaken += m_lab.Send("udpcommands " + std::to_string(nDevice)) + ";";
        return strTaken;
    }
};

// Row 1 still shows device 0, which answers the new search no more: the row
// names no device, whatever the new table holds at its place.
TEST_F(FinderDuringSearch, RowOfADeviceNotYetFoundAgainNamesNoDevice)
{
    m_lab.Reset(4);
    Start();
    ASSERT_EQ(1, RowOfDevice(0));
    m_lab.Fault(0, "silent");
    AnswerSlowly(1, 3);
    RefreshUntilListed(1);

    RightClick(1, DELETE_ARCHIVE);
    Click(1);
    const bool bCollecting = CFinder::GetRunningSearches() == 1;
    WaitForSearches();
    ASSERT_TRUE(bCollecting) << "the search ended before the clicks";
    EXPECT_TRUE(m_menuItems.empty());
    EXPECT_EQ(std::vector<UINT>({ IDS_NO_DEVICE_CHOSEN }), m_host.Messages());
    EXPECT_EQ(";;;;", CommandsTaken(4));
    EXPECT_EQ(0u, CConfigure_IP::GetDeviceIp());
    EXPECT_EQ(0, CFinder::IsDeviceShown());
}

// A device that has answered again is found by its row while the others
// still answer, and its command's reply reaches the command.
TEST_F(FinderDuringSearch, CommandOnADeviceFoundAgainIsTakenAndTheSearchKeepsEveryAnswer)
{
    m_lab.Reset(4);
    Start();
    AnswerSlowly(0, 3);
    RefreshUntilListed(1);

    RightClick(RowOfDevice(0), DELETE_ARCHIVE);
    const bool bCollecting = CFinder::GetRunningSearches() == 1;
    WaitForSearches();
    ASSERT_TRUE(bCollecting) << "the search ended before the command";
    EXPECT_EQ(std::vector<UINT>({ IDS_ARCHIVE_REMOVED }), m_host.Messages());
    EXPECT_EQ("FD;;;;", CommandsTaken(4));
    ASSERT_EQ(5, Grid().GetRowCount());
    for (int nDevice = 0; nDevice < 4; ++nDevice)
        EXPECT_EQ(nDevice + 1, RowOfDevice(nDevice)) << "device " << nDevice;
}

// The automatic search stops at a full table while more devices answer; a
// Refresh lists only what answers it.
TEST_F(FinderDuringSearch, RefreshListsNoAnswerLeftFromTheSearchBefore)
{
    const int nDevices = MAX_DEVICES + 44;
    m_lab.Reset(nDevices);
    Start();
    ASSERT_EQ(MAX_DEVICES + 1, Grid().GetRowCount());
    for (int nDevice = MAX_DEVICES; nDevice < nDevices; ++nDevice)
        m_lab.Fault(nDevice, "drop");
    PressRefresh();
    ASSERT_EQ(MAX_DEVICES + 1, Grid().GetRowCount());
    int nLeftOver = 0;
    for (int nRow = 1; nRow < Grid().GetRowCount(); ++nRow)
        nLeftOver += DeviceOfRow(nRow) >= MAX_DEVICES;
    EXPECT_EQ(0, nLeftOver);
}

} // namespace
