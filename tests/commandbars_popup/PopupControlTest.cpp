// Button and popup controls on toolbars and in menus: where a split button
// executes and where it opens, second clicks, the default item of a double
// click, disabled popups, and copies that share or clone their popup bars.
#include <gtest/gtest.h>

#include "CXTPToolBar.h"
#include "PopupTestSupport.h"

namespace {

// A split button 60 pixels wide on a toolbar of the scene, with a popup of one entry.
struct SplitOnToolBar {
    explicit SplitOnToolBar(PopupScene& scene)
    {
        pBar = scene.pCommandBars->AddToolBar(L"Split");
        pControl = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlSplitButtonPopup, 501));
        pControl->GetCommandBar()->GetControls()->Add(xtpControlButton, 502)->SetCaption(L"Inside");
        pControl->SetRect(CRect(10, 2, 70, 24));
    }
    // A press at x that the button's release follows at once.
    void Click(int x) const
    {
        const CPoint pt(x, 10);
        pBar->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        pControl->OnClick(FALSE, pt);
    }
    CXTPToolBar* pBar;
    CXTPControlPopup* pControl;
};

} // namespace

TEST(PopupControl, SplitButtonOnAToolBarExecutesLeftAndOpensInItsArrow)
{
    PopupScene scene;
    SplitOnToolBar split(scene);
    // The left 49 pixels: pressed and released, the command runs.
    split.Click(10 + 48);
    EXPECT_EQ(scene.pFrame->m_notices, std::vector<UINT>{501});
    EXPECT_EQ(scene.pFrame->m_commands, std::vector<UINT>{501});
    EXPECT_EQ(split.pBar->GetPopupedIndex(), -1);

    // The rightmost 11 pixels open the popup, and nothing runs.
    scene.pFrame->m_commands.clear();
    split.pControl->OnClick(FALSE, CPoint(10 + 49, 10));
    EXPECT_EQ(split.pBar->GetPopupedIndex(), split.pControl->GetIndex());
    EXPECT_TRUE(split.pControl->GetCommandBar()->IsTrackingMode());
    EXPECT_TRUE(scene.pFrame->m_commands.empty());

    // A second click on the open drop-down closes it and ends tracking.
    split.pControl->OnClick(FALSE, CPoint(10 + 55, 10));
    EXPECT_FALSE(split.pControl->GetCommandBar()->IsTrackingMode());
    EXPECT_FALSE(split.pBar->IsTrackingMode());
    EXPECT_TRUE(scene.pFrame->m_commands.empty());
}

TEST(PopupControl, SplitEntryInAMenuOpensInItsRightTwentyPixelsAndRunsOnReleaseLeftOfThem)
{
    PopupScene scene;
    CXTPPopupBar* pMenu = scene.NewPopup({601});
    auto* pSplit = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(xtpControlSplitButtonPopup, 602));
    pSplit->SetCaption(L"Split entry");
    pSplit->GetCommandBar()->GetControls()->Add(xtpControlButton, 603)->SetCaption(L"Inside");
    ASSERT_TRUE(pMenu->Popup(100, 100, nullptr));
    const CRect rc = pSplit->GetRect();
    ASSERT_GT(rc.Width(), 40);

    // Left of the zone a press opens nothing; the release runs the command.
    pSplit->OnClick(FALSE, CPoint(rc.right - 21, rc.top + 2));
    EXPECT_EQ(pMenu->GetPopupedIndex(), -1);
    pSplit->OnLButtonUp(CPoint(rc.right - 21, rc.top + 2));
    EXPECT_EQ(scene.pFrame->m_commands, std::vector<UINT>{602});
    EXPECT_FALSE(pMenu->IsTrackingMode());

    // In the zone the submenu opens; a release there runs nothing.
    scene.pFrame->m_commands.clear();
    ASSERT_TRUE(pMenu->Popup(100, 100, nullptr));
    pSplit->OnClick(FALSE, CPoint(rc.right - 20, rc.top + 2));
    EXPECT_EQ(pMenu->GetPopupedIndex(), pSplit->GetIndex());
    EXPECT_TRUE(pSplit->GetCommandBar()->IsTrackingMode());
    pSplit->OnLButtonUp(CPoint(rc.right - 20, rc.top + 2));
    EXPECT_TRUE(scene.pFrame->m_commands.empty());
    pMenu->InternalRelease();
}

TEST(PopupControl, DisabledPopupNeverOpens)
{
    PopupScene scene;
    CXTPToolBar* pBar = scene.pCommandBars->AddToolBar(L"Menus");
    auto* pPopup = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 0));
    pPopup->SetCaption(L"&Edit");
    pPopup->GetCommandBar()->GetControls()->Add(xtpControlButton, 701);
    pPopup->SetRect(CRect(2, 2, 40, 24));
    pPopup->SetEnabled(FALSE);

    pPopup->OnClick(FALSE, CPoint(10, 10));
    EXPECT_EQ(pBar->GetPopupedIndex(), -1);
    pPopup->OnUnderlineActivate();
    EXPECT_EQ(pBar->GetPopupedIndex(), -1);
    pBar->SetTrackingMode(xtpTrackingPopup, FALSE, FALSE);
    pPopup->OnMouseHover();
    EXPECT_EQ(pBar->GetPopupedIndex(), -1);
    pBar->SetSelected(pPopup->GetIndex(), TRUE);
    EXPECT_EQ(pBar->GetPopupedIndex(), -1);
    EXPECT_FALSE(pPopup->GetCommandBar()->IsTrackingMode());

    // Enabled, moving along an open bar by keyboard opens it.
    pBar->SetSelected(-1);
    pPopup->SetEnabled(TRUE);
    pBar->SetSelected(pPopup->GetIndex(), TRUE);
    EXPECT_EQ(pBar->GetPopupedIndex(), pPopup->GetIndex());
    pBar->SetTrackingMode(xtpTrackingOff);
}

TEST(PopupControl, DoubleClickRunsTheDefaultItem)
{
    PopupScene scene;
    CXTPToolBar* pBar = scene.pCommandBars->AddToolBar(L"Menus");
    auto* pPopup = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 0));
    pPopup->SetCaption(L"&File");
    CXTPControls* pItems = pPopup->GetCommandBar()->GetControls();
    pItems->Add(xtpControlButton, 801)->SetCaption(L"Open");
    pItems->Add(xtpControlButton, 802)->SetCaption(L"Save");
    pItems->GetAt(1)->SetDefaultItem(TRUE);
    pPopup->SetRect(CRect(2, 2, 40, 24));

    EXPECT_TRUE(pPopup->OnLButtonDblClk(CPoint(10, 10)));
    EXPECT_EQ(scene.pFrame->m_commands, std::vector<UINT>{802});
    EXPECT_FALSE(pBar->IsTrackingMode());
}

TEST(PopupControl, CopiesShareOrCloneThePopupAndCompareByIt)
{
    PopupScene scene;
    CXTPControlPopup* pSource = new CXTPControlPopup;
    CXTPPopupBar* pPopupBar = scene.NewPopup({901, 902});
    pSource->SetCommandBar(pPopupBar);
    pPopupBar->InternalRelease();

    CXTPControl* pShared = pSource->Clone(FALSE);
    CXTPControl* pCloned = pSource->Clone(TRUE);
    EXPECT_EQ(pShared->GetCommandBar(), pPopupBar);
    ASSERT_NE(pCloned->GetCommandBar(), nullptr);
    EXPECT_NE(pCloned->GetCommandBar(), pPopupBar);
    EXPECT_EQ(pCloned->GetCommandBar()->GetControls()->GetCount(), 2);
    EXPECT_TRUE(pSource->Compare(pCloned));
    pCloned->GetCommandBar()->GetControls()->Remove(1);
    EXPECT_FALSE(pSource->Compare(pCloned));

    auto* pSharedPopup = static_cast<CXTPControlPopup*>(pShared);
    auto* pClonedPopup = static_cast<CXTPControlPopup*>(pCloned);
    EXPECT_TRUE(pSource->SharesPopupWith(pSharedPopup));
    EXPECT_FALSE(pSource->SharesPopupWith(pClonedPopup));
    // A popup whose submenu opens the other's popup bar shares it too, both ways.
    auto* pOuter = new CXTPControlPopup;
    CXTPPopupBar* pOuterBar = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    pOuter->SetCommandBar(pOuterBar);
    pOuterBar->GetControls()->AddClone(pSource, -1, FALSE);
    pOuterBar->InternalRelease();
    EXPECT_TRUE(pOuter->SharesPopupWith(pSource));
    EXPECT_TRUE(pSource->SharesPopupWith(pOuter));

    for (CXTPControl* p : {static_cast<CXTPControl*>(pSource), pShared, pCloned, static_cast<CXTPControl*>(pOuter)})
        p->InternalRelease();
}

// A menu whose last entry opens the menu itself, as a program can make one:
// every walk over popups and their bars ends where the circle closes.
TEST(PopupControl, WalksOverAMenuThatHoldsItselfEndWhereTheCircleCloses)
{
    PopupScene scene;
    CXTPToolBar* pBar = scene.pCommandBars->AddToolBar(L"Menus");
    auto* pOuter = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 0));
    CXTPCommandBar* pMenu = pOuter->GetCommandBar();
    pMenu->GetControls()->Add(xtpControlButton, 1001);
    auto* pInner = static_cast<CXTPControlPopup*>(pMenu->GetControls()->Add(xtpControlPopup, 0));
    pInner->SetCommandBar(pMenu);
    auto* pOther = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 0));

    // Contains.
    EXPECT_TRUE(pInner->SharesPopupWith(pOuter));
    EXPECT_FALSE(pOther->SharesPopupWith(pOuter));
    EXPECT_FALSE(pOther->SharesPopupWith(pInner));
    // Find.
    EXPECT_EQ(nullptr, pBar->GetControls()->FindControl(xtpControlButton, 4242, FALSE, TRUE));
    EXPECT_EQ(pMenu->GetAt(0), pBar->GetControls()->FindControl(xtpControlButton, 1001, FALSE, TRUE));
    // Compare: a copy that shares the menu equals it, and so does another
    // menu that holds itself the same way.
    CXTPControl* pShared = pOuter->Clone(FALSE);
    EXPECT_TRUE(pOuter->Compare(pShared));
    auto* pTwin = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 0));
    pTwin->GetCommandBar()->GetControls()->Add(xtpControlButton, 1001);
    auto* pTwinInner = static_cast<CXTPControlPopup*>(pTwin->GetCommandBar()->GetControls()->Add(xtpControlPopup, 0));
    pTwinInner->SetCommandBar(pTwin->GetCommandBar());
    EXPECT_TRUE(pOuter->Compare(pTwin));
    // Copy: the copy of the menu holds the entry, which opens nothing.
    CXTPControl* pCopy = pOuter->Clone(TRUE);
    CXTPCommandBar* pCopiedMenu = pCopy->GetCommandBar();
    ASSERT_NE(nullptr, pCopiedMenu);
    EXPECT_NE(pMenu, pCopiedMenu);
    ASSERT_EQ(2, pCopiedMenu->GetControls()->GetCount());
    EXPECT_EQ(nullptr, pCopiedMenu->GetAt(1)->GetCommandBar());
    EXPECT_TRUE(pOuter->Compare(pCopy));
    // Update (menus of hidden commands only are hidden): the entry that
    // closes the circle counts as shown.
    const UINT hidden[] = {1001};
    scene.pCommandBars->HideCommands(hidden, 1);
    EXPECT_FALSE(scene.pCommandBars->IsControlHidden(pOuter));

    pInner->SetCommandBar(nullptr);
    pTwinInner->SetCommandBar(nullptr);
    pShared->InternalRelease();
    pCopy->InternalRelease();
}

TEST(PopupControl, MenuDraggedOverItsOwnEntryWhileCustomizingClosesInsteadOfOpening)
{
    PopupScene scene;
    CXTPToolBar* pBar = scene.pCommandBars->AddToolBar(L"Menus");
    auto* pPopup = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 0));
    pPopup->GetCommandBar()->GetControls()->Add(xtpControlButton, 1001);
    pPopup->SetRect(CRect(2, 2, 40, 24));
    CXTPControl* pDragged = pPopup->Clone(FALSE);
    CXTPControl* pOther = pBar->GetControls()->Add(xtpControlPopup, 0);
    pOther->GetCommandBar()->GetControls()->Add(xtpControlButton, 1002);

    DWORD dwEffect = DROPEFFECT_MOVE;
    pPopup->OnCustomizeDragOver(pDragged, CPoint(5, 5), dwEffect);
    EXPECT_EQ(pBar->GetPopupedIndex(), -1);
    pPopup->OnCustomizeDragOver(pOther, CPoint(5, 5), dwEffect);
    EXPECT_EQ(pBar->GetPopupedIndex(), pPopup->GetIndex());
    pBar->SetTrackingMode(xtpTrackingOff);
    pDragged->InternalRelease();
}
