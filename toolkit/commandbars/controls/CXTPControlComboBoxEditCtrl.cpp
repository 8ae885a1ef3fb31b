#include "CXTPControlComboBoxEditCtrl.h"

#include "CCmdTargetHold.h"
#include "CXTPAutoCompleteHook.h"
#include "CXTPCommandBar.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPToolTipContext.h"

BEGIN_MESSAGE_MAP(CXTPControlComboBoxEditCtrl, CXTPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChanged)
    ON_MESSAGE(WM_XTP_AUTOCOMPLETE_SHOWN, OnAutoCompleteShown)
END_MESSAGE_MAP()

LRESULT CXTPControlComboBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CXTPCommandBar* pBar = m_pControl != nullptr ? m_pControl->GetParent() : nullptr;
    if (pBar != nullptr && pBar->GetToolTipContext() != nullptr)
        pBar->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    return CXTPEdit::WindowProc(message, wParam, lParam);
}

void CXTPControlComboBoxEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pControl != nullptr)
        m_pControl->OnEditSetFocus(pOldWnd);
    Default();
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPControlComboBoxEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    m_bImeComposing = FALSE;
    if (m_pControl != nullptr)
        m_pControl->OnEditKillFocus();
}

void CXTPControlComboBoxEditCtrl::OnDestroy()
{
    if (m_pControl != nullptr)
        m_pControl->KeepText();
    CXTPEdit::OnDestroy();
}

void CXTPControlComboBoxEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!CustomizePress(m_pControl, point))
        Default();
}

void CXTPControlComboBoxEditCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (m_pControl == nullptr) {
        Default();
        return;
    }
    if (m_pControl->IsCustomizeMode()) {
        RelayMouseMove(m_pControl, WM_RBUTTONDOWN, GetCurrentMessage()->wParam, GetCurrentMessage()->lParam);
        return;
    }
    CCmdTargetHold hold(m_pControl);
    if (m_pControl->IsListShown() && m_pControl->GetParent() != nullptr)
        m_pControl->GetParent()->SetPopuped(-1);
    m_pControl->SetFocused(TRUE);
    if (!ShowContextMenu(m_pControl, point))
        Default();
}

void CXTPControlComboBoxEditCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
    RelayMouseMove(m_pControl, WM_MOUSEMOVE, GetCurrentMessage()->wParam, GetCurrentMessage()->lParam);
}

void CXTPControlComboBoxEditCtrl::OnEditChanged()
{
    if (m_pControl != nullptr)
        m_pControl->OnEditWindowChanged();
}

LRESULT CXTPControlComboBoxEditCtrl::OnAutoCompleteShown(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (m_pControl != nullptr && m_pControl->IsListShown())
        m_pControl->GetListBox()->SetTrackingMode(xtpTrackingOff);
    return 0;
}
