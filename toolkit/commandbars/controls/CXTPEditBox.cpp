/*
 * Keeps the state of a box control around its edit window. The text is held in m_strEditText, and
 * when m_bEditChanged is set it is read back lazily from the window. While m_bHintShown is set,
 * the window displays the hint and the box reports an empty text. PlaceEditWindow creates the
 * window lazily on the control's bar and loads it with the stored text, hint, enabled state and
 * auto-completion. On focus, BeginEdit then TakeKeyboard run; on leaving, EndEdit or CancelEdit
 * run, and HandOverKeyboard locks or unlocks the thread's mouse tracker.
 */
#include "CXTPEditBox.h"

#include "CXTPAutoCompleteHook.h"
#include "CXTPBoxEditCtrl.h"
#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"

CXTPEditBox::CXTPEditBox() = default;

// The controls destroy the window themselves, while its late messages still
// reach the whole control.
CXTPEditBox::~CXTPEditBox() = default;

CXTPEdit* CXTPEditBox::GetEditCtrl() const
{
    return m_pEdit;
}

void CXTPEditBox::PrepareContextMenu()
{
    GetBoxControl()->SetFocused(TRUE);
}

void CXTPEditBox::AttachEditWindow(CXTPBoxEditCtrl* pEdit)
{
    // The back pointer lets the window reach the box; DestroyEditWindow clears it before the
    // object is deleted.
    m_pEdit = pEdit;
    m_pEdit->m_pBox = this;
}

void CXTPEditBox::DestroyEditWindow()
{
    // The hook goes first, even when there is no edit object.
    m_pAutoCompleteHook.reset();
    if (m_pEdit == nullptr)
        return;
    // Late messages of the window must not reach a box that is going.
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
    m_pEdit->m_pBox = nullptr;
    delete m_pEdit;
    m_pEdit = nullptr;
}

BOOL CXTPEditBox::PlaceEditWindow(CRect rcControl, CRect rcEdit)
{
    CXTPControl* pControl = GetBoxControl();
    CXTPCommandBar* pBar = pControl->GetParent();
    // A window of the other reading order, or on another bar, is made again.
    if (m_pEdit->GetSafeHwnd() &&
        ((m_pEdit->GetExStyle() & WS_EX_LAYOUTRTL) != 0 || m_pEdit->GetParent() != static_cast<CWnd*>(pBar)))
        m_pEdit->DestroyWindow();
    // Returns FALSE only when the rectangle is unchanged, the window exists and no reposition is
    // pending.
    if (pControl->GetRect() == rcControl && m_pEdit->GetSafeHwnd() && !m_bDelayReposition)
        return FALSE;
    // The qualified call uses CXTPControl's SetRect and skips any override.
    pControl->CXTPControl::SetRect(rcControl);
    // The rectangle is already stored, so a later placement with the same rectangle still finds no
    // window and goes on.
    if (pBar == nullptr || !pBar->GetSafeHwnd())
        return FALSE;
    if (!m_pEdit->GetSafeHwnd()) {
        if (!m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, pBar))
            return FALSE;
        // The text is kept aside because writing the hint into the window changes the window's
        // text; it is restored afterwards and the change flag is cleared, so the hint is never
        // read back as text.
        const CString strText = m_strEditText;
        m_bHintShown = strText.IsEmpty() && !m_strEditHint.IsEmpty();
        m_pEdit->SetWindowText(m_bHintShown ? m_strEditHint : strText);
        m_strEditText = strText;
        m_bEditChanged = FALSE;
        if (!pControl->GetEnabled())
            m_pEdit->EnableWindow(FALSE);
        // The stored flags attach auto-completion to the new window.
        if (m_dwShellAutoCompleteFlags != 0)
            SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
    }
    if (CXTPPaintManager* pPaintManager = pControl->GetPaintManager())
        m_pEdit->SetFont(pPaintManager->GetIconFont(), FALSE);
    ApplyCharFormat();
    m_pEdit->MoveWindow(rcEdit);
    m_pEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                              (pControl->IsVisible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    // Cleared only after a placement that reached the window.
    m_bDelayReposition = FALSE;
    return TRUE;
}

void CXTPEditBox::DelayReposition()
{
    m_bDelayReposition = TRUE;
    GetBoxControl()->DelayLayoutParent();
}

void CXTPEditBox::SetBoxWidth(int nWidth)
{
    // An unchanged width does nothing; a change marks the window for moving and lays the bar out
    // again.
    if (m_nWidth == nWidth)
        return;
    m_nWidth = nWidth;
    DelayReposition();
}

void CXTPEditBox::SetLabelWidth(int nWidth)
{
    if (m_nLabelWidth == nWidth)
        return;
    m_nLabelWidth = nWidth;
    DelayReposition();
}

void CXTPEditBox::ApplyCharFormat()
{
    if (m_pEdit != nullptr)
        m_pEdit->ApplyStateFormat(GetBoxControl()->GetEnabled(), m_bHintShown);
}

void CXTPEditBox::ShowHintWhenEmpty()
{
    // The box needs a window, a non-empty hint and an empty text; GetEditText first reads back a
    // changed window.
    if (m_pEdit == nullptr || !m_pEdit->GetSafeHwnd() || m_strEditHint.IsEmpty() || !GetEditText().IsEmpty())
        return;
    m_bHintShown = TRUE;
    m_pEdit->SetWindowText(m_strEditHint);
    // Emptied, with the flag cleared, so the hint shown in the window is not read back as the
    // text.
    m_strEditText.Empty();
    m_bEditChanged = FALSE;
    ApplyCharFormat();
}

void CXTPEditBox::SetEditText(const CString& strText)
{
    // Stored before the window check, so without a window the text waits for PlaceEditWindow.
    m_strEditText = strText;
    m_bEditChanged = FALSE;
    m_bHintShown = FALSE;
    if (m_pEdit == nullptr || !m_pEdit->GetSafeHwnd())
        return;
    // The hint shows only while the window lacks the focus, so a focused empty box stays blank for
    // typing.
    m_bHintShown = strText.IsEmpty() && !m_strEditHint.IsEmpty() && ::GetFocus() != m_pEdit->m_hWnd;
    m_pEdit->SetWindowText(m_bHintShown ? m_strEditHint : strText);
    // Set again after writing the window, so the box's own write does not count as a change by the
    // user.
    m_strEditText = strText;
    m_bEditChanged = FALSE;
    ApplyCharFormat();
}

CString CXTPEditBox::GetEditText() const
{
    // The mutable fields let this const read cache the window's text; while the hint shows, the
    // result is empty.
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() && m_bEditChanged) {
        m_pEdit->GetWindowText(m_strEditText);
        m_bEditChanged = FALSE;
    }
    return m_bHintShown ? CString() : m_strEditText;
}

void CXTPEditBox::KeepText()
{
    m_strEditText = GetEditText();
    m_bEditChanged = FALSE;
    m_bHintShown = FALSE;
}

void CXTPEditBox::SetEditHint(LPCTSTR lpszHint)
{
    // The text is read while the old hint still applies; SetEditText then redisplays it under the
    // new hint.
    const CString strText = GetEditText();
    m_strEditHint = lpszHint;
    SetEditText(strText);
}

void CXTPEditBox::SetShellAutoCompleteFlags(DWORD dwFlags)
{
    m_dwShellAutoCompleteFlags = dwFlags;
    // The old hook goes before a new one is attached; without a window only the flags are kept,
    // for PlaceEditWindow.
    m_pAutoCompleteHook.reset();
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pAutoCompleteHook = CXTPAutoCompleteHook::Attach(m_pEdit->m_hWnd, dwFlags, GetBoxControl()->IsFocused());
}

void CXTPEditBox::HandOverKeyboard(BOOL bFocused, int nNotifyCode)
{
    CXTPControl* pControl = GetBoxControl();
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bHasWindow = m_pEdit != nullptr && m_pEdit->GetSafeHwnd();
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // Taking the keyboard focuses the window, starts keyboard tracking unless the bar already
    // tracks, selects this control and locks the tracker; letting go returns the focus and unlocks
    // the tracker, so calls must pair.
    if (bFocused) {
        if (bHasWindow && ::GetFocus() != m_pEdit->m_hWnd)
            m_pEdit->SetFocus();
        if (pBar != nullptr) {
            // A menu that holds the box tracks already, in its own mode.
            if (!pBar->IsTrackingMode())
                pBar->SetTrackingMode(xtpTrackingKeyboard, FALSE, FALSE);
            pBar->SetSelected(pControl->GetIndex());
        }
        pTracker->Lock();
    } else {
        if (bHasWindow && ::GetFocus() == m_pEdit->m_hWnd)
            m_pEdit->ReturnFocus(pBar);
        pTracker->Unlock();
    }
    pControl->NotifySite(nNotifyCode);
    pControl->RedrawParent();
}

void CXTPEditBox::BeginEdit()
{
    // The hint is cleared from the window before the Escape text is taken, so a box that showed
    // the hint restores an empty text.
    if (m_bHintShown) {
        m_bHintShown = FALSE;
        m_pEdit->SetWindowText(L"");
        ApplyCharFormat();
    }
    m_strLastText = GetEditText();
}

void CXTPEditBox::TakeKeyboard(CWnd* pOldWnd, BOOL bClosePopup)
{
    CXTPControl* pControl = GetBoxControl();
    if (CXTPCommandBar* pBar = pControl->GetParent()) {
        // A window is remembered only when none is yet, so moving between boxes keeps the window
        // that had the focus before the bar.
        if (pBar->GetFocusedWindow() == nullptr && pOldWnd != nullptr)
            pBar->SetFocusedWindow(pOldWnd->GetSafeHwnd());
        if (bClosePopup)
            pBar->SetPopuped(-1);
    }
    pControl->SetFocused(TRUE);
    if (m_pAutoCompleteHook)
        m_pAutoCompleteHook->SetHook(TRUE);
}

void CXTPEditBox::EndEdit()
{
    ShowHintWhenEmpty();
    GetBoxControl()->SetFocused(FALSE);
    if (m_pAutoCompleteHook)
        m_pAutoCompleteHook->SetHook(FALSE);
}

void CXTPEditBox::CancelEdit()
{
    // The text from when the focus arrived comes back, shown under the hint if it is empty and the
    // focus has gone.
    if (m_pEdit != nullptr)
        SetEditText(m_strLastText);
    CXTPControl* pControl = GetBoxControl();
    pControl->SetFocused(FALSE);
    // The user leaves a toolbar: left tracking, it would swallow the next keys.
    // A menu stays open: its next Escape closes it.
    CXTPCommandBar* pBar = pControl->GetParent();
    if (pBar != nullptr && pBar->GetType() != xtpBarTypePopup)
        pBar->SetTrackingMode(xtpTrackingOff);
}

void CXTPEditBox::HideWhenDockedVertically(DWORD dwMode)
{
    CXTPControl* pControl = GetBoxControl();
    // Vertical docking sets only the docking bit; other docking clears only that bit and leaves
    // the other reasons to hide.
    if (dwMode & LM_VERTDOCK)
        pControl->SetHideFlags(pControl->GetHideFlags() | xtpHideDockingPosition);
    else
        pControl->SetHideFlags(pControl->GetHideFlags() & ~static_cast<DWORD>(xtpHideDockingPosition));
}
