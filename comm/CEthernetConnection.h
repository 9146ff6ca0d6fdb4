#pragma once
#include "platform/mfc/CSocket.h"
#include "comm/CCommonWnds.h"
#include "comm/CDatagramSorter.h"
#include "comm/CModbusTcpFrame.h"
#include "comm/DeviceProtocol.h"
#include <atomic>
#include <mutex>

constexpr int MAX_DEVICES = 256;
constexpr int MAX_INTERFACES = 16;
constexpr int SEARCH_SOCKET_BUFFER = 256 * 1024;

// States of the Modbus TCP side, in m_nErrorState. While it is not
// MODBUS_READY, requests and receives do nothing until the next connect.
enum ModbusTcpState
{
    MODBUS_READY = 0,
    MODBUS_NOT_CONNECTED = 1,   // no address, no socket, or the connect failed
    MODBUS_NOT_SENT = 2,        // the socket did not become writable, or the send failed
    MODBUS_NO_RESPONSE = 3,     // nothing readable in time, or the receive failed
};

// Set by a change-IP command; the next Modbus TCP connect of any page takes it
// and does not connect. Written and read on different threads.
extern std::atomic<int> g_bUdpCommandSent;

// The network transport: device search and device commands on UDP port 2323,
// the table of devices found, and the Modbus TCP client. Every operation is a
// blocking call on the calling thread.
class CEthernetConnection
{
public:
    CEthernetConnection();

    // Device search and commands.
    int CreateSearchSockets(int nPort, long lEvents, int nOption);
    int SendSearchRequest(int nPort, DWORD dwAddress);
    void CollectSearchAnswers();
    int GetDeviceCount() const { return m_nDeviceCount; }
    void ClearDeviceTable();
    int SendChangeIpCommand(DWORD dwDestination, const ChangeIpParams& params);
    int SendRestartCommand(DWORD dwDestination, const DeviceCommandParams& params);
    int SendDefaultConfigCommand(DWORD dwDestination, const DeviceCommandParams& params);
    int SendDeleteArchiveCommand(DWORD dwDestination, const DeviceCommandParams& params);
    int WaitCheckedReply(int nIndex, DWORD dwAddress);
    int WaitCommandReply(int nIndex, DWORD dwAddress);
    void Close();
    // Held around reading entries of the table on another thread than the
    // search's: the search clears and fills it, a command's reply updates it.
    std::unique_lock<std::mutex> LockTable() const { return std::unique_lock<std::mutex>(m_tableLock); }

    // Modbus TCP client.
    void ConnectModbusTcp(int nPort, DWORD dwAddress);
    void SendModbusRequest(int nPort, DWORD dwAddress, int nFunctionCode, int nTransaction, BYTE byUnit,
                           int nLength, RegisterRange registers, const BYTE* pbyData);
    void ReceiveModbusResponse();
    static int WrapTransactionId(int nCounter);
    int GetResponseWord(RegisterRange registers, int nTransaction, DWORD dwAddress);
    int GetResponseDword(RegisterRange registers, int nTransaction, DWORD dwAddress);

    int m_nInterfaceCount = 0;
    // Written by the search worker after the entry it counts, read by the UI thread.
    std::atomic<int> m_nDeviceCount{0};
    CSocket m_socket;
    DeviceEntry m_aDevices[MAX_DEVICES];
    CCommonWnds m_common;
    // The Modbus TCP peer. The datagram side keeps its addresses in locals: the
    // search worker and a command's reply wait use the one socket at once.
    SOCKADDR_IN m_saTarget;
    int m_nErrorState = MODBUS_READY;
    BYTE m_abyReceive[RECEIVE_BUFFER_SIZE];
    // How many bytes of m_abyReceive the last response filled; zeros follow them.
    int m_nReceived = 0;
    CModbusTcpFrame m_frame;

private:
    bool AddDevice(const DeviceAnswer& answer, DWORD dwSender);
    int SendDeviceCommand(BYTE byOpcode, DWORD dwDestination, const DeviceCommandParams& params);
    int WaitReply(int nIndex, DWORD dwAddress, bool bChecked);
    int JudgeReply(int nIndex, DWORD dwAddress, bool bChecked, const ReceivedDatagram& datagram);
    int SendDatagram(const void* pData, int nLength, DWORD dwAddress, int nPort = UDP_SEARCH_PORT);
    static SOCKADDR_IN SocketAddress(DWORD dwAddress, int nPort);
    void SetTarget(DWORD dwAddress, int nPort);
    bool ReceiveComplete(BYTE* pbyResponse, int& nLength);
    static void ShowMessage(UINT nTextId);

    // The search worker and a command's reply wait read m_socket at once.
    CDatagramSorter m_sorter{m_socket};
    mutable std::mutex m_tableLock;
};
