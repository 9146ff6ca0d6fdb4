#pragma once
#include <windows.h>
#include <string>
#include <vector>

// The simulated KT47s on pseudo-terminals that the tests talk to through
// COM ports, and the converter list that our driver library reads.

constexpr const char* KT47_DESCRIPTION = "Zereredideda/Zoveza KT47";
constexpr DWORD KT47_USB_ID = 0x04036008;
// A COM port that nothing answers on: opening it fails.
constexpr int MISSING_COM_PORT = 29;

struct ConverterEntry
{
    std::string strDescription;
    DWORD dwUsbId;
    int nComPort;
};

namespace SerialLab {

// COM port number of simulated device n (1 or 2), and its port text.
int ComPort(int nDevice);
std::string PortText(int nDevice);

// Replaces the converter list that the driver library reads.
void SetConverters(const std::vector<ConverterEntry>& converters);

// Fresh registers and an empty log for device n, then the given fault lines
// ("TIMES KIND [ARG] [@REGISTER]"); the device takes them with its next frame.
void Prepare(int nDevice, const std::string& strFaults = std::string());

// What device n logged: frames received ("rx"), replies ("tx", "-" for none)
// and commands carried out ("command"), as hex texts in order.
std::vector<std::string> Logged(int nDevice, const std::string& strKind);
// The requests device n received, in order, each once: the transport sends a
// request again, right after the first, when its reply comes later than the
// read time-out, as it may on a busy machine.
std::vector<std::string> Requests(int nDevice);
// When device n logged each of those, in seconds of its own clock.
std::vector<double> LoggedTimes(int nDevice, const std::string& strKind);

} // namespace SerialLab

std::string Hex(const BYTE* pbyData, size_t nLength);
std::string Hex(const std::vector<BYTE>& data);

// Request frames with room for the CRC, as the pages build them.
std::vector<BYTE> ReadRequest(int nFirst, int nCount);
std::vector<BYTE> WriteRequest(int nFirst, const std::vector<WORD>& values);
