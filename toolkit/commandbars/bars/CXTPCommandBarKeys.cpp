// The keys a tracking command bar takes: Tab (Ctrl+Tab to the next bar),
// Enter, Escape, arrows, Home, End and mnemonic letters.
#include "CXTPCommandBar.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPShortcutManager.h"
#include "CXTPToolBar.h"

// Defaults to the system beep, which OnKeyDown calls with 0 for a character key that nothing
// answers.
BOOL(WINAPI* CXTPCommandBar::s_pfnMessageBeep)(UINT) = &::MessageBeep;

namespace {

// GetKeyState sets the high bit of its result while the key is held down.
BOOL IsKeyDown(int nVirtKey) { return (::GetKeyState(nVirtKey) & 0x8000) != 0; }

} // namespace

// Handlers run in order: mode checks, the focused control, the site, Tab, Enter and Escape, then
// arrows, Home and End, then mnemonics. A return of 0 can only come from a navigation that failed.
int CXTPCommandBar::OnKeyDown(UINT nChar, LPARAM lParam)
{
    // Returning 2 lets the key reach its usual target while customizing or in context help.
    if (IsCustomizeMode() || IsHelpMode())
        return 2;
    if (m_nLockCount > 0)
        return 1;

    CXTPControl* pSelected = GetAt(m_nSelected);
    // A focused control sees the key first; any result other than 1 or 2 falls through to the
    // bar's own handling.
    if (pSelected && pSelected->IsFocused()) {
        const int nResult = pSelected->OnHookKeyDown(nChar, lParam);
        if (nResult == 1 || nResult == 2)
            return nResult;
    }

    // The site may close the bar; the object stays until the key is handled.
    CCmdTargetHold hold(this);
    // The site may rewrite record.nChar, and the rest of the method reads it back. A site that
    // sets it to 0 gets the key swallowed by the no-character check further down.
    KeyDownNotify record = {nChar, lParam};
    if (CWnd* pSite = GetSite())
        pSite->SendMessage(WM_CMDBARS_KEYDOWN, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(this));
    // The site's handler may have destroyed the window; the key then counts as handled.
    if (!GetSafeHwnd())
        return 1;
    nChar = record.nChar;

    switch (nChar) {
    case VK_TAB:
        // Ctrl+Tab walks from a toolbar's controls to the next bar's.
        if (IsKeyDown(VK_CONTROL)) {
            CXTPCommandBar* pRoot = GetRootParent();
            CXTPCommandBars* pCommandBars = GetCommandBars();
            if (pCommandBars && pRoot->IsKindOf(RUNTIME_CLASS(CXTPToolBar))
                && pCommandBars->ActivateBarByKeyboard(pRoot, IsKeyDown(VK_SHIFT) ? -1 : +1))
                return 1;
        }
        // Moves the selection, then focuses the new control if it can take focus, so Tab can step
        // into an edit box.
        OnNavigate(IsKeyDown(VK_SHIFT) ? XTP_NAVIGATE_PREVIOUS : XTP_NAVIGATE_NEXT);
        if (CXTPControl* pControl = GetAt(m_nSelected)) {
            if (pControl->IsFocusable())
                pControl->SetFocused(TRUE);
        }
        return 1;
    case VK_RETURN:
        OnNavigate(XTP_NAVIGATE_EXECUTE);
        return 1;
    case VK_ESCAPE:
        OnNavigate(XTP_NAVIGATE_CANCEL);
        return 1;
    default:
        break;
    }

    // Once a child window of the bar has the focus, arrows and letters go to it unhandled.
    HWND hwndFocus = ::GetFocus();
    if (hwndFocus && ::IsChild(m_hWnd, hwndFocus))
        return 2;

    // Side-docked bars and popup menus are vertical. There Right opens a submenu and Left closes
    // one, swapped under RTL; on a top bar Down opens.
    const BOOL bHorizontal = m_barPosition == xtpBarTop || m_barPosition == xtpBarBottom ||
                             m_barPosition == xtpBarFloating ||
                             (m_barPosition == xtpBarPopup && m_barType == xtpBarTypeNormal);
    const BOOL bRTL = IsRTL();
    switch (nChar) {
    case VK_END:
        // OnNavigate's BOOL becomes the return code, so FALSE (0) reports the key as not for this
        // bar.
        return OnNavigate(XTP_NAVIGATE_LAST);
    case VK_HOME:
        return OnNavigate(XTP_NAVIGATE_FIRST);
    case VK_LEFT:
        if (bHorizontal)
            return OnNavigate(bRTL ? XTP_NAVIGATE_NEXT : XTP_NAVIGATE_PREVIOUS);
        return OnNavigate(bRTL ? XTP_NAVIGATE_OPENPOPUP : XTP_NAVIGATE_CLOSEPOPUP);
    case VK_RIGHT:
        if (bHorizontal)
            return OnNavigate(bRTL ? XTP_NAVIGATE_PREVIOUS : XTP_NAVIGATE_NEXT);
        return OnNavigate(bRTL ? XTP_NAVIGATE_CLOSEPOPUP : XTP_NAVIGATE_OPENPOPUP);
    case VK_UP:
        return OnNavigate(bHorizontal ? XTP_NAVIGATE_CLOSEPOPUP : XTP_NAVIGATE_PREVIOUS);
    case VK_DOWN:
        return OnNavigate(bHorizontal ? XTP_NAVIGATE_OPENPOPUP : XTP_NAVIGATE_NEXT);
    default:
        break;
    }

    // Keys without a character (F5, Shift) are swallowed while the bar tracks.
    if (nChar == 0 || ::MapVirtualKeyW(nChar, MAPVK_VK_TO_CHAR) == 0)
        return 1;
    // With Ctrl held no mnemonic is searched, and the key ends in the beep.
    if (!IsKeyDown(VK_CONTROL)) {
        BOOL bMultiple = FALSE;
        const int nIndex = FindAccelControl(nChar, bMultiple);
        if (nIndex != -1) {
            SetSelected(nIndex, TRUE);
            // Several controls share the key, so the control is only selected; the next press
            // searches on from it.
            if (!bMultiple) {
                if (CXTPControl* pControl = GetAt(nIndex))
                    pControl->OnUnderlineActivate();
            }
            return 1;
        }
        // A letter none of a toolbar's own controls answers may be another
        // bar's; the menu bar keeps its letters to its menus.
        CXTPCommandBars* pCommandBars = GetCommandBars();
        if (pCommandBars && m_barType == xtpBarTypeNormal && IsKindOf(RUNTIME_CLASS(CXTPToolBar))
            && pCommandBars->HandleMnemonic(nChar))
            return 1;
    }
    if (nChar != VK_SHIFT && nChar != VK_CONTROL)
        s_pfnMessageBeep(0);
    // Every key that reaches here is swallowed, matched or not.
    return 1;
}

int CXTPCommandBar::FindAccelControl(UINT nChar, BOOL& bMultiple)
{
    bMultiple = FALSE;
    // The search begins after the current selection, so repeated presses move on through controls
    // with the same letter.
    const int nStart = m_pControls->GetNext(m_nSelected, +1, TRUE, FALSE, TRUE);
    if (nStart == -1)
        return -1;

    int nUnderlined = -1;
    int nFirstLetter = -1;
    BOOL bFirstLetterShared = FALSE;
    int nIndex = nStart;
    do {
        const CXTPControl* pControl = GetAt(nIndex);
        const CString strCaption = pControl->GetDisplayCaption();
        if (pControl->GetEnabled() && !strCaption.IsEmpty()) {
            const int nAmpersand = strCaption.Find(L'&');
            // An '&' at the end underlines nothing. "Save&" falls back to its first letter 'S'.
            const BOOL bUnderlined = nAmpersand != -1 && nAmpersand < strCaption.GetLength() - 1;
            const WCHAR chMnemonic = bUnderlined ? strCaption[nAmpersand + 1] : strCaption[0];
            if (CXTPShortcutManager::IsKeyForCharacter(chMnemonic, nChar)) {
                if (bUnderlined) {
                    // A second underlined match ends the search and returns the first one found,
                    // with bMultiple set.
                    if (nUnderlined != -1) {
                        bMultiple = TRUE;
                        return nUnderlined;
                    }
                    nUnderlined = nIndex;
                } else if (nFirstLetter == -1) {
                    nFirstLetter = nIndex;
                } else {
                    bFirstLetterShared = TRUE;
                }
            }
        }
        nIndex = m_pControls->GetNext(nIndex, +1, TRUE, FALSE, FALSE);
    } while (nIndex != -1 && nIndex != nStart);

    // Captions "&Open" and "Options" with key O: "&Open" wins, and bMultiple stays FALSE.
    if (nUnderlined != -1)
        return nUnderlined;
    // Entries that only share a first letter are stepped through, not run;
    // a single underlined match runs whatever first letters others share.
    bMultiple = bFirstLetterShared;
    return nFirstLetter;
}
