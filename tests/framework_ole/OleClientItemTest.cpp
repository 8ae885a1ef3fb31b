// Embedded objects in a document: made from a class the test program serves,
// named, asked for verbs; what an item is after a failure; the document's
// one selected item; the items going with their document.
#include <gtest/gtest.h>

#include "Framework.h"
#include "RecordingOleServer.h"

#include <algorithm>
#include <vector>

namespace {

// A view that selects the items it is told to.
class SelectingView : public CView {
public:
    void OnDraw(CDC*) override {}
    BOOL IsSelected(const CObject* pDocItem) const override
    {
        return std::find(selection.begin(), selection.end(), pDocItem) != selection.end();
    }
    std::vector<const CObject*> selection;
};

// An item that says when it goes.
class WatchedItem : public COleClientItem {
public:
    WatchedItem(COleDocument* pDocument, int& nDeleted) : COleClientItem(pDocument), m_nDeleted(nDeleted) {}
    ~WatchedItem() override { m_nDeleted++; }

private:
    int& m_nDeleted;
};

} // namespace

TEST(OleClientItem, MadeNamedAndAskedForVerbs)
{
    ASSERT_TRUE(AfxOleInit());
    std::vector<LONG> verbsDone;
    RecordingOleServer server(RecordingOleServer::DefaultVerbs(), [&](LONG nVerb) { verbsDone.push_back(nVerb); });
    ASSERT_TRUE(server.IsRegistered());
    int nDeleted = 0;
    auto* pDocument = new COleDocument;
    auto* pItem = new WatchedItem(pDocument, nDeleted);

    // A class nobody serves: no object, and the item stays empty and usable.
    const CLSID unknown = {0x5b3c2d40, 0x8f1a, 0x4c6b, {0x9e, 0x7d, 0x2a, 0x1f, 0x0b, 0x3c, 0x4d, 0x5e}};
    EXPECT_FALSE(pItem->CreateNewItem(unknown));
    EXPECT_EQ(pItem->m_lpObject, nullptr);
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::emptyState);
    EXPECT_FALSE(pItem->DoVerb(0, nullptr));
    EXPECT_EQ(pItem->GetUserType(USERCLASSTYPE_SHORT), L"");

    ASSERT_TRUE(pItem->CreateNewItem(RecordingOleServer::kClsid));
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::loadedState);
    EXPECT_FALSE(pItem->CreateNewItem(RecordingOleServer::kClsid)) << "the item holds an object already";
    EXPECT_EQ(pItem->GetUserType(USERCLASSTYPE_SHORT), L"Recorder");
    EXPECT_EQ(pItem->GetUserType(USERCLASSTYPE_FULL), L"Recorder Object");
    EXPECT_TRUE(pItem->DoVerb(2, nullptr));
    // Open shows the object's window: the item is open.
    EXPECT_TRUE(pItem->DoVerb(1, nullptr));
    EXPECT_EQ(verbsDone, (std::vector<LONG>{2, 1}));
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::openState);

    pItem->Release();
    EXPECT_EQ(pItem->m_lpObject, nullptr);
    EXPECT_EQ(pItem->GetItemState(), COleClientItem::emptyState);
    EXPECT_FALSE(pItem->DoVerb(0, nullptr));

    new WatchedItem(pDocument, nDeleted);
    delete pDocument;
    EXPECT_EQ(nDeleted, 2);
}

TEST(OleClientItem, PrimarySelectedItemIsTheOnlySelectedOne)
{
    auto* pDocument = new COleDocument;
    auto* pFirst = new COleClientItem(pDocument);
    auto* pSecond = new COleClientItem(pDocument);
    SelectingView view;
    EXPECT_EQ(pDocument->GetPrimarySelectedItem(nullptr), nullptr);
    EXPECT_EQ(pDocument->GetPrimarySelectedItem(&view), nullptr);
    view.selection = {pSecond};
    EXPECT_EQ(pDocument->GetPrimarySelectedItem(&view), pSecond);
    view.selection = {pFirst, pSecond};
    EXPECT_EQ(pDocument->GetPrimarySelectedItem(&view), nullptr);
    // An item deleted on its own leaves the document.
    delete pSecond;
    EXPECT_EQ(pDocument->GetPrimarySelectedItem(&view), pFirst);
    delete pDocument;
}

// An object of one verb gets a single entry in place of the menu's entry, with
// that verb's command; without an object the entry is greyed.
TEST(OleClientItem, EditMenuOfASingleVerbOrNoObject)
{
    ASSERT_TRUE(AfxOleInit());
    const CLSID editOnly = {0x5b3c2d41, 0x8f1a, 0x4c6b, {0x9e, 0x7d, 0x2a, 0x1f, 0x0b, 0x3c, 0x4d, 0x5e}};
    RecordingOleServer editServer({{0, L"&Edit"}}, [](LONG) {}, editOnly);
    auto* pDocument = new COleDocument;
    auto* pEdit = new COleClientItem(pDocument);
    ASSERT_TRUE(pEdit->CreateNewItem(editOnly));
    for (COleClientItem* pItem : {pEdit, static_cast<COleClientItem*>(nullptr)}) {
        SCOPED_TRACE(pItem ? "one verb" : "no object");
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 1, L"Before");
        menu.AppendMenu(MF_STRING, 2, L"Verbs");
        AfxOleSetEditMenu(pItem, &menu, 1, ID_OLE_VERB_FIRST, ID_OLE_VERB_LAST);
        ASSERT_EQ(menu.GetMenuItemCount(), 2u);
        EXPECT_EQ(menu.GetMenuItemID(0), 1u);
        EXPECT_EQ(menu.GetSubMenu(1), nullptr);
        EXPECT_EQ((menu.GetMenuState(1, MF_BYPOSITION) & MF_GRAYED) != 0, pItem == nullptr);
        if (pItem) {
            EXPECT_EQ(menu.GetMenuItemID(1), static_cast<UINT>(ID_OLE_VERB_FIRST));
        }
    }
    delete pDocument;
}
