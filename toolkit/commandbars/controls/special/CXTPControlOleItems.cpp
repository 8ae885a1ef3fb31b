/*
 * Turns the placeholder, at each layout, into a popup entry holding the selected OLE object's
 * verbs. Each layout first removes the entry the previous layout inserted, which carries
 * kEntryParameter. It then shows the placeholder while customizing and hides it otherwise.
 * SelectedItem walks from the frame through the active frame and view to the OLE document's
 * primary selected item. AfxOleSetEditMenu then fills a scratch popup menu with that item's verbs.
 * Only when this yields a submenu is a CXTPControlPopup inserted right after the placeholder,
 * carrying a popup bar loaded from that submenu and captioned with the menu's first string.
 */
#include "CXTPControlOleItems.h"

#include "AfxOle.h"
#include "CFrameWnd.h"
#include "CMenu.h"
#include "COleClientItem.h"
#include "COleDocument.h"
#include "CView.h"
#include "CXTPCommandBar.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "FrameworkIds.h"
#include "SpecialControlList.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlOleItems, CXTPControlButton)

namespace {

// The parameter that marks the generated popup entry.
const LPCTSTR kEntryParameter = L"OLEMENUPOPUP";

// The selected item of the active view's document, unless it is active in place.
COleClientItem* SelectedItem(CWnd* pSite)
{
    auto* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, pSite);
    CFrameWnd* pActiveFrame = pFrame ? pFrame->GetActiveFrame() : nullptr;
    CView* pView = pActiveFrame ? pActiveFrame->GetActiveView() : nullptr;
    auto* pDocument = DYNAMIC_DOWNCAST(COleDocument, pView ? pView->GetDocument() : nullptr);
    COleClientItem* pItem = pDocument ? pDocument->GetPrimarySelectedItem(pView) : nullptr;
    // An item active in place counts as no selection, which gives the greyed single entry and so
    // no popup.
    return pItem && pItem->GetItemState() != COleClientItem::activeState ? pItem : nullptr;
}

} // namespace

void CXTPControlOleItems::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    // Removing comes before the customize check so stale verb entries never linger beside the
    // shown placeholder.
    RemoveGeneratedControls(this, [](CXTPControl* pNext) { return pNext->GetParameter() == kEntryParameter; });
    if (IsCustomizeMode()) {
        m_dwHideFlags = 0;
        return;
    }
    m_dwHideFlags |= xtpHideGeneric;
    CXTPCommandBar* pParent = m_pParent;
    if (!pParent)
        return;
    COleClientItem* pItem = SelectedItem(pParent->GetSite());
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    AfxOleSetEditMenu(pItem, &menu, 0, ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST);
    // One verb makes a plain entry, no object a greyed one: only a verb submenu becomes a popup.
    CMenu* pVerbs = menu.GetMenuItemCount() == 1 ? menu.GetSubMenu(0) : nullptr;
    if (!pVerbs)
        return;
    auto* pEntry = DYNAMIC_DOWNCAST(CXTPControlPopup,
                                    m_pControls->Add(xtpControlPopup, 0, kEntryParameter, m_nIndex + 1, TRUE));
    if (!pEntry)
        return;
    CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(pParent->GetCommandBars());
    pPopupBar->LoadMenu(pVerbs);
    pEntry->SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();
    pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
    CString strCaption;
    menu.GetMenuString(0, strCaption, MF_BYPOSITION);
    pEntry->SetCaption(strCaption);
}

BOOL CXTPControlOleItems::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint /*point*/, DWORD& dropEffect)
{
    return IsListDropAllowed(pCommandBar, dropEffect);
}
