/*
 * Serves reads on a WinInet file from a 64 KB buffer. Read copies out of the buffer and calls
 * FillBuffer when it is empty, and a zero-byte fill marks the end. Close checks how the transfer
 * ended; the destructor closes without checking.
 */
#include "platform/mfc/CInternetFile.h"
#include "platform/mfc/AfxInternetReply.h"
#include "platform/mfc/CInternetException.h"
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CInternetFile, CObject)

namespace {

const UINT kDefaultReadBuffer = 64 * 1024;

// The reply WinInet read last on this thread is a failure (4xx or 5xx). No
// reply, or one WinInet does not hand out, says nothing either way.
bool LastReplyIsFailure()
{
    const int nCode = AfxGetLastInternetReplyCode();
    // A reply of 426 counts as a failure; 226 does not.
    return nCode >= 400 && nCode < 600;
}

} // namespace

CInternetFile::CInternetFile(HINTERNET hFile, DWORD_PTR dwContext)
    : m_hFile(hFile), m_dwContext(dwContext), m_buffer(kDefaultReadBuffer)
{
}

void CInternetFile::FillBuffer()
{
    DWORD dwRead = 0;
    if (!::InternetReadFile(m_hFile, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), &dwRead))
        AfxThrowInternetException(m_dwContext);
    m_nBufferStart = 0;
    m_nBufferEnd = dwRead;
    // WinInet reports the end of the data as success with zero bytes, and m_bEnd stops Read from
    // asking again.
    m_bEnd = dwRead == 0;
}

UINT CInternetFile::Read(void* pBuffer, UINT nCount)
{
    BYTE* pOut = static_cast<BYTE*>(pBuffer);
    UINT nDone = 0;
    while (nDone < nCount) {
        // For example, a request for 100000 bytes takes two fills of up to 65536 bytes each.
        if (m_nBufferStart == m_nBufferEnd) {
            if (m_bEnd)
                break;
            FillBuffer();
            continue;
        }
        const size_t nTake = std::min<size_t>(nCount - nDone, m_nBufferEnd - m_nBufferStart);
        std::memcpy(pOut + nDone, m_buffer.data() + m_nBufferStart, nTake);
        m_nBufferStart += nTake;
        nDone += static_cast<UINT>(nTake);
    }
    return nDone;
}

void CInternetFile::Close()
{
    if (m_hFile == nullptr)
        return;
    // The handle is released before it is closed, so that if this throws, the destructor does not
    // close it again.
    const HINTERNET hFile = m_hFile.Release();
    // The buffer state is reset first, so later Reads return 0.
    m_nBufferStart = m_nBufferEnd = 0;
    m_bEnd = TRUE;
    // Closing reads the server's reply to the transfer.
    if (!::InternetCloseHandle(hFile))
        AfxThrowInternetException(m_dwContext);
    if (LastReplyIsFailure())
        AfxThrowInternetException(m_dwContext, ERROR_INTERNET_EXTENDED_ERROR);
}

void CInternetFile::Abandon()
{
    m_hFile.Close();
    m_nBufferStart = m_nBufferEnd = 0;
    m_bEnd = TRUE;
}
