#pragma once
// The shell's auto-completion of a bar's edit window. While the edit has the
// focus the hook watches the thread's windows being shown and hidden: the
// shell's suggestion drop-down becomes a trusted window of the mouse tracker,
// so that clicking it leaves the menus open, the wheel reaches it, and the
// arrows and page keys go to its list.
#include "CXTPWindowHookClient.h"

#include <windows.h>

#include <memory>

// Asks the edit's owner to close its own list: a suggestion drop-down opened.
#define WM_XTP_AUTOCOMPLETE_SHOWN 0x2872

class CXTPAutoCompleteHook : public CXTPWindowHookClient {
public:
    CXTPAutoCompleteHook() = default;
    ~CXTPAutoCompleteHook() override;
    CXTPAutoCompleteHook(const CXTPAutoCompleteHook&) = delete;
    CXTPAutoCompleteHook& operator=(const CXTPAutoCompleteHook&) = delete;

    // SHAutoComplete on the edit; E_FAIL without the shell's function.
    HRESULT SetAutoComplete(HWND hwndEdit, DWORD dwFlags);
    // A hook for the edit with the shell's completion on, hooked at once when
    // bHooked; none when the flags are 0 or the shell refused.
    static std::unique_ptr<CXTPAutoCompleteHook> Attach(HWND hwndEdit, DWORD dwFlags, BOOL bHooked);
    // Installs the thread's watch for this object (TRUE) or removes it.
    void SetHook(BOOL bHook);
    // A key while the drop-down shows; TRUE when it went to its list.
    BOOL OnHookKeyDown(UINT nChar);
    // Hides a shown drop-down (the box's own list opens).
    void HideDropDown();

    HWND GetDropDown() const { return m_hwndDropDown; }
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // The class name of the shell's suggestion drop-down.
    static constexpr const wchar_t* kDropDownClass = L"Auto-Suggest Dropdown";

private:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(HWND hWnd, const WINDOWPOS* pPos);
    void ForgetDropDown();

    HWND m_hwndDropDown = nullptr;
    HWND m_hwndEdit = nullptr;
    BOOL m_bClient = FALSE;

    static HHOOK s_hHook;
    static CXTPAutoCompleteHook* s_pHooked;
};
