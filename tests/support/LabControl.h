#pragma once
#include <winsock2.h>
#include <windows.h>
#include <string>
#include <vector>

// The simulated device network's control channel (address in KT47_LAB_CONTROL,
// or in the environment variable named): one line out, one line back. A reply
// that is not "ok" fails the test.
class LabControl
{
public:
    explicit LabControl(const char* pszEnvironment = "KT47_LAB_CONTROL");
    ~LabControl();
    LabControl(const LabControl&) = delete;
    LabControl& operator=(const LabControl&) = delete;

    std::string Send(const std::string& strLine);
    void Reset(int nDevices) { Send("reset " + std::to_string(nDevices)); }
    void Fault(int nDevice, const std::string& strFault) { Send("fault " + std::to_string(nDevice) + " " + strFault); }

    // A device's address in network byte order, and its MAC address.
    DWORD Address(int nDevice);
    std::vector<BYTE> Mac(int nDevice);

    static DWORD ProgramAddress();      // 198.18.0.1, the program's side
    static const char* StrayAddress() { return "198.18.0.3"; }

private:
    SOCKET m_socket = INVALID_SOCKET;
    std::string m_strPending;
};

std::string Hex(const void* pData, size_t nLength);
