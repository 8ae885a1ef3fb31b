/*
 * Supplies theme 2's colours, per-scheme tables and the frames, dock fills and borders that use
 * them. RefreshMetrics first derives every gradient and colour from system colours, then
 * overwrites them from kSchemes when a standard scheme is current and sets m_bSchemeColors. The
 * drawing methods read that flag: without it, toolbar buttons fall back to theme 1's frames.
 * RefreshMetrics must run before drawing, and it rebuilds the expander image from the final G4
 * colours.
 */
#include "CXTPTheme2PaintManager.h"

#include <algorithm>
#include <iterator>

#include "CXTGradientFiller.h"
#include "CXTPColorManager.h"
#include "CXTPCommandBar.h"
#include "CXTPDockBar.h"

namespace {

// The colours a standard colour scheme gives theme 2 (blue, olive, silver).
struct SchemeColors {
    // Each pair is the start and end colour of one gradient, in the order that RefreshMetrics
    // passes them.
    COLORREF dockBar[2], toolBar[2], expandButton[2], expander[2], expandedIcons[2], popped[2], face[2];
    // Blend factors passed as the third argument to SetStandardValue for G2, G3 and G5; the other
    // gradients use 0.5.
    float toolBarFactor, expandButtonFactor, expandedIconsFactor;
    COLORREF toolBarShadow, floatingCaption, statusPane, tearOff, themeColor;
    // Values for the paint manager's numbered colours; RefreshMetrics writes c32 to colours 32, 37
    // and 50.
    COLORREF c12, c51, c52, c53, c56, c38, c39, c40, c41, c43, c32, c30;
};

const SchemeColors kSchemes[3] = {
    {{0xF5BE9E, 0xFADAC4}, {0xFEECDD, 0xE2A981}, {0xF1A675, 0x913500}, {0xFEEFE3, 0xE2A981},
     {0xF6DDCB, 0xDCA179}, {0xFFEFE3, 0xE7B593}, {0xF2ECE9, 0xAC7A61}, 0.75f, 0.75f, 0.5f,
     0x9C613B, 0xC9662A, 0xD3D3D3, 0xF0C7A9, 0x361E16,
     0xAE9990, 0xFCE7D8, 0xF5BE9E, 0xFCE1CB, 0xF7D3BD, 0x764127, 0xCB8C6A, 0xD0966D, 0xF6F6F6, 0x962D00,
     0x800000, 0xF9DBC4},
    {{0xA7D9D9, 0xE4F1F2}, {0xDEF7F4, 0x91C6B7}, {0x8CC2B0, 0x6B7760}, {0xD5F0EC, 0x93C6B8},
     {0xD1E6E6, 0x78B4A4}, {0xD5F0EC, 0x9FCEC2}, {0xF0F4F3, 0x719083}, 0.3f, 0.3f, 0.3f,
     0x588060, 0x5E8674, 0xD3D3D3, 0x9FD4C5, 0x19221F,
     0x7BA097, 0xBFE7E2, 0x8AC0AB, 0xB6E3D8, 0xBDE3DE, 0x335E51, 0x588060, 0x7AAE9F, 0xEEF4F4, 0x5E8D75,
     0x385D3F, 0xADDED1},
    {{0xE5D7D7, 0xF7F3F3}, {0xFFF9F9, 0xB79B9C}, {0xC8B2B3, 0x927476}, {0xF1E8E8, 0xC5AEB0},
     {0xE2D7D7, 0xA28385}, {0xF1E7E9, 0xCDB9BA}, {0xF9F5F7, 0x99797A}, 0.75f, 0.75f, 0.5f,
     0x947C7C, 0x99797A, 0xDAEAEC, 0xD3C0C0, 0x292024,
     0xB39A9B, 0xEADFDF, 0xC3B0B1, 0xE7D3D6, 0xE7D7D6, 0x755454, 0x8F6D6E, 0xBEA7A8, 0xFFFAFD, 0x947C7C,
     0x6F4B4B, 0xE4DADB},
};

} // namespace

// Turns off the faded, shadowed icons that theme 1 draws.
CXTPTheme2PaintManager::CXTPTheme2PaintManager()
{
    m_iconOptions.bUseFadedIcons = FALSE;
    m_iconOptions.bIconsWithShadow = FALSE;
}

CXTPTheme2PaintManager::~CXTPTheme2PaintManager()
{
    // Frees the image list that CreateExpanderImage builds.
    m_ilExpander.DeleteImageList();
}

int CXTPTheme2PaintManager::GetThemeValue()
{
    // One class serves both themes; m_bTheme4 picks the number reported.
    return m_bTheme4 ? 4 : 2;
}

void CXTPTheme2PaintManager::RefreshMetrics()
{
    // Base metrics come first so that the values below override theme 1's.
    CXTPTheme1PaintManager::RefreshMetrics();
    CWinThread* pThread = AfxGetApp();
    // Uses the main window's handle when there is one, otherwise a null window.
    m_themeStatusBar.OpenThemeData(
        pThread != nullptr && pThread->m_pMainWnd != nullptr ? pThread->m_pMainWnd->GetSafeHwnd() : nullptr,
        L"STATUS");

    // Mixes the paint manager's colours a and b with the given weight.
    auto blend = [this](int a, int b, int nWeight) {
        return CXTPColorManager::BlendColors(GetColor(a), GetColor(b), nWeight);
    };
    // System-derived defaults, kept when no standard scheme is current.
    m_grcExpandedIcons.SetStandardValue(blend(COLOR_WINDOW, 42, 550), GetColor(42));
    m_grcToolBar.SetStandardValue(blend(COLOR_BTNFACE, COLOR_WINDOW, 205), GetColor(COLOR_BTNFACE));
    m_grcDockBar.SetStandardValue(GetColor(COLOR_BTNFACE), blend(COLOR_BTNFACE, COLOR_WINDOW, 205));
    m_grcPopped.SetStandardValue(GetColor(41), blend(COLOR_WINDOW, COLOR_BTNFACE, 550));
    m_grcExpandButton.SetStandardValue(blend(51, COLOR_BTNSHADOW, 51), GetColor(COLOR_BTNSHADOW));
    m_grcExpander.SetStandardValue(GetColor(41), blend(COLOR_WINDOW, COLOR_BTNFACE, 550));
    m_clrTearOff = GetColor(30);
    m_clrToolBarShadow = GetColor(30);
    m_clrFloatingCaption = GetColor(COLOR_BTNSHADOW);
    m_clrStatusPane = blend(COLOR_BTNFACE, COLOR_WINDOW, 70);
    // Cleared on every refresh so that leaving a standard scheme also drops the scheme-only
    // frames.
    m_bSchemeColors = FALSE;
    m_colors[55].SetStandardValue(GetColorManager()->GetColor(55));

    const int nScheme = GetCurrentTheme();
    // Only the three standard schemes take table colours; kSchemes is indexed by the scheme less
    // one.
    if (nScheme >= xtpColorSchemeBlue && nScheme <= xtpColorSchemeSilver) {
        const SchemeColors& s = kSchemes[nScheme - 1];
        m_grcDockBar.SetStandardValue(s.dockBar[0], s.dockBar[1], 0.5f);
        m_grcToolBar.SetStandardValue(s.toolBar[0], s.toolBar[1], s.toolBarFactor);
        m_grcExpandButton.SetStandardValue(s.expandButton[0], s.expandButton[1], s.expandButtonFactor);
        m_grcExpander.SetStandardValue(s.expander[0], s.expander[1], 0.5f);
        m_grcExpandedIcons.SetStandardValue(s.expandedIcons[0], s.expandedIcons[1], s.expandedIconsFactor);
        m_grcPopped.SetStandardValue(s.popped[0], s.popped[1], 0.5f);
        m_faceGradient.SetStandardValue(s.face[0], s.face[1], 0.5f);
        m_clrToolBarShadow = s.toolBarShadow;
        m_clrFloatingCaption = s.floatingCaption;
        m_clrStatusPane = s.statusPane;
        m_clrTearOff = s.tearOff;
        m_clrThemeColor = s.themeColor;
        // Indices and values pair by position, and the count comes from indices, so both arrays
        // must keep the same length; colours 31, 33, 36 and 47 get the same values under every
        // scheme.
        const int indices[] = {12, 51, 52, 53, 56, 38, 39, 40, 41, 43, 32, 37, 50, 30, 31, 33, 36, 47};
        const COLORREF values[] = {s.c12, s.c51, s.c52, s.c53, s.c56, s.c38, s.c39, s.c40, s.c41, s.c43,
                                   s.c32, s.c32, s.c32, s.c30, 0xC2EEFF, 0x3E80FE, 0x6FC0FF, 0x000000};
        SetColors(static_cast<int>(std::size(indices)), indices, values);
        m_bSchemeColors = TRUE;
    }
    if (m_bSchemeColors) {
        const int indices[] = {58, 60, 35};
        const COLORREF values[] = {0x8D8D8D, 0x8D8D8D, 0x8D8D8D};
        SetColors(3, indices, values);
    }
    // Theme 4 builds no expander image. The image is built last because it reads G4.
    if (!m_bTheme4)
        CreateExpanderImage();
}

void CXTPTheme2PaintManager::DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                             BOOL bChecked, BOOL bPopuped, BOOL bToolBar, int nBarPosition)
{
    // Vertical bars get their gradients run the other way.
    const BOOL bVerticalBar = nBarPosition == xtpBarLeft || nBarPosition == xtpBarRight;
    const BOOL bHorizontal = !bVerticalBar;
    // A popped-up button always gets G6 and frame colour 43, whatever its other states.
    if (bPopuped) {
        GradientFill(pDC, rc, m_grcPopped.clrStart, m_grcPopped.clrEnd, bHorizontal);
        Draw3dRect(pDC, rc, 43, 43);
        return;
    }
    // Relies on the enum order: every position not above xtpBarRight, plus floating bars.
    const BOOL bGradientBar = nBarPosition <= xtpBarRight || nBarPosition == xtpBarFloating;
    if (!m_bSchemeColors || !bToolBar || !bGradientBar) {
        CXTPTheme1PaintManager::DrawButtonFrame(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped,
                                                bToolBar, nBarPosition);
        return;
    }
    auto fill = [&](COLORREF clrStart, COLORREF clrEnd, int nFrame) {
        GradientFill(pDC, rc, clrStart, clrEnd, bHorizontal);
        Draw3dRect(pDC, rc, nFrame, nFrame);
    };
    // A disabled button is highlighted only when bSelected is exactly 2 or when it is checked;
    // otherwise nothing is drawn.
    if (!bEnabled) {
        if (bSelected == 2)
            bChecked ? fill(kPressedStart, kPressedEnd, 50) : fill(kHotStart, kHotEnd, 50);
        else if (bChecked)
            fill(kCheckedStart, kCheckedEnd, 58);
        return;
    }
    // The order decides the colour: checked and idle gives H1; checked and hot, bPressed == 2, or
    // selected and pressed gives H2; any other hot or pressed state gives H3 with frame 32. An
    // unchecked idle button draws nothing.
    if (bChecked && !bSelected && !bPressed)
        fill(kCheckedStart, kCheckedEnd, 50);
    else if ((bChecked && bSelected && !bPressed) || bPressed == 2 || (bSelected && bPressed))
        fill(kPressedStart, kPressedEnd, 50);
    else if (bSelected || bPressed)
        fill(kHotStart, kHotEnd, 32);
}

void CXTPTheme2PaintManager::FillDockGradient(CDC* pDC, CRect rcParent, const CRect& rcClip)
{
    // If the screen metric gives 1600, a bar 300 wide is painted as 800 wide and clipped to
    // rcClip, so neighbouring bars share the same colour at the same x.
    rcParent.right = rcParent.left + std::max<int>(rcParent.Width(), ::GetSystemMetrics(SM_CXFULLSCREEN) / 2);
    CXTGradientFiller::Instance().FillGradientPair(pDC, rcParent, m_grcDockBar, TRUE, &rcClip);
}

void CXTPTheme2PaintManager::FillDockBar(CDC* pDC, CWnd* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    // The right dock bar takes G1's end colour as a solid fill.
    if (IsRightDockBar(pBar))
        pDC->FillSolidRect(&rc, m_grcDockBar.clrEnd);
    else
        FillDockGradient(pDC, rc, rc);
}

CRect CXTPTheme2PaintManager::GetCommandBarBorders(CXTPCommandBar* pBar)
{
    // Top and bottom bars get a 4-pixel left border and 2 pixels elsewhere; other positions keep
    // theme 1's borders.
    if (pBar->GetPosition() == xtpBarTop || pBar->GetPosition() == xtpBarBottom)
        return CRect(4, 2, 2, 2);
    return CXTPTheme1PaintManager::GetCommandBarBorders(pBar);
}

void CXTPTheme2PaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL /*bGripperPane*/)
{
    // The gripper pane gets the same C3 frame as every other pane.
    pDC->Draw3dRect(&rc, m_clrStatusPane, m_clrStatusPane);
}

void CXTPTheme2PaintManager::FillPopupIconArea(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    // Rows shown once the menu is expanded use G5, the others G2.
    CXTGradientFiller::Instance().FillGradientPair(pDC, CRect(x, y, x + cx, y + cy),
                                                   bExpanded ? m_grcExpandedIcons : m_grcToolBar, TRUE);
}

BOOL CXTPTheme2PaintManager::IsRightDockBar(CWnd* pWnd)
{
    // Our dock bars keep their alignment out of the window style.
    if (const auto* pDockBar = DYNAMIC_DOWNCAST(CXTPDockBar, pWnd))
        return pDockBar->GetPosition() == xtpBarRight;
    // Any other window is tested on its style bits 0x4000 and 0x0100.
    return (pWnd->GetStyle() & 0x4100) != 0;
}

BOOL CXTPTheme2PaintManager::TestBarFlags(CXTPCommandBar* pBar) const
{
    // Menu bars never pass; any of the low four flag bits is enough for other bars.
    return pBar->GetType() != xtpBarTypeMenuBar && (pBar->GetFlags() & 0x0F) != 0;
}
