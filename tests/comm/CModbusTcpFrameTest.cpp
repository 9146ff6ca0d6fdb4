/*
 * Checks the bytes CModbusTcpFrame leaves in g_pFrameBuffer for read and write requests, how
 * CheckException turns exception replies into shown strings and return values, and how transaction
 * ids wrap.
 */
#include "comm/CEthernetConnection.h"
#include "comm/CModbusTcpFrame.h"
#include "comm/RegisterMap.h"
#include "support/PromptRecorder.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies the first n bytes that the last Build call wrote to the shared g_pFrameBuffer.
std::vector<BYTE> Frame(int n)
{
    return std::vector<BYTE>(g_pFrameBuffer, g_pFrameBuffer + n);
}

TEST(CModbusTcpFrame, ReadRequestIsExact)
{
    CModbusTcpFrame frame;
    frame.BuildRequest(3, 7, 1, RegisterRange{REG_NETWORK_SETTINGS, REG_NETWORK_SETTINGS_COUNT});
    // Transaction 0x0007, protocol 0 and length 6 (unit, function, address, count), then unit
    // 0xFF, function 3, start 0x0FB0 = 4016 and count 0x2D = 45.
    EXPECT_EQ((std::vector<BYTE>{0x00, 0x07, 0x00, 0x00, 0x00, 0x06, 0xFF, 0x03, 0x0F, 0xB0, 0x00, 0x2D}), Frame(12));
}

TEST(CModbusTcpFrame, WriteRequestOfOneRegisterIsExact)
{
    CModbusTcpFrame frame;
    BYTE block[7];
    MakeRegisterWriteBlock(REG_SAVE, 1, block);
    // Length 9 is unit, function and the 7-byte block: address 0x0FE6, count 1, byte count 2 and
    // the value 1.
    frame.BuildWriteRequest(16, 0x0102, 0, block);
    EXPECT_EQ((std::vector<BYTE>{0x00, 0x02, 0x00, 0x00, 0x00, 0x09, 0xFF, 0x10, 0x0F, 0xE6, 0x00, 0x01, 0x02, 0x00, 0x01}),
              Frame(15));
}

TEST(CModbusTcpFrame, WriteRequestOfFourteenRegistersIs41Bytes)
{
    CModbusTcpFrame frame;
    BYTE data[28], block[5 + 28];
    for (int i = 0; i < 28; ++i)
        data[i] = static_cast<BYTE>('A' + i);
    // The block is address, count and byte count (5 bytes) plus 28 data bytes = 33. The header
    // length adds unit and function for 35, and the frame is 6 + 35 = 41.
    EXPECT_EQ(33, MakeWriteBlock(4041, 14, data, block));
    frame.BuildWriteRequest(16, 1, 0, block);
    const std::vector<BYTE> request = Frame(41);
    EXPECT_EQ(35, request[5]);
    EXPECT_EQ(28, request[12]);
    EXPECT_EQ(std::vector<BYTE>(data, data + 28), std::vector<BYTE>(request.begin() + 13, request.end()));
}

TEST(CModbusTcpFrame, CheckExceptionShowsTheTextOfCodesOneToEight)
{
    // Codes one to eight each show one string and return 0, and other codes return 1 silently.
    // Only the low byte of the code counts, so 0x102 acts as 2. A reply that is not the expected
    // function plus 0x80 returns 1.
    const struct { int nExpected, nReceived, nCode, nResult; UINT nShown; } cases[] = {
        {3, 0x83, 1, 0, IDS_ILLEGAL_FUNCTION},       {3, 0x83, 2, 0, IDS_ILLEGAL_ADDRESS},
        {3, 0x83, 3, 0, IDS_ILLEGAL_DATA_VALUE},     {16, 0x90, 4, 0, IDS_SLAVE_DEVICE_FAILURE},
        {16, 0x90, 5, 0, IDS_CONFIRMATION},          {16, 0x90, 6, 0, IDS_SLAVE_DEVICE_BUSY},
        {3, 0x83, 7, 0, IDS_NEGATIVE_CONFIRMATION},  {3, 0x83, 8, 0, IDS_MEMORY_PARITY_ERROR},
        {3, 0x83, 0x0B, 1, 0},                       {3, 0x83, 0, 1, 0},
        {3, 0x83, 0x102, 0, IDS_ILLEGAL_ADDRESS},    {3, 0x103, 2, 1, 0},
        {3, 3, 2, 1, 0},                             {16, 3, 9, 1, 0},
    };
    CModbusTcpFrame frame;
    for (const auto& c : cases) {
        PromptRecorder recorder;
        EXPECT_EQ(c.nResult, frame.CheckException(c.nExpected, c.nReceived, c.nCode))
            << c.nExpected << " " << c.nReceived << " " << c.nCode;
        EXPECT_EQ(c.nShown ? std::vector<UINT>{c.nShown} : std::vector<UINT>{}, recorder.Ids())
            << c.nExpected << " " << c.nReceived << " " << c.nCode;
    }
}

TEST(CModbusTcpFrame, ExceptionTextIsTheStringTables)
{
    PromptRecorder recorder;
    CModbusTcpFrame().CheckException(3, 0x83, 2);
    ASSERT_EQ(1u, recorder.Texts().size());
    EXPECT_EQ(CString("Illegal address"), recorder.Texts()[0]);
}

TEST(WrapTransactionId, StaysBelowFFFF)
{
    // 0xFFFF and anything above restart at 1, not 0.
    const struct { int nIn, nOut; } cases[] = {{0, 0}, {1, 1}, {0xFFFE, 0xFFFE}, {0xFFFF, 1}, {0x10000, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.nOut, CEthernetConnection::WrapTransactionId(c.nIn)) << c.nIn;
}

} // namespace
