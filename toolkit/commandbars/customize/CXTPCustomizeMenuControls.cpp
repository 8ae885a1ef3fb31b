/*
 * Sends commands from the customize sheet's context menu to the notification window of the menu's
 * root bar. Each is sent as WM_CMDBARS_CONTROLNOTIFY with code CBN_XTP_EXECUTE and the control, so
 * that window gets them rather than the usual command route.
 */
#include "CXTPCustomizeMenuControls.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"

namespace {

CWnd* NotifyWindowOf(CXTPControl* pControl)
{
    CXTPCommandBar* pParent = pControl->GetParent();
    return pParent != nullptr ? pParent->GetRootParent()->GetNotifyOwner() : nullptr;
}

LRESULT SendControlNotify(CWnd* pWnd, CXTPControl* pControl)
{
    // The struct lives on the stack; SendMessage returns only after the message is handled, so the
    // pointer stays valid for the receiver.
    ControlNotify notify = {{nullptr, static_cast<UINT_PTR>(pControl->GetID()), CBN_XTP_EXECUTE}, pControl};
    return pWnd->SendMessage(WM_CMDBARS_CONTROLNOTIFY, static_cast<WPARAM>(pControl->GetID()),
                             reinterpret_cast<LPARAM>(&notify));
}

} // namespace

void CXTPCustomizeMenuButton::Execute()
{
    CCmdTargetHold hold(this);
    CWnd* pSheet = NotifyWindowOf(this);
    if (CXTPCommandBar* pParent = GetParent())
        pParent->GetRootParent()->SetTrackingMode(xtpTrackingOff);
    if (pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr)
        return;
    // On a zero answer the button falls back to a plain WM_COMMAND carrying its ID.
    if (SendControlNotify(pSheet, this) == 0)
        pSheet->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetID()), 0);
}

LRESULT CXTPCustomizeNameEdit::NotifySheet()
{
    CWnd* pSheet = NotifyWindowOf(this);
    if (pSheet == nullptr || pSheet->GetSafeHwnd() == nullptr)
        return 0;
    return SendControlNotify(pSheet, this);
}

void CXTPCustomizeNameEdit::Execute()
{
    NotifySheet();
}

void CXTPCustomizeNameEdit::OnEditKillFocus()
{
    // The text is sent only while the edit is still marked focused, and this is checked before the
    // base handler runs.
    if (IsFocused())
        NotifySheet();
    CXTPControlEdit::OnEditKillFocus();
}
