// The tooltip hit test of the command bars: which control shows which tip.
#include "CXTPToolBar.h"

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPShortcutManager.h"
#include "CXTPToolTipContext.h"

// Returns the hit control's id as the tool id, or -1 for no tip, and fills pTI when one is given.
// A tip needs the screen-tips option on (checked only when there are command bars), a hit control
// with tooltip text, and a nonzero id. On a popup bar it also needs the control's
// xtpFlagShowPopupBarTip flag or the popup tips option.
INT_PTR CXTPToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // No tips while a menu is open from the bar or a modal bar loop runs.
    if (m_barType != xtpBarTypePopup && m_bTracking == xtpTrackingPopup)
        return -1;
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // A nested mouse loop, or this bar being the tracked one, also suppresses tips.
    if (pTracker->IsInNestedLoop() || pTracker->IsTrackedBar(const_cast<CXTPToolBar*>(this)))
        return -1;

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
    // bAccelTips can only be set when command bars exist, so pCommandBars is not null here. A
    // found shortcut such as Ctrl+S turns the tip Save into Save (Ctrl+S), and the caption gets
    // the same suffix.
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
