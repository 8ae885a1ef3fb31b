// Caption repaints in the three themes and ChangeCaptionNow from a worker
// thread: the time of 1,000 of each (goal under a second each) and the GDI
// objects the framework's wrappers hold before and after, which must be the
// same. Run on demand under Wine and Xvfb; without a display that shows the
// caption, nothing is measured.
#include <cstdio>
#include <thread>

#include "BenchReport.h"

#include "CXTCaption.h"
#include "CXTCaptionButtonThemeFactory.h"
#include "CXTCaptionThemeFactory.h"
#include "GdiObjectCounter.h"
#include "MessagePump.h"
#include "PlainWindow.h"
#include "WindowCapture.h"

namespace {

class BenchWindow : public CWnd {
public:
    BenchWindow() { CreateEx(0, AfxRegisterWndClass(0), L"caption bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 420, 100), nullptr, 0); }
    ~BenchWindow() override { DestroyWindow(); }
};

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace

int main()
{
    constexpr int kCount = 1000;
    BenchWindow host;
    int failures = 0;
    for (int nTheme = 0; nTheme < 3; ++nTheme) {
        CXTCaption caption;
        caption.Create(&host, L"Saving File...", nTheme == 1 ? CXTCaption::CaptionCloseButton : 0,
                       WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 40), 1);
        caption.InstallTheme(CXTCaptionThemeFactory().MakeThemeObject(nTheme));
        caption.GetCaptionButton().InstallTheme(CXTCaptionButtonThemeFactory().MakeThemeObject(nTheme));
        caption.ConfigureCaption(2, nullptr, nullptr, ::LoadIconW(nullptr, IDI_INFORMATION));
        caption.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpMessages();
        char measure[96];
        std::snprintf(measure, sizeof(measure), "caption theme %d: 1,000 repaints", nTheme);
        if (!testsupport::WindowCapture::WaitUntilShown(caption.GetSafeHwnd()) ||
            !testsupport::WindowCapture::FromWindow(caption.GetSafeHwnd(), true).HasTextLikePixels(RECT{0, 0, 400, 30})) {
            benchreport::NotMeasured(measure, "the display does not show the caption", 1000, "ms");
            ++failures;
            continue;
        }
        const long heldBefore = GdiObjectCounter::Held();
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        for (int i = 0; i < kCount; ++i)
            caption.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ::GdiFlush();
        ::QueryPerformanceCounter(&end);
        const double repaintMs = Milliseconds(start, end);

        // The worker hands each change to this thread, which paints them in order.
        ::QueryPerformanceCounter(&start);
        std::thread worker([&caption] {
            for (int i = 0; i < kCount; ++i) {
                wchar_t text[32];
                std::swprintf(text, 32, L"Saving entry %d", i);
                caption.ChangeCaptionNow(text, nullptr);
            }
        });
        worker.join();
        const CString last = L"Saving entry 999";
        const ULONGLONG giveUp = ::GetTickCount64() + 30000;
        while (caption.GetCaptionText() != last && ::GetTickCount64() < giveUp)
            testsupport::PumpMessages();
        ::GdiFlush();
        ::QueryPerformanceCounter(&end);
        const bool changed = caption.GetCaptionText() == last;
        const double changeMs = Milliseconds(start, end);
        const long heldAfter = GdiObjectCounter::Held();
        benchreport::Figure(measure, repaintMs, "ms", 1000);
        // The window system's share: as many repaints of a plain window of the caption's size.
        benchreport::Info("  floor: 1,000 repaints of a plain window of the caption's size", "%.1f ms",
                          testsupport::PlainWindow(host.GetSafeHwnd(), CRect(10, 10, 410, 40)).RepaintsMilliseconds(kCount));
        std::snprintf(measure, sizeof(measure), "caption theme %d: 1,000 changes from a worker", nTheme);
        if (changed)
            benchreport::Figure(measure, changeMs, "ms", 1000);
        else
            benchreport::NotMeasured(measure, "the last change never showed", 1000, "ms");
        char held[64];
        std::snprintf(held, sizeof(held), "%ld before, %ld after", heldBefore, heldAfter);
        benchreport::Check("  GDI objects held around them", held, "unchanged", heldAfter == heldBefore);
        failures += !changed || repaintMs >= 1000.0 || changeMs >= 1000.0 || heldAfter != heldBefore;
    }
    return failures == 0 ? 0 : 1;
}
