// Times what a user sees of the dock bars: a frame resize that lays out six
// toolbars of ten buttons in the top and bottom dock bars, wrapping their rows
// at the narrow width, with the repaint of the frame; and one drag step of a
// toolbar between the two dock bars through the drag loop, with its repaint.
// Also the bare figures: the layout alone, the dock bars' measuring, and the
// re-dock with its layout. Prints medians in milliseconds; without a display
// that shows the frame, or a drag step that moves no bar, nothing is measured.
//
// Under Wine a top-level window that changes size gets a new window surface,
// painted whole and handed to the X server: that alone costs 10 to 60 ms here,
// with nothing in the window, and varies with the machine's load. So the
// resize is also timed as the frame's own share: the time spent inside the
// frame's WM_SIZE (the layout, with the bars measured and moved) and inside
// the window procedures of the dock bars and toolbars (their painting).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPBarDragContext.h"
#include "DockTestFrame.h"
#include "MessagePump.h"
#include "PlainWindow.h"
#include "WindowCapture.h"

namespace {

constexpr int kRuns = 101;

void Pump()
{
    testsupport::PumpMessages();
}

CWinApp theApp(L"DockBench");

// Adds up the time spent inside the window procedures of chosen windows: all
// their messages, or only one message of a window; nested calls count once.
class MessageClock {
public:
    static void Watch(HWND hWnd, UINT nOnly = 0)
    {
        s_watched[hWnd] = {reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
                               hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageClock::WindowProc))),
                           nOnly};
    }
    // Which windows count: all, only those watched for one message, or only
    // those watched whole.
    enum Part { kAll, kOnlyChosenMessages, kOnlyWholeWindows };
    static void SetPart(Part part) { s_part = part; }
    static void Reset() { s_total = 0; }
    static double Total() { return s_total; }

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const Watched& watched = s_watched[hWnd];
        const bool bTimed = s_depth == 0 && (watched.nOnly == 0 || watched.nOnly == message) &&
                            (s_part == kAll || (s_part == kOnlyChosenMessages) == (watched.nOnly != 0));
        LARGE_INTEGER start, end;
        if (bTimed)
            ::QueryPerformanceCounter(&start);
        if (bTimed)
            ++s_depth;
        const LRESULT result = ::CallWindowProcW(watched.pfnOld, hWnd, message, wParam, lParam);
        if (bTimed) {
            --s_depth;
            ::QueryPerformanceCounter(&end);
            s_total += testsupport::ElapsedMilliseconds(start, end);

        }
        return result;
    }
    struct Watched {
        WNDPROC pfnOld;
        UINT nOnly;
    };
    static inline std::map<HWND, Watched> s_watched;
    static inline int s_depth = 0;
    static inline Part s_part = kAll;
    static inline double s_total = 0;
};

// The median of what the clock counted during each run of work.
double MedianClocked(int runs, const std::function<void(int)>& work, const std::function<void()>& between)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        MessageClock::Reset();
        work(i);
        times.push_back(MessageClock::Total());
        between();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main()
{
    DockTestFrame* pFrame = DockTestFrame::Make(1000, 500);
    CXTPCommandBars* pCommandBars = pFrame->m_pCommandBars;
    std::vector<CXTPToolBar*> bars;
    UINT ids[10];
    for (int b = 0; b < 6; ++b) {
        CXTPToolBar* pBar = pCommandBars->AddToolBar(L"Bench", b < 3 ? xtpBarTop : xtpBarBottom);
        for (int i = 0; i < 10; ++i)
            ids[i] = static_cast<UINT>(40000 + b * 10 + i);
        pBar->SetButtons(ids, 10);
        // Rows too long wrap: no bar may hide its buttons.
        pBar->SetFlags(pBar->GetFlags() & ~static_cast<DWORD>(xtpFlagHideWrap));
        bars.push_back(pBar);
    }
    // Three bars side by side in each dock bar.
    for (int b = 0; b < 6; ++b)
        pFrame->DropAt(bars[static_cast<size_t>(b)], b < 3 ? xtpBarTop : xtpBarBottom, (b % 3) * 300, 10);
    pFrame->UpdateWindow();
    Pump();
    const char* const kResize = "frame resize, 6 toolbars in 2 dock bars, wrapping: the frame's layout and the bars' painting";
    const char* const kDrag = "drag step of a toolbar between dock bars through the drag loop, with repaint";
    if (!testsupport::WindowCapture::WaitUntilShown(pFrame->GetSafeHwnd())) {
        benchreport::NotMeasured(kResize, "the display does not show the frame", 5, "ms");
        benchreport::NotMeasured(kDrag, "the display does not show the frame", 10, "ms");
        return 1;
    }

    auto resize = [&](int i) {
        pFrame->SetWindowPos(nullptr, 0, 0, i % 2 ? 1000 : 450, 500, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    double resizeSeen = testsupport::MedianMilliseconds(kRuns, resize, Pump);

    // The frame's own share of the same resize.
    MessageClock::Watch(pFrame->GetSafeHwnd(), WM_SIZE);
    for (int nPosition : {xtpBarTop, xtpBarBottom, xtpBarLeft, xtpBarRight})
        MessageClock::Watch(pFrame->Dock(nPosition)->GetSafeHwnd());
    for (CXTPToolBar* pBar : bars)
        MessageClock::Watch(pBar->GetSafeHwnd());
    double resizeOwn = MedianClocked(kRuns, resize, Pump);
    MessageClock::SetPart(MessageClock::kOnlyChosenMessages);
    double resizeOwnLayout = MedianClocked(kRuns, resize, Pump);
    MessageClock::SetPart(MessageClock::kOnlyWholeWindows);
    double resizeOwnPaint = MedianClocked(kRuns, resize, Pump);
    MessageClock::SetPart(MessageClock::kAll);

    auto layout = [&](int i) {
        pFrame->SetWindowPos(nullptr, 0, 0, i % 2 ? 1000 : 450, 500, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE
                                                                     | SWP_NOREDRAW);
    };
    double resizeBare = testsupport::MedianMilliseconds(kRuns, layout, [&] { pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); Pump(); });

    pFrame->SetWindowPos(nullptr, 0, 0, 450, 500, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Pump();
    double relayout = testsupport::MedianMilliseconds(kRuns, [&](int) { pFrame->RecalcLayout(); });

    // What the platform takes to resize a frame with nothing in it.
    auto* pEmpty = new CFrameWnd;
    pEmpty->Create(nullptr, L"Empty", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 500));
    double emptyResize = testsupport::MedianMilliseconds(kRuns, [&](int i) {
        pEmpty->SetWindowPos(nullptr, 0, 0, i % 2 ? 1000 : 450, 500, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        pEmpty->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }, Pump);
    pEmpty->DestroyWindow();

    auto measure = [&](int) {
        pFrame->Dock(xtpBarTop)->CalcDockingLayout(450, LM_HORZ | LM_HORZDOCK | LM_STRETCH, nullptr);
        pFrame->Dock(xtpBarBottom)->CalcDockingLayout(450, LM_HORZ | LM_HORZDOCK | LM_STRETCH, nullptr);
    };
    double measureBare = testsupport::MedianMilliseconds(kRuns, measure);

    // One drag step: the bar's centre moves over the other dock bar.
    pFrame->SetWindowPos(nullptr, 0, 0, 1000, 500, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    Pump();
    CXTPToolBar* pDragged = bars[0];
    auto dragStep = [&](int) {
        CRect rcBar;
        pDragged->GetWindowRect(&rcBar);
        CPoint ptStart = rcBar.CenterPoint();
        CRect rcTarget;
        CXTPDockBar* pTarget = pFrame->Dock(pDragged->GetPosition() == xtpBarTop ? xtpBarBottom : xtpBarTop);
        pTarget->GetWindowRect(&rcTarget);
        CPoint ptTarget(ptStart.x, rcTarget.CenterPoint().y);
        pFrame->PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptTarget.x, ptTarget.y));
        pFrame->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptTarget.x, ptTarget.y));
        pDragged->GetDragContext()->StartDrag(ptStart);
    };
    // One step first: it must take the bar to the other dock bar.
    const int nBefore = pDragged->GetPosition();
    dragStep(0);
    Pump();
    const bool bMoved = pDragged->GetPosition() != nBefore;
    double dragSeen = testsupport::MedianMilliseconds(kRuns, dragStep, Pump);

    auto redock = [&](int) {
        CXTPDockBar* pTarget = pFrame->Dock(pDragged->GetPosition() == xtpBarTop ? xtpBarBottom : xtpBarTop);
        CRect rcTarget;
        pTarget->GetWindowRect(&rcTarget);
        CRect rcBar;
        pDragged->GetWindowRect(&rcBar);
        rcBar.OffsetRect(0, rcTarget.CenterPoint().y - rcBar.CenterPoint().y);
        pCommandBars->DockCommandBar(pDragged, &rcBar, pTarget);
        pCommandBars->RecalcFrameLayout(FALSE);
    };
    double dragBare = testsupport::MedianMilliseconds(kRuns, redock, [&] { pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); Pump(); });

    // The window system's share of a step: a plain window of the bar's size moved between the
    // two dock bars' places, the frame repainted.
    double dragFloor = 0;
    {
        CRect rcBar, rcTop, rcBottom;
        pDragged->GetWindowRect(&rcBar);
        pFrame->Dock(xtpBarTop)->GetWindowRect(&rcTop);
        pFrame->Dock(xtpBarBottom)->GetWindowRect(&rcBottom);
        pFrame->ScreenToClient(&rcBar);
        pFrame->ScreenToClient(&rcTop);
        pFrame->ScreenToClient(&rcBottom);
        const testsupport::PlainWindow plain(pFrame->GetSafeHwnd(), rcBar);
        dragFloor = testsupport::MedianMilliseconds(kRuns, [&](int i) {
            ::SetWindowPos(plain.Handle(), HWND_TOP, rcBar.left, (i % 2 ? rcTop : rcBottom).top, 0, 0,
                           SWP_NOSIZE | SWP_NOACTIVATE);
            pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }, Pump);
    }

    benchreport::Figure(kResize, resizeOwn, "ms", 5);
    benchreport::Info("  of which the layout in WM_SIZE", "%.3f ms", resizeOwnLayout);
    benchreport::Info("  of which the dock bars and toolbars", "%.3f ms", resizeOwnPaint);
    benchreport::Info("  as seen, with the platform's resize of the window", "%.3f ms", resizeSeen);
    benchreport::Info("  bare: frame layout without repaint", "%.3f ms", resizeBare);
    benchreport::Info("  bare: frame layout at an unchanged size", "%.3f ms", relayout);
    benchreport::Info("  floor: resize of an empty frame, with repaint", "%.3f ms", emptyResize);
    benchreport::Info("  bare: both dock bars measured", "%.3f ms", measureBare);
    if (bMoved)
        benchreport::Figure(kDrag, dragSeen, "ms", 10);
    else
        benchreport::NotMeasured(kDrag, "the step did not move the bar", 10, "ms");
    benchreport::Info("  bare: re-dock and frame layout without repaint", "%.3f ms", dragBare);
    benchreport::Info("  floor: a plain window of the bar's size moved between the dock bars, frame repainted", "%.3f ms",
                      dragFloor);
    pFrame->DestroyWindow();
    return 0;
}
