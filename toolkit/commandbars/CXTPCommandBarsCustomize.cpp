// Customize mode, the customize selection and the hidden and used commands
// of personalized menus.
#include "CXTPCommandBars.h"

#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPSubBarPath.h"

BOOL CXTPCommandBars::IsHiddenCommand(UINT nCommand) const
{
    // A command is hidden while it is in the hidden set and has not been marked used. For example,
    // HideCommand(100) hides 100, SetCommandUsed(100) shows it again, and ResetUsedCommands hides
    // it once more.
    BOOL bValue = FALSE;
    return m_pOptions->mapHiddenCommands.Lookup(nCommand, bValue) && !m_pOptions->mapUsedCommands.Lookup(nCommand, bValue);
}

BOOL CXTPCommandBars::IsControlHidden(CXTPControl* pControl) const
{
    if (IsHiddenCommand(static_cast<UINT>(pControl->GetID())))
        return TRUE;
    const int nType = pControl->GetType();
    // A control that is not hidden by its own id can be hidden only as a popup type, and only when
    // unused popups auto-hide.
    if (!m_pOptions->bAutoHideUnusedPopups || nType < xtpControlPopup || nType > xtpControlSplitButtonPopup)
        return FALSE;
    CXTPCommandBar* pPopupBar = pControl->GetCommandBar();
    // A popup that opens a bar above it closes a circle: it stays.
    CXTPSubBarPath path(CXTPSubBarPath::Hidden, pPopupBar);
    if (pPopupBar == nullptr || path.Closes())
        return FALSE;
    CXTPControls* pControls = pPopupBar->GetControls();
    // An empty popup stays: nothing in it was hidden.
    if (pControls->GetCount() == 0)
        return FALSE;
    // Recursive: a popup is hidden only when every control inside it is hidden, nested popups
    // included. For example, a popup whose two entries are both hidden commands hides; if one
    // entry is visible, the popup stays.
    for (int i = 0; i < pControls->GetCount(); ++i) {
        if (!IsControlHidden(pControls->GetAt(i)))
            return FALSE;
    }
    return TRUE;
}

UINT CXTPCommandBars::GetActiveMenuId() const
{
    // Only a multi-document frame changes its menu with the active document.
    auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame);
    if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr)
        return 0;
    // With no active child, the frame's own menu resource applies, as loaded by SetMenu.
    CMDIChildWnd* pChild = pFrame->MDIGetActive();
    if (pChild == nullptr)
        return m_nIDMenu;
    CDocument* pDocument = pChild->GetActiveDocument();
    // A child without a document is identified by its help id.
    if (pDocument == nullptr)
        return pChild->m_nIDHelp;
    CDocTemplate* pTemplate = pDocument->GetDocTemplate();
    // The document's own template is tried first; the other templates are then searched for the
    // same shared menu handle. If none matches, the result is 0.
    if (pTemplate != nullptr && pTemplate->m_hMenuShared == pChild->m_hMenuShared)
        return pTemplate->m_nIDResource;
    CWinApp* pApp = AfxGetApp();
    POSITION pos = pApp ? pApp->GetFirstDocTemplatePosition() : nullptr;
    while (pos != nullptr) {
        pTemplate = pApp->GetNextDocTemplate(pos);
        if (pTemplate->m_hMenuShared == pChild->m_hMenuShared)
            return pTemplate->m_nIDResource;
    }
    return 0;
}

void CXTPCommandBars::HideCommands(const UINT* pCommands, int nCount)
{
    // A count of zero or less hides nothing.
    for (int i = 0; i < nCount; ++i)
        HideCommand(pCommands[i]);
}

void CXTPCommandBars::HideCommand(UINT nCommand)
{
    m_pOptions->mapHiddenCommands.SetAt(nCommand, TRUE);
}

void CXTPCommandBars::SetCommandUsed(UINT nCommand)
{
    // Only hidden commands are recorded as used, so the used set never gains commands that were
    // never hidden.
    if (IsHiddenCommand(nCommand))
        m_pOptions->mapUsedCommands.SetAt(nCommand, TRUE);
}

void CXTPCommandBars::ResetUsedCommands()
{
    m_pOptions->mapUsedCommands.RemoveAll();
}

void CXTPCommandBars::SetCustomizeMode(BOOL bMode)
{
    // Customize mode started here sets the quick flag too; the sheet variant below leaves that
    // flag alone.
    m_pOptions->bDirty = TRUE;
    m_bQuickCustomizeMode = bMode;
    m_bCustomizeMode = bMode;
    SetCustomizeSelection(nullptr);
    // The keyboard cues go back to the state kept in the options.
    SetKeyboardCuesVisible(m_pOptions->GetKeyboardCuesState().bVisible);
}

void CXTPCommandBars::SetCustomizeModeFromSheet(BOOL bMode)
{
    m_pOptions->bDirty = TRUE;
    m_bCustomizeMode = bMode;
    SetCustomizeSelection(nullptr);
    // Each bar refreshes its command UI so that disabled controls show and can be edited while the
    // sheet is open.
    for (int i = 0; i < GetCount(); ++i)
        m_arrBars[i]->OnUpdateCmdUI(TRUE);
    RecalcFrameLayout();
    SetKeyboardCuesVisible(m_pOptions->GetKeyboardCuesState().bVisible);
}

void CXTPCommandBars::SetCustomizeSelection(CXTPControl* pControl)
{
    // The selection keeps its own reference on the control. The bar of the old selection and the
    // bar of the new one are both repainted to move the highlight.
    if (pControl != m_pCustomizeSelected) {
        if (m_pCustomizeSelected != nullptr) {
            if (CXTPCommandBar* pBar = m_pCustomizeSelected->GetParent(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->Invalidate(FALSE);
            m_pCustomizeSelected->InternalRelease();
        }
        m_pCustomizeSelected = pControl;
        if (m_pCustomizeSelected != nullptr) {
            m_pCustomizeSelected->InternalAddRef();
            if (CXTPCommandBar* pBar = m_pCustomizeSelected->GetParent(); pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
                pBar->Invalidate(FALSE);
        }
    }
    // The notice goes to the customize sheet when one is open, otherwise to the frame. It is sent
    // even when the selection did not change.
    CWnd* pTarget = m_pDropSource->GetSheet() != nullptr ? m_pDropSource->GetSheet() : m_pFrame;
    if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
        pTarget->SendMessage(WM_CMDBARS_SELCHANGED, 0, 0);
}

