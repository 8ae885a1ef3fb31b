// Times a tracked mouse move over a menu bar of 50 text buttons that moves the
// hot control, as the window receives it, with the repaint it causes
// (UpdateWindow); and the bare selection change of the bar without its
// repaint. Prints the median of many moves in milliseconds; without a display
// that shows the bar, nothing is measured.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchReport.h"
#include "CXTObjectSelector.h"
#include "ControlTestBar.h"
#include "MessagePump.h"
#include "PlainWindow.h"
#include "WindowCapture.h"

namespace {

constexpr int kControls = 50;
constexpr int kRuns = 500;

struct Figures {
    double median;
    double p95;
};

template <class Step> Figures Time(Step step)
{
    std::vector<double> times;
    times.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step(i);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times[kRuns / 2], times[kRuns * 95 / 100]};
}

} // namespace

int main()
{
    auto* pBar = new ControlTestBar;
    pBar->SetType(xtpBarTypeMenuBar);
    for (int i = 0; i < kControls; ++i) {
        CXTPControl* pControl = pBar->GetControls()->Add(xtpControlButton, 1000 + i);
        CString strCaption;
        strCaption.Format(L"&Item %d", i);
        pControl->SetCaption(strCaption);
    }
    CSize szBar;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CXTObjectSelector font(&dc, pBar->GetPaintManager()->GetCommandBarFont(pBar));
        szBar = pBar->GetControls()->CalcDynamicSize(&dc, 32767, LM_HORZ | LM_HORZDOCK | LM_COMMIT, CRect(2, 2, 2, 2));
    }
    pBar->CreateEx(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 100, szBar.cx, szBar.cy, nullptr,
                   nullptr);
    ::SetCursorPos(640, 900);
    testsupport::PumpMessages(200);
    const char* const kMeasure = "tracked mouse move over a menu bar of 50 buttons, with its repaint (median)";
    if (!testsupport::WindowCapture::WaitUntilShown(pBar->GetSafeHwnd())) {
        benchreport::NotMeasured(kMeasure, "the display does not show the bar", 2, "ms");
        return 1;
    }

    // Keyboard or mouse made the menu bar track: moves keep its hot control.
    pBar->SetTrackingMode(1, FALSE, FALSE);
    std::vector<CPoint> centres;
    for (int i = 0; i < kControls; ++i)
        centres.push_back(pBar->GetAt(i)->GetRect().CenterPoint());

    const Figures move = Time([&](int i) {
        const CPoint& pt = centres[static_cast<size_t>(i % kControls)];
        pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        pBar->UpdateWindow();
    });
    if (pBar->GetSelectedIndex() != (kRuns - 1) % kControls) {
        benchreport::NotMeasured(kMeasure, "the moves did not move the hot control", 2, "ms");
        return 1;
    }
    const Figures select = Time([&](int i) {
        pBar->SetSelected((i + 1) % kControls, FALSE);
        pBar->ValidateRect(nullptr);
    });
    pBar->EndTracking();
    // The window system's share of a move: a plain window over the bar, the places of the
    // control left and the control entered invalidated and painted.
    std::vector<CRect> rects;
    for (int i = 0; i < kControls; ++i)
        rects.push_back(pBar->GetAt(i)->GetRect());
    Figures floor{};
    {
        const testsupport::PlainWindow plain(pBar->GetSafeHwnd(), CRect(0, 0, szBar.cx, szBar.cy));
        floor = Time([&](int i) {
            ::InvalidateRect(plain.Handle(), &rects[static_cast<size_t>((i + kControls - 1) % kControls)], TRUE);
            ::InvalidateRect(plain.Handle(), &rects[static_cast<size_t>(i % kControls)], TRUE);
            ::UpdateWindow(plain.Handle());
            ::GdiFlush();
        });
    }

    benchreport::Figure(kMeasure, move.median, "ms", 2);
    benchreport::Info("  the same, 95th percentile", "%.3f ms", move.p95);
    benchreport::Info("  bare selection change, no repaint (median)", "%.3f ms", select.median);
    benchreport::Info("  floor: a plain window over the bar, two controls' places painted (median)", "%.3f ms",
                      floor.median);
    pBar->InternalRelease();
    return 0;
}
