/*
 * Talks to the lab simulator over a TCP control socket. The constructor reads "host:port" from the
 * named environment variable and connects. Send writes one line and returns the reply line with
 * its leading "ok " removed. Address, Mac and Writes parse the replies to "info" and "writes".
 * Bytes received past the first newline stay in m_strPending for later calls, so replies stay in
 * order. Hex formats bytes as lowercase hex pairs.
 */
#include "support/LabControl.h"
#include "platform/mfc/CSocket.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <sstream>

LabControl::LabControl(const char* pszEnvironment)
{
    // Winsock must be started before any socket call.
    AfxSocketInit();
    const char* pszControl = std::getenv(pszEnvironment);
    if (!pszControl) {
        ADD_FAILURE() << "not in the lab: run the tests through scripts/test";
        return;
    }
    const std::string strControl = pszControl;
    // Example: "host:9000" gives the address from the text before the colon and port 9000.
    const size_t nColon = strControl.find(':');
    SOCKADDR_IN address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = inet_addr(strControl.substr(0, nColon).c_str());
    address.sin_port = htons(static_cast<u_short>(std::atoi(strControl.substr(nColon + 1).c_str())));
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // A failed connect is reported, and each later Send then fails on the unconnected socket.
    if (::connect(m_socket, reinterpret_cast<SOCKADDR*>(&address), sizeof address) != 0)
        ADD_FAILURE() << "no simulator at " << strControl;
}

LabControl::~LabControl()
{
    if (m_socket != INVALID_SOCKET)
        ::closesocket(m_socket);
}

std::string LabControl::Send(const std::string& strLine)
{
    const std::string strOut = strLine + "\n";
    // A short send counts as a lost channel and is not retried.
    if (::send(m_socket, strOut.data(), static_cast<int>(strOut.size()), 0) != static_cast<int>(strOut.size())) {
        ADD_FAILURE() << "control channel lost at: " << strLine;
        return std::string();
    }
    // Reads until a whole line is buffered; one read may also bring in part of a later reply.
    while (m_strPending.find('\n') == std::string::npos) {
        char achBuffer[4096];
        const int nReceived = ::recv(m_socket, achBuffer, sizeof achBuffer, 0);
        if (nReceived <= 0) {
            ADD_FAILURE() << "control channel lost at: " << strLine;
            return std::string();
        }
        m_strPending.append(achBuffer, nReceived);
    }
    const size_t nEnd = m_strPending.find('\n');
    const std::string strReply = m_strPending.substr(0, nEnd);
    // Drops the line and its newline, and keeps whatever follows.
    m_strPending.erase(0, nEnd + 1);
    // Example: "ok 12 2121" gives "12 2121", and a bare "ok" gives "". Any other reply fails the
    // test and gives "".
    if (strReply.compare(0, 2, "ok") != 0) {
        ADD_FAILURE() << strLine << ": " << strReply;
        return std::string();
    }
    return strReply.size() > 3 ? strReply.substr(3) : std::string();
}

DWORD LabControl::Address(int nDevice)
{
    const std::string strInfo = Send("info " + std::to_string(nDevice));
    return inet_addr(strInfo.substr(0, strInfo.find(' ')).c_str());
}

std::vector<BYTE> LabControl::Mac(int nDevice)
{
    const std::string strInfo = Send("info " + std::to_string(nDevice));
    // Hex pairs after the first space. Example: "ab12cd" gives {0xab, 0x12, 0xcd}, and a lone
    // trailing digit is ignored.
    const std::string strHex = strInfo.substr(strInfo.find(' ') + 1);
    std::vector<BYTE> mac;
    for (size_t i = 0; i + 1 < strHex.size(); i += 2)
        mac.push_back(static_cast<BYTE>(std::strtoul(strHex.substr(i, 2).c_str(), nullptr, 16)));
    return mac;
}

// "REGISTER:HEX@SECONDS ..." as the simulator reports a device's writes.
std::vector<LabControl::RegisterWrite> LabControl::Writes(int nDevice)
{
    std::vector<RegisterWrite> writes;
    std::istringstream words(Send("writes " + std::to_string(nDevice)));
    std::string strWord;
    while (words >> strWord) {
        const size_t nColon = strWord.find(':');
        const size_t nAt = strWord.find('@');
        writes.push_back({std::atoi(strWord.substr(0, nColon).c_str()), strWord.substr(nColon + 1, nAt - nColon - 1),
                          std::atof(strWord.substr(nAt + 1).c_str())});
    }
    return writes;
}

DWORD LabControl::ProgramAddress()
{
    return inet_addr("198.18.0.1");
}

std::string Hex(const void* pData, size_t nLength)
{
    std::string strHex;
    const BYTE* pby = static_cast<const BYTE*>(pData);
    for (size_t i = 0; i < nLength; ++i) {
        char ach[3];
        // Two lowercase digits per byte. Example: {0x0A, 0xFF} gives "0aff".
        std::snprintf(ach, sizeof ach, "%02x", pby[i]);
        strHex += ach;
    }
    return strHex;
}
