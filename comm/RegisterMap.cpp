#include "comm/RegisterMap.h"
#include "comm/CEthernetConnection.h"
#include "comm/CommandGuards.h"
#include <cstring>

int MakeWriteBlock(int nFirst, int nCount, const BYTE* pbyData, BYTE* pbyBlock)
{
    pbyBlock[0] = static_cast<BYTE>(nFirst >> 8);
    pbyBlock[1] = static_cast<BYTE>(nFirst);
    pbyBlock[2] = static_cast<BYTE>(nCount >> 8);
    pbyBlock[3] = static_cast<BYTE>(nCount);
    pbyBlock[4] = static_cast<BYTE>(2 * nCount);
    std::memcpy(pbyBlock + 5, pbyData, 2 * nCount);
    return 5 + 2 * nCount;
}

void MakeRegisterWriteBlock(int nRegister, int nValue, BYTE abyBlock[7])
{
    const BYTE abyValue[2] = {static_cast<BYTE>(nValue >> 8), static_cast<BYTE>(nValue)};
    MakeWriteBlock(nRegister, 1, abyValue, abyBlock);
}

void WriteRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                           BYTE byUnit, const BYTE* pbyBlock)
{
    const int nLength = 13 + pbyBlock[4];
    connection.SendModbusRequest(nPort, dwAddress, FUNCTION_WRITE_REGISTERS,
                                 CEthernetConnection::WrapTransactionId(nTransaction), byUnit, nLength,
                                 RegisterRange{0, 0}, pbyBlock);
    if (connection.m_nErrorState == 0)
        connection.ReceiveModbusResponse();
}

void ReadRegistersOverTcp(CEthernetConnection& connection, int nPort, DWORD dwAddress, int nTransaction,
                          BYTE byUnit, int nFirst, int nCount)
{
    connection.SendModbusRequest(nPort, dwAddress, FUNCTION_READ_REGISTERS,
                                 CEthernetConnection::WrapTransactionId(nTransaction), byUnit, 12,
                                 RegisterRange{nFirst, nCount}, nullptr);
    if (connection.m_nErrorState == 0)
        connection.ReceiveModbusResponse();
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

bool IsSaveAccepted(const BYTE* pbyLastReply)
{
    return pbyLastReply[7] == FUNCTION_WRITE_REGISTERS;
}
