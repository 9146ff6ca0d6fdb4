#include "platform/mfc/CFile.h"

BOOL CFile::Open(LPCSTR pszFileName, UINT nOpenFlags)
{
    Close();
    DWORD dwAccess = GENERIC_READ;
    if ((nOpenFlags & 3) == modeWrite)
        dwAccess = GENERIC_WRITE;
    else if ((nOpenFlags & 3) == modeReadWrite)
        dwAccess = GENERIC_READ | GENERIC_WRITE;
    DWORD dwShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    if (nOpenFlags & shareExclusive)
        dwShare = 0;
    else if (nOpenFlags & shareDenyWrite)
        dwShare = FILE_SHARE_READ;
    DWORD dwDisposition = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        dwDisposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    m_hFile = ::CreateFileA(pszFileName, dwAccess, dwShare, nullptr, dwDisposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    m_strFileName = pszFileName;
    return IsOpen();
}

void CFile::Close()
{
    if (IsOpen())
        ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
}

UINT CFile::Read(void* pBuffer, UINT nCount)
{
    DWORD dwRead = 0;
    if (!::ReadFile(m_hFile, pBuffer, nCount, &dwRead, nullptr))
        return 0;
    return dwRead;
}

BOOL CFile::Write(const void* pBuffer, UINT nCount)
{
    DWORD dwWritten = 0;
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

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size = {};
    return ::GetFileSizeEx(m_hFile, &size) ? static_cast<ULONGLONG>(size.QuadPart) : 0;
}
