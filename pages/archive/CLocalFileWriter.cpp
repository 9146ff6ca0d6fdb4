/*
 * Collects bytes in m_buffer, with m_nPosition marking where the next byte lands, and hands them
 * to the file in Flush when a write would pass kBufferSize, or on Close. The first failure sets
 * m_bFailed, and every call after that returns FALSE.
 */
#include "pages/archive/CLocalFileWriter.h"
#include <algorithm>
#include <cstring>

CLocalFileWriter::CLocalFileWriter(HANDLE hFile)
    : m_file(hFile)
{
    m_buffer.reserve(kBufferSize);
}

BOOL CLocalFileWriter::Write(const void* pData, UINT nCount)
{
    if (m_bFailed || !m_file.IsOpen())
        return FALSE;
    if (m_nPosition + nCount > kBufferSize && !Flush())
        return FALSE;
    const BYTE* pBytes = static_cast<const BYTE*>(pData);
    // Bytes up to the buffer's end overwrite stepped-back ones and the rest are appended: after a
    // step back on 5 held bytes, a 3-byte write replaces index 4 and appends two.
    const size_t nOverwrite = std::min<size_t>(nCount, m_buffer.size() - m_nPosition);
    std::memcpy(m_buffer.data() + m_nPosition, pBytes, nOverwrite);
    m_buffer.insert(m_buffer.end(), pBytes + nOverwrite, pBytes + nCount);
    m_nPosition += nCount;
    return TRUE;
}

BOOL CLocalFileWriter::StepBack()
{
    if (m_bFailed || !m_file.IsOpen())
        return FALSE;
    if (m_nPosition > 0) {
        --m_nPosition;
        return TRUE;
    }
    // With nothing held, the step back moves the file itself to one byte before its end.
    m_bFailed = m_file.Seek(-1, CFile::end) == static_cast<ULONGLONG>(-1);
    return !m_bFailed;
}

BOOL CLocalFileWriter::Flush()
{
    if (m_bFailed || !m_file.IsOpen())
        return FALSE;
    if (!m_buffer.empty()) {
        m_bFailed = !m_file.Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        // A step back that nothing has replaced yet stays a step back in the file.
        const LONGLONG nBehind = static_cast<LONGLONG>(m_buffer.size() - m_nPosition);
        if (!m_bFailed && nBehind > 0)
            m_bFailed = m_file.Seek(-nBehind, CFile::end) == static_cast<ULONGLONG>(-1);
    }
    m_buffer.clear();
    m_nPosition = 0;
    return !m_bFailed;
}

BOOL CLocalFileWriter::Close()
{
    if (!m_file.IsOpen())
        return !m_bFailed;
    const BOOL bFlushed = Flush();
    m_file.Close();
    return bFlushed;
}
