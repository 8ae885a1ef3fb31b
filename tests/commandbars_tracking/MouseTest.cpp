// The mouse over a bar: the hot control, leaving, buttons, the hover timer
// and the press loop.
#include <gtest/gtest.h>

#include <chrono>

#include "CXTPMouseTracker.h"
#include "MessagePump.h"
#include "TrackingTestBar.h"

namespace {

using Clock = std::chrono::steady_clock;

// Each test starts with the cursor away from the bars, so no move of the real mouse selects a
// control.
class Mouse : public ::testing::Test {
protected:
    void SetUp() override { ParkCursor(); }

    // The cursor away from every bar, its moves delivered.
    static void ParkCursor()
    {
        ::SetCursorPos(1200, 1000);
        // The pump delivers the moves caused by the jump before the test begins.
        testsupport::PumpMessages();
    }
    // Packs a client point into the lParam form that mouse messages carry.
    static LPARAM At(CPoint point) { return MAKELPARAM(point.x, point.y); }
    // SendMessage returns only after the bar has handled the move, so its state can be checked at
    // once.
    static void Move(CWnd* pBar, CPoint point) { pBar->SendMessage(WM_MOUSEMOVE, 0, At(point)); }

    // Every bar in these tests reports to this site; as a fixture member it outlives the bars held
    // in the test bodies.
    RecordingSite m_site;
};

// A timer on a window of its own, to wait until a moment has surely passed on
// the window server's clock that runs the bars' timers too.
class Sentinel : public CWnd {
public:
    explicit Sentinel(UINT nElapse)
    {
        // An invisible popup window whose only job is to receive timer 1.
        CreateEx(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
        SetTimer(1, nElapse, nullptr);
    }
    ~Sentinel() override { DestroyWindow(); }
    // Records that the timer fired, then leaves the message to the default handling.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_TIMER)
            m_bFired = true;
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
    bool m_bFired = false;
};

} // namespace

TEST_F(Mouse, TheHotControlFollowsTheMouse)
{
    TrackingBarHolder bar(TrackingBar::Create(&m_site, xtpBarPopup, xtpBarTypePopup));
    RecordingControl* pFirst = bar->Add();
    bar->Add();
    bar->Add()->SetHideFlags(xtpHideGeneric);
    bar->LayOut();
    // A point 10 pixels past control 1's right edge and 10 pixels above its bottom, so it lies in
    // the row where the hidden third control would otherwise be.
    const CPoint ptHidden = bar->GetAt(1)->GetRect().BottomRight() + CSize(10, -10);

    Move(bar.Get(), bar->CenterOf(0));
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    EXPECT_EQ(pFirst->GetSelected(), 1);
    EXPECT_EQ(pFirst->m_nMouseMoves, 1);
    // The first move makes the thread's tracker watch this bar's window.
    EXPECT_EQ(CXTPMouseTracker::GetThreadTracker()->GetWatchedWindow(), bar->m_hWnd);
    Move(bar.Get(), bar->CenterOf(1));
    EXPECT_EQ(bar->GetSelectedIndex(), 1);
    EXPECT_EQ(pFirst->GetSelected(), 0);
    Move(bar.Get(), ptHidden);
    EXPECT_EQ(bar->GetSelectedIndex(), -1) << "a hidden control is never hot";

    Move(bar.Get(), bar->CenterOf(0));
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // With the tracker locked, both the move to control 1 and the leave must be ignored.
    pTracker->Lock();
    Move(bar.Get(), bar->CenterOf(1));
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetSelectedIndex(), 0) << "no bar follows the mouse while the tracker is locked";
    pTracker->Unlock();

    // Tracking mode 1 together with a lock count of 1 gives a tracking bar that ignores mouse
    // moves and leaving.
    bar->SetTrackingMode(1, FALSE, FALSE);
    bar->SetLockCount(1);
    Move(bar.Get(), bar->CenterOf(1));
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetSelectedIndex(), 0) << "a locked tracking bar ignores the mouse";
    bar->EndTracking();

    Move(bar.Get(), bar->CenterOf(0));
    bar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(bar->GetSelectedIndex(), -1);
    Move(bar.Get(), bar->CenterOf(0));
    // A non-client move is handled like leaving and clears the hot control.
    bar->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, 0);
    EXPECT_EQ(bar->GetSelectedIndex(), -1) << "the non-client area counts as leaving";
    bar->ValidateRect(nullptr);
}

TEST_F(Mouse, TrackingBarsKeepTheirSelectionOffTheControls)
{
    TrackingBarHolder menuBar(TrackingBar::Create(&m_site, xtpBarTop, xtpBarTypeMenuBar));
    menuBar->Add();
    menuBar->Add<PopupControl>();
    menuBar->LayOut();
    // A point to the right of the two 30-pixel controls, on no control.
    const CPoint ptEmpty(300, 10);

    // Not tracking and not active: a toolbar or menu bar of an inactive window ignores the mouse.
    CWnd active;
    // Another window is put in front, so the menu bar belongs to an inactive window.
    ASSERT_TRUE(active.CreateEx(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 600, 600, 20, 20, nullptr, nullptr));
    ::SetForegroundWindow(active.m_hWnd);
    ASSERT_EQ(::GetForegroundWindow(), active.m_hWnd);
    Move(menuBar.Get(), menuBar->CenterOf(0));
    EXPECT_EQ(menuBar->GetSelectedIndex(), -1);
    ::SetForegroundWindow(menuBar->m_hWnd);
    Move(menuBar.Get(), menuBar->CenterOf(0));
    EXPECT_EQ(menuBar->GetSelectedIndex(), 0) << "active, it follows";
    active.DestroyWindow();

    // Opening control 1's popup makes the bar track; its selection then stays on that entry over
    // empty space and after leaving.
    menuBar->SetPopuped(1);
    Move(menuBar.Get(), ptEmpty);
    EXPECT_EQ(menuBar->GetSelectedIndex(), 1) << "an open menu stays selected";
    menuBar->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(menuBar->GetSelectedIndex(), 1) << "leaving a tracking bar keeps its selection";
    Move(menuBar.Get(), menuBar->CenterOf(0));
    EXPECT_EQ(menuBar->GetSelectedIndex(), 0);

    // Another bar doesn't follow the mouse while this one tracks.
    TrackingBarHolder other(TrackingBar::Create(&m_site, xtpBarPopup, xtpBarTypePopup, 0, CPoint(100, 300)));
    other->Add();
    other->LayOut();
    Move(other.Get(), other->CenterOf(0));
    // The move over the other bar is ignored because the menu bar is still tracking.
    EXPECT_EQ(other->GetSelectedIndex(), -1);

    // A popup menu without an open submenu forgets a mouse selection off its entries.
    TrackingBarHolder menu(TrackingBar::Create(&m_site, xtpBarPopup, xtpBarTypePopup, 0, CPoint(100, 400)));
    menu->Add();
    menu->LayOut();
    menu->SetTrackingMode(1, FALSE, FALSE);
    Move(menu.Get(), menu->CenterOf(0));
    EXPECT_EQ(menu->GetSelectedIndex(), 0);
    Move(menu.Get(), ptEmpty);
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
    // TRUE marks the selection as made by the keyboard, which empty space does not clear; leaving
    // the bar still does.
    menu->SetSelected(0, TRUE);
    Move(menu.Get(), ptEmpty);
    EXPECT_EQ(menu->GetSelectedIndex(), 0) << "but keeps a keyboard selection";
    menu->SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
}

TEST_F(Mouse, ButtonsGoToTheControlUnderThePoint)
{
    TrackingBarHolder bar(TrackingBar::Create(&m_site));
    RecordingControl* pControl = bar->Add();
    bar->LayOut();
    const CPoint pt = bar->CenterOf(0);
    // A point to the right of the only control, so each second send reaches no control and adds no
    // call.
    const LPARAM empty = MAKELPARAM(300, 10);

    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_RBUTTONUP}) {
        bar->SendMessage(message, 0, At(pt));
        bar->SendMessage(message, 0, empty);
    }
    // The click carries the client point of the press.
    const std::wstring click = L"click " + std::to_wstring(pt.x) + L"," + std::to_wstring(pt.y);
    EXPECT_EQ(pControl->m_calls,
              (std::vector<std::wstring>{click, L"double click", L"lbutton up", L"rbutton up"}));
    // Only the right-button release over the control told the site; the one over empty space did
    // not.
    EXPECT_EQ(m_site.Count(WM_CMDBARS_CONTROLRCLICK), 1);

    pControl->m_calls.clear();
    // A site that answers nonzero takes the right click, so the control is not called.
    m_site.m_onMessage = [](UINT, WPARAM, LPARAM) -> LRESULT { return 1; };
    bar->SendMessage(WM_RBUTTONUP, 0, At(pt));
    EXPECT_TRUE(pControl->m_calls.empty()) << "the site took the right click";

    m_site.m_onMessage = nullptr;
    bar->SetRightButtonAsLeft(TRUE);
    bar->SendMessage(WM_RBUTTONUP, 0, At(pt));
    EXPECT_EQ(pControl->m_calls, std::vector<std::wstring>{L"lbutton up"}) << "a root bar that takes the right button";
}

TEST_F(Mouse, HoveringOpensASubmenuAfterTheDelay)
{
    TrackingBarHolder menu(TrackingBar::Create(&m_site, xtpBarPopup, xtpBarTypePopup));
    menu->Add();
    auto* pSubmenu = menu->Add<PopupControl>();
    menu->LayOut();
    CPoint ptScreen = menu->CenterOf(1);
    // The real cursor is put over the control, so the tracker does not report that the bar was
    // left before the hover timer fires.
    menu->ClientToScreen(&ptScreen);
    ::SetCursorPos(ptScreen.x, ptScreen.y);

    const auto start = Clock::now();
    Move(menu.Get(), menu->CenterOf(1));
    // Waits up to 5000 ms for the hover to open the popup.
    ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return pSubmenu->m_bOpen != FALSE; }, 5000));
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_GE(elapsed, 250) << "opened after the delay, not at once";
    EXPECT_EQ(menu->GetPopupedIndex(), 1);

    // A locked bar lets the hover wait; the timer acts once the lock is gone.
    menu->SetPopuped(-1);
    // While the lock count is 1, the hover timer opens nothing; the same timer opens the popup
    // once the count is back to 0.
    menu->SetLockCount(1);
    menu->SendMessage(WM_TIMER, XTP_TID_HOVER);
    EXPECT_EQ(menu->GetPopupedIndex(), -1);
    menu->SetLockCount(0);
    menu->SendMessage(WM_TIMER, XTP_TID_HOVER);
    EXPECT_EQ(menu->GetPopupedIndex(), 1);
}

TEST_F(Mouse, LeavingBeforeTheDelayOpensNothing)
{
    TrackingBarHolder menu(TrackingBar::Create(&m_site, xtpBarPopup, xtpBarTypePopup));
    auto* pSubmenu = menu->Add<PopupControl>();
    menu->LayOut();

    // The cursor is elsewhere: the tracker tells the bar it was left within 50 ms.
    Move(menu.Get(), menu->CenterOf(0));
    ASSERT_EQ(menu->GetSelectedIndex(), 0);
    // A 600 ms timer on the same clock as the bar's timers; once it has fired, both the leave
    // check and any hover timer have had their chance.
    Sentinel past(600);
    ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return past.m_bFired; }, 5000));
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
    EXPECT_EQ(pSubmenu->m_nOpened, 0);
}

TEST_F(Mouse, PressLoopExecutesOnReleaseOverTheControlAndHandsAQuitBack)
{
    struct Posted {
        UINT message;
        LPARAM lParam;
    };
    struct Case {
        const char* name;
        std::vector<Posted> posted;
        bool bQuit;
        bool bExecuted;
    };
    const LPARAM inside = MAKELPARAM(15, 10);
    // 45 lies below the 20-pixel row, so this point is off the button.
    const LPARAM outside = MAKELPARAM(15, 45);
    const Case cases[] = {
        {"released on the control", {{WM_LBUTTONUP, inside}}, false, true},
        {"left and came back", {{WM_MOUSEMOVE, outside}, {WM_MOUSEMOVE, inside}, {WM_LBUTTONUP, inside}}, false, true},
        {"released outside", {{WM_MOUSEMOVE, outside}, {WM_LBUTTONUP, outside}}, false, false},
        {"a quit ends the loop as a cancel", {{WM_MOUSEMOVE, outside}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingBarHolder bar(TrackingBar::Create(&m_site));
        auto* pButton = bar->Add<PressControl>();
        bar->LayOut();
        ASSERT_TRUE(pButton->GetRect().PtInRect(CPoint(15, 10)));
        // The messages are posted before the press, so the press loop started inside SendMessage
        // finds them already queued.
        for (const Posted& p : c.posted)
            bar->PostMessage(p.message, 0, p.lParam);
        if (c.bQuit)
            ::PostQuitMessage(3);
        bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, inside);

        MSG msg;
        const BOOL bQuitBack = ::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
        EXPECT_EQ(bQuitBack != FALSE, c.bQuit);
        if (bQuitBack) {
            EXPECT_EQ(msg.wParam, 3u);
        }
        // However the loop ended, it released the mouse capture.
        EXPECT_EQ(::GetCapture(), nullptr);
        // Only a release over the button executes it, which leaves GetPressed at 2; in every other
        // case it is 0.
        EXPECT_EQ(pButton->GetPressed(), c.bExecuted ? 2 : 0);
    }
}
