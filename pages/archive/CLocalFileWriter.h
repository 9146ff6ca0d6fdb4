#pragma once
#include "platform/mfc/CFile.h"
#include <vector>

// A local file written in large pieces although its writer hands it small
// ones. The position can step back one byte, so that the next byte written
// replaces the last; a byte stepped over stays when nothing replaces it.
// Every failure shows in the results, also those of bytes written earlier.
class CLocalFileWriter
{
public:
    explicit CLocalFileWriter(HANDLE hFile);
    ~CLocalFileWriter() { Close(); }
    CLocalFileWriter(const CLocalFileWriter&) = delete;
    CLocalFileWriter& operator=(const CLocalFileWriter&) = delete;

    BOOL IsOpen() const { return m_file.IsOpen(); }
    BOOL Write(const void* pData, UINT nCount);
    BOOL StepBack();
    // Writes what is held; FALSE when the file refused it.
    BOOL Flush();
    BOOL Close();

private:
    static const size_t kBufferSize = 256 * 1024;

    CFile m_file;
    std::vector<BYTE> m_buffer;
    size_t m_nPosition = 0;   // where the next byte goes in the buffer
    BOOL m_bFailed = FALSE;
};
