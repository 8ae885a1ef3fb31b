#pragma once
// Theme 2: theme 1 with gradients whose colours follow the system colour
// scheme (blue, olive green, silver): gradient bar backgrounds that run on
// across the dock bars, dotted grippers, etched separators, orange highlight
// rectangles under a colour scheme, a shaded expander at the foot of
// collapsed menus and popup shadows tinted by the scheme.
#include "CXTPTheme1PaintManager.h"
#include "CXTPWinThemeWrapper.h"

class CXTPTheme2PaintManager : public CXTPTheme1PaintManager {
public:
    CXTPTheme2PaintManager();
    ~CXTPTheme2PaintManager() override;

    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                         BOOL bPopuped, BOOL bToolBar, int nBarPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                  BOOL bDraw = TRUE) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void FillDockBar(CDC* pDC, CWnd* pBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, int nKind, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw,
                             LPVOID lpParam) override;
    CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    CSize DrawFloatingGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    int GetThemeValue() override;
    void FillPopupIconArea(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;

    // A floating bar that may dock somewhere (any of the dock flags 0x01 to 0x08).
    BOOL TestBarFlags(CXTPCommandBar* pBar) const;
    // The chevron glyph of a toolbar's expand button; bHidden adds the marks
    // that tell that the bar hides controls.
    void DrawExpandButtonGlyph(CDC* pDC, BOOL bVertical, int left, int top, int right, int bottom, BOOL bHidden,
                               COLORREF clr);
    // Builds the 16 x 16 shaded disc of the expander from the colours of G4.
    void CreateExpanderImage();

    CImageList& GetExpanderImageList() { return m_ilExpander; }
    BOOL IsSchemeColorsInForce() const { return m_bSchemeColors; }

    // The theme's gradients and colours; the comments tell what each paints.
    CXTPPaintManagerColorGradient m_grcDockBar;          // G1: dock bars and the menu bar, left to right
    CXTPPaintManagerColorGradient m_grcToolBar;          // G2: toolbar bodies, floating gripper, menu icon column
    CXTPPaintManagerColorGradient m_grcExpandButton;     // G3: an idle expand button
    CXTPPaintManagerColorGradient m_grcExpander;         // G4: the expander image
    CXTPPaintManagerColorGradient m_grcExpandedIcons;    // G5: icon column of rows shown once expanded
    CXTPPaintManagerColorGradient m_grcPopped;           // G6: a popped-up button
    CXTPPaintManagerColor m_clrToolBarShadow;            // C1: the shadow line of a docked toolbar
    CXTPPaintManagerColor m_clrFloatingCaption;          // C2: the caption strip of a floating bar
    CXTPPaintManagerColor m_clrStatusPane;               // C3: status-bar pane frames
    CXTPPaintManagerColor m_clrTearOff;                  // C4: the idle tear-off strip

protected:
    // The orange highlights, the same under every scheme.
    static constexpr COLORREF kCheckedStart = 0x8CD5FF, kCheckedEnd = 0x55ADFF;   // H1
    static constexpr COLORREF kPressedStart = 0x4B8EFE, kPressedEnd = 0x8BCFFF;   // H2
    static constexpr COLORREF kHotStart = 0xC8F2FF, kHotEnd = 0x97D4FF;           // H3

    // G1 from the left edge of rcParent over at least half the screen
    // width, clipped to rcClip: neighbouring bars meet in the same colours.
    void FillDockGradient(CDC* pDC, CRect rcParent, const CRect& rcClip);
    // The right dock bar, which shows G1's second colour alone: its
    // alignment (0x4000) or left border (0x0100) tells it.
    static BOOL IsRightDockBar(CWnd* pWnd);

    BOOL m_bSchemeColors = FALSE;
    BOOL m_bTheme4 = FALSE;
    CXTPWinThemeWrapper m_themeStatusBar;
    CImageList m_ilExpander;
};
