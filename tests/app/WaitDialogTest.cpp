/*
 * Tests the wait dialog, built from template 137, and two modal notices in a live message loop.
 * For the wait dialog the tests check that it hides itself once m_nBusy drops to zero, that its
 * frame, text and bar are drawn as expected, that Enter and Escape leave it open, and that a click
 * on control 1003 reaches the window in m_pMainFrame, which StopRecorder stands in for.
 * ModalScript drives the modal dialogs from a thread timer. Each tick finds the dialog by caption
 * and runs the next scripted action, so a test checks only what DoModal returns and what the
 * actions recorded.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "PleaseWaitDialog.h"
#include "SaveTextTypeDialog.h"
#include "SavingCompleteDialog.h"
#include "TestPaths.h"
#include "WindowCapture.h"
#include "WizardLook.h"

#include <functional>
#include <vector>

namespace {

// Stands in for the frame: records the stop requests the dialog sends.
class StopRecorder : public CWnd {
public:
    // Number of WM_USER + 104 messages received; the third test expects exactly one after a single
    // click of control 1003.
    int stops = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only this message is counted and answered with 1; every other message falls through to
        // the default CWnd handling, so the popup is still created and destroyed normally.
        if (message == WM_USER + 104) {
            ++stops;
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(WaitDialogTest, HidesItselfWhenNotBusyAndStaysWhileBusy)
{
    PleaseWaitDialog dialog;
    ASSERT_TRUE(dialog.Create(137, nullptr));
    // Set before showing, because with m_nBusy at 0 the dialog hides itself during the pump below
    // and the visibility check would fail.
    dialog.m_nBusy = 1;
    dialog.ShowWindow(SW_SHOW);
    testsupport::PumpMessages(1200);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(CString(L"Please wait..."), [&] { CString t; dialog.m_status.GetWindowText(t); return t; }());

    // Nothing but pumped messages follows, so the dialog must notice the change by itself within
    // 700 ms and hide.
    dialog.m_nBusy = 0;
    testsupport::PumpMessages(700);
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.DestroyWindow();
}

TEST(WaitDialogTest, ScreenshotShowsTheFramedGroundItsTextAndTheProgress)
{
    PleaseWaitDialog dialog;
    ASSERT_TRUE(dialog.Create(137, nullptr));
    dialog.m_nBusy = 1;
    dialog.ShowWindow(SW_SHOW);
    // Made topmost without activation so that no other window covers the dialog when the screen is
    // captured.
    dialog.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The green-pixel count below needs part of the bar filled.
    dialog.m_progress.SetPos(40);
    ASSERT_TRUE(testsupport::WindowCapture::WaitUntilShown(dialog.GetSafeHwnd()));
    const auto shot = testsupport::WindowCapture::FromWindow(dialog.GetSafeHwnd(), true);
    shot.SavePng(testsupport::TestOutputPath(L"app") + L"\\please-wait.png");
    // Black are the dialog's outer frame, the bar's frame and the texts only.
    wizardlook::ExpectNothingBlack(shot, 10);
    // One pixel of black, one of yellow, then the pale gradient.
    const int y = shot.Height() / 2;
    // At mid height, column 0 is the outer black frame and column 1 the yellow line. The ground is
    // sampled 3 px in from the lower-left corner, within a tolerance of 4 to allow for the
    // gradient.
    EXPECT_EQ(RGB(0, 0, 0), shot.At(0, y));
    EXPECT_EQ(RGB(255, 255, 0), shot.At(1, y));
    EXPECT_TRUE(testsupport::WindowCapture::ColorsClose(RGB(0xFF, 0xFE, 0xEF), shot.At(3, shot.Height() - 3), 4));
    // "Please wait..." in its status text, the bar 40 % on its way to green, Stop.
    const HWND hDialog = dialog.GetSafeHwnd();
    EXPECT_TRUE(shot.HasTextLikePixels(wizardlook::RectIn(hDialog, dialog.m_status.GetSafeHwnd()), 30));
    const RECT bar = wizardlook::RectIn(hDialog, dialog.m_progress.GetSafeHwnd());
    // Counts strongly green pixels (G above 200, R and B below 140) inside the bar; more than 10
    // of them show that the filled part is drawn.
    EXPECT_GT(shot.CountPixels(bar, [](COLORREF c) { return GetGValue(c) > 200 && GetRValue(c) < 140 && GetBValue(c) < 140; }),
              10);
    EXPECT_TRUE(shot.HasTextLikePixels(bar, 10));
    EXPECT_TRUE(shot.HasTextLikePixels(wizardlook::RectIn(hDialog, ::GetDlgItem(hDialog, 1003)), 10));
    dialog.DestroyWindow();
}

TEST(WaitDialogTest, EnterAndEscapeDoNotCloseAndStopReachesTheFrame)
{
    StopRecorder frame;
    // A hidden 10 x 10 popup is enough, since it only has to exist as a window for messages sent
    // to it to reach WindowProc.
    ASSERT_TRUE(frame.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    PleaseWaitDialog dialog;
    ASSERT_TRUE(dialog.Create(137, nullptr));
    dialog.m_pMainFrame = &frame;
    dialog.m_nBusy = 1;
    dialog.ShowWindow(SW_SHOW);
    for (WPARAM key : {WPARAM(VK_RETURN), WPARAM(VK_ESCAPE)}) {
        // The key message is first offered to PreTranslateMessage and is translated and dispatched
        // only if it is not consumed there. This covers both paths by which a dialog could close
        // on Enter or Escape.
        MSG msg{dialog.GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        if (!dialog.PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        testsupport::PumpMessages(50);
        // IsWindow and visibility are both checked, so the key must neither destroy the dialog nor
        // hide it.
        EXPECT_TRUE(::IsWindow(dialog.GetSafeHwnd()));
        EXPECT_TRUE(dialog.IsWindowVisible());
    }
    EXPECT_EQ(CString(), dialog.GetText());
    // The command is sent synchronously and stops is read with no pumping in between, so the
    // dialog must deliver its message to the frame before SendMessage returns.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
    EXPECT_EQ(1, frame.stops);
    // The progress bar starts without its template caption.
    CString caption;
    dialog.m_progress.GetWindowText(caption);
    EXPECT_TRUE(caption.IsEmpty());
    // The dialog is destroyed before the frame its m_pMainFrame points to.
    dialog.DestroyWindow();
    frame.DestroyWindow();
}

namespace {

// Drives a modal dialog from inside its own loop: each timer tick runs the next action
// on the dialog found by caption; the dialog's outcome is then checked by the test.
struct ModalScript {
    const wchar_t* caption;
    // Each action runs once, on a separate tick, in order.
    std::vector<std::function<void(HWND)>> actions;
    size_t next = 0;
    // Static because a thread timer's callback gets no user pointer; only one script can therefore
    // run at a time.
    static ModalScript* current;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND dialog = ::FindWindowW(nullptr, current->caption);
        // Ticks that come before the dialog is shown do nothing, so the first action waits for the
        // modal dialog to appear.
        if (dialog == nullptr || !::IsWindowVisible(dialog))
            return;
        // After the last action the timer kills itself. If no action ends the dialog, DoModal
        // never returns.
        if (current->next < current->actions.size())
            current->actions[current->next++](dialog);
        else
            ::KillTimer(nullptr, id);
    }
    INT_PTR Run(CDialog& dialog)
    {
        current = this;
        // A thread timer (null window) at 150 ms. The dialog's modal loop dispatches its WM_TIMER,
        // so Tick runs while DoModal is still inside.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 150, Tick);
        const INT_PTR result = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        return result;
    }
};
ModalScript* ModalScript::current = nullptr;

void PostKey(HWND dialog, WPARAM key)
{
    // The keys go to the focused control, as typed keys would, and fall back to the dialog. The
    // key-up lParam 0xC0000000 sets the previous-state and transition bits of a release.
    HWND target = ::GetFocus() != nullptr ? ::GetFocus() : dialog;
    ::PostMessageW(target, WM_KEYDOWN, key, 0);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000000);
}

}  // namespace

TEST(NoticeDialogTest, SaveTextTypeAnswersTheCheckedFormatAndIgnoresEnterAndEscape)
{
    SaveTextTypeDialog unchanged;
    ModalScript okAtOnce{L"Select Save Text Type", {[](HWND d) { ::PostMessageW(d, WM_COMMAND, IDOK, 0); }}};
    EXPECT_EQ(IDOK, okAtOnce.Run(unchanged));
    // An untouched dialog answers TextFormat.
    EXPECT_EQ(SaveTextTypeDialog::TextFormat, unchanged.GetFormat());

    SaveTextTypeDialog rtf;
    bool stillOpen = false;
    // Enter and Escape go out on separate ticks, and a third tick checks that the dialog is still
    // shown. Only then does it click control 1006 and confirm, which must yield RtfFormat.
    ModalScript script{L"Select Save Text Type",
                       {[](HWND d) { PostKey(d, VK_RETURN); }, [](HWND d) { PostKey(d, VK_ESCAPE); },
                        [&](HWND d) {
                            // At least one 150 ms tick passes after each key, so both keys have
                            // been handled before this check.
                            stillOpen = ::IsWindowVisible(d) != FALSE;
                            ::SendMessageW(::GetDlgItem(d, 1006), BM_CLICK, 0, 0);
                            ::PostMessageW(d, WM_COMMAND, IDOK, 0);
                        }}};
    EXPECT_EQ(IDOK, script.Run(rtf));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(SaveTextTypeDialog::RtfFormat, rtf.GetFormat());
}

TEST(NoticeDialogTest, SavingCompleteIsWhiteWithItsText)
{
    SavingCompleteDialog dialog;
    COLORREF corner = CLR_INVALID;
    bool textShown = false;
    ModalScript script{L"Orbalin", {[&](HWND d) {
                                        ::RedrawWindow(d, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                                        testsupport::PumpMessages(50);
                                        auto shot = testsupport::WindowCapture::FromWindow(d, true);
                                        // Sampled 3 px in from the lower-right corner, away from
                                        // any frame line.
                                        corner = shot.At(shot.Width() - 3, shot.Height() - 3);
                                        RECT text{};
                                        ::GetWindowRect(::GetDlgItem(d, 100), &text);
                                        ::MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&text), 2);
                                        // Control 100's rectangle, mapped into the dialog's client
                                        // coordinates, must show text and be at least 60 % white.
                                        textShown = shot.HasTextLikePixels(text, 30)
                                                    && shot.IsMostlyColor(text, 0xFFFFFF, 0.6);
                                        ::PostMessageW(d, WM_COMMAND, IDOK, 0);
                                    }}};
    EXPECT_EQ(IDOK, script.Run(dialog));
    EXPECT_EQ(RGB(255, 255, 255), corner);
    EXPECT_TRUE(textShown);
}
