#pragma once
#include "comm/CEthernetConnection.h"
#include "comm/RegisterMap.h"

// Register exchanges of the IP and serial pages over their own Modbus TCP
// connection, after ConnectModbusTcp and before Close. nPort, dwAddress and
// byUnit are the page's device; nTransaction is the page's counter, wrapped
// here. Each leaves the reply in m_abyReceive and the state in m_nErrorState
// (2 not sent, 3 no reply: later exchanges of the connection then do nothing).
//
//   if (!WriteRegistersOverTcp(m_connection, g_nModbusTcpPort, g_dwDeviceIp, m_nTransaction++, m_byUnit, abyBlock))
//       ... MODBUS_NOT_SENT or MODBUS_NO_RESPONSE: "Failed to connect"; otherwise an exception reply
//   switch (StoreOverTcp(m_connection, g_nModbusTcpPort, g_dwDeviceIp, m_nTransaction, m_byUnit,
//                        STORE_WAIT_IP_PAGE_MS))              // 138, 137 or 170
//   SendCommandOverTcp(m_connection, g_nModbusTcpPort, g_dwDeviceIp, m_nTransaction, m_byUnit, COMMAND_RESTART);

// Writes a block made by MakeWriteBlock; true when the device answered this
// very write without an exception.
bool WriteRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                           BYTE byUnit, const BYTE* pbyBlock);
// Reads nCount registers from nFirst; true when the device answered this very
// read without an exception; the data stand from m_abyReceive[9] on.
bool ReadRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                          BYTE byUnit, int nFirst, int nCount);

enum TcpReadResult
{
    TCP_READ_TAKEN,        // the device sent every register asked for
    TCP_READ_REFUSED,      // an exception reply, whose text has been shown
    TCP_READ_INCOMPLETE,   // a reply that does not carry the registers asked for
    TCP_READ_LOST,         // not sent or not answered: m_nErrorState 2 or 3
};

// A page's read of a settings block: ReadRegistersOverTcp, judged.
TcpReadResult ReadBlockOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                               BYTE byUnit, int nFirst, int nCount);

// The command protocol: the guard word to REG_COMMAND_GUARD, then the code to
// REG_COMMAND, each with the next transaction number; the replies are not examined.
void SendCommandOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction,
                        BYTE byUnit, int nCode);

enum TcpStoreResult
{
    TCP_STORE_SAVED,     // both writes of REG_SAVE carried out
    TCP_STORE_REFUSED,   // a write of REG_SAVE answered otherwise (an exception's text shown)
    TCP_STORE_LOST,      // a write of REG_SAVE not sent or not answered: m_nErrorState 2 or 3
};

// The store after a page's blocks: SAVE_START to REG_SAVE, dwWaitMs on the
// calling thread (STORE_WAIT_IP_PAGE_MS or STORE_WAIT_SERIAL_PAGE_MS), then
// SAVE_DONE with the next transaction number, after which the counter is not
// advanced. Each write is judged as every block is: SAVE_DONE is sent only
// after the device carried SAVE_START out, so that no store is reported for
// a device that never began one.
TcpStoreResult StoreOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction,
                            BYTE byUnit, DWORD dwWaitMs);
