#include "CXTPControlEdit.h"

#include "CCmdTargetHold.h"
#include "CXTPAutoCompleteHook.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "PropExchangeHelpers.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlEdit, CXTPControl)

CXTPControlEdit::CXTPControlEdit()
{
    SetType(xtpControlEdit);
}

CXTPControlEdit::~CXTPControlEdit()
{
    m_pAutoCompleteHook.reset();
    DestroyEditWindow();
}

void CXTPControlEdit::DestroyEditWindow()
{
    if (m_pEdit == nullptr)
        return;
    // Late messages of the window must not reach a control that is going.
    if (m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
    m_pEdit->m_pBox = nullptr;
    delete m_pEdit;
    m_pEdit = nullptr;
}

void CXTPControlEdit::ApplyCharFormat()
{
    if (m_pEdit != nullptr)
        m_pEdit->ApplyStateFormat(m_bEnabled, m_strEditHint);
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
    if (m_pEdit == nullptr) {
        m_pEdit = CreateEditControl();
        m_pEdit->m_pBox = this;
    }
    if (m_pEdit->GetSafeHwnd() && ((m_pEdit->GetExStyle() & WS_EX_LAYOUTRTL) != 0 ||
                                   m_pEdit->GetParent() != static_cast<CWnd*>(m_pParent)))
        m_pEdit->DestroyWindow();
    if (m_rcControl == rcControl && m_pEdit->GetSafeHwnd() && !m_bDelayReposition)
        return;
    m_rcControl = rcControl;
    if (m_pParent == nullptr || !m_pParent->GetSafeHwnd())
        return;
    if (!m_pEdit->GetSafeHwnd()) {
        if (!m_pEdit->Create(WS_CHILD | ES_AUTOHSCROLL, m_pParent))
            return;
        const CString strText = m_strEditText;
        m_pEdit->SetWindowText(strText.IsEmpty() ? m_strEditHint : strText);
        m_strEditText = strText;
        m_bEditChanged = FALSE;
        if (!m_bEnabled)
            m_pEdit->EnableWindow(FALSE);
        if (m_dwShellAutoCompleteFlags != 0)
            SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
    }
    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        m_pEdit->SetFont(pPaintManager->GetIconFont(), FALSE);
    ApplyCharFormat();
    m_pEdit->SetReadOnly(m_bReadOnly);
    CRect rcEdit(rcControl.left + m_nLabelWidth + 4, rcControl.top + 3, rcControl.right - 3, rcControl.bottom - 3);
    m_pEdit->MoveWindow(rcEdit);
    m_pEdit->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE |
                              (IsVisible() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    m_bDelayReposition = FALSE;
}

BOOL CXTPControlEdit::Compare(CXTPControl* pOther)
{
    auto* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pOther);
    return CXTPControl::Compare(pOther) && pEdit != nullptr && pEdit->m_nWidth == m_nWidth;
}

void CXTPControlEdit::SetHideFlags(DWORD dwFlags)
{
    CXTPControl::SetHideFlags(dwFlags);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->ShowWindow(IsVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CXTPControlEdit::OnCalcDynamicSize(DWORD dwMode)
{
    if (dwMode & LM_VERTDOCK)
        SetHideFlags(m_dwHideFlags | xtpHideDockingPosition);
    else
        SetHideFlags(m_dwHideFlags & ~static_cast<DWORD>(xtpHideDockingPosition));
}

void CXTPControlEdit::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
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
        DWORD dwFlags = m_dwShellAutoCompleteFlags;
        PX_DWord(pPX, L"ShellAutoCompleteFlags", dwFlags, 0);
        if (pPX->IsLoading())
            SetShellAutoCompleteFlags(dwFlags);
    }
}

void CXTPControlEdit::SetFocused(BOOL bFocused)
{
    if (m_bFocused == bFocused)
        return;
    CCmdTargetHold hold(this);
    m_bFocused = bFocused;
    const BOOL bHasWindow = m_pEdit != nullptr && m_pEdit->GetSafeHwnd();
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    if (bFocused) {
        if (bHasWindow && ::GetFocus() != m_pEdit->m_hWnd)
            m_pEdit->SetFocus();
        if (m_pParent != nullptr) {
            // A menu that holds the edit tracks already, in its own mode.
            if (!m_pParent->IsTrackingMode())
                m_pParent->SetTrackingMode(xtpTrackingKeyboard, FALSE, FALSE);
            m_pParent->SetSelected(m_nIndex);
        }
        pTracker->Lock();
        NotifySite(EN_SETFOCUS);
    } else {
        if (bHasWindow && ::GetFocus() == m_pEdit->m_hWnd)
            m_pEdit->ReturnFocus(m_pParent);
        pTracker->Unlock();
        NotifySite(EN_KILLFOCUS);
    }
    RedrawParent();
}

void CXTPControlEdit::OnEditSetFocus(CWnd* pOldWnd)
{
    if (IsCustomizeMode())
        return;
    CCmdTargetHold hold(this);
    if (IsHintShown()) {
        m_pEdit->SetWindowText(L"");
        ApplyCharFormat();
    }
    m_strLastText = GetEditText();
    if (m_pParent != nullptr) {
        if (m_pParent->GetFocusedWindow() == nullptr && pOldWnd != nullptr)
            m_pParent->SetFocusedWindow(pOldWnd->GetSafeHwnd());
        m_pParent->SetPopuped(-1);
    }
    SetFocused(TRUE);
    if (m_pAutoCompleteHook)
        m_pAutoCompleteHook->SetHook(TRUE);
}

void CXTPControlEdit::OnEditKillFocus()
{
    CCmdTargetHold hold(this);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() && !m_strEditHint.IsEmpty() && GetEditText().IsEmpty()) {
        m_pEdit->SetWindowText(m_strEditHint);
        m_bEditChanged = TRUE;
        ApplyCharFormat();
    }
    SetFocused(FALSE);
    if (m_pAutoCompleteHook)
        m_pAutoCompleteHook->SetHook(FALSE);
}

void CXTPControlEdit::OnEditChanged()
{
    m_bEditChanged = TRUE;
    if (m_pEdit != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd())
        NotifySite(EN_CHANGE);
    ApplyCharFormat();
}

void CXTPControlEdit::SetEditText(const CString& strText)
{
    m_strEditText = strText;
    m_bEditChanged = FALSE;
    if (m_pEdit == nullptr || !m_pEdit->GetSafeHwnd())
        return;
    const BOOL bHint = strText.IsEmpty() && ::GetFocus() != m_pEdit->m_hWnd;
    m_pEdit->SetWindowText(bHint ? m_strEditHint : strText);
    m_strEditText = strText;
    m_bEditChanged = FALSE;
    ApplyCharFormat();
}

CString CXTPControlEdit::GetEditText() const
{
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() && m_bEditChanged) {
        m_pEdit->GetWindowText(m_strEditText);
        m_bEditChanged = FALSE;
    }
    return m_pEdit != nullptr && m_pEdit->IsHintText(m_strEditText, m_strEditHint) ? CString() : m_strEditText;
}

BOOL CXTPControlEdit::IsHintShown() const
{
    return m_pEdit != nullptr && m_pEdit->IsShowingHint(m_strEditHint);
}

void CXTPControlEdit::KeepText()
{
    m_strEditText = GetEditText();
    m_bEditChanged = FALSE;
}

void CXTPControlEdit::SetEditHint(LPCTSTR lpszHint)
{
    const CString strText = GetEditText();
    m_strEditHint = lpszHint;
    SetEditText(strText);
}

void CXTPControlEdit::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->SetReadOnly(bReadOnly);
}

void CXTPControlEdit::SetShellAutoCompleteFlags(DWORD dwFlags)
{
    m_dwShellAutoCompleteFlags = dwFlags;
    m_pAutoCompleteHook.reset();
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pAutoCompleteHook = CXTPAutoCompleteHook::Attach(m_pEdit->m_hWnd, dwFlags, m_bFocused);
}

void CXTPControlEdit::ShowLabel(BOOL bShow)
{
    if (m_bLabel == bShow)
        return;
    m_bLabel = bShow;
    DelayLayoutParent();
}

void CXTPControlEdit::SetLabelWidth(int nWidth)
{
    if (m_nLabelWidth == nWidth)
        return;
    m_nLabelWidth = nWidth;
    m_bDelayReposition = TRUE;
    DelayLayoutParent();
}

void CXTPControlEdit::SetWidth(int nWidth)
{
    if (m_nWidth == nWidth)
        return;
    m_nWidth = nWidth;
    m_bDelayReposition = TRUE;
    DelayLayoutParent();
}

int CXTPControlEdit::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bEnabled || m_pEdit == nullptr || !m_pEdit->GetSafeHwnd())
        return 0;
    if (m_pEdit->IsImeComposing())
        return 2;
    switch (nChar) {
    case VK_TAB:
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
        SetEditText(m_strLastText);
        SetFocused(FALSE);
        // The user leaves a toolbar: left tracking, it would swallow the next keys.
        // A menu stays open: its next Escape closes it.
        if (m_pParent != nullptr && m_pParent->GetType() != xtpBarTypePopup)
            m_pParent->SetTrackingMode(xtpTrackingOff);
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
    if (IsCustomizeMode()) {
        m_pParent->SetPopuped(-1);
        m_pParent->SetSelected(-1);
        OnCustomizeMouseDown(point);
        return;
    }
    if (m_pEdit == nullptr || !m_pEdit->GetSafeHwnd())
        return;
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
    if (!bSelected)
        SetFocused(FALSE);
    return TRUE;
}
