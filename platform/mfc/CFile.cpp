/*
 * Thin wrappers over the Win32 calls for the held file handle.
 */
#include "platform/mfc/CFile.h"

void CFile::Close()
{
    if (IsOpen())
        ::CloseHandle(m_hFile);
    // The handle is reset even when already closed, so Close can safely run twice.
    m_hFile = INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* pBuffer, UINT nCount)
{
    DWORD dwRead = 0;
    // A failed read reports 0 bytes, the same as end of file.
    if (!::ReadFile(m_hFile, pBuffer, nCount, &dwRead, nullptr))
        return 0;
    return dwRead;
}

BOOL CFile::Write(const void* pBuffer, UINT nCount)
{
    DWORD dwWritten = 0;
    // A short write counts as a failure.
    return ::WriteFile(m_hFile, pBuffer, nCount, &dwWritten, nullptr) && dwWritten == nCount;
}

ULONGLONG CFile::Seek(LONGLONG lOffset, UINT nFrom)
{
    LARGE_INTEGER distance;
    distance.QuadPart = lOffset;
    LARGE_INTEGER position = {};
    if (!::SetFilePointerEx(m_hFile, distance, &position, nFrom))
        return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(position.QuadPart);
}
