#include "pages/archive/CArchiveProgress.h"
#include "pages/archive/ArchivePageState.h"
#include "platform/mfc/CFont.h"
#include "res/resource.h"
#include <cstring>
#include <functional>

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

// What a change of the list's lines can move besides them.
struct ListView
{
    int nTopIndex = 0;
    SCROLLINFO horizontal = {};
    SCROLLINFO vertical = {};

    static ListView Of(const CListBox& list)
    {
        ListView view;
        view.nTopIndex = list.GetTopIndex();
        for (SCROLLINFO* pInfo : {&view.horizontal, &view.vertical}) {
            pInfo->cbSize = sizeof(SCROLLINFO);
            pInfo->fMask = SIF_ALL;
        }
        ::GetScrollInfo(list, SB_HORZ, &view.horizontal);
        ::GetScrollInfo(list, SB_VERT, &view.vertical);
        return view;
    }

    bool operator==(const ListView& other) const
    {
        return nTopIndex == other.nTopIndex && std::memcmp(&horizontal, &other.horizontal, sizeof(SCROLLINFO)) == 0 &&
               std::memcmp(&vertical, &other.vertical, sizeof(SCROLLINFO)) == 0;
    }
};

// Changes the lines from nFirst on (adding lines, removing none) in one piece
// on the list's own thread. A list box repaints its scroll bars at every
// change of its line count, which under Wine takes far longer than the change
// (tens of milliseconds once the list has several columns), and a replaced
// line is deleted and inserted. So the page does not draw while the list
// changes; then only the changed lines are repainted, and the whole list with
// its scroll bars only when the change moved them.
void ChangeLines(int nFirst, const std::function<void()>& change)
{
    g_pProgressList->OnWindowThread([&] {
        CListBox& list = *g_pProgressList;
        // A hidden list draws nothing, and drawing turned on again would show its page.
        if (!list.IsWindowVisible()) {
            change();
            return;
        }
        CWnd* pPage = list.GetParent();
        const ListView before = ListView::Of(list);
        // Turning drawing off drops what waits to be painted: it is painted first.
        pPage->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        pPage->SetRedraw(FALSE);
        change();
        pPage->SetRedraw(TRUE);
        if (!(ListView::Of(list) == before)) {
            list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
            return;
        }
        for (int nLine = nFirst; nLine < list.GetCount(); ++nLine) {
            RECT rect;
            if (list.GetItemRect(nLine, &rect) != LB_ERR)
                list.InvalidateRect(&rect);
        }
    });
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
    ChangeLines(m_nLine, [&] { g_pProgressList->InsertString(m_nLine, strName); });
}

void CArchiveProgress::CountRead()
{
    if (m_nReads == m_steps.nReadsPerDot) {
        m_nReads = 0;
        if (m_steps.nDotsBeforeRestart != 0 && m_nDots == m_steps.nDotsBeforeRestart)
            m_nDots = 0;
        ++m_nDots;
        const CString strLine = m_strName + CString('.', m_nDots);
        ChangeLines(m_nLine, [&] {
            ReplaceLine(m_nLine, strLine);
            if (m_steps.bScroll)
                g_pProgressList->SetTopIndex(g_pProgressList->GetCount() - 1);
        });
    }
    ++m_nReads;
}

void CArchiveProgress::EndFile()
{
    const CString strLine = m_strName + LoadText(IDS_FILE_LOADED);
    ChangeLines(m_nLine, [&] { ReplaceLine(m_nLine, strLine); });
    ++m_nLine;
}
