/*
 * Draws a CNavButton, set up as a flat owner-drawn toggle in a visible parent window, into an
 * offscreen ButtonSurface and checks colours at chosen pixels. SetUp creates the parent before the
 * button. TearDown destroys them in reverse order. The tests check the face gradient between the
 * edge row and the centre row, the lighter edge while the mouse hovers, and the grey caption when
 * disabled.
 */
#include "widgets/CNavButton.h"
#include "ButtonSurface.h"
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
    }

    void TearDown() override
    {
        m_button.DestroyWindow();
        DestroyWindow(m_hParent);
    }

    void Draw(UINT nState) { m_surface.Draw(m_button, nState); }
    COLORREF Pixel(int x, int y) const { return m_surface.Pixel(x, y); }
    int CountPixels(COLORREF colour) const { return m_surface.CountPixels(colour); }

    HWND m_hParent = nullptr;
    CNavButton m_button;
    ButtonSurface m_surface{kWidth, kHeight};
};

TEST_F(NavButtonTest, GradientRunsFromTheEdgesToTheMiddle)
{
    Draw(0);
    // Pixels are sampled 30 to the right of centre, on the row just inside the edge and on the
    // middle row. At those points the caption should not be hit.
    const CSize edge = m_button.m_sizeEdge;
    const int yCentre = kHeight / 2;
    EXPECT_EQ(RGB(215, 230, 160), Pixel(kWidth / 2 + 30, edge.cy));
    EXPECT_EQ(RGB(209, 230, 160), Pixel(kWidth / 2 + 30, yCentre));
    // Black pixels come from the caption, so more than ten shows it was drawn.
    EXPECT_GT(CountPixels(RGB(0, 0, 0)), 10);
}

TEST_F(NavButtonTest, HoverLightensTheEdgesUntilTheMouseLeaves)
{
    const int yEdge = m_button.m_sizeEdge.cy;
    // The mouse move puts the button in its hover state. WM_MOUSELEAVE below takes it out again,
    // and the next paint must show that.
    m_button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Draw(0);
    EXPECT_EQ(RGB(244, 244, 244), Pixel(kWidth / 2 + 30, yEdge));
    m_button.SendMessage(WM_MOUSELEAVE);
    Draw(0);
    EXPECT_EQ(RGB(215, 230, 160), Pixel(kWidth / 2 + 30, yEdge));
}

TEST_F(NavButtonTest, DisabledCaptionIsGrey)
{
    Draw(ODS_DISABLED);
    // With ODS_DISABLED no black pixels should be left; the caption is drawn in the system grey
    // text colour.
    EXPECT_EQ(0, CountPixels(RGB(0, 0, 0)));
    EXPECT_GT(CountPixels(GetSysColor(COLOR_GRAYTEXT)), 10);
}

} // namespace
