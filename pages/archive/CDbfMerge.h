#pragma once
#include <windows.h>

// Where the merged archive's bytes go: written at the position, which can step
// back one byte so that the next write replaces the last byte.
class CDbfSink
{
public:
    virtual ~CDbfSink() = default;
    virtual BOOL Write(const BYTE* pData, UINT nCount) = 0;
    virtual BOOL StepBack() = 0;
};

// The byte rules of the merged archive: the template's header, then each
// downloaded file after its own header, the end marker of a short last read
// replaced by the next file. Fed read by read, exactly as the reads come.
class CDbfMerge
{
public:
    static const UINT kTemplateRead = 10;
    static const UINT kFileRead = 25;

    explicit CDbfMerge(CDbfSink& sink) : m_sink(sink) {}

    // FALSE when the sink refused to write.
    BOOL TakeTemplateRead(const BYTE* pData, UINT nCount);
    void BeginFile();
    BOOL TakeFileRead(const BYTE* pData, UINT nCount);
    void EndFile() { ++m_nFileCount; }

private:
    static const UINT kHeaderLimit = 1009;
    static const UINT kFirstBodyStart = 1025;
    static const UINT kLaterBodyStart = 1050;
    static const BYTE kEndMarker = 0x1A;

    CDbfSink& m_sink;
    UINT m_nTemplateCount = 0;
    UINT m_nFileCount = 0;
    ULONGLONG m_nRunningCount = 0;
    BOOL m_bShortRead = FALSE;
};
