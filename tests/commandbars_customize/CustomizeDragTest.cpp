// The customize drag through its own loop: the cursor placed and the mouse
// and key messages posted step by step while the loop runs, as the bars see
// them under a real drag.
#include "CustomizeFixture.h"

#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPResourceManager.h"
#include "CXTPToolBar.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

struct DragStep {
    CPoint ptScreen;
    UINT message;
    WPARAM wParam;
};

// Plays the steps, one per timer tick, into the window that holds the capture.
class DragPlayer {
public:
    explicit DragPlayer(std::vector<DragStep> steps) : m_steps(std::move(steps))
    {
        s_pPlayer = this;
        m_nTimer = ::SetTimer(nullptr, 0, 30, &OnTimer);
    }
    ~DragPlayer()
    {
        ::KillTimer(nullptr, m_nTimer);
        if (s_pPlayer == this)
            s_pPlayer = nullptr;
    }
    // The cursor shown after each step.
    std::vector<HCURSOR> m_cursors;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        DragPlayer* p = s_pPlayer;
        if (p == nullptr)
            return;
        if (p->m_nNext > 0 && p->m_cursors.size() < p->m_nNext)
            p->m_cursors.push_back(::GetCursor());
        HWND hCapture = ::GetCapture();
            if (p->m_nNext >= p->m_steps.size() || hCapture == nullptr)
            return;
        const DragStep& step = p->m_steps[p->m_nNext++];
        if (step.message == WM_QUIT) {
            // The last step: no tick may come after the quit.
            ::KillTimer(nullptr, p->m_nTimer);
            ::PostQuitMessage(static_cast<int>(step.wParam));
            return;
        }
        CPoint ptClient = step.ptScreen;
        ::ScreenToClient(hCapture, &ptClient);
        ::PostMessageW(hCapture, step.message, step.wParam, MAKELPARAM(ptClient.x, ptClient.y));
    }

    static DragPlayer* s_pPlayer;
    std::vector<DragStep> m_steps;
    size_t m_nNext = 0;
    UINT_PTR m_nTimer = 0;
};
DragPlayer* DragPlayer::s_pPlayer = nullptr;

// The drag starts where the cursor is; the move that placing it makes is
// handled before the drag begins.
void PlaceCursor(CPoint pt)
{
    ::SetCursorPos(pt.x, pt.y);
    MSG msg;
    testsupport::PumpMessagesUntil([&] { return !::PeekMessageW(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE); }, 1000);
}

CPoint CenterOnScreen(CXTPControl* pControl)
{
    CPoint pt = pControl->GetRect().CenterPoint();
    pControl->GetParent()->ClientToScreen(&pt);
    return pt;
}

std::vector<int> Ids(CXTPCommandBar* pBar)
{
    std::vector<int> ids;
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i) {
        // The bar's own overflow button is no button of the user's.
        if (pBar->GetControls()->GetAt(i)->GetID() != XTP_ID_TOOLBAR_EXPAND)
            ids.push_back(pBar->GetControls()->GetAt(i)->GetID());
    }
    return ids;
}

class CustomizeDrag : public testing::Test {
protected:
    void SetUp() override
    {
        frame.p = OwnerTestFrame::Make();
        ASSERT_NE(frame.p, nullptr);
        pOne = AddTestBar(frame->Bars(), L"One", {101, 0, 102, 103});
        pTwo = AddTestBar(frame->Bars(), L"Two", {201, 202});
        ASSERT_NE(pTwo, nullptr);
        pTwo->SetPosition(xtpBarBottom);
        frame->Bars()->RecalcFrameLayout();
        frame->Bars()->FlushFrameLayout();
        frame->Bars()->SetCustomizeModeFromSheet(TRUE);
    }
    void TearDown() override
    {
        if (frame.p != nullptr)
            frame->Bars()->SetCustomizeModeFromSheet(FALSE);
    }
    // The press on a control that starts its drag, then the loop.
    void Drag(CXTPControl* pControl, std::vector<DragStep> steps)
    {
        PlaceCursor(CenterOnScreen(pControl));
        player = std::make_unique<DragPlayer>(std::move(steps));
        pControl->OnCustomizeMouseDown(pControl->GetRect().CenterPoint());
    }
    CPoint Between(CXTPControl* pLeft, CXTPControl* pRight) const
    {
        CPoint a = CenterOnScreen(pLeft), b = CenterOnScreen(pRight);
        return CPoint((a.x + b.x) / 2, a.y);
    }
    OwnerFrameHolder frame{nullptr};
    CXTPToolBar* pOne = nullptr;
    CXTPToolBar* pTwo = nullptr;
    std::unique_ptr<DragPlayer> player;
};

} // namespace

TEST_F(CustomizeDrag, MoveCopyAndRemoveByWhereTheButtonGoes)
{
    const CPoint ptOnTwo = Between(pTwo->GetControls()->GetAt(0), pTwo->GetControls()->GetAt(1));
    CRect rcFrame;
    frame->GetClientRect(&rcFrame);
    CPoint ptOff(rcFrame.CenterPoint());
    frame->ClientToScreen(&ptOff);
    HCURSOR hCopy = GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_COPY);
    HCURSOR hMove = GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_MOVE);
    HCURSOR hNoDrop = GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_NODROP);

    // Moved between two buttons of the other bar.
    Drag(pOne->GetControls()->GetAt(2), {{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnTwo, WM_LBUTTONUP, 0}});
    EXPECT_EQ(Ids(pOne), (std::vector<int>{101, 102}));
    EXPECT_EQ(Ids(pTwo), (std::vector<int>{201, 103, 202}));
    ASSERT_FALSE(player->m_cursors.empty());
    EXPECT_EQ(player->m_cursors.front(), hMove);

    // Copied with Ctrl held.
    Drag(pOne->GetControls()->GetAt(0), {{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL},
                                         {ptOnTwo, WM_LBUTTONUP, MK_CONTROL}});
    EXPECT_EQ(Ids(pOne), (std::vector<int>{101, 102}));
    EXPECT_EQ(Ids(pTwo).size(), 4u);
    ASSERT_FALSE(player->m_cursors.empty());
    EXPECT_EQ(player->m_cursors.front(), hCopy);

    // Dropped where no bar takes it: gone, and the group mark it carried
    // passes to the control after it.
    pOne->GetControls()->GetAt(0)->SetBeginGroup(FALSE);
    ASSERT_TRUE(pOne->GetControls()->GetAt(1)->GetBeginGroup());
    pOne->GetControls()->Add(xtpControlButton, 104);
    Drag(pOne->GetControls()->GetAt(1), {{ptOff, WM_MOUSEMOVE, MK_LBUTTON}, {ptOff, WM_LBUTTONUP, 0}});
    EXPECT_EQ(Ids(pOne), (std::vector<int>{101, 104}));
    EXPECT_TRUE(pOne->GetControls()->GetAt(1)->GetBeginGroup());
    ASSERT_FALSE(player->m_cursors.empty());
    EXPECT_EQ(player->m_cursors.front(), hNoDrop);
}

TEST_F(CustomizeDrag, EscapeRightClickAndAStillClickChangeNothing)
{
    const std::vector<int> before = Ids(pOne);
    const CPoint ptOnTwo = CenterOnScreen(pTwo->GetControls()->GetAt(0));
    const CPoint ptStart = CenterOnScreen(pOne->GetControls()->GetAt(0));
    struct Case {
        const char* name;
        std::vector<DragStep> steps;
    } cases[] = {
        {"escape", {{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnTwo, WM_KEYDOWN, VK_ESCAPE}}},
        {"right click", {{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnTwo, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON}}},
        {"press and release", {{ptStart, WM_LBUTTONUP, 0}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXTPControl* pControl = pOne->GetControls()->GetAt(0);
        PlaceCursor(ptStart);
        player = std::make_unique<DragPlayer>(c.steps);
        EXPECT_EQ(frame->Bars()->GetDropSource()->DoDragDrop(pControl, FALSE), XTP_DROPEFFECT_CANCEL);
        EXPECT_EQ(Ids(pOne), before);
        EXPECT_EQ(Ids(pTwo), (std::vector<int>{201, 202}));
    }
}

TEST_F(CustomizeDrag, DropOnItsOwnPlaceMovesOnlyTheGroupMark)
{
    CXTPControl* pControl = pOne->GetControls()->GetAt(2);
    const CPoint pt = CenterOnScreen(pControl);
    // A little to the right stays a click; farther sets a group mark.
    Drag(pControl, {{pt + CPoint(3, 0), WM_MOUSEMOVE, MK_LBUTTON}, {pt + CPoint(3, 0), WM_LBUTTONUP, 0}});
    EXPECT_EQ(Ids(pOne), (std::vector<int>{101, 102, 103}));
    EXPECT_FALSE(pOne->GetControls()->GetAt(2)->GetBeginGroup());
    Drag(pControl, {{pt + CPoint(6, 0), WM_MOUSEMOVE, MK_LBUTTON}, {pt + CPoint(6, 0), WM_LBUTTONUP, 0}});
    EXPECT_EQ(Ids(pOne), (std::vector<int>{101, 102, 103}));
    EXPECT_TRUE(pOne->GetControls()->GetAt(2)->GetBeginGroup());
}

// A command dragged out of the Commands page is copied onto the bar under the
// copy cursor, without Ctrl, and its category keeps it. A press below the
// list's last item starts no drag: nothing lands where the mouse goes.
TEST_F(CustomizeDrag, TheCommandsPageCopiesUnderTheCopyCursorFromItsItemsOnly)
{
    CXTPCustomizeSheet sheet(frame->Bars());
    CXTPCustomizeCommandsPage* pPage = sheet.GetCommandsPage();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 301, L"&Sort");
    ASSERT_TRUE(pPage->InsertCategory(L"Tools", &menu));
    ASSERT_TRUE(sheet.Create(frame.p));
    sheet.SetActivePage(1);
    CXTPCustomizeCommandsList& list = pPage->m_lstCommands;
    ASSERT_TRUE(::IsWindow(list.GetSafeHwnd()));
    ASSERT_EQ(list.GetCount(), 1);
    // The list has the keyboard already, as after the user's first click in it.
    list.SetFocus();
    testsupport::PumpMessages();
    CRect rcItem, rcList;
    list.GetItemRect(0, &rcItem);
    list.GetClientRect(&rcList);
    ASSERT_GT(rcList.bottom, rcItem.bottom + 10);
    const CPoint ptOnTwo = Between(pTwo->GetControls()->GetAt(0), pTwo->GetControls()->GetAt(1));
    const auto press = [&](CPoint ptClient) {
        CPoint ptScreen = ptClient;
        list.ClientToScreen(&ptScreen);
        PlaceCursor(ptScreen);
        player = std::make_unique<DragPlayer>(
            std::vector<DragStep>{{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnTwo, WM_LBUTTONUP, 0}});
        list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptClient.x, ptClient.y));
    };

    press(rcItem.CenterPoint());
    EXPECT_EQ(Ids(pTwo), (std::vector<int>{201, 301, 202}));
    ASSERT_FALSE(player->m_cursors.empty());
    EXPECT_EQ(player->m_cursors.front(), GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_COPY));
    CXTPControls* pCategory = pPage->FindCategory(L"Tools")->pControls;
    ASSERT_EQ(pCategory->GetCount(), 1);
    EXPECT_EQ(pCategory->GetAt(0)->GetID(), 301);

    // A drag would have run its loop, and dropped, before the press returns.
    press(CPoint(rcItem.CenterPoint().x, rcItem.bottom + 6));
    player.reset();
    EXPECT_EQ(Ids(pTwo), (std::vector<int>{201, 301, 202}));
    ::ReleaseCapture();
    frame->Bars()->SetCustomizeSelection(nullptr);
    sheet.DestroyWindow();
}

TEST_F(CustomizeDrag, QuitDuringADragCancelsItAndGoesBackToTheQueue)
{
    const CPoint ptOnTwo = CenterOnScreen(pTwo->GetControls()->GetAt(0));
    PlaceCursor(CenterOnScreen(pOne->GetControls()->GetAt(0)));
    player = std::make_unique<DragPlayer>(
        std::vector<DragStep>{{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnTwo, WM_QUIT, 9}});
    EXPECT_EQ(frame->Bars()->GetDropSource()->DoDragDrop(pOne->GetControls()->GetAt(0), FALSE), XTP_DROPEFFECT_CANCEL);
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_EQ(Ids(pOne), (std::vector<int>{101, 102, 103}));
}

namespace {

// The Commands page's menus: "New Menu", empty, and a built-in menu of two
// commands, in a category's collection of their own (no bar shows them).
struct PageMenus {
    explicit PageMenus(CXTPCommandBars* pCommandBars)
    {
        pCategory->SetCommandBars(pCommandBars);
        pNewMenu = static_cast<CXTPControlPopup*>(pCategory->Add(xtpControlPopup, 0));
        pNewMenu->SetCaption(L"New Menu");
        pBuiltIn = static_cast<CXTPControlPopup*>(pCategory->Add(xtpControlPopup, 0));
        pBuiltIn->SetCaption(L"&File");
        pBuiltIn->GetCommandBar()->GetControls()->Add(xtpControlButton, 301);
        pBuiltIn->GetCommandBar()->GetControls()->Add(xtpControlButton, 302);
    }
    ~PageMenus() { pCategory->InternalRelease(); }
    CXTPControls* pCategory = new CXTPControls;
    CXTPControlPopup* pNewMenu;
    CXTPControlPopup* pBuiltIn;
};

} // namespace

// Menus dropped from the Commands page, or copied with Ctrl, are menus of
// their own: "New Menu" gives a new empty menu each time, a built-in menu a
// copy of its commands, and the page's menus stay as they were. A moved menu
// keeps its own.
TEST_F(CustomizeDrag, AMenuDroppedAsACopyIsAMenuOfItsOwnAndAMovedOneKeepsItsMenu)
{
    PageMenus page(frame->Bars());
    CXTPCommandBars* pBars = frame->Bars();
    const CPoint ptOnTwo = Between(pTwo->GetControls()->GetAt(0), pTwo->GetControls()->GetAt(1));
    CRect rcFrame;
    frame->GetClientRect(&rcFrame);
    CPoint ptStart = rcFrame.CenterPoint();
    frame->ClientToScreen(&ptStart);
    // A drag from the page: the copy dropped is the customize selection.
    auto dropFromPage = [&](CXTPControl* pControl) -> CXTPControlPopup* {
        PlaceCursor(ptStart);
        player = std::make_unique<DragPlayer>(
            std::vector<DragStep>{{ptOnTwo, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnTwo, WM_LBUTTONUP, 0}});
        pBars->GetDropSource()->DoDragDrop(pControl, TRUE);
        return DYNAMIC_DOWNCAST(CXTPControlPopup, pBars->GetCustomizeSelection());
    };
    CXTPControlPopup* pFirst = dropFromPage(page.pNewMenu);
    CXTPControlPopup* pSecond = dropFromPage(page.pNewMenu);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    ASSERT_NE(pFirst, pSecond);
    EXPECT_EQ(4u, Ids(pTwo).size());
    ASSERT_NE(nullptr, pFirst->GetCommandBar());
    ASSERT_NE(nullptr, pSecond->GetCommandBar());
    EXPECT_NE(pFirst->GetCommandBar(), pSecond->GetCommandBar());
    EXPECT_NE(page.pNewMenu->GetCommandBar(), pFirst->GetCommandBar());
    EXPECT_NE(page.pNewMenu->GetCommandBar(), pSecond->GetCommandBar());
    // A command put into one menu is in that one only.
    pFirst->GetCommandBar()->GetControls()->Add(xtpControlButton, 401);
    EXPECT_EQ(0, pSecond->GetCommandBar()->GetControls()->GetCount());
    EXPECT_EQ(0, page.pNewMenu->GetCommandBar()->GetControls()->GetCount());

    CXTPControlPopup* pFile = dropFromPage(page.pBuiltIn);
    ASSERT_NE(nullptr, pFile);
    ASSERT_NE(nullptr, pFile->GetCommandBar());
    EXPECT_NE(page.pBuiltIn->GetCommandBar(), pFile->GetCommandBar());
    EXPECT_EQ((std::vector<int>{301, 302}), Ids(pFile->GetCommandBar()));
    pFile->GetCommandBar()->GetControls()->Remove(0);
    EXPECT_EQ(2, page.pBuiltIn->GetCommandBar()->GetControls()->GetCount());

    // The first menu copied with Ctrl to the other bar: a copy of its
    // commands, in a menu of its own.
    const CPoint ptOnOne = Between(pOne->GetControls()->GetAt(0), pOne->GetControls()->GetAt(2));
    Drag(pFirst, {{ptOnOne, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL}, {ptOnOne, WM_LBUTTONUP, MK_CONTROL}});
    auto* pCopy = DYNAMIC_DOWNCAST(CXTPControlPopup, pBars->GetCustomizeSelection());
    ASSERT_NE(nullptr, pCopy);
    ASSERT_EQ(pOne, pCopy->GetParent());
    ASSERT_NE(nullptr, pCopy->GetCommandBar());
    EXPECT_NE(pFirst->GetCommandBar(), pCopy->GetCommandBar());
    EXPECT_EQ((std::vector<int>{401}), Ids(pCopy->GetCommandBar()));

    // The second menu moved to the other bar takes its menu along.
    CXTPCommandBar* pSecondMenu = pSecond->GetCommandBar();
    Drag(pSecond, {{ptOnOne, WM_MOUSEMOVE, MK_LBUTTON}, {ptOnOne, WM_LBUTTONUP, 0}});
    auto* pMoved = DYNAMIC_DOWNCAST(CXTPControlPopup, pBars->GetCustomizeSelection());
    ASSERT_NE(nullptr, pMoved);
    EXPECT_EQ(pOne, pMoved->GetParent());
    EXPECT_EQ(pSecondMenu, pMoved->GetCommandBar());
    EXPECT_EQ(4u, Ids(pTwo).size());
}

// A menu dropped into its own menu, shown because a bar's entry opens the same
// menu (as a site may supply one menu to both): the no-drop cursor shows and
// nothing changes. A menu may go into a menu above it or beside it.
TEST_F(CustomizeDrag, AMenuIsRefusedOverItsOwnMenu)
{
    PageMenus page(frame->Bars());
    CXTPControl* pShown = pOne->GetControls()->AddClone(page.pNewMenu, -1, FALSE);
    auto* pInner = static_cast<CXTPControlPopup*>(page.pNewMenu->GetCommandBar()->GetControls()->Add(xtpControlPopup, 0));
    pInner->GetCommandBar()->GetControls()->Add(xtpControlButton, 501);
    pOne->OnRecalcLayout();
    ASSERT_TRUE(pOne->SetPopuped(pShown->GetIndex()));
    CXTPCommandBar* pMenu = page.pNewMenu->GetCommandBar();
    ASSERT_TRUE(pMenu->GetSafeHwnd() != nullptr && pMenu->IsWindowVisible());
    CRect rcMenu;
    pMenu->GetWindowRect(&rcMenu);
    const CPoint ptInMenu(rcMenu.left + rcMenu.Width() / 2, rcMenu.bottom - 4);

    PlaceCursor(CenterOnScreen(pTwo->GetControls()->GetAt(0)));
    player = std::make_unique<DragPlayer>(std::vector<DragStep>{
        {ptInMenu, WM_MOUSEMOVE, MK_LBUTTON}, {ptInMenu, WM_MOUSEMOVE, MK_LBUTTON}, {ptInMenu, WM_LBUTTONUP, 0}});
    EXPECT_EQ(XTP_DROPEFFECT_NONE, frame->Bars()->GetDropSource()->DoDragDrop(page.pNewMenu, TRUE));
    ASSERT_GE(player->m_cursors.size(), 2u);
    EXPECT_EQ(GetResourceManager()->FetchCursor(XTP_IDC_CUSTOMIZE_NODROP), player->m_cursors[1]);
    EXPECT_EQ(1, pMenu->GetControls()->GetCount());
    EXPECT_EQ(pInner, pMenu->GetAt(0));

    // Asked directly: not into its own menu nor one below it; into the bar
    // that holds it and into another bar, yes.
    DWORD dwEffect = DROPEFFECT_MOVE;
    EXPECT_FALSE(pShown->IsDropAllowed(pMenu, CPoint(), dwEffect));
    EXPECT_FALSE(pShown->IsDropAllowed(pInner->GetCommandBar(), CPoint(), dwEffect));
    dwEffect = DROPEFFECT_MOVE;
    EXPECT_TRUE(pInner->IsDropAllowed(pMenu, CPoint(), dwEffect));
    EXPECT_TRUE(pShown->IsDropAllowed(pOne, CPoint(), dwEffect));
    EXPECT_TRUE(pShown->IsDropAllowed(pTwo, CPoint(), dwEffect));
    pOne->SetTrackingMode(xtpTrackingOff);
}
