/*
 * Routes the edit window's messages to its box. Every message first passes the owning bar's
 * tooltip filter. Focus changes, destruction and reflected text changes are reported to m_pBox.
 * Mouse presses go to customizing or the context menu before the edit's default handling. Each
 * handler copes with a null m_pBox.
 */
#include "CXTPBoxEditCtrl.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPEditBox.h"
#include "CXTPToolTipContext.h"

BEGIN_MESSAGE_MAP(CXTPBoxEditCtrl, CXTPEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_CONTROL_REFLECT(EN_CHANGE, OnEditChanged)
END_MESSAGE_MAP()

CXTPControl* CXTPBoxEditCtrl::GetControl() const
{
    return m_pBox != nullptr ? m_pBox->GetBoxControl() : nullptr;
}

LRESULT CXTPBoxEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CXTPControl* pControl = GetControl();
    CXTPCommandBar* pBar = pControl != nullptr ? pControl->GetParent() : nullptr;
    if (pBar != nullptr && pBar->GetToolTipContext() != nullptr)
        pBar->GetToolTipContext()->FilterToolTipMessage(this, message, wParam, lParam);
    return CXTPEdit::WindowProc(message, wParam, lParam);
}

void CXTPBoxEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pBox != nullptr)
        m_pBox->OnEditSetFocus(pOldWnd);
    Default();
    // Posted, so the whole text is selected after the default focus handling has run.
    PostMessage(EM_SETSEL, 0, -1);
}

void CXTPBoxEditCtrl::OnKillFocus(CWnd* /*pNewWnd*/)
{
    // Default handling runs first, then the IME flag is reset and the box learns of the lost
    // focus.
    Default();
    m_bImeComposing = FALSE;
    if (m_pBox != nullptr)
        m_pBox->OnEditKillFocus();
}

void CXTPBoxEditCtrl::OnDestroy()
{
    // The box keeps the text before the window goes.
    if (m_pBox != nullptr)
        m_pBox->KeepText();
    CXTPEdit::OnDestroy();
}

void CXTPBoxEditCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    if (!CustomizePress(GetControl(), point))
        Default();
}

void CXTPBoxEditCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint point)
{
    CXTPControl* pControl = GetControl();
    if (pControl == nullptr) {
        Default();
        return;
    }
    // GetControl returns null without a box, so m_pBox is set from here on. While customizing, the
    // press goes to the bar instead of a menu.
    if (pControl->IsCustomizeMode()) {
        RelayMouseMove(pControl, WM_RBUTTONDOWN, GetCurrentMessage()->wParam, GetCurrentMessage()->lParam);
        return;
    }
    // Keeps the control alive while the context menu runs.
    CCmdTargetHold hold(pControl);
    m_pBox->PrepareContextMenu();
    if (!ShowContextMenu(pControl, point))
        Default();
}

void CXTPBoxEditCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/)
{
    Default();
    RelayMouseMove(GetControl(), WM_MOUSEMOVE, GetCurrentMessage()->wParam, GetCurrentMessage()->lParam);
}

void CXTPBoxEditCtrl::OnEditChanged()
{
    if (m_pBox != nullptr)
        m_pBox->OnEditWindowChanged();
}
