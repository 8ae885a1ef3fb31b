/*
 * The edit window used by the command bars' boxes: it becomes a rich edit window when the process
 * can load a rich edit library (version 2 first, then 1), otherwise a plain edit. All edits share
 * one function-local library object, loaded once through s_pfnLoadLibrary and reloaded only after
 * ForgetRichEdit. Cut, Copy and Paste are enabled through command-update routing, carried out as
 * edit messages, and offered in a popup that tracks with the thread's mouse tracker unlocked. The
 * other helpers map points into the parent bar, so mouse moves and customize presses reach the
 * bar.
 */
#include "CXTPEdit.h"

#include "CXTPColorManager.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPPopupBar.h"

#include <richedit.h>
#include <windowsx.h>

IMPLEMENT_DYNCREATE(CXTPEdit, CEdit)

namespace {

constexpr UINT kIdCut = 57635;
constexpr UINT kIdCopy = 57634;
constexpr UINT kIdPaste = 57637;

// The rich edit library of the process: loaded on first use, freed at exit.
class RichEditLibrary {
public:
    // Frees the module when the static object is destroyed at process exit.
    ~RichEditLibrary() { Forget(); }

    void Load()
    {
        if (m_bLoaded)
            return;
        // Set before the loads are tried, so a failed load is not retried, and the version stays 0
        // until Forget.
        m_bLoaded = TRUE;
        m_hModule = CXTPEdit::s_pfnLoadLibrary(L"RICHED20.DLL");
        if (m_hModule != nullptr) {
            m_nVersion = 2;
            return;
        }
        // Reached only when the version 2 library fails; the result is 1 when this one loads and 0
        // when neither does.
        m_hModule = CXTPEdit::s_pfnLoadLibrary(L"RICHED32.DLL");
        m_nVersion = m_hModule != nullptr ? 1 : 0;
    }
    void Forget()
    {
        if (m_hModule != nullptr)
            ::FreeLibrary(m_hModule);
        m_hModule = nullptr;
        m_nVersion = 0;
        m_bLoaded = FALSE;
    }
    int Version() const { return m_nVersion; }
    // Versions 1 and 0 both give "RICHEDIT", but Create asks for the name only when the version is
    // not 0.
    LPCWSTR ClassName() const { return m_nVersion == 2 ? L"RichEdit20W" : L"RICHEDIT"; }

private:
    BOOL m_bLoaded = FALSE;
    HMODULE m_hModule = nullptr;
    int m_nVersion = 0;
};

RichEditLibrary& TheRichEditLibrary()
{
    // Constructed on the first call and shared by every edit of the process.
    static RichEditLibrary library;
    return library;
}

} // namespace

// Defaults to LoadLibraryW; a replacement takes effect only on the next Load, after Forget.
HMODULE(WINAPI* CXTPEdit::s_pfnLoadLibrary)(LPCWSTR) = &::LoadLibraryW;

int CXTPEdit::GetRichEditVersion()
{
    TheRichEditLibrary().Load();
    return TheRichEditLibrary().Version();
}

void CXTPEdit::ForgetRichEdit()
{
    TheRichEditLibrary().Forget();
}

BOOL CXTPEdit::Create(DWORD dwStyle, CWnd* pParentWnd)
{
    if (GetRichEditVersion() == 0)
        return CEdit::Create(dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0);
    if (!CreateEx(0, TheRichEditLibrary().ClassName(), L"", dwStyle, CRect(0, 0, 0, 0), pParentWnd, 0))
        return FALSE;
    // A rich edit sends EN_CHANGE only when ENM_CHANGE is in its event mask, and the box relies on
    // those notifications.
    SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE);
    // EM_SETTEXTMODE applies only while the control is empty, which it is just after creation.
    SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT | TM_SINGLELEVELUNDO);
    return TRUE;
}

void CXTPEdit::SetTextColors(COLORREF clrText, COLORREF clrBack)
{
    const int nVersion = GetRichEditVersion();
    if (nVersion == 0 || !GetSafeHwnd())
        return;
    CHARFORMAT2W cf{};
    // With version 1 the size of CHARFORMATW is passed, so the library reads only the shared
    // fields and ignores the back colour; EM_SETBKGNDCOLOR below colours the background in both
    // versions.
    cf.cbSize = nVersion == 2 ? sizeof(CHARFORMAT2W) : sizeof(CHARFORMATW);
    cf.dwMask = CFM_COLOR | CFM_BACKCOLOR;
    cf.crTextColor = clrText;
    cf.crBackColor = clrBack;
    SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
    SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(clrBack));
}

void CXTPEdit::ApplyStateFormat(BOOL bEnabled, BOOL bHintShown)
{
    if (!GetSafeHwnd())
        return;
    SetMargins(0, 0);
    CXTPColorManager* pColors = GetColorManager();
    // Disabled: grey text on the button face. Enabled: the window colour, with grey text while the
    // hint shows and button text otherwise.
    if (!bEnabled) {
        SetTextColors(pColors->GetColor(COLOR_GRAYTEXT), pColors->GetColor(COLOR_BTNFACE));
        return;
    }
    SetTextColors(pColors->GetColor(bHintShown ? COLOR_GRAYTEXT : COLOR_BTNTEXT), pColors->GetColor(COLOR_WINDOW));
}

BOOL CXTPEdit::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only update-UI requests for the three ids are answered here, and TRUE ends the routing; any
    // other id or code goes to the base class.
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI) && pExtra != nullptr && (nID == kIdCut || nID == kIdCopy || nID == kIdPaste)) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (nID == kIdPaste) {
            pCmdUI->Enable(::IsClipboardFormatAvailable(CF_TEXT));
        } else {
            int nStart = 0, nEnd = 0;
            // Cut and Copy need a selection, so GetSel giving 3 and 3 disables them.
            GetSel(nStart, nEnd);
            pCmdUI->Enable(nStart != nEnd);
        }
        return TRUE;
    }
    return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CXTPEdit::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // LOWORD drops the notification code carried in the high word.
    switch (LOWORD(wParam)) {
    case kIdCopy:
        SendMessage(WM_COPY);
        return TRUE;
    case kIdCut:
        SendMessage(WM_CUT);
        return TRUE;
    case kIdPaste:
        SendMessage(WM_PASTE);
        return TRUE;
    default:
        // A derived edit may handle commands of its own.
        return CEdit::OnCommand(wParam, lParam);
    }
}

BOOL CXTPEdit::ShowContextMenu(CXTPControl* pControl, CPoint point)
{
    CString strCut;
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    CXTPCommandBars* pCommandBars = pBar != nullptr ? pBar->GetCommandBars() : nullptr;
    // The string of kIdCut only decides whether the menu is shown; a missing resource or no
    // command bars gives FALSE.
    if (!strCut.LoadString(kIdCut) || pCommandBars == nullptr)
        return FALSE;
    // The popup is tracked at screen coordinates.
    ClientToScreen(&point);

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    for (UINT nId : {kIdCut, kIdCopy, kIdPaste})
        pPopup->GetControls()->Add(xtpControlButton, static_cast<int>(nId));
    // TPM_RETURNCMD makes the tracking return the chosen id, or 0 when nothing is chosen, instead
    // of sending it as a command.
    UINT nFlags = TPM_RETURNCMD | TPM_NONOTIFY | TPM_RECURSE;
    if (pBar->GetSafeHwnd() && (pBar->GetExStyle() & (WS_EX_LAYOUTRTL | WS_EX_RIGHT)) != 0)
        nFlags |= TPM_RIGHTALIGN;

    // The menu tracks on its own while the box holds the mouse tracker.
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // The tracker is unlocked while the popup tracks and locked again afterwards, so it stays
    // locked for the box.
    pTracker->Unlock();
    const int nCommand = CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, point.x, point.y, this);
    pTracker->Lock();
    pPopup->InternalRelease();

    // The command runs only if the edit window still exists after the menu closes.
    if (nCommand > 0 && GetSafeHwnd())
        OnCommand(static_cast<WPARAM>(nCommand), 0);
    if (pBar->GetSafeHwnd()) {
        pBar->Invalidate(FALSE);
        pBar->UpdateWindow();
    }
    return TRUE;
}

BOOL CXTPEdit::PreTranslateKey(UINT nChar, LPARAM lParam)
{
    // Only Backspace and the keys from VK_PRIOR through VK_DELETE (the page, Home, End, arrow,
    // Insert and Delete keys) are offered; any other key returns FALSE.
    if (nChar != VK_BACK && (nChar < VK_PRIOR || nChar > VK_DELETE))
        return FALSE;
    // A WM_KEYDOWN is built for this window so that the edit's own pre-translation sees the key.
    MSG msg{m_hWnd, WM_KEYDOWN, nChar, lParam, 0, {}};
    return PreTranslateMessage(&msg);
}

void CXTPEdit::ReturnFocus(CXTPCommandBar* pBar)
{
    HWND hwndFocus = pBar != nullptr ? pBar->GetFocusedWindow() : nullptr;
    // A remembered window that no longer exists falls back to the bar's site; when neither is
    // available, the focus stays where it is.
    if (hwndFocus == nullptr || !::IsWindow(hwndFocus)) {
        CWnd* pSite = pBar != nullptr ? pBar->GetSite() : nullptr;
        hwndFocus = pSite != nullptr ? pSite->GetSafeHwnd() : nullptr;
    }
    if (hwndFocus != nullptr)
        ::SetFocus(hwndFocus);
}

void CXTPEdit::RelayMouseMove(CXTPControl* pControl, UINT message, WPARAM wParam, LPARAM lParam)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pBar == nullptr || !pBar->GetSafeHwnd())
        return;
    // GET_X_LPARAM keeps negative coordinates signed, and the point is mapped from the edit's
    // client area into the bar's.
    CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    MapWindowPoints(pBar, &pt, 1);
    pBar->SendMessage(message, wParam, MAKELPARAM(pt.x, pt.y));
}

BOOL CXTPEdit::CustomizePress(CXTPControl* pControl, CPoint point)
{
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    // Outside customize mode this returns FALSE so that the edit handles the press; in customize
    // mode it returns TRUE even when the bar or the control refuses the move.
    if (pBar == nullptr || !pControl->IsCustomizeMode())
        return FALSE;
    if (pBar->IsCustomizable() && (pControl->GetFlags() & xtpFlagNoMovable) == 0) {
        MapWindowPoints(pBar, &point, 1);
        pControl->OnClick(FALSE, point);
    }
    return TRUE;
}

LRESULT CXTPEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The menu comes with the right button's press.
    if (message == WM_CONTEXTMENU)
        return 0;
    // The IME flag is updated after the base class has handled the message, and losing the focus
    // also ends a composition.
    const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_IME_STARTCOMPOSITION)
        m_bImeComposing = TRUE;
    else if (message == WM_IME_ENDCOMPOSITION || message == WM_KILLFOCUS)
        m_bImeComposing = FALSE;
    return lResult;
}
