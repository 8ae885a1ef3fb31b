/*
 * Keeps a document's embedded client items as raw pointers in m_items, which the document owns and
 * deletes. AddItem and RemoveItem keep each item's m_pDocument back-pointer in step with that
 * list. OnCmdMsg handles the OLE verb range itself: it picks the routing view (the active view of
 * its frame, else the first view), asks that view for its single selected item and runs the verb
 * on it. Every other command goes to CDocument routing.
 */
#include "COleDocument.h"

#include "CFrameWnd.h"
#include "COleClientItem.h"
#include "CView.h"
#include "FrameworkIds.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COleDocument, CDocument)

COleDocument::~COleDocument()
{
    // The loop relies on each deleted item leaving m_items during its own destruction (through
    // RemoveItem); a range loop would be broken by those erasures.
    while (!m_items.empty())
        delete m_items.back();
}

void COleDocument::AddItem(COleClientItem* pItem)
{
    // An item coming from another document is first removed there, so no item sits in two lists.
    if (pItem->m_pDocument)
        pItem->m_pDocument->RemoveItem(pItem);
    m_items.push_back(pItem);
    pItem->m_pDocument = this;
}

void COleDocument::RemoveItem(COleClientItem* pItem)
{
    auto it = std::find(m_items.begin(), m_items.end(), pItem);
    // An item not in the list is ignored and its m_pDocument stays as it was.
    if (it == m_items.end())
        return;
    m_items.erase(it);
    pItem->m_pDocument = nullptr;
}

COleClientItem* COleDocument::GetPrimarySelectedItem(CView* pView)
{
    if (!pView)
        return nullptr;
    COleClientItem* pSelected = nullptr;
    for (COleClientItem* pItem : m_items) {
        if (!pView->IsSelected(pItem))
            continue;
        // A second selected item ends the search with null: items A and B both selected gives null
        // as soon as B is met.
        if (pSelected)
            return nullptr;
        pSelected = pItem;
    }
    return pSelected;
}

CView* COleDocument::GetRoutingView() const
{
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && pFrame->GetActiveView() == pView)
            return pView;
    }
    // Null only when the document has no views.
    return m_viewList.empty() ? nullptr : m_viewList.front();
}

BOOL COleDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const bool bVerb = nID >= ID_OLE_VERB_FIRST && nID <= ID_OLE_VERB_LAST;
    // Anything outside the verb range, or another notification code, follows the normal document
    // routing.
    if (!bVerb || (nCode != static_cast<int>(CN_COMMAND) && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)))
        return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    CView* pView = GetRoutingView();
    COleClientItem* pItem = GetPrimarySelectedItem(pView);
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        // A verb entry is there only with a selected object, so it is offered while one is.
        if (pHandlerInfo)
            return TRUE;
        static_cast<CCmdUI*>(pExtra)->Enable(pItem != nullptr);
        return TRUE;
    }
    if (!pItem)
        return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (!pHandlerInfo)
        pItem->DoVerb(static_cast<LONG>(nID - ID_OLE_VERB_FIRST), pView);
    return TRUE;
}
