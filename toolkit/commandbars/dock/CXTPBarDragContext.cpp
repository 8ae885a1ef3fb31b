/*
 * Runs a toolbar's drag. StartDrag and StartResize set m_nMode and call Track, a captured mouse
 * loop that routes each mouse move to Move or to the resize handlers and dispatches every other
 * message itself. Move docks the bar into the dock bar under the cursor when the bar's flags allow
 * that side, and otherwise floats it at m_rectFloat. ToggleDocking uses the remembered last dock
 * place and last float point for the double click.
 */
#include "CXTPBarDragContext.h"

#include <windowsx.h>

#include "CCmdTargetHold.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPDockBar.h"
#include "CXTPMouseTracker.h"
#include "CXTPToolBar.h"
#include "ModalLoopMessage.h"

namespace {

// The rectangle moved just far enough that the point lies inside it.
CRect MovedToPoint(CRect rc, CPoint pt)
{
    // Example: rc (0,0,100,20) and the point (150,30) shift by 50 and 10 to (50,10,150,30).
    if (pt.x < rc.left)
        rc.OffsetRect(pt.x - rc.left, 0);
    else if (pt.x > rc.right)
        rc.OffsetRect(pt.x - rc.right, 0);
    if (pt.y < rc.top)
        rc.OffsetRect(0, pt.y - rc.top);
    else if (pt.y > rc.bottom)
        rc.OffsetRect(0, pt.y - rc.bottom);
    return rc;
}

// Indexed by the dock bar's GetPosition, from 0 for top to 3 for right.
const DWORD c_dwDockFlags[4] = {xtpFlagAlignTop, xtpFlagAlignBottom, xtpFlagAlignLeft, xtpFlagAlignRight};

} // namespace

CXTPBarDragContext::CXTPBarDragContext(CXTPToolBar* pBar) : m_pBar(pBar) {}

void CXTPBarDragContext::StartDrag(CPoint point)
{
    m_nMode = 1;
    m_ptLast = point;
    // Docking into a dock bar during the drag rewrites the last dock place, so the values from
    // before the drag are kept here for restoring.
    const int nSavedPosition = m_nLastDockPosition;
    const CRect rcSavedDock = m_rcLastDock;
    const BOOL bWasFloating = m_pBar->GetPosition() == xtpBarFloating;

    CRect rcWindow;
    m_pBar->GetWindowRect(&rcWindow);
    m_rectDrag = m_rectFloat = MovedToPoint(rcWindow, point);

    // A system cursor lives as long as the program: loaded once, not per drag.
    static const HCURSOR hCursorMove = ::LoadCursorW(nullptr, IDC_SIZEALL);
    ::SetCursor(hCursorMove);
    // The bar (and this context, which it owns) outlives a frame closed
    // from inside the loop.
    CCmdTargetHold hold(m_pBar);
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    pTracker->Lock();
    const BOOL bAlive = Track();
    pTracker->Unlock();

    // After a FALSE from Track nothing of the bar is read. Only a bar that ends floating updates
    // the float memory.
    if (!bAlive || m_pBar->GetPosition() != xtpBarFloating)
        return;
    m_ptLastFloat = m_rectFloat.TopLeft();
    // The place the bar was dragged off survives for the double click.
    if (!bWasFloating) {
        m_nLastDockPosition = nSavedPosition;
        m_rcLastDock = rcSavedDock;
    }
}

BOOL CXTPBarDragContext::Track()
{
    // Another window holds the capture, so there is no drag, but the bar is still alive.
    if (::GetCapture() != nullptr)
        return TRUE;
    HWND hWnd = m_pBar->GetSafeHwnd();
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    ::SetCapture(hWnd);
    while (::GetCapture() == hWnd) {
        MSG msg;
        // The loop ends when DispatchPendingPaint fails or NextLoopMessage yields anything but a
        // message.
        if (!DispatchPendingPaint() || NextLoopMessage(msg) != LoopMessage::Message)
            break;
        BOOL bEnd = FALSE;
        switch (msg.message) {
        case WM_LBUTTONUP:
            bEnd = TRUE;
            break;
        case WM_KEYDOWN:
            // Escape ends the drag wherever the bar now is; nothing is moved back.
            bEnd = msg.wParam == VK_ESCAPE;
            break;
        case WM_MOUSEMOVE: {
            // Client coordinates of the window the message was read for,
            // converted while that window stands where it stood then.
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ::ClientToScreen(msg.hwnd, &pt);
            if (CPoint(pt) == m_ptLast)
                break;
            // Mouse moves are handled here and never dispatched. Mode 1 moves the bar, and a
            // border mode resizes it.
            if (m_nMode == 1)
                Move(pt);
            else if (m_pBar->IsDialogBar())
                ResizeFree(pt);
            else
                ResizeToolBar(pt);
            break;
        }
        default:
            ::DispatchMessageW(&msg);
            // A message of the loop may close the frame, and the owner and
            // dock bars with it.
            if (!::IsWindow(hWnd))
                return FALSE;
            break;
        }
        pCommandBars->FlushFrameLayout();
        if (bEnd)
            break;
    }
    // The capture may already be lost, and that is what ended the loop.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
    return TRUE;
}

void CXTPBarDragContext::Move(CPoint point)
{
    CPoint delta = point - m_ptLast;
    m_rectDrag.OffsetRect(delta);
    m_rectFloat.OffsetRect(delta);

    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    CXTPDockBar* pDockBarOld = m_pBar->GetDockBar();
    CXTPDockBar* pDockBar = pCommandBars->FindDockBarAt(point, pDockBarOld);
    const DWORD dwFlags = m_pBar->GetFlags();
    // Example: a bar without xtpFlagAlignLeft over the left dock bar (index 2) is not docked and
    // falls to the floating branch.
    if (pDockBar != nullptr && (dwFlags & c_dwDockFlags[pDockBar->GetPosition()])) {
        const BOOL bWasFloating = m_pBar->GetPosition() == xtpBarFloating;
        pCommandBars->DockCommandBar(m_pBar, &m_rectDrag, pDockBar);
        // After changing dock bars or leaving the floating state, the layout picks the bar's
        // place. Later deltas therefore start from its real window rectangle.
        if (pDockBarOld != pDockBar || bWasFloating) {
            pCommandBars->RecalcFrameLayout(FALSE);
            m_pBar->GetWindowRect(&m_rectDrag);
        }
    } else if (dwFlags & xtpFlagFloating) {
        if (m_pBar->GetPosition() != xtpBarFloating) {
            pCommandBars->FloatCommandBar(m_pBar);
            // On leaving a dock, the float rectangle takes the float size and moves under the
            // cursor.
            m_rectFloat = MovedToPoint(CRect(m_rectFloat.TopLeft(), GetFloatSize()), point);
        }
        m_pBar->SetWindowPos(nullptr, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_ptLast = point;
}

CSize CXTPBarDragContext::GetFloatSize() const
{
    return m_pBar->CalcDockingLayout(0, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
}

BOOL CXTPBarDragContext::ToggleDocking()
{
    CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars();
    const DWORD dwFlags = m_pBar->GetFlags();
    if (m_pBar->GetPosition() == xtpBarFloating) {
        if ((dwFlags & xtpFlagAlignAny) == 0)
            return FALSE;
        // m_rcLastDock is in the dock bar's client coordinates, as CXTPDockBar::DockCommandBar
        // stores it.
        CXTPDockBar* pDockBar = pCommandBars->GetDockBar(m_nLastDockPosition);
        CRect rc = m_rcLastDock;
        pDockBar->ClientToScreen(&rc);
        pCommandBars->DockCommandBar(m_pBar, &rc, pDockBar);
        pCommandBars->RecalcFrameLayout(FALSE);
    } else {
        if ((dwFlags & xtpFlagFloating) == 0 || !pCommandBars->GetCommandBarsOptions()->bDblClickFloat)
            return FALSE;
        CPoint pt = m_ptLastFloat;
        // A float point with x or y not above zero, such as the initial (0,0) of a bar never
        // floated, is replaced by the last dock corner.
        if (pt.x <= 0 || pt.y <= 0) {
            pt = m_rcLastDock.TopLeft();
            m_pBar->GetParent()->ClientToScreen(&pt);
        }
        pCommandBars->FloatCommandBar(m_pBar);
        CSize size = GetFloatSize();
        m_pBar->SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
    return TRUE;
}
