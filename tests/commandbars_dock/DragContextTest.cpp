// The drag context's loops driven by posted mouse and key messages.
#include <gtest/gtest.h>

#include "CXTPBarDragContext.h"
#include "CXTPCommandBarsOptions.h"
#include "DockTestFrame.h"
#include "WorkArea.h"

namespace {

// A mouse move to the screen point, as the frame would receive it.
void PostMove(CWnd* pFrame, CPoint pt)
{
    // The drag loops read mouse positions from the frame's messages, so the screen point is turned
    // into frame client coordinates first; the short casts keep a negative coordinate's sign when
    // it is packed into the 16-bit halves of the LPARAM.
    pFrame->ScreenToClient(&pt);
    pFrame->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y)));
}

// Screen coordinates of the window's centre, used both as the cursor position and as the point the
// drag or resize starts from.
CPoint Centre(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    return rc.CenterPoint();
}

} // namespace

TEST(BarDrag, EscapeLeavesTheBarWhereItWasLastPut)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    CPoint ptStart = Centre(pA);
    ::SetCursorPos(ptStart.x, ptStart.y);

    // Messages are posted before the loop starts so that StartDrag, which pumps its own loop,
    // finds them queued in this order: the move first, then the key that ends it.
    PostMove(pFrame, CPoint(5, 200));     // over the left dock bar
    pFrame->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    pA->GetDragContext()->StartDrag(ptStart);

    // The move had already put the bar in the left dock bar, and Escape keeps that place instead
    // of returning it to the top row it started in.
    EXPECT_EQ(pFrame->Dock(xtpBarLeft), pA->GetDockBar());
    EXPECT_EQ(xtpBarLeft, pA->GetPosition());
    EXPECT_EQ("|A|", DockTestFrame::Rows(pFrame->Dock(xtpBarLeft)));
    EXPECT_EQ("|", DockTestFrame::Rows(pFrame->Dock(xtpBarTop)));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(pFrame->m_pCommandBars->GetCommandBarsOptions()->bDirty);
}

TEST(BarDrag, FrameClosedDuringTheLoopEndsIt)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    // The handle is kept because the frame object cannot be used once WM_CLOSE has destroyed it;
    // for the same reason this test has no FrameCloser.
    const HWND hFrame = pFrame->GetSafeHwnd();
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    CPoint ptStart = Centre(pA);
    ::SetCursorPos(ptStart.x, ptStart.y);

    // The frame, its owner and the dock bars go while the bar is dragged.
    PostMove(pFrame, CPoint(5, 200));
    pFrame->PostMessage(WM_CLOSE);
    pA->GetDragContext()->StartDrag(ptStart);

    // Only the saved handle is checked here, since the frame and its dock bars are gone when
    // StartDrag returns.
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(nullptr, ::GetCapture());
}

// A quit posted while a bar is dragged ends the drag, and reaches the loop
// that owns it: the drag's paint pump must not take it.
TEST(BarDrag, QuitDuringTheDragEndsItAndReachesTheProgramsLoop)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    CPoint ptStart = Centre(pA);
    ::SetCursorPos(ptStart.x, ptStart.y);
    // The pending paint makes the drag's paint pump run, so the test sees whether that pump
    // removes the quit message it meets.
    pFrame->Invalidate();   // a paint is pending when the drag starts

    ::PostQuitMessage(4);
    pA->GetDragContext()->StartDrag(ptStart);

    EXPECT_EQ(nullptr, ::GetCapture());
    MSG msg;
    // The quit message must still be in the queue with its exit code, 4, after StartDrag has
    // returned.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(4u, msg.wParam);
}

struct TopOnlyCase {
    const char* name;
    DWORD dwFlags;
    int nPositionAfter;
};

class BarDragTopOnly : public ::testing::TestWithParam<TopOnlyCase> {};

TEST_P(BarDragTopOnly, OverTheLeftDockBar)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    // The flags allow docking only at the top, so the left dock bar must refuse the bar whatever
    // the case.
    pA->SetFlags(GetParam().dwFlags);
    CPoint ptStart = Centre(pA);
    ::SetCursorPos(ptStart.x, ptStart.y);

    PostMove(pFrame, CPoint(5, 200));
    // The button-up ends the drag loop after the move.
    pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 200));
    pA->GetDragContext()->StartDrag(ptStart);

    EXPECT_EQ(GetParam().nPositionAfter, pA->GetPosition());
    EXPECT_EQ("|", DockTestFrame::Rows(pFrame->Dock(xtpBarLeft)));
    // With xtpFlagFloating the bar floats under the mouse; without it, it stays in the top dock
    // bar and the left one stays empty.
    if (GetParam().nPositionAfter == xtpBarFloating) {
        CRect rc;
        pA->GetWindowRect(&rc);
        EXPECT_TRUE(rc.PtInRect(CPoint(5, 200))) << "the floating bar is under the mouse";
        // Floated off by the drag: the place it left is kept for the double click.
        EXPECT_EQ(xtpBarTop, pA->GetDragContext()->GetLastDockPosition());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BarDragTopOnly,
                         ::testing::Values(TopOnlyCase{"may_float", xtpFlagAlignTop | xtpFlagFloating, xtpBarFloating},
                                           TopOnlyCase{"may_not_float", xtpFlagAlignTop, xtpBarTop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarDrag, DoubleClickDocksANeverDockedBarInANewTopRow)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    pFrame->AddBar(L"A", xtpBarTop);
    SizedBar* pF = pFrame->AddBar(L"F", xtpBarFloating);
    ASSERT_EQ(xtpBarFloating, pF->GetPosition());

    EXPECT_TRUE(pF->GetDragContext()->ToggleDocking());
    EXPECT_EQ(xtpBarTop, pF->GetPosition());
    // The bar gets a new row of its own in front of A's row and starts at 0 with its default 100
    // by 26 size.
    EXPECT_EQ("|F|A|", DockTestFrame::Rows(pFrame->Dock(xtpBarTop)));
    EXPECT_EQ(CRect(0, 0, 100, 26), DockTestFrame::RectInDock(pF));
}

TEST(BarDrag, DoubleClickFloatsADockedBarOnlyWhenTheOptionAllows)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* pA = pFrame->AddBar(L"A", xtpBarTop);
    // By default a double click on a docked bar does nothing and returns FALSE; bDblClickFloat
    // turns it into a float, and a second toggle docks it at the top again.
    EXPECT_FALSE(pA->GetDragContext()->ToggleDocking());
    EXPECT_EQ(xtpBarTop, pA->GetPosition());

    pFrame->m_pCommandBars->GetCommandBarsOptions()->bDblClickFloat = TRUE;
    EXPECT_TRUE(pA->GetDragContext()->ToggleDocking());
    EXPECT_EQ(xtpBarFloating, pA->GetPosition());
    EXPECT_TRUE(pA->GetDragContext()->ToggleDocking());
    EXPECT_EQ(xtpBarTop, pA->GetPosition());
}

struct ResizeCase {
    const char* name;
    int dx;              // the right border's move
    int nWidthAfter;
};

class BarResize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(BarResize, KeepsSizeWhenTheBarWouldLeaveTheWorkArea)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* pF = pFrame->AddBar(L"F", xtpBarFloating, CSize(150, 26));
    // The bar juts 10 pixels into the work area from its left edge.
    CRect rcWork = GetWorkAreaFromWindow(pF->GetSafeHwnd());
    // At 150 pixels wide and 140 to the left of the work area, the right edge ends 10 pixels
    // inside it, at rcWork.left + 10.
    pF->SetWindowPos(nullptr, rcWork.left - 140, 100, 150, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    // The start point is one pixel inside the right edge and lies within the bar's height, 100 to
    // 126.
    CPoint ptStart(rcWork.left + 9, 110);

    // Case stays_on_work_area: -5 moves the right edge to rcWork.left + 5, so the width is 145.
    // Case would_leave_it: -20 would move the edge to rcWork.left - 10, outside the work area, so
    // the width stays 150.
    PostMove(pFrame, ptStart + CPoint(GetParam().dx, 0));
    pFrame->PostMessage(WM_LBUTTONUP, 0, 0);
    pF->GetDragContext()->StartResize(HTRIGHT, ptStart);

    CRect rc;
    pF->GetWindowRect(&rc);
    EXPECT_EQ(GetParam().nWidthAfter, rc.Width());
    // Only the right border moves, so the left edge keeps its place in both cases.
    EXPECT_EQ(rcWork.left - 140, rc.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, BarResize,
                         ::testing::Values(ResizeCase{"stays_on_work_area", -5, 145},
                                           ResizeCase{"would_leave_it", -20, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FreeResizeCase {
    const char* name;
    UINT nHitTest;
    CPoint delta;
    CRect rcAfter;
};

class BarFreeResize : public ::testing::TestWithParam<FreeResizeCase> {};

TEST_P(BarFreeResize, EdgesFollowTheMouse)
{
    DockTestFrame* pFrame = DockTestFrame::Make(600, 400);
    FrameCloser closer{pFrame};
    SizedBar* pF = pFrame->AddBar(L"F", xtpBarFloating, CSize(150, 40));
    // Free sizing lets the edges follow the mouse exactly instead of snapping to the layouts the
    // bar can compute.
    pF->m_bFreeSize = TRUE;
    // The starting rect is (300, 200, 450, 240); in the cases below, each border named by the hit
    // code moves by the delta, for example HTTOPLEFT with (10, 5) gives (310, 205, 450, 240).
    pF->SetWindowPos(nullptr, 300, 200, 150, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    CPoint ptStart(320, 210);

    PostMove(pFrame, ptStart + GetParam().delta);
    pFrame->PostMessage(WM_LBUTTONUP, 0, 0);
    pF->GetDragContext()->StartResize(GetParam().nHitTest, ptStart);

    CRect rc;
    pF->GetWindowRect(&rc);
    EXPECT_EQ(GetParam().rcAfter, rc);
}

// In left_only, the 30-pixel vertical part of the move is ignored because HTLEFT moves only the
// left edge.
INSTANTIATE_TEST_SUITE_P(Cases, BarFreeResize,
                         ::testing::Values(FreeResizeCase{"bottom_right", HTBOTTOMRIGHT, CPoint(10, 5), CRect(300, 200, 460, 245)},
                                           FreeResizeCase{"top_left", HTTOPLEFT, CPoint(10, 5), CRect(310, 205, 450, 240)},
                                           FreeResizeCase{"left_only", HTLEFT, CPoint(-20, 30), CRect(280, 200, 450, 240)}),
                         [](const auto& info) { return std::string(info.param.name); });
