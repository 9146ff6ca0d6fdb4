/*
 * Writes template bytes until their total passes kHeaderLimit. It writes each file's reads once
 * that file's running total reaches its body start: kFirstBodyStart for the first file,
 * kLaterBodyStart after it.
 */
#include "pages/archive/CDbfMerge.h"

BOOL CDbfMerge::TakeTemplateRead(const BYTE* pData, UINT nCount)
{
    m_nTemplateCount += nCount;
    // The total includes this read, so the crossing read is dropped whole: with 10-byte reads 1000
    // bytes are written, and the read reaching 1010 is not.
    if (nCount == 0 || m_nTemplateCount > kHeaderLimit)
        return TRUE;
    return m_sink.Write(pData, nCount);
}

void CDbfMerge::BeginFile()
{
    m_nRunningCount = 0;
    m_bShortRead = FALSE;
}

BOOL CDbfMerge::TakeFileRead(const BYTE* pData, UINT nCount)
{
    m_nRunningCount += nCount;
    const ULONGLONG nBodyStart = m_nFileCount == 0 ? kFirstBodyStart : kLaterBodyStart;
    const BOOL bWrite = nCount > 0 && m_nRunningCount >= nBodyStart;
    if (bWrite && !m_sink.Write(pData, nCount))
        return FALSE;
    if (nCount > 0 && nCount < kFileRead) {
        m_bShortRead = TRUE;
        // The next file's body starts in place of this file's end marker.
        if (bWrite && pData[nCount - 1] == kEndMarker && !m_sink.StepBack())
            return FALSE;
    }
    if (nCount == 0 && !m_bShortRead) {
        static const BYTE kSpaces[3] = {0x20, 0x20, 0x20};
        return m_sink.Write(kSpaces, sizeof(kSpaces));
    }
    return TRUE;
}
