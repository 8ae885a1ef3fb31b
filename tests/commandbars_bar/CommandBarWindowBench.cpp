// Times the idle command update of ten shown bars of fifty controls each, as
// the application's idle pass sends it (WM_IDLEUPDATECMDUI to every window
// under the frame), through the frame's command route to update handlers, and
// with the repaint of the bars whose controls changed. Also the bare update
// walk of the bars. Prints medians in milliseconds; without a display that
// shows the frame, or when the passes change no check mark, nothing is measured.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "MessagePump.h"
#include "PlainWindow.h"
#include "WindowCapture.h"
#include "WindowTestBar.h"

namespace {

constexpr int kBars = 10;
constexpr int kControls = 50;
constexpr UINT kFirstCommand = 1000;

class BenchFrame : public CFrameWnd {
public:
    // Commands whose check mark turns over on each pass: every fifth one, or
    // only the first.
    enum Toggle { toggleNone, toggleFifths, toggleOne } m_toggle = toggleNone;
    int m_nPass = 0;

protected:
    afx_msg void OnUpdateCommand(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(TRUE);
        const UINT nIndex = pCmdUI->m_nID - kFirstCommand;
        const bool bFlip = m_toggle == toggleFifths ? nIndex % 5 == 0 : m_toggle == toggleOne && nIndex == 0;
        pCmdUI->SetCheck(bFlip ? m_nPass % 2 : 0);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BenchFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstCommand, kFirstCommand + kBars * kControls - 1, OnUpdateCommand)
END_MESSAGE_MAP()

double Median(int runs, const std::function<void()>& work)
{
    return testsupport::MedianMilliseconds(runs, [&](int) { work(); });
}

} // namespace

int main()
{
    auto* pFrame = new BenchFrame;
    pFrame->Create(nullptr, L"Idle update", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 26 * kBars + 60));
    std::vector<WindowTestBar*> bars;
    for (int b = 0; b < kBars; ++b) {
        auto* pBar = new WindowTestBar;
        pBar->CreateBar(pFrame, CRect(0, b * 26, 1150, b * 26 + 26));
        pBar->SetOwner(pFrame);
        for (int c = 0; c < kControls; ++c)
            pBar->AddSized(22, 22, 0, c > 0 && c % 10 == 0, static_cast<int>(kFirstCommand) + b * kControls + c);
        pBar->LayoutRow();
        bars.push_back(pBar);
    }
    testsupport::PumpMessages();
    const char* const kGoalMeasure = "idle pass over 10 shown bars of 50 controls through the frame's route, nothing changes";
    if (!testsupport::WindowCapture::WaitUntilShown(pFrame->GetSafeHwnd())) {
        benchreport::NotMeasured(kGoalMeasure, "the display does not show the frame", 2, "ms");
        return 1;
    }

    auto IdlePass = [&] {
        ++pFrame->m_nPass;
        pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        for (WindowTestBar* pBar : bars)
            pBar->UpdateWindow();
        ::GdiFlush();
    };
    const int runs = 201;
    pFrame->m_toggle = BenchFrame::toggleFifths;
    const double fifths = Median(runs, IdlePass);
    // The passes reached the update handlers: the first control's mark follows the last pass.
    if (bars[0]->GetControls()->GetAt(0)->GetChecked() != pFrame->m_nPass % 2) {
        benchreport::NotMeasured(kGoalMeasure, "the idle passes changed no check mark", 2, "ms");
        return 1;
    }
    // The goal is the pass the idle loop runs again and again: one that finds nothing to change.
    pFrame->m_toggle = BenchFrame::toggleNone;
    IdlePass();
    benchreport::Figure(kGoalMeasure, Median(runs, IdlePass), "ms", 2);
    // The window system's share of that pass: asking each bar to paint what it has to, nothing.
    benchreport::Info("  floor: the bars' UpdateWindow calls alone, nothing to paint", "%.3f ms", Median(runs, [&] {
                    for (WindowTestBar* pBar : bars)
                        pBar->UpdateWindow();
                    ::GdiFlush();
                }));
    benchreport::Info("  idle pass, ten check marks a bar change, with repaint", "%.3f ms", fifths);
    pFrame->m_toggle = BenchFrame::toggleOne;
    benchreport::Info("  idle pass, one check mark changes, with repaint", "%.3f ms", Median(runs, IdlePass));
    benchreport::Info("  of which the idle messages alone", "%.3f ms", Median(runs, [&] {
                    pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
                }));
    benchreport::Info("  the update walk alone (OnUpdateCmdUI of each bar)", "%.3f ms", Median(runs, [&] {
                    for (WindowTestBar* pBar : bars)
                        pBar->OnUpdateCmdUI(TRUE);
                }));
    CDC memDC;
    memDC.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateBitmap(1150, 26, 1, 32, nullptr);
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    benchreport::Info("  drawing one bar into a memory DC", "%.3f ms", Median(runs, [&] {
                    bars[0]->DrawCommandBar(&memDC);
                    ::GdiFlush();
                }));
    memDC.SelectObject(pOldBitmap);
    // What the window system takes to repaint a window of the bar's size that
    // only has its background erased: the floor under any bar repaint.
    {
        const testsupport::PlainWindow plain(pFrame->GetSafeHwnd(), CRect(0, 0, 1150, 26));
        testsupport::PumpMessages();
        benchreport::Info("  floor: repainting a plain window of the bar's size", "%.3f ms",
                          Median(runs, [&] { plain.Repaint(); }));
    }

    for (WindowTestBar* pBar : bars)
        pBar->InternalRelease();
    pFrame->DestroyWindow();
    return 0;
}
