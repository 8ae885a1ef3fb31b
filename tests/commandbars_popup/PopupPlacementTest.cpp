// Where a popup goes against the work area: submenus flipping left and
// staying left, menus opening above a control near the bottom, scrolling on
// the larger side, free popups on a work area away from the origin, and the
// empty popup's size.
#include <gtest/gtest.h>

#include "CXTPPaintManager.h"
#include "PopupTestSupport.h"

namespace {

// One row of the placement table. The anchor, exclusion rectangle and direction go into
// PlacedPopup::Place, sz is the size handed to CalcPopupRect, and the last three fields are the
// rectangle, direction and scrolling state expected afterwards.
struct PlacementCase {
    const char* name;
    CRect rcWork;
    CPoint ptAnchor;
    CRect rcExclude;
    int nDirection;
    CSize sz;
    CRect rcExpected;
    int nDirectionAfter;
    BOOL bScrolling;
};

} // namespace

TEST(PopupPlacement, CalcPopupRectAgainstTheWorkArea)
{
    const CRect rcScreen(0, 0, 1000, 800);   // the bottom limit is 795
    // A work area right of the first monitor and below a top taskbar.
    const CRect rcSecond(1280, 30, 2560, 1024);   // the bottom limit is 1019
    // Worked rows: anchored at x 950, a 200-wide submenu would end at 1150, past 1000, so it ends
    // at the exclusion's left edge, 700, starting at 500. A 600-tall menu below a control at
    // 300..320 has 475 below (795 - 320) and 300 above, so it takes 320..795 and scrolls. At
    // 500..520 it has 275 below and 500 above, so it takes 0..500.
    const PlacementCase cases[] = {
        {"submenu that fits opens right of its item", rcScreen, {700, 100}, {500, 100, 700, 120}, 0, {200, 100},
         {700, 100, 900, 200}, 0, FALSE},
        {"submenu that does not fit flips left", rcScreen, {950, 100}, {700, 100, 950, 120}, 0, {200, 100},
         {500, 100, 700, 200}, xtpPopupLeft, FALSE},
        {"a left-opening parent keeps its submenus left", rcScreen, {700, 110}, {500, 110, 700, 130}, xtpPopupLeft,
         {200, 100}, {300, 110, 500, 210}, xtpPopupLeft, FALSE},
        {"a left-opening submenu at the left edge flips right", rcScreen, {100, 110}, {100, 110, 300, 130},
         xtpPopupLeft, {200, 100}, {300, 110, 500, 210}, 0, FALSE},
        {"below a control near the bottom it opens above", rcScreen, {100, 780}, {100, 760, 150, 780}, xtpPopupDown,
         {120, 200}, {100, 560, 220, 760}, xtpPopupDown, FALSE},
        {"too tall for both sides: below, the larger side", rcScreen, {100, 320}, {100, 300, 150, 320}, xtpPopupDown,
         {120, 600}, {100, 320, 220, 795}, xtpPopupDown, TRUE},
        {"too tall for both sides: above, the larger side", rcScreen, {100, 520}, {100, 500, 150, 520}, xtpPopupDown,
         {120, 600}, {100, 0, 220, 500}, xtpPopupDown, TRUE},
        {"a submenu low on the screen moves up", rcScreen, {300, 750}, {100, 750, 300, 770}, 0, {200, 100},
         {300, 695, 500, 795}, 0, FALSE},
        {"under a control at the right edge it is pushed left", rcScreen, {950, 22}, {950, 0, 990, 22}, xtpPopupDown,
         {200, 100}, {800, 22, 1000, 122}, xtpPopupDown | xtpPopupLeft, FALSE},
        {"a free popup in the upper half of a second monitor goes up from its bottom", rcSecond, {1300, 510}, {},
         0, {100, 600}, {1300, 419, 1400, 1019}, 0, FALSE},
        {"a free popup opening left stays on its monitor", rcSecond, {1300, 100}, {}, xtpPopupLeft, {100, 100},
         {1280, 100, 1380, 200}, 0, FALSE},
        {"a free popup below a top taskbar", rcSecond, {1500, 10}, {}, 0, {100, 100}, {1500, 30, 1600, 130}, 0,
         FALSE},
    };
    // One scene serves every case. The work area is swapped per iteration and put back when the
    // iteration's FakeWorkArea goes.
    PopupScene scene;
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWorkArea work(c.rcWork);
        // A fresh popup per case keeps one case's direction and scrolling state out of the next.
        auto* pPopup = new PlacedPopup;
        pPopup->SetCommandBars(scene.pCommandBars);
        // Sets the placement inputs directly, without calling Popup.
        pPopup->Place(c.ptAnchor, c.rcExclude, c.nDirection);
        // CalcPopupRect also settles the direction and the scrolling state that the next two
        // checks read.
        EXPECT_EQ(pPopup->CalcPopupRect(c.sz), c.rcExpected);
        EXPECT_EQ(pPopup->GetDirection(), c.nDirectionAfter);
        EXPECT_EQ(pPopup->IsScrolling(), c.bScrolling);
        pPopup->InternalRelease();
    }
}

TEST(PopupPlacement, EmptyPopupMeasuresTwentyTwoSquarePlusBorders)
{
    PopupScene scene;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    // The borders come from the popup's own paint manager, so the expectation holds for any theme.
    // Borders of 3 on each side would give 28 by 28.
    const CRect rcBorders = pPopup->GetPaintManager()->GetCommandBarBorders(pPopup);
    EXPECT_EQ(pPopup->CalcDockingLayout(0, 0),
              CSize(rcBorders.left + 22 + rcBorders.right, rcBorders.top + 22 + rcBorders.bottom));
    pPopup->InternalRelease();
}

TEST(PopupPlacement, SubmenuOfALeftOpeningMenuOpensLeftToo)
{
    PopupScene scene;
    FakeWorkArea work(CRect(0, 0, 1000, 800));
    CXTPPopupBar* pMenu = scene.NewPopup({});
    // The popup control's command bar is the submenu. Id 1201 lies in RecordingFrame's test range,
    // so the entry is enabled.
    auto* pSub = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(xtpControlPopup, 0));
    pSub->SetCaption(L"More");
    pSub->GetCommandBar()->GetControls()->Add(xtpControlButton, 1201)->SetCaption(L"Deep entry");
    // Opened at the right edge: it flips left, and so does its submenu.
    ASSERT_TRUE(pMenu->Popup(990, 100, nullptr));
    EXPECT_TRUE(pMenu->GetDirection() & xtpPopupLeft);
    // Opens the submenu of control 0 beside its item.
    ASSERT_TRUE(pMenu->SetPopuped(0));
    auto* pSubBar = static_cast<CXTPPopupBar*>(pSub->GetCommandBar());
    // The submenu takes the left-opening flag from its parent instead of opening right first.
    EXPECT_TRUE(pSubBar->GetDirection() & xtpPopupLeft);
    CRect rcMenu, rcSub;
    pMenu->GetWindowRect(&rcMenu);
    pSubBar->GetWindowRect(&rcSub);
    EXPECT_LT(rcSub.left, rcMenu.left);
    EXPECT_LT(rcSub.right, rcMenu.left + 10);   // over the border, beside the item
    // Ends tracking so the menu and its submenu close before the popup is released.
    pMenu->SetTrackingMode(xtpTrackingOff);
    pMenu->InternalRelease();
}
