/*
 * Exercises the Usb* driver functions against the serial lab. It covers read counts and time-outs,
 * purging, device info records, opening by list index, and refusing handles the driver did not
 * hand out. Before each test the fixture registers one converter, builds the device list and opens
 * index 0 into m_hDevice; after each test it closes that handle.
 */
#include "comm/CUsbConnection.h"
#include "platform/ftd2xx/UsbDriver.h"
#include "support/SerialLab.h"
#include <gtest/gtest.h>
#include <cstring>

namespace {

class UsbDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SerialLab::Prepare(1);
        SerialLab::SetConverters({{KT47_DESCRIPTION, KT47_USB_ID, SerialLab::ComPort(1)}});
        DWORD dwCount = 0;
        // Opens go by the list as last built, so the list must exist before index 0 is opened.
        ASSERT_EQ(USB_OK, UsbCreateDeviceInfoList(&dwCount));
        ASSERT_EQ(USB_OK, UsbOpen(0, &m_hDevice));
    }
    void TearDown() override { UsbClose(m_hDevice); }

    // Sends a read of one register; its reply has 7 bytes.
    void AskForSevenBytes()
    {
        std::vector<BYTE> request = ReadRequest(4070, 1);
        AppendRtuCrc(request.data(), static_cast<DWORD>(request.size()));
        DWORD dwWritten = 0;
        // The whole 8-byte frame must go out in one write.
        ASSERT_EQ(USB_OK, UsbWrite(m_hDevice, request.data(), 8, &dwWritten));
        ASSERT_EQ(8u, dwWritten);
    }

    UsbHandle m_hDevice = nullptr;
};

TEST_F(UsbDriver, ReadEndsAtTheWantedCountOrAtTheTimeOut)
{
    // Even with a 20 s time-out, the read must return as soon as the 7 wanted bytes are in; taking
    // under 10 s shows it did not wait out the time-out.
    ASSERT_EQ(USB_OK, UsbSetTimeouts(m_hDevice, 20000, 0));
    AskForSevenBytes();
    BYTE abyReply[16] = {};
    DWORD dwRead = 0;
    const ULONGLONG ullStart = GetTickCount64();
    ASSERT_EQ(USB_OK, UsbRead(m_hDevice, abyReply, 7, &dwRead));
    EXPECT_LT(GetTickCount64() - ullStart, 10000u) << "waited for the time-out";
    EXPECT_EQ(7u, dwRead);
    // Only the first five bytes are compared; the two check bytes are left out.
    EXPECT_EQ("0103020000", Hex(abyReply, 5));

    ASSERT_EQ(USB_OK, UsbSetTimeouts(m_hDevice, 50, 0));
    AskForSevenBytes();
    // The 0xCC fill marks bytes the read did not touch. Asking for 12 bytes returns the 7 that
    // came once 50 ms pass, and byte 7 keeps its fill.
    memset(abyReply, 0xCC, sizeof abyReply);
    ASSERT_EQ(USB_OK, UsbRead(m_hDevice, abyReply, 12, &dwRead));
    EXPECT_EQ(7u, dwRead);
    EXPECT_EQ(0xCC, abyReply[7]);
    // A read that times out with nothing queued still returns USB_OK, with a count of 0.
    ASSERT_EQ(USB_OK, UsbRead(m_hDevice, abyReply, 12, &dwRead));
    EXPECT_EQ(0u, dwRead) << "nothing more came";
}

TEST_F(UsbDriver, PurgeDropsWhatIsQueued)
{
    ASSERT_EQ(USB_OK, UsbSetTimeouts(m_hDevice, 50, 0));
    AskForSevenBytes();
    BYTE abyReply[16];
    DWORD dwRead = 0;
    // Taking 2 of the 7 bytes leaves 5 queued; after the purge a read finds none of them.
    ASSERT_EQ(USB_OK, UsbRead(m_hDevice, abyReply, 2, &dwRead));
    ASSERT_EQ(USB_OK, UsbPurge(m_hDevice));
    ASSERT_EQ(USB_OK, UsbRead(m_hDevice, abyReply, sizeof abyReply, &dwRead));
    EXPECT_EQ(0u, dwRead);
}

TEST_F(UsbDriver, TheRecordsFollowTheConverterListAndTheCallersCount)
{
    // Seventy characters, longer than the description field can hold; the field keeps 63 of them
    // and a terminator.
    const std::string strLong(70, 'D');
    SerialLab::SetConverters({
        {KT47_DESCRIPTION, KT47_USB_ID, 7},
        {strLong, 0x12345678, 8},
        {"third", 0, 9},
    });
    DWORD dwCount = 0;
    ASSERT_EQ(USB_OK, UsbCreateDeviceInfoList(&dwCount));
    ASSERT_EQ(3u, dwCount);

    DeviceInfoRecord records[3];
    memset(records, 0xCC, sizeof records);
    // On the way in the count is how many records the caller has room for; on the way out it is
    // how many were written.
    dwCount = 2;
    ASSERT_EQ(USB_OK, UsbGetDeviceInfoList(records, &dwCount));
    EXPECT_EQ(2u, dwCount);
    EXPECT_STREQ(KT47_DESCRIPTION, records[0].szDescription);
    EXPECT_EQ(KT47_USB_ID, records[0].dwUsbId);
    EXPECT_STREQ("KT4700", records[0].szSerialNumber);
    EXPECT_EQ(0x11u, records[0].dwLocation);
    EXPECT_EQ(strLong.substr(0, 63), records[1].szDescription) << "cut to fit its field";
    EXPECT_EQ(0xCCCCCCCCu, records[2].dwFlags) << "no record beyond the caller's count";

    LONG lComPort = 0;
    UsbHandle hSecond = nullptr;
    // Opens go by the list as last built; COM 8 does not exist.
    EXPECT_EQ(USB_DEVICE_NOT_OPENED, UsbOpen(1, &hSecond));
    EXPECT_EQ(USB_DEVICE_NOT_FOUND, UsbOpen(3, &hSecond));
    EXPECT_EQ(nullptr, hSecond);
    // m_hDevice was opened before the list was rebuilt and still reports lab port 1.
    EXPECT_EQ(USB_OK, UsbGetComPortNumber(m_hDevice, &lComPort)) << "an open device keeps its port";
    EXPECT_EQ(SerialLab::ComPort(1), lComPort);
}

TEST_F(UsbDriver, HandlesItDidNotGiveOutAreRefused)
{
    UsbHandle hSecond = nullptr;
    ASSERT_EQ(USB_DEVICE_NOT_OPENED, UsbOpen(0, &hSecond)) << "one handle per converter";
    BYTE abyBuffer[8] = {};
    DWORD dwCount = 0;
    LONG lComPort = 0;
    int nDummy = 0;
    // Every function must refuse both a null handle and an address the driver never handed out.
    for (UsbHandle hDevice : {UsbHandle(nullptr), UsbHandle(&nDummy)}) {
        EXPECT_NE(USB_OK, UsbRead(hDevice, abyBuffer, sizeof abyBuffer, &dwCount));
        EXPECT_NE(USB_OK, UsbWrite(hDevice, abyBuffer, sizeof abyBuffer, &dwCount));
        EXPECT_NE(USB_OK, UsbSetBaudRate(hDevice, 115200));
        EXPECT_NE(USB_OK, UsbSetDataCharacteristics(hDevice, 8, 0, 0));
        EXPECT_NE(USB_OK, UsbSetTimeouts(hDevice, 50, 0));
        EXPECT_NE(USB_OK, UsbGetComPortNumber(hDevice, &lComPort));
        EXPECT_NE(USB_OK, UsbPurge(hDevice));
        EXPECT_NE(USB_OK, UsbClose(hDevice));
    }
    ASSERT_EQ(USB_OK, UsbClose(m_hDevice));
    // Once closed, the handle is stale for every function until a new open hands one out.
    EXPECT_NE(USB_OK, UsbClose(m_hDevice)) << "closed twice";
    EXPECT_NE(USB_OK, UsbWrite(m_hDevice, abyBuffer, sizeof abyBuffer, &dwCount));
    ASSERT_EQ(USB_OK, UsbOpen(0, &m_hDevice)) << "free again once closed";
}

} // namespace
