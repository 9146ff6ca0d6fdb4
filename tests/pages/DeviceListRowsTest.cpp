#include "pages/device_list/DeviceListRows.h"
#include "widgets/CommMode.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

DeviceEntry Device(BYTE byLastMacByte, DWORD dwAddress)
{
    DeviceEntry entry;
    std::memset(&entry, 0, sizeof entry);
    const BYTE abyMac[6] = { 0x02, 0x4B, 0x54, 0x00, 0x00, byLastMacByte };
    std::memcpy(entry.abyMac, abyMac, sizeof abyMac);
    entry.dwIpAddress = dwAddress;
    return entry;
}

TEST(DeviceListRows, RowShowsTheDeviceAsTheColumnsFormatIt)
{
    DeviceEntry entry = Device(0xAB, 0x0A00A8C0);   // 192.168.0.10 as a socket holds it
    std::memcpy(entry.achSerialNo, "4700", 4);       // shorter than its field
    std::memcpy(entry.achVersion, "1.0.47", 6);      // fills its field, no zero after it
    std::strcpy(entry.szName, "Boiler");
    const BYTE abyMask[4] = { 0, 255, 255, 255 };    // carried last octet first
    const BYTE abyGateway[4] = { 1, 0, 168, 192 };
    std::memcpy(entry.abyMask, abyMask, 4);
    std::memcpy(entry.abyGateway, abyGateway, 4);
    CString astrCells[NETWORK_COLUMNS];
    FormatDeviceRow(entry, astrCells);
    const char* const expected[NETWORK_COLUMNS] = { "4700", "Boiler", "02:4b:54:00:00:ab", "192.168.0.10",
                                                    "255.255.255.0", "192.168.0.1", "1.0.47" };
    for (int i = 0; i < NETWORK_COLUMNS; ++i)
        EXPECT_EQ(CString(expected[i]), astrCells[i]) << "column " << i;
}

// Rows are sorted by MAC text, the table keeps the order of the answers. A
// row names its device by its MAC text alone: its place says nothing once a
// new search refills the table under rows that still show the last one.
TEST(DeviceListRows, ClickedRowLeadsToItsDeviceOrToNone)
{
    const DeviceEntry devices[3] = { Device(3, 1), Device(1, 2), Device(2, 3) };
    const struct { int nCount; int nRow; const char* pszMac; int nIndex; } cases[] = {
        { 3, 1, "02:4b:54:00:00:01", 1 },   // by the MAC text, not by the row
        { 3, 3, "02:4b:54:00:00:03", 0 },
        { 3, 0, "MAC Address", -1 },        // the header row
        { 3, 2, "02:4b:54:00:00:99", -1 },  // a device the table does not hold
        { 1, 1, "02:4b:54:00:00:02", -1 },  // not yet in a table being refilled
        { 0, 1, "", -1 },                   // the "No modules" row
        { 2, 3, "02:4b:54:00:00:99", -1 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nIndex, FindDeviceOfRow(devices, c.nCount, c.nRow, c.pszMac)) << c.nRow << " " << c.pszMac;
}

TEST(DeviceListRows, UsbRowLeadsToTheLastListEntryOfItsPort)
{
    const CString ports[4] = { "COM 2", "", "COM 10", "COM 2" };
    const struct { int nCount; int nRow; const char* pszPort; int nIndex; } cases[] = {
        { 4, 1, "COM 10", 2 }, { 4, 2, "COM 2", 3 }, { 4, 0, "Serial port", -1 },
        { 0, 1, "", -1 },      { 2, 4, "COM 7", -1 }, { 4, 3, "COM 7", -1 },
        { 4, 1, "", -1 },      // the "No modules" row beside a converter that has no port text
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nIndex, FindPortOfRow(ports, c.nCount, c.nRow, c.pszPort)) << c.nRow << " " << c.pszPort;
}

// The grid keeps the size of its rows while they fit on the page; below the
// page's bottom it would lie out of reach, so it ends there and scrolls.
TEST(DeviceListRows, GridEndsAtThePagesBottomWhenItsRowsDoNotFit)
{
    const struct { int nBottom; int nPageBottom; CRect expected; } cases[] = {
        { 126, 640, CRect(0, 50, 604, 126) },   // three rows
        { 640, 640, CRect(0, 50, 604, 640) },   // just fits
        { 792, 640, CRect(0, 50, 621, 640) },   // 40 rows: room for the scroll bar
        { 792, 0, CRect(0, 50, 604, 792) },     // a page without a size yet
        { 792, 60, CRect(0, 50, 621, 90) },     // a tiny page still shows the header and a row
    };
    for (const auto& c : cases) {
        const CRect rect = PlaceDeviceGrid(CRect(0, 50, 604, c.nBottom), c.nPageBottom, 17);
        EXPECT_TRUE(rect == c.expected) << c.nBottom << " on " << c.nPageBottom << ": " << rect.left << ","
                                        << rect.top << "," << rect.right << "," << rect.bottom;
    }
}

TEST(DeviceListRows, TitleNamesTheChosenDeviceOnlyWhenThereIsOne)
{
    const std::string strTitle = "List of managed KT47 devices";
    const struct { int nMode; BOOL bShown; const char* pszDevice; std::string strExpected; } cases[] = {
        { COMM_MODE_MODBUS_TCP, TRUE, "198.19.0.10", strTitle + " - IP Address of selected device - 198.19.0.10" },
        { COMM_MODE_MODBUS_TCP, TRUE, "0.0.0.0", strTitle },
        { COMM_MODE_MODBUS_TCP, FALSE, "198.19.0.10", strTitle },
        { COMM_MODE_USB, TRUE, "COM 3", strTitle + " - Selected serial port - COM 3" },
        { COMM_MODE_USB, TRUE, "", strTitle },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.strExpected, MakeListTitle(c.nMode, c.bShown, c.pszDevice).GetString()) << c.pszDevice;
}

// A device whose web server listens elsewhere than on 80 is reached there.
TEST(DeviceListRows, WebAddressCarriesThePortTheDeviceAnnounced)
{
    const struct { BYTE abyPort[2]; const char* pszAddress; } cases[] = {
        { { 0x00, 0x50 }, "http://192.168.0.10" },
        { { 0x00, 0x00 }, "http://192.168.0.10" },
        { { 0x1F, 0x90 }, "http://192.168.0.10:8080" },
    };
    for (const auto& c : cases) {
        DeviceEntry entry = Device(1, 0x0A00A8C0);
        std::memcpy(entry.abyWebPort, c.abyPort, 2);
        EXPECT_EQ(CString(c.pszAddress), MakeDeviceWebAddress(entry));
    }
}

TEST(DeviceListRows, PasswordFieldTakesFifteenCharactersAndIsWipedWhole)
{
    char achField[PASSWORD_SIZE];
    std::memset(achField, 'x', sizeof achField);
    CopyPasswordField(achField, "admin");
    EXPECT_EQ(std::string("admin") + std::string(10, '\0'), std::string(achField, PASSWORD_SIZE));
    CopyPasswordField(achField, "0123456789abcdefgh");
    EXPECT_EQ("0123456789abcde", std::string(achField, PASSWORD_SIZE));
    WipePasswordField(achField);
    EXPECT_EQ(std::string(PASSWORD_SIZE, '\0'), std::string(achField, PASSWORD_SIZE));
}

} // namespace
