/*
 * Base for bars docked along an edge of a frame. During layout, OnSizeParent sizes the bar from
 * CalcFixedLayout, clamps it to the space left, positions it, and shrinks the layout rectangle for
 * the bars and view that follow. DelayShow only records a pending show or hide in m_nStateFlags,
 * which IsVisible already takes into account. OnIdleUpdateCmdUI applies that pending state and
 * then lets the subclass update its items through OnUpdateCmdUI. OnNcPaint draws the CBRS_BORDER_
 * lines and the non-client background.
 */
#include "CControlBar.h"

#include "CDC.h"
#include "CWindowDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

// Two lines of border on each side that a border style names.
int BorderX() { return 2 * ::GetSystemMetrics(SM_CXBORDER); }
// Each named side reserves twice the system border width, which matches the shadow line and the
// highlight line that DrawBorders paints.
int BorderY() { return 2 * ::GetSystemMetrics(SM_CYBORDER); }

} // namespace

CControlBar::CControlBar() = default;

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // Bars are drawn over their siblings' edges only where the layout puts them.
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

BOOL CControlBar::IsVisible() const
{
    // A pending hide wins over everything else. A pending show counts as visible even before the
    // window is actually shown.
    if (m_nStateFlags & delayHide)
        return FALSE;
    return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE) != 0;
}

void CControlBar::DelayShow(BOOL bShow)
{
    // Both pending flags are cleared first, and a new one is set only when the request differs
    // from the current window state. For example, DelayShow(TRUE) on a visible bar only cancels
    // any pending hide.
    m_nStateFlags &= ~(delayHide | delayShow);
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    if (bShow && !bVisible)
        m_nStateFlags |= delayShow;
    else if (!bShow && bVisible)
        m_nStateFlags |= delayHide;
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    // Setting the same style again does not call OnBarStyleChange.
    if (m_dwStyle == dwStyle)
        return;
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle;
    OnBarStyleChange(dwOld, dwStyle);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += BorderX();
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += BorderY();
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= BorderX();
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= BorderY();
    // The border widths run along the bar's length.
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CSize size;
    // 32767 means "as long as possible"; OnSizeParent clamps it to the space available. For
    // example, a stretched horizontal bar in an 800x600 area gets 800x0 from this base version.
    size.cx = bStretch && bHorz ? 32767 : 0;
    size.cy = bStretch && !bHorz ? 32767 : 0;
    return size;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A hidden bar, or one with no alignment bit, takes no space in the layout.
    if (!IsVisible() || (m_dwStyle & CBRS_ALIGN_ANY) == 0)
        return 0;
    CRect rect(pLayout->rect);
    const CSize sizeAvail = rect.Size();
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    // Clamping keeps the bar from taking more than what remains after the bars laid out before it.
    size.cx = std::min(size.cx, sizeAvail.cx);
    size.cy = std::min(size.cy, sizeAvail.cy);
    if (bHorz) {
        // Horizontal bars stack, so their heights add up, while the total width is only the widest
        // bar. Vertical bars below do the same with the axes swapped.
        pLayout->sizeTotal.cy += size.cy;
        pLayout->sizeTotal.cx = std::max(pLayout->sizeTotal.cx, size.cx);
        // A top bar keeps rect.top at the current layout top and moves the layout top down. Any
        // other horizontal alignment puts the bar at the bottom of the area and moves the layout
        // bottom up.
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            pLayout->rect.top += size.cy;
        } else {
            rect.top = rect.bottom - size.cy;
            pLayout->rect.bottom -= size.cy;
        }
    } else {
        pLayout->sizeTotal.cx += size.cx;
        pLayout->sizeTotal.cy = std::max(pLayout->sizeTotal.cy, size.cy);
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            pLayout->rect.left += size.cx;
        } else {
            rect.left = rect.right - size.cx;
            pLayout->rect.right -= size.cx;
        }
    }
    rect.right = rect.left + size.cx;
    rect.bottom = rect.top + size.cy;
    // The bar's own rectangle goes to AfxRepositionWindow, while pLayout->rect now holds what is
    // left for the rest of the layout.
    AfxRepositionWindow(pLayout, m_hWnd, &rect);
    return 0;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    // Straight to the default handling: a common control underneath may not
    // answer this message the way a bar needs.
    ::DefWindowProcW(m_hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(lpWndPos));
    // Only a size change matters here, and only when the bar draws borders. The frame is redrawn
    // only if the new size really differs from the current window rectangle.
    if ((lpWndPos->flags & SWP_NOSIZE) || (m_dwStyle & CBRS_BORDER_ANY) == 0)
        return;
    // The border lines move with a new size.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    if (rcWindow.Width() != lpWndPos->cx || rcWindow.Height() != lpWndPos->cy)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) const
{
    const COLORREF clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF clrHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const int cx = ::GetSystemMetrics(SM_CXBORDER);
    const int cy = ::GetSystemMetrics(SM_CYBORDER);
    // An etched line on each named side: shadow outside, highlight inside.
    if (m_dwStyle & CBRS_BORDER_LEFT) {
        // Each side gets two lines: shadow on the outer line and highlight on the inner one. Left
        // and top start at the edge, while right and bottom start 2 * cx or 2 * cy inside it.
        pDC->FillSolidRect(rect.left, rect.top, cx, rect.Height(), clrShadow);
        pDC->FillSolidRect(rect.left + cx, rect.top, cx, rect.Height(), clrHilite);
    }
    if (m_dwStyle & CBRS_BORDER_TOP) {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width(), cy, clrShadow);
        pDC->FillSolidRect(rect.left, rect.top + cy, rect.Width(), cy, clrHilite);
    }
    if (m_dwStyle & CBRS_BORDER_RIGHT) {
        pDC->FillSolidRect(rect.right - 2 * cx, rect.top, cx, rect.Height(), clrShadow);
        pDC->FillSolidRect(rect.right - cx, rect.top, cx, rect.Height(), clrHilite);
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM) {
        pDC->FillSolidRect(rect.left, rect.bottom - 2 * cy, rect.Width(), cy, clrShadow);
        pDC->FillSolidRect(rect.left, rect.bottom - cy, rect.Width(), cy, clrHilite);
    }
    // The rectangle is shrunk only after all the lines are drawn, so every line spans the full
    // original rectangle. The caller gets back the area inside the borders.
    if (m_dwStyle & CBRS_BORDER_LEFT)
        rect.left += 2 * cx;
    if (m_dwStyle & CBRS_BORDER_TOP)
        rect.top += 2 * cy;
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        rect.right -= 2 * cx;
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        rect.bottom -= 2 * cy;
}

void CControlBar::EraseNonClient()
{
    // A window DC has its origin at the window's top-left corner. The client rectangle is moved
    // into that space and excluded, so that nothing here paints over the client area.
    CWindowDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    ScreenToClient(&rcWindow);
    rcClient.OffsetRect(-rcWindow.left, -rcWindow.top);
    dc.ExcludeClipRect(&rcClient);
    // rcWindow now spans the whole window from 0,0. DrawBorders shrinks it to the inside of the
    // border lines, and clipping to it lets WM_ERASEBKGND fill only the non-client area between
    // the borders and the client area.
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    DrawBorders(&dc, rcWindow);
    dc.IntersectClipRect(&rcWindow);
    SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
}

void CControlBar::OnNcPaint()
{
    EraseNonClient();
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    const BOOL bVisible = (GetStyle() & WS_VISIBLE) != 0;
    UINT swpFlags = 0;
    if ((m_nStateFlags & delayHide) && bVisible)
        swpFlags = SWP_HIDEWINDOW;
    else if ((m_nStateFlags & delayShow) && !bVisible)
        swpFlags = SWP_SHOWWINDOW;
    // Pending flags are cleared whether or not a change was needed, so each request is applied at
    // most once.
    m_nStateFlags &= ~(delayShow | delayHide);
    if (swpFlags != 0)
        SetWindowPos(nullptr, 0, 0, 0, 0, swpFlags | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A bar that is still hidden after this step skips the item update.
    if ((GetStyle() & WS_VISIBLE) == 0)
        return 0;
    // Commands are routed through the owner when it is a frame, otherwise through the bar's parent
    // frame. If neither exists, no update happens.
    auto* pTarget = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
    if (pTarget == nullptr)
        pTarget = GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}
