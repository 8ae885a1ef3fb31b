/*
 * Checks how the caption button themes draw the button that belongs to a text caption. A probe
 * sets three distinct colours on a caption and draws the caption's button through a chosen theme
 * into a 60 by 20 memory canvas: it fills a DRAWITEMSTRUCT by hand and calls the theme's DrawItem
 * directly, so no window paint takes part. The first test samples single pixels for each theme and
 * state and reads the text colours the themes report. The second test compares the gradient theme
 * against the caption's gradient and, for a caption that has no window, against the plain gradient
 * button.
 */
#include <gtest/gtest.h>

#include "CXTButtonThemeGradient.h"
#include "CXTCaption.h"
#include "CXTCaptionButtonThemeFactory.h"
#include "CXTCaptionButtonThemeGradient.h"
#include "CXTPColorManager.h"
#include "ControlHostWindow.h"
#include "MemoryCanvas.h"
#include "ThemeProbe.h"

#include <memory>

namespace {

// The three caption colours are set apart from the themes' own colours, so a pixel in one of them
// shows the theme took it from the caption.
constexpr COLORREF kBorder = RGB(200, 0, 0);
constexpr COLORREF kFace = RGB(0, 0, 200);
constexpr COLORREF kText = RGB(255, 255, 0);

// MakeTheme(n) yields theme n of the caption button factory through the shared MakeLoadedTheme
// helper.
constexpr auto MakeTheme = &MakeLoadedTheme<CXTButtonTheme, CXTCaptionButtonThemeFactory>;

// The button of a text caption drawn by a theme into a memory canvas.
struct CaptionButtonProbe {
    ControlHostWindow host;
    CXTCaption caption;
    CaptionButtonProbe()
    {
        caption.Create(&host, L"Folders", 0, WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 34), 1);
        caption.ApplyCaptionColors(kBorder, kFace, kText);
    }
    std::unique_ptr<MemoryCanvas> Draw(CXTButtonTheme& theme, UINT nState, CXTButton& button)
    {
        auto canvas = std::make_unique<MemoryCanvas>(60, 20);
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.hwndItem = button.GetSafeHwnd();
        dis.hDC = canvas->dc().GetSafeHdc();
        dis.rcItem = RECT{0, 0, 60, 20};
        // itemState carries the ODS_ flags of the case: 0 is the plain up state, ODS_SELECTED the
        // pressed one.
        dis.itemState = nState;
        theme.DrawItem(&dis, &button);
        return canvas;
    }
};

} // namespace

TEST(CaptionButton, EachThemeDrawsInTheColoursOfItsCaption)
{
    CaptionButtonProbe probe;
    CXTCaptionButton& button = probe.caption.GetCaptionButton();
    struct Case {
        int theme;
        UINT state;
        CPoint at;
        COLORREF expected;
    } cases[] = {
        {0, 0, {30, 2}, kFace},             // the face in the caption's face colour
        {1, 0, {0, 0}, kFace},              // flat on the caption's face
        {1, ODS_SELECTED, {0, 0}, Colour(32)},
        {1, ODS_SELECTED, {3, 3}, Colour(33)},
        {2, ODS_SELECTED, {0, 0}, Colour(32)},
    };
    // Each case gets a fresh theme and canvas, so nothing from one draw carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.theme << " state " << c.state);
        auto pTheme = MakeTheme(c.theme);
        EXPECT_EQ(c.expected, probe.Draw(*pTheme, c.state, button)->At(c.at.x, c.at.y));
    }
    // The text button shows the caption's text in the caption's text colour.
    auto pPlain = MakeTheme(0);
    EXPECT_EQ(kText, pPlain->GetTextColor(0, &button));
    // More than 10 pixels in kText show that the label was drawn, without depending on the exact
    // glyph shapes.
    EXPECT_GT(probe.Draw(*pPlain, 0, button)->Count(RECT{0, 0, 60, 20}, kText), 10);
    auto pHighlight = MakeTheme(1);
    EXPECT_EQ(kText, pHighlight->GetTextColor(0, &button));
    EXPECT_EQ(Colour(COLOR_GRAYTEXT), pHighlight->GetTextColor(ODS_DISABLED, &button));
}

TEST(CaptionButton, GradientThemeTakesTheBarsGradientAndWithoutACaptionDrawsAsTheGradientButton)
{
    CaptionButtonProbe probe;
    CXTCaptionButton& button = probe.caption.GetCaptionButton();
    button.ShowWindow(SW_SHOW);
    CRect rcButton;
    button.GetWindowRect(&rcButton);
    CXTCaptionButtonThemeGradient theme;
    theme.ReloadMetrics();
    CXTPPaintManagerColorGradient gradient;
    // The gradient runs along the button's top row from its left to its right end, in screen
    // coordinates, and must be found for a caption that has a window.
    ASSERT_TRUE(theme.GetCaptionGradient(rcButton.TopLeft(), CPoint(rcButton.right - 1, rcButton.top), &probe.caption,
                                         gradient));
    EXPECT_EQ(gradient.clrStart.GetColor(), probe.Draw(theme, 0, button)->At(0, 10));

    // A caption button whose caption has no window.
    CXTCaption noWindow;
    CXTCaptionButton loose;
    // The caption was never created; the loose button gets it and is then made a real owner-drawn
    // child of the host, so only the caption lacks a window.
    loose.SetCaption(&noWindow);
    ASSERT_TRUE(loose.Create(L"x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 50, 70, 70), &probe.host, 2));
    EXPECT_FALSE(theme.GetCaptionGradient(CPoint(0, 0), CPoint(1, 1), &noWindow, gradient));
    CXTButtonThemeGradient plain;
    plain.ReloadMetrics();
    // The up and pressed states are both compared over all 60 by 20 pixels, and mismatches are
    // counted so a failure reports how many differ.
    for (UINT state : {0u, UINT(ODS_SELECTED)}) {
        auto mine = probe.Draw(theme, state, loose);
        auto base = probe.Draw(plain, state, loose);
        int differing = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                differing += mine->At(x, y) != base->At(x, y);
        EXPECT_EQ(0, differing) << state;
    }
}
