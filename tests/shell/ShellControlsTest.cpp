#include "widgets/CColorStatic.h"
#include "widgets/CFolderDialog.h"
#include "support/PromptRecorder.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

int g_nColourQueries = 0;

LRESULT CALLBACK CountColourQueries(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && reinterpret_cast<const CWPSTRUCT*>(lParam)->message == WM_CTLCOLORSTATIC)
        ++g_nColourQueries;
    return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class ColorStaticTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_page.CreateEx(0, AfxRegisterWndClass(0), "page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                    400, 200, nullptr, nullptr));
        m_pStatic = new CColorStatic;
        ASSERT_TRUE(m_pStatic->Create("Files to download", WS_CHILD | WS_VISIBLE | SS_LEFT,
                                      CRect(10, 10, 200, 30), &m_page, 4120));
    }

    void TearDown() override
    {
        m_page.DestroyWindow();
        delete m_pStatic;
    }

    CWnd m_page;
    CColorStatic* m_pStatic = nullptr;
};

TEST_F(ColorStaticTest, PaintsItsOwnColoursThroughThePage)
{
    m_pStatic->SetBkColor(RGB(244, 244, 244));
    HDC hDC = CreateCompatibleDC(nullptr);
    const LRESULT brush = m_page.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC),
                                             reinterpret_cast<LPARAM>(m_pStatic->GetSafeHwnd()));
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_pStatic->m_brush.GetSafeHandle()), brush);
    EXPECT_EQ(RGB(244, 244, 244), GetBkColor(hDC));
    EXPECT_EQ(RGB(0, 0, 0), GetTextColor(hDC));
    LOGBRUSH info = {};
    GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof info, &info);
    EXPECT_EQ(RGB(244, 244, 244), info.lbColor);
    DeleteDC(hDC);
}

TEST_F(ColorStaticTest, NewBackgroundIsPaintedAtOnce)
{
    HHOOK hHook = SetWindowsHookExA(WH_CALLWNDPROC, CountColourQueries, nullptr, GetCurrentThreadId());
    m_pStatic->UpdateWindow();
    g_nColourQueries = 0;
    m_pStatic->SetBkColor(RGB(10, 20, 30));
    UnhookWindowsHookEx(hHook);
    EXPECT_GE(g_nColourQueries, 1);
    EXPECT_EQ(RGB(10, 20, 30), m_pStatic->m_crBkColor);
}

class FolderDialogTest : public ::testing::Test
{
protected:
    void Answer(int nButton, const char* pszFolder)
    {
        m_recorder.emplace([=](AfxUserPrompt& prompt) {
            EXPECT_EQ(AfxPromptKind::FolderBrowser, prompt.kind);
            prompt.strReply = pszFolder;
            return nButton;
        });
    }

    std::optional<PromptRecorder> m_recorder;
};

TEST_F(FolderDialogTest, ChosenFolderIsTheResult)
{
    Answer(IDOK, "C:\\Archive\\Today");
    CFolderDialog dialog(nullptr, nullptr, nullptr, BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("C:\\Archive\\Today", std::string(dialog.GetFolderPath()));
}

TEST_F(FolderDialogTest, CancelLeavesThePathAsItWas)
{
    Answer(IDCANCEL, "C:\\Ignored");
    CFolderDialog dialog(nullptr, nullptr, nullptr, 0x51);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ("", std::string(dialog.GetFolderPath()));
}

} // namespace
