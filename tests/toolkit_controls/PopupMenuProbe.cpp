/*
 * Finds this thread's visible command-bar popup and inspects it from inside the modal loop that
 * shows it. WatchPopupMenu resets the shared globals, starts a 20 ms thread timer and calls open.
 * Each tick of LookAtMenu either notes the popup's rectangle, per-command state and command window
 * and then ends tracking, or, after 250 empty ticks, closes every tracked popup so that open
 * returns. The globals allow one watch at a time.
 */
#include "PopupMenuProbe.h"

#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPPopupBar.h"

namespace {

OpenedMenu g_opened;
std::function<void(CXTPPopupBar*)> g_whileOpen;
int g_ticks = 0;

BOOL CALLBACK FindPopup(HWND hWnd, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // FromHandlePermanent finds only windows that MFC has attached to a CWnd, so hidden popups and
    // foreign windows are skipped.
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)) && ::IsWindowVisible(hWnd)) {
        *reinterpret_cast<CXTPPopupBar**>(lParam) = static_cast<CXTPPopupBar*>(pWnd);
        // Returning FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

// A thread timer: the popup's modal loop dispatches it.
void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR, DWORD)
{
    // Once a popup has been noted, later ticks do nothing while tracking ends.
    if (g_opened.shown)
        return; // closing already
    if (CXTPPopupBar* pPopup = FindOpenPopupBar()) {
        g_opened.shown = true;
        // whileOpen runs before the popup is noted, so it acts on the popup as it was first shown.
        if (g_whileOpen)
            g_whileOpen(pPopup);
        ::GetWindowRect(pPopup->GetSafeHwnd(), &g_opened.rect);
        CXTPControls* pControls = pPopup->GetControls();
        for (int i = 0; i < pControls->GetCount(); ++i) {
            CXTPControl* pControl = pControls->GetAt(i);
            const UINT nID = static_cast<UINT>(pControl->GetID());
            // Keyed by command id, so controls that share an id leave only the last one's state.
            g_opened.enabled[nID] = pControl->GetEnabled() != FALSE;
            g_opened.icons[nID] = pControl->GetImage(16) != nullptr;
        }
        CWnd* pCommandWindow = pPopup->GetOwnerSite();
        g_opened.commandWindow = pCommandWindow ? pCommandWindow->GetSafeHwnd() : nullptr;
        pPopup->EndTracking();
    } else if (++g_ticks > 250) {
        CXTPMouseTracker::GetThreadTracker()->CloseAll();
    }
}

} // namespace

CXTPPopupBar* FindOpenPopupBar()
{
    CXTPPopupBar* pPopup = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindPopup, reinterpret_cast<LPARAM>(&pPopup));
    return pPopup;
}

OpenedMenu WatchPopupMenu(const std::function<void()>& open, const std::function<void(CXTPPopupBar*)>& whileOpen)
{
    g_opened = OpenedMenu();
    g_whileOpen = whileOpen;
    g_ticks = 0;
    // With no window, the timer's callback runs when whichever loop is active dispatches its
    // message, including the popup's modal loop.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 20, LookAtMenu);
    open();
    ::KillTimer(nullptr, nTimer);
    // Cleared so the caller's callback is not kept after the watch ends.
    g_whileOpen = nullptr;
    return g_opened;
}
