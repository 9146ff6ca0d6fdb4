/*
 * Tests for how CPageButton paints and how it keeps its content. Each test makes a button in a
 * top-level holder with MakeButton, draws it into a fresh ButtonSurface with Draw, and reads
 * pixels back. The pixels are compared with the flat face colour kFace or with values from the
 * small test bitmap IDB_TEST_GREY_STEPS. One test checks that repeated paints and hovers do not
 * grow AfxHandleViewCount. Another checks the static DisabledPixel colour rule on its own.
 */
#include "widgets/CPageButton.h"
#include "fixtures/ShellTestResources.h"
#include "ButtonSurface.h"
#include "platform/mfc/AfxHandleViews.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

const COLORREF kFace = RGB(72, 86, 89);
const int kWidth = 40;
const int kHeight = 30;

// A top-level window to hold the button under test.
class PageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_hParent = CreateWindowA("STATIC", "holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, m_hParent);
    }

    void TearDown() override
    {
        // The button is destroyed before its parent window.
        m_button.reset();
        DestroyWindow(m_hParent);
    }

    CPageButton& MakeButton(LPCSTR pszCaption, UINT nBitmapId)
    {
        m_button = std::make_unique<CPageButton>();
        m_button->Create(pszCaption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, kWidth, kHeight),
                         CWnd::FromHandle(m_hParent), 1100);
        m_button->SetContent(nBitmapId, nullptr, 1);
        m_button->SetToggle(1);
        return *m_button;
    }

    // Draws the button into a fresh memory surface and keeps the picture for reading.
    void Draw(UINT nState)
    {
        // Each draw replaces the surface, so the previous surface is freed before the new picture
        // is read.
        m_surface = std::make_unique<ButtonSurface>(kWidth, kHeight);
        m_surface->Draw(*m_button, nState);
    }

    COLORREF Pixel(int x, int y) const { return m_surface->Pixel(x, y); }
    int CountPixels(COLORREF colour) const { return m_surface->CountPixels(colour); }

    // Top-left pixel of a bitmap of the given size centred on the content area.
    POINT BitmapOrigin(int nBitmapWidth, int nBitmapHeight, bool bPressed) const
    {
        const CSize edge = m_button->m_sizeEdge;
        const int nContentWidth = kWidth - 2 * edge.cx;
        const int nContentHeight = kHeight - 2 * edge.cy;
        const int nShift = bPressed ? 1 : 0;
        return POINT{ edge.cx * (1 + nShift) + ((nContentWidth - nBitmapWidth) >> 1),
                      edge.cy * (1 + nShift) + ((nContentHeight - nBitmapHeight) >> 1) };
    }

    void TearDownSurface() { m_surface.reset(); }

    HWND m_hParent = nullptr;
    std::unique_ptr<CPageButton> m_button;
    std::unique_ptr<ButtonSurface> m_surface;
};

TEST_F(PageButtonTest, CaptionIsWhiteOnTheFlatFace)
{
    MakeButton("Restart", 0);
    Draw(0);
    const CSize edge = m_button->m_sizeEdge;
    EXPECT_EQ(kFace, Pixel(edge.cx + 1, edge.cy + 1));
    EXPECT_EQ(kFace, Pixel(kWidth - edge.cx - 2, kHeight - edge.cy - 2));
    EXPECT_EQ(kFace, Pixel(edge.cx + 1, kHeight / 2));
    EXPECT_GT(CountPixels(RGB(255, 255, 255)), 10);
    // Only the frame lies outside the face.
    EXPECT_NE(kFace, Pixel(0, 0));
    TearDownSurface();
}

TEST_F(PageButtonTest, PaintingAndHoveringLeaveNoViewsBehind)
{
    MakeButton("Restart", IDB_TEST_GREY_STEPS);
    // Every paint draws into a surface of its own, as a window's paints may.
    for (int i = 0; i < 3; ++i)
        Draw(0);
    // The count after three paints is the baseline. Later paints may add at most two views to it.
    const size_t nSettled = AfxHandleViewCount();

    for (int i = 0; i < 50; ++i) {
        m_button->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5 + i % 3, 5));
        Draw(i % 2 ? ODS_SELECTED : 0);
    }

    EXPECT_LE(AfxHandleViewCount().load(), nSettled + 2);
    TearDownSurface();
}

TEST_F(PageButtonTest, BitmapIsCentredAndItsKeyColourIsTransparent)
{
    MakeButton("", IDB_TEST_GREY_STEPS);
    ASSERT_EQ(6, m_button->m_nBitmapWidth);
    ASSERT_EQ(2, m_button->m_nBitmapHeight);
    Draw(0);
    const POINT origin = BitmapOrigin(6, 2, false);
    // The face colour showing inside the bitmap's rectangle means those pixels held the key colour
    // and were left out.
    EXPECT_EQ(RGB(79, 79, 79), Pixel(origin.x, origin.y));
    EXPECT_EQ(RGB(80, 80, 80), Pixel(origin.x + 2, origin.y + 1));
    EXPECT_EQ(kFace, Pixel(origin.x + 4, origin.y));
    EXPECT_EQ(kFace, Pixel(origin.x + 5, origin.y + 1));
    TearDownSurface();
}

TEST_F(PageButtonTest, DisabledBitmapIsGreyWithGreyTextBelowEighty)
{
    MakeButton("", IDB_TEST_GREY_STEPS);
    Draw(ODS_DISABLED);
    const POINT origin = BitmapOrigin(6, 2, false);
    // In the disabled copy, the pixel sampled here turns into the system grey text colour, while
    // the pixel of grey 80 keeps its value.
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), Pixel(origin.x + 1, origin.y));
    EXPECT_EQ(RGB(80, 80, 80), Pixel(origin.x + 3, origin.y));
    EXPECT_EQ(kFace, Pixel(origin.x + 4, origin.y + 1));
    TearDownSurface();
}

TEST_F(PageButtonTest, PressedContentMovesByTheEdgeButTheFaceStays)
{
    MakeButton("", IDB_TEST_GREY_STEPS);
    // The button is pressed, so its content shifts by one more edge while the face keeps its
    // place.
    m_button->SetPressed(1, 0);
    Draw(0);
    const POINT origin = BitmapOrigin(6, 2, true);
    EXPECT_EQ(RGB(79, 79, 79), Pixel(origin.x, origin.y));
    EXPECT_EQ(RGB(80, 80, 80), Pixel(origin.x + 2, origin.y));
    const CSize edge = m_button->m_sizeEdge;
    EXPECT_EQ(kFace, Pixel(edge.cx + 1, edge.cy + 1));
    TearDownSurface();
}

TEST_F(PageButtonTest, SecondContentKeepsTheFirstBitmap)
{
    MakeButton("", IDB_TEST_GREY_STEPS);
    // The second call names bitmap id 160 and a caption. The width already loaded stays 6, and
    // only the caption changes.
    m_button->SetContent(160, "Add", 0);
    EXPECT_EQ(6, m_button->m_nBitmapWidth);
    EXPECT_EQ("Add", std::string(m_button->m_strCaption));
}

TEST(CPageButton, DisabledPixelRule)
{
    // Red weighs 3, green 6, blue 1 tenths: a strong red is dark in the grey copy.
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), CPageButton::DisabledPixel(RGB(200, 0, 0)));
    // The grey is 0.3 red + 0.6 green + 0.1 blue, dropping the fraction. For (255, 10, 0) that is
    // 76.5 + 6 = 82.5, giving 82. For (200, 0, 0) it is only 60, which turns to the grey text
    // colour.
    EXPECT_EQ(RGB(82, 82, 82), CPageButton::DisabledPixel(RGB(255, 10, 0)));
    EXPECT_EQ(RGB(153, 153, 153), CPageButton::DisabledPixel(RGB(0, 255, 0)));
    EXPECT_EQ(RGB(192, 192, 192), CPageButton::DisabledPixel(RGB(192, 192, 192)));
}

} // namespace
