// The toolbar's sizes: floating (with its caption buttons), docked (with the
// overflow button), and its part of a plain parent's layout.
#include "CXTPToolBar.h"

#include "CXTObjectSelector.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPPaintManager.h"
#include "CXTPToolBarCloseButton.h"
#include "CXTPToolBarExpandButton.h"
#include "MeasuringDC.h"

#include <algorithm>

namespace {
// Room the overflow button takes at the end of a docked bar.
constexpr int kExpandButtonRoom = 11;
// Border around a floating bar's controls (the caption adds to the top).
constexpr int kFloatingBorder = 3;

// Keeps a control out of a measurement and gives it back its hide flags.
class HiddenWhileMeasuring {
public:
    // Saves the control's current hide flags, then adds xtpHideGeneric so the control takes no
    // room in the measurement. A null control is allowed, and every member then does nothing.
    explicit HiddenWhileMeasuring(CXTPControl* pControl)
        : m_pControl(pControl), m_dwHideFlags(pControl ? pControl->GetHideFlags() : 0)
    {
        if (m_pControl)
            m_pControl->SetHideFlags(m_dwHideFlags | xtpHideGeneric);
    }
    // Puts the saved flags back, unless Place has already taken the control over.
    ~HiddenWhileMeasuring() { Restore(); }
    HiddenWhileMeasuring(const HiddenWhileMeasuring&) = delete;
    HiddenWhileMeasuring& operator=(const HiddenWhileMeasuring&) = delete;

    // Shows the control placed at rc (or keeps it hidden) instead of restoring it.
    void Place(const CRect* pRect)
    {
        if (!m_pControl)
            return;
        if (pRect) {
            // Clears only the generic and wrap bits from the saved flags, so any other hide reason
            // the control had before measuring still applies.
            m_pControl->SetHideFlags(m_dwHideFlags & ~static_cast<DWORD>(xtpHideGeneric | xtpHideWrap));
            m_pControl->SetRect(*pRect);
        }
        // Dropping the pointer makes the destructor's Restore do nothing. A placed control keeps
        // its new flags and rectangle; with a null rect the control stays hidden by the
        // xtpHideGeneric bit the constructor added.
        m_pControl = nullptr;
    }
    void Restore()
    {
        if (m_pControl)
            m_pControl->SetHideFlags(m_dwHideFlags);
        m_pControl = nullptr;
    }

private:
    // Null once Place or Restore has run.
    CXTPControl* m_pControl;
    // The flags as they were before measuring.
    DWORD m_dwHideFlags;
};

// Without a command bars object, the overflow button counts as always shown.
BOOL IsExpandButtonAlways(const CXTPCommandBars* pCommandBars)
{
    return !pCommandBars || pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways;
}
} // namespace

// Returns the bar's control with this id, creating it when absent. XTP_ID_TOOLBAR_HIDE gives a
// close button, and every other id gives an expand button.
CXTPControl* CXTPToolBar::EnsureSpecialControl(int nId)
{
    if (CXTPControl* pControl = m_pControls->FindControl(nId))
        return pControl;
    CXTPControl* pControl = nId == XTP_ID_TOOLBAR_HIDE ? static_cast<CXTPControl*>(new CXTPToolBarCloseButton())
                                                        : new CXTPToolBarExpandButton();
    return m_pControls->AddControl(pControl, nId, nullptr, -1, TRUE);
}

// Lays out a floating bar. The gripper height h sizes the caption row and the square caption
// buttons. The controls are measured below it, with a border of kFloatingBorder on three sides and
// h + 4 on top, while both caption buttons are hidden so they take no room among the controls. On
// commit the buttons go into the caption row from the right edge leftwards: with sz.cx = 200 and h
// = 16 the close button gets (181, 3, 197, 19) and the expand button gets (165, 3, 181, 19).
CSize CXTPToolBar::CalcDockingLayout(int nLength, DWORD dwMode)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    MeasuringDC measuring;
    CDC& dc = measuring.Get();
    CXTObjectSelector font(&dc, pPaintManager->GetCommandBarFont(this));
    const int h = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE).cy;

    CXTPControl* pClose = m_pControls->FindControl(XTP_ID_TOOLBAR_HIDE);
    // The close button is created only for a closeable floating bar that is not a menu bar. One
    // left from before is still found and then kept hidden.
    if (IsFloating() && m_barType != xtpBarTypeMenuBar && m_bCloseable)
        pClose = EnsureSpecialControl(XTP_ID_TOOLBAR_HIDE);
    CXTPControl* pExpand = m_pControls->FindControl(XTP_ID_TOOLBAR_EXPAND);
    if (GetCommandBars() && m_bShowExpandButton)
        pExpand = EnsureSpecialControl(XTP_ID_TOOLBAR_EXPAND);

    HiddenWhileMeasuring closeHidden(pClose);
    HiddenWhileMeasuring expandHidden(pExpand);
    const CSize sz = m_pControls->CalcDynamicSize(
        &dc, nLength, dwMode, CRect(kFloatingBorder, h + 4, kFloatingBorder, kFloatingBorder));
    // A query only: the destructors give both buttons their old flags back.
    if (!(dwMode & LM_COMMIT))
        return sz;

    int nRight = sz.cx - kFloatingBorder;
    if (pClose && m_bCloseable && m_barType != xtpBarTypeMenuBar) {
        const CRect rcClose(nRight - h, 3, nRight, h + 3);
        closeHidden.Place(&rcClose);
        nRight -= h;
    } else {
        closeHidden.Place(nullptr);
    }
    // The expand button is shown only when the option asks for it always and more than h pixels
    // remain left of nRight; otherwise it stays hidden.
    if (IsExpandButtonAlways(GetCommandBars()) && nRight - h > 0) {
        const CRect rcExpand(nRight - h, 3, nRight, h + 3);
        expandHidden.Place(&rcExpand);
    } else {
        expandHidden.Place(nullptr);
    }
    return sz;
}

// Lays out a docked bar. A query without the always-shown option returns a size that leaves room
// for the overflow button. A commit without that option measures once and keeps the button hidden
// when no control wrapped out. Otherwise kExpandButtonRoom is reserved at the bar's end, on the
// right when horizontal and at the bottom when vertical, and on commit the button is shown where
// the paint manager put it.
CSize CXTPToolBar::CalcDynamicLayout(int nLength, DWORD dwMode, int nWidth)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    MeasuringDC measuring;
    CDC& dc = measuring.Get();
    CXTObjectSelector font(&dc, pPaintManager->GetCommandBarFont(this));
    CRect rcBorder = pPaintManager->GetCommandBarBorders(this);
    // The gripper widens the left border and the top border alike, whatever the orientation.
    if (m_dwStyle & CBRS_GRIPPER) {
        const CSize szGripper = pPaintManager->DrawCommandBarGripper(&dc, this, FALSE);
        rcBorder.left += szGripper.cx;
        rcBorder.top += szGripper.cy;
    }

    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Sets the bit directly rather than through HiddenWhileMeasuring, so the close button stays
    // hidden after this call.
    if (CXTPControl* pClose = m_pControls->FindControl(XTP_ID_TOOLBAR_HIDE))
        pClose->SetHideFlags(pClose->GetHideFlags() | xtpHideGeneric);
    CXTPControl* pExpand = m_pControls->FindControl(XTP_ID_TOOLBAR_EXPAND);
    if (pCommandBars && m_bShowExpandButton)
        pExpand = EnsureSpecialControl(XTP_ID_TOOLBAR_EXPAND);
    HiddenWhileMeasuring expandHidden(pExpand);

    const BOOL bAlways = IsExpandButtonAlways(pCommandBars);
    const BOOL bHorizontal = (dwMode & LM_HORZDOCK) != 0;
    if (!bAlways && !(dwMode & LM_COMMIT)) {
        CSize sz = m_pControls->CalcDynamicSize(&dc, nLength, dwMode, rcBorder, nWidth);
        CSize szMin = m_pControls->CalcDynamicSize(&dc, 1, dwMode, rcBorder, nWidth);
        // With more than one visible control, the minimum gets room for the overflow button, and
        // it wins when it is no smaller than the requested size. Horizontally, sz.cx = 45 with
        // szMin.cx = 40 + 11 = 51 gives a width of 51, while sz.cx = 150 stays 150.
        if (m_pControls->GetVisibleCount(FALSE) > 1) {
            (bHorizontal ? szMin.cx : szMin.cy) += kExpandButtonRoom;
            if ((bHorizontal ? szMin.cx >= sz.cx : szMin.cy >= sz.cy))
                sz = szMin;
        }
        return sz;
    }
    if (!bAlways) {
        const CSize sz = m_pControls->CalcDynamicSize(&dc, nLength, dwMode, rcBorder, nWidth);
        BOOL bHidden = FALSE;
        // Stops at the first control that the measuring marked with xtpHideWrap.
        for (int i = 0; i < m_pControls->GetCount() && !bHidden; i++)
            bHidden = (m_pControls->GetAt(i)->GetHideFlags() & xtpHideWrap) != 0;
        if (!bHidden) {
            expandHidden.Place(nullptr);
            return sz;
        }
    }

    (bHorizontal ? rcBorder.right : rcBorder.bottom) += kExpandButtonRoom;
    // Measured with the room reserved, so the remaining controls leave space for the button.
    CSize sz = m_pControls->CalcDynamicSize(&dc, nLength, dwMode, rcBorder, nWidth);
    if (pExpand && (dwMode & LM_COMMIT)) {
        // The paint manager places the button in the bar's end area.
        CSize szBar = sz;
        pPaintManager->DrawSpecialControl(&dc, xtpButtonExpandToolbar, pExpand, this, FALSE, &szBar);
        // The rectangle is read only after the paint manager's call has placed the button.
        const CRect rcExpand = pExpand->GetRect();
        expandHidden.Place(&rcExpand);
    }
    return sz;
}

// A bar without a window has nothing to lay out. A floating bar is resized to its committed
// horizontal layout at its most recently used width, keeping its position and z-order. A docked
// bar hands the work to the frame layout of its command bars, and without them nothing happens.
void CXTPToolBar::OnRecalcLayout()
{
    if (!GetSafeHwnd())
        return;
    if (IsFloating()) {
        const CSize sz = CalcDockingLayout(-1, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
        SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Invalidate(FALSE);
        return;
    }
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->RecalcFrameLayout();
}

// Takes the bar's strip from the top of the space MFC still has free in the parent. The size is
// clamped to that space, the free rectangle shrinks by the bar's height and the total grows. With
// a free rect of 800 x 600 and a measured 900 x 26, the bar gets (0, 0, 800, 26) and the free
// space then starts at y = 26. A hidden bar takes no room.
LRESULT CXTPToolBar::OnSizeParent(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!IsVisible())
        return 0;
    DWORD dwMode = LM_COMMIT | LM_HORZDOCK | LM_HORZ;
    if (m_dwFlags & xtpFlagStretched)
        dwMode |= LM_STRETCH;
    if (m_dwFlags & xtpFlagHideWrap)
        dwMode |= LM_SINGLEROW;
    // A null hDWP marks a size query, so the layout is measured without committing and the window
    // is not moved.
    if (!pLayout->hDWP)
        dwMode &= ~static_cast<DWORD>(LM_COMMIT);

    CRect rect(pLayout->rect);
    CSize sz = CalcDynamicLayout(rect.Width(), dwMode);
    sz.cx = std::min<LONG>(sz.cx, rect.Width());
    sz.cy = std::min<LONG>(sz.cy, rect.Height());
    const CRect rcBar(rect.left, rect.top, rect.left + sz.cx, rect.top + sz.cy);
    pLayout->rect.top += sz.cy;
    pLayout->sizeTotal.cy += sz.cy;
    pLayout->sizeTotal.cx = std::max<LONG>(pLayout->sizeTotal.cx, sz.cx);
    if (dwMode & LM_COMMIT)
        AfxRepositionWindow(pLayout, m_hWnd, &rcBar);
    // The pending redraw flag is cleared, because the invalidation below repaints the bar unless
    // redraw is locked.
    m_dwState &= ~static_cast<DWORD>(XTP_BARSTATE_REDRAW);
    if (!IsRedrawLocked())
        Invalidate(FALSE);
    return 0;
}
