// Popup menus at work: collapsed personalized menus and their expansion,
// scrolling by the scroll areas' timers, tracked popups with their own
// message loop, the toolbars context menu and the bars torn off a popup.
#include <gtest/gtest.h>

#include <algorithm>

#include "CXTPDefaultTheme.h"
#include "CXTPMouseTracker.h"
#include "CXTPToolBar.h"
#include "PopupTestSupport.h"

namespace {

const unsigned kWait = 5000;

// Runs fn once from inside the next message loop of the thread.
class InLoop {
public:
    explicit InLoop(std::function<void()> fn)
    {
        s_fn = std::move(fn);
        m_nTimer = ::SetTimer(nullptr, 0, 1, &TimerProc);
    }
    ~InLoop() { ::KillTimer(nullptr, m_nTimer); }

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR nIDEvent, DWORD)
    {
        ::KillTimer(nullptr, nIDEvent);
        if (auto fn = std::exchange(s_fn, nullptr))
            fn();
    }
    static inline std::function<void()> s_fn;
    UINT_PTR m_nTimer = 0;
};

// Holds one key down in the thread's keyboard state for a scope.
class HeldKey {
public:
    explicit HeldKey(int nKey)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[nKey] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKey() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// The personalized menus of the scene: hidden commands collapse.
void PersonalizedMenus(PopupScene& scene, std::initializer_list<UINT> hidden)
{
    scene.pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
    for (UINT nId : hidden)
        scene.pCommandBars->HideCommand(nId);
}

} // namespace

TEST(PopupMenu, HiddenCommandsCollapseBehindTheExpandItemAndCtrlDownExpands)
{
    PopupScene scene;
    PersonalizedMenus(scene, {102, 103});
    CXTPPopupBar* pPopup = scene.NewPopup({101, 102, 103, 104});
    ASSERT_TRUE(pPopup->Popup(100, 100, nullptr));
    EXPECT_TRUE(pPopup->HasCollapsedItems());
    CXTPControls* pControls = pPopup->GetControls();
    EXPECT_EQ(pControls->GetAt(1)->GetHideFlags(), static_cast<DWORD>(xtpHideExpand));
    EXPECT_EQ(pControls->GetAt(2)->GetHideFlags(), static_cast<DWORD>(xtpHideExpand));
    CXTPControl* pExpand = pControls->FindControl(XTP_ID_POPUPBAR_EXPAND);
    ASSERT_NE(pExpand, nullptr);
    EXPECT_TRUE(pExpand->IsVisible());
    EXPECT_GT(pExpand->GetRect().top, pControls->GetAt(3)->GetRect().top);

    // Down on the first entry only moves; Ctrl+Down expands.
    pPopup->SetSelected(0, TRUE);
    pPopup->OnKeyDown(VK_DOWN, 0);
    EXPECT_TRUE(pPopup->HasCollapsedItems());
    {
        HeldKey ctrl(VK_CONTROL);
        pPopup->OnKeyDown(VK_DOWN, 0);
    }
    EXPECT_TRUE(pPopup->IsExpanded());
    EXPECT_TRUE(pControls->GetAt(1)->IsVisible());
    EXPECT_TRUE(pControls->GetAt(1)->GetCollapsed());   // drawn as a rarely used command
    EXPECT_FALSE(pExpand->IsVisible());

    // Another popup of the same tracking period opens expanded.
    CXTPPopupBar* pSecond = scene.NewPopup({105, 102});
    ASSERT_TRUE(pSecond->Popup(300, 100, nullptr));
    EXPECT_FALSE(pSecond->HasCollapsedItems());
    EXPECT_TRUE(pSecond->GetControls()->GetAt(1)->IsVisible());
    scene.pCommandBars->CloseAllMenus();
    EXPECT_FALSE(CXTPMouseTracker::GetThreadTracker()->IsMenusExpanded());
    pSecond->InternalRelease();
    pPopup->InternalRelease();
}

TEST(PopupMenu, NothingCollapsesWhenEveryItemIsHiddenOrFullMenusAreOn)
{
    PopupScene scene;
    PersonalizedMenus(scene, {201, 202});
    CXTPPopupBar* pAllHidden = scene.NewPopup({201, 202});
    ASSERT_TRUE(pAllHidden->Popup(100, 100, nullptr));
    EXPECT_FALSE(pAllHidden->HasCollapsedItems());
    EXPECT_TRUE(pAllHidden->GetControls()->GetAt(0)->IsVisible());
    scene.pCommandBars->CloseAllMenus();

    scene.pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus = TRUE;
    CXTPPopupBar* pFull = scene.NewPopup({203, 201});
    ASSERT_TRUE(pFull->Popup(100, 100, nullptr));
    EXPECT_FALSE(pFull->HasCollapsedItems());
    EXPECT_EQ(pFull->GetControls()->FindControl(XTP_ID_POPUPBAR_EXPAND), nullptr);
    scene.pCommandBars->CloseAllMenus();
    pAllHidden->InternalRelease();
    pFull->InternalRelease();
}

TEST(PopupMenu, ExpandItemRestedOnWithTheMouseExpandsAfterTheDelay)
{
    PopupScene scene;
    PersonalizedMenus(scene, {302});
    const UINT nDelay = CXTPPopupBar::s_nExpandDelay;
    CXTPPopupBar::s_nExpandDelay = 10;
    CXTPPopupBar* pPopup = scene.NewPopup({301, 302});
    ASSERT_TRUE(pPopup->Popup(100, 100, nullptr));
    CXTPControl* pExpand = pPopup->GetControls()->FindControl(XTP_ID_POPUPBAR_EXPAND);
    // The pointer rests on the expand item: a move that Wine reports when the
    // popup appears under the pointer left elsewhere would select something else.
    CPoint ptRest = pExpand->GetRect().CenterPoint();
    pPopup->ClientToScreen(&ptRest);
    ::SetCursorPos(ptRest.x, ptRest.y);
    pPopup->SetSelected(pExpand->GetIndex(), FALSE);
    EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return pPopup->IsExpanded() != FALSE; }, kWait));
    EXPECT_TRUE(pPopup->IsTrackingMode());
    CXTPPopupBar::s_nExpandDelay = nDelay;
    scene.pCommandBars->CloseAllMenus();
    pPopup->InternalRelease();
}

// An open menu follows the tip rules of every bar: nothing with screen tips
// off; with them on, an entry shows its tip when tips in popups are on or
// when it asks for its own.
TEST(PopupMenu, EntriesFollowTheTooltipRules)
{
    PopupScene scene;
    CXTPPopupBar* pPopup = scene.NewPopup({101, 102});
    ASSERT_TRUE(pPopup->Popup(100, 100, nullptr));
    CXTPControls* pControls = pPopup->GetControls();
    pControls->GetAt(0)->SetTooltip(L"First");
    pControls->GetAt(1)->SetTooltip(L"Second");
    pControls->GetAt(1)->SetFlags(pControls->GetAt(1)->GetFlags() | xtpFlagShowPopupBarTip);
    CXTPCommandBarsOptions* pOptions = scene.pCommandBars->GetCommandBarsOptions();
    struct Case {
        BOOL bScreenTips;
        BOOL bPopupTips;
        INT_PTR first;
        INT_PTR second;
    };
    const Case cases[] = {
        {TRUE, FALSE, -1, 102},
        {TRUE, TRUE, 101, 102},
        {FALSE, TRUE, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen tips " << c.bScreenTips << ", tips in popups " << c.bPopupTips);
        pOptions->bToolBarScreenTips = c.bScreenTips;
        pOptions->bShowPopupBarToolTips = c.bPopupTips;
        EXPECT_EQ(pPopup->OnToolHitTest(pControls->GetAt(0)->GetRect().CenterPoint(), nullptr), c.first);
        EXPECT_EQ(pPopup->OnToolHitTest(pControls->GetAt(1)->GetRect().CenterPoint(), nullptr), c.second);
    }
    scene.pCommandBars->CloseAllMenus();
    pPopup->InternalRelease();
}

// A collapsed submenu opened from a menu: with "ShowFullAfterDelay" on the
// menu starts its expand timer; when the timer fires and the mouse rests on
// the submenu's entry the submenu expands, elsewhere it stays collapsed.
// Without the option no timer starts.
TEST(PopupMenu, CollapsedSubmenuExpandsWhenTheMouseRestsOnItsEntry)
{
    PopupScene scene;
    PersonalizedMenus(scene, {402});
    CXTPPopupBar* pMenu = scene.NewPopup({401});
    CXTPControl* pEntry = pMenu->GetControls()->Add(xtpControlPopup, 0);
    pEntry->SetCaption(L"More");
    CXTPControls* pSubControls = pEntry->GetCommandBar()->GetControls();
    for (int nId : {403, 402})
        pSubControls->Add(xtpControlButton, nId)->SetCaption(L"Entry");
    auto* pSub = static_cast<CXTPPopupBar*>(pEntry->GetCommandBar());
    // Away from where the other tests open their menus: the moves the pointer
    // makes here may reach the thread later.
    ASSERT_TRUE(pMenu->Popup(700, 500, nullptr));
    auto RestOn = [&](CXTPControl* pControl) {
        CPoint pt = pControl->GetRect().CenterPoint();
        pMenu->ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
    };

    scene.pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay = FALSE;
    RestOn(pEntry);
    ASSERT_TRUE(pMenu->SetPopuped(pEntry->GetIndex()));
    EXPECT_FALSE(::KillTimer(pMenu->GetSafeHwnd(), XTP_TID_EXPANDED_POPUP)) << "no timer without the option";
    ASSERT_TRUE(pSub->HasCollapsedItems());
    pMenu->SetPopuped(-1);

    scene.pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay = TRUE;
    ASSERT_TRUE(pMenu->SetPopuped(pEntry->GetIndex()));
    EXPECT_TRUE(::KillTimer(pMenu->GetSafeHwnd(), XTP_TID_EXPANDED_POPUP)) << "the timer started";
    RestOn(pMenu->GetControls()->GetAt(0));
    pMenu->SendMessage(WM_TIMER, XTP_TID_EXPANDED_POPUP);
    EXPECT_FALSE(pSub->IsExpanded()) << "the mouse left the entry";

    RestOn(pEntry);
    pMenu->SendMessage(WM_TIMER, XTP_TID_EXPANDED_POPUP);
    EXPECT_TRUE(pSub->IsExpanded());
    EXPECT_TRUE(pSubControls->FindControl(402)->IsVisible());
    scene.pCommandBars->CloseAllMenus();
    pMenu->InternalRelease();
}

// An expanding menu's animation is the unfolding of its added rows, told
// whether the menu grew downwards (it opened below its point) or upwards
// (above a point near the work area's bottom).
TEST(PopupMenu, ExpandingAnimatesTheAddedRowsInTheDirectionTheMenuGrew)
{
    // Records the animations asked for instead of running them.
    class RecordingTheme : public CXTPDefaultTheme {
    public:
        void Animate(CDC*, CDC*, CRect, int nAnimationType) override { m_opened.push_back(nAnimationType); }
        void AnimateExpanding(CXTPPopupBar*, CDC*, CDC*, BOOL bDownward) override
        {
            m_expanded.push_back(bDownward != FALSE);
        }
        std::vector<int> m_opened;
        std::vector<bool> m_expanded;
    };
    FakeWorkArea work(CRect(0, 0, 1000, 300));
    for (const bool bDownward : {true, false}) {
        SCOPED_TRACE(bDownward ? "below its point" : "above its point");
        PopupScene scene;
        PersonalizedMenus(scene, {502});
        scene.pCommandBars->GetCommandBarsOptions()->nAnimationType = xtpAnimateUnfold;
        CXTPPopupBar* pPopup = scene.NewPopup({501, 502, 503});
        auto* pTheme = new RecordingTheme;
        pPopup->SetPaintManager(pTheme);
        ASSERT_TRUE(pPopup->Popup(100, bDownward ? 10 : 290, nullptr));
        ASSERT_TRUE(pPopup->HasCollapsedItems());
        pPopup->ExpandBar();
        EXPECT_EQ(pTheme->m_expanded, std::vector<bool>{bDownward});
        EXPECT_TRUE(std::all_of(pTheme->m_opened.begin(), pTheme->m_opened.end(),
                                [](int nKind) { return nKind == xtpAnimateUnfold; }))
            << "only the opening animates the whole menu";
        scene.pCommandBars->CloseAllMenus();
        pPopup->InternalRelease();
    }
}

TEST(PopupMenu, TallMenuScrollsByItsTimers)
{
    PopupScene scene;
    FakeWorkArea work(CRect(0, 0, 1000, 300));
    CXTPPopupBar* pPopup = scene.NewPopup({});
    for (int i = 0; i < 60; i++)
        pPopup->GetControls()->Add(xtpControlButton, 2000 + i)->SetCaption(L"Entry");
    ASSERT_TRUE(pPopup->Popup(100, 10, nullptr));
    ASSERT_TRUE(pPopup->IsScrolling());
    CRect rcWindow;
    pPopup->GetWindowRect(&rcWindow);
    EXPECT_EQ(rcWindow.bottom, 295);
    EXPECT_EQ(pPopup->GetFirstShownIndex(), 0);
    EXPECT_TRUE(pPopup->GetScrollUpRect().IsRectEmpty());
    ASSERT_FALSE(pPopup->GetScrollDownRect().IsRectEmpty());
    const int nEnd = pPopup->GetEndIndex();
    ASSERT_LT(nEnd, 60);
    EXPECT_TRUE(pPopup->GetControls()->GetAt(nEnd)->GetHideFlags() & xtpHideScroll);

    // Resting in the lower area scrolls down, item by item, to the end.
    const CPoint ptDown = pPopup->GetScrollDownRect().CenterPoint();
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptDown.x, ptDown.y));
    EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return pPopup->GetEndIndex() == 60; }, kWait));
    EXPECT_GT(pPopup->GetFirstShownIndex(), 0);
    EXPECT_FALSE(pPopup->GetScrollUpRect().IsRectEmpty());
    EXPECT_TRUE(pPopup->GetScrollDownRect().IsRectEmpty());

    // The upper area scrolls back to the top.
    const CPoint ptUp = pPopup->GetScrollUpRect().CenterPoint();
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptUp.x, ptUp.y));
    EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return pPopup->GetFirstShownIndex() == 0; }, kWait));
    EXPECT_TRUE(pPopup->GetScrollUpRect().IsRectEmpty());

    // Selecting an entry scrolled away brings it into view.
    pPopup->SetSelected(50, TRUE);
    EXPECT_EQ(pPopup->GetEndIndex(), 51);
    EXPECT_FALSE(pPopup->GetControls()->GetAt(50)->GetHideFlags() & xtpHideScroll);
    scene.pCommandBars->CloseAllMenus();
    pPopup->InternalRelease();
}

TEST(PopupMenu, TrackPopupMenuReturnsTheCommandAndForgetsItsResult)
{
    PopupScene scene;
    CXTPPopupBar* pPopup = scene.NewPopup({401, 402});
    InLoop run([&] { pPopup->GetAt(1)->Execute(); });
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RETURNCMD, 100, 100, scene.pFrame), 402);
    EXPECT_TRUE(scene.pFrame->m_commands.empty());
    EXPECT_EQ(pPopup->GetReturnCmd(), nullptr);
    EXPECT_FALSE(pPopup->IsTrackingModal());
    EXPECT_FALSE(pPopup->IsTrackingMode());
    EXPECT_EQ(scene.pFrame->m_nOpened, 1);
    EXPECT_EQ(scene.pFrame->m_nClosed, 1);
    pPopup->InternalRelease();
}

TEST(PopupMenu, TrackedCommandReachesTheFrameAsNoticeThenCommand)
{
    PopupScene scene;
    // Made without command bars: the command window hears of it.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    pPopup->GetControls()->Add(xtpControlButton, 501)->SetCaption(L"Open");
    InLoop run([&] { pPopup->GetAt(0)->Execute(); });
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(pPopup, 0, 100, 100, scene.pFrame), 1);
    EXPECT_EQ(scene.pFrame->m_notices, std::vector<UINT>{501});
    EXPECT_EQ(scene.pFrame->m_commands, std::vector<UINT>{501});
    pPopup->InternalRelease();
}

TEST(PopupMenu, QuitWhileAMenuIsOpenEndsItAndReachesTheProgramsLoop)
{
    PopupScene scene;
    CXTPPopupBar* pPopup = scene.NewPopup({601});
    ::PostQuitMessage(7);
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RETURNCMD, 100, 100, scene.pFrame), 0);
    EXPECT_FALSE(pPopup->IsTrackingMode());
    EXPECT_EQ(pPopup->GetSafeHwnd(), nullptr);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    pPopup->InternalRelease();
}

TEST(PopupMenu, ToolbarsContextMenuHidesAndShowsBars)
{
    PopupScene scene;
    CXTPToolBar* pFirst = scene.pCommandBars->AddToolBar(L"Standard");
    CXTPToolBar* pSecond = scene.pCommandBars->AddToolBar(L"Formatting");
    pSecond->SetContextMenuPresent(FALSE);
    std::vector<CString> captions;
    std::vector<int> checked;
    InLoop run([&] {
        CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
        ASSERT_EQ(pTracker->GetTrackedBarCount(), 1);
        CXTPControls* pControls = pTracker->GetTrackedBar(0)->GetControls();
        for (int i = 0; i < pControls->GetCount(); i++) {
            captions.push_back(pControls->GetAt(i)->GetCaption());
            checked.push_back(pControls->GetAt(i)->GetChecked());
        }
        pControls->GetAt(0)->Execute();
    });
    EXPECT_EQ(scene.pCommandBars->ContextMenu(pFirst, CPoint(50, 50)), 0);
    EXPECT_EQ(captions, std::vector<CString>{L"Standard"});
    EXPECT_EQ(checked, std::vector<int>{1});
    EXPECT_FALSE(pFirst->IsVisible());
    EXPECT_TRUE(pSecond->IsVisible());

    // The list is made afresh and shows the bar unchecked; its entry shows it again.
    CXTPPopupBar* pMenu = scene.pCommandBars->CreateToolbarsContextMenu();
    ASSERT_EQ(pMenu->GetControls()->GetCount(), 1);
    EXPECT_EQ(pMenu->GetControls()->GetAt(0)->GetChecked(), 0);
    EXPECT_EQ(pMenu->GetControls()->GetAt(0)->GetID(), XTP_ID_TOOLBARLIST);
    pMenu->GetControls()->GetAt(0)->Execute();
    EXPECT_TRUE(pFirst->IsVisible());
    pMenu->InternalRelease();
}

TEST(PopupMenu, TornOffBarClosedByItsOwnCloseButtonGoesAway)
{
    PopupScene scene;
    CXTPToolBar* pBar = scene.pCommandBars->AddCustomBar(L"Torn off", 0xE840, TRUE);
    ASSERT_NE(pBar, nullptr);
    pBar->GetControls()->Add(xtpControlButton, 701)->SetCaption(L"Entry");
    const CSize sz = pBar->CalcDockingLayout(-1, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
    pBar->SetWindowPos(nullptr, 100, 100, sz.cx, sz.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    CXTPControl* pClose = pBar->GetControls()->FindControl(XTP_ID_TOOLBAR_HIDE);
    ASSERT_NE(pClose, nullptr);
    const HWND hBar = pBar->GetSafeHwnd();
    const CPoint pt = pClose->GetRect().CenterPoint();
    const int nBars = scene.pCommandBars->GetCount();

    // The bar's last reference goes while its own click is handled.
    ::PostMessageW(hBar, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    ::SendMessageW(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    EXPECT_FALSE(::IsWindow(hBar));
    EXPECT_EQ(scene.pCommandBars->GetCount(), nBars - 1);
    EXPECT_EQ(scene.pCommandBars->FindCommandBar(0xE840), nullptr);
}

TEST(PopupMenu, DragOnTheGripperTearsThePopupOffIntoAFloatingToolbar)
{
    PopupScene scene;
    CXTPPopupBar* pPopup = scene.NewPopup({801, 802});
    pPopup->SetTearOffPopup(L"Tools", 0xE900, 300);
    ASSERT_TRUE(pPopup->Popup(100, 100, nullptr));
    const CRect rcGripper = pPopup->GetGripperRect();
    ASSERT_GT(rcGripper.Height(), 0);
    const CPoint ptGripper = rcGripper.CenterPoint();

    // Pressed on the gripper, moved far away and released.
    ::SetCursorPos(700, 600);
    pPopup->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(600, 500));
    pPopup->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(600, 500));
    pPopup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptGripper.x, ptGripper.y));

    auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, scene.pCommandBars->FindCommandBar(0xE900));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pPopup->GetTearOffBar(), pBar);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(pBar->IsVisible());
    EXPECT_TRUE(pBar->IsTearOff());
    EXPECT_EQ(pBar->GetTitle(), L"Tools");
    EXPECT_NE(pBar->GetControls()->FindControl(801), nullptr);
    EXPECT_NE(pBar->GetControls()->FindControl(802), nullptr);
    EXPECT_FALSE(pPopup->IsTrackingMode());
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    EXPECT_EQ(rcBar.top, 600 - 10);

    // Hidden, the torn-off bar goes away.
    pBar->SetVisible(FALSE);
    EXPECT_EQ(scene.pCommandBars->FindCommandBar(0xE900), nullptr);
    pPopup->InternalRelease();
}

TEST(PopupMenu, QuitDuringATearOffDragEndsTheDragAndReachesTheProgramsLoop)
{
    PopupScene scene;
    CXTPPopupBar* pPopup = scene.NewPopup({901});
    pPopup->SetTearOffPopup(L"Tools", 0xE910, 300);
    ASSERT_TRUE(pPopup->Popup(100, 100, nullptr));
    const CPoint ptGripper = pPopup->GetGripperRect().CenterPoint();
    pPopup->Invalidate();   // a paint is pending when the drag starts
    ::PostQuitMessage(9);
    pPopup->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptGripper.x, ptGripper.y));
    EXPECT_NE(::GetCapture(), pPopup->GetSafeHwnd());
    EXPECT_FALSE(CXTPMouseTracker::GetThreadTracker()->IsInNestedLoop());
    EXPECT_EQ(scene.pCommandBars->FindCommandBar(0xE910), nullptr);
    MSG msg;
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 9u);
    scene.pCommandBars->CloseAllMenus();
    pPopup->InternalRelease();
}
