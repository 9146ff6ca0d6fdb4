/*
 * Builds Modbus TCP requests in one static buffer and shows a device's exception reply as a
 * message box. Each builder has PutHeader fill the shared header bytes, then sets the length field
 * and the data, and returns the same buffer address, so every build overwrites the last request.
 */
#include "comm/CModbusTcpFrame.h"
#include "platform/mfc/AfxMessageBox.h"
#include "res/resource.h"
#include <cstring>

namespace {

BYTE g_abyFrame[FRAME_BUFFER_SIZE];

// Byte 5, the low byte of the length, is left to the builder; only the transaction's low byte is
// carried.
void PutHeader(int nFunctionCode, int nTransaction)
{
    g_abyFrame[0] = 0;
    g_abyFrame[1] = static_cast<BYTE>(nTransaction);
    g_abyFrame[2] = 0;
    g_abyFrame[3] = 0;
    g_abyFrame[4] = 0;
    g_abyFrame[6] = MODBUS_UNIT;
    g_abyFrame[7] = static_cast<BYTE>(nFunctionCode);
}

UINT ExceptionTextId(int nCode)
{
    static const UINT s_anIds[] = {IDS_ILLEGAL_FUNCTION, IDS_ILLEGAL_ADDRESS, IDS_ILLEGAL_DATA_VALUE,
                                   IDS_SLAVE_DEVICE_FAILURE, IDS_CONFIRMATION, IDS_SLAVE_DEVICE_BUSY,
                                   IDS_NEGATIVE_CONFIRMATION, IDS_MEMORY_PARITY_ERROR};
    return nCode >= 1 && nCode <= 8 ? s_anIds[nCode - 1] : 0;
}

} // namespace

BYTE* const g_pFrameBuffer = g_abyFrame;

BYTE* CModbusTcpFrame::BuildRequest(int nFunctionCode, int nTransaction, BYTE, RegisterRange registers)
{
    PutHeader(nFunctionCode, nTransaction);
    if (nFunctionCode == FUNCTION_READ_REGISTERS) {
        // Length 6 counts unit, function, first register and count.
        g_abyFrame[5] = 6;
        g_abyFrame[8] = static_cast<BYTE>(registers.nFirst >> 8);
        g_abyFrame[9] = static_cast<BYTE>(registers.nFirst);
        g_abyFrame[10] = static_cast<BYTE>(registers.nCount >> 8);
        g_abyFrame[11] = static_cast<BYTE>(registers.nCount);
    }
    return g_pFrameBuffer;
}

BYTE* CModbusTcpFrame::BuildWriteRequest(int nFunctionCode, int nTransaction, BYTE, const BYTE* pbyBlock)
{
    PutHeader(nFunctionCode, nTransaction);
    const BYTE byCount = pbyBlock[4];
    std::memcpy(g_abyFrame + 8, pbyBlock, 4);
    g_abyFrame[12] = byCount;
    std::memcpy(g_abyFrame + 13, pbyBlock + 5, byCount);
    // Unit, function, register, count and byte count make 7: a byte count of 4 gives length 11, a
    // 17-byte frame.
    g_abyFrame[4] = static_cast<BYTE>((7 + byCount) >> 8);
    g_abyFrame[5] = static_cast<BYTE>(7 + byCount);
    return g_pFrameBuffer;
}

int CModbusTcpFrame::CheckException(int nExpected, int nReceived, int nCode)
{
    // Received 0x83 for expected 3 with code 2 shows IDS_ILLEGAL_ADDRESS and returns 0; codes
    // outside 1..8 count as no exception.
    if ((nReceived & 0xFF) == nExpected)
        return 1;
    const UINT nTextId = ExceptionTextId(nCode & 0xFF);
    if (nTextId == 0)
        return 1;
    AfxMessageBox(nTextId, MB_OK);
    return 0;
}
