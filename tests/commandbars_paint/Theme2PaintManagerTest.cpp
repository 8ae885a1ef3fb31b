// Themes 2 and 4 probed on 24-bit memory DCs under each colour scheme, set on
// the colour manager: scheme and shadow colours, the orange highlights,
// gradient backgrounds of toolbars docked at each side, wrapped and floating
// and of the dock bars, separators, tear-off strips, the expand button and the
// expander's image, whose pixels are worked out from its intensity table.
#include <gtest/gtest.h>

#include "CXTPCommandBars.h"
#include "CXTPDockBar.h"
#include "ThemeTestSupport.h"

namespace {

using Theme2 = ThemeProbe<CXTPTheme2PaintManager>;
using Theme4 = ThemeProbe<CXTPTheme4PaintManager>;

// Nearer to the first colour than to the second, channel sum by channel sum.
bool NearerTo(COLORREF clr, COLORREF clrNear, COLORREF clrFar)
{
    // Sums the absolute per-channel differences. GetRValue and its kin yield bytes that promote to
    // int, so the subtraction can go negative before std::abs. For example, (100,100,100) is 10
    // from (90,100,100) and 20 from (120,100,100).
    auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b))
               + std::abs(GetBValue(a) - GetBValue(b));
    };
    // The comparison is strict, so a colour exactly halfway between the two counts as not nearer,
    // and the check that uses it fails.
    return distance(clr, clrNear) < distance(clr, clrFar);
}

// A control placed by the test: its rectangle, its row and whether it starts one.
class PlacedControl : public ProbeControl {
public:
    // Sets the rectangle, the row rectangle and the wrap flag that DrawCommandBarSeparator reads.
    // With bWrap TRUE the separator test below expects a line above the row instead of one left of
    // the control.
    void Place(const CRect& rc, const CRect& rcRow, BOOL bWrap)
    {
        SetRect(rc);
        m_rcRow = rcRow;
        m_bWrap = bWrap;
    }
};

TEST(Theme2, SchemeAndShadowColours)
{
    const struct {
        ColorSchemeKind scheme;
        COLORREF clrDockStart, clrColour30, clrToolBarShadow, clrShadow;
    } cases[] = {
        {xtpColorSchemeBlue, 0xF5BE9E, 0xF9DBC4, 0x9C613B, 0x361E16},
        {xtpColorSchemeOlive, 0xA7D9D9, 0xADDED1, 0x588060, 0x19221F},
        {xtpColorSchemeSilver, 0xE5D7D7, 0xE4DADB, 0x947C7C, 0x292024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        // The scope must exist before the theme is built, because ThemeProbe's constructor calls
        // RefreshMetrics and so reads the scheme then. At the end of each pass the destructor puts
        // the system scheme back.
        ColorSchemeScope scope(c.scheme);
        Theme2 theme;
        EXPECT_TRUE(theme.IsSchemeColorsInForce());
        // These are exact values for each scheme, so any change to the scheme tables shows up
        // here.
        EXPECT_EQ(theme.m_grcDockBar.clrStart.GetColor(), c.clrDockStart);
        EXPECT_EQ(theme.GetColor(30), c.clrColour30);
        EXPECT_EQ(theme.m_clrToolBarShadow.GetColor(), c.clrToolBarShadow);
        // A non-zero theme colour is what makes popup shadows tinted; the classic case below
        // expects 0.
        EXPECT_EQ(theme.GetThemeColor(), c.clrShadow) << "popup shadows are tinted";
        // These three indices read the same grey under all three schemes.
        for (int nIndex : {58, 60, 35})
            EXPECT_EQ(theme.GetColor(nIndex), 0x8D8D8DU) << nIndex;
        EXPECT_EQ(theme.GetColor(31), 0xC2EEFFU);
    }

    // Classic: blended system colours; 58, 60 and 35 keep their standard values; black shadows.
    ColorSchemeScope scope(xtpColorSchemeNone);
    // This theme is built after the classic scope is set, so RefreshMetrics takes the blended
    // system colours instead of a scheme's.
    Theme2 theme;
    EXPECT_FALSE(theme.IsSchemeColorsInForce());
    EXPECT_EQ(theme.m_grcDockBar.clrStart.GetColor(), theme.GetColor(COLOR_BTNFACE));
    EXPECT_EQ(theme.m_grcDockBar.clrEnd.GetColor(),
              CXTPColorManager::BlendColors(theme.GetColor(COLOR_BTNFACE), theme.GetColor(COLOR_WINDOW), 205));
    for (int nIndex : {58, 60, 35})
        EXPECT_EQ(theme.GetColor(nIndex), GetColorManager()->GetColor(nIndex)) << nIndex;
    EXPECT_EQ(theme.GetThemeColor(), 0U);
}

TEST(Theme4, OwnColoursByTheColourManagersSchemeAndBlackShadows)
{
    const struct {
        ColorSchemeKind scheme;
        COLORREF clrToolBarStart, clrToolBarShadow, clrColour33;
    } cases[] = {
        {xtpColorSchemeSilver, 0xFAF4F3, 0x947C7C, 0x3E80FE},
        {xtpColorSchemeOlive, 0xF5F9FA, 0x7CA3A3, 0x70A093},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scheme);
        ColorSchemeScope scope(c.scheme);
        Theme4 theme;
        // The theme value identifies the family member; theme 4 must answer 4 whatever the scheme.
        EXPECT_EQ(theme.GetThemeValue(), 4);
        EXPECT_EQ(theme.m_grcToolBar.clrStart.GetColor(), c.clrToolBarStart);
        EXPECT_EQ(theme.m_clrToolBarShadow.GetColor(), c.clrToolBarShadow);
        EXPECT_EQ(theme.GetColor(33), c.clrColour33);
        EXPECT_EQ(theme.GetThemeColor(), 0U) << "theme 4 keeps popup shadows black";
    }
}

TEST(Theme2, HighlightsAreOrangeGradientsUnderAScheme)
{
    ColorSchemeScope scope(xtpColorSchemeBlue);
    Theme2 theme;
    // nFrame is the colour index that the border column must match. The disabled-and-checked case
    // keeps the checked gradient but takes its border from index 58.
    const struct {
        const char* name;
        BOOL bSelected, bPressed, bEnabled, bChecked;
        COLORREF clrStart, clrEnd;
        int nFrame;
    } cases[] = {
        {"checked", FALSE, FALSE, TRUE, TRUE, 0x8CD5FF, 0x55ADFF, 50},
        {"pressed", TRUE, TRUE, TRUE, FALSE, 0x4B8EFE, 0x8BCFFF, 50},
        {"hot", TRUE, FALSE, TRUE, FALSE, 0xC8F2FF, 0x97D4FF, 32},
        {"disabled and checked", FALSE, FALSE, FALSE, TRUE, 0x8CD5FF, 0x55ADFF, 58},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh canvas for each case keeps an earlier case's pixels from satisfying a later
        // check.
        MemoryCanvas canvas(40, 30);
        const CRect rc(2, 2, 38, 26);
        theme.DrawButtonFrame(&canvas.dc(), rc, c.bSelected, c.bPressed, c.bEnabled, c.bChecked, FALSE, TRUE,
                              xtpBarTop);
        EXPECT_EQ(canvas.At(rc.left, 10), theme.GetColor(c.nFrame));
        // Left to right on a top toolbar.
        EXPECT_NEAR_COLOR(canvas.At(rc.left + 1, 10), c.clrStart);
        // Column 36 lies just inside the right border at 37, so it should have run most of the way
        // to the end colour.
        EXPECT_TRUE(NearerTo(canvas.At(rc.right - 2, 10), c.clrEnd, c.clrStart));
        // Equal pixels at y = 5 and y = 20 in one column show that the gradient varies with x
        // only.
        EXPECT_EQ(canvas.At(rc.left + 1, 5), canvas.At(rc.left + 1, 20));
    }
    // Menu rows keep theme 1's flat highlight.
    MemoryCanvas canvas(40, 30);
    // This is the same hot state as the "hot" case but at the popup position. The centre must be
    // the flat colour 31, not a gradient.
    theme.DrawButtonFrame(&canvas.dc(), CRect(2, 2, 38, 26), TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, xtpBarPopup);
    EXPECT_EQ(canvas.At(20, 10), theme.GetColor(31));
}

// A toolbar of 12 buttons laid out at the given width; its size comes back.
CSize LayOut(ThemeTestBar& bar, int nWidth, CRect rcBorders)
{
    // The canvas only lends a DC for measuring; nothing is drawn on it, so 10 by 10 is enough.
    MemoryCanvas canvas(10, 10);
    // LM_COMMIT makes the layout stick on the controls, so the callers can read each control's row
    // rectangle and wrap flag afterwards.
    return bar.GetControls()->CalcDynamicSize(&canvas.dc(), nWidth, LM_HORZ | LM_HORZDOCK | LM_COMMIT, rcBorders);
}

TEST(Theme2, DockedToolbarsShadeTheirFirstRowAndFloatingOnesEveryRow)
{
    ColorSchemeScope scope(xtpColorSchemeBlue);
    // One reference for each of the two bars.
    Theme2* pTheme = new Theme2;
    // The theme starts with one reference; this adds a second so that each bar can release its own
    // without the other losing the theme.
    pTheme->InternalAddRef();
    const CXTPPaintManagerColorGradient& g2 = pTheme->m_grcToolBar;

    ThemeTestBar docked(pTheme, xtpBarTypeNormal, xtpBarTop);
    FillToolBar(docked, 12);
    // Twelve buttons in 120 pixels do not fit on one row, so the layout wraps.
    const CSize szDocked = LayOut(docked, 120, CRect(4, 2, 2, 2));
    // Three pixels below the first row's bottom lies inside the second row.
    const int nSecondRow = docked.GetControls()->GetAt(0)->GetRowRect().bottom + 3;
    // This fails the test early if the layout did not wrap, or if the point would fall in the
    // bottom shadow line.
    ASSERT_LT(nSecondRow, szDocked.cy - 3) << "the bar wraps";
    MemoryCanvas canvas(szDocked.cx, szDocked.cy);
    pTheme->FillCommandBar(&canvas.dc(), &docked);
    const int x = szDocked.cx / 2;
    // Row 1 is the top of the first row, where the gradient has barely started.
    EXPECT_NEAR_COLOR(canvas.At(x, 1), g2.clrStart.GetColor());
    EXPECT_EQ(canvas.At(x, nSecondRow), g2.clrEnd.GetColor()) << "rows below the first: G2's second colour";
    EXPECT_EQ(canvas.At(x, szDocked.cy - 1), pTheme->m_clrToolBarShadow.GetColor()) << "the shadow line";

    // Floating, with dock flags: each row begins its own gradient.
    ThemeTestBar floating(pTheme, xtpBarTypeNormal, xtpBarFloating);
    // The flags go straight into the bar's m_dwFlags. The same bar is later redrawn with 0 to show
    // the difference.
    floating.SetBarFlags(0x0F);
    FillToolBar(floating, 12);
    // A 30-pixel top border pushes the rows down, which is why the second row must start below 30.
    const CSize szFloating = LayOut(floating, 120, CRect(4, 30, 4, 4));
    CXTPControls* pControls = floating.GetControls();
    int nRowTop = -1;
    // This finds the first control after index 0 that starts a new row; the loop stops as soon as
    // nRowTop is set.
    for (int i = 1; i < pControls->GetCount() && nRowTop < 0; ++i)
        if (pControls->GetAt(i)->GetWrap())
            nRowTop = pControls->GetAt(i)->GetRowRect().top;
    // nRowTop is still -1 here if no control wrapped, and the check fails.
    ASSERT_GT(nRowTop, 30);
    MemoryCanvas floatingCanvas(szFloating.cx, szFloating.cy);
    pTheme->FillCommandBar(&floatingCanvas.dc(), &floating);
    EXPECT_NEAR_COLOR(floatingCanvas.At(x, nRowTop), g2.clrStart.GetColor());
    // The pixel just above the second row ends the first row's own gradient, so it sits near G2's
    // second colour.
    EXPECT_TRUE(NearerTo(floatingCanvas.At(x, nRowTop - 1), g2.clrEnd, g2.clrStart));
    EXPECT_EQ(floatingCanvas.At(0, 10), pTheme->GetColor(43)) << "the frame";

    // Without dock flags a floating toolbar is drawn by theme 1's rules.
    floating.SetBarFlags(0);
    // The redraw paints over the same canvas, so every pixel checked comes from this call.
    pTheme->FillCommandBar(&floatingCanvas.dc(), &floating);
    // A whole-bar flat fill with colour 30 is theme 1's rule.
    EXPECT_EQ(floatingCanvas.At(x, nRowTop), pTheme->GetColor(30));
}

TEST(Theme2, DockBarsShareOneGradientAndTheRightOneIsPlain)
{
    ColorSchemeScope scope(xtpColorSchemeBlue);
    Theme2 theme;
    const CXTPPaintManagerColorGradient& g1 = theme.m_grcDockBar;
    // This guards the run against screens too narrow for the expectations below.
    ASSERT_GT(::GetSystemMetrics(SM_CXFULLSCREEN) / 2, 300);
    // FillDockBar takes a window, so each case creates a real popup window of the given width and
    // style and destroys it straight after filling.
    auto fill = [&](int nWidth, DWORD dwStyle, MemoryCanvas& canvas) {
        CWnd wnd;
        EXPECT_TRUE(wnd.CreateEx(0, L"STATIC", nullptr, WS_POPUP | dwStyle, CRect(0, 0, nWidth, 20), nullptr, 0));
        theme.FillDockBar(&canvas.dc(), &wnd);
        wnd.DestroyWindow();
    };
    MemoryCanvas top(300, 20), bottom(100, 20), right(30, 20);
    fill(300, 0, top);
    fill(100, 0, bottom);
    // The 0x4100 style bits are what turn this 30-pixel window into the plain case checked below.
    fill(30, 0x4100, right);
    EXPECT_NEAR_COLOR(top.At(0, 5), g1.clrStart.GetColor());
    // The same colour at x = 60 in windows 300 and 100 wide shows that the gradient is not
    // stretched to each window's width.
    EXPECT_EQ(top.At(60, 5), bottom.At(60, 5)) << "the same colour at the same x";
    EXPECT_TRUE(NearerTo(bottom.At(99, 5), g1.clrStart, g1.clrEnd)) << "only the gradient's first part shows";
    // All 600 pixels of the 30 by 20 window must be exactly G1's second colour.
    EXPECT_EQ(right.Count(CRect(0, 0, 30, 20), g1.clrEnd.GetColor()), 30 * 20);
}

// Toolbars docked at the sides: the body is G2 from left to right as far as
// the bar's column reaches, the shadow line runs down the right edge, and the
// dock bar shows in the strip above the body and beside the column: G1 from
// the left dock bar's left edge, G1's second colour alone in the right one.
TEST(Theme2, ToolbarsDockedLeftAndRightShadeAcrossTheirColumn)
{
    ColorSchemeScope scope(xtpColorSchemeBlue);
    CWnd host;
    // The host window is the parent of each dock bar. It is 200 wide, so a 40-wide right dock bar
    // sits at x = 160.
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 200, 300), nullptr, 0));
    const struct {
        const char* name;
        int nPosition;
        DWORD dwAlign;
        UINT nDockBarId;
        int x;
    } cases[] = {{"left", xtpBarLeft, CBRS_ALIGN_LEFT, XTP_ID_DOCKBAR_LEFT, 0},
                 {"right", xtpBarRight, CBRS_ALIGN_RIGHT, XTP_ID_DOCKBAR_RIGHT, 160}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CXTPDockBar dockBar(nullptr);
        ASSERT_TRUE(dockBar.Create(&host, WS_CHILD | WS_VISIBLE | c.dwAlign, c.nDockBarId));
        // The dock bar is 40 wide, matching the toolbar created below, and runs the full 300-pixel
        // height.
        dockBar.MoveWindow(c.x, 0, 40, 300);
        // This theme is not given an extra reference, because only this one bar takes it over.
        auto* pTheme = new Theme2;
        ThemeTestBar bar(pTheme, xtpBarTypeNormal, c.nPosition);
        FillToolBar(bar, 3);
        MemoryCanvas measure(10, 10);
        // The bar is laid out for vertical docking with the theme's own borders, which gives its
        // height and the column's width.
        const CSize sz = bar.GetControls()->CalcDynamicSize(&measure.dc(), 300, LM_VERTDOCK | LM_COMMIT,
                                                            pTheme->GetCommandBarBorders(&bar));
        const int nWidth = 40;
        // The first control's row rectangle marks the column; one past its right edge is the first
        // pixel of the strip beside it.
        const int nColumnRight = bar.GetControls()->GetAt(0)->GetRowRect().right + 1;
        ASSERT_LT(nColumnRight, nWidth - 4) << "room beside the column";
        // The bar is created as a child of the dock bar, so FillCommandBar can tell which side it
        // is docked on.
        ASSERT_TRUE(bar.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, CRect(0, 0, nWidth, sz.cy), &dockBar, 0));
        MemoryCanvas canvas(nWidth, sz.cy);
        pTheme->FillCommandBar(&canvas.dc(), &bar);

        const int y = sz.cy / 2;
        const CXTPPaintManagerColorGradient& g1 = pTheme->m_grcDockBar;
        const CXTPPaintManagerColorGradient& g2 = pTheme->m_grcToolBar;
        EXPECT_NEAR_COLOR(canvas.At(1, y), g2.clrStart.GetColor());
        EXPECT_TRUE(NearerTo(canvas.At(nColumnRight - 1, y), g2.clrEnd, g2.clrStart)) << "left to right";
        EXPECT_EQ(canvas.At(nWidth - 1, y), pTheme->m_clrToolBarShadow.GetColor()) << "the shadow line";
        // Row 2 lies above the point where the shadow line starts, so the edge there must not be
        // the shadow colour.
        EXPECT_NE(canvas.At(nWidth - 1, 2), pTheme->m_clrToolBarShadow.GetColor()) << "it starts 5 pixels down";
        // The two points are the strip above the body at mid-width and the first pixel right of
        // the column.
        for (const CPoint& pt : {CPoint(nWidth / 2, 1), CPoint(nColumnRight + 1, y)}) {
            if (c.nPosition == xtpBarRight)
                EXPECT_EQ(canvas.At(pt.x, pt.y), g1.clrEnd.GetColor()) << pt.x << "," << pt.y;
            else
                EXPECT_TRUE(NearerTo(canvas.At(pt.x, pt.y), g1.clrStart, g1.clrEnd)) << pt.x << "," << pt.y;
        }
        // The toolbar is destroyed before its parent dock bar on each pass.
        bar.DestroyWindow();
        dockBar.DestroyWindow();
    }
    host.DestroyWindow();
}

TEST(Theme2, SeparatorsAreEtchedAndTheme4LeavesTheHighlightBetweenControls)
{
    const CRect rcRow(0, 0, 200, 26);
    const CRect rcControl(50, 2, 73, 24);
    const CRect rcWrapRow(0, 30, 200, 56);
    for (bool bTheme4 : {false, true}) {
        SCOPED_TRACE(bTheme4 ? "theme 4" : "theme 2");
        // The cast gives the conditional operator one common type for its two different theme
        // classes.
        CXTPPaintManager* pTheme = bTheme4 ? static_cast<CXTPPaintManager*>(new Theme4) : new Theme2;
        ThemeTestBar bar(pTheme, xtpBarTypeNormal, xtpBarTop);
        auto* pControl = new PlacedControl;
        bar.GetControls()->AddControl(pControl, 1000);
        const COLORREF clrDark = pTheme->GetColor(39);
        const COLORREF clrLight = pTheme->GetColor(COLOR_BTNHIGHLIGHT);

        MemoryCanvas canvas(200, 60);
        // A control that does not wrap gets a vertical separator left of it: dark at x = 46 and
        // light at x = 47 for a control starting at 50.
        pControl->Place(rcControl, rcRow, FALSE);
        pTheme->DrawCommandBarSeparator(&canvas.dc(), &bar, pControl, TRUE);
        EXPECT_EQ(canvas.At(rcControl.left - 4, 10), clrDark);
        // Only theme 4 puts pure white here, instead of the button highlight colour.
        EXPECT_EQ(canvas.At(rcControl.left - 3, 10), bTheme4 ? RGB(255, 255, 255) : clrLight);

        // A wrapping control in the second row gets a horizontal line above that row: dark at y =
        // 26 and light at y = 27.
        pControl->Place(CRect(4, 32, 27, 54), rcWrapRow, TRUE);
        pTheme->DrawCommandBarSeparator(&canvas.dc(), &bar, pControl, TRUE);
        EXPECT_EQ(canvas.At(100, rcWrapRow.top - 4), clrDark);
        EXPECT_EQ(canvas.At(100, rcWrapRow.top - 3), clrLight) << "a new row keeps its highlight";
    }
}

TEST(Theme2, TearOffGripIsCappedAt32PixelsEachSide)
{
    Theme2 theme;
    const struct {
        int nWidth, k;
    } cases[] = {{100, 32}, {60, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nWidth);
        // The canvas is 4 pixels wider than the grip, so the scan also covers pixels past its
        // right edge.
        MemoryCanvas canvas(c.nWidth + 4, 12);
        // The grip reports only its 9-pixel height; its width is 0.
        EXPECT_EQ(theme.DrawTearOffGripper(&canvas.dc(), CRect(0, 0, c.nWidth, 9), FALSE, TRUE), CSize(0, 9));
        // For width 100, m = 51, so dots must start at 19 and end between 79 and 83.
        const int m = (2 + c.nWidth) / 2;
        const COLORREF clrDot = theme.GetColor(38);
        int nFirst = -1, nLast = -1;
        // The scan runs along row 4, keeping the first and the last x that hold the dot colour.
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.At(x, 4) == clrDot) {
                nFirst = nFirst < 0 ? x : nFirst;
                nLast = x;
            }
        EXPECT_EQ(nFirst, m - c.k);
        EXPECT_LE(nLast, m + c.k);
        // This allows up to 4 pixels of slack at the right, since the last dot need not land
        // exactly on m + k.
        EXPECT_GE(nLast, m + c.k - 4);
        // For width 100 this is x = 17, two pixels left of the first dot, where only the strip
        // colour shows.
        EXPECT_EQ(canvas.At(m - c.k - 2, 6), theme.m_clrTearOff.GetColor()) << "the strip";
    }
}

TEST(Theme2, ExpandButtonColours)
{
    const struct {
        const char* name;
        ColorSchemeKind scheme;
        int nSelected;
        BOOL bOpen;
        COLORREF clrTop;   // -1: colour 31, -2: colour 36
    } cases[] = {
        {"hot, no scheme", xtpColorSchemeNone, 1, FALSE, COLORREF(-1)},
        {"open, no scheme", xtpColorSchemeNone, 0, TRUE, COLORREF(-2)},
        {"hot, blue", xtpColorSchemeBlue, 1, FALSE, 0xC8F2FF},
        {"open, blue", xtpColorSchemeBlue, 0, TRUE, 0x4B8EFE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColorSchemeScope scope(c.scheme);
        // Each case gets its own theme, built after the scope so that it takes that scheme; the
        // bar takes over its reference.
        Theme2* pTheme = new Theme2;
        ThemeTestBar bar(pTheme, xtpBarTypeNormal, xtpBarTop);
        auto* pButton = new ProbeControl;
        bar.GetControls()->AddControl(pButton, 1);
        CSize szBar(100, 26);
        // A call with no DC and FALSE only lays out. Given the 100 by 26 bar size, it places the
        // button in the last 12 pixels.
        pTheme->DrawSpecialControl(nullptr, xtpButtonExpandToolbar, pButton, &bar, FALSE, &szBar);
        EXPECT_EQ(pButton->GetRect(), CRect(88, 1, 100, 26));
        // Selected state 1 makes the button hot; setting the popuped index to the button's own
        // index makes it open.
        pButton->SetSelectedState(c.nSelected);
        bar.SetPopupedIndex(c.bOpen ? pButton->GetIndex() : -1);
        MemoryCanvas canvas(100, 26);
        pTheme->DrawSpecialControl(&canvas.dc(), xtpButtonExpandToolbar, pButton, &bar, TRUE, nullptr);
        // The two negative codes are resolved here against the theme just built, because colours
        // 31 and 36 depend on the scheme in force.
        const COLORREF clrExpected = c.clrTop == COLORREF(-1)   ? pTheme->GetColor(31)
                                     : c.clrTop == COLORREF(-2) ? pTheme->GetColor(36)
                                                                : c.clrTop;
        // Point (92, 1) is on the button's top row, where the highlight starts.
        EXPECT_NEAR_COLOR(canvas.At(92, 1), clrExpected);
        EXPECT_EQ(canvas.At(99, 1), RGB(255, 255, 255)) << "the far corner is cut";
        EXPECT_EQ(canvas.At(88, 10), RGB(255, 255, 255)) << "a gap towards the bar";
    }
}

// Going by the expected pixels, each channel is the second colour plus (first minus second) times
// v / 255, truncated. At v = 126, R = 129 + 98·126/255 = 129 + 48 = 177.
TEST(Theme2, ExpanderImageFollowsTheIntensityTable)
{
    // Blue scheme: G4 runs from 0xFEEFE3 (R 227, G 239, B 254) to 0xE2A981
    // (R 129, G 169, B 226); a pixel is S - (S - F) * v / 255 per channel.
    ColorSchemeScope scope(xtpColorSchemeBlue);
    Theme2 theme;
    // The image list must hold exactly one image; that image is the expander.
    ASSERT_EQ(theme.GetExpanderImageList().GetImageCount(), 1);
    MemoryCanvas canvas(16, 16);
    // A background unlike any of the image's colours shows which pixels the drawing left alone.
    const COLORREF clrBack = RGB(10, 20, 30);
    canvas.dc().FillSolidRect(0, 0, 16, 16, clrBack);
    theme.GetExpanderImageList().Draw(&canvas.dc(), 0, CPoint(0, 0), ILD_NORMAL);
    EXPECT_EQ(canvas.At(8, 8), RGB(177, 203, 239)) << "centre, v = 126";
    // For v = 252, R = 129 + 98·252/255 = 129 + 96 = 225.
    EXPECT_EQ(canvas.At(0, 4), RGB(225, 238, 253)) << "rim at the upper left, v = 252";
    EXPECT_EQ(canvas.At(8, 15), RGB(129, 169, 226)) << "rim at the bottom, v = 0";
    // These four points, at corners and edges, must keep the background.
    for (const CPoint& pt : {CPoint(0, 0), CPoint(15, 15), CPoint(12, 15), CPoint(0, 12)})
        EXPECT_EQ(canvas.At(pt.x, pt.y), clrBack) << "outside the disc at " << pt.x << "," << pt.y;
}

} // namespace
