#pragma once
#include "platform/mfc/CInternetHandle.h"
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include <vector>

// A file on an FTP connection. Reads are served from a buffer that is filled
// from the connection in large pieces, so that many small reads cost no more
// than a few large ones; a read returns fewer bytes than asked only at the end.
class CInternetFile : public CObject
{
    DECLARE_DYNAMIC(CInternetFile)
public:
    CInternetFile(HINTERNET hFile, DWORD_PTR dwContext);
    ~CInternetFile() override { Close(); }
    CInternetFile(const CInternetFile&) = delete;
    CInternetFile& operator=(const CInternetFile&) = delete;

    // The bytes read, 0 at the end; throws CInternetException when the connection fails.
    UINT Read(void* pBuffer, UINT nCount);
    void Close();

private:
    void FillBuffer();

    CInternetHandle m_hFile;
    DWORD_PTR m_dwContext;
    std::vector<BYTE> m_buffer;
    size_t m_nBufferStart = 0;
    size_t m_nBufferEnd = 0;
    BOOL m_bEnd = FALSE;
};
