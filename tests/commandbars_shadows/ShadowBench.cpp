// Benchmark, run on demand: a menu of eight entries opened and closed with its
// shadow, as a user's click opens it (the popup placed, shown and painted,
// its strips made, placed, ramped and shown) and closes it (the strips and the
// popup window gone), for each kind of shadow: the system's (the drop-shadow
// setting switched on for the run, then put back), a theme's own, and the
// 2-pixel strips of a system without layered windows. Menu animation is off,
// so the time is the toolkit's own. Prints the median and slowest opening and
// the windows and GDI objects before and after (the framework wrappers' count
// of the test build: Wine's GetGuiResources answers 0). Beside them, the
// platform's floor: a popup with a shadow is three top-level windows, so the
// time of three plain ones made, shown, painted and destroyed. Without a
// display that shows the menu, nothing is measured.
//   shadow_bench [opens]   (default 100)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "GdiObjectCounter.h"
#include "MessagePump.h"
#include "ShadowTestSupport.h"
#include "WindowCapture.h"

// The application object the bars fall back to for the main window.
CWinApp theApp(L"ShadowBench");

namespace {

BOOL CALLBACK CountWindow(HWND hWnd, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    ::EnumChildWindows(hWnd, [](HWND, LPARAM count) {
        ++*reinterpret_cast<int*>(count);
        return TRUE;
    }, lParam);
    return TRUE;
}

struct Counts {
    int windows = 0;
    long wrappers = 0;
    DWORD gdi = 0;
    bool operator==(const Counts& other) const
    {
        return windows == other.windows && wrappers == other.wrappers && gdi == other.gdi;
    }
};

Counts CountNow()
{
    testsupport::PumpMessages();
    Counts counts;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&counts.windows));
    counts.wrappers = GdiObjectCounter::Held();
    counts.gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    return counts;
}

struct Timings {
    std::vector<double> times;
    void Add(const LARGE_INTEGER& start, const LARGE_INTEGER& end)
    {
        times.push_back(testsupport::ElapsedMilliseconds(start, end));
    }
    double Median() const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double Slowest() const { return *std::max_element(times.begin(), times.end()); }
};

// A menu of eight entries of the scene's bars.
CXTPPopupBar* NewMenu(ShadowScene& scene)
{
    scene.pCommandBars->GetCommandBarsOptions()->nAnimationType = xtpAnimateNone;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    for (int i = 0; i < 8; ++i) {
        CString strCaption;
        strCaption.Format(L"&Command %d\tCtrl+%d", i + 1, i + 1);
        pPopup->GetControls()->Add(xtpControlButton, static_cast<int>(ShadowSceneFrame::kFirstCommand) + i)
            ->SetCaption(strCaption);
    }
    return pPopup;
}

// Opens and closes the menu nOpens times; answers whether every opening took
// under 10 ms and nothing was left behind. The shadow's own share is timed
// apart: the menu opened without its shadow, then given it.
bool Run(const char* pszKind, ShadowScene& scene, int nOpens)
{
    CXTPPopupBar* pPopup = NewMenu(scene);
    // One opening first: window classes and fonts are made once per process.
    char measure[128];
    std::snprintf(measure, sizeof(measure), "menu of 8 entries opened, %s, slowest of %d", pszKind, nOpens);
    pPopup->Popup(40, 40, nullptr);
    const bool bShown = testsupport::WindowCapture::WaitUntilShown(pPopup->GetSafeHwnd());
    pPopup->EndTracking();
    if (!bShown) {
        pPopup->InternalRelease();
        benchreport::NotMeasured(measure, "the display does not show the menu", 10, "ms");
        return false;
    }
    const Counts before = CountNow();
    Timings openings, shares;
    size_t nStrips = 0;
    for (int i = 0; i < nOpens; ++i) {
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        pPopup->Popup(40, 40, nullptr);
        pPopup->UpdateWindow();
        ::QueryPerformanceCounter(&end);
        openings.Add(start, end);
        nStrips = std::max(nStrips, StripsOf(pPopup).size());
        pPopup->EndTracking();
        testsupport::PumpMessages();

        pPopup->EnableShadow(FALSE);
        pPopup->Popup(40, 40, nullptr);
        pPopup->UpdateWindow();
        ::QueryPerformanceCounter(&start);
        CXTPShadowManager::Instance().SetShadow(pPopup, CRect(0, 0, 0, 0));
        ::QueryPerformanceCounter(&end);
        shares.Add(start, end);
        pPopup->EnableShadow(TRUE);
        pPopup->EndTracking();
        testsupport::PumpMessages();
    }
    const Counts after = CountNow();
    pPopup->InternalRelease();

    const bool bStrips = nStrips == (std::strcmp(pszKind, "no shadow") ? 2u : 0u);
    if (!bStrips) {
        benchreport::NotMeasured(measure, "the menu did not get its shadow", 10, "ms");
        return false;
    }
    const bool bFast = benchreport::Figure(measure, openings.Slowest(), "ms", 10);
    benchreport::Info("  median opening", "%.2f ms", openings.Median());
    benchreport::Info("  the shadow's share (SetShadow), median and slowest", "%.2f and %.2f ms", shares.Median(),
                      shares.Slowest());
    char counts[160];
    std::snprintf(counts, sizeof(counts), "windows %d -> %d, wrapper GDI %ld -> %ld, system GDI %lu -> %lu",
                  before.windows, after.windows, before.wrappers, after.wrappers, before.gdi, after.gdi);
    benchreport::Check("  left behind by the openings", counts, "nothing", before == after);
    return bFast && before == after;
}

// Three plain top-level popups made, shown, painted and destroyed: what the
// platform alone takes for the windows of a menu with its shadow.
void ReportFloor(int nOpens)
{
    const double floor = testsupport::MedianMilliseconds(nOpens, [](int) {
        HWND windows[3];
        for (HWND& hWnd : windows) {
            hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, 40, 40, 160, 200,
                                     nullptr, nullptr, nullptr, nullptr);
            ::ShowWindow(hWnd, SW_SHOWNA);
            ::UpdateWindow(hWnd);
        }
        for (HWND hWnd : windows)
            ::DestroyWindow(hWnd);
    }, [] { testsupport::PumpMessages(); });
    benchreport::Info("floor: three plain popup windows made, shown, painted and destroyed (median)", "%.2f ms", floor);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int nOpens = argc > 1 ? std::max(1, _wtoi(argv[1])) : 100;
    bool bGood = true;
    {
        DropShadowSetting setting(FALSE);
        ShadowScene scene;
        bGood &= Run("no shadow", scene, nOpens);
    }
    {
        DropShadowSetting setting(TRUE);
        ShadowScene scene;
        bGood &= Run("system shadow (layered)", scene, nOpens);
    }
    {
        ShadowScene scene;
        scene.UsePaintManager(new ShadowTheme(TRUE));
        bGood &= Run("theme shadow (layered)", scene, nOpens);
    }
    {
        LayeredEntry withheld(nullptr);
        ShadowScene scene;
        scene.UsePaintManager(new ShadowTheme(TRUE));
        bGood &= Run("theme shadow (2-pixel strips)", scene, nOpens);
    }
    ReportFloor(nOpens);
    return bGood ? 0 : 1;
}
