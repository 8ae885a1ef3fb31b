/*
 * Turns on the shell's auto-completion for an edit and watches for its suggestion drop-down
 * through one WH_CALLWNDPROC hook on the calling thread. Attach calls SetAutoComplete and, when
 * asked, SetHook(TRUE). The hook and the single object it reports to live in statics, so hooking a
 * second object takes the hook over from the first. CallWndProc passes each WM_WINDOWPOSCHANGING
 * to that object, which adopts the first shown window of the drop-down class and drops it again
 * when it hides. SetHook also registers the object with the thread's keyboard tracker.
 */
#include "CXTPAutoCompleteHook.h"

#include "CXTPKeyboardTracker.h"
#include "CXTPMouseTracker.h"

#include <shlwapi.h>

// Shared by all objects: the installed hook and the object it currently reports to.
HHOOK CXTPAutoCompleteHook::s_hHook = nullptr;
CXTPAutoCompleteHook* CXTPAutoCompleteHook::s_pHooked = nullptr;

// Removes the hook only if this object is the hooked one, but always leaves the keyboard tracker
// and forgets the drop-down.
CXTPAutoCompleteHook::~CXTPAutoCompleteHook()
{
    SetHook(FALSE);
}

HRESULT CXTPAutoCompleteHook::SetAutoComplete(HWND hwndEdit, DWORD dwFlags)
{
    m_hwndEdit = hwndEdit;
    // The library is loaded for this call only and freed afterwards. A missing library or a
    // missing SHAutoComplete export gives E_FAIL.
    HMODULE hShell = ::LoadLibraryW(L"shlwapi.dll");
    if (hShell == nullptr)
        return E_FAIL;
    using AutoCompleteFn = HRESULT(WINAPI*)(HWND, DWORD);
    auto pfn = reinterpret_cast<AutoCompleteFn>(reinterpret_cast<void*>(::GetProcAddress(hShell, "SHAutoComplete")));
    const HRESULT hr = pfn != nullptr ? pfn(hwndEdit, dwFlags) : E_FAIL;
    ::FreeLibrary(hShell);
    return hr;
}

std::unique_ptr<CXTPAutoCompleteHook> CXTPAutoCompleteHook::Attach(HWND hwndEdit, DWORD dwFlags, BOOL bHooked)
{
    // Returns null when the flags are 0, the edit is null, or the shell call failed.
    if (dwFlags == 0 || hwndEdit == nullptr)
        return nullptr;
    auto pHook = std::make_unique<CXTPAutoCompleteHook>();
    if (FAILED(pHook->SetAutoComplete(hwndEdit, dwFlags)))
        return nullptr;
    if (bHooked)
        pHook->SetHook(TRUE);
    return pHook;
}

void CXTPAutoCompleteHook::SetHook(BOOL bHook)
{
    if (bHook) {
        // The hook is installed only once; later calls just point s_pHooked at the new object.
        if (s_hHook == nullptr)
            s_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, &CallWndProc, nullptr, ::GetCurrentThreadId());
        s_pHooked = this;
        if (!m_bClient) {
            CXTPKeyboardTracker::GetThreadTracker()->AddClient(this);
            m_bClient = TRUE;
        }
        return;
    }
    // Only the hooked object removes the hook; a call from any other object leaves the hook to its
    // owner.
    if (s_pHooked == this) {
        if (s_hHook != nullptr)
            ::UnhookWindowsHookEx(s_hHook);
        s_hHook = nullptr;
        s_pHooked = nullptr;
    }
    if (m_bClient) {
        CXTPKeyboardTracker::GetThreadTracker()->RemoveClient(this);
        m_bClient = FALSE;
    }
    ForgetDropDown();
}

void CXTPAutoCompleteHook::ForgetDropDown()
{
    if (m_hwndDropDown == nullptr)
        return;
    CXTPMouseTracker::GetThreadTracker()->RemoveTrustedWindow(m_hwndDropDown);
    m_hwndDropDown = nullptr;
}

void CXTPAutoCompleteHook::HideDropDown()
{
    if (m_hwndDropDown != nullptr && ::IsWindowVisible(m_hwndDropDown))
        ::ShowWindow(m_hwndDropDown, SW_HIDE);
}

void CXTPAutoCompleteHook::OnWindowPosChanging(HWND hWnd, const WINDOWPOS* pPos)
{
    // When the tracked drop-down hides, tracking ends and the mouse tracker stops trusting it.
    if (hWnd == m_hwndDropDown && (pPos->flags & SWP_HIDEWINDOW) != 0) {
        ForgetDropDown();
        return;
    }
    // Only a window being shown while no drop-down is tracked is examined.
    if (m_hwndDropDown != nullptr || (pPos->flags & SWP_SHOWWINDOW) == 0)
        return;
    wchar_t szClass[256] = {};
    ::GetClassNameW(hWnd, szClass, 256);
    // Any other window shown meanwhile is ignored, judged by its class name.
    if (::lstrcmpW(szClass, kDropDownClass) != 0)
        return;
    m_hwndDropDown = hWnd;
    CXTPMouseTracker::GetThreadTracker()->AddTrustedWindow(hWnd);
    // Posted rather than sent, so the edit's owner reacts outside the hook callback.
    if (m_hwndEdit != nullptr)
        ::PostMessageW(m_hwndEdit, WM_XTP_AUTOCOMPLETE_SHOWN, 0, 0);
}

LRESULT CALLBACK CXTPAutoCompleteHook::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->message == WM_WINDOWPOSCHANGING && s_pHooked != nullptr)
        s_pHooked->OnWindowPosChanging(pMsg->hwnd, reinterpret_cast<const WINDOWPOS*>(pMsg->lParam));
    return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
}

int CXTPAutoCompleteHook::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& /*wParam*/, LPARAM& /*lParam*/,
                                        LRESULT& /*lResult*/)
{
    // Returns 2 for the wheel while a drop-down is tracked, and 0 for everything else.
    return nMessage == WM_MOUSEWHEEL && m_hwndDropDown != nullptr ? 2 : 0;
}

BOOL CXTPAutoCompleteHook::OnHookKeyDown(UINT nChar)
{
    // No key is taken while the drop-down is absent or hidden, or while Alt is held.
    if (m_hwndDropDown == nullptr || !::IsWindowVisible(m_hwndDropDown) || (::GetKeyState(VK_MENU) & 0x8000) != 0)
        return FALSE;
    if (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN)
        return FALSE;
    // The list is taken to be the next sibling after the drop-down's first child; without that
    // sibling the key is left alone.
    HWND hwndFirst = ::GetWindow(m_hwndDropDown, GW_CHILD);
    HWND hwndList = hwndFirst != nullptr ? ::GetWindow(hwndFirst, GW_HWNDNEXT) : nullptr;
    if (hwndList == nullptr)
        return FALSE;
    // A synthesized key-down is handed to the list through IsDialogMessageW, and TRUE then reports
    // the key as used.
    MSG msg{hwndList, WM_KEYDOWN, nChar, 0, 0, {}};
    ::IsDialogMessageW(hwndList, &msg);
    return TRUE;
}
