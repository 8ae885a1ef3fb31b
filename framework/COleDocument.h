#pragma once
// A document that holds embedded OLE objects (client items) beside its own
// data. It owns its items, and it carries out the verb commands
// (ID_OLE_VERB_FIRST to ID_OLE_VERB_LAST) on the item its active view selects.
#include "CDocument.h"

#include <vector>

class COleClientItem;

class COleDocument : public CDocument {
    DECLARE_DYNCREATE(COleDocument)
public:
    COleDocument() = default;
    ~COleDocument() override;

    // Items join and leave through their own construction and destruction.
    void AddItem(COleClientItem* pItem);
    void RemoveItem(COleClientItem* pItem);

    // The item the view selects: null when it selects none, or several.
    virtual COleClientItem* GetPrimarySelectedItem(CView* pView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

private:
    // Of the document's views, the one its frame has active; else the first.
    CView* GetRoutingView() const;

    std::vector<COleClientItem*> m_items;
};
