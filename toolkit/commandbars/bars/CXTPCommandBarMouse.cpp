// The mouse over a command bar: the hot control follows it, the buttons go
// to the control under it.
#include "CXTPCommandBar.h"

#include "CCmdTargetHold.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPMouseTracker.h"
#include "CXTPToolBar.h"
#include "WindowGeometry.h"

// Nothing changes when the window is gone, when another bar owns the mouse, when the bar is
// inactive and not a popup, or when the tracker is locked.
void CXTPCommandBar::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (!GetSafeHwnd())
        return;
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    if (pTracker->IsOtherTracking(this))
        return;
    const BOOL bActive = m_bTracking || IsTopLevelActive(m_hWnd);
    if ((!bActive && m_barPosition != xtpBarPopup) || pTracker->IsLocked())
        return;
    // While customizing nothing is hot; the customize selection sets its cursor.
    if (IsCustomizeMode()) {
        if (CXTPControl* pCustomizeSelected = GetCustomizeSelected())
            pCustomizeSelected->OnCustomizeSetCursor(point);
        return;
    }

    int nSelected = -1;
    // The default of -1 clears the hot control over empty space. A tracking bar keeps its current
    // selection there, unless it is a popup with no open submenu and no keyboard selection: moving
    // off a menu bar whose menu is open leaves that item selected.
    if (m_bTracking && (m_barPosition != xtpBarPopup || m_nPopuped != -1 || m_bKeyboardSelect))
        nSelected = m_nSelected;
    // The control may close the bar; it stays until the move is handled.
    CCmdTargetHold hold(this);
    // The loop does not stop at the first hit. Each visible control under the point gets
    // OnMouseMove, and where controls overlap the highest index becomes the selection.
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (pControl->GetHideFlags() == 0 && pControl->GetRect().PtInRect(point)) {
            nSelected = i;
            // Leave tracking is asked for only when a control is hit, so a move over empty space
            // changes the selection without it.
            pTracker->TrackMouseLeave(m_hWnd);
            pControl->OnMouseMove(point);
        }
    }
    // FALSE marks this as a mouse selection, so SetSelected starts the hover timer. An unchanged
    // index returns at once without redrawing.
    SetSelected(nSelected, FALSE);
}

void CXTPCommandBar::OnMouseLeave()
{
    // A locked tracker or a positive lock count keeps the selection; SetTrackingMode resets
    // m_nLockCount to 0 when tracking ends.
    if (CXTPMouseTracker::GetThreadTracker()->IsLocked() || m_nLockCount > 0)
        return;
    // A tracking bar keeps its hot control on leave, except a popup with no submenu open.
    if (!m_bTracking || (m_barPosition == xtpBarPopup && m_nPopuped == -1))
        SetSelected(-1, FALSE);
}

void CXTPCommandBar::OnNcMouseMove(UINT /*nHitTest*/, CPoint /*point*/)
{
    // A move over the nonclient area counts as leaving the client area; Default still gives the
    // message to the window procedure.
    OnMouseLeave();
    Default();
}

void CXTPCommandBar::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pControl = m_pControls->HitTest(point);
    if (!pControl) {
        Default();
        return;
    }
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Alt-drag needs a movable control on a customizable toolbar, the Alt key down (the high bit
    // of GetKeyState), and customizing both available and allowed in the options.
    if (!IsCustomizeMode() && IsCustomizable() && !(pControl->GetFlags() & xtpFlagNoMovable)
        && IsKindOf(RUNTIME_CLASS(CXTPToolBar)) && (::GetKeyState(VK_MENU) & 0x8000) && pCommandBars != nullptr
        && pCommandBars->IsCustomizeAvail() && pCommandBars->GetCommandBarsOptions()->bAltDragCustomization) {
        // Alt-drag: a quick customize of this one control.
        CCmdTargetHold hold(this);
        // Customize mode is on only for OnCustomizeMouseDown. The open popup and the selection are
        // cleared first, and afterwards the frame is laid out again and every menu is closed.
        pCommandBars->SetCustomizeMode(TRUE);
        SetPopuped(-1);
        SetSelected(-1);
        pControl->OnCustomizeMouseDown(point);
        pCommandBars->SetCustomizeMode(FALSE);
        pCommandBars->RecalcFrameLayout();
        pCommandBars->CloseAllMenus();
        return;
    }
    // In customize mode a click reaches only a movable control of a customizable bar. FALSE is the
    // click's keyboard flag, where OnNavigate's execute passes TRUE.
    if (!IsCustomizeMode() || (IsCustomizable() && !(pControl->GetFlags() & xtpFlagNoMovable)))
        pControl->OnClick(FALSE, point);
}

void CXTPCommandBar::OnLButtonDblClk(UINT /*nFlags*/, CPoint point)
{
    // In customize mode double clicks and button-ups skip the controls and go to default
    // processing.
    CXTPControl* pControl = IsCustomizeMode() ? nullptr : m_pControls->HitTest(point);
    if (pControl)
        pControl->OnLButtonDblClk(point);
    else
        Default();
}

void CXTPCommandBar::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pControl = IsCustomizeMode() ? nullptr : m_pControls->HitTest(point);
    if (pControl)
        pControl->OnLButtonUp(point);
    else
        Default();
}

void CXTPCommandBar::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pControl = IsCustomizeMode() ? nullptr : m_pControls->HitTest(point);
    if (!pControl) {
        Default();
        return;
    }
    // The bar and the control are both held, because the site's handler or the control may close
    // either one.
    CCmdTargetHold holdBar(this);
    CCmdTargetHold holdControl(pControl);
    CWnd* pSite = GetSite();
    // The site gets the point by address and the control as LPARAM; an answer of 1 consumes the
    // click.
    if (pSite && pSite->SendMessage(WM_CMDBARS_CONTROLRCLICK, reinterpret_cast<WPARAM>(&point),
                                    reinterpret_cast<LPARAM>(pControl)) == 1)
        return;
    // With the root's m_bRightButtonAsLeft set, a right button-up acts as a left one.
    if (GetRootParent()->m_bRightButtonAsLeft)
        pControl->OnLButtonUp(point);
    else
        pControl->OnRButtonUp(point);
}
