// Times each step of a dialog-bar border drag through the bar's own drag
// loop, as a user's mouse drives it: the loop takes a mouse move, the bar
// takes its new client size, the frame lays its dock bars out again, and the
// windows repaint before the next move is taken. A bar docked at the top is
// made taller by its bottom border, a floating one larger by its bottom-right
// corner. A step is the time from taking one move to taking the next (the
// release after the last). Prints the median, the 95th percentile and the
// worst step in milliseconds; the goal is under 16 ms (one frame at 60 Hz).
//
// It first checks what the figures stand for: the frame and the bars show,
// and every step reached the bar (its final client size is the one asked for).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPBarDragContext.h"
#include "CXTPDialogBar.h"
#include "DockTestFrame.h"
#include "MessagePump.h"
#include "WindowCapture.h"

namespace {

CWinApp theApp(L"DialogBarBench");

constexpr int kSteps = 120;
constexpr int kStepPixels = 2;

// When the loop takes each mouse move of the bar, and the release.
class StepClock {
public:
    explicit StepClock(HWND hBar) : m_hBar(hBar)
    {
        s_pClock = this;
        m_hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &StepClock::Hook, nullptr, ::GetCurrentThreadId());
    }
    ~StepClock()
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pClock = nullptr;
    }
    bool IsHooked() const { return m_hHook != nullptr; }
    // The time from each move taken to the next message of the drag taken.
    std::vector<double> Steps() const
    {
        std::vector<double> steps;
        for (std::size_t i = 1; i < m_taken.size(); ++i)
            steps.push_back(testsupport::ElapsedMilliseconds(m_taken[i - 1], m_taken[i]));
        return steps;
    }

private:
    static LRESULT CALLBACK Hook(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const MSG*>(lParam);
        if (nCode == HC_ACTION && wParam == PM_REMOVE && s_pClock != nullptr && pMsg->hwnd == s_pClock->m_hBar &&
            (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONUP)) {
            LARGE_INTEGER now;
            ::QueryPerformanceCounter(&now);
            s_pClock->m_taken.push_back(now);
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }

    static inline StepClock* s_pClock = nullptr;
    HWND m_hBar;
    HHOOK m_hHook = nullptr;
    std::vector<LARGE_INTEGER> m_taken;
};

CXTPDialogBar* AddDialogBar(DockTestFrame* pFrame, int nPosition)
{
    auto* pBar = static_cast<CXTPDialogBar*>(
        pFrame->m_pCommandBars->AddToolBar(L"Outline", nPosition, RUNTIME_CLASS(CXTPDialogBar)));
    if (pBar == nullptr)
        return nullptr;
    HWND hList = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT,
                                   0, 0, 10, 10, pBar->GetSafeHwnd(), nullptr, nullptr, nullptr);
    for (int i = 0; i < 40; ++i)
        ::SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"An entry of the list"));
    pBar->SetChild(hList);
    return pBar;
}

// Drags the border nHitTest of the bar by kSteps moves of (dx, dy) through
// its drag loop; answers the steps' times, none when the loop did not run.
std::vector<double> DragBorder(CXTPDialogBar* pBar, UINT nHitTest, int dx, int dy)
{
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    const CPoint ptStart(nHitTest == HTBOTTOM ? rcBar.CenterPoint().x : rcBar.right - 1, rcBar.bottom - 1);
    for (int i = 1; i <= kSteps; ++i) {
        CPoint pt(ptStart.x + i * dx, ptStart.y + i * dy);
        pBar->ScreenToClient(&pt);
        pBar->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    }
    pBar->PostMessage(WM_LBUTTONUP, 0, 0);
    StepClock clock(pBar->GetSafeHwnd());
    if (!clock.IsHooked())
        return {};
    pBar->GetDragContext()->StartResize(nHitTest, ptStart);
    return clock.Steps();
}

bool Report(const char* pszWhat, std::vector<double> steps, CSize szClient, CSize szExpected)
{
    char measure[160];
    std::snprintf(measure, sizeof(measure), "dialog bar, %s: a step of %d px with the frame's layout and repaint (median of %d)",
                  pszWhat, kStepPixels, kSteps);
    if (static_cast<int>(steps.size()) != kSteps || szClient != szExpected) {
        benchreport::NotMeasured(measure, "the drag did not run as asked", 16, "ms");
        return false;
    }
    std::sort(steps.begin(), steps.end());
    const bool bMet = benchreport::Figure(measure, steps[steps.size() / 2], "ms", 16);
    benchreport::Info("  95th percentile and worst step", "%.3f and %.3f ms", steps[steps.size() * 95 / 100], steps.back());
    return bMet;
}

} // namespace

int main()
{
    DockTestFrame* pFrame = DockTestFrame::Make(1000, 700);
    CXTPDialogBar* pDocked = AddDialogBar(pFrame, xtpBarTop);
    CXTPDialogBar* pFloating = AddDialogBar(pFrame, xtpBarFloating);
    if (pDocked == nullptr || pFloating == nullptr) {
        benchreport::NotMeasured("dialog bar border drag steps", "the dialog bars could not be made", 16, "ms");
        return 1;
    }
    pFloating->SetWindowPos(nullptr, 600, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pFloating->OnRecalcLayout();
    pFrame->RecalcLayout();
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpMessages();
    for (CWnd* pWnd : {static_cast<CWnd*>(pFrame), static_cast<CWnd*>(pDocked), static_cast<CWnd*>(pFloating)}) {
        if (!testsupport::WindowCapture::WaitUntilShown(pWnd->GetSafeHwnd())) {
            benchreport::NotMeasured("dialog bar border drag steps", "the display does not show the frame and its bars", 16, "ms");
            return 1;
        }
    }

    const CSize szDocked = pDocked->GetDockingClientSize();
    const std::vector<double> docked = DragBorder(pDocked, HTBOTTOM, 0, kStepPixels);
    const bool bDocked = Report("docked bar, bottom border down", docked, pDocked->GetDockingClientSize(),
                                CSize(szDocked.cx, szDocked.cy + kSteps * kStepPixels));
    const CSize szFloating = pFloating->GetFloatingClientSize();
    const std::vector<double> floating = DragBorder(pFloating, HTBOTTOMRIGHT, kStepPixels, kStepPixels);
    const bool bFloating = Report("floating bar, bottom-right corner out", floating,
                                  pFloating->GetFloatingClientSize(),
                                  CSize(szFloating.cx + kSteps * kStepPixels, szFloating.cy + kSteps * kStepPixels));

    // The bar's share alone: its resize and the frame's layout, the repaint
    // left to between the runs.
    CRect rcDocked;
    pDocked->GetWindowRect(&rcDocked);
    const double bare = testsupport::MedianMilliseconds(
        101,
        [&](int i) {
            CRect rc = rcDocked;
            rc.bottom += i % 2 ? kStepPixels : 0;
            pDocked->Resize(rc, HTBOTTOM);
        },
        [&] {
            pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
            testsupport::PumpMessages();
        });
    if (bDocked)
        benchreport::Info("  bare: a docked bar's resize with the frame's layout, without repaint (median)", "%.3f ms", bare);
    pFrame->DestroyWindow();
    return bDocked && bFloating ? 0 : 1;
}
