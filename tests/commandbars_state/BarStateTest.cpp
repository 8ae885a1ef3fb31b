// The dock state, dock rows and status bar of a frame saved to a scratch
// profile and loaded into a new frame.
#include <gtest/gtest.h>

#include "CXTPDialogBar.h"
#include "CXTPDockBar.h"
#include "CXTPDockState.h"
#include "MessagePump.h"
#include "RegistryScratch.h"
#include "StateTestFrame.h"
#include "StateTestIds.h"

#include <string>
#include <vector>

namespace {

constexpr wchar_t kPrefix[] = L"CommandBars";

// The application's profile in a scratch key, removed before and after.
class BarState : public ::testing::Test {
protected:
    BarState() { AfxGetApp()->SetRegistryKey(L"OrbalinTests\\CommandBarsState"); }

    // The profile section of the application, below the scratch key.
    std::wstring Section(const wchar_t* name) const { return std::wstring(AfxGetApp()->m_pszProfileName) + L"\\" + name; }
    bool Has(const wchar_t* section, const wchar_t* value) const { return scratch.Has(Section(section).c_str(), value); }
    int Int(const wchar_t* section, const wchar_t* value, int nDefault = -12345) const
    {
        return static_cast<int>(AfxGetApp()->GetProfileInt(section, value, nDefault));
    }

    testsupport::RegistryScratch scratch{L"Software\\OrbalinTests\\CommandBarsState"};
};

} // namespace

TEST_F(BarState, FloatingHiddenAndStatusBarComeBackInANewFrame)
{
    CPoint ptFloat;
    {
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        CXTPCommandBars* pBars = frame->Bars();
        ASSERT_TRUE(pBars->FloatCommandBar(frame->Standard()));
        frame->Standard()->SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        frame->Standard()->OnRecalcLayout();
        frame->Second()->SetVisible(FALSE);
        frame->ShowControlBar(&frame->StatusBar(), FALSE, FALSE);
        pBars->SaveBarState(kPrefix);
        CRect rc;
        frame->Standard()->GetWindowRect(&rc);
        ptFloat = rc.TopLeft();
    }
    EXPECT_EQ(3, Int(L"CommandBars-Summary", L"Bars"));
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), Int(L"CommandBars-Summary", L"ScreenCX"));
    EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), Int(L"CommandBars-Summary", L"ScreenCY"));
    // The menu bar: visible and docked, so neither value is written.
    EXPECT_EQ(1, Int(L"CommandBars-Bar0", L"BarID"));
    EXPECT_FALSE(Has(L"CommandBars-Bar0", L"Visible"));
    EXPECT_FALSE(Has(L"CommandBars-Bar0", L"Floating"));
    EXPECT_EQ(ID_STATE_STANDARD_BAR, Int(L"CommandBars-Bar1", L"BarID"));
    EXPECT_EQ(1, Int(L"CommandBars-Bar1", L"Floating"));
    EXPECT_EQ(ptFloat.x, Int(L"CommandBars-Bar1", L"XPos"));
    EXPECT_EQ(ptFloat.y, Int(L"CommandBars-Bar1", L"YPos"));
    // A hidden, docked bar: "Visible" 0 and no "Floating".
    EXPECT_EQ(0, Int(L"CommandBars-Bar2", L"Visible"));
    EXPECT_FALSE(Has(L"CommandBars-Bar2", L"Floating"));
    EXPECT_TRUE(Has(L"CommandBars-Bar2", L"MRUDockID"));
    EXPECT_EQ(0, Int(kPrefix, L"StatusBar"));
    // The frame does not customize: no layout.
    EXPECT_FALSE(Has(L"CommandBars-Controls", L"Controls"));

    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    frame->Bars()->LoadBarState(kPrefix);
    frame->RecalcLayout();
    EXPECT_EQ(xtpBarFloating, frame->Standard()->GetPosition());
    EXPECT_EQ(nullptr, frame->Standard()->GetDockBar());
    CRect rc;
    frame->Standard()->GetWindowRect(&rc);
    EXPECT_EQ(ptFloat, rc.TopLeft());
    EXPECT_GT(rc.Width(), 20) << "a floating bar takes its size again";
    EXPECT_TRUE(frame->Standard()->IsWindowVisible());
    EXPECT_FALSE(frame->Second()->IsVisible());
    EXPECT_FALSE(frame->Second()->IsWindowVisible());
    EXPECT_FALSE(frame->StatusBar().IsWindowVisible());

    // Shown again and saved, the status bar's value goes away.
    frame->ShowControlBar(&frame->StatusBar(), TRUE, FALSE);
    frame->Bars()->SaveBarState(kPrefix);
    EXPECT_FALSE(Has(kPrefix, L"StatusBar"));
}

// A floating bar restored into a frame that is still hidden waits for it: it
// comes up at the first idle time after the frame shows and is active, also
// in a frame that is not the program's main window.
TEST_F(BarState, AFloatingBarRestoredIntoAHiddenFrameShowsAtIdleTimeThoughNotInTheMainWindow)
{
    {
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        ASSERT_TRUE(frame->Bars()->FloatCommandBar(frame->Standard()));
        frame->Bars()->SaveBarState(kPrefix);
    }
    StateFrameHolder main(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, main.p);
    struct MainWindow {
        explicit MainWindow(CWnd* pWnd) { AfxGetApp()->m_pMainWnd = pWnd; }
        ~MainWindow() { AfxGetApp()->m_pMainWnd = nullptr; }
    } mainWindow(main.p);

    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    frame->ShowWindow(SW_HIDE);
    frame->Bars()->LoadBarState(kPrefix);
    CXTPToolBar* pBar = frame->Standard();
    ASSERT_EQ(xtpBarFloating, pBar->GetPosition());
    EXPECT_FALSE(pBar->IsWindowVisible());
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return ::GetForegroundWindow() == frame->GetSafeHwnd(); }, 5000));
    EXPECT_FALSE(pBar->IsWindowVisible()) << "shown at the frame's activation";
    AfxGetApp()->OnIdle(0);
    EXPECT_TRUE(pBar->IsWindowVisible());
}

TEST_F(BarState, DockRowsAreStoredWithRunsOfRowBreaksMerged)
{
    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    CXTPCommandBars* pBars = frame->Bars();
    // The bottom row [break, 59392, break, break, 59393, break].
    CXTPToolBar* pStandard = frame->Standard();
    CXTPToolBar* pSecond = frame->Second();
    pStandard->SetBarID(59392);
    pSecond->SetBarID(59393);
    CXTPDockBar* pBottom = pBars->GetDockBar(xtpBarBottom);
    ASSERT_TRUE(pBars->DockCommandBar(pStandard, xtpBarBottom));
    ASSERT_TRUE(pBars->DockCommandBar(pSecond, xtpBarBottom));
    pBottom->InsertEntry(3, nullptr);
    ASSERT_EQ(6, pBottom->GetBars().GetSize());
    pBars->SaveDockBarRows(kPrefix);
    EXPECT_EQ(5, Int(L"CommandBars-DockBar1", L"Bars"));
    const int expected[] = {0, 59392, 0, 59393, 0};
    for (int i = 0; i < 5; ++i) {
        const std::wstring entry = L"Bar#" + std::to_wstring(i);
        EXPECT_EQ(expected[i], Int(L"CommandBars-DockBar1", entry.c_str())) << i;
    }
    // A dock bar with no bar writes nothing.
    EXPECT_FALSE(Has(L"CommandBars-DockBar2", L"Bars"));
}

TEST_F(BarState, ABarDockedElsewhereComesBackThere)
{
    {
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        ASSERT_TRUE(frame->Bars()->DockCommandBar(frame->Second(), xtpBarLeft));
        frame->Bars()->SaveBarState(kPrefix);
    }
    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    CXTPCommandBars* pBars = frame->Bars();
    pBars->LoadBarState(kPrefix);
    frame->RecalcLayout();
    EXPECT_EQ(pBars->GetDockBar(xtpBarLeft), frame->Second()->GetDockBar());
    EXPECT_EQ(xtpBarLeft, frame->Second()->GetPosition());
    EXPECT_EQ(pBars->GetDockBar(xtpBarLeft), frame->Second()->GetParent());
    // Only the left dock bar lists it; the top one keeps a row for each of the others.
    EXPECT_EQ(-1, pBars->GetDockBar(xtpBarTop)->FindBar(frame->Second()));
    const CXTPCommandBarArray& left = pBars->GetDockBar(xtpBarLeft)->GetBars();
    ASSERT_EQ(3, left.GetSize());
    EXPECT_EQ(nullptr, left[0]);
    EXPECT_EQ(frame->Second(), left[1]);
    EXPECT_EQ(nullptr, left[2]);
    CRect rcLeft, rcBar;
    pBars->GetDockBar(xtpBarLeft)->GetWindowRect(&rcLeft);
    frame->Second()->GetWindowRect(&rcBar);
    EXPECT_TRUE(CRect().IntersectRect(rcLeft, rcBar));
}

TEST_F(BarState, DamagedRowsAndRecordsLoadWhatMakesSense)
{
    CWinApp* pApp = AfxGetApp();
    // A summary claiming two billion records, a row claiming as many entries
    // and a record of a bar that does not exist.
    pApp->WriteProfileInt(L"CommandBars-Summary", L"Bars", 0x7FFFFFFF);
    pApp->WriteProfileInt(L"CommandBars-Bar0", L"BarID", 4242);
    pApp->WriteProfileInt(L"CommandBars-Bar0", L"Floating", 1);
    pApp->WriteProfileInt(L"CommandBars-DockBar3", L"Bars", 0x7FFFFFFF);
    pApp->WriteProfileInt(L"CommandBars-DockBar3", L"Bar#1", ID_STATE_SECOND_BAR);
    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    CXTPCommandBars* pBars = frame->Bars();
    pBars->LoadBarState(kPrefix);
    frame->RecalcLayout();
    EXPECT_EQ(pBars->GetDockBar(xtpBarRight), frame->Second()->GetDockBar());
    const CXTPCommandBarArray& right = pBars->GetDockBar(xtpBarRight)->GetBars();
    ASSERT_EQ(3, right.GetSize()) << "the empty rows merge";
    EXPECT_EQ(frame->Second(), right[1]);
    EXPECT_EQ(xtpBarTop, frame->Standard()->GetPosition());
    // The records end with the last one saved.
    CXTPDockState state;
    state.LoadState(kPrefix);
    EXPECT_EQ(1, state.GetCount());
}

TEST_F(BarState, PositionsScaleFromTheSavedScreenAndStayOnThisOne)
{
    CWinApp* pApp = AfxGetApp();
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    const int xLimit = cx - ::GetSystemMetrics(SM_CXICON);
    const int yLimit = cy - ::GetSystemMetrics(SM_CYICON);
    const struct {
        const char* name;
        int nSavedCx, nSavedCy;
        CPoint ptSaved;
        CPoint ptLoaded;
    } cases[] = {
        {"saved at 1024 x 768", 1024, 768, CPoint(400, 300),
         CPoint(std::min(::MulDiv(400, cx, 1024), xLimit), std::min(::MulDiv(300, cy, 768), yLimit))},
        {"same screen: not scaled", cx, cy, CPoint(400, 300), CPoint(400, 300)},
        {"same screen: kept on it", cx, cy, CPoint(cx + 500, cy + 500), CPoint(xLimit, yLimit)},
        {"no saved size: not scaled", 0, 0, CPoint(400, 300), CPoint(400, 300)},
        {"a size of 0 by 768: not scaled", 0, 768, CPoint(400, 300), CPoint(400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pApp->WriteProfileInt(L"CommandBars-Summary", L"Bars", 1);
        pApp->WriteProfileInt(L"CommandBars-Summary", L"ScreenCX", c.nSavedCx);
        pApp->WriteProfileInt(L"CommandBars-Summary", L"ScreenCY", c.nSavedCy);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"BarID", ID_STATE_SECOND_BAR);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"XPos", c.ptSaved.x);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"YPos", c.ptSaved.y);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"MRUFloatXPos", c.ptSaved.x);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"MRUFloatYPos", c.ptSaved.y);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"MRUDockLeftPos", c.ptSaved.x);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"MRUDockTopPos", c.ptSaved.y);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"MRUDockRightPos", c.ptSaved.x + 50);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"MRUDockBottomPos", c.ptSaved.y + 20);
        CXTPDockState state;
        state.LoadState(kPrefix);
        ASSERT_EQ(1, state.GetCount());
        const CXTPBarStateInfo* pInfo = state.GetAt(0);
        EXPECT_EQ(c.ptLoaded, pInfo->m_pointPos);
        EXPECT_EQ(c.ptLoaded, pInfo->m_ptMRUFloatPos);
        // A rectangle keeps its size.
        EXPECT_EQ(CSize(50, 20), pInfo->m_rectMRUDockPos.Size());
        EXPECT_EQ(c.ptLoaded, pInfo->m_rectMRUDockPos.TopLeft());
    }
}

// Rows that name a bar twice, in one dock bar or in two: the bar is docked
// where it is named first, once, and the rest of the state loads.
TEST_F(BarState, RowsNamingABarTwiceDockItOnce)
{
    CWinApp* pApp = AfxGetApp();
    const struct {
        const char* name;
        std::vector<int> rows[4];   // the entries of the top, bottom, left and right rows
        int nDock;                  // where Standard ends
    } cases[] = {
        {"twice in the bottom row", {{}, {ID_STATE_STANDARD_BAR, 0, ID_STATE_STANDARD_BAR}, {}, {}}, xtpBarBottom},
        {"first at the top, again on the left", {{ID_STATE_STANDARD_BAR, 0}, {}, {0, ID_STATE_STANDARD_BAR, 0}, {}},
         xtpBarTop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int nDock = 0; nDock < 4; ++nDock) {
            const std::wstring section = L"CommandBars-DockBar" + std::to_wstring(nDock);
            pApp->WriteProfileString(section.c_str(), nullptr, nullptr);
            if (c.rows[nDock].empty())
                continue;
            pApp->WriteProfileInt(section.c_str(), L"Bars", static_cast<int>(c.rows[nDock].size()));
            for (size_t j = 0; j < c.rows[nDock].size(); ++j)
                pApp->WriteProfileInt(section.c_str(), (L"Bar#" + std::to_wstring(j)).c_str(), c.rows[nDock][j]);
        }
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        CXTPCommandBars* pBars = frame->Bars();
        EXPECT_NO_THROW(pBars->LoadBarState(kPrefix));
        frame->RecalcLayout();
        EXPECT_EQ(pBars->GetDockBar(c.nDock), frame->Standard()->GetDockBar());
        EXPECT_EQ(pBars->GetDockBar(c.nDock), frame->Standard()->GetParent());
        int nListed = 0;
        for (int nDock = 0; nDock < 4; ++nDock) {
            const CXTPCommandBarArray& bars = pBars->GetDockBar(nDock)->GetBars();
            ASSERT_GT(bars.GetSize(), 0);
            EXPECT_EQ(nullptr, bars[0]) << nDock;
            EXPECT_EQ(nullptr, bars[bars.GetSize() - 1]) << nDock;
            for (INT_PTR i = 0; i < bars.GetSize(); ++i)
                nListed += bars[i] == frame->Standard() ? 1 : 0;
        }
        EXPECT_EQ(1, nListed);
        EXPECT_TRUE(frame->Standard()->IsWindowVisible());
    }
}

// A dock bar whose list starts with a bar (as a row being loaded may leave it)
// lets it go again.
TEST_F(BarState, ABarFirstInItsDockBarsListIsRemovedSafely)
{
    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    CXTPDockBar* pRight = frame->Bars()->GetDockBar(xtpBarRight);
    pRight->InsertEntry(0, frame->Second());
    ASSERT_EQ(2, pRight->GetBars().GetSize());
    EXPECT_NO_THROW(pRight->RemoveCommandBar(frame->Second()));
    ASSERT_EQ(1, pRight->GetBars().GetSize());
    EXPECT_EQ(nullptr, pRight->GetBars()[0]);
}

// A floating bar stored off the screen (left of or above it, as on a monitor
// since removed, or beyond its far edges) comes back whole on the nearest
// monitor's work area, and is stored there.
TEST_F(BarState, AFloatingBarStoredOffTheScreenComesBackOnIt)
{
    CWinApp* pApp = AfxGetApp();
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const struct {
        const char* name;
        CPoint pt;
    } cases[] = {
        {"left", CPoint(-1500, 300)},
        {"far above", CPoint(300, -2000000000)},
        {"left and above", CPoint(-1500, -2000000000)},
        {"beyond the far edges", CPoint(cx + 500, cy + 500)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pApp->WriteProfileInt(L"CommandBars-Summary", L"Bars", 1);
        pApp->WriteProfileInt(L"CommandBars-Summary", L"ScreenCX", cx);
        pApp->WriteProfileInt(L"CommandBars-Summary", L"ScreenCY", cy);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"BarID", ID_STATE_SECOND_BAR);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"Floating", 1);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"XPos", c.pt.x);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"YPos", c.pt.y);
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        frame->Bars()->LoadBarState(kPrefix);
        frame->RecalcLayout();
        ASSERT_EQ(xtpBarFloating, frame->Second()->GetPosition());
        CRect rc;
        frame->Second()->GetWindowRect(&rc);
        EXPECT_GT(rc.Width(), 20);
        EXPECT_TRUE(frame->Second()->IsWindowVisible());
        EXPECT_TRUE(rc.left >= rcWork.left && rc.top >= rcWork.top && rc.right <= rcWork.right
                    && rc.bottom <= rcWork.bottom)
            << rc.left << "," << rc.top << " " << rc.Width() << " x " << rc.Height();
        // Saved again where it shows: the menu bar, Standard, then Second.
        frame->Bars()->SaveBarState(kPrefix);
        EXPECT_EQ(rc.left, Int(L"CommandBars-Bar2", L"XPos"));
        EXPECT_EQ(rc.top, Int(L"CommandBars-Bar2", L"YPos"));
        for (const wchar_t* section : {L"CommandBars-Bar0", L"CommandBars-Bar1", L"CommandBars-Bar2"})
            pApp->WriteProfileString(section, nullptr, nullptr);
    }
}

// A state that hides the menu bar, docked or floating, leaves it shown: no
// user can hide it, and a stored state does not either.
TEST_F(BarState, AStateThatHidesTheMenuBarLeavesItShown)
{
    CWinApp* pApp = AfxGetApp();
    for (const BOOL bFloating : {FALSE, TRUE}) {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        pApp->WriteProfileInt(L"CommandBars-Summary", L"Bars", 1);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"BarID", 1);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"Visible", 0);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"Floating", bFloating);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"XPos", 100);
        pApp->WriteProfileInt(L"CommandBars-Bar0", L"YPos", 100);
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        frame->Bars()->LoadBarState(kPrefix);
        frame->RecalcLayout();
        CXTPCommandBar* pMenuBar = frame->Bars()->GetMenuBar();
        ASSERT_NE(nullptr, pMenuBar);
        EXPECT_TRUE(pMenuBar->IsVisible());
        EXPECT_TRUE(pMenuBar->IsWindowVisible());
        CRect rc;
        pMenuBar->GetWindowRect(&rc);
        EXPECT_GT(rc.Height(), 10);
    }
}

// A dialog bar's client sizes come back from the profile only when a bar can
// take them: a size below the bar's smallest client size or beyond any screen
// (a damaged or hand-edited value) leaves the bar's own.
TEST_F(BarState, DialogBarClientSizesReadBackAreChecked)
{
    constexpr int kDialogBarId = 250;
    const auto addDialogBar = [](StateTestFrame* pFrame) {
        auto* pBar = static_cast<CXTPDialogBar*>(
            pFrame->Bars()->AddToolBar(L"Outline", xtpBarLeft, RUNTIME_CLASS(CXTPDialogBar)));
        pBar->SetBarID(kDialogBarId);
        pBar->SetDockingClientSize(CSize(120, 80));
        pBar->SetFloatingClientSize(CSize(150, 100));
        return pBar;
    };
    {
        StateFrameHolder frame(StateTestFrame::Make(FALSE));
        ASSERT_NE(nullptr, frame.p);
        ASSERT_NE(nullptr, addDialogBar(frame.p));
        frame->Bars()->SaveBarState(kPrefix);
    }
    std::wstring section;
    for (int i = 0; i < 8 && section.empty(); ++i)
        if (Int((L"CommandBars-Bar" + std::to_wstring(i)).c_str(), L"BarID") == kDialogBarId)
            section = L"CommandBars-Bar" + std::to_wstring(i);
    ASSERT_FALSE(section.empty());
    EXPECT_EQ(Int(section.c_str(), L"DialogBarDockingClientCx"), 120);
    CWinApp* pApp = AfxGetApp();
    pApp->WriteProfileInt(section.c_str(), L"DialogBarDockingClientCx", -40);
    pApp->WriteProfileInt(section.c_str(), L"DialogBarDockingClientCy", 90);
    pApp->WriteProfileInt(section.c_str(), L"DialogBarFloatingClientCx", 0x7FFFFFFF);
    pApp->WriteProfileInt(section.c_str(), L"DialogBarFloatingClientCy", 20);
    StateFrameHolder frame(StateTestFrame::Make(FALSE));
    ASSERT_NE(nullptr, frame.p);
    CXTPDialogBar* pBar = addDialogBar(frame.p);
    ASSERT_NE(nullptr, pBar);
    frame->Bars()->LoadBarState(kPrefix);
    EXPECT_EQ(pBar->GetDockingClientSize(), CSize(120, 90));
    EXPECT_EQ(pBar->GetFloatingClientSize(), CSize(150, 100));
}
