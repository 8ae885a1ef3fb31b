/*
 * Tests the status bar on a plain frame. SetUp creates a 640 by 300 frame and a status bar along
 * its bottom holding the message pane and the three key indicators, then lays them out and pumps
 * messages; TearDown destroys the frame and deletes the bar. The helpers read the native control
 * directly (a part's text, the number of parts) or measure a text in the bar's font. Each test can
 * then compare the panes' own state with what reached the native control, what the paint manager
 * draws, or what the frame sends to the bar.
 */
#include <gtest/gtest.h>

#include "CXTObjectSelector.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"
#include "CXTPStatusBar.h"
#include "CXTPStatusBarPaneWnd.h"
#include "MemoryCanvas.h"
#include "MessagePump.h"
#include "StatusBarTestIds.h"
#include "TestPaths.h"
#include "WindowCapture.h"

#include <string>

namespace {

// Index 0 is the message pane, and 1 to 3 are the CAP, NUM and SCRL indicators, as the first test
// checks.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// A sizable frame, not maximised, with the application's four indicators.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new CFrameWnd;
        // The frame is visible and not maximised, so the bar keeps its size grip;
        // LastStretchingPaneReachesTheSizeGrip relies on this until it maximises the frame.
        ASSERT_TRUE(frame->Create(nullptr, L"Status bar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 300)));
        bar = new CXTPStatusBar;
        ASSERT_TRUE(bar->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR));
        ASSERT_TRUE(bar->SetIndicators(kIndicators, 4));
        // RecalcLayout places the bar along the frame's bottom before any test reads rectangles.
        frame->RecalcLayout();
        testsupport::PumpMessages();
    }
    void TearDown() override
    {
        // A test may already have destroyed the frame, so its window is destroyed only if it still
        // exists; the bar object from SetUp is deleted afterwards.
        if (::IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
        delete bar;
    }

    // The text the native control holds for a part.
    std::wstring NativeText(int nPart) const
    {
        // The buffer starts zeroed, so a part whose native text is empty reads as an empty string.
        wchar_t text[64] = {};
        ::SendMessageW(bar->GetSafeHwnd(), SB_GETTEXTW, static_cast<WPARAM>(nPart), reinterpret_cast<LPARAM>(text));
        return text;
    }
    int NativeParts() const { return static_cast<int>(::SendMessageW(bar->GetSafeHwnd(), SB_GETPARTS, 0, 0)); }
    int TextWidth(const wchar_t* text) const
    {
        // The text is measured in the bar's own font, selected into a client DC, so the result can
        // be compared with the widths the bar gave its indicator panes.
        CClientDC dc(bar);
        CXTObjectSelector font(&dc, bar->GetFont());
        return dc.GetTextExtent(text).cx;
    }

    CFrameWnd* frame = nullptr;
    CXTPStatusBar* bar = nullptr;
};

} // namespace

TEST_F(StatusBarTest, IndicatorPanesTakeTheirWidthsAndTheMessagePaneStretches)
{
    ASSERT_EQ(4, bar->GetPaneCount());
    CXTPStatusBarPane* pMessage = bar->GetPane(0);
    EXPECT_EQ(static_cast<UINT>(SBPS_NOBORDERS | SBPS_STRETCH), pMessage->GetStyle());
    // The message pane's width is a quarter of the screen width, for example 1920 / 4 = 480.
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 4, pMessage->GetWidth());
    const wchar_t* texts[] = {L"CAP", L"NUM", L"SCRL"};
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CString(texts[i - 1]), bar->GetPane(i)->GetText());
        // Each indicator pane is exactly as wide as its text in the bar's font, with nothing added
        // to the pane's width.
        EXPECT_EQ(TextWidth(texts[i - 1]), bar->GetPane(i)->GetWidth());
        EXPECT_EQ(0u, bar->GetPane(i)->GetStyle() & (SBPS_NOBORDERS | SBPS_STRETCH));
    }
    EXPECT_EQ(4, NativeParts());
    // An index past the last pane gives null, and an unknown command id gives -1.
    EXPECT_EQ(nullptr, bar->GetPane(4));
    EXPECT_EQ(2, bar->CommandToIndex(ID_INDICATOR_NUM));
    EXPECT_EQ(-1, bar->CommandToIndex(12345));

    // The bar lies along the bottom of the frame, at least as tall as its minimum.
    CRect rcClient, rcBar;
    frame->GetClientRect(&rcClient);
    bar->GetWindowRect(&rcBar);
    frame->ScreenToClient(&rcBar);
    EXPECT_EQ(rcClient.bottom, rcBar.bottom);
    EXPECT_EQ(rcClient.Width(), rcBar.Width());
    EXPECT_EQ(20, bar->GetMinHeight());
    EXPECT_GE(rcBar.Height(), 20);

    // The last pane, not stretching, ends its width and three edges after its left side.
    CRect rcLast;
    bar->GetItemRect(3, &rcLast);
    // For example, with SM_CXEDGE at 2 and a 30-pixel pane starting at 500, the right edge is 500
    // + 30 + 6 = 536.
    EXPECT_EQ(rcLast.left + bar->GetPane(3)->GetWidth() + 3 * ::GetSystemMetrics(SM_CXEDGE), rcLast.right);
}

TEST_F(StatusBarTest, AnIdWithoutStringFailsAndKeepsThePanesMadeSoFar)
{
    const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_TEST_NO_STRING, ID_INDICATOR_NUM};
    // ID_TEST_NO_STRING has no string, so the call fails; the count of 3 shows that the failing
    // pane is kept along with the two before it, and NUM after it is never added.
    EXPECT_FALSE(bar->SetIndicators(ids, 4));
    EXPECT_EQ(3, bar->GetPaneCount());
    // A null list with a count of 0 succeeds and removes every pane.
    EXPECT_TRUE(bar->SetIndicators(nullptr, 0));
    EXPECT_EQ(0, bar->GetPaneCount());
}

TEST_F(StatusBarTest, HiddenPaneLeavesTheNativePartsAndLaterPartsMoveDown)
{
    // Hiding pane 1 removes its native part instead of leaving an empty one, so the native control
    // falls to 3 parts, pane 1's part becomes -1, and panes 2 and 3 move down to parts 1 and 2.
    bar->GetPane(1)->SetVisible(FALSE);
    EXPECT_EQ(3, bar->GetVisiblePaneCount());
    EXPECT_EQ(3, NativeParts());
    EXPECT_EQ(-1, bar->GetPane(1)->GetPart());
    EXPECT_EQ(1, bar->GetPane(2)->GetPart());
    EXPECT_EQ(L"NUM", NativeText(1));
    EXPECT_EQ(L"SCRL", NativeText(2));
    CRect rcHidden;
    bar->GetItemRect(1, &rcHidden);
    EXPECT_TRUE(rcHidden.IsRectEmpty());
    // A hidden pane keeps a new text and shows it once visible again.
    EXPECT_FALSE(bar->SetPaneText(1, L"CAPS"));
    bar->GetPane(1)->SetVisible(TRUE);
    EXPECT_EQ(4, NativeParts());
    EXPECT_EQ(L"CAPS", NativeText(1));
    EXPECT_EQ(L"NUM", NativeText(2));
}

TEST_F(StatusBarTest, SameTextTwiceSendsNothingUnlessASendIsPending)
{
    ASSERT_TRUE(bar->SetPaneText(2, L"Text"));
    ASSERT_EQ(L"Text", NativeText(2));
    // Whatever the native control holds now is not touched by the same text.
    ::SendMessageW(bar->GetSafeHwnd(), SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(L"native"));
    // The call returns TRUE but sends nothing, because the pane already holds this text, so the
    // text written straight to the native control stays.
    EXPECT_TRUE(bar->SetPaneText(2, L"Text"));
    EXPECT_EQ(L"native", NativeText(2));
    // A text set without update waits; the same text then goes out.
    EXPECT_TRUE(bar->SetPaneText(2, L"Later", FALSE));
    EXPECT_EQ(L"native", NativeText(2));
    // The pane already holds Later, but the earlier call with FALSE left a send pending, so this
    // call sends it.
    EXPECT_TRUE(bar->SetPaneText(2, L"Later"));
    EXPECT_EQ(L"Later", NativeText(2));
    // Pending texts go out with the next update of all panes.
    bar->SetPaneText(3, L"Queued", FALSE);
    bar->UpdateAllPanes(FALSE, TRUE);
    EXPECT_EQ(L"Queued", NativeText(3));
    // Index 9 is past the four panes, so the call fails.
    EXPECT_FALSE(bar->SetPaneText(9, L"none"));
}

TEST_F(StatusBarTest, DisabledPaneKeepsItsTextSendsNoneAndIsDrawnGrey)
{
    // The disabled pane keeps its text, but its native part gets an empty text.
    bar->SetPaneStyle(1, bar->GetPaneStyle(1) | SBPS_DISABLED);
    EXPECT_EQ(CString(L"CAP"), bar->GetPane(1)->GetText());
    EXPECT_EQ(L"", NativeText(1));

    CXTPPaintManager* pPaintManager = bar->GetPaintManager();
    ASSERT_NE(nullptr, pPaintManager);
    // The grey and text colours must differ, or the pixel counts below could not tell the two
    // cases apart.
    const COLORREF clrGrey = pPaintManager->GetColor(COLOR_GRAYTEXT);
    const COLORREF clrText = pPaintManager->GetTextColor();
    ASSERT_NE(clrGrey, clrText);
    auto drawn = [&](COLORREF colour) {
        // Each draw goes to a fresh 80 by 24 canvas and counts the pixels of one exact colour;
        // more than five pixels counts as drawn in that colour.
        MemoryCanvas canvas(80, 24);
        pPaintManager->DrawStatusBarPane(&canvas.dc(), CRect(0, 0, 80, 24), bar->GetPane(1));
        return canvas.Count(CRect(0, 0, 80, 24), colour);
    };
    EXPECT_GT(drawn(clrGrey), 5);
    EXPECT_EQ(0, drawn(clrText));
    // Once SetDrawDisabledText(FALSE) is called, the disabled text has no grey pixels; TRUE then
    // restores the setting the earlier checks ran with.
    bar->SetDrawDisabledText(FALSE);
    EXPECT_EQ(0, drawn(clrGrey));
    bar->SetDrawDisabledText(TRUE);

    // Enabled again, the text goes to the native control and is drawn in the text colour.
    bar->SetPaneStyle(1, bar->GetPaneStyle(1) & ~SBPS_DISABLED);
    EXPECT_EQ(L"CAP", NativeText(1));
    EXPECT_GT(drawn(clrText), 5);
    EXPECT_EQ(0, drawn(clrGrey));
}

TEST_F(StatusBarTest, LastStretchingPaneReachesTheSizeGrip)
{
    ASSERT_TRUE(bar->GetStyle() & SBARS_SIZEGRIP);
    bar->SetPaneStyle(3, bar->GetPaneStyle(3) | SBPS_STRETCH);
    CRect rcClient, rcLast;
    bar->GetClientRect(&rcClient);
    bar->GetItemRect(3, &rcLast);
    // For example, a bar with a 624-pixel client width, a 16-pixel small icon and a 2-pixel edge
    // ends the last pane at 606, leaving room for the grip.
    EXPECT_EQ(rcClient.right - ::GetSystemMetrics(SM_CXSMICON) - ::GetSystemMetrics(SM_CXEDGE), rcLast.right);

    // Maximised, the frame has no grip and the pane reaches the edge.
    frame->ShowWindow(SW_MAXIMIZE);
    frame->RecalcLayout();
    bar->GetClientRect(&rcClient);
    bar->GetItemRect(3, &rcLast);
    EXPECT_EQ(rcClient.right, rcLast.right);
}

TEST_F(StatusBarTest, WindowTextIsTheMessagePaneAndGetTextAnswersTheCharactersCopied)
{
    // The bar answers 0 when pane 0 takes the text, and -1 when there is no message pane, as the
    // end of the test shows.
    EXPECT_EQ(0, ::SendMessageW(bar->GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")));
    EXPECT_EQ(L"Ready", NativeText(0));
    EXPECT_EQ(5, ::SendMessageW(bar->GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0));
    wchar_t text[16] = {L'x', L'x', L'x', L'x'};
    // The answer is the number of characters copied without the terminator: a buffer of 16 takes
    // all 5 of Ready, a buffer of 3 takes "Re" and answers 2, and a size of 0 copies nothing.
    EXPECT_EQ(5, ::SendMessageW(bar->GetSafeHwnd(), WM_GETTEXT, 16, reinterpret_cast<LPARAM>(text)));
    EXPECT_EQ(std::wstring(L"Ready"), text);
    EXPECT_EQ(2, ::SendMessageW(bar->GetSafeHwnd(), WM_GETTEXT, 3, reinterpret_cast<LPARAM>(text)));
    EXPECT_EQ(std::wstring(L"Re"), text);
    EXPECT_EQ(0, ::SendMessageW(bar->GetSafeHwnd(), WM_GETTEXT, 0, reinterpret_cast<LPARAM>(text)));
    wchar_t window[16] = {};
    EXPECT_EQ(5, ::GetWindowTextW(bar->GetSafeHwnd(), window, 16));

    // The frame's message line: a prompt's first line, and the idle text when popped.
    frame->SetMessageText(IDS_TEST_PANE);
    EXPECT_EQ(CString(L"Pane text"), bar->GetPane(0)->GetText());
    frame->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(CString(L"Ready"), bar->GetPane(0)->GetText());

    // Without a message pane the window text is refused.
    const UINT ids[] = {ID_INDICATOR_CAPS};
    // Only CAPS is left, so no pane is a message pane.
    ASSERT_TRUE(bar->SetIndicators(ids, 1));
    EXPECT_EQ(-1, ::SendMessageW(bar->GetSafeHwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Ready")));
    EXPECT_EQ(0, ::SendMessageW(bar->GetSafeHwnd(), WM_GETTEXTLENGTH, 0, 0));
}

TEST_F(StatusBarTest, IdleUpdateEnablesTheKeyIndicatorsByTheirToggleState)
{
    // WM_IDLEUPDATECMDUI reaches every descendant, so the bar runs its command-UI update for each
    // indicator.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    const std::pair<int, int> keys[] = {{1, VK_CAPITAL}, {2, VK_NUMLOCK}, {3, VK_SCROLL}};
    for (auto [index, key] : keys) {
        SCOPED_TRACE(index);
        // Bit 0 of GetKeyState is the key's toggle state, and a pane is disabled exactly when its
        // key is off, so the test holds whatever state the machine's keys are in.
        const bool bOn = (::GetKeyState(key) & 1) != 0;
        EXPECT_EQ(!bOn, (bar->GetPaneStyle(index) & SBPS_DISABLED) != 0);
        // The text stays, drawn grey when disabled.
        EXPECT_FALSE(bar->GetPane(index)->GetText().IsEmpty());
    }
    // The message pane is not disabled by the update.
    EXPECT_EQ(0u, bar->GetPaneStyle(0) & SBPS_DISABLED);
}

TEST_F(StatusBarTest, PaneTooltipsAndChildWindows)
{
    CRect rcNum;
    bar->GetItemRect(2, &rcNum);
    // Without a tooltip the hit test answers -1, even over a pane.
    EXPECT_EQ(-1, bar->OnToolHitTest(rcNum.CenterPoint(), nullptr));
    bar->GetPane(2)->SetTooltip(L"Num Lock");
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    // With a tooltip set, the hit test answers the pane's command id and fills the TOOLINFO with
    // the bar's window, the text and the pane's rectangle; the caller then owns lpszText and
    // releases it with free.
    EXPECT_EQ(static_cast<INT_PTR>(ID_INDICATOR_NUM), bar->OnToolHitTest(rcNum.CenterPoint(), &info));
    EXPECT_EQ(bar->GetSafeHwnd(), info.hwnd);
    EXPECT_EQ(std::wstring(L"Num Lock"), info.lpszText);
    EXPECT_EQ(rcNum, CRect(info.rect));
    ::free(info.lpszText);
    EXPECT_EQ(bar->GetPane(2), bar->HitTest(rcNum.CenterPoint()));

    // A pane window sits over its pane, inside its edges, and paints the button face.
    auto* pWnd = new CXTPStatusBarPaneWnd;
    ASSERT_TRUE(pWnd->Create(L"child", bar));
    EXPECT_EQ(CString(L"child"), pWnd->GetText());
    // The window is laid over pane 2, inset by one edge width and one edge height on each side.
    bar->GetPane(2)->SetChildWindow(pWnd, TRUE);
    CRect rcChild;
    pWnd->GetWindowRect(&rcChild);
    bar->ScreenToClient(&rcChild);
    CRect rcExpected = rcNum;
    rcExpected.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(rcExpected, rcChild);
    pWnd->UpdateWindow();
    // A fraction of 1.0 with a tolerance of 0 means every captured pixel must be exactly the
    // button face colour.
    testsupport::WindowCapture shot = testsupport::WindowCapture::FromWindow(pWnd->GetSafeHwnd(), false);
    EXPECT_TRUE(shot.IsMostlyColor(shot.Bounds(), ::GetSysColor(COLOR_BTNFACE), 1.0, 0));
    // Replacing the panes destroys the window and deletes its object.
    const HWND hChild = pWnd->GetSafeHwnd();
    // Setting the indicators again replaces every pane and destroys the child window, so the
    // handle saved before no longer names a window.
    ASSERT_TRUE(bar->SetIndicators(kIndicators, 4));
    EXPECT_FALSE(::IsWindow(hChild));
}

TEST_F(StatusBarTest, PaintsThePanesThroughThePaintManager)
{
    bar->SetWindowText(L"Ready");
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    // The capture follows a synchronous redraw of the bar and its frame, so it shows what the
    // paint manager drew.
    testsupport::WindowCapture shot = testsupport::WindowCapture::FromWindow(bar->GetSafeHwnd(), false);
    CXTPPaintManager* pPaintManager = bar->GetPaintManager();
    CRect rcMessage;
    bar->GetItemRect(0, &rcMessage);
    // Dark text in the message pane on the button face.
    EXPECT_GT(shot.CountColor(rcMessage, pPaintManager->GetTextColor(), 60), 10);
    // The right end of the message pane, 2 pixels inside its edges, lies past the short text and
    // must be at least 95% button face.
    EXPECT_TRUE(shot.IsMostlyColor(CRect(rcMessage.right - 40, rcMessage.top + 2, rcMessage.right - 2,
                                         rcMessage.bottom - 2),
                                   pPaintManager->GetColor(COLOR_BTNFACE), 0.95, 0));
    // The indicator panes have sunken frames: the shadow colour along their top.
    CRect rcCap;
    bar->GetItemRect(1, &rcCap);
    EXPECT_TRUE(shot.IsMostlyColor(CRect(rcCap.left + 1, rcCap.top, rcCap.right - 1, rcCap.top + 1),
                                   pPaintManager->GetColor(COLOR_BTNSHADOW), 0.9, 0));
    shot.SavePng(testsupport::TestOutputPath(L"statusbar.png"));

    // Without the paint manager the native control paints itself.
    bar->UsePaintManager(FALSE);
    // With the paint manager off, none is returned, and UpdateWindow paints without it; the paint
    // manager is switched back on afterwards.
    EXPECT_EQ(nullptr, bar->GetPaintManager());
    bar->UpdateWindow();
    bar->UsePaintManager(TRUE);
}

TEST_F(StatusBarTest, ASelectedCommandShowsItsDescriptionThenTheIdleText)
{
    // A popup bar owned by the frame: selecting a control in it puts the control's description
    // into pane 0, and deselecting it puts back the idle text.
    auto* pBar = new CXTPPopupBar;
    pBar->SetOwner(frame);
    CXTPControl* pControl = pBar->GetControls()->Add(xtpControlButton, IDS_TEST_PANE);
    pControl->SetDescription(L"Adds the files you choose");
    pControl->OnSetSelected(TRUE);
    EXPECT_EQ(CString(L"Adds the files you choose"), bar->GetPane(0)->GetText());
    pControl->OnSetSelected(FALSE);
    EXPECT_EQ(CString(L"Ready"), bar->GetPane(0)->GetText());
    // The popup bar is released through InternalRelease instead of delete.
    pBar->InternalRelease();
}
