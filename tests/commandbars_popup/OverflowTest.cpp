// The toolbar's overflow ("Toolbar Options") popup: the controls its layout
// hid, and "Add or Remove Buttons" with a check entry per control and Reset.
#include <gtest/gtest.h>

#include "CCmdTargetHold.h"
#include "CXTPDockBar.h"
#include "CXTPToolBar.h"
#include "DialogAnswerer.h"
#include "PopupTestSupport.h"

TEST(Overflow, HiddenControlsAndAddOrRemoveButtonsWithReset)
{
    PopupScene scene(TRUE);
    ASSERT_TRUE(scene.pCommandBars->IsCustomizeAvail());
    CXTPToolBar* pBar = scene.pCommandBars->AddToolBar(L"Standard");
    pBar->SetBarID(200);
    for (int nId : {301, 302, 303})
        pBar->GetControls()->Add(xtpControlButton, nId)->SetCaption(L"Button");
    pBar->GetControls()->CreateOriginalControls();
    scene.pCommandBars->RecalcFrameLayout();
    scene.pCommandBars->FlushFrameLayout();
    CXTPControl* pExpand = pBar->GetControls()->FindControl(XTP_ID_TOOLBAR_EXPAND);
    ASSERT_NE(pExpand, nullptr);
    // As if the row had no room for the last button.
    pBar->GetControls()->GetAt(2)->SetHideFlags(xtpHideWrap);

    ASSERT_TRUE(pBar->SetPopuped(pExpand->GetIndex()));
    CXTPCommandBar* pPopup = pExpand->GetCommandBar();
    ASSERT_NE(pPopup, nullptr);
    // Reset replaces the bar's controls, the overflow button and its popup
    // with them: the test keeps the popup to look at it afterwards.
    CCmdTargetHold holdPopup(pPopup);
    EXPECT_TRUE(pPopup->IsTrackingMode());
    CXTPControls* pItems = pPopup->GetControls();
    ASSERT_EQ(pItems->GetCount(), 2);
    EXPECT_EQ(pItems->GetAt(0)->GetID(), 303);
    EXPECT_TRUE(pItems->GetAt(0)->IsVisible());
    EXPECT_EQ(pItems->GetAt(1)->GetCaption(), L"&Add or Remove Buttons");
    EXPECT_TRUE(pItems->GetAt(1)->GetBeginGroup());

    // Its submenu: the bar's entry with a check per button and Reset, then Customize.
    CXTPCommandBar* pAddRemove = pItems->GetAt(1)->GetCommandBar();
    ASSERT_EQ(pAddRemove->GetControls()->GetCount(), 2);
    // It lays its rows out with a double gutter; the overflow popup with one.
    auto* pAddRemovePopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pAddRemove);
    ASSERT_NE(pAddRemovePopup, nullptr);
    EXPECT_TRUE(pAddRemovePopup->IsDoubleGripper());
    EXPECT_FALSE(static_cast<CXTPPopupBar*>(pPopup)->IsDoubleGripper());
    CXTPControl* pBarEntry = pAddRemove->GetControls()->GetAt(0);
    EXPECT_EQ(pBarEntry->GetCaption(), L"Standard");
    EXPECT_TRUE(pBarEntry->GetEnabled());
    EXPECT_EQ(pAddRemove->GetControls()->GetAt(1)->GetID(), XTP_ID_CUSTOMIZE);
    CXTPControls* pList = pBarEntry->GetCommandBar()->GetControls();
    ASSERT_EQ(pList->GetCount(), 4);
    EXPECT_EQ(pList->GetAt(0)->GetChecked(), 1);
    EXPECT_TRUE(pList->GetAt(3)->GetBeginGroup());

    // Unchecking hides the button; Reset, confirmed, brings it back.
    pList->GetAt(0)->Execute();
    EXPECT_EQ(pList->GetAt(0)->GetChecked(), 0);
    EXPECT_TRUE(pBar->GetControls()->GetAt(0)->GetHideFlags() & xtpHideCustomize);
    EXPECT_TRUE(pPopup->IsTrackingMode());
    std::wstring question;
    testsupport::DialogAnswerer answer([&](HWND hDialog) {
        question = testsupport::DialogTexts(hDialog);
        testsupport::PressDialogButton(hDialog, IDOK);
    });
    pList->GetAt(3)->Execute();
    EXPECT_TRUE(answer.Finish());
    EXPECT_NE(question.find(L"'Standard' toolbar"), std::wstring::npos);
    EXPECT_FALSE(pPopup->IsTrackingMode());
    EXPECT_EQ(pBar->GetControls()->FindControl(301)->GetHideFlags() & xtpHideCustomize, 0u);
}

// An initial button the bar lost (taken off while customizing) comes back in
// the list hidden and unchecked, at its initial place; a button the user put
// in its way and one moved elsewhere stay where they are.
TEST(Overflow, AddOrRemoveListBringsBackAMissingInitialButton)
{
    struct Case {
        const char* name;
        std::vector<int> bar;         // the bar's ids before the list is filled
        std::vector<int> after;       // and after
        std::vector<int> hidden;      // the ids that come back hidden
    };
    const Case cases[] = {
        {"the middle one removed", {301, 303}, {301, 302, 303}, {302}},
        {"every one removed", {}, {301, 302, 303}, {301, 302, 303}},
        {"one of the user's in its place", {301, 399, 303}, {301, 302, 399, 303}, {302}},
        {"moved, not missing", {303, 301, 302}, {303, 301, 302}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupScene scene(TRUE);
        CXTPToolBar* pBar = scene.pCommandBars->AddToolBar(L"Standard");
        pBar->SetBarID(200);
        CXTPControls* pControls = pBar->GetControls();
        for (int nId : {301, 302, 303})
            pControls->Add(xtpControlButton, nId)->SetCaption(L"Button");
        pControls->CreateOriginalControls();
        pControls->RemoveAll();
        for (int nId : c.bar)
            pControls->Add(xtpControlButton, nId)->SetCaption(L"Button");

        CXTPPopupBar* pList = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
        pBar->FillAddRemoveList(pList);
        std::vector<int> after, hidden;
        for (int i = 0; i < pControls->GetCount(); ++i) {
            CXTPControl* pControl = pControls->GetAt(i);
            if (pControl->GetID() == XTP_ID_TOOLBAR_EXPAND || pControl->GetID() == XTP_ID_TOOLBAR_HIDE)
                continue;
            after.push_back(pControl->GetID());
            if (pControl->GetHideFlags() & xtpHideCustomize)
                hidden.push_back(pControl->GetID());
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(hidden, c.hidden);
        // An entry per button and Reset; a returned button's entry is unchecked
        // and, executed, shows it.
        CXTPControls* pEntries = pList->GetControls();
        ASSERT_EQ(pEntries->GetCount(), static_cast<int>(c.after.size()) + 1);
        if (!c.hidden.empty()) {
            CXTPControl* pEntry = pEntries->FindControl(c.hidden[0]);
            ASSERT_NE(pEntry, nullptr);
            EXPECT_EQ(pEntry->GetChecked(), 0);
            EXPECT_TRUE(pEntry->GetEnabled());
            pEntry->Execute();
            EXPECT_TRUE(pControls->FindControl(c.hidden[0])->IsVisible());
        }
        pList->InternalRelease();
    }
}

// Two bars share a row too short for both: the overflow popup of either shows
// what the row hid of both, and "Add or Remove Buttons" an entry per bar.
TEST(Overflow, ARowsBarsShareTheirHiddenControlsAndAddOrRemoveEntries)
{
    PopupScene scene(TRUE);
    CXTPToolBar* pFirst = scene.pCommandBars->AddToolBar(L"First");
    CXTPToolBar* pSecond = scene.pCommandBars->AddToolBar(L"Second");
    for (CXTPToolBar* pBar : {pFirst, pSecond}) {
        const int nBase = pBar == pFirst ? 400 : 500;
        for (int nId : {nBase + 1, nBase + 2})
            pBar->GetControls()->Add(xtpControlButton, nId)->SetCaption(L"Button");
        pBar->GetControls()->CreateOriginalControls();
    }
    scene.pCommandBars->RecalcFrameLayout();
    scene.pCommandBars->FlushFrameLayout();
    // Second dropped beside First, in First's row.
    CRect rcFirst;
    pFirst->GetWindowRect(&rcFirst);
    CRect rcSecond;
    pSecond->GetWindowRect(&rcSecond);
    rcSecond.OffsetRect(rcFirst.right + 5 - rcSecond.left, rcFirst.top - rcSecond.top);
    scene.pCommandBars->DockCommandBar(pSecond, &rcSecond, scene.pCommandBars->GetDockBar(xtpBarTop));
    scene.pCommandBars->RecalcFrameLayout();
    scene.pCommandBars->FlushFrameLayout();
    ASSERT_EQ(pFirst->GetDockBar(), pSecond->GetDockBar());
    CXTPCommandBarArray arrRow;
    pFirst->GetDockBar()->GetRowBars(pFirst->GetDockBar()->FindBar(pFirst), arrRow);
    ASSERT_EQ(arrRow.GetSize(), 2);
    // As if the row had no room for the last button of each.
    pFirst->GetControls()->FindControl(402)->SetHideFlags(xtpHideWrap);
    pSecond->GetControls()->FindControl(502)->SetHideFlags(xtpHideWrap);

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    scene.pCommandBars->FillOverflowHiddenControls(pSecond, pPopup);
    ASSERT_EQ(pPopup->GetControls()->GetCount(), 2);
    EXPECT_EQ(pPopup->GetControls()->GetAt(0)->GetID(), 402);
    EXPECT_EQ(pPopup->GetControls()->GetAt(1)->GetID(), 502);
    EXPECT_TRUE(pPopup->GetControls()->GetAt(1)->IsVisible());

    CXTPPopupBar* pAddRemove = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    scene.pCommandBars->FillOverflowCustomize(pFirst, pAddRemove);
    CXTPControls* pEntries = pAddRemove->GetControls();
    ASSERT_EQ(pEntries->GetCount(), 3);
    EXPECT_EQ(pEntries->GetAt(0)->GetCaption(), L"First");
    EXPECT_EQ(pEntries->GetAt(1)->GetCaption(), L"Second");
    EXPECT_EQ(pEntries->GetAt(1)->GetCommandBar()->GetControls()->FindControl(502)->GetChecked(), 1);
    EXPECT_EQ(pEntries->GetAt(2)->GetID(), XTP_ID_CUSTOMIZE);

    // A floating bar's popup holds its own controls alone.
    CXTPPopupBar* pFloating = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    scene.pCommandBars->FloatCommandBar(pSecond);
    scene.pCommandBars->FillOverflowCustomize(pSecond, pFloating);
    EXPECT_EQ(pFloating->GetControls()->GetCount(), 2);
    for (CXTPPopupBar* p : {pPopup, pAddRemove, pFloating})
        p->InternalRelease();
}
