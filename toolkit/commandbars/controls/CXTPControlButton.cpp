/*
 * Turns input on a button into its command: a keyboard click executes, a mouse click on a bar not
 * of popup type tracks the press, and a release on a popup-positioned bar executes.
 */
#include "CXTPControlButton.h"

#include "CXTPCommandBar.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlButton, CXTPControl)

CXTPControlButton::CXTPControlButton()
{
    SetType(xtpControlButton);
}

void CXTPControlButton::OnClick(BOOL bKeyboard, CPoint point)
{
    if (!GetEnabled())
        return;
    // While customizing, a press selects or resizes the control and never executes it.
    if (IsCustomizeMode()) {
        if (m_pParent) {
            m_pParent->SetPopuped(-1);
            m_pParent->SetSelected(-1);
        }
        OnCustomizeMouseDown(point);
        return;
    }
    if (bKeyboard)
        Execute();
    else if (m_pParent && m_pParent->GetType() != xtpBarTypePopup)
        TrackClick();
    // In a popup menu the release executes.
}

void CXTPControlButton::OnLButtonUp(CPoint /*point*/)
{
    if (GetEnabled() && m_pParent && m_pParent->GetPosition() == xtpBarPopup)
        Execute();
}
