#pragma once
#include <windows.h>

// Room for the longest request the byte count of a write can ask for
// (13 + 255), so no data block can run past it.
constexpr int FRAME_BUFFER_SIZE = 268;

// The one request buffer of the program: a request is sent before the next is built.
extern BYTE* const g_pFrameBuffer;

constexpr BYTE MODBUS_UNIT = 0xFF;
constexpr int FUNCTION_READ_REGISTERS = 3;
constexpr int FUNCTION_WRITE_REGISTERS = 16;

// The first register and the number of registers of a read.
struct RegisterRange
{
    int nFirst;
    int nCount;
};

// Builds Modbus TCP requests and reports a device's exception replies.
class CModbusTcpFrame
{
public:
    // 12-byte read request; the unit argument is not carried (every request says 0xFF).
    BYTE* BuildRequest(int nFunctionCode, int nTransaction, BYTE byUnit, RegisterRange registers);
    // 13 + b byte write request from a block: first register (2), count (2), b (1), b data bytes.
    BYTE* BuildWriteRequest(int nFunctionCode, int nTransaction, BYTE byUnit, const BYTE* pbyBlock);
    // 1 no exception; 0 an exception 1..8, whose text has been shown.
    int CheckException(int nExpected, int nReceived, int nCode);
};
