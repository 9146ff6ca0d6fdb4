/*
 * Checks each register block the pages exchange, row by row. The request builder must give the
 * listed frame length, and CUsbConnection::Transact must send that frame, after the guard-word
 * write when the row is guarded. Transact must also leave the reply's first bytes in m_abyReply. A
 * write of n registers is 9 + 2n bytes: 11 registers give 31, one gives 11. A read request is
 * always 8 bytes.
 */
#include "comm/CUsbConnection.h"
#include "comm/CommandGuards.h"
#include "support/SerialLab.h"
#include <gtest/gtest.h>

namespace {

// Every register block the pages move over USB, with the frame and reply
// lengths they pass: the request is exact and the reply stands in m_abyReply.
TEST(RegisterBlocksOverUsb, EveryPageOperationWithItsFrameAndReplyLength)
{
    enum Direction { READ, WRITE };
    const struct {
        const char* pszOperation;
        Direction direction;
        int nFirst;
        int nCount;
        DWORD dwFrameLength;
        DWORD dwReplyLength;
        // Nonzero makes Transact write the guard word before the request, so two frames are
        // logged.
        BYTE byGuarded;
    } rows[] = {
        {"IP page load", READ, 4016, 45, 8, 85, 0},
        {"IP page save: MAC to transmission rate", WRITE, 4016, 11, 31, 7, 0},
        {"IP page save: web server port", WRITE, 4029, 1, 11, 200, 0},
        {"IP page save: FTP ports", WRITE, 4031, 2, 13, 7, 0},
        {"IP page save: name and description", WRITE, 4041, 14, 37, 7, 0},
        {"store: write the save register", WRITE, 4070, 1, 11, 7, 0},
        {"IP page store: read the save register", READ, 4070, 1, 8, 200, 0},
        {"IP page restart and default MAC address", WRITE, 4005, 1, 11, 7, 1},
        {"serial page load: serial settings", READ, 4006, 7, 8, 17, 0},
        {"serial page load: Modbus TCP slave settings", READ, 4061, 4, 8, 12, 0},
        {"serial page save: serial settings", WRITE, 4006, 7, 23, 7, 0},
        {"serial page save: Modbus TCP slave settings", WRITE, 4061, 4, 17, 7, 0},
        {"serial page store: read the save register", READ, 4070, 1, 8, 7, 0},
        {"serial page restart", WRITE, 4005, 1, 11, 200, 1},
        {"device list commands", WRITE, 4005, 1, 11, 7, 1},
    };
    SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1)}});
    CUsbConnection usb;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszOperation);
        SerialLab::Prepare(1);
        // A command code the device carries out (restart), and otherwise
        // values that every register of the block takes.
        std::vector<BYTE> request = row.direction == READ
            ? ReadRequest(row.nFirst, row.nCount)
            : WriteRequest(row.nFirst, std::vector<WORD>(row.nCount, 1));
        // Checks the builder's length before it is passed to Transact as the frame length.
        ASSERT_EQ(row.dwFrameLength, request.size());
        ASSERT_EQ(0, usb.Open(KT47_DESCRIPTION, SerialLab::PortText(1).c_str(), 115200, 8, 0, 0));

        EXPECT_EQ(0, usb.Transact(row.dwFrameLength, row.dwReplyLength, request.data(), row.byGuarded));
        usb.Close();

        std::vector<std::string> frames = SerialLab::Logged(1, "rx");
        // The request is always the last frame; a guarded row has the guard write in front of it.
        ASSERT_EQ(row.byGuarded ? 2u : 1u, frames.size());
        EXPECT_EQ(Hex(request), frames.back());
        if (row.byGuarded) {
            // Built here by hand with its CRC; it must match the first frame Transact sent.
            std::vector<BYTE> guard = WriteRequest(4004, {GetCommandGuardWord()});
            AppendRtuCrc(guard.data(), static_cast<DWORD>(guard.size()));
            EXPECT_EQ(Hex(guard), frames.front());
            // The value 1 written to the command register is carried out exactly once.
            EXPECT_EQ(std::vector<std::string>{"1"}, SerialLab::Logged(1, "command"));
        }
        // The reply as far as the reply length reaches.
        const std::string strReply = SerialLab::Logged(1, "tx").back();
        // The reply length can be shorter than the reply or longer than it. A 45-register read
        // reply has 95 bytes, of which only the 85 asked for are compared; with a length of 200
        // the whole reply is compared.
        const size_t nTaken = std::min<size_t>(strReply.size() / 2, row.dwReplyLength);
        EXPECT_EQ(strReply.substr(0, 2 * nTaken), Hex(usb.m_abyReply, nTaken));
        // Byte 1 of a Modbus reply is the function code; an exception reply would have its high
        // bit set instead.
        EXPECT_EQ(row.direction == READ ? "03" : "10", strReply.substr(2, 2)) << "no exception";
    }
}

} // namespace
