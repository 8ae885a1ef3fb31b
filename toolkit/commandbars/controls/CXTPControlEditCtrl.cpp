/*
 * The edit window that a CXTPControlEdit places on its bar: it reports focus, destruction and text
 * changes to its control (m_pControl, which may be null), lets the bar's tooltip context see every
 * message, and turns mouse presses into customization or context-menu actions.
 */
#include "CXTPControlEditCtrl.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBar.h"
#include "CXTPControlEdit.h"
#include "CXTPToolTipContext.h"

BEGIN_MESSAGE_MAP(CXTPControlEditCtrl, CXTPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChanged)
END_MESSAGE_MAP()

LRESULT CXTPControlEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each message is offered to the bar's tooltip filter before normal processing.
    CXTPCommandBar* pBar = m_pControl != nullptr ? m_pControl->GetParent() : nullptr;
    if (pBar != nullptr && pBar->GetToolTipContext() != nullptr)
        pBar->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    return CXTPEdit::WindowProc(message, wParam, lParam);
}

void CXTPControlEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pControl != nullptr)
        m_pControl->OnEditSetFocus(pOldWnd);
    Default();
    // Posted, so the whole text is selected after the current message, including the click that
    // gave the focus.
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPControlEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    Default();
    // Clearing the flag after the focus is lost stops the control's OnHookKeyDown from answering 2
    // for every key.
    m_bImeComposing = FALSE;
    if (m_pControl != nullptr)
        m_pControl->OnEditKillFocus();
}

void CXTPControlEditCtrl::OnDestroy()
{
    // The text is kept on the control before the window goes, so the control still has it
    // afterwards.
    if (m_pControl != nullptr)
        m_pControl->KeepText();
    CXTPEdit::OnDestroy();
}

void CXTPControlEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!CustomizePress(m_pControl, point))
        Default();
}

void CXTPControlEditCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint point)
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
    m_pControl->SetFocused(TRUE);
    // The default right-button handling runs only when no context menu was shown.
    if (!ShowContextMenu(m_pControl, point))
        Default();
}

void CXTPControlEditCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
    RelayMouseMove(m_pControl, WM_MOUSEMOVE, GetCurrentMessage()->wParam, GetCurrentMessage()->lParam);
}

void CXTPControlEditCtrl::OnEditChanged()
{
    if (m_pControl != nullptr)
        m_pControl->OnEditChanged();
}
