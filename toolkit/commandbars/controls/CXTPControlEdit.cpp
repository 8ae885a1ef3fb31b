/*
 * Routes the command-bar edit box between the bar and its edit window. The first SetRect makes and
 * places the window, and SetEnabled, SetHideFlags and SetReadOnly pass their state on to a window
 * that exists. The window reports focus and text changes back through OnEditSetFocus,
 * OnEditKillFocus and OnEditChanged. State that must outlive the window is kept on the control,
 * and DoPropExchange persists it by schema.
 */
#include "CXTPControlEdit.h"

#include "CCmdTargetHold.h"
#include "CXTPAutoCompleteHook.h"
#include "CXTPCommandBar.h"
#include "CXTPMouseTracker.h"
#include "PropExchangeHelpers.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlEdit, CXTPControl)

CXTPControlEdit::CXTPControlEdit()
{
    SetType(xtpControlEdit);
}

CXTPControlEdit::~CXTPControlEdit()
{
    DestroyEditWindow();
}

void CXTPControlEdit::SetEnabled(BOOL bEnabled)
{
    CXTPControl::SetEnabled(bEnabled);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd()) {
        m_pEdit->EnableWindow(bEnabled);
        ApplyCharFormat();
    }
}

void CXTPControlEdit::SetRect(CRect rcControl)
{
    // The window is made on the first placement; CreateEditControl is virtual, so a subclass
    // decides its class.
    if (m_pEdit == nullptr)
        AttachEditWindow(CreateEditControl());
    // The edit part starts 4 pixels after the label and is inset 3 pixels elsewhere: rcControl
    // (0,0,200,22) with m_nLabelWidth 50 gives (54,3,197,19).
    const CRect rcEdit(rcControl.left + m_nLabelWidth + 4, rcControl.top + 3, rcControl.right - 3, rcControl.bottom - 3);
    if (PlaceEditWindow(rcControl, rcEdit))
        m_pEdit->SetReadOnly(m_bReadOnly);
}

BOOL CXTPControlEdit::Compare(CXTPControl* pOther)
{
    auto* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pOther);
    // Only the base fields and m_nWidth are compared; text, label and read-only state may differ.
    return CXTPControl::Compare(pOther) && pEdit != nullptr && pEdit->m_nWidth == m_nWidth;
}

void CXTPControlEdit::SetHideFlags(DWORD dwFlags)
{
    CXTPControl::SetHideFlags(dwFlags);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->ShowWindow(IsVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CXTPControlEdit::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    // Keys of later schemas are read only from streams that have them; an older stream leaves
    // these members as they are.
    if (pPX->m_nSchema > 5) {
        PX_Bool(pPX, L"HasLabel", m_bLabel, FALSE);
        PX_Int(pPX, L"Width", m_nWidth, 0);
    }
    if (pPX->m_nSchema > 7)
        PX_Bool(pPX, L"ReadOnly", m_bReadOnly, FALSE);
    if (pPX->m_nSchema > 8) {
        if (pPX->IsStoring()) {
            PX_String(pPX, L"EditHint", m_strEditHint, L"");
        } else {
            CString strHint;
            PX_String(pPX, L"EditHint", strHint, L"");
            SetEditHint(strHint);
        }
        // One working copy serves both directions; loaded flags go through the setter, as the
        // loaded hint does.
        DWORD dwFlags = m_dwShellAutoCompleteFlags;
        PX_DWord(pPX, L"ShellAutoCompleteFlags", dwFlags, 0);
        if (pPX->IsLoading())
            SetShellAutoCompleteFlags(dwFlags);
    }
}

void CXTPControlEdit::SetFocused(BOOL bFocused)
{
    // Repeated calls with the same state are ignored, so each real change sends one EN_SETFOCUS or
    // EN_KILLFOCUS.
    if (m_bFocused == bFocused)
        return;
    CCmdTargetHold hold(this);
    m_bFocused = bFocused;
    HandOverKeyboard(bFocused, bFocused ? EN_SETFOCUS : EN_KILLFOCUS);
}

void CXTPControlEdit::OnEditSetFocus(CWnd* pOldWnd)
{
    if (IsCustomizeMode())
        return;
    CCmdTargetHold hold(this);
    BeginEdit();
    TakeKeyboard(pOldWnd, TRUE);
}

void CXTPControlEdit::OnEditKillFocus()
{
    CCmdTargetHold hold(this);
    EndEdit();
}

void CXTPControlEdit::OnEditChanged()
{
    // m_bEditChanged is set for every change, but only a change made while the window has the
    // focus notifies the site; text set from code while it lacks focus does not.
    m_bEditChanged = TRUE;
    if (m_pEdit != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd())
        NotifySite(EN_CHANGE);
    ApplyCharFormat();
}

void CXTPControlEdit::SetReadOnly(BOOL bReadOnly)
{
    // Kept even without a window, so the next successful placement applies it.
    m_bReadOnly = bReadOnly;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->SetReadOnly(bReadOnly);
}

void CXTPControlEdit::ShowLabel(BOOL bShow)
{
    if (m_bLabel == bShow)
        return;
    m_bLabel = bShow;
    DelayLayoutParent();
}

// Returns 0 for Tab and Return and for every key while disabled or windowless, 1 when the key was
// handled here, and 2 otherwise, including every key during IME composition.
int CXTPControlEdit::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bEnabled || m_pEdit == nullptr || !m_pEdit->GetSafeHwnd())
        return 0;
    // Checked before the key switch, so Escape during a composition does not cancel the edit.
    if (m_pEdit->IsImeComposing())
        return 2;
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
        CancelEdit();
        return 1;
    default:
        break;
    }
    if (m_pAutoCompleteHook && m_pAutoCompleteHook->OnHookKeyDown(nChar))
        return 1;
    return m_pEdit->PreTranslateKey(nChar, lParam) ? 1 : 2;
}

void CXTPControlEdit::SetParent(CXTPCommandBar* pParent)
{
    // The window is destroyed before the parent changes; the edit window keeps the text on the
    // control as it goes.
    if (pParent != m_pParent && m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
    CXTPControl::SetParent(pParent);
}

void CXTPControlEdit::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (auto* pOther = DYNAMIC_DOWNCAST(CXTPControlEdit, pControl)) {
        m_nWidth = pOther->m_nWidth;
        SetEditText(pOther->GetEditText());
        m_bLabel = pOther->m_bLabel;
        m_bReadOnly = pOther->m_bReadOnly;
        m_strEditHint = pOther->m_strEditHint;
        m_dwShellAutoCompleteFlags = pOther->m_dwShellAutoCompleteFlags;
    }
    CXTPControl::Copy(pControl, bRecursive);
}

void CXTPControlEdit::OnClick(BOOL bKeyboard, CPoint point)
{
    if (m_pParent == nullptr)
        return;
    // Customizing: closes the parent's popup, clears its selection and hands the press to the
    // customization drag.
    if (IsCustomizeMode()) {
        m_pParent->SetPopuped(-1);
        m_pParent->SetSelected(-1);
        OnCustomizeMouseDown(point);
        return;
    }
    if (m_pEdit == nullptr || !m_pEdit->GetSafeHwnd())
        return;
    // A keyboard click on a box that already has the focus executes; any other click focuses the
    // window, which then starts the edit.
    if (bKeyboard && ::GetFocus() == m_pEdit->m_hWnd)
        Execute();
    else
        m_pEdit->SetFocus();
}

void CXTPControlEdit::OnMouseHover()
{
    if (!CXTPMouseTracker::GetThreadTracker()->IsLocked())
        CXTPControl::OnMouseHover();
}

BOOL CXTPControlEdit::OnSetSelected(int bSelected)
{
    if (!CXTPControl::OnSetSelected(bSelected))
        return FALSE;
    // Losing the selection drops the focus too, so the site hears EN_KILLFOCUS.
    if (!bSelected)
        SetFocused(FALSE);
    return TRUE;
}
