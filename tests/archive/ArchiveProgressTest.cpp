// The progress list of a download as the user sees it: its lines, where it is
// scrolled to, and that what is on screen after each change is what the list
// draws when it is painted afresh, also when changes follow each other before
// the page has had time to paint.
#include "support/ArchivePage.h"
#include "pages/archive/ArchivePageState.h"
#include "pages/archive/CArchiveProgress.h"
#include "res/resource.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The window's pixels as they are on its screen surface, frame and scroll bars included.
std::vector<DWORD> Picture(HWND hWnd)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    const int nWidth = rect.right - rect.left;
    const int nHeight = rect.bottom - rect.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HDC hWindow = ::GetWindowDC(hWnd);
    HDC hMemory = ::CreateCompatibleDC(hWindow);
    HBITMAP hBitmap = ::CreateDIBSection(hMemory, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
    ::BitBlt(hMemory, 0, 0, nWidth, nHeight, hWindow, 0, 0, SRCCOPY);
    const DWORD* pPixels = static_cast<const DWORD*>(pBits);
    std::vector<DWORD> pixels(pPixels, pPixels + static_cast<size_t>(nWidth) * nHeight);
    ::SelectObject(hMemory, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemory);
    ::ReleaseDC(hWnd, hWindow);
    return pixels;
}

Texts Lines()
{
    return ArchivePage::ProgressLines();
}

int TopIndex()
{
    return static_cast<int>(::SendMessageA(ArchivePage::ProgressList(), LB_GETTOPINDEX, 0, 0));
}

// The last line stands in the first column shown.
bool LastLineAtTheTop()
{
    const HWND hList = ArchivePage::ProgressList();
    RECT rect = {};
    const WPARAM nLast = ::SendMessageA(hList, LB_GETCOUNT, 0, 0) - 1;
    ::SendMessageA(hList, LB_GETITEMRECT, nLast, reinterpret_cast<LPARAM>(&rect));
    return rect.left == 0;
}

class ArchiveProgressTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // As a download leaves the page: only its progress list on show.
        ArchivePage::Page().HideControls();
        m_progress.Start();
        ASSERT_TRUE(::IsWindowVisible(ArchivePage::ProgressList()));
    }

    void TearDown() override
    {
        ArchivePage::Page().RestoreControls();
        ::ShowWindow(ArchivePage::ProgressList(), SW_HIDE);
    }

    // The page paints what waits, as it does when the download gives it time;
    // the list must then look as it does painted afresh.
    static void ExpectShownAsDrawn(const std::string& strWhen)
    {
        const HWND hList = ArchivePage::ProgressList();
        PumpPending();
        const std::vector<DWORD> shown = Picture(hList);
        ::RedrawWindow(hList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
        const std::vector<DWORD> drawn = Picture(hList);
        size_t nDiffering = 0;
        for (size_t i = 0; i < shown.size() && i < drawn.size(); ++i)
            nDiffering += shown[i] != drawn[i];
        EXPECT_EQ(0u, nDiffering) << "pixels left stale " << strWhen;
    }

    CArchiveProgress m_progress;
};

TEST_F(ArchiveProgressTest, AFilesLineGainsDotsAndStartsAgainAfterTheLast)
{
    const CArchiveProgress::Steps steps = {2, 3, TRUE};
    m_progress.BeginFile("a.DBF", steps);
    // Reads counted before each look at the line; the counter is compared before it grows.
    const struct
    {
        int nReads;
        const char* pszLine;
    } expected[] = {{1, "a.DBF"}, {1, "a.DBF"}, {1, "a.DBF."}, {2, "a.DBF.."},
                    {2, "a.DBF..."}, {2, "a.DBF."}, {1, "a.DBF."}, {1, "a.DBF.."}};
    for (const auto& look : expected) {
        for (int i = 0; i < look.nReads; ++i)
            m_progress.CountRead();
        EXPECT_EQ((Texts{Text(IDS_DOWNLOADING_FILES), look.pszLine}), Lines());
    }
    m_progress.EndFile();
    EXPECT_EQ((Texts{Text(IDS_DOWNLOADING_FILES), "a.DBF" + Text(IDS_FILE_LOADED)}), Lines());
}

TEST_F(ArchiveProgressTest, ARootFilesDotsAccumulateWithoutScrolling)
{
    const CArchiveProgress::Steps steps = {1, 0, FALSE};
    for (int nFile = 0; nFile < 40; ++nFile) {
        m_progress.BeginFile(("f" + std::to_string(nFile)).c_str(), steps);
        m_progress.EndFile();
    }
    m_progress.BeginFile("root.DBF", steps);
    const int nTop = TopIndex();
    ASSERT_FALSE(LastLineAtTheTop());
    for (int i = 0; i < 40; ++i)
        m_progress.CountRead();
    // The first read of the file ends a step's count, each further read takes a step.
    EXPECT_EQ("root.DBF" + std::string(39, '.'), Lines().back());
    EXPECT_EQ(nTop, TopIndex());
}

// Enough files for the list to grow over several columns and scroll; the
// screen is looked at after every change, and after changes that came one
// right after the other.
TEST_F(ArchiveProgressTest, WhatIsOnScreenFollowsEveryChange)
{
    const CArchiveProgress::Steps inDirectory = {1, 14, TRUE};
    const CArchiveProgress::Steps inRoot = {1, 0, FALSE};
    ExpectShownAsDrawn("after the heading");
    for (int nFile = 0; nFile < 60; ++nFile) {
        const std::string strName = "0000" + std::to_string(nFile) + ".DBF";
        const CArchiveProgress::Steps& steps = nFile % 7 == 6 ? inRoot : inDirectory;
        m_progress.BeginFile(strName.c_str(), steps);
        if (nFile % 2 == 0)
            ExpectShownAsDrawn("after " + strName + " came");
        for (int nRead = 0; nRead < 5; ++nRead) {
            m_progress.CountRead();
            if ((nFile + nRead) % 3 == 0)
                ExpectShownAsDrawn("during " + strName);
        }
        m_progress.EndFile();
        if (nFile % 3 == 1)
            ExpectShownAsDrawn("after " + strName + " was loaded");
    }
    ExpectShownAsDrawn("at the end");
    EXPECT_EQ(61u, Lines().size());
    EXPECT_TRUE(LastLineAtTheTop());
}

// A download's thread notes its steps and goes on while the page's thread is
// busy elsewhere; the page then shows them all, from the one message posted.
TEST_F(ArchiveProgressTest, ADownloadDoesNotWaitForThePageAndItsStepsAreShownTogether)
{
    const CArchiveProgress::Steps steps = {1, 3, TRUE};
    std::future<void> download = std::async(std::launch::async, [&] {
        for (int nFile = 0; nFile < 3; ++nFile) {
            m_progress.BeginFile(("f" + std::to_string(nFile) + ".DBF").c_str(), steps);
            for (int nRead = 0; nRead < 5; ++nRead)
                m_progress.CountRead();
            m_progress.EndFile();
        }
        m_progress.BeginFile("g.DBF", steps);
        m_progress.CountRead();
    });
    // This thread runs no message meanwhile.
    const bool bWentOn = download.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bWentOn)
        PumpUntil([&] { return download.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
    ASSERT_TRUE(bWentOn) << "the download waited for the page";

    const HWND hPage = ArchivePage::Page().GetSafeHwnd();
    MSG msg;
    int nPosted = 0;
    while (::PeekMessageA(&msg, hPage, archive_page::WM_SHOW_PROGRESS, archive_page::WM_SHOW_PROGRESS, PM_REMOVE)) {
        ++nPosted;
        ::DispatchMessageA(&msg);
    }
    EXPECT_EQ(1, nPosted);
    const Texts expected = {Text(IDS_DOWNLOADING_FILES), "f0.DBF" + Text(IDS_FILE_LOADED),
                            "f1.DBF" + Text(IDS_FILE_LOADED), "f2.DBF" + Text(IDS_FILE_LOADED), "g.DBF"};
    EXPECT_TRUE(PumpUntil([&] {
        const Texts lines = Lines();
        return lines.size() == expected.size() && lines.back().rfind("g.DBF", 0) == 0 &&
               std::equal(expected.begin(), expected.end() - 1, lines.begin());
    }, 2000)) << testing::PrintToString(Lines());
    ExpectShownAsDrawn("after the steps were shown");
}

} // namespace

