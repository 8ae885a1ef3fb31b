// The toolbar's "Add or Remove Buttons" list: a check entry per control
// that shows or hides it (initial controls the bar lost come back for it),
// and the entry that resets the bar.
#include "CXTPToolBar.h"

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControlButton.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "CXTPResourceManager.h"
#include "CXTPShortcutManager.h"

namespace {

// Hidden through this list.
const DWORD kHideByList = xtpHideCustomize;

// Shows or hides its control; the menus stay open.
class CXTPAddRemoveEntry : public CXTPControlButton {
public:
    explicit CXTPAddRemoveEntry(CXTPControl* pLinked) : m_pLinked(pLinked)
    {
        m_pLinked->InternalAddRef();
        SetCloseSubMenuOnClick(FALSE);
    }
    ~CXTPAddRemoveEntry() override { m_pLinked->InternalRelease(); }

    void Execute() override
    {
        CXTPCommandBar* pBar = m_pLinked->GetParent();
        if (CXTPCommandBars* pCommandBars = pBar ? pBar->GetCommandBars() : nullptr)
            pCommandBars->GetCommandBarsOptions()->bDirty = TRUE;
        m_pLinked->SetHideFlags(m_pLinked->GetHideFlags() ^ kHideByList);
        SetChecked((m_pLinked->GetHideFlags() & kHideByList) == 0);
        if (pBar)
            pBar->OnRecalcLayout();
        if (m_pParent)
            m_pParent->InvalidateParents();
    }

private:
    CXTPControl* m_pLinked;
};

// Closes the menus and resets its bar.
class CXTPResetEntry : public CXTPControlButton {
public:
    explicit CXTPResetEntry(CXTPToolBar* pBar) : m_pBar(pBar) { m_pBar->InternalAddRef(); }
    ~CXTPResetEntry() override { m_pBar->InternalRelease(); }

    void Execute() override
    {
        if (CXTPCommandBars* pCommandBars = m_pBar->GetCommandBars())
            pCommandBars->CloseAllMenus();
        m_pBar->Reset();
    }

private:
    CXTPToolBar* m_pBar;
};

} // namespace

void CXTPToolBar::RestoreMissingInitialControls()
{
    CXTPControls* pOriginal = m_pControls->GetOriginalControls();
    if (!pOriginal)
        return;
    // The bar and a copy of the initial set walked side by side: an initial
    // control the bar lost comes back hidden at its place, so the list can
    // show it again; a control moved further on is not one that is missing.
    CXTPControls* pInitial = pOriginal->Duplicate(FALSE);
    int nBar = 0;
    int nInitial = 0;
    while (nInitial < pInitial->GetCount()) {
        CXTPControl* pWanted = pInitial->GetAt(nInitial);
        const int nFound = GetItemIndex(m_pControls, pWanted, nBar);
        if (nFound == nBar) {
            nBar++;
            nInitial++;
        } else if (nFound == -1) {
            CXTPControl* pBack = m_pControls->AddClone(pWanted, nBar, TRUE);
            pBack->SetHideFlags(pBack->GetHideFlags() | kHideByList);
            nBar++;
            nInitial++;
        } else {
            const int nLater = GetItemIndex(pInitial, GetAt(nBar), nInitial + 1);
            if (nLater != -1)
                pInitial->Remove(nLater);
            nBar++;
        }
    }
    pInitial->InternalRelease();
}

void CXTPToolBar::FillAddRemoveList(CXTPPopupBar* pPopup)
{
    RestoreMissingInitialControls();
    CXTPControls* pOriginal = m_pControls->GetOriginalControls();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CXTPShortcutManager* pShortcuts = pCommandBars ? pCommandBars->GetShortcutManager() : nullptr;
    for (int i = 0; i < m_pControls->GetCount(); i++) {
        CXTPControl* pControl = m_pControls->GetAt(i);
        const int nId = pControl->GetID();
        if (nId == XTP_ID_TOOLBAR_EXPAND || nId == XTP_ID_TOOLBAR_HIDE ||
            (pControl->GetHideFlags() & (xtpHideGeneric | xtpHideDocTemplate)) ||
            (pControl->GetFlags() & xtpFlagNoMovable))
            continue;
        CXTPControl* pEntry = pPopup->GetControls()->AddControl(new CXTPAddRemoveEntry(pControl), nId);
        pEntry->SetCaption(pControl->GetDisplayCaption());
        const int nType = pControl->GetType();
        if (nType >= xtpControlButton && nType <= xtpControlSplitButtonPopup)
            pEntry->SetIconId(pControl->GetEffectiveIconId());
        CString strShortcut;
        if (pShortcuts && nId > 0 && pShortcuts->FindDefaultAccelerator(static_cast<UINT>(nId), strShortcut))
            pEntry->SetShortcutText(strShortcut);
        pEntry->SetChecked((pControl->GetHideFlags() & kHideByList) == 0);
        pEntry->SetEnabled(pOriginal && GetItemIndex(pOriginal, pControl, 0) != -1);
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
    }
    if (pOriginal && !m_bTearOff && m_bBuiltIn) {
        CXTPControl* pReset = pPopup->GetControls()->AddControl(new CXTPResetEntry(this), 0);
        CString strReset;
        GetResourceManager()->FetchString(strReset, XTP_IDS_RESET);
        pReset->SetCaption(strReset);
        pReset->SetBeginGroup(TRUE);
    }
}
