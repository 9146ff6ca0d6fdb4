/*
 * Runs Modbus TCP register reads, writes, commands and the store sequence over a
 * CEthernetConnection, one request and one response per exchange. Each exchange wraps the
 * transaction number and sends. It receives only while m_nErrorState is still MODBUS_READY, then
 * checks that the reply in m_abyReceive echoes this transaction and function. ReadBlockOverTcp and
 * StoreOverTcp turn a failed exchange into a result, looking at m_nErrorState first and at the
 * reply's bytes 7 and 8 after. SendCommandOverTcp and StoreOverTcp advance the caller's counter
 * through its reference.
 */
#include "comm/ModbusTcpExchange.h"
#include "comm/CommandGuards.h"
#include "comm/RegisterMap.h"

namespace {

// A write of REG_SAVE the device did not carry out: a lost connection, or a
// reply of its own that refused it (its exception text shown), or a reply
// that answers something else.
TcpStoreResult JudgeFailedStoreWrite(CEthernetConnection& connection)
{
    // The connection state decides first; the reply bytes go to CheckException only when the
    // request was sent and answered but not carried out.
    if (connection.m_nErrorState != MODBUS_READY)
        return TCP_STORE_LOST;
    const BYTE* pbyReply = connection.m_abyReceive;
    connection.m_frame.CheckException(FUNCTION_WRITE_REGISTERS, pbyReply[7], pbyReply[8]);
    return TCP_STORE_REFUSED;
}

} // namespace

bool WriteRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                           BYTE byUnit, const BYTE* pbyBlock)
{
    const int nId = CEthernetConnection::WrapTransactionId(nTransaction);
    // The request length is 13 plus the block's byte count at pbyBlock[4]; a one-register block
    // gives 13 + 2 = 15.
    const int nLength = 13 + pbyBlock[4];
    connection.SendModbusRequest(nPort, dwAddress, FUNCTION_WRITE_REGISTERS, nId, byUnit, nLength,
                                 RegisterRange{0, 0}, pbyBlock);
    if (connection.m_nErrorState == MODBUS_READY)
        connection.ReceiveModbusResponse();
    return connection.m_nErrorState == MODBUS_READY && IsTcpWriteReply(connection.m_abyReceive, nId, pbyBlock);
}

bool ReadRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                          BYTE byUnit, int nFirst, int nCount)
{
    const int nId = CEthernetConnection::WrapTransactionId(nTransaction);
    connection.SendModbusRequest(nPort, dwAddress, FUNCTION_READ_REGISTERS, nId, byUnit, 12,
                                 RegisterRange{nFirst, nCount}, nullptr);
    if (connection.m_nErrorState == MODBUS_READY)
        connection.ReceiveModbusResponse();
    return connection.m_nErrorState == MODBUS_READY
        && IsTcpReadReply(connection.m_abyReceive, connection.m_nReceived, nId, nCount);
}

TcpReadResult ReadBlockOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                               BYTE byUnit, int nFirst, int nCount)
{
    if (ReadRegistersOverTcp(connection, nPort, dwAddress, nTransaction, byUnit, nFirst, nCount))
        return TCP_READ_TAKEN;
    // Past this point the request was answered but failed IsTcpReadReply, for example a wrong
    // transaction byte, an exception or a short byte count.
    if (connection.m_nErrorState != MODBUS_READY)
        return TCP_READ_LOST;
    const BYTE* pbyReply = connection.m_abyReceive;
    return connection.m_frame.CheckException(FUNCTION_READ_REGISTERS, pbyReply[7], pbyReply[8]) == 0
        ? TCP_READ_REFUSED : TCP_READ_INCOMPLETE;
}

void SendCommandOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction,
                        BYTE byUnit, int nCode)
{
    BYTE abyBlock[7];
    MakeRegisterWriteBlock(REG_COMMAND_GUARD, GetCommandGuardWord(), abyBlock);
    // The guard write takes the current number and the code write the next, so nTransaction ends
    // two higher. The code's write is attempted whatever the guard write returned.
    WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction++, byUnit, abyBlock);
    MakeRegisterWriteBlock(REG_COMMAND, nCode, abyBlock);
    WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction++, byUnit, abyBlock);
}

TcpStoreResult StoreOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction,
                            BYTE byUnit, DWORD dwWaitMs)
{
    BYTE abyBlock[7];
    MakeRegisterWriteBlock(REG_SAVE, SAVE_START, abyBlock);
    // SAVE_START advances the counter and SAVE_DONE reuses the new value without advancing it: a
    // counter of 5 sends 5, then 6, and leaves 6.
    const bool bStarted = WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction++, byUnit, abyBlock);
    if (!bStarted)
        return JudgeFailedStoreWrite(connection);
    ::Sleep(dwWaitMs);
    MakeRegisterWriteBlock(REG_SAVE, SAVE_DONE, abyBlock);
    if (WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction, byUnit, abyBlock))
        return TCP_STORE_SAVED;
    return JudgeFailedStoreWrite(connection);
}
