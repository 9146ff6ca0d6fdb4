#include "comm/ModbusTcpExchange.h"
#include "comm/CommandGuards.h"
#include "comm/RegisterMap.h"

bool WriteRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                           BYTE byUnit, const BYTE* pbyBlock)
{
    const int nId = CEthernetConnection::WrapTransactionId(nTransaction);
    const int nLength = 13 + pbyBlock[4];
    connection.SendModbusRequest(nPort, dwAddress, FUNCTION_WRITE_REGISTERS, nId, byUnit, nLength,
                                 RegisterRange{0, 0}, pbyBlock);
    if (connection.m_nErrorState == 0)
        connection.ReceiveModbusResponse();
    return connection.m_nErrorState == 0 && IsTcpWriteReply(connection.m_abyReceive, nId, pbyBlock);
}

bool ReadRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                          BYTE byUnit, int nFirst, int nCount)
{
    const int nId = CEthernetConnection::WrapTransactionId(nTransaction);
    connection.SendModbusRequest(nPort, dwAddress, FUNCTION_READ_REGISTERS, nId, byUnit, 12,
                                 RegisterRange{nFirst, nCount}, nullptr);
    if (connection.m_nErrorState == 0)
        connection.ReceiveModbusResponse();
    return connection.m_nErrorState == 0 && IsTcpReadReply(connection.m_abyReceive, nId, nCount);
}

void SendCommandOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction,
                        BYTE byUnit, int nCode)
{
    BYTE abyBlock[7];
    MakeRegisterWriteBlock(REG_COMMAND_GUARD, GetCommandGuardWord(), abyBlock);
    WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction++, byUnit, abyBlock);
    MakeRegisterWriteBlock(REG_COMMAND, nCode, abyBlock);
    WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction++, byUnit, abyBlock);
}

bool StoreOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int& nTransaction, BYTE byUnit,
                  DWORD dwWaitMs)
{
    BYTE abyBlock[7];
    MakeRegisterWriteBlock(REG_SAVE, SAVE_START, abyBlock);
    WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction++, byUnit, abyBlock);
    ::Sleep(dwWaitMs);
    MakeRegisterWriteBlock(REG_SAVE, SAVE_DONE, abyBlock);
    WriteRegistersOverTcp(connection, nPort, dwAddress, nTransaction, byUnit, abyBlock);
    // After a failed exchange the buffer holds an earlier reply, whose exception is not this one's.
    const BYTE* pbyReply = connection.m_abyReceive;
    if (connection.m_nErrorState == 0)
        connection.m_frame.CheckException(FUNCTION_WRITE_REGISTERS, pbyReply[7], pbyReply[8]);
    return IsSaveAccepted(connection.m_nErrorState, CEthernetConnection::WrapTransactionId(nTransaction), pbyReply);
}
