#pragma once
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include <windows.h>

// A file handle that is closed with the object. Failures are reported by the
// results (FALSE, 0 bytes), never thrown.
class CFile : public CObject
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        shareDenyWrite = 0x0020,
        shareExclusive = 0x0010,
        modeNoTruncate = 0x2000,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = FILE_BEGIN, current = FILE_CURRENT, end = FILE_END };

    CFile() = default;
    explicit CFile(HANDLE hFile) : m_hFile(hFile) {}
    CFile(LPCSTR pszFileName, UINT nOpenFlags) { Open(pszFileName, nOpenFlags); }
    ~CFile() override { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(LPCSTR pszFileName, UINT nOpenFlags);
    virtual void Close();
    UINT Read(void* pBuffer, UINT nCount);
    BOOL Write(const void* pBuffer, UINT nCount);
    ULONGLONG Seek(LONGLONG lOffset, UINT nFrom);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG GetLength() const;
    BOOL Flush() { return ::FlushFileBuffers(m_hFile); }
    const CString& GetFilePath() const { return m_strFileName; }
    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_hFile; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;

private:
    CString m_strFileName;
};
