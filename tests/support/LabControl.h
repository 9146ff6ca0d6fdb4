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
    // A device address of the lab with no device behind it: connects are refused.
    static const char* RefusingAddress() { return "198.19.0.200"; }
    // On the lab's link but owned by nobody: a connect waits for an address
    // resolution that never comes.
    static const char* UnansweredAddress() { return "198.18.9.9"; }

    // The register writes device n took, in order.
    struct RegisterWrite
    {
        int nRegister;
        std::string strData;   // hex, as written
        double dSeconds;       // when, by the simulator's clock
    };
    std::vector<RegisterWrite> Writes(int nDevice);

private:
    SOCKET m_socket = INVALID_SOCKET;
    std::string m_strPending;
};

std::string Hex(const void* pData, size_t nLength);
