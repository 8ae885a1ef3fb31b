/*
 * Draws command bars, dock bars, status bars and combo box frames from the system's visual-style
 * data for the toolbar, rebar, combo box and status classes. For each part whose theme isn't
 * active, it falls back to the default theme's drawing. RefreshMetrics opens the four theme
 * handles against the main window and reads a few colours from them, so it must run before any
 * drawing. EdgeRect supplies the one-pixel frames that several fills share.
 */
#include "CXTPVisualStylePaintManager.h"

#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPDockBar.h"

#include <algorithm>

namespace {

// Parts, states and properties of the visual-style classes drawn here.
constexpr int kToolbarButton = 1;
constexpr int kToolbarSplitButton = 3;
constexpr int kToolbarSplitDropDown = 4;
constexpr int kStateNormal = 1;
constexpr int kStateHot = 2;
constexpr int kStatePressed = 3;
constexpr int kStateDisabled = 4;
constexpr int kStateChecked = 5;
constexpr int kStateHotChecked = 6;
constexpr int kRebarBackground = 0;
constexpr int kRebarGripper = 1;
constexpr int kRebarGripperVert = 2;
constexpr int kRebarBand = 3;
constexpr int kComboDropDown = 1;
constexpr int kStatusBackground = 0;
constexpr int kStatusPane = 1;
constexpr int kStatusGripperPane = 2;
constexpr int kStatusGripper = 3;
constexpr int kPropBorderColor = 3801;
constexpr int kPropTextColor = 3803;
constexpr int kPropEdgeShadowColor = 3806;
constexpr int kPropFillColorHint = 3821;
constexpr UINT kGetFlatMenu = 0x1022;   // SPI_GETFLATMENU

// The width the size grip takes at the right of the status bar.
constexpr int kStatusGripperWidth = 18;

} // namespace

// All four theme wrappers are built on the same entry table.
CXTPVisualStylePaintManager::CXTPVisualStylePaintManager(ThemeEntryTable& table)
    : m_themeRebar(table), m_themeToolbar(table), m_themeComboBox(table), m_themeStatusBar(table)
{
    m_iconOptions.bUseFadedIcons = TRUE;
    m_iconOptions.bIconsWithShadow = FALSE;
    m_nMenuTextColor = COLOR_MENUTEXT;
}

CXTPVisualStylePaintManager::~CXTPVisualStylePaintManager() = default;

int CXTPVisualStylePaintManager::GetThemeValue()
{
    return 3;
}

void CXTPVisualStylePaintManager::RefreshMetrics()
{
    CXTPDefaultTheme::RefreshMetrics();
    CWinThread* pThread = AfxGetApp();
    // With no application object or no main window, the themes are opened for a null window
    // handle.
    const HWND hWnd = pThread != nullptr && pThread->m_pMainWnd != nullptr ? pThread->m_pMainWnd->GetSafeHwnd()
                                                                          : nullptr;
    m_themeToolbar.OpenThemeData(hWnd, L"TOOLBAR");
    m_themeRebar.OpenThemeData(hWnd, L"REBAR");
    m_themeComboBox.OpenThemeData(hWnd, L"COMBOBOX");
    m_themeStatusBar.OpenThemeData(hWnd, L"STATUS");

    // On success SystemParametersInfoW writes the flag itself; on failure it is cleared.
    m_bFlatMenus = TRUE;
    if (!::SystemParametersInfoW(kGetFlatMenu, 0, &m_bFlatMenus, 0))
        m_bFlatMenus = FALSE;

    COLORREF clr = 0;
    // Each colour is replaced only when its theme is active and the lookup succeeds. The edge
    // shadow falls back to the button shadow, while the other colours keep the values the base
    // refresh set.
    if (m_themeRebar.IsAppThemed() && SUCCEEDED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropEdgeShadowColor, &clr)))
        m_clrEdgeShadow = clr;
    else
        m_clrEdgeShadow = GetColor(COLOR_BTNSHADOW);
    if (m_themeToolbar.IsAppThemed() && SUCCEEDED(m_themeToolbar.GetThemeColor(0, 0, kPropTextColor, &clr)))
        m_colors[COLOR_BTNTEXT].SetStandardValue(clr);
    if (m_themeRebar.IsAppThemed() && SUCCEEDED(m_themeRebar.GetThemeColor(0, 0, kPropFillColorHint, &clr)))
        m_colors[COLOR_BTNFACE].SetStandardValue(clr);
    if (m_themeStatusBar.IsAppThemed() && SUCCEEDED(m_themeStatusBar.GetThemeColor(kStatusPane, 0, kPropTextColor, &clr)))
        m_clrText = clr;
}

void CXTPVisualStylePaintManager::DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed,
                                                  BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBar,
                                                  int nBarPosition)
{
    if (!m_themeToolbar.IsAppThemed()) {
        CXTPDefaultTheme::DrawButtonFrame(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, bToolBar,
                                          nBarPosition);
        return;
    }
    // States are checked in order: disabled (pressed when checked), then popuped, then checked and
    // not pressed (hot-checked when selected), then pressed and selected or bPressed equal to 2,
    // then hot.
    int nState = kStateNormal;
    if (!bEnabled)
        nState = bChecked ? kStatePressed : kStateDisabled;
    else if (bPopuped)
        nState = kStatePressed;
    else if (bChecked && !bPressed)
        nState = bSelected ? kStateHotChecked : kStateChecked;
    else if ((bPressed && bSelected) || bPressed == 2)
        nState = kStatePressed;
    else if (bSelected)
        nState = kStateHot;
    m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kToolbarButton, nState, &rc, nullptr);
}

void CXTPVisualStylePaintManager::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (!m_themeToolbar.IsAppThemed()) {
        CXTPDefaultTheme::DrawSplitButtonFrame(pDC, pControl, rc);
        return;
    }
    const BOOL bEnabled = pControl->GetEnabled();
    const auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
    const BOOL bPopupOpen = pPopup != nullptr && pPopup->IsPopupOpen();
    // Disabled outranks pressed-and-selected, then checked, then an open popup or pressed-only,
    // which both show as hot.
    int nState = kStateNormal;
    if (!bEnabled)
        nState = kStateDisabled;
    else if (pControl->GetSelected() && pControl->GetPressed())
        nState = kStatePressed;
    else if (pControl->GetChecked())
        nState = kStateChecked;
    else if (bPopupOpen || pControl->GetPressed())
        nState = kStateHot;
    // The drop-down part is a fixed 12 pixels at the right. Example: rc (0,0,40,22) splits into
    // (0,0,28,22) and (28,0,40,22).
    const CRect rcMain(rc.left, rc.top, rc.right - 12, rc.bottom);
    const CRect rcArrow(rc.right - 12, rc.top, rc.right, rc.bottom);
    m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kToolbarSplitButton, nState, &rcMain, nullptr);
    // The arrow shows as pressed while its popup is open, whatever the main part's state.
    m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kToolbarSplitDropDown, bPopupOpen ? kStatePressed : nState,
                                       &rcArrow, nullptr);
    // Text colour and mode are left set for the caption the caller draws afterwards.
    pDC->SetTextColor(GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    pDC->SetBkMode(TRANSPARENT);
}

// The top and left lines stop one pixel short, so the bottom-right colour owns the top-right and
// bottom-left corner pixels.
void CXTPVisualStylePaintManager::EdgeRect(CDC* pDC, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    pDC->FillSolidRect(rc.left, rc.top, rc.Width() - 1, 1, clrTopLeft);
    pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height() - 1, clrTopLeft);
    pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clrBottomRight);
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clrBottomRight);
}

void CXTPVisualStylePaintManager::FillRebarBackground(CDC* pDC, CWnd* pBar, CWnd* pReference)
{
    CRect rcClient;
    // A bar without a window falls back to the DC's clip box.
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->GetClientRect(&rcClient);
    else
        pDC->GetClipBox(&rcClient);
    if (!m_themeRebar.IsAppThemed()) {
        pDC->FillSolidRect(&rcClient, GetColor(COLOR_BTNFACE));
        return;
    }
    CRect rcBackground = rcClient;
    // The reference window's rectangle, mapped into the bar's co-ordinates, sets the background's
    // extent while the bar's client area clips it, so the bar and the reference share one
    // continuous background.
    if (pReference != nullptr && pReference->GetSafeHwnd() != nullptr && pBar->GetSafeHwnd() != nullptr) {
        pReference->GetWindowRect(&rcBackground);
        pBar->ScreenToClient(&rcBackground);
    }
    m_themeRebar.DrawThemeBackground(pDC->GetSafeHdc(), kRebarBackground, 0, &rcBackground, &rcClient);
}

void CXTPVisualStylePaintManager::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    if (!m_themeRebar.IsAppThemed()) {
        CXTPDefaultTheme::FillCommandBar(pDC, pBar);
        return;
    }
    CRect rc;
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->GetClientRect(&rc);
    else
        pDC->GetClipBox(&rc);
    // Flat-menu popups get a single shadow-coloured border and return. Other popups and floating
    // bars break out to the two-step raised frame. Top bars share the rebar background with their
    // parent, and every other position gets a face fill; both of these get a highlight and
    // edge-shadow frame.
    switch (pBar->GetPosition()) {
    case xtpBarPopup:
        pDC->FillSolidRect(&rc, GetColor(COLOR_MENU));
        if (m_bFlatMenus) {
            EdgeRect(pDC, rc, GetColor(COLOR_BTNSHADOW), GetColor(COLOR_BTNSHADOW));
            return;
        }
        break;
    case xtpBarFloating:
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        break;
    case xtpBarTop:
        FillRebarBackground(pDC, pBar, pBar->GetParent());
        EdgeRect(pDC, rc, GetColor(COLOR_BTNHIGHLIGHT), m_clrEdgeShadow);
        return;
    default:
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        EdgeRect(pDC, rc, GetColor(COLOR_BTNHIGHLIGHT), m_clrEdgeShadow);
        return;
    }
    // Popups without flat menus and floating bars: a raised frame in two steps.
    EdgeRect(pDC, rc, GetColor(COLOR_BTNFACE), GetColor(COLOR_3DDKSHADOW));
    rc.DeflateRect(1, 1);
    EdgeRect(pDC, rc, GetColor(COLOR_BTNHIGHLIGHT), GetColor(COLOR_BTNSHADOW));
}

void CXTPVisualStylePaintManager::FillDockBar(CDC* pDC, CWnd* pBar)
{
    const auto* pDockBar = DYNAMIC_DOWNCAST(CXTPDockBar, pBar);
    // Only the top dock bar gets the rebar background; all other dock bars are filled with the
    // button face.
    if (pDockBar != nullptr && pDockBar->GetPosition() == xtpBarTop) {
        FillRebarBackground(pDC, pBar, pBar);
        return;
    }
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
}

CSize CXTPVisualStylePaintManager::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!m_themeRebar.IsAppThemed())
        return CXTPDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    if (pBar->IsDialogBar())
        return DrawFloatingGripper(pDC, pBar, bDraw);
    // rcBar is set only from a window or a DC; it is read only when painting, which needs a DC.
    CRect rcBar;
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->GetClientRect(&rcBar);
    else if (pDC != nullptr)
        pDC->GetClipBox(&rcBar);
    const BOOL bPaint = pDC != nullptr && bDraw;
    switch (pBar->GetPosition()) {
    case xtpBarTop:
    case xtpBarBottom:
        if (bPaint) {
            const CRect rc(rcBar.left + 2, rcBar.top, rcBar.left + 8, rcBar.bottom);
            m_themeRebar.DrawThemeBackground(pDC->GetSafeHdc(), kRebarGripper, 1, &rc, nullptr);
        }
        // The gripper's 8-pixel size is reported whether or not it is drawn.
        return CSize(8, 0);
    case xtpBarLeft:
    case xtpBarRight:
        if (bPaint) {
            const CRect rc(rcBar.left, rcBar.top + 2, rcBar.right, rcBar.top + 8);
            m_themeRebar.DrawThemeBackground(pDC->GetSafeHdc(), kRebarGripperVert, 1, &rc, nullptr);
        }
        return CSize(0, 8);
    case xtpBarFloating:
        return CXTPDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    default:
        return CSize(0, 0);
    }
}

CSize CXTPVisualStylePaintManager::DrawFloatingGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!m_themeRebar.IsAppThemed())
        return CXTPDefaultTheme::DrawFloatingGripper(pDC, pBar, bDraw);
    // The gripper is the text height plus 4 tall, but at least 22, and always 8 wide.
    const int h = std::max(m_nTextHeight + 4, 22);
    if (pDC != nullptr && bDraw) {
        const CRect rc(2, 3, 8, h);
        m_themeRebar.DrawThemeBackground(pDC->GetSafeHdc(), kRebarGripper, 1, &rc, nullptr);
    }
    return CSize(8, h);
}

void CXTPVisualStylePaintManager::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    if (!m_themeRebar.IsAppThemed()) {
        CXTPDefaultTheme::AdjustExcludeRect(rc, pControl, bVertical);
        return;
    }
    // Combo boxes keep their rectangle unchanged. Controls on popup-type bars are narrowed by 3 on
    // each side and grown by 3 at the top and bottom.
    if (pControl->GetType() == xtpControlComboBox)
        return;
    if (pControl->GetParent() != nullptr && pControl->GetParent()->GetType() == xtpBarTypePopup)
        rc.InflateRect(-3, 3);
}

void CXTPVisualStylePaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL bGripperPane)
{
    if (!m_themeStatusBar.IsAppThemed()) {
        CXTPDefaultTheme::DrawStatusBarPaneBorder(pDC, rc, bGripperPane);
        return;
    }
    m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), bGripperPane ? kStatusGripperPane : kStatusPane, 0, &rc,
                                         nullptr);
}

void CXTPVisualStylePaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (!m_themeStatusBar.IsAppThemed()) {
        CXTPDefaultTheme::DrawStatusBarGripper(pDC, rcClient);
        return;
    }
    const CRect rc(rcClient.right - kStatusGripperWidth, rcClient.top, rcClient.right, rcClient.bottom);
    m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), kStatusGripper, 0, &rc, nullptr);
}

void CXTPVisualStylePaintManager::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    if (!m_themeStatusBar.IsAppThemed()) {
        CXTPDefaultTheme::FillStatusBar(pDC, pBar);
        return;
    }
    CRect rc;
    pBar->GetClientRect(&rc);
    m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), kStatusBackground, 0, &rc, nullptr);
}

void CXTPVisualStylePaintManager::DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected)
{
    if (!m_themeComboBox.IsAppThemed()) {
        CXTPDefaultTheme::DrawEditFrame(pDC, rc, bEnabled, nSelected);
        return;
    }
    COLORREF clrFrame = GetColor(COLOR_BTNSHADOW);
    COLORREF clr = 0;
    // The border takes the combo drop-down's colour for the current enabled state, falling back to
    // the button shadow; all four sides use that one colour.
    if (SUCCEEDED(m_themeComboBox.GetThemeColor(kComboDropDown, bEnabled ? kStateNormal : kStateDisabled,
                                                kPropBorderColor, &clr)))
        clrFrame = clr;
    EdgeRect(pDC, rc, clrFrame, clrFrame);
}

void CXTPVisualStylePaintManager::DrawComboBoxButton(CDC* pDC, CRect rcBtn, BOOL bEnabled, BOOL bSelected,
                                                     BOOL bDropped)
{
    if (!m_themeComboBox.IsAppThemed()) {
        CXTPDefaultTheme::DrawComboBoxButton(pDC, rcBtn, bEnabled, bSelected, bDropped);
        return;
    }
    // Disabled outranks dropped, and dropped outranks selected.
    const int nState = !bEnabled ? kStateDisabled : bDropped ? kStatePressed : bSelected ? kStateHot : kStateNormal;
    // The button is widened 2 pixels to the left and inset 1 on the other sides. Example:
    // (100,2,117,20) becomes (98,3,116,19).
    rcBtn.left -= 2;
    rcBtn.top += 1;
    rcBtn.right -= 1;
    rcBtn.bottom -= 1;
    m_themeComboBox.DrawThemeBackground(pDC->GetSafeHdc(), kComboDropDown, nState, &rcBtn, nullptr);
}
