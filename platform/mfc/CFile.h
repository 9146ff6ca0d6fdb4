#pragma once
#include "platform/mfc/CObject.h"
#include "platform/mfc/CString.h"
#include <windows.h>

// A file handle that is closed with the object. Failures are reported by the
// results (FALSE, 0 bytes), never thrown.
class CFile : public CObject
{
public:
    enum SeekPosition { begin = FILE_BEGIN, current = FILE_CURRENT, end = FILE_END };

    explicit CFile(HANDLE hFile) : m_hFile(hFile) {}
    ~CFile() override { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual void Close();
    UINT Read(void* pBuffer, UINT nCount);
    BOOL Write(const void* pBuffer, UINT nCount);
    ULONGLONG Seek(LONGLONG lOffset, UINT nFrom);
    BOOL IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_hFile; }

    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
