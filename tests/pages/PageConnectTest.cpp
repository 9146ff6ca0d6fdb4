/*
 * Checks how PageOperation's connect worker and the page's close share one CEthernetConnection
 * when a Modbus TCP connect is given up. The operation, its state, progress dialog, connection and
 * anchor are file-level globals, and the fixture only holds references to them. A given-up worker
 * must close its own socket and leave bConnectDone at 0. A later connect must wait for that worker
 * and then carry a real register read.
 */
#include "support/LabControl.h"
#include "pages/shared/PageOperation.h"
#include "comm/CEthernetConnection.h"
#include "comm/ModbusTcpExchange.h"
#include "widgets/CProgresLong.h"
#include "support/MessagePump.h"
#include <gtest/gtest.h>

namespace {

constexpr int PORT = 502;

// Hide callback handed to the operation; these tests do not count hides.
void IgnoreHide() {}

// File-level like a page's own objects: workers may outlast a test's fixture.
ConfigPageState g_state;
CProgresLong g_dlgProgress;
CEthernetConnection g_connection;
CWnd g_anchor;
PageOperation g_operation(g_state, g_dlgProgress, g_connection, g_anchor, IgnoreHide);

class PageConnectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_lab.Reset(1);
        // This global is shared across tests, so it is zeroed before each one.
        g_bUdpCommandSent = 0;
    }

    void TearDown() override
    {
        // Waits up to 20 seconds for a worker still inside its connect, so no worker of this test
        // runs on into the next.
        m_operation.WaitForConnect(20000);
        m_operation.CloseConnection();
    }

    void StartConnect(DWORD dwIp)
    {
        m_state.SetDevice(dwIp, PORT);
        m_operation.StartConnectThread();
    }

    LabControl m_lab;
    ConfigPageState& m_state = g_state;
    CProgresLong& m_dlgProgress = g_dlgProgress;
    CEthernetConnection& m_connection = g_connection;
    CWnd& m_anchor = g_anchor;
    PageOperation& m_operation = g_operation;
};

TEST_F(PageConnectTest, AConnectGivenUpIsClosedByItsWorkerNotUnderIt)
{
    StartConnect(inet_addr(LabControl::UnansweredAddress()));
    // The handle turns valid once the worker has made its socket, so from here the worker is
    // inside its connect to the unanswered address.
    ASSERT_TRUE(PumpUntil([&] { return m_connection.m_socket.m_hSocket != INVALID_SOCKET; }, 10000));
    // The page's wait has timed out; its close must leave the connecting socket alone.
    m_operation.CloseConnection();
    EXPECT_NE(INVALID_SOCKET, m_connection.m_socket.m_hSocket);
    ASSERT_TRUE(m_operation.WaitForConnect(20000));
    // The worker closed the socket itself once its connect returned, and left the done flag at 0.
    EXPECT_EQ(INVALID_SOCKET, m_connection.m_socket.m_hSocket);
    EXPECT_EQ(0, m_state.bConnectDone);
}

TEST_F(PageConnectTest, TheNextConnectWaitsForOneGivenUpAndThenServes)
{
    StartConnect(inet_addr(LabControl::UnansweredAddress()));
    // Given up while its worker still waits in the connect.
    ASSERT_TRUE(PumpUntil([&] { return m_connection.m_socket.m_hSocket != INVALID_SOCKET; }, 10000));
    // A zero timeout only checks; false shows the first worker still busy.
    ASSERT_FALSE(m_operation.WaitForConnect(0));
    m_operation.CloseConnection();
    StartConnect(m_lab.Address(0));
    ASSERT_TRUE(m_operation.WaitForConnect(20000));
    EXPECT_EQ(1, m_state.bConnectDone);
    ASSERT_EQ(0, m_connection.m_nErrorState);
    ReadRegistersOverTcp(m_connection, PORT, m_lab.Address(0), 1, 0, REG_SAVE, 1);
    EXPECT_EQ(0, m_connection.m_nErrorState);
    // A Modbus TCP reply starts with a 7-byte MBAP header, so byte 7 is the function code, and 3
    // shows a read-holding-registers reply to this read.
    EXPECT_EQ(3, m_connection.m_abyReceive[7]);
}

} // namespace
