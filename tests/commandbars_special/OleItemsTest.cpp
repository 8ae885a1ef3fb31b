// The verbs of the selected OLE object in a menu: a popup entry of the
// object's verbs in place of the placeholder, only for one selected object
// that is not active in place and has several verbs; its entries carry out
// the verbs through the document.
#include <gtest/gtest.h>

#include "CXTPCommandBars.h"
#include "CXTPControlOleItems.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "Framework.h"
#include "RecordingOleServer.h"

#include <set>
#include <vector>

namespace {

constexpr int kVerbPlaceholder = 57872;
// A class of objects with a single verb.
constexpr CLSID kSingleVerbClsid = {0x5b3c2d4f, 0x8f1a, 0x4c6b, {0x9e, 0x7d, 0x2a, 0x1f, 0x0b, 0x3c, 0x4d, 0x5e}};

// Whether the command route enables a command.
struct EnableProbe : CCmdUI {
    void Enable(BOOL bOn) override { nEnabled = bOn ? 1 : 0; }
    int nEnabled = -1;
};

// A view that selects the items it is told to.
class SelectingView : public CView {
public:
    void OnDraw(CDC*) override {}
    BOOL IsSelected(const CObject* pDocItem) const override { return selection.count(pDocItem) != 0; }
    std::set<const CObject*> selection;
};

// An item its test puts into a state of its choice.
class StatedItem : public COleClientItem {
public:
    using COleClientItem::COleClientItem;
    void SetState(ItemState nState) { m_nItemState = nState; }
};

// A frame whose active view shows a document with two embedded objects, one
// of the default verbs and one with a single verb.
class OleItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bOleReady);
        ASSERT_TRUE(server.IsRegistered());
        ASSERT_TRUE(singleVerbServer.IsRegistered());
        pFrame->Create(nullptr, L"Ole items", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300));
        CCreateContext context;
        context.m_pCurrentDoc = pDocument;
        ASSERT_TRUE(pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 400, 300), pFrame,
                                  AFX_IDW_PANE_FIRST, &context));
        pFrame->SetActiveView(pView);
        pCommandBars->AttachFrame(pFrame);
        ASSERT_TRUE(pItem->CreateNewItem(RecordingOleServer::kClsid));
    }
    void TearDown() override
    {
        pCommandBars->CloseAllMenus();
        pCommandBars->InternalRelease();
        pFrame->DestroyWindow();   // the view goes, and with its last view the document and its items
    }

    // A popup with an entry and the placeholder, laid out once; the caller releases it.
    CXTPPopupBar* LaidOutPopup() const
    {
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
        pPopup->GetControls()->Add(xtpControlButton, 1)->SetCaption(L"Copy");
        pPopup->GetControls()->AddControl(new CXTPControlOleItems, kVerbPlaceholder);
        pPopup->CalcDockingLayout(0, 0);
        return pPopup;
    }

    // OLE first: the servers register with it.
    const BOOL bOleReady = AfxOleInit();
    std::vector<LONG> verbsDone;
    RecordingOleServer server{RecordingOleServer::DefaultVerbs(), [this](LONG nVerb) { verbsDone.push_back(nVerb); }};
    RecordingOleServer singleVerbServer{{{0, L"&Edit"}}, [](LONG) {}, kSingleVerbClsid};

    CFrameWnd* pFrame = new CFrameWnd;
    COleDocument* pDocument = new COleDocument;
    SelectingView* pView = new SelectingView;
    StatedItem* pItem = new StatedItem(pDocument);
    CXTPCommandBars* pCommandBars = new CXTPCommandBars;
};

} // namespace

// The popup entry is named after the object's kind and lists the verbs a menu
// shows, as commands from 57872 on; the system's verbs and those past the
// sixteenth command are left out. Its commands reach the object.
TEST_F(OleItemsTest, SelectedObjectGivesAPopupOfItsVerbs)
{
    pView->selection = {pItem};
    CXTPPopupBar* pPopup = LaidOutPopup();
    CXTPControls* pControls = pPopup->GetControls();
    EXPECT_FALSE(pControls->GetAt(1)->IsVisible());
    ASSERT_EQ(pControls->GetCount(), 3);
    CXTPControl* pEntry = pControls->GetAt(2);
    EXPECT_EQ(pEntry->GetType(), xtpControlPopup);
    EXPECT_EQ(pEntry->GetParameter(), L"OLEMENUPOPUP");
    EXPECT_EQ(pEntry->GetCaption(), L"Recorder &Object");
    ASSERT_NE(pEntry->GetCommandBar(), nullptr);
    std::vector<std::pair<int, CString>> verbs;
    CXTPControls* pVerbs = pEntry->GetCommandBar()->GetControls();
    for (int i = 0; i < pVerbs->GetCount(); i++)
        verbs.emplace_back(pVerbs->GetAt(i)->GetID(), pVerbs->GetAt(i)->GetCaption());
    const std::vector<std::pair<int, CString>> expected = {{57872, L"&Edit"}, {57873, L"&Open"}, {57874, L"&Play"}};
    EXPECT_EQ(verbs, expected);

    // A second layout replaces the entry instead of adding another.
    pPopup->CalcDockingLayout(0, 0);
    EXPECT_EQ(pControls->GetCount(), 3);
    pPopup->InternalRelease();

    EnableProbe probe;
    probe.m_nID = 57874;
    EXPECT_TRUE(pFrame->OnCmdMsg(57874, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr));
    EXPECT_EQ(probe.nEnabled, 1);
    pFrame->SendMessage(WM_COMMAND, 57874);
    EXPECT_EQ(verbsDone, std::vector<LONG>{2});
}

// No single selected object, one active in place, or one with a single verb:
// no entry (the placeholder stays hidden). An open object still offers its verbs.
TEST_F(OleItemsTest, VerbPopupOnlyForOneSelectedObjectOfSeveralVerbs)
{
    auto* pOther = new StatedItem(pDocument);
    ASSERT_TRUE(pOther->CreateNewItem(RecordingOleServer::kClsid));
    auto* pSingle = new StatedItem(pDocument);
    ASSERT_TRUE(pSingle->CreateNewItem(kSingleVerbClsid));
    struct Case {
        const char* name;
        std::set<const CObject*> selection;
        COleClientItem::ItemState nState;
        bool bPopup;
    };
    const Case cases[] = {
        {"nothing selected", {}, COleClientItem::loadedState, false},
        {"two selected", {pItem, pOther}, COleClientItem::loadedState, false},
        {"active in place", {pItem}, COleClientItem::activeState, false},
        {"single verb", {pSingle}, COleClientItem::loadedState, false},
        {"open", {pItem}, COleClientItem::openState, true},
        {"active with its user interface", {pItem}, COleClientItem::activeUIState, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pView->selection = c.selection;
        pItem->SetState(c.nState);
        CXTPPopupBar* pPopup = LaidOutPopup();
        EXPECT_FALSE(pPopup->GetControls()->GetAt(1)->IsVisible());
        EXPECT_EQ(pPopup->GetControls()->GetCount(), c.bPopup ? 3 : 2);
        pPopup->InternalRelease();
    }

    // Without a selected object a verb command is neither offered nor done.
    pView->selection.clear();
    EnableProbe probe;
    probe.m_nID = 57872;
    pFrame->OnCmdMsg(57872, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr);
    EXPECT_EQ(probe.nEnabled, 0);
    pFrame->SendMessage(WM_COMMAND, 57872);
    EXPECT_TRUE(verbsDone.empty());
}

// While customizing the placeholder shows and nothing is generated; it may be
// dropped on a menu only.
TEST_F(OleItemsTest, PlaceholderShowsWhileCustomizingAndDropsOnMenusOnly)
{
    pView->selection = {pItem};
    pCommandBars->SetCustomizeMode(TRUE);
    CXTPPopupBar* pPopup = LaidOutPopup();
    pCommandBars->SetCustomizeMode(FALSE);
    CXTPControl* pPlaceholder = pPopup->GetControls()->GetAt(1);
    EXPECT_TRUE(pPlaceholder->IsVisible());
    EXPECT_EQ(pPopup->GetControls()->GetCount(), 2);

    auto* pToolBar = new CXTPToolBar;
    DWORD dwEffect = DROPEFFECT_COPY;
    EXPECT_TRUE(pPlaceholder->IsDropAllowed(pPopup, CPoint(0, 0), dwEffect));
    EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_FALSE(pPlaceholder->IsDropAllowed(pToolBar, CPoint(0, 0), dwEffect));
    EXPECT_EQ(dwEffect, 0u);
    pToolBar->InternalRelease();
    pPopup->InternalRelease();
}

// A menu's verb placeholder becomes the control; the same id with another caption a button.
TEST_F(OleItemsTest, MenuPlaceholderBecomesTheControl)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 57872, L"<<OLE VERBS GO HERE>>");
    menu.AppendMenu(MF_STRING, 57872, L"&Edit");
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    ASSERT_TRUE(pPopup->LoadMenu(&menu));
    EXPECT_TRUE(pPopup->GetControls()->GetAt(0)->IsKindOf(RUNTIME_CLASS(CXTPControlOleItems)));
    EXPECT_FALSE(pPopup->GetControls()->GetAt(1)->IsKindOf(RUNTIME_CLASS(CXTPControlOleItems)));
    pPopup->InternalRelease();
}
