/*
 * Builds, at each layout, one check button per eligible toolbar right after the placeholder. All
 * entries share the placeholder's command id and are told apart by their tag, which is the
 * toolbar's index in the command bars. Each entry carries kEntryParameter so the next layout can
 * remove it before rebuilding. CreateToolbarMenu is static so that other menus can build the same
 * list, optionally followed by the customize button.
 */
#include "CXTPControlToolbars.h"

#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControls.h"
#include "CXTPToolBar.h"
#include "SpecialControlList.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlToolbars, CXTPControlButton)

namespace {

// The parameter that marks the generated entries.
const LPCTSTR kEntryParameter = L"CXTPControlToolbar";

// An entry of the list: shows or hides the bar whose index is its tag.
class CXTPControlToolbarEntry : public CXTPControlButton {
public:
    void Execute() override
    {
        CXTPCommandBar* pParent = m_pParent;
        CXTPCommandBars* pCommandBars = pParent ? pParent->GetCommandBars() : nullptr;
        if (!pCommandBars)
            return;
        // Open menus are closed first; then the bar at index m_nTag is shown or hidden.
        pCommandBars->CloseAllMenus();
        pCommandBars->ToggleVisible(m_nTag);
    }
};

} // namespace

void CXTPControlToolbars::CreateToolbarMenu(CXTPCommandBars* pCommandBars, CXTPControls* pControls, int nInsert,
                                            int nID, BOOL bAddCustomize)
{
    if (!pCommandBars)
        return;
    for (int i = 0; i < pCommandBars->GetCount(); i++) {
        auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, pCommandBars->GetAt(i));
        if (!pBar || pBar->GetType() != xtpBarTypeNormal || !pBar->IsContextMenuPresent() || !pBar->IsCloseable())
            continue;
        CXTPControl* pEntry =
            pControls->AddControl(new CXTPControlToolbarEntry, nID, kEntryParameter, nInsert, TRUE);
        // A negative nInsert is passed unchanged to every Add.
        if (nInsert >= 0)
            nInsert++;
        pEntry->SetTag(i);
        pEntry->SetCaption(pBar->GetTitle());
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
        // The check mark shows the toolbar's visibility as it was when this list was built.
        pEntry->SetChecked(pBar->IsVisible());
    }
    if (bAddCustomize && pCommandBars->IsCustomizeAvail()) {
        CXTPControl* pCustomize = pControls->Add(xtpControlButton, XTP_ID_CUSTOMIZE, nullptr, nInsert);
        pCustomize->SetBeginGroup(TRUE);
    }
}

void CXTPControlToolbars::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    RemoveGeneratedControls(this, [](CXTPControl* pNext) { return pNext->GetParameter() == kEntryParameter; });
    if (IsCustomizeMode()) {
        m_dwHideFlags = 0;
        return;
    }
    m_dwHideFlags |= xtpHideGeneric;
    CXTPCommandBar* pParent = m_pParent;
    if (pParent)
        CreateToolbarMenu(pParent->GetCommandBars(), m_pControls, m_nIndex + 1, m_nId, FALSE);
}

BOOL CXTPControlToolbars::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint /*point*/, DWORD& dropEffect)
{
    return IsListDropAllowed(pCommandBar, dropEffect);
}
