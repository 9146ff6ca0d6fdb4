#include "support/LabControl.h"
#include "support/PromptRecorder.h"
#include "comm/CEthernetConnection.h"
#include "platform/mfc/AfxIpAddressTable.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// On the lab's second link: a search socket there reaches no device.
constexpr const char* EXTRA_ADDRESS = "198.18.0.9/32 kt47x";
constexpr const char* LAB_ADDRESS = "198.18.0.1/15 kt47p";

// Lab addresses of the program's side, changed for one test and put back after it.
class ProgramAddresses
{
public:
    ~ProgramAddresses()
    {
        for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
            m_host.Send(*it);
    }

    void Add(const std::string& strAddress) { Change("add ", "del ", strAddress); }
    void Remove(const std::string& strAddress) { Change("del ", "add ", strAddress); }

private:
    void Change(const std::string& strDo, const std::string& strUndo, const std::string& strAddress)
    {
        m_host.Send(strDo + strAddress);
        m_undo.push_back(strUndo + strAddress);
    }

    LabControl m_host{"KT47_LAB_HOST"};
    std::vector<std::string> m_undo;
};

// The addresses that get a search socket, in the order the table lists them.
std::vector<DWORD> UsableAddresses()
{
    std::vector<DWORD> usable, addresses;
    AfxGetIpAddressTable(addresses);
    for (const DWORD dwAddress : addresses)
        if (dwAddress != htonl(INADDR_ANY) && dwAddress != htonl(INADDR_LOOPBACK))
            usable.push_back(dwAddress);
    return usable;
}

// Binds a socket of its own to port 2323 of an address, as a search socket would be.
BOOL BindSearchPort(CSocket& socket, DWORD dwAddress)
{
    socket.Socket(SOCK_DGRAM);
    SOCKADDR_IN local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(UDP_SEARCH_PORT);
    local.sin_addr.s_addr = dwAddress;
    return socket.Bind(reinterpret_cast<const SOCKADDR*>(&local), sizeof local);
}

class SearchSockets : public testing::Test
{
protected:
    void SetUp() override { m_lab.Reset(1); }

    void ExpectTheDeviceFound()
    {
        m_connection.ClearDeviceTable();
        ASSERT_EQ(0, m_connection.SendSearchRequest(UDP_SEARCH_PORT, htonl(INADDR_BROADCAST)));
        m_connection.CollectSearchAnswers();
        ASSERT_EQ(1, m_connection.GetDeviceCount());
        EXPECT_EQ(m_lab.Address(0), m_connection.m_aDevices[0].dwIpAddress);
    }

    LabControl m_lab;
    PromptRecorder m_prompts;
    CEthernetConnection m_connection;
};

TEST_F(SearchSockets, EveryAddressGetsASocketAndTheLastOneStays)
{
    ProgramAddresses addresses;
    addresses.Add(EXTRA_ADDRESS);
    const std::vector<DWORD> usable = UsableAddresses();
    ASSERT_EQ(2u, usable.size());

    EXPECT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));

    EXPECT_EQ(2, m_connection.m_nInterfaceCount);
    EXPECT_TRUE(m_prompts.Ids().empty());
    // The port of each address is held by the one socket that stands, or by none.
    for (const DWORD dwAddress : usable) {
        CSocket probe;
        EXPECT_EQ(dwAddress == usable.back() ? FALSE : TRUE, BindSearchPort(probe, dwAddress));
    }
}

TEST_F(SearchSockets, AnAddressWhosePortIsTakenLeavesTheSocketOfAnEarlierOneStanding)
{
    ProgramAddresses addresses;
    addresses.Add(EXTRA_ADDRESS);
    const std::vector<DWORD> usable = UsableAddresses();
    ASSERT_EQ(2u, usable.size());
    ASSERT_EQ(LabControl::ProgramAddress(), usable.front()) << "the lab's own link comes first";
    CSocket taken;
    ASSERT_TRUE(BindSearchPort(taken, usable.back()));

    EXPECT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));

    EXPECT_EQ(1, m_connection.m_nInterfaceCount);
    EXPECT_TRUE(m_prompts.Ids().empty());
    ExpectTheDeviceFound();
}

TEST_F(SearchSockets, OnlyLoopbackLeavesNoSocketAndSaysSo)
{
    {
        ProgramAddresses addresses;
        addresses.Remove(LAB_ADDRESS);
        ASSERT_TRUE(UsableAddresses().empty());

        EXPECT_EQ(1, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));

        EXPECT_EQ(0, m_connection.m_nInterfaceCount);
        EXPECT_EQ(INVALID_SOCKET, m_connection.m_socket.m_hSocket);
        EXPECT_EQ(std::vector<UINT>{IDS_FAILED_TO_CREATE_LOCAL_CONNECTION}, m_prompts.Ids());
    }
    ASSERT_EQ(1u, UsableAddresses().size()) << "the lab's address is back";
}

TEST_F(SearchSockets, ASocketThatStandsIsKeptWhenNoNewOneCanBeBound)
{
    ASSERT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));
    // Without a close the port is still the standing socket's.
    EXPECT_EQ(0, m_connection.CreateSearchSockets(UDP_SEARCH_PORT, FD_WRITE, SO_BROADCAST));
    EXPECT_TRUE(m_prompts.Ids().empty());
    ExpectTheDeviceFound();
}

} // namespace
