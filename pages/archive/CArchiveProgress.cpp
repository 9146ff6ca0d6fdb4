#include "pages/archive/CArchiveProgress.h"
#include "pages/archive/ArchivePageState.h"
#include "platform/mfc/CFont.h"
#include "res/resource.h"

using namespace archive_page;

namespace {

CString LoadText(UINT nId)
{
    CString strText;
    strText.LoadString(nId);
    return strText;
}

void ReplaceLine(int nLine, const CString& strText)
{
    g_pProgressList->DeleteString(static_cast<UINT>(nLine));
    g_pProgressList->InsertString(nLine, strText);
}

} // namespace

void CArchiveProgress::Start()
{
    static CFont s_font;
    if (s_font.GetSafeHandle() == nullptr)
        s_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 238, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, 16, "Tahoma");
    g_pProgressList->SetFont(&s_font);
    g_pProgressList->ShowWindow(SW_SHOW);
    g_pProgressList->ResetContent();
    g_pProgressList->InsertString(0, LoadText(IDS_DOWNLOADING_FILES));
    m_nLine = 1;
    m_nReads = 0;
}

void CArchiveProgress::BeginFile(const CString& strName, const Steps& steps)
{
    m_steps = steps;
    m_strName = strName;
    m_nDots = 0;
    g_pProgressList->InsertString(m_nLine, strName);
}

void CArchiveProgress::CountRead()
{
    if (m_nReads == m_steps.nReadsPerDot) {
        m_nReads = 0;
        if (m_steps.nDotsBeforeRestart != 0 && m_nDots == m_steps.nDotsBeforeRestart)
            m_nDots = 0;
        ++m_nDots;
        ReplaceLine(m_nLine, m_strName + CString('.', m_nDots));
        if (m_steps.bScroll)
            g_pProgressList->SetTopIndex(g_pProgressList->GetCount() - 1);
    }
    ++m_nReads;
}

void CArchiveProgress::EndFile()
{
    ReplaceLine(m_nLine, m_strName + LoadText(IDS_FILE_LOADED));
    ++m_nLine;
}
