/*
 * Connects the tests to the simulated devices through a lab folder named by KT47_SERIAL_LAB. Each
 * device has a portN folder there holding a "com" file with its COM port number, a "control" file
 * that the tests write, and an "events" file in which the device logs one "KIND VALUE SECONDS"
 * line per event. SetConverters writes the converter list under HKEY_CURRENT_USER, where the
 * driver library reads it. A test calls Prepare before the step it checks and reads Logged,
 * Requests or LoggedTimes after that step. The frame builders leave two zero bytes at the end of
 * each frame for the CRC.
 */
#include "support/SerialLab.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const char* const CONVERTER_LIST_KEY = "Software\\KT47Config\\FTD2XX";

// The lab folder as Wine sees the host's file system.
std::string LabPath(int nDevice, const char* pszFile)
{
    const char* pszLab = std::getenv("KT47_SERIAL_LAB");
    // With no variable set the test is marked failed but keeps running with an empty path, so
    // later reads find nothing.
    if (!pszLab) {
        ADD_FAILURE() << "KT47_SERIAL_LAB is not set; run the tests through the test command";
        return std::string();
    }
    // A lab at "/srv/lab" gives "Z:\srv\lab\port1\com" for device 1 and the file "com".
    std::string strPath = std::string("Z:") + pszLab + "/port" + std::to_string(nDevice) + "/" + pszFile;
    for (char& ch : strPath)
        if (ch == '/')
            ch = '\\';
    return strPath;
}

void SetString(HKEY hKey, const char* pszName, const std::string& strValue)
{
    // The size counts the terminating null, as REG_SZ data should.
    RegSetValueExA(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(strValue.c_str()),
                   static_cast<DWORD>(strValue.size() + 1));
}

void SetNumber(HKEY hKey, const char* pszName, DWORD dwValue)
{
    RegSetValueExA(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
}

} // namespace

int SerialLab::ComPort(int nDevice)
{
    std::ifstream file(LabPath(nDevice, "com"));
    // A missing or unreadable file leaves 0, which EXPECT_NE reports without stopping the test.
    int nComPort = 0;
    file >> nComPort;
    EXPECT_NE(0, nComPort) << "simulated device " << nDevice << " has no COM port";
    return nComPort;
}

std::string SerialLab::PortText(int nDevice)
{
    return "COM " + std::to_string(ComPort(nDevice));
}

void SerialLab::SetConverters(const std::vector<ConverterEntry>& converters)
{
    // The whole tree goes first, so entries from an earlier call that listed more converters do
    // not stay behind.
    RegDeleteTreeA(HKEY_CURRENT_USER, CONVERTER_LIST_KEY);
    for (size_t i = 0; i < converters.size(); ++i) {
        // Subkeys are named 0, 1, ... and the serial number and location come from that index:
        // entry 1 gets "KT4701" and location 0x12.
        const std::string strKey = std::string(CONVERTER_LIST_KEY) + "\\" + std::to_string(i);
        HKEY hKey = nullptr;
        // In a void function a failed ASSERT_ returns at once, so the later entries are never
        // written.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, strKey.c_str(), 0, nullptr, 0, KEY_WRITE,
                                                 nullptr, &hKey, nullptr));
        SetString(hKey, "Description", converters[i].strDescription);
        SetString(hKey, "SerialNumber", "KT" + std::to_string(4700 + i));
        SetNumber(hKey, "UsbId", converters[i].dwUsbId);
        SetNumber(hKey, "Location", static_cast<DWORD>(0x11 + i));
        SetNumber(hKey, "ComPort", static_cast<DWORD>(converters[i].nComPort));
        RegCloseKey(hKey);
    }
}

void SerialLab::Prepare(int nDevice, const std::string& strFaults)
{
    // Emptied here too: a device that gets no frame never takes the reset.
    std::ofstream(LabPath(nDevice, "events"), std::ios::trunc).close();
    const std::string strControl = LabPath(nDevice, "control");
    const std::string strTemporary = strControl + ".new";
    {
        std::ofstream file(strTemporary, std::ios::trunc);
        // With no faults the file still ends in a blank line after "reset".
        file << "reset\n" << strFaults << "\n";
    }
    // Replaced in one step, so the device never reads half of it.
    ASSERT_TRUE(MoveFileExA(strTemporary.c_str(), strControl.c_str(), MOVEFILE_REPLACE_EXISTING));
}

namespace {

struct LoggedEvent
{
    std::string strValue;
    double dSeconds;
};

std::vector<LoggedEvent> ReadEvents(int nDevice, const std::string& strKind)
{
    std::vector<LoggedEvent> events;
    std::ifstream file(LabPath(nDevice, "events"));
    std::string strLine;
    // Lines of other kinds are skipped; a field that cannot be read leaves "" or 0.0 in its place.
    while (std::getline(file, strLine)) {
        std::istringstream words(strLine);
        std::string strEventKind;
        LoggedEvent event{std::string(), 0.0};
        words >> strEventKind >> event.strValue >> event.dSeconds;
        if (strEventKind == strKind)
            events.push_back(event);
    }
    return events;
}

} // namespace

std::vector<std::string> SerialLab::Logged(int nDevice, const std::string& strKind)
{
    std::vector<std::string> values;
    for (const LoggedEvent& event : ReadEvents(nDevice, strKind))
        values.push_back(event.strValue);
    return values;
}

std::vector<std::string> SerialLab::Requests(int nDevice)
{
    std::vector<std::string> requests = Logged(nDevice, "rx");
    // std::unique drops only neighbouring repeats: "a a b a" becomes "a b a", so the same request
    // sent again later is kept.
    requests.erase(std::unique(requests.begin(), requests.end()), requests.end());
    return requests;
}

std::vector<double> SerialLab::LoggedTimes(int nDevice, const std::string& strKind)
{
    std::vector<double> times;
    for (const LoggedEvent& event : ReadEvents(nDevice, strKind))
        times.push_back(event.dSeconds);
    return times;
}

std::string Hex(const BYTE* pbyData, size_t nLength)
{
    std::string strHex;
    char szByte[3];
    for (size_t i = 0; i < nLength; ++i) {
        // Each byte becomes two lower-case hex digits; szByte holds the two digits and the null.
        snprintf(szByte, sizeof szByte, "%02x", pbyData[i]);
        strHex += szByte;
    }
    return strHex;
}

std::string Hex(const std::vector<BYTE>& data)
{
    return Hex(data.data(), data.size());
}

std::vector<BYTE> ReadRequest(int nFirst, int nCount)
{
    // Function 0x03 with the first register and the count in big-endian order: ReadRequest(4070,
    // 1) gives 01 03 0f e6 00 01 00 00.
    return {0x01, 0x03, BYTE(nFirst >> 8), BYTE(nFirst), BYTE(nCount >> 8), BYTE(nCount), 0, 0};
}

std::vector<BYTE> WriteRequest(int nFirst, const std::vector<WORD>& values)
{
    const int nCount = static_cast<int>(values.size());
    // Function 0x10 adds the byte count, two per value: WriteRequest(4005, {1}) gives 01 10 0f a5
    // 00 01 02 00 01 00 00.
    std::vector<BYTE> frame = {0x01, 0x10, BYTE(nFirst >> 8), BYTE(nFirst), BYTE(nCount >> 8), BYTE(nCount),
                               BYTE(2 * nCount)};
    for (WORD wValue : values) {
        frame.push_back(BYTE(wValue >> 8));
        frame.push_back(BYTE(wValue));
    }
    frame.push_back(0);
    frame.push_back(0);
    return frame;
}
