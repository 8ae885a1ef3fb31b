// The toolbar's floating window: switching between popup and child window,
// following the frame's activation and staying above it, and the sizing
// borders.
#include "CXTPToolBar.h"

#include "CXTPBarDragContext.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"

#include <vector>

namespace {
// A floating bar's border: this far inside its edge a click sizes it.
constexpr int kSizingBorder = 3;

void SetWindowShown(HWND hWnd, BOOL bShow)
{
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                   (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                       SWP_NOACTIVATE);
}

BOOL IsTopmost(HWND hWnd)
{
    return (::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The window's owner, or its owner's owner and so on, is hwndOwner.
BOOL IsOwnedBy(HWND hWnd, HWND hwndOwner)
{
    for (HWND hwnd = ::GetWindow(hWnd, GW_OWNER); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_OWNER))
        if (hwnd == hwndOwner)
            return TRUE;
    return FALSE;
}
} // namespace

BOOL CXTPToolBar::SetFloatingMode(BOOL bFloating, CWnd* pFrame)
{
    if (!GetSafeHwnd()) {
        CPoint ptFloat(100, 100);
        if (m_pDragContext && m_pDragContext->GetLastFloatPosition() != CPoint(0, 0))
            ptFloat = m_pDragContext->GetLastFloatPosition();
        const CXTPCommandBars* pCommandBars = GetCommandBars();
        const DWORD dwExStyle = pCommandBars && pCommandBars->IsLayoutRTL() ? WS_EX_LAYOUTRTL : 0;
        const LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
        if (!CreateEx(dwExStyle, lpszClass, m_strTitle, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | MFS_SYNCACTIVE,
                      CRect(ptFloat, ptFloat), pFrame, 0))
            return FALSE;
        if (m_bVisible)
            ShowWindow(SW_SHOWNA);
    }
    if (bFloating) {
        ::SetParent(m_hWnd, nullptr);
        ModifyStyle(WS_CHILD, WS_POPUP | MFS_SYNCACTIVE);
        ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pFrame ? pFrame->GetSafeHwnd() : nullptr));
    } else {
        ModifyStyle(WS_POPUP, WS_CHILD);
    }
    return TRUE;
}

void CXTPToolBar::Resize(const CRect& rc, UINT /*nHitTest*/)
{
    SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CXTPToolBar::OnNcCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (!CXTPCommandBar::OnNcCreate(lpCreateStruct))
        return FALSE;
    if (GetStyle() & MFS_SYNCACTIVE) {
        // A bar floated while its frame is inactive starts hidden like the others.
        CWnd* pTop = GetTopLevelParent();
        const HWND hwndTop = pTop ? pTop->GetSafeHwnd() : nullptr;
        const HWND hwndForeground = ::GetForegroundWindow();
        BOOL bActive = hwndTop && hwndForeground == hwndTop;
        if (!bActive && hwndTop && hwndForeground == ::GetLastActivePopup(hwndTop))
            bActive = ::SendMessageW(hwndForeground, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0;
        SendMessage(WM_FLOATSTATUS, bActive ? FS_ACTIVATE : FS_DEACTIVATE);
    }
    return TRUE;
}

LRESULT CXTPToolBar::OnFloatStatus(WPARAM wParam, LPARAM /*lParam*/)
{
    const DWORD dwStyle = GetStyle();
    const LRESULT lResult = (dwStyle & MFS_SYNCACTIVE) && (wParam & FS_SYNCACTIVE) ? 1 : 0;
    // The window decides, not the position: the owner sets the position only
    // after the floating window exists, which is told its state at creation.
    const BOOL bFloatingWindow = (dwStyle & MFS_SYNCACTIVE) && !(dwStyle & WS_CHILD);
    if (!bFloatingWindow || !IsVisible())
        return lResult;

    const CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars || pCommandBars->GetCommandBarsOptions()->bSyncFloatingBars) {
        if ((wParam & FS_DEACTIVATE) && !IsTopParentActive())
            SetWindowShown(m_hWnd, FALSE);
        if ((wParam & FS_ACTIVATE) && !(GetStyle() & WS_VISIBLE) && !m_bWaitingForFrame && IsFrameShownActive())
            SetWindowShown(m_hWnd, TRUE);
    }
    if (wParam & (FS_SHOW | FS_HIDE))
        SetWindowShown(m_hWnd, (wParam & FS_SHOW) != 0);
    if (wParam & (FS_ENABLE | FS_DISABLE))
        EnableWindow((wParam & FS_ENABLE) != 0);
    return lResult;
}

BOOL CXTPToolBar::IsFrameShownActive() const
{
    if (!IsTopParentActive())
        return FALSE;
    const HWND hwndForeground = ::GetForegroundWindow();
    return ::IsWindowVisible(hwndForeground) && !::IsIconic(hwndForeground);
}

void CXTPToolBar::OnFrameIdle()
{
    // Shown at the frame's activation, the bar would end up below the frame
    // (see KeepAboveFrame); by idle time the system has reordered them.
    if (m_bWaitingForFrame && IsFrameShownActive()) {
        m_bWaitingForFrame = FALSE;
        if (IsFloating() && IsVisible() && GetSafeHwnd() != nullptr)
            SetWindowShown(m_hWnd, TRUE);
    }
    KeepAboveFrame(FALSE);
}

void CXTPToolBar::KeepAboveFrame(BOOL bActivationChanged)
{
    // Wine, with no window manager (as in its virtual desktop), raises the X
    // window of the top-level window that takes the keyboard focus (itself or
    // a window in it) above all others, its own popups too, and adopts that
    // order when it handles the X server's notice of it, with no message to
    // the program. Windows keeps owned windows above their owner: a shown
    // floating bar found below its frame goes back just above it, and after a
    // change of the frame's activation (the focus moves with it; the notice
    // may still be on its way) it goes there on the screen too. Focus moves
    // inside the frame or its dialogs leave it be.
    if (!IsFloating() || GetSafeHwnd() == nullptr || !(GetStyle() & WS_VISIBLE))
        return;
    const HWND hwndFrame = ::GetWindow(m_hWnd, GW_OWNER);
    HWND hwnd = ::GetWindow(m_hWnd, GW_HWNDPREV);
    while (hwnd != nullptr && hwnd != hwndFrame)
        hwnd = ::GetWindow(hwnd, GW_HWNDPREV);
    const BOOL bBelowFrame = hwnd != nullptr;
    if (hwndFrame == nullptr || (!bActivationChanged && !bBelowFrame))
        return;
    // The frame's own windows over the frame, lowest first (topmost ones stay
    // where they are), and whether another program has one there.
    std::vector<HWND> ownAbove;
    BOOL bOtherAbove = FALSE;
    for (hwnd = ::GetWindow(hwndFrame, GW_HWNDPREV); hwnd != nullptr && !IsTopmost(hwnd);
         hwnd = ::GetWindow(hwnd, GW_HWNDPREV)) {
        if (hwnd == m_hWnd || !::IsWindowVisible(hwnd))
            continue;
        if (IsOwnedBy(hwnd, hwndFrame))
            ownAbove.push_back(hwnd);
        else
            bOtherAbove = TRUE;
    }
    constexpr UINT kFlags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    // Another program is in front, or has a window over the frame while the
    // frame's dialog is active: the bar goes no further than just above the
    // frame, under the windows over it, and only when it is below. (Over an
    // active frame such a window is only where the system has not yet
    // adopted the frame's raise.)
    if (!IsTopParentActive() || (bOtherAbove && ::GetActiveWindow() != hwndFrame)) {
        if (bBelowFrame) {
            HWND hwndAfter = ::GetWindow(hwndFrame, GW_HWNDPREV);
            ::SetWindowPos(m_hWnd, hwndAfter == nullptr || IsTopmost(hwndAfter) ? HWND_TOP : hwndAfter, 0, 0, 0, 0,
                           kFlags);
        }
        return;
    }
    // Wine tells the X server of a window's new place only when it is the
    // top one: the bar goes below the frame and then to the top, a move the X
    // server hears of, and the frame's own windows that were above the frame
    // (its dialog, other bars) go back over it in their order.
    ::SetWindowPos(m_hWnd, hwndFrame, 0, 0, 0, 0, kFlags);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, kFlags);
    for (const HWND hwndOwn : ownAbove)
        ::SetWindowPos(hwndOwn, HWND_TOP, 0, 0, 0, 0, kFlags);
}

void CXTPToolBar::KeepAboveFrameLater()
{
    if (GetSafeHwnd() != nullptr)
        PostMessage(WM_TIMER, XTP_TID_KEEP_ABOVE_FRAME, 0);
}

void CXTPToolBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == XTP_TID_KEEP_ABOVE_FRAME) {
        KeepAboveFrame(TRUE);
        return;
    }
    CXTPCommandBar::OnTimer(nIDEvent);
}

int CXTPToolBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    if (IsFloating() || IsCustomizeMode())
        return MA_NOACTIVATE;
    return CXTPCommandBar::OnMouseActivate(pDesktopWnd, nHitTest, message);
}

LRESULT CXTPToolBar::OnNcHitTest(CPoint point)
{
    if (!IsFloating())
        return CXTPCommandBar::OnNcHitTest(point);
    CRect rcInner;
    GetWindowRect(&rcInner);
    rcInner.DeflateRect(kSizingBorder, kSizingBorder);
    if (point.y < rcInner.top)
        return HTTOP;
    if (point.y >= rcInner.bottom)
        return HTBOTTOM;
    if (point.x < rcInner.left)
        return HTLEFT;
    if (point.x >= rcInner.right)
        return HTRIGHT;
    return CXTPCommandBar::OnNcHitTest(point);
}
