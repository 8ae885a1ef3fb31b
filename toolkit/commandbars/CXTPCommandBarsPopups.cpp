// The owner's popups: tracked popup menus with their own message loop and the
// toolbars context menu.
#include "CXTPCommandBars.h"

#include "CCmdTargetHold.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPControlToolbars.h"
#include "CXTPDockBar.h"
#include "CXTPMouseTracker.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "ModalLoopMessage.h"

#include <vector>

// Runs a nested message loop for as long as pBar stays in tracking mode, so the caller gets
// control back only after the menu has closed. Each message goes first through the thread's
// PreTranslateMessage, so accelerators and frame hooks keep working while the menu is open.
void CXTPCommandBars::PumpWhileTracking(CXTPCommandBar* pBar)
{
    MSG msg = {};
    while (pBar->IsTrackingMode()) {
        // Any outcome of NextLoopMessage other than an ordinary message ends the loop; the
        // tracking mode is then switched off after the loop.
        if (NextLoopMessage(msg) != LoopMessage::Message)
            break;
        // Dispatching the previous message may have closed the menu while this one was being
        // fetched, so the message is posted back rather than lost or dispatched to the closed
        // menu.
        if (!pBar->IsTrackingMode()) {
            // It belongs to whoever runs after the menu.
            if (msg.hwnd)
                ::PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
            else
                ::PostThreadMessageW(::GetCurrentThreadId(), msg.message, msg.wParam, msg.lParam);
            break;
        }
        // WM_KICKIDLE only asks for idle work, so it is dropped instead of being dispatched.
        if (msg.message == WM_KICKIDLE)
            continue;
        CWinThread* pThread = AfxGetThread();
        if (!pThread || !pThread->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    // A quit ends the menus with the loop.
    if (pBar->IsTrackingMode())
        pBar->SetTrackingMode(xtpTrackingOff);
}

// Shows pPopup modally at x, y and returns only once it has closed. With TPM_RETURNCMD the popup
// writes the chosen command into nResult, which stays 0 when nothing is chosen; without that flag
// a shown popup answers 1. A popup that could not be shown answers 0.
int CXTPCommandBars::TrackPopupMenu(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndCommand,
                                    LPCRECT lpExclude, CWnd* pWndOwner)
{
    if (!pPopup)
        return 0;
    // Keeps the popup alive through the nested loop, even if a handler releases its last other
    // reference.
    CCmdTargetHold hold(pPopup);
    int nResult = (nFlags & TPM_RETURNCMD) ? 0 : 1;
    if (nFlags & TPM_RETURNCMD)
        pPopup->SetReturnCmd(&nResult);
    pPopup->SetTrackingModal(TRUE);
    if (pWndCommand)
        pPopup->SetNotifyOwner(pWndCommand);
    if (pWndOwner)
        pPopup->SetOwner(pWndOwner);
    pPopup->SetRightButtonAsLeft((nFlags & TPM_RIGHTBUTTON) != 0);
    pPopup->SetDirection((nFlags & TPM_RIGHTALIGN) ? xtpPopupLeft | xtpPopupDown : xtpPopupDown);

    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // With TPM_RECURSE the menus that are already open stay open and are locked while this one
    // tracks; without it every tracked bar closes and the mouse capture is dropped before the
    // popup shows.
    const BOOL bRecurse = (nFlags & TPM_RECURSE) != 0;
    if (bRecurse) {
        pTracker->LockTrackedBars(TRUE);
    } else {
        pTracker->CloseAll();
        ::ReleaseCapture();
    }
    const BOOL bShown = pPopup->Popup(x, y, lpExclude);
    if (bShown)
        PumpWhileTracking(pPopup);
    if (bRecurse)
        pTracker->LockTrackedBars(FALSE);
    // The result lived on this stack: the popup must not keep pointing at it.
    pPopup->SetReturnCmd(nullptr);
    pPopup->SetTrackingModal(FALSE);
    return bShown ? nResult : 0;
}

// The popup comes back holding a reference that the caller must release.
CXTPPopupBar* CXTPCommandBars::CreateToolbarsContextMenu()
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(this);
    CXTPControlToolbars::CreateToolbarMenu(this, pPopup->GetControls(), -1, XTP_ID_TOOLBARLIST, TRUE);
    return pPopup;
}

// In customize mode no menu opens and the mode's value is returned; otherwise the answer is 0. The
// frame receives WM_CMDBARS_CONTEXTMENU with the clicked bar and the popup, so it can add or
// remove entries before the popup shows.
int CXTPCommandBars::ContextMenu(CXTPCommandBar* pBar, CPoint point)
{
    if (m_bCustomizeMode)
        return m_bCustomizeMode;
    CXTPPopupBar* pPopup = CreateToolbarsContextMenu();
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->SendMessage(WM_CMDBARS_CONTEXTMENU, reinterpret_cast<WPARAM>(pBar), reinterpret_cast<LPARAM>(pPopup));
    // A popup the frame left without controls is not shown at all.
    if (pPopup && pPopup->GetControls()->GetCount() > 0) {
        pPopup->SetDirection(IsLayoutRTL() ? xtpPopupLeft : 0);
        CloseAllMenus();
        if (pPopup->Popup(point.x, point.y, nullptr))
            PumpWhileTracking(pPopup);
    }
    // Drops the reference taken when the popup was created.
    if (pPopup)
        pPopup->InternalRelease();
    return 0;
}

namespace {

// The toolbars of pBar's dock-bar row in their order along it; pBar alone
// when it floats.
std::vector<CXTPToolBar*> OverflowRowBars(CXTPToolBar* pBar)
{
    CXTPDockBar* pDockBar = pBar->GetDockBar();
    // FindBar answers -1 when the bar is not in the dock bar, so such a bar is treated like a
    // floating one.
    const int nIndex = pDockBar && !pBar->IsFloating() ? pDockBar->FindBar(pBar) : -1;
    if (nIndex == -1)
        return {pBar};
    CXTPCommandBarArray arrRow;
    pDockBar->GetRowBars(nIndex, arrRow);
    std::vector<CXTPToolBar*> bars;
    for (INT_PTR i = 0; i < arrRow.GetSize(); i++) {
        if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, arrRow[i]))
            bars.push_back(pToolBar);
    }
    return bars;
}

} // namespace

// Adds a clone of each control that the row's bars hide because of wrapping; controls with any
// other hide flags are skipped. The group line and hide flags are cleared on the copy so it shows
// plainly in the popup.
void CXTPCommandBars::FillOverflowHiddenControls(CXTPToolBar* pBar, CXTPPopupBar* pPopup)
{
    for (CXTPToolBar* pRowBar : OverflowRowBars(pBar)) {
        CXTPControls* pControls = pRowBar->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++) {
            CXTPControl* pControl = pControls->GetAt(i);
            if (pControl->GetHideFlags() != xtpHideWrap)
                continue;
            CXTPControl* pCopy = pPopup->GetControls()->AddClone(pControl, -1, TRUE);
            pCopy->SetBeginGroup(FALSE);
            pCopy->SetHideFlags(0);
        }
    }
}

// Adds one submenu per toolbar of the row, captioned with its title, filled with its add/remove
// list when customizing is offered and the bar is built-in and customizable, disabled otherwise. A
// customize button in its own group ends the list when customizing is offered.
void CXTPCommandBars::FillOverflowCustomize(CXTPToolBar* pBar, CXTPPopupBar* pPopup)
{
    CXTPControls* pControls = pPopup->GetControls();
    for (CXTPToolBar* pRowBar : OverflowRowBars(pBar)) {
        auto* pEntry = static_cast<CXTPControlPopup*>(pControls->Add(xtpControlPopup, 0));
        pEntry->SetCaption(pRowBar->GetTitle());
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
        const BOOL bEnabled = m_bCustomizeAvail && pRowBar->IsBuiltIn() && pRowBar->IsCustomizable();
        pEntry->SetEnabled(bEnabled);
        if (bEnabled)
            pRowBar->FillAddRemoveList(static_cast<CXTPPopupBar*>(pEntry->GetCommandBar()));
    }
    if (m_bCustomizeAvail)
        pControls->Add(xtpControlButton, XTP_ID_CUSTOMIZE)->SetBeginGroup(TRUE);
}
