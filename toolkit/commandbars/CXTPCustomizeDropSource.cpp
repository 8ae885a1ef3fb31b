/*
 * Runs the customize drag of a control between command bars. Bars register as targets when created
 * and leave when destroyed; DoDragDrop captures the mouse on the customize sheet, or on the site
 * when no sheet runs, and drives its own message loop. On each mouse move the registered visible
 * bar under the cursor gets enter, over or leave calls and the cursor shows no-drop, copy or move.
 * A drop on the current target calls its drop handler, whose effect is returned; Escape, a right
 * click, lost capture or a quit cancel the drag.
 */
#include "CXTPCustomizeDropSource.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPResourceManager.h"

#include <windowsx.h>

// The three cursors are fetched once here and reused for the whole lifetime of the source.
CXTPCustomizeDropSource::CXTPCustomizeDropSource(CXTPCommandBars* pCommandBars)
    : m_pCommandBars(pCommandBars),
      m_hcurNoDrop(GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_NODROP)),
      m_hcurMove(GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_MOVE)),
      m_hcurCopy(GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_COPY))
{
}

// A bar registered twice keeps a single entry, so one unregister is always enough to remove it.
void CXTPCustomizeDropSource::RegisterDropTarget(CXTPCommandBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrTargets.GetSize(); ++i) {
        if (m_arrTargets[i] == pBar)
            return;
    }
    m_arrTargets.Add(pBar);
}

void CXTPCustomizeDropSource::UnregisterDropTarget(CXTPCommandBar* pBar)
{
    for (INT_PTR i = 0; i < m_arrTargets.GetSize(); ++i) {
        if (m_arrTargets[i] == pBar) {
            m_arrTargets.RemoveAt(i);
            break;
        }
    }
    // A bar that goes away during a drag is no target any more.
    if (m_pTarget == pBar)
        m_pTarget = nullptr;
}

// Returns XTP_DROPEFFECT_CANCEL without capturing when there is no window to capture on or no
// control. The hold keeps the control alive while a move drop may take it out of its bar.
int CXTPCustomizeDropSource::DoDragDrop(CXTPControl* pControl, BOOL bCopyOnly)
{
    CWnd* pCaptureWnd = m_pSheet != nullptr ? m_pSheet : m_pCommandBars->GetSite();
    m_hwndCapture = pCaptureWnd != nullptr ? pCaptureWnd->GetSafeHwnd() : nullptr;
    if (m_hwndCapture == nullptr || pControl == nullptr)
        return XTP_DROPEFFECT_CANCEL;
    CCmdTargetHold hold(pControl);
    ::SetCapture(m_hwndCapture);
    m_pControl = pControl;
    m_bCopyOnly = bCopyOnly;
    m_bMove = FALSE;
    m_pTarget = nullptr;
    ::GetCursorPos(&m_ptStart);

    // Capture is the loop's condition, so another window taking the capture ends the drag as a
    // cancel.
    const int nResult = RunDragLoop();

    // Whatever ended the loop, a remaining target gets its leave call and IsDragging turns false
    // before the capture is released.
    LeaveTarget();
    m_pControl = nullptr;
    if (::GetCapture() == m_hwndCapture)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    return nResult;
}

void CXTPCustomizeDropSource::DispatchPaintMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        // Wine hands out a pending quit whatever the filter: it stays for the loop.
        if (msg.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        ::DispatchMessageW(&msg);
    }
}

CPoint CXTPCustomizeDropSource::MessagePoint(const MSG& msg)
{
    // Where the mouse was when the message was made, which the cursor may have left since.
    CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    ::ClientToScreen(msg.hwnd, &point);
    return point;
}

int CXTPCustomizeDropSource::RunDragLoop()
{
    int nResult = XTP_DROPEFFECT_CANCEL;
    BOOL bMoved = FALSE;
    // ptDrop starts at the drag's start point, so a drop that comes before any move lands where
    // the drag began.
    CPoint ptDrop = m_ptStart;
    while (::GetCapture() == m_hwndCapture) {
        DispatchPaintMessages();
        MSG msg;
        // GetMessage answers 0 for WM_QUIT; the quit is posted again so the outer message loop
        // ends too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return XTP_DROPEFFECT_CANCEL;
        }
        if (::GetCapture() != m_hwndCapture)
            return XTP_DROPEFFECT_CANCEL;

        BOOL bDrop = FALSE;
        switch (msg.message) {
        case WM_KEYDOWN:
            if (msg.wParam == VK_ESCAPE)
                return XTP_DROPEFFECT_CANCEL;
            // Holding Ctrl means copy: pressing it clears m_bMove and releasing it sets m_bMove
            // again, with the cursor updated each time.
            if (msg.wParam == VK_CONTROL && m_bMove) {
                m_bMove = FALSE;
                UpdateCursor();
            }
            break;
        case WM_KEYUP:
            if (msg.wParam == VK_CONTROL && !m_bMove) {
                m_bMove = TRUE;
                UpdateCursor();
            }
            break;
        case WM_MOUSEMOVE: {
            const CPoint point = MessagePoint(msg);
            ptDrop = point;
            // On the first move only, the dragged control is told of a drag over itself in its
            // parent bar's client coordinates; the effect it reports is not used.
            if (!bMoved) {
                bMoved = TRUE;
                if (CXTPCommandBar* pBar = m_pControl->GetParent(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr) {
                    CPoint ptClient = point;
                    pBar->ScreenToClient(&ptClient);
                    DWORD dwEffect = XTP_DROPEFFECT_CANCEL;
                    m_pControl->OnCustomizeDragOver(m_pControl, ptClient, dwEffect);
                }
            }
            // Mouse messages carry the key state, so the move or copy choice follows Ctrl even
            // when its key messages went to another window.
            m_bMove = (msg.wParam & MK_CONTROL) == 0;
            FindDropTarget(point);
            nResult = XTP_DROPEFFECT_NONE;
            // A move that arrives with the left button already up counts as a drop, which catches
            // a release delivered elsewhere.
            bDrop = (msg.wParam & MK_LBUTTON) == 0;
            break;
        }
        case WM_LBUTTONUP:
            ptDrop = MessagePoint(msg);
            bDrop = TRUE;
            break;
        case WM_RBUTTONDOWN:
            return XTP_DROPEFFECT_CANCEL;
        default:
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
            break;
        }
        if (!bDrop)
            continue;
        // With no target the answer is XTP_DROPEFFECT_NONE once the mouse has moved, and cancel
        // when it never moved.
        if (m_pTarget == nullptr)
            return nResult;
        // What the cursor showed: a control that cannot leave its place is copied.
        nResult = m_bMove && !m_bCopyOnly ? XTP_DROPEFFECT_MOVE : XTP_DROPEFFECT_COPY;
        // The target is cleared after its drop call, so the LeaveTarget in DoDragDrop sends no
        // leave after a drop. The handler may change dwEffect, and its value is what the drag
        // answers.
        CXTPCommandBar* pTarget = m_pTarget;
        CPoint ptStart = m_ptStart;
        pTarget->ScreenToClient(&ptDrop);
        pTarget->ScreenToClient(&ptStart);
        DWORD dwEffect = static_cast<DWORD>(nResult);
        pTarget->OnCustomizeDrop(m_pControl, dwEffect, ptDrop, ptStart);
        m_pTarget = nullptr;
        return static_cast<int>(dwEffect);
    }
    return XTP_DROPEFFECT_CANCEL;
}

void CXTPCustomizeDropSource::FindDropTarget(CPoint ptScreen)
{
    CXTPCommandBar* pCandidate = nullptr;
    // Scans from the last registered bar down, so where bar windows overlap the most recently
    // registered one takes the drag.
    for (INT_PTR i = m_arrTargets.GetSize() - 1; i >= 0; --i) {
        CXTPCommandBar* pBar = m_arrTargets[i];
        if (!pBar->IsVisible() || pBar->GetSafeHwnd() == nullptr)
            continue;
        CRect rcBar;
        pBar->GetWindowRect(&rcBar);
        if (rcBar.PtInRect(ptScreen)) {
            pCandidate = pBar;
            break;
        }
    }
    if (pCandidate == nullptr) {
        LeaveTarget();
    } else {
        CPoint ptClient = ptScreen;
        pCandidate->ScreenToClient(&ptClient);
        // The current target gets an over call; a new bar gets enter only after the old target got
        // leave, and becomes the target only when enter answers something other than
        // DROPEFFECT_NONE.
        if (pCandidate == m_pTarget) {
            pCandidate->OnCustomizeDragOver(m_pControl, ptClient);
        } else {
            LeaveTarget();
            if (pCandidate->OnCustomizeDragEnter(m_pControl, ptClient) != DROPEFFECT_NONE)
                m_pTarget = pCandidate;
        }
    }
    UpdateCursor();
}

void CXTPCustomizeDropSource::LeaveTarget()
{
    // m_pTarget is cleared before the leave call, so a handler that comes back here finds no
    // target and does nothing.
    if (m_pTarget == nullptr)
        return;
    CXTPCommandBar* pTarget = m_pTarget;
    m_pTarget = nullptr;
    pTarget->OnCustomizeDragLeave();
}

void CXTPCustomizeDropSource::UpdateCursor()
{
    // Copy shows whenever Ctrl is held or the drag is copy-only; move shows only when neither
    // holds.
    if (m_pTarget == nullptr)
        ::SetCursor(m_hcurNoDrop);
    else if (!m_bMove || m_bCopyOnly)
        ::SetCursor(m_hcurCopy);
    else
        ::SetCursor(m_hcurMove);
}
