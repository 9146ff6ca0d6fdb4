#include "pages/archive/CArchiveProgress.h"
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchive_Load.h"
#include "platform/mfc/CFont.h"
#include "res/resource.h"
#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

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

// A replaced line, as DeleteString then InsertString would leave it.
void SetLine(std::vector<CString>& lines, int nLine, const CString& strText)
{
    const size_t nAt = std::min<size_t>(static_cast<size_t>(nLine), lines.size());
    if (nAt < lines.size())
        lines.erase(lines.begin() + nAt);
    lines.insert(lines.begin() + nAt, strText);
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

// Changes the lines from nFirst on (adding lines, removing none) in one piece;
// on the list's own thread. A list box repaints its scroll bars at every
// change of its line count, which under Wine takes far longer than the change
// (tens of milliseconds once the list has several columns), and a replaced
// line is deleted and inserted. So the page does not draw while the list
// changes; then only the changed lines are repainted, and the whole list with
// its scroll bars only when the change moved them.
void ChangeLines(int nFirst, const std::function<void()>& change)
{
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
}

// The lines a run has noted, for the list's thread to show.
struct NotedLines
{
    std::mutex lock;
    unsigned nRun = 0;              // each run starts the list afresh
    std::vector<CString> lines;
    bool bScroll = false;           // a step since the last showing scrolls
    bool bPosted = false;           // the page has a WM_SHOW_PROGRESS waiting
};
NotedLines g_noted;

// What the list shows; only the list's thread touches these.
unsigned g_nShownRun = 0;
std::vector<CString> g_shownLines;

bool OnListThread()
{
    return ::GetWindowThreadProcessId(g_pProgressList->GetSafeHwnd(), nullptr) == ::GetCurrentThreadId();
}

// Has the list show what was noted: at once on its own thread, otherwise by a
// message to the page, unless one is already on its way and will show this too.
void RequestShowing()
{
    if (OnListThread()) {
        CArchiveProgress::ShowLatest();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(g_noted.lock);
        if (g_noted.bPosted)
            return;
        g_noted.bPosted = true;
    }
    if (!g_pArchivePage->PostMessage(WM_SHOW_PROGRESS)) {
        std::lock_guard<std::mutex> guard(g_noted.lock);
        g_noted.bPosted = false;
    }
}

template <class F>
void Note(F&& change)
{
    {
        std::lock_guard<std::mutex> guard(g_noted.lock);
        change(g_noted);
    }
    RequestShowing();
}

} // namespace

void CArchiveProgress::ShowLatest()
{
    unsigned nRun = 0;
    std::vector<CString> lines;
    bool bScroll = false;
    {
        std::lock_guard<std::mutex> guard(g_noted.lock);
        nRun = g_noted.nRun;
        lines = g_noted.lines;
        bScroll = std::exchange(g_noted.bScroll, false);
        g_noted.bPosted = false;
    }
    const bool bReset = nRun != g_nShownRun;
    size_t nFirst = 0;
    if (!bReset) {
        while (nFirst < lines.size() && nFirst < g_shownLines.size() && lines[nFirst] == g_shownLines[nFirst])
            ++nFirst;
        if (nFirst == lines.size() && !bScroll)
            return;
    }
    CListBox& list = *g_pProgressList;
    ChangeLines(static_cast<int>(nFirst), [&] {
        if (bReset)
            list.ResetContent();
        for (size_t nLine = nFirst; nLine < lines.size(); ++nLine) {
            if (static_cast<int>(nLine) < list.GetCount())
                ReplaceLine(static_cast<int>(nLine), lines[nLine]);
            else
                list.InsertString(static_cast<int>(nLine), lines[nLine]);
        }
        if (bScroll)
            list.SetTopIndex(list.GetCount() - 1);
    });
    g_nShownRun = nRun;
    g_shownLines = std::move(lines);
}

void CArchiveProgress::ShowNow()
{
    g_pProgressList->OnWindowThread([] { ShowLatest(); });
}

void CArchiveProgress::Start()
{
    static CFont s_font;
    if (s_font.GetSafeHandle() == nullptr)
        s_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 238, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, 16, "Tahoma");
    g_pProgressList->SetFont(&s_font);
    g_pProgressList->ShowWindow(SW_SHOW);
    {
        std::lock_guard<std::mutex> guard(g_noted.lock);
        ++g_noted.nRun;
        g_noted.lines = {LoadText(IDS_DOWNLOADING_FILES)};
        g_noted.bScroll = false;
    }
    ShowNow();
    m_nLine = 1;
    m_nReads = 0;
}

void CArchiveProgress::BeginFile(const CString& strName, const Steps& steps)
{
    m_steps = steps;
    m_strName = strName;
    m_nDots = 0;
    Note([&](NotedLines& noted) {
        noted.lines.insert(noted.lines.begin() + std::min<size_t>(m_nLine, noted.lines.size()), strName);
    });
}

void CArchiveProgress::CountRead()
{
    if (m_nReads == m_steps.nReadsPerDot) {
        m_nReads = 0;
        if (m_steps.nDotsBeforeRestart != 0 && m_nDots == m_steps.nDotsBeforeRestart)
            m_nDots = 0;
        ++m_nDots;
        const CString strLine = m_strName + CString('.', m_nDots);
        Note([&](NotedLines& noted) {
            SetLine(noted.lines, m_nLine, strLine);
            noted.bScroll = noted.bScroll || m_steps.bScroll;
        });
    }
    ++m_nReads;
}

void CArchiveProgress::EndFile()
{
    const CString strLine = m_strName + LoadText(IDS_FILE_LOADED);
    Note([&](NotedLines& noted) { SetLine(noted.lines, m_nLine, strLine); });
    ++m_nLine;
}
