// What a bar tells others: help hit test values and the status line texts of
// its controls.
#include <gtest/gtest.h>

#include "BarTestWindows.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "WindowTestBar.h"

// The help hit test answers for a visible control under the point with its command id plus
// 0x10000, so 57600 (0xE100) gives 0x1E100. Where no visible control is hit, it answers with the
// bar's window id plus 0x50000, or 0 while that id is 0.
TEST(BarHelp, HitTestAnswersTheCommandThenTheBarsId)
{
    FrameHolder frame;
    WindowBarHolder bar;
    ASSERT_TRUE(bar->CreateBar(frame.pFrame, CRect(0, 0, 200, 24)));
    SizedControl* pButton = bar->AddSized(20, 20, 0, FALSE, 57600);
    SizedControl* pHidden = bar->AddSized(20, 20, 0, FALSE, 57601);
    bar->LayoutRow();
    // The control is hidden only after the row layout, so it keeps its laid-out rectangle and
    // ptHidden still falls inside it.
    pHidden->SetHideFlags(xtpHideGeneric);
    const CPoint ptButton = pButton->GetRect().CenterPoint();
    const CPoint ptHidden = pHidden->GetRect().CenterPoint();

    auto HitTest = [&](CPoint pt) { return bar->SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y)); };
    EXPECT_EQ(HitTest(ptButton), 0x10000 + 57600);
    EXPECT_EQ(HitTest(ptHidden), 0) << "a hidden control is not hit; the bar has no id";
    // This point lies to the right of the two 20-pixel controls in the 200-pixel bar, so it hits
    // no control.
    EXPECT_EQ(HitTest(CPoint(190, 10)), 0);
    ::SetWindowLongPtrW(bar->GetSafeHwnd(), GWLP_ID, AFX_IDW_TOOLBAR);
    EXPECT_EQ(HitTest(CPoint(190, 10)), 0x50000 + AFX_IDW_TOOLBAR);
    EXPECT_EQ(HitTest(ptButton), 0x10000 + 57600) << "the command wins over the bar";
}

// Each OnControlSelected call sends the owner two messages: first WM_CMDBARS_CONTROLSELECTED
// naming the control, then a status-line message. Three calls therefore give six records.
TEST(BarStatus, SelectionShowsTheDescriptionAndLeavingRestoresTheIdleText)
{
    RecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    WindowBarHolder bar;
    bar->SetOwner(&site);
    SizedControl* pOpen = bar->AddSized(20);
    pOpen->SetDescription(L"Opens a file");
    SizedControl* pBare = bar->AddSized(20);

    bar->OnControlSelected(1, pOpen);
    bar->OnControlSelected(0, pOpen);
    bar->OnControlSelected(1, pBare);
    ASSERT_EQ(site.m_messages.size(), 6u);
    EXPECT_EQ(site.m_messages[0].message, static_cast<UINT>(WM_CMDBARS_CONTROLSELECTED));
    EXPECT_EQ(site.m_messages[0].wParam, reinterpret_cast<WPARAM>(pOpen));
    EXPECT_EQ(site.m_messages[1].message, static_cast<UINT>(WM_SETMESSAGESTRING));
    EXPECT_EQ(site.m_messages[1].text, CString(L"Opens a file"));
    EXPECT_EQ(site.m_messages[2].wParam, 0u) << "deselection names no control";
    EXPECT_EQ(site.m_messages[3].message, static_cast<UINT>(WM_POPMESSAGESTRING));
    // Deselection pops the status line with wParam 57345. Selecting the control without a
    // description, at index 5, ends the same way.
    EXPECT_EQ(site.m_messages[3].wParam, 57345u);
    EXPECT_EQ(site.m_messages[5].message, static_cast<UINT>(WM_POPMESSAGESTRING)) << "no description: the idle text";
}

// With the command bars' status texts off, a selection tells the frame of the
// control but puts nothing on the status line.
TEST(BarStatus, StatusTextsOffLeaveTheStatusLineAlone)
{
    RecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    auto* pBars = new CXTPCommandBars;
    // No SetOwner call is made here, so the site gets these messages only as the frame attached to
    // the command bars.
    pBars->AttachFrame(&site);
    WindowBarHolder bar;
    bar->SetCommandBars(pBars);
    SizedControl* pOpen = bar->AddSized(20);
    pOpen->SetDescription(L"Opens a file");

    pBars->GetCommandBarsOptions()->bShowStatusTexts = FALSE;
    bar->OnControlSelected(1, pOpen);
    bar->OnControlSelected(0, pOpen);
    ASSERT_EQ(site.m_messages.size(), 2u);
    EXPECT_EQ(site.m_messages[0].message, static_cast<UINT>(WM_CMDBARS_CONTROLSELECTED));
    EXPECT_EQ(site.m_messages[1].message, static_cast<UINT>(WM_CMDBARS_CONTROLSELECTED));

    // With status texts on again, one selection adds two records: the control message and then the
    // description text at index 3.
    pBars->GetCommandBarsOptions()->bShowStatusTexts = TRUE;
    bar->OnControlSelected(1, pOpen);
    ASSERT_EQ(site.m_messages.size(), 4u);
    EXPECT_EQ(site.m_messages[3].text, CString(L"Opens a file")) << "the command bars' frame shows it";
    // The bar is detached from the command bars before they are released.
    bar->SetCommandBars(nullptr);
    pBars->InternalRelease();
}

TEST(BarStatus, AClickedControlIsNotDescribedAgainUntilTheSelectionMoves)
{
    RecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    WindowBarHolder bar;
    bar->SetOwner(&site);
    SizedControl* pOpen = bar->AddSized(20);
    pOpen->SetDescription(L"Opens a file");
    // The status index is set to the control's own index, 0 here, to mark it as clicked.
    // Reselecting it keeps that index and sends no status text. Deselecting resets the index to
    // -1, so only the two control messages are recorded.
    bar->SetStatusIndex(pOpen->GetIndex());

    bar->OnControlSelected(1, pOpen);
    EXPECT_EQ(bar->GetStatusIndex(), 0) << "reselection keeps the clicked state";
    bar->OnControlSelected(0, pOpen);
    EXPECT_EQ(bar->GetStatusIndex(), -1);
    ASSERT_EQ(site.m_messages.size(), 2u);
    EXPECT_EQ(site.m_messages[0].message, static_cast<UINT>(WM_CMDBARS_CONTROLSELECTED));
    EXPECT_EQ(site.m_messages[1].message, static_cast<UINT>(WM_CMDBARS_CONTROLSELECTED));
}
