// A toolbar's state: showing and hiding (and the tear-off bar that goes with
// hiding), print preview, reset to the initial buttons, copying, and the
// tooltip hit test.
#include <gtest/gtest.h>

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPShortcutManager.h"
#include "CXTPToolTipContext.h"
#include "DialogAnswerer.h"
#include "TestResourceIds.h"
#include "TestToolBar.h"

#include <vector>

namespace {

// A frame that records the visibility and context menu notices of the bars.
class NoticeFrame : public CFrameWnd {
public:
    // Holds one wParam/lParam pair for each WM_CMDBARS_VISIBILITYCHANGED, in the order received;
    // the tests compare wParam with the bar pointer and lParam with its new visibility.
    std::vector<std::pair<WPARAM, LPARAM>> m_notices;
    // Holds the wParam of each WM_CMDBARS_CONTEXTMENU; the tests expect it to be the bar that was
    // right-clicked.
    std::vector<WPARAM> m_contextMenus;

protected:
    afx_msg LRESULT OnVisibilityChanged(WPARAM wParam, LPARAM lParam)
    {
        m_notices.emplace_back(wParam, lParam);
        return 0;
    }
    // lParam is read as the toolbars popup; a zero lParam is skipped.
    afx_msg LRESULT OnContextMenuNotice(WPARAM wParam, LPARAM lParam)
    {
        m_contextMenus.push_back(wParam);
        // Emptied, the toolbars menu doesn't open (and wait for a choice).
        if (auto* pPopup = reinterpret_cast<CXTPCommandBar*>(lParam))
            pPopup->GetControls()->RemoveAll();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NoticeFrame, CFrameWnd)
    ON_MESSAGE(WM_CMDBARS_VISIBILITYCHANGED, OnVisibilityChanged)
    ON_MESSAGE(WM_CMDBARS_CONTEXTMENU, OnContextMenuNotice)
END_MESSAGE_MAP()

// Command bars attached to a visible notice frame; both go at the end of a scope.
struct OwnedFrame {
    // Creates a visible 500x300 frame, then attaches the command bars to it and enables docking,
    // so bars added later can dock in the frame.
    OwnedFrame()
    {
        pFrame->Create(nullptr, L"Toolbar tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 500, 300));
        hWnd = pFrame->GetSafeHwnd();
        pCommandBars->AttachFrame(pFrame);
        pCommandBars->EnableDocking();
    }
    // The command bars are released before the frame is destroyed, and IsWindow skips destroying a
    // frame whose window is already gone.
    ~OwnedFrame()
    {
        pCommandBars->InternalRelease();
        if (::IsWindow(hWnd))
            pFrame->DestroyWindow();
    }
    // Returns null when AddToolBar fails; the result of loading IDR_TB_SMALL is not checked, so
    // callers test the buttons themselves.
    CXTPToolBar* AddBar(LPCTSTR lpszTitle = L"Standard")
    {
        CXTPToolBar* pBar = pCommandBars->AddToolBar(lpszTitle);
        if (pBar)
            pBar->LoadToolBar(IDR_TB_SMALL, FALSE);
        return pBar;
    }
    // Made with new and not deleted here; MFC frame windows delete themselves when their window is
    // destroyed.
    NoticeFrame* pFrame = new NoticeFrame;
    HWND hWnd = nullptr;
    CXTPCommandBars* pCommandBars = new CXTPCommandBars;
};

// The ids of the bar's own controls (not its overflow and close buttons).
std::vector<int> IdsOf(CXTPControls* pControls)
{
    // Temporary controls are skipped so that comparisons ignore the buttons a layout adds, and
    // only the bar's own ids in list order count.
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); i++) {
        if (!pControls->GetAt(i)->IsTemporary())
            ids.push_back(pControls->GetAt(i)->GetID());
    }
    return ids;
}

} // namespace

// Setting a visibility the bar already has sends no notice; each real change sends exactly one,
// and the bar stays in the list (count 1).
TEST(ToolBarVisibility, ShowingAndHidingTellTheFrameOnce)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.AddBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->IsVisible());
    pBar->SetVisible(TRUE);
    EXPECT_TRUE(owned.pFrame->m_notices.empty()) << "no change, no notice";

    pBar->SetVisible(FALSE);
    EXPECT_FALSE(::IsWindowVisible(pBar->GetSafeHwnd()));
    pBar->SetVisible(TRUE);
    EXPECT_TRUE(::IsWindowVisible(pBar->GetSafeHwnd()));
    ASSERT_EQ(owned.pFrame->m_notices.size(), 2u);
    // The first notice is the hide: wParam is the bar pointer and lParam is FALSE.
    EXPECT_EQ(owned.pFrame->m_notices[0], std::make_pair(reinterpret_cast<WPARAM>(pBar), LPARAM(FALSE)));
    EXPECT_EQ(owned.pFrame->m_notices[1].second, TRUE);
    EXPECT_EQ(owned.pCommandBars->GetCount(), 1);
}

// Hiding a tear-off bar removes it from the command bars' list, while hiding a built-in bar keeps
// it at its index.
TEST(ToolBarVisibility, AHiddenTearOffBarLeavesTheBarList)
{
    OwnedFrame owned;
    CXTPToolBar* pKept = owned.AddBar(L"Kept");
    CXTPToolBar* pTorn = owned.AddBar(L"Torn off");
    ASSERT_NE(pTorn, nullptr);
    pTorn->SetTearOff(TRUE);
    // The extra reference keeps the object alive after it leaves the list, so IndexOf and the
    // later InternalRelease still use a live pointer.
    pTorn->InternalAddRef();   // watched past its removal
    pTorn->SetVisible(FALSE);
    EXPECT_EQ(owned.pCommandBars->IndexOf(pTorn), -1);
    EXPECT_EQ(owned.pCommandBars->GetCount(), 1);
    pTorn->InternalRelease();

    pKept->SetVisible(FALSE);
    EXPECT_EQ(owned.pCommandBars->IndexOf(pKept), 0) << "a built-in bar only hides";
}

// Preview mode hides visible bars without sending notices and without removing a tear-off bar, and
// leaving it shows again only the bars that were visible before.
TEST(ToolBarVisibility, PrintPreviewHidesAndGivesBackOnlyVisibleBars)
{
    OwnedFrame owned;
    CXTPToolBar* pShown = owned.AddBar(L"Shown");
    CXTPToolBar* pHidden = owned.AddBar(L"Hidden");
    CXTPToolBar* pTorn = owned.AddBar(L"Torn off");
    pTorn->SetTearOff(TRUE);
    pHidden->SetVisible(FALSE);
    owned.pFrame->m_notices.clear();
    for (CXTPToolBar* pBar : {pShown, pHidden, pTorn})
        pBar->OnSetPreviewMode(TRUE);
    EXPECT_FALSE(pShown->IsVisible());
    EXPECT_FALSE(::IsWindowVisible(pShown->GetSafeHwnd()));
    EXPECT_EQ(owned.pCommandBars->IndexOf(pTorn), 2) << "the preview is no user's hiding";
    // Entering preview a second time must not lose the saved visibility: pShown is expected to be
    // visible again after the preview ends.
    pShown->OnSetPreviewMode(TRUE);
    for (CXTPToolBar* pBar : {pShown, pHidden, pTorn})
        pBar->OnSetPreviewMode(FALSE);
    EXPECT_TRUE(pShown->IsVisible());
    EXPECT_TRUE(::IsWindowVisible(pShown->GetSafeHwnd()));
    EXPECT_TRUE(pTorn->IsVisible());
    EXPECT_FALSE(pHidden->IsVisible());
    EXPECT_TRUE(owned.pFrame->m_notices.empty());
}

// Reset asks a question, answered by a DialogAnswerer: Cancel keeps the edited buttons, and OK
// restores the ids the bar was loaded with.
TEST(ToolBarReset, AnsweredOkPutsBackTheInitialButtons)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.AddBar();
    ASSERT_NE(pBar, nullptr);
    const std::vector<int> initial = IdsOf(pBar->GetControls());
    // Removing the first button and adding id 34500 makes the changed list differ from the initial
    // one, so a reset is visible in the ids.
    pBar->GetControls()->Remove(0);
    pBar->GetControls()->Add(xtpControlButton, 34500);
    const std::vector<int> changed = IdsOf(pBar->GetControls());

    std::wstring question;
    {
        // The answerer lives in its own scope, so it ends before the OK answerer is set up for the
        // second Reset.
        testsupport::DialogAnswerer cancel([&](HWND hDialog) {
            question = testsupport::DialogTexts(hDialog);
            testsupport::PressDialogButton(hDialog, IDCANCEL);
        });
        pBar->Reset();
        EXPECT_TRUE(cancel.Finish());
    }
    EXPECT_NE(question.find(L"Are you sure you want to reset the changes made to the 'Standard' toolbar?"),
              std::wstring::npos);
    EXPECT_EQ(IdsOf(pBar->GetControls()), changed) << "cancelled";

    testsupport::DialogAnswerer ok([](HWND hDialog) { testsupport::PressDialogButton(hDialog, IDOK); });
    pBar->Reset();
    EXPECT_TRUE(ok.Finish());
    EXPECT_EQ(IdsOf(pBar->GetControls()), initial);
}

// A bar that is not built in has nothing to reset to: Reset shows no dialog and leaves the emptied
// list empty.
TEST(ToolBarReset, UserBarsAreNotReset)
{
    ToolBarHolder bar;
    ASSERT_TRUE(bar->LoadToolBar(IDR_TB_SMALL, FALSE));
    bar->SetBuiltIn(FALSE);
    bar->GetControls()->RemoveAll();
    bar->Reset();   // asks nothing: a dialog would hold the test up
    EXPECT_EQ(bar->GetControls()->GetCount(), 0);
}

// Clone must carry the built-in, tear-off and closeable flags and the same non-temporary control
// ids; the clone is released through InternalRelease.
TEST(ToolBarCopy, CopyCarriesTheToolbarsOwnFlags)
{
    ToolBarHolder source;
    ASSERT_TRUE(source->LoadToolBar(IDR_TB_SMALL, FALSE));
    source->SetBuiltIn(FALSE);
    source->SetTearOff(TRUE);
    source->SetCloseable(FALSE);
    CXTPCommandBar* pClone = source->Clone();
    // DYNAMIC_DOWNCAST gives null if the clone is not a CXTPToolBar, which the ASSERT catches.
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pClone);
    ASSERT_NE(pToolBar, nullptr);
    EXPECT_FALSE(pToolBar->IsBuiltIn());
    EXPECT_TRUE(pToolBar->IsTearOff());
    EXPECT_FALSE(pToolBar->IsCloseable());
    EXPECT_EQ(IdsOf(pToolBar->GetControls()), IdsOf(source->GetControls()));
    pClone->InternalRelease();
}

// GetItemIndex searches from the start index for a control with the same id and type. pFirst
// (button 10) is found at 0 from 0 and at 3 from 1. pButton20 is found at 2, not at 1, because
// index 1 is a popup. A start past the end or a null control gives -1.
TEST(ToolBarItemIndex, FindsTheSameIdAndTypeFromAStart)
{
    ToolBarHolder bar;
    CXTPControls* pControls = bar->GetControls();
    pControls->Add(xtpControlButton, 10);
    pControls->Add(xtpControlPopup, 20);
    pControls->Add(xtpControlButton, 20);
    pControls->Add(xtpControlButton, 10);
    CXTPControl* pFirst = pControls->GetAt(0);
    CXTPControl* pButton20 = pControls->GetAt(2);
    EXPECT_EQ(CXTPToolBar::GetItemIndex(pControls, pFirst, 0), 0);
    EXPECT_EQ(CXTPToolBar::GetItemIndex(pControls, pFirst, 1), 3);
    EXPECT_EQ(CXTPToolBar::GetItemIndex(pControls, pButton20, 0), 2) << "the type must match too";
    EXPECT_EQ(CXTPToolBar::GetItemIndex(pControls, pFirst, 4), -1);
    EXPECT_EQ(CXTPToolBar::GetItemIndex(pControls, nullptr, 0), -1);
}

TEST(ToolBarToolTips, TipsFollowTheOptionsAndShowShortcuts)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.AddBar();
    ASSERT_NE(pBar, nullptr);
    // Layout and a flushed frame layout give the controls rectangles and visibility, which
    // OnToolHitTest relies on.
    pBar->OnRecalcLayout();
    owned.pCommandBars->FlushFrameLayout();
    CXTPControl* pFirst = pBar->GetControls()->FindControl(ID_TB_FIRST);
    CXTPControl* pSecond = pBar->GetControls()->FindControl(ID_TB_SECOND);
    ASSERT_TRUE(pFirst->IsVisible());
    pFirst->SetShortcutText(L"Ctrl+F");
    // A Ctrl+S accelerator for ID_TB_SECOND; the table is destroyed right after it is handed over,
    // and the tip still shows Ctrl+S later.
    ACCEL accel = {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(ID_TB_SECOND)};
    const HACCEL hAccel = ::CreateAcceleratorTableW(&accel, 1);
    owned.pCommandBars->GetShortcutManager()->SetDefaultAccelerators(hAccel);
    ::DestroyAcceleratorTable(hAccel);

    // Hit-tests at the control's centre and copies the tip text. Under the MFC convention the text
    // OnToolHitTest returns is allocated with malloc and freed by the caller, except for
    // LPSTR_TEXTCALLBACK.
    auto Tip = [&](CXTPControl* pControl, CString* pText) {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        const INT_PTR nHit = pBar->OnToolHitTest(pControl->GetRect().CenterPoint(), &ti);
        if (pText)
            *pText = ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK ? CString(ti.lpszText) : CString();
        if (ti.lpszText && ti.lpszText != LPSTR_TEXTCALLBACK)
            free(ti.lpszText);
        return nHit;
    };
    CString strTip;
    EXPECT_EQ(Tip(pFirst, &strTip), ID_TB_FIRST);
    EXPECT_EQ(strTip, CString(L"First"));

    // With accelerator tips on, the text gains the control's own shortcut text or, failing that,
    // the shortcut manager's key for the command.
    owned.pCommandBars->GetCommandBarsOptions()->bToolBarAccelTips = TRUE;
    Tip(pFirst, &strTip);
    EXPECT_EQ(strTip, CString(L"First (Ctrl+F)")) << "the control's own shortcut";
    Tip(pSecond, &strTip);
    EXPECT_EQ(strTip, CString(L"Second (Ctrl+S)")) << "the shortcut manager's";

    owned.pCommandBars->GetCommandBarsOptions()->bToolBarScreenTips = FALSE;
    // With screen tips off, the hit test reports no tool (-1) even over a control.
    EXPECT_EQ(Tip(pFirst, nullptr), -1);
    owned.pCommandBars->GetCommandBarsOptions()->bToolBarScreenTips = TRUE;
    EXPECT_EQ(pBar->OnToolHitTest(CPoint(-5, -5), nullptr), -1) << "no control there";
}

// In a control parent, Tab pressed while the bar tracks by keyboard is handled (result 1): it ends
// tracking and moves the focus to the next tab stop, which creation order makes the edit "after".
TEST(ToolBarInDialog, TabMovesTheFocusOnAndEndsTracking)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_CONTROLPARENT, AfxRegisterWndClass(0), L"dialog", WS_POPUP | WS_VISIBLE,
                                CRect(0, 0, 300, 100), nullptr, 0));
    CEdit before;
    CEdit after;
    ASSERT_TRUE(before.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 20), &parent, 1));
    // A bar without command bars, made as a child of the dialog-like parent with WS_TABSTOP.
    ToolBarHolder bar;   // no drag context: a bar placed in a dialog
    ASSERT_TRUE(bar->LoadToolBarResource(IDR_TB_SMALL, FALSE));
    ASSERT_TRUE(bar->CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 30, 200, 60),
                              &parent, 2));
    ASSERT_TRUE(after.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 70, 50, 90), &parent, 3));
    bar->SetTrackingMode(xtpTrackingKeyboard, TRUE, TRUE);
    ASSERT_TRUE(bar->IsTrackingMode());

    EXPECT_EQ(bar->OnKeyDown(VK_TAB, 0), 1);
    EXPECT_EQ(::GetFocus(), after.GetSafeHwnd());
    EXPECT_FALSE(bar->IsTrackingMode());
    bar->DestroyWindow();
    parent.DestroyWindow();
}

// A right-click while tracking ends tracking, clears the selection and sends the frame one
// context-menu notice for this bar; the frame empties the popup so that no menu waits for a
// choice.
TEST(ToolBarMouse, ARightClickEndsTrackingAndAsksTheOwnerForTheToolbarsMenu)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.AddBar();
    ASSERT_NE(pBar, nullptr);
    owned.pCommandBars->FlushFrameLayout();
    pBar->SetTrackingMode(xtpTrackingKeyboard, TRUE, TRUE);
    ASSERT_GE(pBar->GetSelectedIndex(), 0);
    pBar->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(1, 1));
    EXPECT_FALSE(pBar->IsTrackingMode());
    EXPECT_EQ(pBar->GetSelectedIndex(), -1);
    EXPECT_EQ(owned.pFrame->m_contextMenus, std::vector<WPARAM>{reinterpret_cast<WPARAM>(pBar)});
}

// A docked bar may take activation from a click; once floating, it answers MA_NOACTIVATE.
TEST(ToolBarMouse, AFloatingBarTakesNoActivationFromAClick)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.AddBar();
    ASSERT_NE(pBar, nullptr);
    const LPARAM lParam = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    const WPARAM wTop = reinterpret_cast<WPARAM>(owned.hWnd);
    EXPECT_NE(pBar->SendMessage(WM_MOUSEACTIVATE, wTop, lParam), MA_NOACTIVATE) << "docked";
    ASSERT_TRUE(pBar->SetPosition(xtpBarFloating));
    EXPECT_EQ(pBar->SendMessage(WM_MOUSEACTIVATE, wTop, lParam), MA_NOACTIVATE);
}

// Dragging the right border 30 pixels in must keep the top-left corner, narrow the bar by 30, wrap
// it into more rows, store the new width as the remembered width, and release the capture.
TEST(ToolBarMouse, DraggingTheRightBorderOfAFloatingBarWrapsItsRows)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.pCommandBars->AddToolBar(L"Float", xtpBarFloating);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TB_SMALL, FALSE));
    pBar->OnRecalcLayout();
    CRect rcBefore;
    pBar->GetWindowRect(&rcBefore);
    const CPoint ptStart(rcBefore.right - 2, rcBefore.CenterPoint().y);
    ASSERT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(ptStart.x, ptStart.y)), HTRIGHT);

    // The loop takes the mouse messages the frame would get.
    CPoint ptEnd = ptStart - CPoint(30, 0);
    // The points are posted to the frame, so they are converted to the frame's client coordinates
    // first.
    owned.pFrame->ScreenToClient(&ptEnd);
    owned.pFrame->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptEnd.x, ptEnd.y));
    owned.pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptEnd.x, ptEnd.y));
    // The messages are posted before the synchronous button-down, so the sizing loop it starts
    // finds the move and then the button-up waiting in the queue, and it returns.
    pBar->SendMessage(WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(ptStart.x, ptStart.y));

    CRect rcAfter;
    pBar->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcAfter.TopLeft(), rcBefore.TopLeft());
    EXPECT_EQ(rcAfter.Width(), rcBefore.Width() - 30);
    EXPECT_GT(rcAfter.Height(), rcBefore.Height()) << "the buttons wrap into more rows";
    EXPECT_EQ(pBar->GetMRUWidth(), rcAfter.Width());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Executing the close button of a floating bar hides it, and the frame gets one notice with lParam
// FALSE.
TEST(ToolBarVisibility, TheCloseButtonOfAFloatingBarHidesIt)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.pCommandBars->AddToolBar(L"Float", xtpBarFloating);
    ASSERT_NE(pBar, nullptr);
    ASSERT_TRUE(pBar->LoadToolBar(IDR_TB_SMALL, FALSE));
    pBar->OnRecalcLayout();
    CXTPControl* pClose = pBar->GetControls()->FindControl(XTP_ID_TOOLBAR_HIDE);
    ASSERT_NE(pClose, nullptr);
    EXPECT_EQ(pBar->OnToolHitTest(pClose->GetRect().CenterPoint(), nullptr), XTP_ID_TOOLBAR_HIDE)
        << "it has its tip";
    pClose->Execute();
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(::IsWindowVisible(pBar->GetSafeHwnd()));
    ASSERT_EQ(owned.pFrame->m_notices.size(), 1u);
    EXPECT_EQ(owned.pFrame->m_notices[0].second, FALSE);
}

// A bar owned by the command bars uses their tooltip context; a mouse move over a control, in the
// bar's client coordinates, makes that control (bar handle, command id) the context's last tool.
TEST(ToolBarToolTips, ABarOfTheOwnerShowsItsTipsThroughTheOwnersContext)
{
    OwnedFrame owned;
    CXTPToolBar* pBar = owned.AddBar();
    ASSERT_NE(pBar, nullptr);
    owned.pCommandBars->FlushFrameLayout();
    CXTPToolTipContext* pContext = owned.pCommandBars->GetToolTipContext();
    ASSERT_EQ(pBar->GetToolTipContext(), pContext);

    const CPoint pt = pBar->GetControls()->FindControl(ID_TB_SECOND)->GetRect().CenterPoint();
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(pContext->GetLastTool().hwnd, pBar->GetSafeHwnd());
    EXPECT_EQ(pContext->GetLastTool().uId, static_cast<UINT_PTR>(ID_TB_SECOND));
}
