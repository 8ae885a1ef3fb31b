// The dialog bar's sizes (a client size plus the margins and the caption),
// the places of its caption controls, its sizing borders and the resizing
// that a border drag asks for.
#include "CXTPDialogBar.h"

#include "CXTObjectSelector.h"
#include "CXTPCommandBars.h"
#include "CXTPControls.h"
#include "CXTPDialogBarTitle.h"
#include "CXTPDockBar.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"
#include "MeasuringDC.h"

#include <algorithm>

namespace {
// This far inside the bar's edge a click sizes it.
constexpr int kSizingBorder = 3;
// The caption controls' side.
constexpr int kCaptionControl = 16;
// No length limits the floating size.
constexpr int kUnlimited = 32000;
} // namespace

// A floating bar ignores nLength and passes kUnlimited, so the min clamps in CalcSize never
// shorten it.
CSize CXTPDialogBar::CalcDockingLayout(int /*nLength*/, DWORD dwMode)
{
    return CalcSize(kUnlimited, dwMode, m_szFloatingClient);
}

CSize CXTPDialogBar::CalcDynamicLayout(int nLength, DWORD dwMode, int /*nWidth*/)
{
    return CalcSize(nLength, dwMode, m_szDockingClient);
}

// Worked example: a client of 200 by 200 and margins of 3 give 206 by 206. A caption 20 high makes
// it 206 by 226 and sets m_nClientTop to 23.
CSize CXTPDialogBar::CalcSize(int nLength, DWORD dwMode, CSize szClient)
{
    CSize sz(szClient.cx + m_rcMargins.left + m_rcMargins.right, szClient.cy + m_rcMargins.top + m_rcMargins.bottom);
    // m_nClientTop is a side effect that PlaceChild, IsPointInBar and Resize read later.
    m_nClientTop = m_rcMargins.top;
    CSize szCaption(0, 0);
    if (m_bCaptionVisible) {
        CXTPPaintManager* pPaintManager = GetPaintManager();
        MeasuringDC measuring;
        CDC& dc = measuring.Get();
        CXTObjectSelector font(&dc, pPaintManager->GetCommandBarFont(this));
        // The gripper is measured on a measuring DC and only its size is used: cx becomes the
        // title's offset from the left margin and cy the caption's height.
        szCaption = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE);
        sz.cy += szCaption.cy;
        m_nClientTop = m_rcMargins.top + szCaption.cy;
    }
    // Without a caption the bar keeps its client size whatever the row.
    if (!m_bCaptionVisible)
        return sz;
    // The docked bar fits its row: stretched it fills it, and it is never longer.
    if (dwMode & LM_STRETCH) {
        // A stretched bar grows to the row. For example, in a horizontal row of 500 a 206-wide bar
        // becomes 500 wide.
        if (dwMode & LM_VERTDOCK)
            sz.cy = std::max<LONG>(sz.cy, nLength);
        else
            sz.cx = std::max<LONG>(sz.cx, nLength);
    }
    // The row's length also caps the bar, even below the minimal client size. In a row of 150 with
    // LM_HORZ, cx becomes 150 and the child gets narrower.
    if (dwMode & LM_HORZ)
        sz.cx = std::min<LONG>(sz.cx, nLength);
    else
        sz.cy = std::min<LONG>(sz.cy, nLength);
    // The controls are placed from the final fitted size, so a cut bar moves the close button
    // inward.
    PlaceCaptionControls(sz, szCaption.cx, szCaption.cy);
    return sz;
}

void CXTPDialogBar::PlaceCaptionControls(CSize szBar, int nLeading, int nCaptionHeight)
{
    // The controls are centred on the caption. A top margin of 3 and a caption of 20 give a middle
    // of 13, so the 16-pixel controls span 5 to 21.
    const int nMiddle = m_rcMargins.top + nCaptionHeight / 2;
    int nRight = szBar.cx - m_rcMargins.right;
    // The close button sits at the right. A bar 206 wide gives nRight of 203, so the close button
    // spans 187 to 203 and the title ends at 187.
    if (m_bCloseable) {
        CXTPControl* pClose = EnsureCaptionControl(XTP_ID_DIALOGBAR_CLOSE);
        pClose->SetHideFlags(0);
        pClose->SetRect(CRect(nRight - kCaptionControl, nMiddle - kCaptionControl / 2, nRight,
                              nMiddle + kCaptionControl / 2));
        nRight -= kCaptionControl;
    } else if (CXTPControl* pClose = m_pControls->FindControl(XTP_ID_DIALOGBAR_CLOSE)) {
        // The button is hidden rather than removed, so making the bar closeable again reuses it.
        pClose->SetHideFlags(xtpHideGeneric);
    }
    auto* pTitle = static_cast<CXTPDialogBarTitle*>(EnsureCaptionControl(XTP_ID_DIALOGBAR_TITLE));
    pTitle->SetRect(CRect(m_rcMargins.left + nLeading, nMiddle - kCaptionControl / 2, nRight,
                          nMiddle + kCaptionControl / 2));
    // The title opens the popup only when the popup is enabled and holds controls. The command bar
    // is reassigned only when that state changes, not on every layout.
    const BOOL bPopup = m_bCaptionPopup && m_pPopupBar->GetControls()->GetCount() > 0;
    if (bPopup != (pTitle->GetCommandBar() != nullptr))
        pTitle->SetCommandBar(bPopup ? m_pPopupBar : nullptr);
    // An empty caption shows the bar's own title.
    pTitle->SetCaption(m_strCaption.IsEmpty() ? m_strTitle : m_strCaption);
}

int CXTPDialogBar::IsPointInBar(CPoint point) const
{
    if (!GetSafeHwnd())
        return -2;
    CRect rc;
    GetWindowRect(&rc);
    // The band from the window's top down to m_nClientTop (the top margin plus the caption) counts
    // as the bar. Everywhere else returns -2, so the bar is ignored over the child.
    rc.bottom = rc.top + m_nClientTop;
    return rc.PtInRect(point) ? 1 : -2;
}

void CXTPDialogBar::RestoreClientSizes(CSize szDocking, CSize szFloating)
{
    // A stored length is accepted only between the minimum and kUnlimited. With a minimum of 50,
    // 30 keeps the bar's own length, 300 is taken, and 40000 keeps the bar's own length.
    const auto checked = [](LONG stored, LONG minimum, LONG own) {
        return stored >= minimum && stored <= kUnlimited ? stored : own;
    };
    m_szDockingClient = CSize(checked(szDocking.cx, m_szMinClient.cx, m_szDockingClient.cx),
                              checked(szDocking.cy, m_szMinClient.cy, m_szDockingClient.cy));
    m_szFloatingClient = CSize(checked(szFloating.cx, m_szMinClient.cx, m_szFloatingClient.cx),
                               checked(szFloating.cy, m_szMinClient.cy, m_szFloatingClient.cy));
}

void CXTPDialogBar::Resize(const CRect& rc, UINT nHitTest)
{
    // The proposed window rectangle is turned back into a client size. For example, 250 by 300
    // with margins of 3 and m_nClientTop of 23 gives 244 by 274.
    const CSize szClient(rc.Width() - m_rcMargins.left - m_rcMargins.right,
                         rc.Height() - m_nClientTop - m_rcMargins.bottom);
    const BOOL bWidth = nHitTest == HTLEFT || nHitTest == HTRIGHT;
    // A floating bar needs both lengths to meet the minimum. Otherwise the whole drag step is
    // refused and the window stays where it is.
    if (IsFloating()) {
        if (szClient.cx < m_szMinClient.cx || szClient.cy < m_szMinClient.cy)
            return;
        m_szFloatingClient = szClient;
        // Committing the layout first updates m_nClientTop and the caption controls before the
        // window moves; OnSize then places the child.
        CalcDockingLayout(kUnlimited, LM_COMMIT | LM_HORZ);
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate(FALSE);
        return;
    }
    // Docked, only the side the border moves counts: the row may have cut the other.
    if (bWidth ? szClient.cx < m_szMinClient.cx : szClient.cy < m_szMinClient.cy)
        return;
    (bWidth ? m_szDockingClient.cx : m_szDockingClient.cy) = bWidth ? szClient.cx : szClient.cy;
    // The new docking size takes effect through a full relayout of the bars.
    OnRecalcLayout();
}

LRESULT CXTPDialogBar::OnNcHitTest(CPoint point)
{
    if (!m_bResizable)
        return CXTPToolBar::OnNcHitTest(point);
    CRect rcInner;
    GetWindowRect(&rcInner);
    // The outer 3 pixels of the window rectangle are the sizing border.
    rcInner.DeflateRect(kSizingBorder, kSizingBorder);
    if (IsFloating()) {
        // nSide is 1 in the left band, 2 in the right band and 0 between them, so corners combine
        // a side with the top or bottom band.
        const UINT nSide = point.x < rcInner.left ? 1 : point.x >= rcInner.right ? 2 : 0;
        if (point.y < rcInner.top)
            return nSide == 1 ? HTTOPLEFT : nSide == 2 ? HTTOPRIGHT : HTTOP;
        if (point.y >= rcInner.bottom)
            return nSide == 1 ? HTBOTTOMLEFT : nSide == 2 ? HTBOTTOMRIGHT : HTBOTTOM;
        if (nSide == 1)
            return HTLEFT;
        if (nSide == 2)
            return HTRIGHT;
        // The interior gets the toolbar's usual hit codes.
        return CXTPToolBar::OnNcHitTest(point);
    }
    const LRESULT nHit = DockedBorderHit(point, rcInner);
    return nHit != HTNOWHERE ? nHit : CXTPToolBar::OnNcHitTest(point);
}

LRESULT CXTPDialogBar::DockedBorderHit(CPoint point, const CRect& rcInner) const
{
    // A docked bar takes its side from its dock bar; without one it uses its own position.
    const int nDock = m_pDockBar ? m_pDockBar->GetPosition() : GetPosition();
    const BOOL bOwnRow = (m_dwFlags & xtpFlagStretched) != 0;
    const BOOL bHorizontalDock = nDock == xtpBarTop || nDock == xtpBarBottom;
    // A bar docked at the bottom grows from its top edge. Other docks offer the bottom edge,
    // unless the bar has a row of its own in a vertical dock.
    if (nDock == xtpBarBottom) {
        if (point.y < rcInner.top)
            return HTTOP;
    } else if (point.y >= rcInner.bottom && !(bOwnRow && !bHorizontalDock)) {
        return HTBOTTOM;
    }
    // The right edge sizes the bar except when it is docked right or has its own row in a
    // horizontal dock. A right-docked bar sizes from its left edge instead.
    if (point.x >= rcInner.right && nDock != xtpBarRight && !(bOwnRow && bHorizontalDock))
        return HTRIGHT;
    if (nDock == xtpBarRight && point.x < rcInner.left)
        return HTLEFT;
    return HTNOWHERE;
}
