/*
 * Inserts after the placeholder those tab-group commands that the frame's MDI tab client currently
 * allows. They are rebuilt at each layout after the previous layout's entries are removed.
 */
#include "CXTPControlWorkspaceActions.h"

#include "CXTPCommandBar.h"
#include "CXTPControls.h"
#include "CXTPTabClientWnd.h"
#include "SpecialControlList.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlWorkspaceActions, CXTPControlButton)

void CXTPControlWorkspaceActions::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    RemoveGeneratedControls(this, [](CXTPControl* pNext) {
        return pNext->GetID() >= XTP_ID_WORKSPACE_MOVEPREVIOUS && pNext->GetID() <= XTP_ID_WORKSPACE_NEWVERTICAL;
    });
    CXTPCommandBar* pParent = m_pParent;
    auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, pParent ? pParent->GetSite() : nullptr);
    const HWND hClient = pFrame ? pFrame->m_hWndMDIClient : nullptr;
    // FromHandlePermanent only finds a window already attached to an MFC object, so a plain MDI
    // client yields nullptr and no entries.
    auto* pTabClient = DYNAMIC_DOWNCAST(CXTPTabClientWnd, CWnd::FromHandlePermanent(hClient));
    if (!pTabClient)
        return;
    m_dwHideFlags |= xtpHideGeneric;
    // The order is fixed: new horizontal group, new vertical group, previous group, next group;
    // disabled commands are left out.
    static const int kCommands[] = {XTP_ID_WORKSPACE_NEWHORIZONTAL, XTP_ID_WORKSPACE_NEWVERTICAL,
                                    XTP_ID_WORKSPACE_MOVEPREVIOUS, XTP_ID_WORKSPACE_MOVENEXT};
    int nInsert = m_nIndex + 1;
    CXTPControl* pFirst = nullptr;
    for (int nId : kCommands) {
        if (!pTabClient->IsWorkspaceCommandEnabled(static_cast<UINT>(nId)))
            continue;
        CXTPControl* pEntry = m_pControls->Add(xtpControlButton, nId, nullptr, nInsert++, TRUE);
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
        if (!pFirst)
            pFirst = pEntry;
    }
    // The first entry added takes over the placeholder's separator.
    if (pFirst)
        pFirst->SetBeginGroup(GetBeginGroup());
}

BOOL CXTPControlWorkspaceActions::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint /*point*/, DWORD& dropEffect)
{
    return IsListDropAllowed(pCommandBar, dropEffect);
}
