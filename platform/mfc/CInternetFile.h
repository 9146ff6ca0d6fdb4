#pragma once
#include "platform/mfc/CInternetHandle.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include <vector>

// A file on an FTP connection. Reads are served from a buffer that is filled
// from the connection in large pieces, so that many small reads cost no more
// than a few large ones; a read returns fewer bytes than asked only at the end.
//
// A server that gives up on a transfer may simply close the data connection:
// the reads then end as at the end of the file, and only the server's reply
// to the transfer, which the close reads, says otherwise.
class CInternetFile : public CObject
{
    DECLARE_DYNAMIC(CInternetFile)
public:
    CInternetFile(HINTERNET hFile, DWORD_PTR dwContext);
    // Closes without a word on how the transfer ended.
    ~CInternetFile() override { Abandon(); }
    CInternetFile(const CInternetFile&) = delete;
    CInternetFile& operator=(const CInternetFile&) = delete;

    // The bytes read, 0 at the end; throws CInternetException when the connection fails.
    UINT Read(void* pBuffer, UINT nCount);
    // Ends the transfer; throws CInternetException when it did not end well as
    // far as WinInet tells: the handle would not close, or the server replied
    // to the transfer with a failure (ERROR_INTERNET_EXTENDED_ERROR).
    void Close();

private:
    void FillBuffer();
    void Abandon();

    CInternetHandle m_hFile;
    DWORD_PTR m_dwContext;
    std::vector<BYTE> m_buffer;
    size_t m_nBufferStart = 0;
    size_t m_nBufferEnd = 0;
    BOOL m_bEnd = FALSE;
};
