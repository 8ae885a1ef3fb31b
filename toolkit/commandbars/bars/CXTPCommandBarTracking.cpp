// Selection, open popups and tracking mode of a command bar, its navigation
// codes and its timers (hover, and the expansion of a collapsed popup).
#include "CXTPCommandBar.h"

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPKeyboardTracker.h"
#include "CXTPMouseTracker.h"

namespace {

BOOL IsPopupControl(const CXTPControl* pControl)
{
    // The test is null-safe and also accepts classes derived from CXTPControlPopup.
    return pControl && pControl->IsKindOf(RUNTIME_CLASS(CXTPControlPopup));
}

BOOL IsEnabledPopupControl(const CXTPControl* pControl)
{
    return IsPopupControl(pControl) && pControl->GetEnabled();
}

} // namespace

// Returns TRUE only when the selection really changed. Both an unchanged index and a missing
// window return FALSE.
BOOL CXTPCommandBar::SetSelected(int nSelected, BOOL bKeyboard)
{
    if (nSelected == m_nSelected)
        return FALSE;
    // The keyboard flag is stored before the window check, so it changes even when the call
    // returns FALSE.
    m_bKeyboardSelect = bKeyboard;
    if (!GetSafeHwnd())
        return FALSE;

    LockRedraw();
    // The old control gets state 0; the new one gets 2 for a keyboard selection or 1 for a mouse
    // selection.
    if (CXTPControl* pOld = GetAt(m_nSelected))
        pOld->OnSetSelected(0);
    m_nSelected = nSelected;
    if (nSelected == -1) {
        KillTimer(XTP_TID_HOVER);
    } else {
        if (m_bTracking)
            AccessibleNotifyWinEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_MENU, nSelected + 1);
        if (CXTPControl* pControl = GetAt(nSelected))
            pControl->OnSetSelected(bKeyboard ? 2 : 1);
        CXTPMouseTracker::GetThreadTracker()->SetLastSelectingBar(this);
        // A mouse selection starts a 300 ms hover timer. OnTimer then calls OnMouseHover on
        // whatever is selected, and clearing the selection kills the timer.
        if (!bKeyboard)
            SetTimer(XTP_TID_HOVER, 300, nullptr);
    }
    UnlockRedraw();
    return TRUE;
}

BOOL CXTPCommandBar::SetPopuped(int nPopuped, BOOL bKeyboard)
{
    if (nPopuped == m_nPopuped)
        return FALSE;
    // A control that can't open leaves the open popup alone as well.
    CXTPControl* pControl = nPopuped == -1 ? nullptr : GetAt(nPopuped);
    // Returns FALSE with nothing changed when the target is not an enabled popup control.
    if (nPopuped != -1 && !IsEnabledPopupControl(pControl))
        return FALSE;

    LockRedraw();
    if (m_nPopuped != -1) {
        CXTPControl* pOpen = GetAt(m_nPopuped);
        // m_nPopuped is cleared before OnSetPopup(FALSE), so a nested SetPopuped(-1) made while
        // the popup closes returns FALSE at the first check.
        m_nPopuped = -1;
        if (pOpen)
            pOpen->OnSetPopup(FALSE);
    }
    if (pControl) {
        // Selected first: a keyboard selection closes the open popup, which
        // must not be this one yet; a popup kind may open itself on selection.
        SetTrackingMode(xtpTrackingPopup, FALSE, bKeyboard);
        SetSelected(nPopuped, bKeyboard);
        // If selecting the control already opened it, m_nPopuped matches and OnSetPopup(TRUE) is
        // not called a second time.
        if (m_nPopuped != nPopuped) {
            m_nPopuped = nPopuped;
            pControl->OnSetPopup(TRUE);
        }
        // A collapsed popup expands when the mouse still rests on its control.
        if (CXTPCommandBars* pCommandBars = GetCommandBars();
            pCommandBars && pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
            SetTimer(XTP_TID_EXPANDED_POPUP, 5000, nullptr);
    }
    UnlockRedraw();
    return TRUE;
}

BOOL CXTPCommandBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // A change between two nonzero modes (for example keyboard to popup) only stores the new mode
    // and returns FALSE. Only starting or stopping tracking runs the setup below and returns TRUE.
    if ((m_bTracking && bMode) || m_bTracking == bMode) {
        m_bTracking = bMode;
        return FALSE;
    }
    m_bTracking = bMode;

    if (bMode) {
        if (m_barType == xtpBarTypeMenuBar) {
            if (CWnd* pSite = GetSite())
                pSite->SendMessage(WM_CMDBARS_TRACKINGMODE, reinterpret_cast<WPARAM>(this), 0);
        }
        m_bMouseStartedTracking = !bSelectFirst && !bKeyboard;
        // The caret is hidden once per tracking session, in the focus window or else in the site.
        // m_hwndFocus records that window so the caret can be shown again on exit.
        if (m_bHideCaret && !m_hwndFocus) {
            HWND hwndFocus = ::GetFocus();
            if (!hwndFocus) {
                CWnd* pSite = GetSite();
                hwndFocus = pSite ? pSite->GetSafeHwnd() : nullptr;
            }
            if (hwndFocus) {
                m_hwndFocus = hwndFocus;
                ::HideCaret(hwndFocus);
            }
        }
        // Registration with the thread's mouse and keyboard trackers lasts until the off branch
        // removes the bar from both.
        CXTPMouseTracker::GetThreadTracker()->AddTrackedBar(this);
        CXTPKeyboardTracker::GetThreadTracker()->AddClient(this);
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        // Searching from -1 forward gives the first control that can be selected.
        if (bSelectFirst)
            SetSelected(m_pControls->GetNext(-1, +1, TRUE, FALSE, TRUE), TRUE);
    } else {
        m_bMouseStartedTracking = FALSE;
        CXTPMouseTracker* pMouseTracker = CXTPMouseTracker::GetThreadTracker();
        pMouseTracker->RemoveTrackedBar(this);
        CXTPKeyboardTracker::GetThreadTracker()->RemoveClient(this);
        // Stopping closes any open popup. With bSelectFirst set, the selection is also cleared,
        // which is how EndMenus and cancel drop it.
        SetPopuped(-1);
        if (bSelectFirst)
            SetSelected(-1);
        if (m_hwndFocus) {
            ::ShowCaret(m_hwndFocus);
            m_hwndFocus = nullptr;
        }
        // A pending redraw flag is dropped, because the whole bar is invalidated here unless
        // redraw is locked.
        m_dwState &= ~static_cast<DWORD>(XTP_BARSTATE_REDRAW);
        if (GetSafeHwnd() && !IsRedrawLocked())
            Invalidate(FALSE);
        // When the last tracked bar stops, the menus' expanded state is reset.
        if (pMouseTracker->GetTrackedBarCount() == 0)
            pMouseTracker->SetMenusExpanded(FALSE);
        // A bar that still holds focus passes it to the parent's next tab item.
        if (GetSafeHwnd() && ::GetFocus() == m_hWnd) {
            if (CWnd* pParent = GetParent()) {
                if (CWnd* pNext = pParent->GetNextDlgTabItem(this))
                    pNext->SetFocus();
            }
        }
        m_nLockCount = 0;
    }
    // Cues hidden until the keyboard is used go again when the last bar stops tracking.
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->OnIdleKeyboardCues(reinterpret_cast<WPARAM>(this), bMode);
    return TRUE;
}

// A modal bar leaves tracking itself and clears its selection; otherwise the thread's tracker
// closes all tracked bars.
void CXTPCommandBar::EndMenus()
{
    if (m_bTrackingModal)
        SetTrackingMode(xtpTrackingOff, TRUE);
    else
        CXTPMouseTracker::GetThreadTracker()->CloseAll();
}

BOOL CXTPCommandBar::OnNavigate(int nCode)
{
    const BOOL bPopupToolBar = m_barPosition == xtpBarPopup && m_barType == xtpBarTypeNormal;
    CXTPControl* pSelected = GetAt(m_nSelected);

    BOOL bCodes = TRUE;
    // On a popup toolbar whose selected control has its popup open, next is refused and previous
    // becomes close. bCodes then lets only close and open reach the remapping below.
    if (bPopupToolBar && pSelected && m_nPopuped == m_nSelected) {
        if (nCode == XTP_NAVIGATE_NEXT)
            return FALSE;
        if (nCode == XTP_NAVIGATE_PREVIOUS)
            nCode = XTP_NAVIGATE_CLOSEPOPUP;
        bCodes = nCode == XTP_NAVIGATE_CLOSEPOPUP || nCode == XTP_NAVIGATE_OPENPOPUP;
    }
    if (bCodes) {
        // Up on the menu bar (or a popup toolbar) opens the selected menu.
        if (nCode == XTP_NAVIGATE_CLOSEPOPUP && m_nPopuped == -1 && pSelected &&
            (bPopupToolBar || !GetParentCommandBar()) && IsEnabledPopupControl(pSelected))
            nCode = XTP_NAVIGATE_OPENPOPUP;

        // On a popup toolbar or a floating bar, with nothing open and no enabled popup selected,
        // open moves to the row below and close moves to the row above.
        if ((bPopupToolBar || m_barPosition == xtpBarFloating) && m_nPopuped == -1 &&
            (nCode == XTP_NAVIGATE_CLOSEPOPUP || nCode == XTP_NAVIGATE_OPENPOPUP) &&
            !IsEnabledPopupControl(pSelected)) {
            MoveToAdjacentRow(nCode == XTP_NAVIGATE_OPENPOPUP);
            return TRUE;
        }
    }

    switch (nCode) {
    case XTP_NAVIGATE_NEXT:
    case XTP_NAVIGATE_PREVIOUS:
        SetSelected(m_pControls->GetNext(m_nSelected, nCode == XTP_NAVIGATE_NEXT ? +1 : -1, TRUE, FALSE, TRUE),
                    TRUE);
        return TRUE;
    case XTP_NAVIGATE_CLOSEPOPUP:
        if (m_nPopuped == -1)
            return FALSE;
        SetPopuped(-1);
        // The bar is already tracking, so this call only switches its mode to keyboard.
        SetTrackingMode(xtpTrackingKeyboard);
        return TRUE;
    case XTP_NAVIGATE_OPENPOPUP:
        if (!pSelected || m_nPopuped == m_nSelected)
            return FALSE;
        // The control is first shown in the keyboard-selected state (2), then its popup opens as a
        // mouse open (FALSE).
        pSelected->OnSetSelected(2);
        return SetPopuped(m_nSelected, FALSE);
    case XTP_NAVIGATE_CANCEL:
        if (CXTPCommandBar* pParent = GetParentCommandBar())
            pParent->SetTrackingMode(xtpTrackingKeyboard);
        SetTrackingMode(xtpTrackingOff, TRUE);
        return TRUE;
    case XTP_NAVIGATE_EXECUTE:
        if (pSelected) {
            pSelected->OnSetSelected(2);
            pSelected->OnClick(TRUE, CPoint(0, 0));
        }
        return TRUE;
    case XTP_NAVIGATE_FIRST:
        SetSelected(m_pControls->GetNext(-1, +1, TRUE, FALSE, TRUE), TRUE);
        return TRUE;
    case XTP_NAVIGATE_LAST:
        // Starting past the end and stepping back gives the last control that can be selected.
        SetSelected(m_pControls->GetNext(m_pControls->GetCount(), -1, TRUE, FALSE, TRUE), TRUE);
        return TRUE;
    default:
        return FALSE;
    }
}

void CXTPCommandBar::MoveToAdjacentRow(BOOL bDown)
{
    const int nStep = bDown ? +1 : -1;
    CXTPControl* pSelected = GetAt(m_nSelected);
    if (!pSelected) {
        SetSelected(m_pControls->GetNext(-1, nStep, TRUE, FALSE, TRUE), TRUE);
        return;
    }
    const CRect rcSelectedRow = pSelected->GetRowRect();
    const int nLeft = pSelected->GetRect().left;

    // Past the selected row, the first row met is the adjacent one; the walk
    // keeps the control of that row nearest below (down) or above (up) the
    // selected control's left edge, or the row's end nearest to it.
    // One round at most: a selection the walk skips is never met again.
    int nKept = -1;
    CRect rcAdjacentRow;
    int nIndex = m_nSelected;
    for (int nSteps = m_pControls->GetCount(); nSteps > 0; nSteps--) {
        nIndex = m_pControls->GetNext(nIndex, nStep, TRUE, FALSE, TRUE);
        if (nIndex == -1 || nIndex == m_nSelected)
            break;
        CXTPControl* pControl = GetAt(nIndex);
        const CRect rcRow = pControl->GetRowRect();
        // A control with an empty row rectangle belongs to no row and is passed over.
        if (rcRow.IsRectEmpty())
            continue;
        if (nKept == -1) {
            if (rcRow == rcSelectedRow)
                continue;
            // The first control met on another row fixes which row is the adjacent one; controls
            // still on the selected row are skipped.
            rcAdjacentRow = rcRow;
        } else if (rcRow != rcAdjacentRow) {
            break;
        }
        const int nControlLeft = pControl->GetRect().left;
        // Example, moving down with the selected control's left edge at 40: adjacent-row controls
        // met at left 10, 30 and 60 keep 10, then 30, then stay at 30.
        if (nKept == -1 || (bDown ? nControlLeft <= nLeft : nControlLeft >= nLeft))
            nKept = nIndex;
    }
    // With no adjacent row, the selection stays as it was.
    if (nKept != -1)
        SetSelected(nKept, TRUE);
}

void CXTPCommandBar::OnTimer(UINT_PTR nIDEvent)
{
    Default();
    // While the lock count is positive the timer is not killed, so it fires again until the bar is
    // unlocked.
    if ((nIDEvent != XTP_TID_HOVER && nIDEvent != XTP_TID_EXPANDED_POPUP) || m_nLockCount > 0)
        return;
    // Both timers are one-shot: each is killed before it acts.
    KillTimer(nIDEvent);
    CXTPControl* pSelected = GetAt(m_nSelected);
    if (nIDEvent == XTP_TID_HOVER) {
        if (pSelected)
            pSelected->OnMouseHover();
    } else if (m_nPopuped != -1 && m_nPopuped == m_nSelected && IsPopupControl(pSelected)
               && pSelected->IsCursorOver()) {
        static_cast<CXTPControlPopup*>(pSelected)->ExpandSubmenu();
    }
}

int CXTPCommandBar::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& /*lResult*/)
{
    // When the bar is not tracking, every message returns 0.
    if (!m_bTracking)
        return 0;
    if (nMessage == WM_KEYDOWN)
        return OnKeyDown(static_cast<UINT>(wParam), lParam);
    // The wheel would scroll the window under the open menus.
    return nMessage == WM_MOUSEWHEEL ? 1 : 0;
}
