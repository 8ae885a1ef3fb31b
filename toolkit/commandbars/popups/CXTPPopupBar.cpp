/*
 * Opens, places, animates and closes a popup menu window. Popup creates the window on first use as
 * a tool window owned by the site. UpdateDirection then derives the direction flags and the
 * rectangle to avoid from the opening control, CalcDockingLayout measures the controls, and
 * CalcPopupRect fits the result into the work area returned by s_pfnWorkArea. The opening
 * animation is stored in m_nAnimateOnPaint and run by the first OnPaint, while UpdateLocation
 * re-places an open popup after an expansion and unfolds the added rows. Leaving tracking mode
 * hands hosted child windows back to the site, destroys the window and notifies the site.
 */
#include "CXTPPopupBar.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPMenuSoundPlayer.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "CXTPShadowManager.h"

#include <cstdlib>

IMPLEMENT_XTP_COMMANDBAR(CXTPPopupBar, CXTPCommandBar)

BEGIN_MESSAGE_MAP(CXTPPopupBar, CXTPCommandBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_WM_NCACTIVATE()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

CRect MonitorWorkArea(const CRect& rcExclude, CPoint ptAnchor)
{
    // An empty exclusion rectangle means a popup opened at a point, so the monitor is picked by
    // the anchor instead; in both cases the nearest monitor is used when none contains it.
    const HMONITOR hMonitor = rcExclude.IsRectEmpty() ? ::MonitorFromPoint(ptAnchor, MONITOR_DEFAULTTONEAREST)
                                                      : ::MonitorFromRect(&rcExclude, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    // If no monitor or monitor info is available, the primary work area from SystemParametersInfo
    // is used.
    if (hMonitor && ::GetMonitorInfoW(hMonitor, &info))
        return CRect(info.rcWork);
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    return rcWork;
}

// The gap kept between a popup and the bottom of the work area.
const int kBottomGap = 5;

} // namespace

// By default this points at the monitor lookup above; CalcPopupRect calls it on every placement.
CRect (*CXTPPopupBar::s_pfnWorkArea)(const CRect&, CPoint) = &MonitorWorkArea;
UINT CXTPPopupBar::s_nExpandDelay = 900;

CXTPPopupBar::CXTPPopupBar()
{
    // The popup bar type and position matter later: scrolling in CalcPopupRect is limited to
    // popup-typed bars, and the shadow in Popup and UpdateLocation is only laid for the popup
    // position.
    m_barType = xtpBarTypePopup;
    m_barPosition = xtpBarPopup;
}

CXTPPopupBar::~CXTPPopupBar() = default;

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars)
{
    // The bar is made through the runtime class and has no window yet; Popup creates the window.
    auto* pBar = static_cast<CXTPPopupBar*>(RUNTIME_CLASS(CXTPPopupBar)->CreateObject());
    pBar->SetCommandBars(pCommandBars);
    return pBar;
}

CXTPCommandBar* CXTPPopupBar::GetParentCommandBar() const
{
    // A free popup opened with Popup(x, y, ...) has no opening control, so it has no parent bar.
    return m_pControlPopup ? m_pControlPopup->GetParent() : nullptr;
}

BOOL CXTPPopupBar::IsVisible() const
{
    // False both before Popup first creates the window and after leaving tracking mode destroys
    // it.
    return GetSafeHwnd() && ::IsWindowVisible(m_hWnd);
}

void CXTPPopupBar::SetTearOffPopup(LPCTSTR lpszTitle, UINT nBarID, int nWidth)
{
    m_bTearOffPopup = TRUE;
    m_strTearOffCaption = lpszTitle;
    m_nTearOffID = nBarID;
    m_nTearOffWidth = nWidth;
}

// Without an opening control UpdateDirection returns early, so the anchor and rectangle stored
// here are used as they are; a null lpExclude keeps whatever rectangle was stored before.
BOOL CXTPPopupBar::Popup(int x, int y, LPCRECT lpExclude)
{
    m_ptPopup = CPoint(x, y);
    if (lpExclude)
        m_rcExclude = *lpExclude;
    return Popup(nullptr, FALSE);
}

BOOL CXTPPopupBar::Popup(CXTPControl* pControlPopup, BOOL bSelectFirst)
{
    CCmdTargetHold hold(this);
    m_pControlPopup = pControlPopup;
    CWnd* pSite = GetSite();
    // The window is created once and reused on later openings. It is a tool window, so it stays
    // off the taskbar; it is mirrored for right-to-left command bars and owned by the site.
    if (!GetSafeHwnd()) {
        const CXTPCommandBars* pCommandBars = GetCommandBars();
        const BOOL bRTL = pCommandBars ? pCommandBars->IsLayoutRTL() : FALSE;
        const LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_SAVEBITS | CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
        if (!CreateEx(WS_EX_TOOLWINDOW | (bRTL ? WS_EX_LAYOUTRTL : 0), lpszClass, nullptr,
                      WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MFS_SYNCACTIVE, CRect(0, 0, 0, 0), pSite, 0)) {
            // On failure the popup drops its opening control and reports that it did not open.
            m_pControlPopup = nullptr;
            return FALSE;
        }
    }

    // Redraw stays locked through sizing and tracking setup, so every return after this point must
    // unlock first, as the early return below does.
    LockRedraw();
    if (pSite && pSite->GetSafeHwnd())
        pSite->SendMessage(WM_CMDBARS_POPUPOPENING, 0, reinterpret_cast<LPARAM>(this));
    m_bTearOffSelected = FALSE;
    m_bCollapsed = FALSE;
    // The popup opens expanded in customize mode, or when an earlier popup of this tracking period
    // was expanded through ExpandBar.
    m_bExpanded = IsCustomizeMode() || CXTPMouseTracker::GetThreadTracker()->IsMenusExpanded();

    // The direction must be set before placement, because CalcPopupRect reads the flags, the
    // anchor and the exclusion rectangle that UpdateDirection writes.
    UpdateDirection();
    Reposition(CalcDockingLayout(0, 0));

    // If the opening control has lost its parent bar, or that bar has no window, the popup is
    // destroyed instead of opening and the call fails.
    if (pControlPopup && (!pControlPopup->GetParent() || !pControlPopup->GetParent()->GetSafeHwnd())) {
        UnlockRedraw();
        DestroyWindow();
        m_pControlPopup = nullptr;
        return FALSE;
    }

    // Both selecting the first item and keyboard mode follow bSelectFirst.
    SetTrackingMode(xtpTrackingPopup, bSelectFirst, bSelectFirst);
    // The pending layout and redraw bits are cleared because the layout was just done here.
    m_dwState &= ~static_cast<DWORD>(XTP_BARSTATE_LAYOUT | XTP_BARSTATE_REDRAW);
    OnUpdateCmdUI(TRUE);
    // Tracking setup may have destroyed the window, so the animation, the sound and the shadow run
    // only if the window still exists.
    if (GetSafeHwnd()) {
        AnimateOpen();
        CXTPControl::s_pfnSoundPlayer()->Play(CXTPMenuSoundPlayer::MenuPopup);
        if (m_barPosition == xtpBarPopup && m_bShadow)
            CXTPShadowManager::Instance().SetShadow(this, m_rcExclude);
    }
    UnlockRedraw();
    return TRUE;
}

// Works out the opening side from the control and its parent bar, then anchors at the control's
// bottom-left when opening downward and at its top-right otherwise. For example, a control at
// screen (100,20)-(160,40) on a top-docked bar gets xtpPopupDown and an anchor of (100,40).
void CXTPPopupBar::UpdateDirection()
{
    if (!m_pControlPopup)
        return;
    CXTPCommandBar* pParent = m_pControlPopup->GetParent();
    if (!pParent)
        return;
    const CXTPCommandBars* pCommandBars = GetCommandBars();
    // Right-aligned controls and right-to-left layouts start out leftward; the switch below adds
    // to this.
    m_popupFlags = (m_pControlPopup->GetFlags() & xtpFlagRightAlign) ||
                           (pCommandBars && pCommandBars->IsLayoutRTL())
                       ? xtpPopupLeft
                       : 0;
    // Bars docked on the right open leftward, left-docked bars keep the starting value, nested
    // popups inherit the parent popup's leftward flag, and every other bar position opens
    // downward.
    switch (pParent->GetPosition()) {
    case xtpBarRight:
        m_popupFlags |= xtpPopupLeft;
        break;
    case xtpBarLeft:
        break;
    case xtpBarPopup:
        if (auto* pParentPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pParent))
            m_popupFlags |= pParentPopup->m_popupFlags & xtpPopupLeft;
        break;
    default:
        m_popupFlags |= xtpPopupDown;
        break;
    }

    CRect rc = m_pControlPopup->GetRect();
    // A combo box on a non-popup bar always drops below it; other popup controls may adjust the
    // rectangle to avoid.
    if (m_pControlPopup->GetType() == xtpControlComboBox && pParent->GetType() != xtpBarTypePopup)
        m_popupFlags |= xtpPopupDown;
    else if (auto* pPopupControl = DYNAMIC_DOWNCAST(CXTPControlPopup, m_pControlPopup))
        pPopupControl->AdjustExcludeRect(rc);
    // Control rectangles are in the parent's client coordinates; if the parent has no window, they
    // are used unconverted.
    if (pParent->GetSafeHwnd())
        pParent->ClientToScreen(&rc);
    m_rcExclude = rc;
    m_ptPopup = (m_popupFlags & xtpPopupDown) ? CPoint(rc.left, rc.bottom) : CPoint(rc.right, rc.top);
}

// Fits sz into the work area less a bottom gap. It first picks the horizontal side from the
// direction flags, then places and clips vertically, and finally flips horizontally if an edge is
// crossed. Any height cut to make the popup fit turns on scrolling.
CRect CXTPPopupBar::CalcPopupRect(CSize sz)
{
    const CRect rcWork = s_pfnWorkArea(m_rcExclude, m_ptPopup);
    const int nBottom = rcWork.bottom - kBottomGap;
    const CRect& rc = m_rcExclude;
    const BOOL bRect = !rc.IsRectEmpty();
    int x = m_ptPopup.x;
    int y = m_ptPopup.y;
    const int w = sz.cx;
    int h = sz.cy;
    BOOL bScroll = FALSE;

    // Leftward and downward aligns the right edges with the control; a leftward submenu ends at
    // the control's left edge; a leftward popup from a point ends at the point.
    if ((m_popupFlags & (xtpPopupLeft | xtpPopupDown)) == (xtpPopupLeft | xtpPopupDown) && rc.Width() != 0)
        x = rc.right - w;
    else if ((m_popupFlags & xtpPopupLeft) && rc.Width() != 0)
        x = rc.left - w;
    else if (m_popupFlags & xtpPopupLeft)
        x -= w;

    // The usual branch runs when there is a rectangle height or the anchor lies at or above the
    // bottom limit; otherwise the popup ends at the anchor.
    if (rc.Height() != 0 || y <= nBottom) {
        if (y + h > nBottom) {
            // Example: work area 0 to 1000 gives nBottom 995. A 300-pixel popup anchored at y 900
            // with no rectangle lies in the lower half, so it opens upward to 600.
            if (!bRect) {
                // From a point: open upwards in the lower half.
                y = y < rcWork.top + (nBottom - rcWork.top) / 2 ? nBottom - h : y - h;
            } else if (m_popupFlags & xtpPopupDown) {
                // A drop-down that does not fit below the control is tried above it.
                y = rc.top - h;
                // Example: work area 0 to 1000, control 500 to 520, popup 700 high. Placing it
                // above gives -200, and the control's middle (510) is not above the area's middle
                // (500), so the popup takes 0 to 500 and scrolls.
                if (y < rcWork.top) {
                    // Too tall for both sides: scroll on the side with more room.
                    if ((rc.top + rc.bottom) / 2 < (rcWork.top + rcWork.bottom) / 2) {
                        y = rc.bottom;
                        h = nBottom - y;
                    } else {
                        y = rcWork.top;
                        h = rc.top - y;
                    }
                    bScroll = TRUE;
                }
            } else {
                // A submenu that runs past the limit is pushed up until its bottom meets the
                // limit.
                y = nBottom - h;
            }
        }
        // Whichever branch ran, the top is clamped into the work area, and any overflow left is
        // cut off, which turns on scrolling.
        if (y < rcWork.top)
            y = rcWork.top;
        if (y + h > nBottom) {
            h = nBottom - y;
            bScroll = TRUE;
        }
    } else {
        y -= h;
    }

    // On a right overflow: a point popup goes left of the anchor when the anchor itself is off the
    // area, and is otherwise pushed flush to the edge; a submenu flips to the control's left; a
    // drop-down is pushed flush. The leftward flag is then set, so nested submenus keep going
    // left.
    if (x + w > rcWork.right) {
        if (!bRect)
            x = x > rcWork.right ? x - w : rcWork.right - w;
        else if (!(m_popupFlags & xtpPopupDown))
            x = rc.left - w;   // the submenu flips to the left
        else
            x = rcWork.right - w;
        m_popupFlags |= xtpPopupLeft;
    } else if (x < rcWork.left) {
        if (bRect)
            x = (m_popupFlags & xtpPopupDown) ? rcWork.left : rc.right;   // the submenu flips to the right
        else if (m_popupFlags & xtpPopupLeft)
            x = rcWork.left;
        m_popupFlags &= ~xtpPopupLeft;
    }

    // Scrolling is recomputed on every placement, and a new scrolled layout starts at the first
    // item.
    m_bScrolling = FALSE;
    if (bScroll && m_barType == xtpBarTypePopup) {
        m_bScrolling = TRUE;
        m_nFirstShown = 0;
        LayoutScrolled(h, FALSE, FALSE);
    }
    // For a free popup UpdateDirection does not reset the anchor, so a later UpdateLocation starts
    // from this corner.
    m_ptPopup = CPoint(x, y);
    return CRect(x, y, x + w, y + h);
}

// The rectangle is computed even without a window so that the scroll state gets set. A hidden
// window is shown topmost there; a visible one only moves and keeps its z-order.
void CXTPPopupBar::Reposition(CSize sz)
{
    const CRect rc = CalcPopupRect(sz);
    if (!GetSafeHwnd())
        return;
    const BOOL bVisible = ::IsWindowVisible(m_hWnd);
    ::SetWindowPos(m_hWnd, bVisible ? nullptr : HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOACTIVATE | SWP_NOOWNERZORDER | (bVisible ? SWP_NOZORDER : SWP_SHOWWINDOW));
}

// Does nothing while CalcDockingLayout holds the layout lock, before the window exists, or when
// the popup is not tracking.
void CXTPPopupBar::UpdateLocation()
{
    if (m_bLockLayout || !GetSafeHwnd() || !m_bTracking)
        return;
    // The shadow is removed before the move and laid again at the end to match the new rectangle.
    CXTPShadowManager::Instance().RemoveShadow(this);
    UpdateShortcuts();
    UpdateDirection();
    CRect rcOld;
    GetWindowRect(&rcOld);
    const CRect rc = CalcPopupRect(CalcDockingLayout(0, 0));
    // For an expansion the old image is hidden and the site repainted first, so the animation
    // draws over a fresh background.
    if (m_bAnimateOnPlacement) {
        ShowWindow(SW_HIDE);
        if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
            pSite->UpdateWindow();
    }
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (m_bAnimateOnPlacement) {
        const int nType = GetAnimationType();
        if (nType == xtpAnimateSlide || nType == xtpAnimateUnfold || nType == xtpAnimateFade) {
            // The rows the expansion added unfold; the others stay.
            CClientDC dc(this);
            // The added rows unfold downward unless the popup had to move up to fit.
            const BOOL bDownward = rc.bottom > rcOld.bottom;
            DrawAnimated(&dc, CRect(0, 0, rc.Width(), rc.Height()), [&](CDC* pSource) {
                GetPaintManager()->AnimateExpanding(this, &dc, pSource, bDownward);
            });
        }
        CXTPControl::s_pfnSoundPlayer()->Play(CXTPMenuSoundPlayer::MenuPopup);
    }
    if (m_barPosition == xtpBarPopup && m_bShadow)
        CXTPShadowManager::Instance().SetShadow(this, m_rcExclude);
    if (auto* pPopupControl = DYNAMIC_DOWNCAST(CXTPControlPopup, m_pControlPopup))
        pPopupControl->UpdateShadow();
    m_dwState &= ~static_cast<DWORD>(XTP_BARSTATE_REDRAW);
    // No repaint is requested while redraw is locked, as it is during Popup.
    if (!IsRedrawLocked())
        Invalidate(FALSE);
    // The flag set by ExpandBar applies to a single placement only.
    m_bAnimateOnPlacement = FALSE;
}

// Popups that host child windows never animate. Explicit option values are returned as they are,
// random picks one of three kinds with rand, and any other value follows the system's menu
// animation and fade settings.
int CXTPPopupBar::GetAnimationType() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return xtpAnimateNone;
    if (GetSafeHwnd() && GetWindow(GW_CHILD))
        return xtpAnimateNone;
    switch (const int nType = pCommandBars->GetCommandBarsOptions()->nAnimationType) {
    case xtpAnimateSlide:
    case xtpAnimateUnfold:
    case xtpAnimateFade:
    case xtpAnimateNone:
        return nType;
    case xtpAnimateRandom:
        switch (std::rand() % 3) {
        case 0:
            return xtpAnimateFade;
        case 1:
            return xtpAnimateUnfold;
        default:
            return xtpAnimateSlide;
        }
    default: {
        BOOL bAnimation = FALSE;
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &bAnimation, 0);
        if (!bAnimation)
            return xtpAnimateNone;
        BOOL bFade = FALSE;
        ::SystemParametersInfoW(SPI_GETMENUFADE, 0, &bFade, 0);
        return bFade ? xtpAnimateFade : xtpAnimateUnfold;
    }
    }
}

// Any leftover request is cleared first, so a popup that cannot animate paints normally.
void CXTPPopupBar::AnimateOpen()
{
    m_nAnimateOnPaint = 0;
    if (IsCustomizeMode() || GetWindow(GW_CHILD) != nullptr)
        return;
    const int nType = GetAnimationType();
    if (nType != xtpAnimateNone)
        m_nAnimateOnPaint = nType;
}

void CXTPPopupBar::OnPaint()
{
    // Only the first paint after an opening animates; the request is cleared before drawing, so
    // later paints draw normally.
    if (m_nAnimateOnPaint == 0) {
        CXTPCommandBar::OnPaint();
        return;
    }
    const int nType = m_nAnimateOnPaint;
    m_nAnimateOnPaint = 0;
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The parent bar and the site are painted now, so the animation runs over their current image.
    if (m_pControlPopup) {
        m_pControlPopup->RedrawParentNow();
        if (CXTPCommandBar* pParent = m_pControlPopup->GetParent())
            pParent->UpdateWindow();
    }
    if (CWnd* pSite = GetSite(); pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    DrawAnimated(&dc, rcClient, [&](CDC* pSource) { GetPaintManager()->Animate(&dc, pSource, rcClient, nType); });
}

// Renders the whole bar into a memory bitmap of rc's size and passes that to the callback as the
// source to draw onto the target. The old bitmap is selected back before the bitmap and the DC are
// destroyed.
void CXTPPopupBar::DrawAnimated(CDC* pDC, const CRect& rc, const std::function<void(CDC* pSource)>& animate)
{
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pDC, rc.Width(), rc.Height());
    const HGDIOBJ hOld = ::SelectObject(memDC.GetSafeHdc(), bitmap.GetSafeHandle());
    DrawCommandBar(&memDC);
    animate(&memDC);
    ::SelectObject(memDC.GetSafeHdc(), hOld);
}

// The base class decides whether the mode changes. Only if it does are the accessibility events
// raised and, when leaving, the window torn down.
BOOL CXTPPopupBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    CCmdTargetHold hold(this);
    if (!CXTPCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard))
        return FALSE;
    CWnd* pSite = GetSite();
    if (bMode) {
        AccessibleNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, m_hWnd, OBJID_MENU, CHILDID_SELF);
    } else {
        AccessibleNotifyWinEvent(EVENT_SYSTEM_MENUPOPUPEND, m_hWnd, OBJID_MENU, CHILDID_SELF);
        CXTPShadowManager::Instance().RemoveShadow(this);
        // Destroying the window would also destroy the children it hosts, so each is hidden and
        // reparented; the loop rereads the first child because SetParent removes it from the list.
        if (GetSafeHwnd()) {
            // Windows the popup hosts go back to the site before it goes.
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(m_hWnd, GW_CHILD)) {
                ::ShowWindow(hChild, SW_HIDE);
                ::SetParent(hChild, pSite ? pSite->GetSafeHwnd() : nullptr);
            }
            DestroyWindow();
        }
        if (pSite && pSite->GetSafeHwnd())
            pSite->SendMessage(WM_CMDBARS_POPUPCLOSED, 0, reinterpret_cast<LPARAM>(this));
        ::Sleep(1);
        // The opening control is cleared only after the synchronous notification, so handlers of
        // WM_CMDBARS_POPUPCLOSED can still read it.
        m_pControlPopup = nullptr;
    }
    if (pSite && pSite->GetSafeHwnd())
        pSite->UpdateWindow();
    return TRUE;
}

// Scans in control order, and a hidden control marked as default does not count.
int CXTPPopupBar::FindDefaultItem(BOOL bByIndex) const
{
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (pControl->IsVisible() && pControl->GetDefaultItem())
            return bByIndex ? i : pControl->GetID();
    }
    return -1;
}

// Only a popup source supplies the tear-off, shadow, gripper-free border and border settings on
// top of the base copy.
void CXTPPopupBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    CXTPCommandBar::Copy(pCommandBar, bRecursive);
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pCommandBar);
    if (!pPopup)
        return;
    m_bTearOffPopup = pPopup->m_bTearOffPopup;
    m_strTearOffCaption = pPopup->m_strTearOffCaption;
    m_nTearOffID = pPopup->m_nTearOffID;
    m_nTearOffWidth = pPopup->m_nTearOffWidth;
    m_bShadow = pPopup->m_bShadow;
    m_rcToolBarBorders = pPopup->m_rcToolBarBorders;
}

// Clicks never activate the popup, so the window that has focus keeps it while the menu is in use.
int CXTPPopupBar::OnMouseActivate(CWnd* /*pDesktopWnd*/, UINT /*nHitTest*/, UINT /*message*/)
{
    return MA_NOACTIVATE;
}

// Activation is answered without default processing; deactivation goes to the default handler.
BOOL CXTPPopupBar::OnNcActivate(BOOL bActive)
{
    if (bActive)
        return FALSE;
    return static_cast<BOOL>(Default());
}

// Answers the frame's float-status query: nonzero only when this window has MFS_SYNCACTIVE and
// wParam asks about sync-active windows.
LRESULT CXTPPopupBar::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/)
{
    return (GetStyle() & MFS_SYNCACTIVE) && (wParam & FS_SYNCACTIVE) ? 1 : 0;
}
