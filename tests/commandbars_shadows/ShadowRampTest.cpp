// The alpha ramps of layered strips, read back from the DIB section each
// strip hands to UpdateLayeredWindow (an Xvfb screenshot shows no alpha).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShadowTestSupport.h"

namespace {

// What a strip handed to UpdateLayeredWindow.
struct LayeredImage {
    HWND hWnd = nullptr;
    SIZE size{};
    BITMAPINFOHEADER header{};
    std::vector<DWORD> bits;   // as the DIB section holds them, bottom-up
    BLENDFUNCTION blend{};
    DWORD dwFlags = 0;
    POINT ptSource{-1, -1};
    bool bNewPosition = true;

    // The pixel at (x, y) counted from the strip's top-left corner.
    DWORD At(int x, int y) const { return bits[static_cast<size_t>(size.cy - 1 - y) * size.cx + x]; }
};

std::vector<LayeredImage> g_images;
CXTPShadowManager::UpdateLayeredWindowProc g_pfnSystem = nullptr;

BOOL WINAPI RecordingUpdateLayeredWindow(HWND hWnd, HDC hdcDst, POINT* pptDst, SIZE* psize, HDC hdcSrc,
                                         POINT* pptSrc, COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags)
{
    LayeredImage image;
    image.hWnd = hWnd;
    image.size = *psize;
    image.blend = *pblend;
    image.dwFlags = dwFlags;
    image.ptSource = *pptSrc;
    image.bNewPosition = pptDst != nullptr || hdcDst != nullptr;
    DIBSECTION dib{};
    if (::GetObjectW(::GetCurrentObject(hdcSrc, OBJ_BITMAP), sizeof(dib), &dib) == sizeof(dib)) {
        image.header = dib.dsBmih;
        const auto* pBits = static_cast<const DWORD*>(dib.dsBm.bmBits);
        image.bits.assign(pBits, pBits + static_cast<size_t>(dib.dsBm.bmWidth) * dib.dsBm.bmHeight);
    }
    g_images.push_back(image);
    return g_pfnSystem(hWnd, hdcDst, pptDst, psize, hdcSrc, pptSrc, crKey, pblend, dwFlags);
}

// The ramp as the shadow is described: alpha strongest along the popup
// (60 for a theme's shadow, 120 for the system's) fading to a quarter at the
// outer edge, and towards the ends over four pixels; the colour is the
// theme colour scaled with it.
DWORD ExpectedPixel(int nOrientation, BOOL bThemeShadow, COLORREF clr, int cx, int x, int y)
{
    const int m = bThemeShadow ? 1 : 2;
    int nAlpha = 0;
    double f = 0;
    if (nOrientation == xtpShadowBottom) {
        const int k = 4 - y;
        // Where the two ends of a short strip meet, the stronger ramp shows.
        const int nLeft = x < 4 ? x + 1 : 0;
        const int nRight = x >= cx - 4 ? cx - x : 0;
        const int nEnd = std::max(nLeft, nRight);
        nAlpha = nEnd ? 3 * m * nEnd * k : 15 * m * k;
        f = nEnd ? 0.05 * nEnd * k : 0.25 * k;
    } else {
        const int j = 4 - x;
        nAlpha = y < 4 ? 3 * m * j * (y + 1) : 15 * m * j;
        f = y < 4 ? 0.05 * j * (y + 1) : 0.25 * j;
    }
    const auto channel = [f](BYTE value) { return static_cast<DWORD>(static_cast<int>(value * f)); };
    return (static_cast<DWORD>(nAlpha) << 24) | (channel(GetRValue(clr)) << 16) | (channel(GetGValue(clr)) << 8) |
           channel(GetBValue(clr));
}

} // namespace

TEST(ShadowRamp, EveryStripHandsItsRampToTheLayeredWindowAndKeepsItInsideItsBitmap)
{
    g_pfnSystem = CXTPShadowManager::Instance().GetUpdateLayeredWindow();
    ASSERT_NE(g_pfnSystem, nullptr);
    LayeredEntry recording(&RecordingUpdateLayeredWindow);
    struct Case {
        const char* name;
        BOOL bThemeShadow;
        COLORREF clrTheme;
        CRect rcPopup;
    };
    const Case cases[] = {
        {"system shadow", FALSE, 0, CRect(10, 10, 110, 60)},
        {"theme shadow, tinted", TRUE, RGB(200, 100, 40), CRect(10, 10, 110, 60)},
        // Short and thin strips: the end ramps overlap or are cut off.
        {"bottom strip 6 wide", FALSE, RGB(10, 20, 30), CRect(10, 10, 16, 40)},
        {"bottom strip 8 wide", TRUE, 0, CRect(10, 10, 18, 40)},
        {"bottom strip 3 wide", FALSE, 0, CRect(10, 10, 13, 40)},
        {"right strip 2 high", TRUE, RGB(90, 90, 90), CRect(10, 10, 50, 16)},
        {"right strip 1 high", FALSE, 0, CRect(10, 10, 50, 15)},
    };
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    for (const Case& c : cases) {
        scene.UsePaintManager(new ShadowTheme(c.bThemeShadow, TRUE, c.clrTheme));
        CXTPPopupBar* pPopup = scene.ShownPopup(c.rcPopup);
        g_images.clear();
        CXTPShadowManager::Instance().SetShadow(pPopup, CRect(0, 0, 0, 0));

        const std::vector<CXTPShadowWnd*> strips = StripsOf(pPopup);
        ASSERT_EQ(strips.size(), 2u) << c.name;
        for (CXTPShadowWnd* pStrip : strips) {
            const CRect rcStrip = WindowRect(pStrip->GetSafeHwnd());
            const LayeredImage* pImage = nullptr;
            for (const LayeredImage& image : g_images)
                if (image.hWnd == pStrip->GetSafeHwnd())
                    pImage = &image;
            ASSERT_NE(pImage, nullptr) << c.name << " " << pStrip->GetOrientation();
            EXPECT_EQ(pImage->size.cx, rcStrip.Width()) << c.name;
            EXPECT_EQ(pImage->size.cy, rcStrip.Height()) << c.name;
            // A bottom-up 32-bit DIB of the strip's size, blended per pixel in place.
            EXPECT_EQ(pImage->header.biWidth, rcStrip.Width()) << c.name;
            EXPECT_EQ(pImage->header.biHeight, rcStrip.Height()) << c.name;
            EXPECT_EQ(pImage->header.biBitCount, 32) << c.name;
            EXPECT_EQ(pImage->blend.BlendOp, AC_SRC_OVER);
            EXPECT_EQ(pImage->blend.SourceConstantAlpha, 255);
            EXPECT_EQ(pImage->blend.AlphaFormat, AC_SRC_ALPHA);
            EXPECT_EQ(pImage->dwFlags, static_cast<DWORD>(ULW_ALPHA));
            EXPECT_EQ(pImage->ptSource.x, 0);
            EXPECT_FALSE(pImage->bNewPosition);
            int nWrong = 0;
            for (int y = 0; y < pImage->size.cy; ++y)
                for (int x = 0; x < pImage->size.cx; ++x)
                    if (pImage->At(x, y)
                        != ExpectedPixel(pStrip->GetOrientation(), c.bThemeShadow, c.clrTheme, pImage->size.cx, x, y))
                        ++nWrong;
            EXPECT_EQ(nWrong, 0) << c.name << " " << pStrip->GetOrientation();
        }
        CXTPShadowManager::Instance().RemoveShadow(pPopup);
    }
}

TEST(ShadowRamp, TheStraightPartsFadeFromThePopupOutwardsAndTheEndsToTheCorners)
{
    g_pfnSystem = CXTPShadowManager::Instance().GetUpdateLayeredWindow();
    LayeredEntry recording(&RecordingUpdateLayeredWindow);
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    CXTPPopupBar* pPopup = scene.ShownPopup(CRect(10, 10, 110, 60));
    g_images.clear();
    CXTPShadowManager::Instance().SetShadow(pPopup, CRect(0, 0, 0, 0));
    ASSERT_EQ(g_images.size(), 2u);
    const LayeredImage& bottom = g_images[0];
    const LayeredImage& right = g_images[1];
    ASSERT_EQ(bottom.size.cx, 100);
    ASSERT_EQ(right.size.cy, 46);
    const auto alpha = [](DWORD pixel) { return static_cast<int>(pixel >> 24); };
    // The system's shadow: 120 along the popup, 30 at the outer edge.
    EXPECT_EQ(alpha(bottom.At(50, 0)), 120);
    EXPECT_EQ(alpha(bottom.At(50, 3)), 30);
    EXPECT_EQ(alpha(right.At(0, 20)), 120);
    EXPECT_EQ(alpha(right.At(3, 20)), 30);
    // The ends fade towards the corners: weakest in the outermost corner pixel.
    EXPECT_EQ(alpha(bottom.At(0, 3)), 6);
    EXPECT_EQ(alpha(bottom.At(99, 0)), 24);
    EXPECT_EQ(alpha(bottom.At(96, 0)), 96);
    EXPECT_EQ(alpha(right.At(3, 0)), 6);
    EXPECT_EQ(alpha(right.At(0, 3)), 96);
    // Black shadows carry no colour.
    EXPECT_EQ(bottom.At(50, 0) & 0xFFFFFFu, 0u);
    CXTPShadowManager::Instance().RemoveShadow(pPopup);
}
