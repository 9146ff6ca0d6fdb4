/*
 * Builds Modbus write blocks and RTU request frames in caller buffers and judges replies by fixed
 * byte offsets, with no connection involved. Write blocks are big-endian first register, count and
 * byte count, followed by the data. RTU frames put slave 1 and the function code in front of the
 * same layout and end in two zero bytes for the transport's CRC. The reply checks compare the
 * echoed function code (and for TCP the transaction's low byte), then byte counts and lengths.
 */
#include "comm/RegisterMap.h"
#include "comm/CCommonWnds.h"
#include "comm/CModbusTcpFrame.h"
#include <cstring>

namespace {

constexpr BYTE RTU_SLAVE_ADDRESS = 0x01;
constexpr int RTU_HEADER_SIZE = 2;
constexpr int CRC_SIZE = 2;

// Only the low byte of the transaction is compared, so numbers 256 apart match the same reply; an
// exception reply fails because byte 7 differs.
bool IsTcpReplyTo(const BYTE* pbyReply, int nTransaction, int nFunctionCode)
{
    // The request carries 0 and the transaction's low byte; the device echoes both.
    return pbyReply[0] == 0 && pbyReply[1] == static_cast<BYTE>(nTransaction) && pbyReply[7] == nFunctionCode;
}

} // namespace

int MakeWriteBlock(int nFirst, int nCount, const BYTE* pbyData, BYTE* pbyBlock)
{
    // Big-endian throughout: first 4016 and count 11 give 0F B0 00 0B 16, then 22 data bytes, for
    // a length of 27.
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

int MakeRtuReadFrame(int nFirst, int nCount, BYTE abyFrame[RTU_READ_FRAME_LENGTH])
{
    // Example: first 4070 and count 1 give 01 03 0F E6 00 01 00 00.
    const BYTE abyRequest[RTU_READ_FRAME_LENGTH] = {
        RTU_SLAVE_ADDRESS, FUNCTION_READ_REGISTERS,
        static_cast<BYTE>(nFirst >> 8), static_cast<BYTE>(nFirst),
        static_cast<BYTE>(nCount >> 8), static_cast<BYTE>(nCount), 0, 0,
    };
    std::memcpy(abyFrame, abyRequest, sizeof abyRequest);
    return RTU_READ_FRAME_LENGTH;
}

int MakeRtuWriteFrame(int nFirst, int nCount, const BYTE* pbyData, BYTE* pbyFrame)
{
    pbyFrame[0] = RTU_SLAVE_ADDRESS;
    pbyFrame[1] = FUNCTION_WRITE_REGISTERS;
    // The block is built in place after the two header bytes; one register gives 2 + 7 + 2 = 11
    // bytes, RTU_REGISTER_WRITE_FRAME_LENGTH.
    const int nLength = RTU_HEADER_SIZE + MakeWriteBlock(nFirst, nCount, pbyData, pbyFrame + RTU_HEADER_SIZE);
    std::memset(pbyFrame + nLength, 0, CRC_SIZE);
    return nLength + CRC_SIZE;
}

int MakeRtuRegisterWriteFrame(int nRegister, int nValue, BYTE abyFrame[RTU_REGISTER_WRITE_FRAME_LENGTH])
{
    const BYTE abyValue[2] = {static_cast<BYTE>(nValue >> 8), static_cast<BYTE>(nValue)};
    return MakeRtuWriteFrame(nRegister, 1, abyValue, abyFrame);
}

int MakeRtuCommandFrame(int nCode, BYTE abyFrame[RTU_REGISTER_WRITE_FRAME_LENGTH])
{
    return MakeRtuRegisterWriteFrame(REG_COMMAND, nCode, abyFrame);
}

bool IsRtuReplyTo(const BYTE* pbyReply, const BYTE* pbyFrame)
{
    // Only byte 1 is compared, so an exception reply, whose function code has its high bit set,
    // never counts.
    return pbyReply[1] == pbyFrame[1];
}

bool IsCompleteRtuReadReply(const BYTE* pbyReply, DWORD dwReceived, int nCount)
{
    const DWORD dwData = 2 * static_cast<DWORD>(nCount);
    // Requiring 5 + 2n received bytes keeps the CRC loop and the two check bytes inside what came.
    if (nCount < 1 || dwReceived < RtuReadReplyLength(nCount) || pbyReply[1] != FUNCTION_READ_REGISTERS
        || pbyReply[2] != dwData)
        return false;
    const DWORD dwCrcAt = RTU_DATA_OFFSET + dwData;
    unsigned nCrc = 0xFFFF;
    // The CRC covers slave, function, byte count and data; for one register it runs over bytes 0
    // to 4 and is compared with bytes 5 and 6.
    for (DWORD i = 0; i < dwCrcAt; ++i)
        nCrc = CCommonWnds::Crc16Step(nCrc, pbyReply[i]);
    return pbyReply[dwCrcAt] == CCommonWnds::WordByte(nCrc, 1)
        && pbyReply[dwCrcAt + 1] == CCommonWnds::WordByte(nCrc, 0);
}

bool IsSaveRegisterStored(const BYTE* pbyReply)
{
    // Byte 4 is the low byte of the one register read (data start at 3); the high byte at 3, the
    // length and the check bytes are not examined.
    return pbyReply[1] == FUNCTION_READ_REGISTERS && pbyReply[4] == SAVE_STORED;
}

bool IsTcpReadReply(const BYTE* pbyReply, int nReceived, int nTransaction, int nCount)
{
    // Unit, function code and byte count, then the registers.
    const int nLengthField = pbyReply[4] * 256 + pbyReply[5];
    // With nCount 45: byte 8 must be 90, the length field at least 93, and at least 9 + 90 = 99
    // bytes must have come.
    return IsTcpReplyTo(pbyReply, nTransaction, FUNCTION_READ_REGISTERS) && pbyReply[8] == 2 * nCount
        && nLengthField >= 3 + 2 * nCount && nReceived >= TCP_DATA_OFFSET + 2 * nCount;
}

// Reply bytes 8 to 11 must equal the block's first four, the first register and count; a write of
// 1 to 4070 must echo 0F E6 00 01.
bool IsTcpWriteReply(const BYTE* pbyReply, int nTransaction, const BYTE* pbyBlock)
{
    // A write reply repeats the first register and the count.
    return IsTcpReplyTo(pbyReply, nTransaction, FUNCTION_WRITE_REGISTERS) && std::memcmp(pbyReply + 8, pbyBlock, 4) == 0;
}
