// The popup menu's layout: its rows of controls, collapsed commands and the
// expand item, the scrolled window of a popup taller than the work area, and
// its drawing.
#include "CXTPPopupBar.h"

#include "CXTObjectSelector.h"
#include "CXTPColorManager.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupExpandButton.h"
#include "CXTPShortcutManager.h"
#include "CXTPToolTipContext.h"

#include <algorithm>

namespace {

// The height of each scroll area of a scrolling popup.
const int kScrollArea = 16;
// The smallest width and height of a popup's controls.
const int kMinPopupSize = 22;
// Hide flags that leave a command collapsible: collapsed or scrolled away.
const DWORD kCollapseFlags = xtpHideExpand | xtpHideScroll;

// Sets the flag for its own lifetime and restores the previous value on exit, so nested locks
// unwind correctly. UpdateLocation tests this flag to skip re-placement during a layout.
class LayoutLock {
public:
    explicit LayoutLock(BOOL& bLock) : m_bLock(bLock), m_bOld(bLock) { m_bLock = TRUE; }
    ~LayoutLock() { m_bLock = m_bOld; }
    LayoutLock(const LayoutLock&) = delete;
    LayoutLock& operator=(const LayoutLock&) = delete;

private:
    BOOL& m_bLock;
    BOOL m_bOld;
};

} // namespace

// Adds two heights to the theme borders: the tear-off gripper above and, when commands are
// collapsed, the expand item below. Both are measured through the draw calls with drawing turned
// off.
CRect CXTPPopupBar::GetControlBorders(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CRect rcBorders = pPaintManager->GetCommandBarBorders(this);
    if (m_bTearOffPopup)
        rcBorders.top += pPaintManager->DrawTearOffGripper(pDC, CRect(0, 0, 0, 0), FALSE, FALSE).cy;
    if (m_bCollapsed) {
        if (CXTPControl* pExpand = m_pControls->FindControl(XTP_ID_POPUPBAR_EXPAND))
            rcBorders.bottom += pPaintManager->DrawSpecialControl(pDC, xtpButtonExpandMenu, pExpand, this, FALSE,
                                                                  nullptr).cy;
    }
    return rcBorders;
}

// Works in two passes. The first marks a control collapsed when full menus are off, its only hide
// reasons are collapse or scroll, and the command bars report it hidden; it also notes whether any
// other such control remains. The second pass sets or clears xtpHideExpand on every control.
void CXTPPopupBar::HideCollapsed()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPCommandBarsOptions* pOptions = pCommandBars ? pCommandBars->GetCommandBarsOptions() : nullptr;
    BOOL bOrdinary = FALSE;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        const BOOL bOnlyCollapse = (pControl->GetHideFlags() & ~kCollapseFlags) == 0;
        if (pOptions && !pOptions->bAlwaysShowFullMenus && bOnlyCollapse &&
            pCommandBars->IsControlHidden(pControl)) {
            pControl->SetCollapsed(TRUE);
            continue;
        }
        pControl->SetCollapsed(FALSE);
        if (bOnlyCollapse && pControl->GetID() != XTP_ID_POPUPBAR_EXPAND)
            bOrdinary = TRUE;
    }
    // With no options, or with full menus always shown, the popup counts as expanded.
    if (!pOptions || pOptions->bAlwaysShowFullMenus)
        m_bExpanded = TRUE;

    // A popup whose items are all hidden commands shows them all.
    m_bCollapsed = FALSE;
    // Example: with three items that are all hidden commands, bOrdinary stays false and nothing
    // collapses; add one ordinary item and those three get xtpHideExpand while m_bCollapsed is
    // set.
    const BOOL bCollapse = !m_bExpanded && bOrdinary;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        // The expand flag is removed from every control before it is applied again, so an expanded
        // popup shows all of them.
        DWORD dwHide = pControl->GetHideFlags() & ~static_cast<DWORD>(xtpHideExpand);
        if (bCollapse && pControl->GetCollapsed()) {
            dwHide |= xtpHideExpand;
            m_bCollapsed = TRUE;
        }
        pControl->SetHideFlags(dwHide);
    }
}

// Measures each visible control as a row in the command bar font, caps widths at a third of the
// primary work area's right edge, then widens every row to the widest, which is at least
// kMinPopupSize. Returns the full window size including borders.
CSize CXTPPopupBar::CalcDockingLayout(int /*nLength*/, DWORD /*dwMode*/)
{
    // With the lock held, a re-placement requested during the layout is skipped.
    LayoutLock lock(m_bLockLayout);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTObjectSelector font(&dc, pPaintManager->GetCommandBarFont(this));
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);

    // The special lists put their entries in place for this layout.
    for (int i = m_pControls->GetCount() - 1; i >= 0; i--)
        m_pControls->GetAt(i)->OnCalcDynamicSize(0);
    HideCollapsed();
    // The expand item is created once and kept. It is left out of the row pass below and then
    // placed under the rows.
    CXTPControl* pExpand = m_pControls->FindControl(XTP_ID_POPUPBAR_EXPAND);
    if (m_bCollapsed && !pExpand) {
        pExpand = m_pControls->AddControl(new CXTPPopupExpandButton, XTP_ID_POPUPBAR_EXPAND, nullptr, -1, TRUE);
        pExpand->SetCollapsed(FALSE);
    }
    if (pExpand)
        pExpand->SetHideFlags(pExpand->GetHideFlags() | xtpHideGeneric);

    const CRect rcPaintBorders = pPaintManager->GetCommandBarBorders(this);
    const CRect rcBorders = GetControlBorders(&dc);
    const int nSeparator = pPaintManager->DrawCommandBarSeparator(&dc, this, nullptr, FALSE).cy;
    UpdateShortcuts();

    int y = rcBorders.top;
    int nWidest = 0;
    BOOL bFirst = TRUE;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        // Scroll hiding from an earlier scrolled layout is removed, so every row is measured
        // again.
        pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(xtpHideScroll));
        if (!pControl->IsVisible())
            continue;
        // A separator goes above a group start unless it is the first shown row.
        if (pControl->GetBeginGroup() && !bFirst)
            y += nSeparator;
        bFirst = FALSE;
        CXTObjectSelector controlFont(&dc, pPaintManager->GetCommandBarFont(this, pControl->GetDefaultItem()));
        CSize sz = pControl->GetSize(&dc);
        // Example: with a work area whose right edge is 1920, rows wider than 640 are cut to 640.
        sz.cx = std::min(sz.cx, static_cast<LONG>(rcWork.right / 3));
        pControl->SetRect(CRect(rcBorders.left, y, rcBorders.left + sz.cx, y + sz.cy));
        y += sz.cy;
        nWidest = std::max(nWidest, static_cast<int>(sz.cx));
    }
    nWidest = std::max(nWidest, kMinPopupSize);
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        CRect rc = pControl->GetRect();
        rc.right = rc.left + nWidest;
        pControl->SetRect(rc);
    }
    if (pExpand && m_bCollapsed) {
        pExpand->SetHideFlags(pExpand->GetHideFlags() & ~static_cast<DWORD>(xtpHideGeneric));
        // The expand row's height is the extra bottom border that GetControlBorders added for it.
        const int nHeight = rcBorders.bottom - rcPaintBorders.bottom;
        pExpand->SetRect(CRect(rcBorders.left, y, rcBorders.left + nWidest, y + nHeight));
    }
    m_rcTearOffGripper = CRect(rcBorders.left, rcPaintBorders.top, rcBorders.left + nWidest, rcBorders.top);
    // An empty popup still gets one minimum-height row.
    if (bFirst)
        y = rcBorders.top + kMinPopupSize;
    return CSize(rcBorders.left + nWidest + rcBorders.right, y + rcBorders.bottom);
}

// Keeps m_nFirstShown and fills downward, or with bFromBottom walks up from m_nEndIndex to find
// the first shown item. Items outside that range get xtpHideScroll and the rest are stacked.
// Heights and widths come from the rectangles CalcDockingLayout set, so that must run first.
void CXTPPopupBar::LayoutScrolled(int nHeight, BOOL bFromBottom, BOOL bRedraw)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    const CRect rcPaintBorders = pPaintManager->GetCommandBarBorders(this);
    const CRect rcBorders = GetControlBorders(&dc);
    const int nSeparator = pPaintManager->DrawCommandBarSeparator(&dc, this, nullptr, FALSE).cy;
    const int nCount = m_pControls->GetCount();

    // The controls that take part: visible but for the scroll; the expand item stays below.
    auto IsScrollItem = [this](int i) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        return pControl->GetID() != XTP_ID_POPUPBAR_EXPAND &&
               (pControl->GetHideFlags() & ~static_cast<DWORD>(xtpHideScroll)) == 0;
    };
    auto HasItemFrom = [&](int nFrom) {
        for (int i = nFrom; i < nCount; i++)
            if (IsScrollItem(i))
                return TRUE;
        return FALSE;
    };
    auto HasItemBefore = [&](int nTo) {
        for (int i = 0; i < nTo; i++)
            if (IsScrollItem(i))
                return TRUE;
        return FALSE;
    };
    // The height of item i with the separator above it (none for the first shown).
    auto ItemHeight = [&](int i, BOOL bFirstShown) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        return pControl->GetRect().Height() + (pControl->GetBeginGroup() && !bFirstShown ? nSeparator : 0);
    };
    // How far items from nFirst fit below yTop and above yLimit: the end index.
    auto FitFrom = [&](int nFirst, int yTop, int yLimit) {
        int y = yTop;
        BOOL bFirstShown = TRUE;
        for (int i = nFirst; i < nCount; i++) {
            if (!IsScrollItem(i))
                continue;
            y += ItemHeight(i, bFirstShown);
            if (y > yLimit)
                return i;
            bFirstShown = FALSE;
        }
        return nCount;
    };

    const int yBottom = nHeight - rcBorders.bottom;
    if (bFromBottom) {
        // Upwards from the end index while the tops stay below the upper area.
        const int nEnd = std::min(m_nEndIndex, nCount);
        // The lower scroll area is reserved only when items follow the end index.
        const int yLimit = yBottom - (HasItemFrom(nEnd) ? kScrollArea : 0);
        int y = yLimit;
        int nFirst = nEnd;
        for (int i = nEnd - 1; i >= 0; i--) {
            if (!IsScrollItem(i))
                continue;
            const int nItem = m_pControls->GetAt(i)->GetRect().Height();
            // Stops when the next item would reach into the upper scroll area, unless no items lie
            // before it, since then no upper area is needed.
            if (y - nItem < rcBorders.top + kScrollArea && HasItemBefore(i))
                break;
            y -= nItem;
            nFirst = i;
            if (m_pControls->GetAt(i)->GetBeginGroup())
                y -= nSeparator;
        }
        m_nFirstShown = nFirst;
    }
    // A first index of 1 is taken as 0, so the list is shown from its start.
    if (m_nFirstShown == 1)
        m_nFirstShown = 0;
    const BOOL bUpper = HasItemBefore(m_nFirstShown);
    const int yTop = rcBorders.top + (bUpper ? kScrollArea : 0);
    // First fits without a lower area, then refits leaving room for it if items remain. Example:
    // yTop 20, yBottom 300, 20-pixel rows from index 0 give end index 14; if more follow, the
    // refit to 284 gives 13.
    m_nEndIndex = FitFrom(m_nFirstShown, yTop, yBottom);
    if (m_nEndIndex < nCount && HasItemFrom(m_nEndIndex))
        m_nEndIndex = FitFrom(m_nFirstShown, yTop, yBottom - kScrollArea);
    const BOOL bLower = HasItemFrom(m_nEndIndex);

    int y = yTop;
    int nWidth = 0;
    BOOL bFirstShown = TRUE;
    for (int i = 0; i < nCount; i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!IsScrollItem(i))
            continue;
        // The widths of all scroll items count, shown or not, so the scroll areas span the widest
        // row.
        nWidth = std::max(nWidth, pControl->GetRect().Width());
        if (i < m_nFirstShown || i >= m_nEndIndex) {
            pControl->SetHideFlags(pControl->GetHideFlags() | xtpHideScroll);
            continue;
        }
        pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(xtpHideScroll));
        if (pControl->GetBeginGroup() && !bFirstShown)
            y += nSeparator;
        bFirstShown = FALSE;
        const int h = pControl->GetRect().Height();
        pControl->SetRect(CRect(rcBorders.left, y, rcBorders.left + pControl->GetRect().Width(), y + h));
        y += h;
    }
    m_rcScrollUp = bUpper ? CRect(rcBorders.left, rcBorders.top, rcBorders.left + nWidth, rcBorders.top + kScrollArea)
                          : CRect(0, 0, 0, 0);
    m_rcScrollDown = bLower ? CRect(rcBorders.left, yBottom - kScrollArea, rcBorders.left + nWidth, yBottom)
                            : CRect(0, 0, 0, 0);
    // The expand item sits below the shown rows, between the lower limit and the paint border.
    if (CXTPControl* pExpand = m_pControls->FindControl(XTP_ID_POPUPBAR_EXPAND); pExpand && m_bCollapsed)
        pExpand->SetRect(CRect(rcBorders.left, yBottom, rcBorders.left + nWidth,
                               nHeight - rcPaintBorders.bottom));
    m_rcTearOffGripper = CRect(rcBorders.left, rcPaintBorders.top, rcBorders.left + nWidth, rcBorders.top);
    if (bRedraw && GetSafeHwnd())
        Invalidate(FALSE);
}

void CXTPPopupBar::ExpandBar()
{
    // Does nothing when the popup is already expanded or nothing is collapsed.
    if (m_bExpanded || !m_bCollapsed)
        return;
    if (m_pToolTipContext)
        m_pToolTipContext->CancelToolTips();
    m_bAnimateOnPlacement = TRUE;
    m_bExpanded = TRUE;
    // The selection is cleared because the rows move in the relayout that follows; that relayout
    // re-places the popup and animates the added rows.
    SetSelected(-1);
    OnRecalcLayout();
    CXTPMouseTracker::GetThreadTracker()->SetMenusExpanded(TRUE);
}

void CXTPPopupBar::UpdateShortcuts()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Runs only when shortcuts in menus are enabled and a shortcut manager exists.
    if (!pCommandBars || !pCommandBars->GetCommandBarsOptions()->bShowShortcutsInMenus)
        return;
    CXTPShortcutManager* pShortcutManager = pCommandBars->GetShortcutManager();
    if (!pShortcutManager)
        return;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        if (!pControl->IsVisible() || pControl->GetID() == 0)
            continue;
        CString strShortcut = pControl->GetShortcutText();
        // The current text is passed in and replaced only when the manager finds a default
        // accelerator; controls without an id are skipped above.
        if (pShortcutManager->FindDefaultAccelerator(static_cast<UINT>(pControl->GetID()), strShortcut))
            pControl->SetShortcutTextAuto(strShortcut);
    }
}

// Draws the controls through the base class, then the scroll arrows and the tear-off gripper on
// top of them.
void CXTPPopupBar::DrawCommandBar(CDC* pDC)
{
    CXTPCommandBar::DrawCommandBar(pDC);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (m_bScrolling) {
        const COLORREF clr = GetColorManager()->GetColor(COLOR_BTNTEXT);
        if (!m_rcScrollDown.IsRectEmpty()) {
            // Example: a lower area centred at (50,300) gets a downward triangle with corners
            // (47,299), (53,299) and (50,302).
            const CPoint pt = m_rcScrollDown.CenterPoint();
            pPaintManager->Triangle(pDC, CPoint(pt.x - 3, pt.y - 1), CPoint(pt.x + 3, pt.y - 1), CPoint(pt.x, pt.y + 2),
                                    clr);
        }
        if (!m_rcScrollUp.IsRectEmpty()) {
            const CPoint pt = m_rcScrollUp.CenterPoint();
            pPaintManager->Triangle(pDC, CPoint(pt.x - 3, pt.y + 1), CPoint(pt.x + 3, pt.y + 1), CPoint(pt.x, pt.y - 2),
                                    clr);
        }
    }
    // The gripper is drawn only when the popup has controls.
    if (m_bTearOffPopup && m_pControls->GetCount() > 0)
        pPaintManager->DrawTearOffGripper(pDC, m_rcTearOffGripper, m_bTearOffSelected, TRUE);
}
