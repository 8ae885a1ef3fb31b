/*
 * Gives entries that open popup bars their behaviour: holding a reference on the bar, opening and
 * closing it as the parent bar's selection, hover and clicks change, splitting clicks on split
 * buttons into a button part and an arrow part, running the default item on a double click, and
 * guarding customization drops. Compare, Copy and OpensBar walk down through popup bars and stop
 * where CXTPSubBarPath reports that a circle of menus closes.
 */
#include "CXTPControlPopup.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControls.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"
#include "CXTPShadowManager.h"
#include "CXTPSubBarPath.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlPopup, CXTPControl)

namespace {
// The width of a split entry's arrow part on toolbars and in menus.
const int kSplitArrowToolBar = 11;
// A 100-pixel split entry executes for presses left of 80 in a menu and left of 89 on a toolbar;
// presses further right open the popup.
const int kSplitArrowMenu = 20;
} // namespace

CXTPControlPopup::CXTPControlPopup()
{
    SetType(xtpControlPopup);
}

CXTPControlPopup::~CXTPControlPopup()
{
    // Gives back the reference taken in SetCommandBar.
    if (m_pCommandBar)
        m_pCommandBar->InternalRelease();
}

void CXTPControlPopup::SetCommandBar(CXTPCommandBar* pBar)
{
    // The new reference comes first, so setting the bar already held never drops its count to zero
    // in between.
    if (pBar)
        pBar->InternalAddRef();
    if (m_pCommandBar)
        m_pCommandBar->InternalRelease();
    m_pCommandBar = pBar;
}

BOOL CXTPControlPopup::Compare(CXTPControl* pOther)
{
    if (!CXTPControl::Compare(pOther))
        return FALSE;
    auto* pOtherPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pOther);
    if (!pOtherPopup)
        return FALSE;
    // With no bar on either side, or one bar shared by both, the base comparison decides.
    if (!m_pCommandBar || !pOtherPopup->m_pCommandBar || m_pCommandBar == pOtherPopup->m_pCommandBar)
        return TRUE;
    // Where a circle of menus closes, the rest of it is being compared already.
    CXTPSubBarPath path(CXTPSubBarPath::Compare, m_pCommandBar);
    return path.Closes() || m_pCommandBar->GetControls()->IsEqual(pOtherPopup->m_pCommandBar->GetControls());
}

void CXTPControlPopup::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    auto* pSource = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
    if (!pSource)
        return;
    // Without the recursive flag the copy shares the source's bar and adds a reference to it.
    if (bRecursive && pSource->m_pCommandBar) {
        // A popup that opens a bar being copied closes a circle: its copy opens nothing.
        CXTPSubBarPath path(CXTPSubBarPath::Copy, pSource->m_pCommandBar);
        if (path.Closes()) {
            SetCommandBar(nullptr);
            return;
        }
        CXTPCommandBar* pClone = pSource->m_pCommandBar->Clone(TRUE);
        SetCommandBar(pClone);
        // SetCommandBar has taken its own reference, so the clone's initial one is given up.
        pClone->InternalRelease();
    } else {
        SetCommandBar(pSource->m_pCommandBar);
    }
}

void CXTPControlPopup::OnUnderlineActivate()
{
    if (m_pParent)
        m_pParent->SetPopuped(m_nIndex, FALSE);
}

BOOL CXTPControlPopup::OnSetPopup(BOOL bPopup)
{
    if (!bPopup) {
        // Closing always succeeds: the bar leaves tracking and the parent repaints.
        m_bPopup = FALSE;
        if (m_pCommandBar)
            m_pCommandBar->SetTrackingMode(xtpTrackingOff, TRUE, FALSE);
        RedrawParent();
        return TRUE;
    }
    m_bPopup = TRUE;
    if (!m_pCommandBar)
        return FALSE;
    // A bar already tracking counts as open without popping up again.
    if (m_pCommandBar->IsTrackingMode())
        return TRUE;
    // The second argument is whether this entry's selection state is 2.
    if (!m_pCommandBar->Popup(this, m_bSelected == 2))
        return FALSE;
    UpdateShadow();
    return TRUE;
}

void CXTPControlPopup::OnClick(BOOL bKeyboard, CPoint point)
{
    if (!GetEnabled() || !m_pParent)
        return;
    // In customize mode the entry becomes the customize selection first, and the press ends in
    // OnCustomizeMouseDown.
    const BOOL bCustomize = IsCustomizeMode();
    if (bCustomize) {
        if (CXTPCommandBars* pCommandBars = m_pParent->GetCommandBars())
            pCommandBars->SetCustomizeSelection(this);
    }
    const BOOL bInPopupMenu = m_pParent->GetType() == xtpBarTypePopup;
    if (m_bPopup && m_pParent->GetPosition() != xtpBarPopup) {
        // A second click on an open drop-down closes it.
        m_pParent->SetTrackingMode(xtpTrackingOff, FALSE, FALSE);
    } else {
        const int x = point.x - m_rcControl.left;
        const int nWidth = m_rcControl.Width();
        const BOOL bSplit = !bCustomize && m_controlType == xtpControlSplitButtonPopup;
        // The keyboard runs a split entry's command instead of opening its popup.
        if (bSplit && bKeyboard) {
            Execute();
            return;
        }
        // Menu split entry, press on the button part: the release runs the command in OnLButtonUp.
        if (bSplit && bInPopupMenu && x < nWidth - kSplitArrowMenu) {
            // The release executes; the submenu must not open meanwhile.
            if (m_pParent->GetSafeHwnd())
                m_pParent->KillTimer(XTP_TID_HOVER);
        } else if (bSplit && !bInPopupMenu && x < nWidth - kSplitArrowToolBar) {
            // Toolbar split entry: only the part left of the arrow is tracked as a button.
            CRect rcButton = m_rcControl;
            rcButton.right -= kSplitArrowToolBar;
            TrackClick(rcButton);
        } else if (!bCustomize || (m_pCommandBar && m_pCommandBar->IsCustomizable())) {
            m_pParent->SetPopuped(m_nIndex, bKeyboard);
        }
    }
    if (bCustomize)
        OnCustomizeMouseDown(point);
}

void CXTPControlPopup::OnLButtonUp(CPoint point)
{
    // Matches the menu zone of OnClick: with a right edge of 120 a release at x 99 executes (99 +
    // 20 < 120) and one at 100 does not.
    if (GetEnabled() && m_controlType == xtpControlSplitButtonPopup && m_pParent &&
        m_pParent->GetType() == xtpBarTypePopup && point.x + kSplitArrowMenu < m_rcControl.right)
        Execute();
}

BOOL CXTPControlPopup::OnLButtonDblClk(CPoint point)
{
    // Only plain and button popups handle a double click here; split entries and other types get
    // the base handling.
    if (m_controlType != xtpControlPopup && m_controlType != xtpControlButtonPopup)
        return CXTPControl::OnLButtonDblClk(point);
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar);
    if (!pPopupBar || !m_pParent)
        return FALSE;
    CCmdTargetHold hold(this);
    // A closed entry is opened first by a simulated press on the parent.
    if (!m_bPopup)
        m_pParent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
    // The press may leave the entry closed or its bar replaced; then nothing more happens.
    if (pPopupBar != m_pCommandBar || !m_bPopup)
        return FALSE;
    // The default item executes; without one, a bar with collapsed items expands; otherwise FALSE.
    const int nDefault = pPopupBar->FindDefaultItem(TRUE);
    if (CXTPControl* pDefault = pPopupBar->GetAt(nDefault)) {
        pDefault->Execute();
        return TRUE;
    }
    if (pPopupBar->HasCollapsedItems()) {
        pPopupBar->ExpandBar();
        return TRUE;
    }
    return FALSE;
}

void CXTPControlPopup::OnMouseHover()
{
    if (!m_pParent)
        return;
    // While the parent tracks popups, or is a popup itself, hovering opens this entry; otherwise
    // hover is plain hot tracking.
    if (GetEnabled() && (m_pParent->GetTrackingMode() == xtpTrackingPopup || m_pParent->GetPosition() == xtpBarPopup))
        m_pParent->SetPopuped(m_nIndex);
    else
        CXTPControl::OnMouseHover();
}

BOOL CXTPControlPopup::OnSetSelected(int bSelected)
{
    if (!CXTPControl::OnSetSelected(bSelected))
        return FALSE;
    if (!m_pParent)
        return TRUE;
    const BOOL bParentTracksPopup = m_pParent->GetTrackingMode() == xtpTrackingPopup;
    const BOOL bParentIsPopup = m_pParent->GetPosition() == xtpBarPopup;
    // Button and split popups on a bar that is not a popup open only when selected with state 2
    // while the parent tracks popups.
    if ((m_controlType == xtpControlButtonPopup || m_controlType == xtpControlSplitButtonPopup) &&
        m_pParent->GetType() != xtpBarTypePopup) {
        if (GetEnabled() && bSelected == 2 && bParentTracksPopup)
            m_pParent->SetPopuped(m_nIndex, TRUE);
        return TRUE;
    }
    // Plain popups follow the selection along an open menu bar and close when deselected there.
    if (GetEnabled() && bSelected && bParentTracksPopup && !bParentIsPopup)
        m_pParent->SetPopuped(m_nIndex, bSelected == 2);   // along an open menu bar
    else if (!bSelected && m_bPopup && !bParentIsPopup)
        m_pParent->SetPopuped(-1);
    return TRUE;
}

void CXTPControlPopup::OnCustomizeDragOver(CXTPControl* pDataObject, CPoint /*point*/, DWORD& /*dropEffect*/)
{
    // Drag-over opens only a customizable popup bar of an entry that has a parent.
    if (!m_pCommandBar || !m_pCommandBar->IsCustomizable() || !m_pParent)
        return;
    auto* pDragged = DYNAMIC_DOWNCAST(CXTPControlPopup, pDataObject);
    if (pDragged && pDragged->SharesPopupWith(this)) {
        // A menu can't be dropped into itself.
        m_pParent->SetPopuped(-1);
        m_pParent->SetSelected(-1);
    } else {
        m_pParent->SetPopuped(m_nIndex);
    }
}

BOOL CXTPControlPopup::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect)
{
    // Into its own popup bar, or one below it, the popup would open itself.
    if (OpensBar(pCommandBar)) {
        dropEffect = DROPEFFECT_NONE;
        return FALSE;
    }
    return CXTPControl::IsDropAllowed(pCommandBar, point, dropEffect);
}

void CXTPControlPopup::UpdateShadow()
{
    // Shadows are drawn only for drop-downs of bars that are not popups, and only for the three
    // popup types.
    if (!m_pParent || m_pParent->GetPosition() == xtpBarPopup)
        return;
    if (m_controlType != xtpControlPopup && m_controlType != xtpControlButtonPopup &&
        m_controlType != xtpControlSplitButtonPopup)
        return;
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar);
    if (pPopupBar && pPopupBar->IsShadowEnabled())
        CXTPShadowManager::Instance().SetShadowOfControl(this);
}

void CXTPControlPopup::AdjustExcludeRect(CRect& rc)
{
    if (!m_pParent)
        return;
    const int nPosition = m_pParent->GetPosition();
    // Left, right and popup positions count as vertical for the paint manager.
    const BOOL bVertical = nPosition == xtpBarLeft || nPosition == xtpBarRight || nPosition == xtpBarPopup;
    GetPaintManager()->AdjustExcludeRect(rc, this, bVertical);
}

CXTPPopupBar* CXTPControlPopup::ExpandSubmenu()
{
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pCommandBar);
    // Only an open plain popup expands; the bar is returned either way, null when it is no popup
    // bar.
    if (pPopupBar && m_bPopup && m_controlType == xtpControlPopup)
        pPopupBar->ExpandBar();
    return pPopupBar;
}

BOOL CXTPControlPopup::OpensBar(const CXTPCommandBar* pBar) const
{
    if (!m_pCommandBar || !pBar)
        return FALSE;
    if (m_pCommandBar == pBar)
        return TRUE;
    // A bar already on the walk answers FALSE, so a circle of menus ends the search instead of
    // recursing forever.
    CXTPSubBarPath path(CXTPSubBarPath::Contains, m_pCommandBar);
    if (path.Closes())
        return FALSE;
    CXTPControls* pControls = m_pCommandBar->GetControls();
    // Depth first through every popup child of the bar.
    for (int i = 0; i < pControls->GetCount(); i++) {
        auto* pChild = DYNAMIC_DOWNCAST(CXTPControlPopup, pControls->GetAt(i));
        if (pChild && pChild->OpensBar(pBar))
            return TRUE;
    }
    return FALSE;
}

BOOL CXTPControlPopup::SharesPopupWith(CXTPControlPopup* pOther)
{
    // Checked both ways, so either entry may lie below the other.
    return pOther && (OpensBar(pOther->m_pCommandBar) || pOther->OpensBar(m_pCommandBar));
}
