/*
 * Reads the last response text WinInet has on this thread and turns its first three characters,
 * when all are digits, into the reply code.
 */
#include "platform/mfc/AfxInternetReply.h"
#include <wininet.h>

int AfxGetLastInternetReplyCode()
{
    DWORD dwError = 0;
    char szReply[1024] = "";
    DWORD dwLength = sizeof(szReply);
    if (!::InternetGetLastResponseInfoA(&dwError, szReply, &dwLength) || dwLength < 3)
        return 0;
    int nCode = 0;
    for (int i = 0; i < 3; ++i) {
        if (szReply[i] < '0' || szReply[i] > '9')
            return 0;
        // For "226 Transfer complete" the code goes 2, 22, 226.
        nCode = nCode * 10 + (szReply[i] - '0');
    }
    return nCode;
}
