// The customize sheet's thread filters: while the sheet runs, the mouse and
// the keyboard reach only the sheet, the foreground window and the command
// bars of the frame; the rest of the frame stays still.
#include "CXTPCustomizeSheet.h"

#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPMouseTracker.h"

namespace {

// True when hWnd is hWndOuter itself or any descendant of it; false if either handle is null.
BOOL IsInside(HWND hWndOuter, HWND hWnd)
{
    return hWndOuter != nullptr && hWnd != nullptr && (hWnd == hWndOuter || ::IsChild(hWndOuter, hWnd));
}

// Null for windows that have no permanent MFC object and for windows that are not command bars.
CXTPCommandBar* CommandBarOf(HWND hWnd)
{
    return DYNAMIC_DOWNCAST(CXTPCommandBar, CWnd::FromHandlePermanent(hWnd));
}

} // namespace

// Mouse moves always pass. While bars are tracked, a click on a bar that belongs to no command
// bars, such as the sheet's context menu, passes at once. Any other message passes when it is
// outside the site, inside the sheet or the foreground window, or on a bar of this command bars or
// a direct child of one.
BOOL CXTPCustomizeSheet::IsMouseMessageAllowed(UINT nMessage, const MOUSEHOOKSTRUCT* pHook) const
{
    if (nMessage == WM_MOUSEMOVE || nMessage == WM_NCMOUSEMOVE)
        return TRUE;
    HWND hWnd = pHook->hwnd;
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    if (pTracker->GetTrackedBarCount() > 0) {
        CXTPCommandBar* pBar = CommandBarOf(hWnd);
        if (pBar == nullptr && hWnd != nullptr)
            pBar = CommandBarOf(::GetParent(hWnd));
        if (pBar != nullptr && pBar->GetCommandBars() == nullptr)
            return TRUE;
        // The tracker's own hook comes after this one: it hears of the message here.
        pTracker->OnHookMessage(nMessage, pHook->pt);
    }
    if (!IsInside(m_pSite->GetSafeHwnd(), hWnd) || IsInside(m_hWnd, hWnd))
        return TRUE;
    if (IsInside(::GetForegroundWindow(), hWnd))
        return TRUE;
    for (HWND hWndBar : {hWnd, ::GetParent(hWnd)}) {
        CXTPCommandBar* pBar = CommandBarOf(hWndBar);
        if (pBar != nullptr && pBar->GetCommandBars() == m_pCommandBars)
            return TRUE;
    }
    return FALSE;
}

// A key passes when the focus is in the sheet, on a child of a command bar, or inside the
// foreground window, or when any window holds capture.
BOOL CXTPCustomizeSheet::IsKeyAllowed() const
{
    HWND hWndFocus = ::GetFocus();
    if (IsInside(m_hWnd, hWndFocus))
        return TRUE;
    if (hWndFocus != nullptr && CommandBarOf(::GetParent(hWndFocus)) != nullptr)
        return TRUE;
    if (IsInside(::GetForegroundWindow(), hWndFocus))
        return TRUE;
    return ::GetCapture() != nullptr;
}

// Returning 1 discards the message. Negative codes always go on to the next hook, as the hook API
// requires.
LRESULT CALLBACK CXTPCustomizeSheet::MouseFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    HookRecord* pRecord = s_pHookRecord;
    if (pRecord == nullptr)
        return 0;
    if (nCode >= 0 && !pRecord->pSheet->IsMouseMessageAllowed(static_cast<UINT>(wParam),
                                                              reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)))
        return 1;
    return ::CallNextHookEx(pRecord->hMouseHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CXTPCustomizeSheet::KeyboardFilter(int nCode, WPARAM wParam, LPARAM lParam)
{
    HookRecord* pRecord = s_pHookRecord;
    if (pRecord == nullptr)
        return 0;
    if (nCode >= 0 && !pRecord->pSheet->IsKeyAllowed())
        return 1;
    return ::CallNextHookEx(pRecord->hKeyboardHook, nCode, wParam, lParam);
}
