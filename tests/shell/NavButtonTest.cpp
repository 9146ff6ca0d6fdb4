#include "shell/CNavButton.h"
#include <gtest/gtest.h>

namespace {

const int kWidth = 160;
const int kHeight = 50;

// Draws a navigation button into a memory surface and reads pixels back.
class NavButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hParent = CreateWindowA("STATIC", "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hParent);
        ASSERT_TRUE(m_button.Create("Ethernet", WS_CHILD | WS_VISIBLE | BS_FLAT | BS_PUSHLIKE | BS_OWNERDRAW,
                                    CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(m_hParent), 2));
        m_button.SetContent(nullptr, TRUE);
        m_button.SetToggle(TRUE);
        HDC hScreen = GetDC(nullptr);
        m_hSurface = CreateCompatibleDC(hScreen);
        m_hPicture = CreateCompatibleBitmap(hScreen, kWidth, kHeight);
        ReleaseDC(nullptr, hScreen);
        SelectObject(m_hSurface, m_hPicture);
    }

    void TearDown() override
    {
        DeleteDC(m_hSurface);
        DeleteObject(m_hPicture);
        m_button.DestroyWindow();
        DestroyWindow(m_hParent);
    }

    void Draw(UINT nState)
    {
        DRAWITEMSTRUCT item = {};
        item.CtlType = ODT_BUTTON;
        item.CtlID = 2;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = nState;
        item.hwndItem = m_button.GetSafeHwnd();
        item.hDC = m_hSurface;
        SetRect(&item.rcItem, 0, 0, kWidth, kHeight);
        m_button.DrawItem(&item);
    }

    COLORREF Pixel(int x, int y) const { return GetPixel(m_hSurface, x, y); }

    int CountPixels(COLORREF colour) const
    {
        int nCount = 0;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                nCount += Pixel(x, y) == colour;
        return nCount;
    }

    HWND m_hParent = nullptr;
    CNavButton m_button;
    HDC m_hSurface = nullptr;
    HBITMAP m_hPicture = nullptr;
};

TEST_F(NavButtonTest, GradientRunsFromTheEdgesToTheMiddle)
{
    Draw(0);
    const CSize edge = m_button.m_sizeEdge;
    const int yCentre = kHeight / 2;
    EXPECT_EQ(RGB(215, 230, 160), Pixel(kWidth / 2 + 30, edge.cy));
    EXPECT_EQ(RGB(209, 230, 160), Pixel(kWidth / 2 + 30, yCentre));
    EXPECT_GT(CountPixels(RGB(0, 0, 0)), 10);
}

TEST_F(NavButtonTest, HoverLightensTheEdges)
{
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Draw(0);
    EXPECT_EQ(RGB(244, 244, 244), Pixel(kWidth / 2 + 30, m_button.m_sizeEdge.cy));
}

TEST_F(NavButtonTest, DisabledCaptionIsGrey)
{
    Draw(ODS_DISABLED);
    EXPECT_EQ(0, CountPixels(RGB(0, 0, 0)));
    EXPECT_GT(CountPixels(GetSysColor(COLOR_GRAYTEXT)), 10);
}

} // namespace
