// The tooltip hit test of every command bar (toolbars, the menu bar, menus):
// which control shows which tip, under the command bars' tip options.
#include "CXTPCommandBar.h"

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPShortcutManager.h"
#include "CXTPToolTipContext.h"

INT_PTR CXTPCommandBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // A bar that opened a menu, or that the keyboard or a modal loop tracks,
    // shows no tips; an open menu shows its own.
    if (m_barType != xtpBarTypePopup) {
        CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
        if (m_bTracking == xtpTrackingPopup || pTracker->IsInNestedLoop()
            || pTracker->IsTrackedBar(const_cast<CXTPCommandBar*>(this)))
            return -1;
    }

    CXTPCommandBars* pCommandBars = GetCommandBars();
    BOOL bAccelTips = FALSE;
    if (pCommandBars) {
        const CXTPCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
        if (!pOptions->bToolBarScreenTips)
            return -1;
        bAccelTips = pOptions->bToolBarAccelTips;
    }

    CXTPControl* pControl = m_pControls->HitTest(point);
    if (!pControl)
        return -1;
    if (m_barType == xtpBarTypePopup && !(pControl->GetFlags() & xtpFlagShowPopupBarTip) &&
        !(pCommandBars && pCommandBars->GetCommandBarsOptions()->bShowPopupBarToolTips))
        return -1;

    CString strTip = pControl->GetTooltipText();
    if (strTip.IsEmpty())
        return -1;
    CString strCaption = pControl->GetDisplayCaption();
    if (bAccelTips) {
        CString strShortcut = pControl->GetShortcutText();
        if (strShortcut.IsEmpty())
            pCommandBars->GetShortcutManager()->FindDefaultAccelerator(static_cast<UINT>(pControl->GetID()),
                                                                       strShortcut);
        if (!strShortcut.IsEmpty()) {
            strTip += L" (" + strShortcut + L")";
            strCaption += L" (" + strShortcut + L")";
        }
    }
    const INT_PTR nId = pControl->GetID();
    if (nId == 0)
        return -1;
    if (pTI)
        CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, pControl->GetRect(), nId, strTip, strCaption,
                                           pControl->GetDescription());
    return nId;
}
