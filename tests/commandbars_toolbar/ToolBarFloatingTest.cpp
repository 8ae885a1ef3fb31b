// The floating window of a toolbar: its sizing borders, the caption with its
// close and overflow buttons, and the frame's float status.
#include <gtest/gtest.h>

#include "CXTPControl.h"
#include "CXTPControls.h"
#include "TestResourceIds.h"
#include "TestToolBar.h"

namespace {

// A frame for floating bars, destroyed at the end of a scope.
struct FloatFrame {
    FloatFrame()
    {
        pFrame->Create(nullptr, L"Toolbar tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300));
        hWnd = pFrame->GetSafeHwnd();
    }
    ~FloatFrame()
    {
        if (::IsWindow(hWnd))
            pFrame->DestroyWindow();
    }
    CFrameWnd* pFrame = new CFrameWnd;
    HWND hWnd = nullptr;
};

} // namespace

// Checks the width of the sizing border by sending WM_NCHITTEST with screen points taken from
// GetWindowRect: a point offset 2 from an edge's outermost pixel must hit that border, and a point
// offset 3 must hit the client area.
TEST(ToolBarFloating, ASizingHitIsTwoPixelsDeep)
{
    FloatFrame frame;
    ToolBarHolder bar;
    ASSERT_TRUE(bar->LoadToolBarResource(IDR_TB_SMALL, FALSE));
    ASSERT_TRUE(bar->Float(frame.pFrame));
    CRect rc;
    bar->GetWindowRect(&rc);
    const CPoint mid = rc.CenterPoint();

    struct HitCase {
        const char* name;
        CPoint pt;
        LRESULT hit;
    };
    // CRect's right and bottom are exclusive, so the outermost pixel column is rc.right - 1 and "2
    // inside the right edge" means rc.right - 3; the left and top edges need no such correction.
    const HitCase cases[] = {
        {"2 inside the left edge", CPoint(rc.left + 2, mid.y), HTLEFT},
        {"3 inside the left edge", CPoint(rc.left + 3, mid.y), HTCLIENT},
        {"2 inside the right edge", CPoint(rc.right - 1 - 2, mid.y), HTRIGHT},
        {"3 inside the right edge", CPoint(rc.right - 1 - 3, mid.y), HTCLIENT},
        {"2 inside the top edge", CPoint(mid.x, rc.top + 2), HTTOP},
        {"3 inside the top edge", CPoint(mid.x, rc.top + 3), HTCLIENT},
        {"2 inside the bottom edge", CPoint(mid.x, rc.bottom - 1 - 2), HTBOTTOM},
        {"3 inside the bottom edge", CPoint(mid.x, rc.bottom - 1 - 3), HTCLIENT},
    };
    // SCOPED_TRACE adds the case name to any failure, so a failing expectation shows which edge
    // and depth broke.
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.hit);
    }

    bar->PutAt(xtpBarTop);
    EXPECT_EQ(bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.left + 1, mid.y)), HTCLIENT)
        << "a docked bar has no sizing border";
}

// Floating makes the bar a popup owned by the frame, with MFS_SYNCACTIVE, a double-click class
// style and the title given by SetTitle; docking it again must switch the style to WS_CHILD.
TEST(ToolBarFloating, TheWindowIsAnOwnedPopupFloatingAndAChildDocked)
{
    FloatFrame frame;
    ToolBarHolder bar;
    bar->SetTitle(L"Standard");
    ASSERT_TRUE(bar->Float(frame.pFrame, CPoint(150, 120)));
    // The handle is kept and read again after SetFloatingMode(FALSE), so the checks hold only if
    // docking restyles this same window rather than making a new one.
    const HWND hBar = bar->GetSafeHwnd();
    EXPECT_TRUE(::GetWindowLongW(hBar, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(::GetWindowLongW(hBar, GWL_STYLE) & MFS_SYNCACTIVE);
    EXPECT_EQ(::GetWindow(hBar, GW_OWNER), frame.hWnd);
    EXPECT_TRUE(::GetClassLongW(hBar, GCL_STYLE) & CS_DBLCLKS);
    wchar_t szTitle[32] = {};
    ::GetWindowTextW(hBar, szTitle, 32);
    EXPECT_STREQ(szTitle, L"Standard");

    ASSERT_TRUE(bar->SetFloatingMode(FALSE, frame.pFrame));
    EXPECT_TRUE(::GetWindowLongW(hBar, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(::GetWindowLongW(hBar, GWL_STYLE) & WS_POPUP);
}

// The close button is an h-by-h square 3 pixels from the top and right, and the overflow button
// sits just to its left; with sz.cx = 100 and h = 10 the close button spans x 87..97 and the
// overflow button x 77..87.
TEST(ToolBarFloating, CaptionButtonsSitInTheTopRightCorner)
{
    FloatFrame frame;
    OwnerHolder owner;
    ToolBarHolder bar;
    bar->SetCommandBars(owner.pCommandBars);
    ASSERT_TRUE(bar->LoadToolBarResource(IDR_TB_SMALL, FALSE));
    ASSERT_TRUE(bar->Float(frame.pFrame));

    // This layout places the controls as a floating horizontal bar at its remembered width and
    // commits their rectangles, which the checks below then read.
    const CSize sz = bar->CalcDockingLayout(-1, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
    CXTPControl* pClose = bar->GetControls()->FindControl(XTP_ID_TOOLBAR_HIDE);
    CXTPControl* pExpand = bar->GetControls()->FindControl(XTP_ID_TOOLBAR_EXPAND);
    ASSERT_NE(pClose, nullptr);
    ASSERT_NE(pExpand, nullptr);
    const int h = pClose->GetRect().Height();
    EXPECT_GT(h, 0);
    EXPECT_EQ(pClose->GetRect(), CRect(sz.cx - 3 - h, 3, sz.cx - 3, h + 3));
    EXPECT_EQ(pExpand->GetRect(), CRect(sz.cx - 3 - 2 * h, 3, sz.cx - 3 - h, h + 3));
    EXPECT_TRUE(pClose->IsVisible());
    EXPECT_TRUE(pExpand->IsVisible());
    // Every other control must start at h + 4 or lower: the 3-pixel margin, the caption row of
    // height h, and at least one more pixel.
    for (int i = 0; i < bar->GetControls()->GetCount(); i++) {
        CXTPControl* pControl = bar->GetControls()->GetAt(i);
        if (pControl != pClose && pControl != pExpand) {
            EXPECT_GE(pControl->GetRect().top, h + 4) << "the buttons lie below the caption";
        }
    }
    // The count must stay 5 after a second committed layout, so the caption buttons are added on
    // the first layout and reused after that.
    EXPECT_EQ(bar->GetControls()->GetCount(), 5) << "made once";
    bar->CalcDockingLayout(-1, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
    EXPECT_EQ(bar->GetControls()->GetCount(), 5);

    // With the always-show option off and the bar not closeable, the next layout hides both
    // caption buttons.
    owner.Options()->bShowExpandButtonAlways = FALSE;
    bar->SetCloseable(FALSE);
    bar->CalcDockingLayout(-1, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
    EXPECT_FALSE(pClose->IsVisible()) << "a bar that cannot close shows no close button";
    EXPECT_FALSE(pExpand->IsVisible()) << "the option keeps the overflow button out of the caption";
}

// Without a frame, PutAt(xtpBarFloating) only sets the position, so CalcDockingLayout works on the
// control list alone.
TEST(ToolBarFloating, AFloatingBarIsAsWideAsItsRowsNotItsRememberedWidth)
{
    ToolBarHolder bar;
    ASSERT_TRUE(bar->LoadToolBarResource(IDR_TB_SMALL, FALSE));
    bar->PutAt(xtpBarFloating);
    bar->SetCloseable(FALSE);
    const DWORD dwFloating = LM_COMMIT | LM_MRUWIDTH | LM_HORZ;
    const CSize szOneRow = bar->CalcDockingLayout(-1, dwFloating);
    const CRect rcLast = bar->GetControls()->GetAt(2)->GetRect();
    // The width is the right edge of control 2 plus a 3-pixel margin, and control 2 has the same
    // top as control 0, so the buttons lie in a single row.
    EXPECT_EQ(szOneRow.cx, rcLast.right + 3) << "the default remembered width holds one row";
    EXPECT_EQ(rcLast.top, bar->GetControls()->GetAt(0)->GetRect().top);

    // Lowering the remembered width by 10 forces a wrap: the new width equals the requested width
    // exactly, and the height grows.
    bar->SetMRUWidth(szOneRow.cx - 10);
    const CSize szWrapped = bar->CalcDockingLayout(-1, dwFloating);
    EXPECT_EQ(szWrapped.cx, szOneRow.cx - 10) << "wrapped rows take the width the user gave";
    EXPECT_GT(szWrapped.cy, szOneRow.cy);
}

// Sized by its top or bottom border a floating bar asks for a height: it takes
// the narrowest rows that fit into it, not a width of that height, and laid
// out again at its new width (as it is at idle time) it keeps its size.
TEST(ToolBarFloating, AHeightGivesTheNarrowestRowsThatFit)
{
    ToolBarHolder bar;
    ASSERT_TRUE(bar->LoadToolBarResource(IDR_TB_SMALL, FALSE));
    bar->PutAt(xtpBarFloating);
    bar->SetCloseable(FALSE);
    const DWORD dwFloating = LM_COMMIT | LM_MRUWIDTH | LM_HORZ;
    const CSize szOneRow = bar->CalcDockingLayout(-1, dwFloating);
    const int nRow = bar->GetControls()->GetAt(0)->GetRect().Height();

    // The two requested heights add one and a half rows and three rows to the single-row height;
    // with a one-row height of 28 and a row height of 22 they are 61 and 94.
    for (const int nHeight : {szOneRow.cy + nRow + nRow / 2, szOneRow.cy + 3 * nRow}) {
        SCOPED_TRACE(nHeight);
        // LM_LENGTHY makes nHeight the requested height: the result must be taller than one row,
        // no taller than nHeight, and narrower than the single row.
        const CSize szTall = bar->CalcDockingLayout(nHeight, LM_COMMIT | LM_LENGTHY | LM_HORZ);
        EXPECT_GT(szTall.cy, szOneRow.cy);
        EXPECT_LE(szTall.cy, nHeight);
        EXPECT_LT(szTall.cx, szOneRow.cx);
        // Feeding the width back as the remembered width and laying out again at that width must
        // give the same size, so the bar stays still when it is laid out again at idle time.
        bar->SetMRUWidth(szTall.cx);
        EXPECT_EQ(szTall, bar->CalcDockingLayout(-1, dwFloating));
    }
}

// While the bar floats, WM_FLOATSTATUS answers FS_SYNCACTIVE with 1, and the hide, show, disable
// and enable codes act on the bar's own window.
TEST(ToolBarFloating, FloatStatusHidesShowsAndAnswersTheSyncQuestion)
{
    FloatFrame frame;
    ToolBarHolder bar;
    ASSERT_TRUE(bar->Float(frame.pFrame));
    const HWND hBar = bar->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hBar));

    EXPECT_EQ(bar->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), 1);
    bar->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_FALSE(::IsWindowVisible(hBar));
    bar->SendMessage(WM_FLOATSTATUS, FS_SHOW);
    EXPECT_TRUE(::IsWindowVisible(hBar));
    bar->SendMessage(WM_FLOATSTATUS, FS_DISABLE);
    EXPECT_FALSE(::IsWindowEnabled(hBar));
    bar->SendMessage(WM_FLOATSTATUS, FS_ENABLE);
    EXPECT_TRUE(::IsWindowEnabled(hBar));

    // After the bar docks, the same handle ignores FS_HIDE.
    ASSERT_TRUE(bar->SetFloatingMode(FALSE, frame.pFrame));
    bar->SendMessage(WM_FLOATSTATUS, FS_HIDE);
    EXPECT_TRUE(::IsWindowVisible(hBar)) << "only a floating bar follows the frame";
}
