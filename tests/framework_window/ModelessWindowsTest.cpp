// The application's modeless windows rest while a window runs its own modal
// loop: only the thread's shown and enabled dialog boxes, not the main window
// nor other popups; nested calls count; what was disabled before stays so.
#include <gtest/gtest.h>

#include "Framework.h"
#include "TestPump.h"
#include "TestResources.h"

namespace {

// A modeless test dialog, shown or not, enabled or not.
struct ModelessDialog {
    CDialog dialog{IDD_TEST_DIALOG};
    ModelessDialog(bool bShown, bool bEnabled)
    {
        dialog.Create(IDD_TEST_DIALOG);
        dialog.ShowWindow(bShown ? SW_SHOWNA : SW_HIDE);
        dialog.EnableWindow(bEnabled);
    }
    ~ModelessDialog() { dialog.DestroyWindow(); }
    bool Enabled() const { return ::IsWindowEnabled(dialog.GetSafeHwnd()) != FALSE; }
};

} // namespace

TEST(ModelessWindows, DialogsRestWhileDisabledAndComeBackAfterTheLastEnable)
{
    CWinApp app(L"FrameworkWindowTests");
    ModelessDialog mainDialog(true, true), shown(true, true), disabledBefore(true, false), hidden(false, true);
    ASSERT_NE(nullptr, shown.dialog.GetSafeHwnd());
    app.m_pMainWnd = &mainDialog.dialog;
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, L"floating", WS_POPUP | WS_VISIBLE, 0, 0, 80, 40, nullptr, nullptr));

    app.EnableModeless(FALSE);
    app.EnableModeless(FALSE);
    EXPECT_FALSE(shown.Enabled());
    EXPECT_TRUE(mainDialog.Enabled());
    EXPECT_TRUE(hidden.Enabled());
    EXPECT_TRUE(popup.IsWindowEnabled());
    // The inner run ends: the outer one still runs.
    app.EnableModeless(TRUE);
    EXPECT_FALSE(shown.Enabled());
    app.EnableModeless(TRUE);
    EXPECT_TRUE(shown.Enabled());
    EXPECT_FALSE(disabledBefore.Enabled());
    // An enable without a disable before it changes nothing.
    disabledBefore.dialog.EnableWindow(FALSE);
    app.EnableModeless(TRUE);
    EXPECT_FALSE(disabledBefore.Enabled());

    // A dialog destroyed while disabled is skipped.
    {
        ModelessDialog gone(true, true);
        app.EnableModeless(FALSE);
        EXPECT_FALSE(gone.Enabled());
    }
    app.EnableModeless(TRUE);
    EXPECT_TRUE(shown.Enabled());
    app.m_pMainWnd = nullptr;
    popup.DestroyWindow();
    PumpPending();
}
