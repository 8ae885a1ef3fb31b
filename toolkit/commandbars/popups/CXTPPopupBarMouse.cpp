// The popup's mouse, timers and keys: hovering keeps the opening control
// selected, the scroll areas scroll while the mouse rests in them, the
// expand item expands after a pause, and a drag on the gripper tears the
// popup off into a floating toolbar.
#include "CXTPPopupBar.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPToolBar.h"
#include "ModalLoopMessage.h"

namespace {
// The interval of the scroll and gripper timers.
const UINT kScrollInterval = 80;
// How far outside its gripper the mouse may go before the popup tears off.
const int kTearOffMargin = 10;
// Above the cursor: the top centre of the torn-off bar.
const int kTearOffLift = 10;

BOOL IsKeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

BOOL IsInputMessage(UINT nMessage)
{
    return (nMessage >= WM_KEYFIRST && nMessage <= WM_KEYLAST) ||
           (nMessage >= WM_MOUSEFIRST && nMessage <= WM_MOUSELAST);
}
} // namespace

void CXTPPopupBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // Moves are ignored while the thread's tracker runs a nested loop, such as the one
    // TrackTearOff enters, so a drag leaves selection and timers alone.
    if (CXTPMouseTracker::GetThreadTracker()->IsInNestedLoop())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // While the mouse is over this popup, the parent keeps the opening control selected (not as a
    // keyboard selection), so the opener stays highlighted.
    if (rcClient.PtInRect(point) && m_pControlPopup) {
        CXTPCommandBar* pParent = m_pControlPopup->GetParent();
        if (pParent && pParent->GetSelectedIndex() != m_pControlPopup->GetIndex())
            pParent->SetSelected(m_pControlPopup->GetIndex(), FALSE);
    }
    if (m_bScrolling) {
        // A timer starts only on entering the area, as m_bScrollDownTimer records; calling
        // SetTimer on every move would restart its interval, and it would never fire while the
        // mouse moves. The selection is cleared so no item is highlighted under the arrow.
        if (m_rcScrollDown.PtInRect(point)) {
            if (!m_bScrollDownTimer)
                SetTimer(XTP_TID_SCROLLDOWN, kScrollInterval, nullptr);
            m_bScrollDownTimer = TRUE;
            SetSelected(-1);
        } else if (m_bScrollDownTimer) {
            KillTimer(XTP_TID_SCROLLDOWN);
            m_bScrollDownTimer = FALSE;
        }
        if (m_rcScrollUp.PtInRect(point)) {
            if (!m_bScrollUpTimer)
                SetTimer(XTP_TID_SCROLLUP, kScrollInterval, nullptr);
            m_bScrollUpTimer = TRUE;
            SetSelected(-1);
        } else if (m_bScrollUpTimer) {
            KillTimer(XTP_TID_SCROLLUP);
            m_bScrollUpTimer = FALSE;
        }
    }
    // Resting on the gripper clears the selection and starts the hover timer; OnTimer then makes
    // the gripper hot, and stops polling once the cursor leaves.
    if (m_bTearOffPopup && !IsCustomizeMode() && !m_bTearOffSelected && m_rcTearOffGripper.PtInRect(point)) {
        SetSelected(-1);
        SetTimer(XTP_TID_GRIPPERHOVER, kScrollInterval, nullptr);
    }
    CXTPCommandBar::OnMouseMove(nFlags, point);
}

void CXTPPopupBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (m_bTearOffPopup && !IsCustomizeMode() && m_rcTearOffGripper.PtInRect(point)) {
        TrackTearOff();
        return;
    }
    CXTPCommandBar::OnLButtonDown(nFlags, point);
}

void CXTPPopupBar::SetGripperHot(BOOL bHot)
{
    m_bTearOffSelected = bHot;
    Invalidate(FALSE);
}

void CXTPPopupBar::OnTimer(UINT_PTR nIDEvent)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    switch (nIDEvent) {
    // Each tick shows one more item at the bottom until m_nEndIndex reaches the control count;
    // e.g. with 20 controls and m_nEndIndex 18, two ticks relayout and the third kills the timer.
    case XTP_TID_SCROLLDOWN:
        if (m_nEndIndex >= m_pControls->GetCount()) {
            KillTimer(XTP_TID_SCROLLDOWN);
            m_bScrollDownTimer = FALSE;
        } else {
            m_nEndIndex++;
            LayoutScrolled(rcClient.Height(), TRUE, TRUE);
        }
        break;
    case XTP_TID_SCROLLUP:
        if (m_nFirstShown > 0) {
            m_nFirstShown--;
            LayoutScrolled(rcClient.Height(), FALSE, TRUE);
        } else {
            KillTimer(XTP_TID_SCROLLUP);
            m_bScrollUpTimer = FALSE;
        }
        break;
    case XTP_TID_GRIPPERHOVER: {
        // The cursor is polled because leaving the popup need not send this window a move. While a
        // tear-off is tracked the gripper stays hot, even with the cursor outside.
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        const BOOL bOver = m_rcTearOffGripper.PtInRect(pt);
        if (!m_bTearOffSelected && bOver) {
            SetGripperHot(TRUE);
        } else if (m_bTearOffSelected && !bOver && !m_bTearOffTracking) {
            SetGripperHot(FALSE);
            KillTimer(XTP_TID_GRIPPERHOVER);
        }
        break;
    }
    case XTP_TID_SHOWFULL: {
        // One-shot: the popup expands only if the expand item is still selected when the delay
        // ends.
        KillTimer(XTP_TID_SHOWFULL);
        CXTPControl* pSelected = GetAt(m_nSelected);
        if (pSelected && pSelected->GetID() == XTP_ID_POPUPBAR_EXPAND)
            pSelected->Execute();
        break;
    }
    default:
        break;
    }
    CXTPCommandBar::OnTimer(nIDEvent);
}

BOOL CXTPPopupBar::SetSelected(int nSelected, BOOL bKeyboard)
{
    if (!CXTPCommandBar::SetSelected(nSelected, bKeyboard))
        return FALSE;
    if (!GetSafeHwnd())
        return TRUE;
    CXTPControl* pSelected = GetAt(m_nSelected);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Resting on the expand item expands the menu; the keyboard doesn't.
    if (pSelected && pSelected->GetID() == XTP_ID_POPUPBAR_EXPAND && !bKeyboard && pCommandBars &&
        pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay)
        SetTimer(XTP_TID_SHOWFULL, s_nExpandDelay, nullptr);
    else
        KillTimer(XTP_TID_SHOWFULL);

    // A selected item hidden by scrolling, as keyboard moves can select, is scrolled into view.
    // Above the shown range it becomes the first item, below it the last; e.g. selecting 12 while
    // items 3 to 10 show sets m_nEndIndex to 13.
    if (m_bScrolling && pSelected && (pSelected->GetHideFlags() & xtpHideScroll)) {
        CRect rcClient;
        GetClientRect(&rcClient);
        if (m_nSelected < m_nFirstShown) {
            m_nFirstShown = m_nSelected;
            LayoutScrolled(rcClient.Height(), FALSE, TRUE);
        } else {
            m_nEndIndex = m_nSelected + 1;
            LayoutScrolled(rcClient.Height(), TRUE, TRUE);
        }
    }
    return TRUE;
}

int CXTPPopupBar::OnKeyDown(UINT nChar, LPARAM lParam)
{
    // A collapsed popup expands on Ctrl+Down, or on Down with the selection at or past nLast,
    // which GetNext finds stepping back (-1) from the count. The key still goes to the base
    // handling afterwards.
    if (m_bCollapsed && nChar == VK_DOWN) {
        const int nLast = m_pControls->GetNext(m_pControls->GetCount(), -1, TRUE, FALSE, TRUE);
        if (IsKeyDown(VK_CONTROL) || (m_nSelected != -1 && m_nSelected >= nLast))
            ExpandBar();
    }
    return CXTPCommandBar::OnKeyDown(nChar, lParam);
}

CXTPToolBar* CXTPPopupBar::CreateTearOffBar()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return nullptr;
    auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, pCommandBars->FindCommandBar(m_nTearOffID));
    // A bar already made with m_nTearOffID is floated and shown again, so repeated tear-offs reuse
    // one toolbar. Null comes back when there are no command bars or the bar cannot be added.
    if (pBar) {
        pCommandBars->FloatCommandBar(pBar);
        pBar->SetVisible(TRUE);
        return pBar;
    }
    pBar = pCommandBars->AddCustomBar(m_strTearOffCaption, m_nTearOffID, TRUE);
    if (!pBar)
        return nullptr;
    pBar->SetMRUWidth(m_nTearOffWidth);
    // Every control but the expand item is cloned, uncollapsed and cleared of the expand and
    // scroll hide flags, so the toolbar shows the commands the popup had hidden.
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (pControl->GetID() == XTP_ID_POPUPBAR_EXPAND)
            continue;
        CXTPControl* pCopy = pBar->GetControls()->AddClone(pControl, -1, TRUE);
        pCopy->SetCollapsed(FALSE);
        pCopy->SetHideFlags(pCopy->GetHideFlags() & ~static_cast<DWORD>(xtpHideExpand | xtpHideScroll));
    }
    return pBar;
}

void CXTPPopupBar::TrackTearOff()
{
    CCmdTargetHold hold(this);
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // The nested loop makes OnMouseMove ignore moves for the whole drag. The loop ends when
    // capture or the window is lost, on button up, on Escape, or when NextLoopMessage yields no
    // message.
    pTracker->EnterNestedLoop();
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    SetCapture();
    m_bTearOffTracking = TRUE;
    CRect rcGripper = m_rcTearOffGripper;
    ClientToScreen(&rcGripper);
    // The gripper is widened by kTearOffMargin on each side in screen coordinates; e.g. a gripper
    // spanning x 100 to 300 tears off only below x 90 or from x 310 on.
    rcGripper.InflateRect(kTearOffMargin, kTearOffMargin);

    BOOL bInside = TRUE;
    CPoint ptLast(-1, -1);
    CXTPToolBar* pBar = nullptr;
    MSG msg = {};
    while (GetSafeHwnd() && ::GetCapture() == m_hWnd) {
        if (!DispatchPendingPaint() || NextLoopMessage(msg) != LoopMessage::Message)
            break;
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        if (msg.message == WM_MOUSEMOVE) {
            const CPoint pt = msg.pt;
            if (pt == ptLast)
                continue;
            ptLast = pt;
            const BOOL bNowInside = rcGripper.PtInRect(pt);
            // Crossing out of the widened gripper hides the popup and creates or refloats the bar;
            // crossing back shows the popup again without activating it.
            if (bNowInside != bInside) {
                bInside = bNowInside;
                ShowWindow(bInside ? SW_SHOWNA : SW_HIDE);
                if (!bInside) {
                    pBar = CreateTearOffBar();
                    m_pTearOffBar = pBar;
                }
            }
            if (pBar && !bInside && pBar->GetSafeHwnd()) {
                // The torn-off bar follows the cursor, centred on it and kTearOffLift above it;
                // e.g. a 200 by 30 bar with the cursor at (500, 300) goes to (400, 290).
                const CSize sz = pBar->CalcDockingLayout(-1, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
                pBar->SetWindowPos(nullptr, pt.x - sz.cx / 2, pt.y - kTearOffLift, sz.cx, sz.cy,
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            }
            continue;
        }
        // Other input is swallowed during the drag; all remaining messages are dispatched, so
        // painting and timers go on.
        if (!IsInputMessage(msg.message))
            ::DispatchMessageW(&msg);
    }
    m_bTearOffTracking = FALSE;
    if (GetSafeHwnd() && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    pTracker->LeaveNestedLoop();
    // If any bar was made during the drag, all open popups close, even when the button is released
    // back over the gripper.
    if (pBar)
        pTracker->CloseAll();
}
