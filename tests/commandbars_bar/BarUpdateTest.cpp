// The idle command update: controls take their states from the frame's
// command route, pressed states and kept layout and redraw requests are served
// once, and hidden bars are left alone.
#include <gtest/gtest.h>

#include "BarTestWindows.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "WindowTestBar.h"

namespace {

// Command bars whose active document's menu the test names.
class TemplateBars : public CXTPCommandBars {
public:
    // Returns whatever menu id the test sets. The start value 0 is treated as no active menu in
    // the template test.
    UINT GetActiveMenuId() const override { return m_nActiveMenu; }
    UINT m_nActiveMenu = 0;
};

// Builds one shown 300-pixel bar in the test frame, owned by it, with one control for each of the
// three test command ids, laid out in a row.
struct UpdateFixture {
    UpdateFixture()
    {
        EXPECT_TRUE(bar->CreateBar(frame.pFrame, CRect(0, 0, 300, 24)));
        bar->SetOwner(frame.pFrame);
        pUpdated = bar->AddSized(20, 20, 0, FALSE, ID_TEST_UPDATED);
        pHandlerOnly = bar->AddSized(20, 20, 0, FALSE, ID_TEST_HANDLER_ONLY);
        pUnhandled = bar->AddSized(20, 20, 0, FALSE, ID_TEST_UNHANDLED);
        bar->LayoutRow();
        // Clears the bar state left by the setup, so each test starts without a kept layout
        // request.
        bar->SetState(0);
    }
    // What the frame's idle pass sends every bar.
    void Idle(BOOL bDisableIfNoHandler = TRUE)
    {
        // wParam carries the disable-if-no-handler flag. The last two arguments send the message
        // to descendants at every depth, but only to permanent windows.
        frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, bDisableIfNoHandler, 0, TRUE, TRUE);
    }

    FrameHolder frame;
    WindowBarHolder bar;
    CXTPControl* pUpdated;
    CXTPControl* pHandlerOnly;
    CXTPControl* pUnhandled;
};

} // namespace

// One idle pass copies the frame's enable state, check and text into the updated control. The
// unhandled control is disabled only when the pass asks to disable commands that have no handler.
TEST(BarUpdate, ControlsFollowTheFramesRoute)
{
    UpdateFixture f;
    f.frame->m_bEnable = TRUE;
    f.frame->m_nCheck = 1;
    f.frame->m_strText = L"&Renamed";
    f.Idle(FALSE);
    EXPECT_TRUE(f.pUpdated->GetEnabled());
    EXPECT_EQ(f.pUpdated->GetChecked(), 1);
    EXPECT_EQ(f.pUpdated->GetCaption(), CString(L"&Renamed"));
    EXPECT_TRUE(f.pUnhandled->GetEnabled()) << "without disable-if-no-handler an unhandled command stays";

    f.Idle(TRUE);
    EXPECT_TRUE(f.pHandlerOnly->GetEnabled()) << "a command handler alone keeps it enabled";
    EXPECT_FALSE(f.pUnhandled->GetEnabled()) << "no handler at all disables it";

    f.frame->m_bEnable = FALSE;
    f.frame->m_nCheck = -1;
    f.Idle(TRUE);
    // Once the command is disabled, its check reads 0 whatever check value the frame sets.
    EXPECT_FALSE(f.pUpdated->GetEnabled());
    EXPECT_EQ(f.pUpdated->GetChecked(), 0) << "a disabled command loses its check mark";
}

// A control flagged for manual update is skipped, so the frame's update count stays 0 and the
// disable never reaches it. A bar with updates suppressed skips all its controls, so even the
// unhandled one stays enabled under the default disabling pass.
TEST(BarUpdate, ManualAndSuppressedControlsAreNotAsked)
{
    UpdateFixture f;
    f.frame->m_bEnable = FALSE;
    f.pUpdated->SetFlags(xtpFlagManualUpdate);
    f.Idle();
    EXPECT_TRUE(f.pUpdated->GetEnabled());
    EXPECT_EQ(f.frame->m_nUpdates, 0);

    f.pUpdated->SetFlags(0);
    f.pUnhandled->SetEnabled(TRUE);
    f.bar->SetUpdateSuppressed(TRUE);
    f.Idle();
    EXPECT_TRUE(f.pUpdated->GetEnabled());
    EXPECT_TRUE(f.pUnhandled->GetEnabled());
}

// A hidden bar gets no update at all: it keeps the pressed state, runs no layout, and keeps its
// layout request in the state.
TEST(BarUpdate, AHiddenBarIsLeftAlone)
{
    UpdateFixture f;
    f.frame->m_bEnable = FALSE;
    f.pUpdated->SetPressed(1);
    f.bar->DelayLayout();
    f.bar->ShowWindow(SW_HIDE);
    f.Idle();
    EXPECT_EQ(f.frame->m_nUpdates, 0);
    EXPECT_TRUE(f.pUpdated->GetEnabled());
    EXPECT_EQ(f.pUpdated->GetPressed(), 1);
    EXPECT_EQ(f.bar->m_nLayouts, 0);
    EXPECT_EQ(f.bar->GetState(), static_cast<DWORD>(XTP_BARSTATE_LAYOUT)) << "kept for a later update";
}

// ValidateRect first empties the update region, so GetUpdateRect later reports only what the pass
// invalidated. The first pass clears the pressed state, runs the delayed layout once and clears
// the state.
TEST(BarUpdate, PressedStatesAndKeptRequestsAreServedOnce)
{
    UpdateFixture f;
    f.pHandlerOnly->SetPressed(1);
    f.bar->DelayLayout();
    f.bar->ValidateRect(nullptr);
    f.Idle(FALSE);
    EXPECT_EQ(f.pHandlerOnly->GetPressed(), 0);
    EXPECT_EQ(f.bar->GetState(), 0u);
    EXPECT_EQ(f.bar->m_nLayouts, 1);
    CRect rcUpdate;
    EXPECT_TRUE(f.bar->GetUpdateRect(&rcUpdate)) << "the pressed reset asked for a redraw";

    // With nothing pressed or kept, a second pass neither lays out nor invalidates.
    f.bar->ValidateRect(nullptr);
    f.Idle(FALSE);
    EXPECT_EQ(f.bar->m_nLayouts, 1) << "served once";
    EXPECT_FALSE(f.bar->GetUpdateRect(&rcUpdate)) << "nothing changed, nothing to redraw";
}

TEST(BarUpdate, InitialUpdateDisablesCommandsWithoutHandler)
{
    UpdateFixture f;
    // Sending WM_INITIALUPDATE straight to the bar disables commands without a handler, just as an
    // idle pass with the flag set does.
    f.bar->SendMessage(WM_INITIALUPDATE);
    EXPECT_FALSE(f.pUnhandled->GetEnabled());
    EXPECT_TRUE(f.pHandlerOnly->GetEnabled());
}

TEST(BarUpdate, ChildWindowsOfTheBarAreUpdatedToo)
{
    UpdateFixture f;
    CWnd button;
    // A plain child button of the bar, carrying the unhandled command id, is disabled by the same
    // pass.
    ASSERT_TRUE(button.Create(L"BUTTON", L"child", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(200, 0, 260, 20),
                              f.bar.pBar, ID_TEST_UNHANDLED));
    f.Idle(TRUE);
    EXPECT_FALSE(button.IsWindowEnabled());
    button.DestroyWindow();
}

// The idle pass asks the bar's command bars which document's menu is active
// and shows or hides the controls bound to document templates.
TEST(BarUpdate, DocumentTemplatesShowAndHideTheirControls)
{
    UpdateFixture f;
    auto* pBars = new TemplateBars;
    f.bar->SetCommandBars(pBars);
    CXTPControl* pAssigned = f.bar->AddSized(20);
    CXTPControl* pExcluded = f.bar->AddSized(20);
    CXTPControl* pBoth = f.bar->AddSized(20);
    pAssigned->GetDocTemplatesAssigned().SetAt(200, TRUE);
    pExcluded->GetDocTemplatesExcluded().SetAt(200, TRUE);
    pBoth->GetDocTemplatesAssigned().SetAt(300, TRUE);
    pBoth->GetDocTemplatesExcluded().SetAt(400, TRUE);
    f.bar->LayoutRow();
    f.bar->SetState(0);
    // The layout count is taken after the setup, so the later checks see only the layouts that
    // idle passes cause.
    const int nLayouts = f.bar->m_nLayouts;

    f.Idle();
    EXPECT_TRUE(pExcluded->IsVisible()) << "no active menu: nothing changes";
    EXPECT_EQ(f.bar->m_nLayouts, nLayouts);

    // With menu 200 active, the control assigned to 200 stays shown and the one excluded from 200
    // gets the doc-template hide flag. pBoth, assigned only to 300 and not excluded from 200,
    // stays shown. The template-free pUpdated is untouched.
    pBars->m_nActiveMenu = 200;
    f.Idle();
    EXPECT_TRUE(pAssigned->IsVisible());
    EXPECT_EQ(pExcluded->GetHideFlags(), static_cast<DWORD>(xtpHideDocTemplate));
    EXPECT_TRUE(pBoth->IsVisible()) << "the excluded test runs last and wins";
    EXPECT_TRUE(f.pUpdated->IsVisible());
    EXPECT_EQ(f.bar->m_nLayouts, nLayouts + 1) << "a change lays the bar out again";

    // Menu 300 hides pAssigned, which is bound to 200 only, and shows pExcluded again. Menu 400
    // then hides pBoth through its exclusion.
    pBars->m_nActiveMenu = 300;
    f.Idle();
    EXPECT_EQ(pAssigned->GetHideFlags(), static_cast<DWORD>(xtpHideDocTemplate));
    EXPECT_TRUE(pExcluded->IsVisible());
    EXPECT_TRUE(pBoth->IsVisible());
    pBars->m_nActiveMenu = 400;
    f.Idle();
    EXPECT_EQ(pBoth->GetHideFlags(), static_cast<DWORD>(xtpHideDocTemplate));
    f.bar->SetCommandBars(nullptr);
    pBars->InternalRelease();
}

TEST(BarUpdate, ABarWithoutSiteStillServesItsRequests)
{
    CWnd* pPreviousMain = AfxGetApp()->m_pMainWnd;
    // With no main window and a null parent, CreateBar makes a popup bar without a site. The idle
    // message still runs the kept layout, but neither the control nor the child button is
    // disabled.
    AfxGetApp()->m_pMainWnd = nullptr;
    WindowBarHolder bar;
    ASSERT_TRUE(bar->CreateBar(nullptr, CRect(0, 0, 100, 24)));
    CWnd button;
    ASSERT_TRUE(button.Create(L"BUTTON", L"child", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 60, 20),
                              bar.pBar, ID_TEST_UNHANDLED));
    CXTPControl* pControl = bar->AddSized(20, 20, 0, FALSE, ID_TEST_UNHANDLED);
    bar->SetState(XTP_BARSTATE_LAYOUT);
    bar->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(bar->m_nLayouts, 1);
    EXPECT_TRUE(pControl->GetEnabled()) << "no command route to ask";
    EXPECT_TRUE(button.IsWindowEnabled());
    button.DestroyWindow();
    // The previous main window is restored so later tests find it again.
    AfxGetApp()->m_pMainWnd = pPreviousMain;
}
