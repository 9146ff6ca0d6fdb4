#pragma once
// Winsock 2 must come before windows.h; a file that has already included
// windows.h has its Winsock 1 types, which are all this header names.
#ifndef _WINSOCKAPI_
#include <winsock2.h>
#endif
#include <windows.h>

// Starts Winsock once for the process; safe to call from any thread, any number of times.
BOOL AfxSocketInit();

// The part of the framework's blocking socket that the transports use: one
// Winsock socket, closed with the object. Results are those of Winsock
// (TRUE/FALSE, or byte counts with SOCKET_ERROR).
class CSocket
{
public:
    CSocket() = default;
    ~CSocket() { Close(); }
    CSocket(const CSocket&) = delete;
    CSocket& operator=(const CSocket&) = delete;

    // Creates the socket without binding it; replaces any socket held before.
    BOOL Socket(int nSocketType = SOCK_STREAM, int nProtocolType = 0);
    BOOL SetSockOpt(int nOptionName, const void* lpOptionValue, int nOptionLen, int nLevel = SOL_SOCKET);
    BOOL Bind(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    BOOL IOCtl(long lCommand, DWORD* lpArgument);
    BOOL Connect(const SOCKADDR* lpSockAddr, int nSockAddrLen);
    int SendTo(const void* lpBuf, int nBufLen, const SOCKADDR* lpSockAddr, int nSockAddrLen, int nFlags = 0);
    int ReceiveFrom(void* lpBuf, int nBufLen, SOCKADDR* lpSockAddr, int* lpSockAddrLen, int nFlags = 0);
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    BOOL ShutDown(int nHow = 1);  // 1: no more sends
    void Close();
    // Takes over a socket (closing the one held before) or gives it up.
    BOOL Attach(SOCKET hSocket);
    SOCKET Detach();

    // select() on this socket alone: 1 ready, 0 time-out, SOCKET_ERROR on a
    // failed wait (also when there is no socket).
    int WaitReadable(long nSeconds, long nMicroseconds) const;
    int WaitWritable(long nSeconds, long nMicroseconds) const;

    SOCKET m_hSocket = INVALID_SOCKET;

private:
    int Wait(bool bWrite, long nSeconds, long nMicroseconds) const;
};
