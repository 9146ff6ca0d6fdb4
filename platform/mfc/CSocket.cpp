/*
 * Thin wrappers over Winsock that keep one SOCKET in m_hSocket. Socket, Attach and Close all
 * release any socket held before, and every path that gives up the socket resets the member to
 * INVALID_SOCKET, so Close and the destructor can run at any time. Wait polls the one socket with
 * select for a bounded time.
 */
#include "platform/mfc/CSocket.h"
#include <mutex>

BOOL AfxSocketInit()
{
    static std::once_flag s_once;
    static BOOL s_bStarted = FALSE;
    // Never cleaned up: sockets of file-level objects close during static destruction.
    std::call_once(s_once, [] {
        WSADATA data;
        // Asks for Winsock 2.2. The outcome of this first attempt is kept, so a failure is not
        // retried and later calls return it.
        s_bStarted = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    });
    return s_bStarted;
}

BOOL CSocket::Socket(int nSocketType, int nProtocolType)
{
    // Closes any socket already held, so calling this again does not leak the old one.
    Close();
    // Always an IPv4 socket.
    m_hSocket = ::socket(AF_INET, nSocketType, nProtocolType);
    return m_hSocket != INVALID_SOCKET;
}

BOOL CSocket::SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel)
{
    return ::setsockopt(m_hSocket, nLevel, nOptionName, static_cast<const char*>(lpOptionValue), nOptionLen) == 0;
}

BOOL CSocket::Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    return ::bind(m_hSocket, lpSockAddr, nSockAddrLen) == 0;
}

BOOL CSocket::IOCtl(long lCommand, DWORD* lpArgument)
{
    // ioctlsocket takes a u_long, so the argument is copied in and out; both types are 32 bits on
    // Windows. The value is written back even when the call fails.
    u_long nArgument = *lpArgument;
    const BOOL bDone = ::ioctlsocket(m_hSocket, lCommand, &nArgument) == 0;
    *lpArgument = nArgument;
    return bDone;
}

BOOL CSocket::Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen)
{
    return ::connect(m_hSocket, lpSockAddr, nSockAddrLen) == 0;
}

int CSocket::SendTo(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags)
{
    return ::sendto(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags, lpSockAddr, nSockAddrLen);
}

int CSocket::ReceiveFrom(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags)
{
    return ::recvfrom(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags, lpSockAddr, lpSockAddrLen);
}

int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    return ::send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

int CSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    return ::recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

BOOL CSocket::ShutDown(int nHow)
{
    return ::shutdown(m_hSocket, nHow) == 0;
}

void CSocket::Close()
{
    if (m_hSocket != INVALID_SOCKET) {
        ::closesocket(m_hSocket);
        // Resetting the member makes a second Close, and the destructor's, do nothing.
        m_hSocket = INVALID_SOCKET;
    }
}

BOOL CSocket::Attach(SOCKET hSocket)
{
    // The old socket is closed even when the new handle is INVALID_SOCKET, which then returns
    // FALSE.
    Close();
    m_hSocket = hSocket;
    return hSocket != INVALID_SOCKET;
}

SOCKET CSocket::Detach()
{
    // The caller now owns the handle and must close it.
    const SOCKET hSocket = m_hSocket;
    m_hSocket = INVALID_SOCKET;
    return hSocket;
}

int CSocket::WaitReadable(long nSeconds, long nMicroseconds) const
{
    return Wait(false, nSeconds, nMicroseconds);
}

int CSocket::WaitWritable(long nSeconds, long nMicroseconds) const
{
    return Wait(true, nSeconds, nMicroseconds);
}

int CSocket::Wait(bool bWrite, long nSeconds, long nMicroseconds) const
{
    if (m_hSocket == INVALID_SOCKET)
        return SOCKET_ERROR;
    fd_set set;
    FD_ZERO(&set);
    FD_SET(m_hSocket, &set);
    timeval timeout = {nSeconds, nMicroseconds};
    // Winsock ignores the first argument. With one socket in the set, select returns 0 or 1. A
    // time-out of 0,0 only polls, without waiting.
    const int nReady = ::select(0, bWrite ? nullptr : &set, bWrite ? &set : nullptr, nullptr, &timeout);
    if (nReady == SOCKET_ERROR)
        return SOCKET_ERROR;
    return nReady > 0 ? 1 : 0;
}
