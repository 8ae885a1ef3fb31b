// Repaints of a themed button with an icon: the time of 1,000 repaints (goal
// under a second) and the GDI objects the framework's wrappers hold before and
// after, which must be the same. Run on demand under Wine and Xvfb; without a
// display that shows the button, nothing is measured.
#include <cstdio>

#include "BenchReport.h"

#include "CXTButton.h"
#include "CClientDC.h"
#include "CXTButtonThemeFactory.h"
#include "GdiObjectCounter.h"
#include "MessagePump.h"
#include "PlainWindow.h"
#include "ToolkitLookData.h"
#include "WindowCapture.h"

namespace {

class BenchWindow : public CWnd {
public:
    BenchWindow() { CreateEx(0, AfxRegisterWndClass(0), L"button bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0); }
    ~BenchWindow() override { DestroyWindow(); }
};

} // namespace

int main()
{
    constexpr int kRepaints = 1000;
    BenchWindow host;
    int failures = 0;
    for (int nTheme = 0; nTheme < 3; ++nTheme) {
        CXTButton button;
        button.Create(L"Next", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(10, 10, 130, 40), &host, 1);
        button.SetFont(&ToolkitLookData().fontNormal);
        button.SetLookFlags(BS_XT_SHOWFOCUS, FALSE);
        button.InstallTheme(CXTButtonThemeFactory().MakeThemeObject(nTheme));
        button.SetIcon(CSize(16, 16), 169);
        // Hot, under the pointer: the fills and images of the hot look. One repaint
        // first builds what is made once (derived images).
        ::SetCursorPos(60, 25);
        button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 15));
        button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpMessages();
        char measure[96];
        std::snprintf(measure, sizeof(measure), "button theme %d: 1,000 repaints with an icon", nTheme);
        // The label's glyphs on the screen show that the repaints below draw where a user sees them.
        if (!testsupport::WindowCapture::WaitUntilShown(button.GetSafeHwnd()) ||
            !testsupport::WindowCapture::FromWindow(button.GetSafeHwnd(), true).HasTextLikePixels(RECT{0, 0, 120, 30})) {
            benchreport::NotMeasured(measure, "the display does not show the button", 1000, "ms");
            ++failures;
            continue;
        }
        const long heldBefore = GdiObjectCounter::Held();
        LARGE_INTEGER frequency, start, end;
        ::QueryPerformanceFrequency(&frequency);
        ::QueryPerformanceCounter(&start);
        for (int i = 0; i < kRepaints; ++i)
            button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ::GdiFlush();
        ::QueryPerformanceCounter(&end);
        testsupport::PumpMessages();
        const long heldAfter = GdiObjectCounter::Held();
        const double seconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
        // The theme's own share: the same drawing into a memory DC, without the window's paint.
        double drawSeconds = 0;
        {
            CClientDC windowDC(&button);
            CDC memDC;
            memDC.CreateCompatibleDC(&windowDC);
            CBitmap bitmap;
            bitmap.CreateCompatibleBitmap(&windowDC, 120, 30);
            CBitmap* pOld = memDC.SelectObject(&bitmap);
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_BUTTON;
            dis.hwndItem = button.GetSafeHwnd();
            dis.hDC = memDC.GetSafeHdc();
            dis.rcItem = RECT{0, 0, 120, 30};
            ::QueryPerformanceCounter(&start);
            for (int i = 0; i < kRepaints; ++i)
                button.DrawItem(&dis);
            ::GdiFlush();
            ::QueryPerformanceCounter(&end);
            memDC.SelectObject(pOld);
            drawSeconds = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
        }
        // The window system's share: as many repaints of a plain window of the button's size.
        CRect rcButton;
        button.GetWindowRect(&rcButton);
        host.ScreenToClient(&rcButton);
        const double floorMs = testsupport::PlainWindow(host.GetSafeHwnd(), rcButton).RepaintsMilliseconds(kRepaints);
        benchreport::Figure(measure, seconds * 1000.0, "ms", 1000);
        benchreport::Info("  the theme's drawing alone, into a memory DC", "%.1f ms", drawSeconds * 1000.0);
        benchreport::Info("  floor: 1,000 repaints of a plain window of the button's size", "%.1f ms", floorMs);
        char held[64];
        std::snprintf(held, sizeof(held), "%ld before, %ld after", heldBefore, heldAfter);
        benchreport::Check("  GDI objects held around the repaints", held, "unchanged", heldAfter == heldBefore);
        if (seconds >= 1.0 || heldAfter != heldBefore)
            ++failures;
    }
    ::SetCursorPos(1279, 1023);
    return failures == 0 ? 0 : 1;
}
