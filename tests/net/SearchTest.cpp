#include "support/LabControl.h"
#include "support/MessagePump.h"
#include "support/PromptRecorder.h"
#include "comm/CEthernetConnection.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point tStart)
{
    return std::chrono::duration<double>(Clock::now() - tStart).count();
}

class Search : public testing::Test
{
protected:
    void Open() { ASSERT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST)); }

    // Returns the seconds from the request to the end of the collection.
    // What the test sends to the program after the request takes part.
    double Run(const std::function<void()>& afterRequest = {})
    {
        m_connection.ClearDeviceTable();
        const auto tStart = Clock::now();
        EXPECT_EQ(0, m_connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)));
        if (afterRequest)
            afterRequest();
        m_connection.CollectSearchAnswers();
        return Seconds(tStart);
    }

    void SendToProgram(const char* pszFrom, const std::string& strHex)
    {
        m_lab.Send(std::string("send ") + pszFrom + " 198.18.0.1 2323 " + strHex);
    }

    // Delete archive on lab device n, sent to its own address: a broadcast
    // would come back as one more datagram.
    void DeleteArchive(int nDevice)
    {
        DeviceCommandParams params;
        std::memset(&params, 0, sizeof params);
        std::memcpy(params.abyMac, m_lab.Mac(nDevice).data(), sizeof params.abyMac);
        std::memcpy(params.achPassword, "admin", 5);
        ASSERT_EQ(1, m_connection.SendDeleteArchiveCommand(m_lab.Address(nDevice), params));
    }

    // The table's entries as lab device numbers (-1: not a lab device).
    std::vector<int> ListedDevices()
    {
        const int nFirst = static_cast<int>(ntohl(m_lab.Address(0)));
        std::vector<int> devices;
        for (int i = 0; i < m_connection.GetDeviceCount(); ++i)
            devices.push_back(static_cast<int>(ntohl(m_connection.m_aDevices[i].dwIpAddress)) - nFirst);
        return devices;
    }

    LabControl m_lab;
    PromptRecorder m_prompts;
    CEthernetConnection m_connection;
};

TEST_F(Search, FindsEveryDeviceWithItsAnswerAndItsOwnAddress)
{
    m_lab.Reset(5);
    Open();
    EXPECT_EQ(1, m_connection.m_nInterfaceCount);
    Run();
    ASSERT_EQ(5, m_connection.GetDeviceCount());
    std::set<DWORD> found;
    for (int i = 0; i < 5; ++i) {
        const DeviceEntry& entry = m_connection.m_aDevices[i];
        found.insert(entry.dwIpAddress);
        const int nDevice = static_cast<int>(ntohl(entry.dwIpAddress) - ntohl(m_lab.Address(0)));
        ASSERT_GE(nDevice, 0);
        EXPECT_EQ(m_lab.Mac(nDevice), std::vector<BYTE>(entry.abyMac, entry.abyMac + 6));
        EXPECT_EQ(502, CCommonWnds::MakeWord(entry.abyModbusPort[0], entry.abyModbusPort[1]));
        EXPECT_EQ(80, CCommonWnds::MakeWord(entry.abyWebPort[0], entry.abyWebPort[1]));
        EXPECT_STREQ(("KT47-00" + std::to_string(nDevice)).c_str(), entry.szName);
        EXPECT_EQ(CString("255.255.0.0"), FormatCarriedAddress(entry.abyMask));
    }
    EXPECT_EQ(5u, found.size());
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(Search, WaitsOneSecondAfterEachAnswer)
{
    m_lab.Reset(4);
    m_lab.Fault(1, "delay 0.6");
    m_lab.Fault(2, "delay 1.4");
    m_lab.Fault(3, "delay 3.0");
    Open();
    const double dSeconds = Run();
    // Each answer came within a second of the one before; the fourth came too
    // late. The bound above leaves a loaded machine room and still tells a wait
    // of more than a second after the third answer.
    EXPECT_EQ(3, m_connection.GetDeviceCount());
    EXPECT_GE(dSeconds, 2.4);
    EXPECT_LT(dSeconds, 4.2);
}

TEST_F(Search, AnswersWithWrongCheckBytesAreTakenAndTheirBytesKept)
{
    m_lab.Reset(1);
    m_lab.Fault(0, "drop");
    Open();
    BYTE abyAnswer[84] = {0xFE, 0x54, 0x02};
    abyAnswer[82] = 0xDE, abyAnswer[83] = 0xAD;
    Run([&] { SendToProgram(LabControl::StrayAddress(), Hex(abyAnswer, sizeof abyAnswer)); });
    ASSERT_EQ(1, m_connection.GetDeviceCount());
    EXPECT_EQ(inet_addr(LabControl::StrayAddress()), m_connection.m_aDevices[0].dwIpAddress);
    EXPECT_EQ(0xDE, m_connection.m_aDevices[0].abyCrc[0]);
    EXPECT_EQ(0xAD, m_connection.m_aDevices[0].abyCrc[1]);
}

TEST_F(Search, HearingNothingEndsAfterThreeSeconds)
{
    m_lab.Reset(1);
    m_lab.Fault(0, "drop");
    Open();
    const double dSeconds = Run();
    EXPECT_EQ(0, m_connection.GetDeviceCount());
    EXPECT_GE(dSeconds, 3.0);
    EXPECT_LT(dSeconds, 5.5);
}

TEST_F(Search, DuplicateAnswersMergeButAnotherMacAtTheSameAddressCounts)
{
    m_lab.Reset(2);
    m_lab.Fault(0, "duplicate");
    Open();
    // An answer from device 1's address with a MAC address of its own.
    BYTE abyAnswer[84] = {0xFE, 0x54, 0x02};
    abyAnswer[9] = 0x02, abyAnswer[14] = 0x99;
    Run([&] { SendToProgram("198.19.0.11", Hex(abyAnswer, sizeof abyAnswer)); });
    ASSERT_EQ(3, m_connection.GetDeviceCount());
    int nAtDevice1 = 0;
    for (int i = 0; i < 3; ++i)
        nAtDevice1 += m_connection.m_aDevices[i].dwIpAddress == m_lab.Address(1);
    EXPECT_EQ(2, nAtDevice1);
}

// On a busy machine a full table of answers may all be waiting, behind other
// datagrams, before the search reads the first: none of them may be lost.
TEST_F(Search, AFullTableOfAnswersWaitingUnreadIsKeptWhole)
{
    m_lab.Reset(1);
    m_lab.Fault(0, "drop");
    Open();
    m_lab.Send("flood 198.18.0.3 198.18.0.1 2323 64 84");
    for (int i = 0; i < MAX_DEVICES; ++i) {
        BYTE abyAnswer[84] = {0xFE, 0x54, 0x02};
        abyAnswer[9] = 0x02, abyAnswer[13] = static_cast<BYTE>(i >> 8), abyAnswer[14] = static_cast<BYTE>(i);
        const std::string strFrom = "198.19." + std::to_string((10 + i) / 256) + "." + std::to_string((10 + i) % 256);
        SendToProgram(strFrom.c_str(), Hex(abyAnswer, sizeof abyAnswer));
    }
    m_connection.ClearDeviceTable();
    m_connection.CollectSearchAnswers();
    EXPECT_EQ(MAX_DEVICES, m_connection.GetDeviceCount());
}

TEST_F(Search, The257thDeviceIsNotRead)
{
    m_lab.Reset(257);
    Open();
    Run();
    EXPECT_EQ(MAX_DEVICES, m_connection.GetDeviceCount());
    std::set<std::vector<BYTE>> macs;
    for (const DeviceEntry& entry : m_connection.m_aDevices)
        macs.insert(std::vector<BYTE>(entry.abyMac, entry.abyMac + 6));
    EXPECT_EQ(256u, macs.size());
}

TEST_F(Search, OnlyValidAnswersBecomeDevices)
{
    m_lab.Reset(1);
    m_lab.Fault(0, "delay 0.5");
    Open();
    Run([&] {
        BYTE abyJunk[300] = {0xFE, 0x54, 0x02, 0, 0, 0, 0, 0, 0, 0x02, 0x77};
        for (size_t nLength : {0, 1, 6, 83, 85, 256, 257, 300})
            SendToProgram(LabControl::StrayAddress(), Hex(abyJunk, nLength));
        abyJunk[2] = 0x03;
        SendToProgram(LabControl::StrayAddress(), Hex(abyJunk, 84));
        abyJunk[2] = 0x02, abyJunk[1] = 0x53;
        SendToProgram(LabControl::StrayAddress(), Hex(abyJunk, 84));
        m_lab.Send("flood 198.18.0.3 198.18.0.1 2323 100 300");
    });
    ASSERT_EQ(1, m_connection.GetDeviceCount());
    EXPECT_EQ(m_lab.Address(0), m_connection.m_aDevices[0].dwIpAddress);
    for (int i = 1; i < MAX_DEVICES; ++i)
        ASSERT_EQ(0u, m_connection.m_aDevices[i].dwIpAddress) << "entry " << i;
    EXPECT_TRUE(m_prompts.Ids().empty());
}

TEST_F(Search, ChatterThatIsNoAnswerDoesNotKeepTheSearchGoing)
{
    m_lab.Reset(1);
    Open();
    m_lab.Send("chatter 198.18.0.3 198.18.0.1 2323 8 0.3");
    const double dSeconds = Run();
    EXPECT_EQ(1, m_connection.GetDeviceCount());
    EXPECT_LT(dSeconds, 5.0) << "the chatter lasts 8 s";
}

TEST_F(Search, WithoutASocketNothingIsSentAndNothingShown)
{
    m_lab.Reset(1);
    EXPECT_EQ(1, m_connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)));
    EXPECT_TRUE(m_prompts.Ids().empty());
    EXPECT_EQ("0", m_lab.Send("datagrams"));
}

// As when the program closes the socket while its automatic search starts.
TEST_F(Search, ASocketShutUnderTheSearchSendsNothingAndShowsNothing)
{
    m_lab.Reset(1);
    Open();
    ASSERT_TRUE(m_connection.m_socket.ShutDown(SD_BOTH));
    EXPECT_EQ(1, m_connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)));
    EXPECT_TRUE(m_prompts.Ids().empty());
    EXPECT_EQ("0", m_lab.Send("datagrams"));
}

TEST_F(Search, TheRequestOnTheWireIsTheSixKnownBytes)
{
    m_lab.Reset(1);
    Open();
    Run();
    EXPECT_EQ("ff0602fb90d2", m_lab.Send("lastdatagram"));
}

TEST_F(Search, AClearedTableCountsNoDevices)
{
    m_lab.Reset(3);
    Open();
    Run();
    ASSERT_EQ(3, m_connection.GetDeviceCount());

    // As before a search, whose request may wait up to 14 s to go out.
    m_connection.ClearDeviceTable();

    EXPECT_EQ(0, m_connection.GetDeviceCount());
    for (const DeviceEntry& entry : m_connection.m_aDevices)
        ASSERT_EQ(0u, entry.dwIpAddress);
}

TEST_F(Search, AReplyWaitDuringASearchPutsNoOtherSendersAddressIntoTheTable)
{
    m_lab.Reset(MAX_DEVICES);
    std::map<std::vector<BYTE>, DWORD> addressOfMac;
    for (int i = 0; i < MAX_DEVICES; ++i)
        addressOfMac[m_lab.Mac(i)] = m_lab.Address(i);
    Open();
    // A command's wait on the user-interface thread while the search worker
    // collects: both take datagrams from the one socket.
    std::atomic<bool> bSearching{true};
    std::thread waiter([&] {
        while (bSearching)
            m_connection.WaitCheckedReply(-1, inet_addr(LabControl::StrayAddress()));
    });
    Run();
    bSearching = false;
    waiter.join();

    const int nCount = m_connection.GetDeviceCount();
    EXPECT_GT(nCount, 0);
    for (int i = 0; i < nCount; ++i) {
        const DeviceEntry& entry = m_connection.m_aDevices[i];
        const std::vector<BYTE> mac(entry.abyMac, entry.abyMac + 6);
        ASSERT_EQ(1u, addressOfMac.count(mac)) << "entry " << i;
        EXPECT_EQ(addressOfMac[mac], entry.dwIpAddress) << "entry " << i;
    }
}

// The search and a command's wait share the socket: what one of them
// receives for the other reaches the other.
TEST_F(Search, ACommandReplyThatTheSearchReceivesReachesTheCommandsWait)
{
    m_lab.Reset(3);
    Open();
    m_connection.ClearDeviceTable();
    ASSERT_EQ(0, m_connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)));
    DeleteArchive(1);
    m_connection.CollectSearchAnswers();
    EXPECT_EQ(3, m_connection.GetDeviceCount());
    EXPECT_EQ(3, m_connection.WaitCommandReply(0, m_lab.Address(1)));
    EXPECT_EQ("FD", m_lab.Send("udpcommands 1"));
}

TEST_F(Search, SearchAnswersThatACommandsWaitReceivesReachTheSearch)
{
    m_lab.Reset(3);
    Open();
    Run();
    ASSERT_EQ(3, m_connection.GetDeviceCount());
    // Device 1 answers late, its reply later still: the wait receives every
    // answer of the search, device 1's from the address it waits on.
    m_lab.Fault(1, "delay 0.5");
    ASSERT_EQ(0, m_connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)));
    DeleteArchive(1);
    EXPECT_EQ(3, m_connection.WaitCommandReply(1, m_lab.Address(1)));
    m_connection.CollectSearchAnswers();
    std::vector<int> devices = ListedDevices();
    std::sort(devices.begin(), devices.end());
    EXPECT_EQ(std::vector<int>({0, 1, 2}), devices);
}

// A search that stopped at a full table leaves the other answers in the
// socket; the next search counts only the answers to its own request.
TEST_F(Search, AnswersLeftFromAnEarlierSearchAreNotCounted)
{
    const int nDevices = MAX_DEVICES + 44;
    m_lab.Reset(nDevices);
    Open();
    Run();
    ASSERT_EQ(MAX_DEVICES, m_connection.GetDeviceCount());
    // From now on the devices beyond the first 256 answer no search: what of
    // theirs the next search lists is left from this one.
    for (int nDevice = MAX_DEVICES; nDevice < nDevices; ++nDevice)
        m_lab.Fault(nDevice, "drop");
    // A command's reply waits among those answers; it is not dropped with them.
    DeleteArchive(5);
    ASSERT_TRUE(PumpUntil([&] { return m_lab.Send("udpcommands 5") == "FD"; }));
    Run();
    const std::vector<int> devices = ListedDevices();
    EXPECT_EQ(MAX_DEVICES, static_cast<int>(devices.size()));
    EXPECT_EQ(0, std::count_if(devices.begin(), devices.end(), [](int n) { return n >= MAX_DEVICES; }));
    EXPECT_EQ(3, m_connection.WaitCommandReply(-1, m_lab.Address(5)));
}

} // namespace
