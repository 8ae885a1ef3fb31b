// The sizing borders of a docked dialog bar: the border that faces the
// frame's pane (and, across a row, the far end) sizes it; the sides against
// the frame's edge do not, nor the ends of a bar that fills its row alone,
// nor any border of a bar that is not resizable.
#include <gtest/gtest.h>

#include "CXTPDialogBar.h"
#include "DockTestFrame.h"

namespace {

struct BorderCase {
    const char* name;
    int nPosition;
    BOOL bOwnRow;
    BOOL bResizable;
    // The hit codes at the middle of the left, top, right and bottom borders.
    LRESULT left, top, right, bottom;
};

class DockedDialogBarBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(DockedDialogBarBorders, SizeTheBarWhereTheyFaceThePane)
{
    const BorderCase& c = GetParam();
    DockTestFrame* pFrame = DockTestFrame::Make(900, 700);
    FrameCloser closer{pFrame};
    auto* pBar = static_cast<CXTPDialogBar*>(
        pFrame->m_pCommandBars->AddToolBar(L"Outline", c.nPosition, RUNTIME_CLASS(CXTPDialogBar)));
    ASSERT_NE(nullptr, pBar);
    pBar->SetDockingClientSize(CSize(120, 80));
    pBar->SetResizable(c.bResizable);
    if (c.bOwnRow)
        pBar->SetFlags(pBar->GetFlags() | xtpFlagStretched);
    pFrame->m_pCommandBars->RecalcFrameLayout(FALSE);
    EXPECT_TRUE(pBar->IsDialogBar());

    CRect rc;
    pBar->GetWindowRect(&rc);
    const CPoint mid = rc.CenterPoint();
    auto hit = [&](int x, int y) { return pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
    EXPECT_EQ(c.left, hit(rc.left + 1, mid.y)) << "left";
    EXPECT_EQ(c.top, hit(mid.x, rc.top + 1)) << "top";
    EXPECT_EQ(c.right, hit(rc.right - 2, mid.y)) << "right";
    EXPECT_EQ(c.bottom, hit(mid.x, rc.bottom - 2)) << "bottom";
    EXPECT_EQ(HTCLIENT, hit(mid.x, mid.y)) << "inside";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DockedDialogBarBorders,
    ::testing::Values(BorderCase{"top", xtpBarTop, FALSE, TRUE, HTCLIENT, HTCLIENT, HTRIGHT, HTBOTTOM},
                      BorderCase{"top_own_row", xtpBarTop, TRUE, TRUE, HTCLIENT, HTCLIENT, HTCLIENT, HTBOTTOM},
                      BorderCase{"bottom", xtpBarBottom, FALSE, TRUE, HTCLIENT, HTTOP, HTRIGHT, HTCLIENT},
                      BorderCase{"bottom_own_row", xtpBarBottom, TRUE, TRUE, HTCLIENT, HTTOP, HTCLIENT, HTCLIENT},
                      BorderCase{"left", xtpBarLeft, FALSE, TRUE, HTCLIENT, HTCLIENT, HTRIGHT, HTBOTTOM},
                      BorderCase{"left_own_row", xtpBarLeft, TRUE, TRUE, HTCLIENT, HTCLIENT, HTRIGHT, HTCLIENT},
                      BorderCase{"right", xtpBarRight, FALSE, TRUE, HTLEFT, HTCLIENT, HTCLIENT, HTBOTTOM},
                      BorderCase{"right_own_row", xtpBarRight, TRUE, TRUE, HTLEFT, HTCLIENT, HTCLIENT, HTCLIENT},
                      BorderCase{"top_fixed", xtpBarTop, FALSE, FALSE, HTCLIENT, HTCLIENT, HTCLIENT, HTCLIENT}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
