// The row layout of a dock bar on bars of known sizes: bars that meet at one
// place, rows too long for the frame, hidden bars, own-row bars.
#include <gtest/gtest.h>

#include <map>

#include "CXTPBarDragContext.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "DockTestFrame.h"

TEST(DockRowLayout, BarsAtOnePlaceTouchWithoutOverlap)
{
    DockTestFrame* pFrame = DockTestFrame::Make(800, 300);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    SizedBar* pB = pFrame->AddBar(L"B", xtpBarTop);
    pFrame->DropAt(pA, xtpBarTop, 300, 13);
    pFrame->DropAt(pB, xtpBarTop, 300, 13);

    // B was dropped last and so stands first in the row's list: it keeps the
    // place and A, later in the list, gives way to its right.
    EXPECT_EQ("|B A|", DockTestFrame::Rows(pFrame->Dock(xtpBarTop)));
    EXPECT_EQ(CRect(300, 0, 400, 26), DockTestFrame::RectInDock(pB));
    EXPECT_EQ(CRect(400, 0, 500, 26), DockTestFrame::RectInDock(pA));
}

TEST(DockRowLayout, ManyBarsAtOnePlaceLineUpInListOrder)
{
    // Bars at one place compare equal: they must keep their list order (an
    // ordering that never answers "equal" leaves it undefined).
    DockTestFrame* pFrame = DockTestFrame::Make(1000, 300);
    FrameCloser closer{pFrame};
    std::vector<SizedBar*> bars;
    for (int i = 0; i < 30; i++) {
        wchar_t title[8];
        swprintf(title, 8, L"%c", L'a' + (i % 26));
        bars.push_back(pFrame->AddBar(title, xtpBarTop, CSize(30, 20)));
    }
    for (SizedBar* pBar : bars)
        pFrame->DropAt(pBar, xtpBarTop, 0, 10);

    const CXTPCommandBarArray& list = pFrame->Dock(xtpBarTop)->GetBars();
    ASSERT_EQ(32, list.GetSize());
    for (int i = 1; i <= 30; i++)
        EXPECT_EQ(CRect((i - 1) * 30, 0, i * 30, 20), DockTestFrame::RectInDock(static_cast<SizedBar*>(list[i])))
            << "list entry " << i;
}

struct LongRowCase {
    const char* name;
    int nPosition;       // the dock bar
    BOOL bMayHide;
    int nMinLength;
    int nThirdNear;      // where the third bar starts along its row
    int nThirdLength;
    int nThirdRow;       // 0: first row, 1: second
};

class DockLongRow : public ::testing::TestWithParam<LongRowCase> {};

TEST_P(DockLongRow, ShrinksFromTheRightThenWraps)
{
    const LongRowCase& c = GetParam();
    const BOOL bHorz = c.nPosition == xtpBarTop || c.nPosition == xtpBarBottom;
    // Room for 400 pixels along the dock bar; three bars of 150 want 450.
    DockTestFrame* pFrame = bHorz ? DockTestFrame::Make(400, 600) : DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* bars[3];
    const wchar_t* titles[3] = {L"A", L"B", L"C"};
    for (int i = 0; i < 3; i++) {
        bars[i] = pFrame->AddBar(titles[i], c.nPosition, CSize(150, 26), c.nMinLength);
        const DWORD dwFlags = xtpFlagAlignAny | xtpFlagFloating;
        bars[i]->SetFlags(c.bMayHide ? dwFlags | xtpFlagHideWrap : dwFlags);
    }
    for (int i = 0; i < 3; i++)
        pFrame->DropAt(bars[i], c.nPosition, i * 150, 13);
    // Each drop went first into the one row; wrapping leaves the list alone.
    EXPECT_EQ("|C B A|", DockTestFrame::Rows(pFrame->Dock(c.nPosition)));

    CRect rcA = DockTestFrame::RectInDock(bars[0]);
    CRect rcC = DockTestFrame::RectInDock(bars[2]);
    if (!bHorz) {
        rcA = CRect(rcA.top, rcA.left, rcA.bottom, rcA.right);
        rcC = CRect(rcC.top, rcC.left, rcC.bottom, rcC.right);
    }
    EXPECT_EQ(0, rcA.left);
    EXPECT_EQ(c.nThirdNear, rcC.left);
    EXPECT_EQ(c.nThirdLength, rcC.Width());
    EXPECT_EQ(c.nThirdRow * 26, rcC.top);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DockLongRow,
    ::testing::Values(
        LongRowCase{"all_shrink", xtpBarTop, TRUE, 50, 300, 100, 0},
        LongRowCase{"too_little_room", xtpBarTop, TRUE, 140, 250, 150, 1},
        LongRowCase{"none_may_hide", xtpBarTop, FALSE, 0, 250, 150, 1},
        LongRowCase{"column_wraps_right", xtpBarLeft, FALSE, 0, 250, 150, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DockRowLayout, FourDockBarsTakeTheirEdges)
{
    DockTestFrame* pFrame = DockTestFrame::Make(500, 300);
    FrameCloser closer{pFrame};
    pFrame->AddBar(L"T", xtpBarTop);
    pFrame->AddBar(L"B", xtpBarBottom);
    SizedBar* pL = pFrame->AddBar(L"L", xtpBarLeft);
    SizedBar* pR = pFrame->AddBar(L"R", xtpBarRight);
    const CRect expected[4] = {CRect(0, 0, 500, 26), CRect(0, 274, 500, 300), CRect(0, 26, 26, 274),
                               CRect(474, 26, 500, 274)};
    for (int i = 0; i < 4; i++) {
        CRect rc;
        pFrame->Dock(i)->GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
        EXPECT_EQ(expected[i], rc) << "dock bar " << i;
    }
    EXPECT_EQ(CRect(0, 0, 26, 100), DockTestFrame::RectInDock(pL));
    EXPECT_EQ(CRect(0, 0, 26, 100), DockTestFrame::RectInDock(pR));
    EXPECT_EQ(xtpBarRight, pR->GetDragContext()->GetLastDockPosition());
}

TEST(DockRowLayout, DockBarOfHiddenBarsTakesNoRoom)
{
    DockTestFrame* pFrame = DockTestFrame::Make(400, 300);
    FrameCloser closer{pFrame};
    SizedBar* pTop = pFrame->AddBar(L"T", xtpBarTop);
    SizedBar* pLeft = pFrame->AddBar(L"L", xtpBarLeft);
    CRect rc;
    pFrame->Dock(xtpBarTop)->GetWindowRect(&rc);
    ASSERT_EQ(26, rc.Height());

    pTop->SetVisible(FALSE);
    pLeft->SetVisible(FALSE);
    pFrame->RecalcLayout();
    pFrame->Dock(xtpBarTop)->GetWindowRect(&rc);
    EXPECT_EQ(0, rc.Height());
    pFrame->Dock(xtpBarLeft)->GetWindowRect(&rc);
    EXPECT_EQ(0, rc.Width());
}

TEST(DockRowLayout, OwnRowBarStaysAloneAndSpansTheRow)
{
    DockTestFrame* pFrame = DockTestFrame::Make(500, 300);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    SizedBar* pB = pFrame->AddBar(L"B", xtpBarTop);
    SizedBar* pS = pFrame->AddBar(L"S", xtpBarTop);
    pS->SetFlags(63 | xtpFlagStretched);
    pFrame->DropAt(pB, xtpBarTop, 200, 13);
    ASSERT_EQ("|B A|S|", DockTestFrame::Rows(pFrame->Dock(xtpBarTop)));

    pFrame->DropAt(pS, xtpBarTop, 150, 13);   // into the middle of A and B
    EXPECT_EQ("|S|B A|", DockTestFrame::Rows(pFrame->Dock(xtpBarTop)));
    EXPECT_EQ(CRect(0, 0, 500, 26), DockTestFrame::RectInDock(pS));
    EXPECT_EQ(26, DockTestFrame::RectInDock(pA).top);
}

namespace {

// Counts, per window of this thread, the position changes it is told of
// (WM_WINDOWPOSCHANGED), moved or not: each is a round of window-manager calls.
class PositionChangeCounter {
public:
    PositionChangeCounter()
    {
        s_pCounter = this;
        m_hHook = ::SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~PositionChangeCounter()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pCounter = nullptr;
    }
    PositionChangeCounter(const PositionChangeCounter&) = delete;
    PositionChangeCounter& operator=(const PositionChangeCounter&) = delete;

    int Of(const CWnd* pWnd) const
    {
        auto it = m_counts.find(pWnd->GetSafeHwnd());
        return it == m_counts.end() ? 0 : it->second;
    }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (nCode == HC_ACTION && s_pCounter != nullptr && pMsg->message == WM_WINDOWPOSCHANGED)
            s_pCounter->m_counts[pMsg->hwnd]++;
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline PositionChangeCounter* s_pCounter = nullptr;
    HHOOK m_hHook = nullptr;
    std::map<HWND, int> m_counts;
};

} // namespace

TEST(DockRowLayout, NewLayoutMovesOnlyTheBarsWhosePlaceChanged)
{
    DockTestFrame* pFrame = DockTestFrame::Make(500, 300);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    SizedBar* pB = pFrame->AddBar(L"B", xtpBarTop);
    SizedBar* pC = pFrame->AddBar(L"C", xtpBarTop);
    pFrame->DropAt(pA, xtpBarTop, 0, 13);
    pFrame->DropAt(pB, xtpBarTop, 150, 13);
    pFrame->DropAt(pC, xtpBarTop, 300, 13);
    ASSERT_EQ(CRect(300, 0, 400, 26), DockTestFrame::RectInDock(pC));

    {
        // The same size again: nothing moves.
        PositionChangeCounter changes;
        pFrame->RecalcLayout();
        for (CWnd* pWnd : {static_cast<CWnd*>(pA), static_cast<CWnd*>(pB), static_cast<CWnd*>(pC)})
            EXPECT_EQ(0, changes.Of(pWnd)) << CStringA(static_cast<SizedBar*>(pWnd)->GetTitle()).GetString();
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(0, changes.Of(pFrame->Dock(i))) << "dock bar " << i;
    }

    // 150 pixels narrower: C gives way to the left, A and B stay; the top, bottom
    // and right dock bars change, the empty left one does not.
    CRect rcFrame;
    pFrame->GetWindowRect(&rcFrame);
    PositionChangeCounter changes;
    pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() - 150, rcFrame.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    EXPECT_EQ(CRect(250, 0, 350, 26), DockTestFrame::RectInDock(pC));
    EXPECT_EQ(0, changes.Of(pA));
    EXPECT_EQ(0, changes.Of(pB));
    EXPECT_EQ(1, changes.Of(pC));
    const int expected[4] = {1, 1, 0, 1};
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(expected[i], changes.Of(pFrame->Dock(i))) << "dock bar " << i;
}

namespace {

// Whether the window waits for a repaint.
bool WaitsForPaint(CWnd* pWnd)
{
    return ::GetUpdateRect(pWnd->GetSafeHwnd(), nullptr, FALSE) != FALSE;
}

} // namespace

TEST(DockRowLayout, BarsThatStayAsTheyWereAreNotPaintedAgain)
{
    DockTestFrame* pFrame = DockTestFrame::Make(800, 300);
    FrameCloser closer{pFrame};
    CXTPToolBar* pBars[2];
    for (int b = 0; b < 2; ++b) {
        pBars[b] = pFrame->m_pCommandBars->AddToolBar(b == 0 ? L"A" : L"B", xtpBarTop);
        const UINT ids[] = {static_cast<UINT>(40000 + 10 * b), static_cast<UINT>(40001 + 10 * b),
                            static_cast<UINT>(40002 + 10 * b)};
        pBars[b]->SetButtons(ids, 3);
        pFrame->DropAt(pBars[b], xtpBarTop, 300 * b, 13);
    }
    pFrame->UpdateWindow();
    pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(WaitsForPaint(pBars[0]));
    ASSERT_FALSE(WaitsForPaint(pBars[1]));

    // A layout that changes nothing paints nothing again, measuring included.
    pFrame->RecalcLayout();
    pFrame->Dock(xtpBarTop)->CalcDockingLayout(800, LM_HORZ | LM_HORZDOCK | LM_STRETCH, nullptr);
    EXPECT_FALSE(WaitsForPaint(pBars[0]));
    EXPECT_FALSE(WaitsForPaint(pBars[1]));

    // A bar whose own change asked for the layout is painted again, the other not.
    pBars[1]->DelayLayout();
    pBars[1]->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    pFrame->RecalcLayout();
    EXPECT_FALSE(WaitsForPaint(pBars[0]));
    EXPECT_TRUE(WaitsForPaint(pBars[1]));
    pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);

    // Controls that move inside a bar that stays: it is painted again.
    CRect rcBefore;
    pBars[0]->GetWindowRect(&rcBefore);
    const CRect rcSecond = pBars[0]->GetControls()->GetAt(1)->GetRect();
    pBars[0]->GetControls()->GetAt(1)->SetRect(rcSecond + CPoint(5, 0));
    pFrame->RecalcLayout();
    CRect rcAfter;
    pBars[0]->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcBefore, rcAfter);
    EXPECT_EQ(rcSecond, pBars[0]->GetControls()->GetAt(1)->GetRect());
    EXPECT_TRUE(WaitsForPaint(pBars[0]));
    EXPECT_FALSE(WaitsForPaint(pBars[1]));
}
