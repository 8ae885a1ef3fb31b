// Benchmark, run on demand: a menu of eight entries opened and closed with its
// shadow, as a user's click opens it (the popup placed, shown and painted,
// its strips made, placed, ramped and shown) and closes it (the strips and the
// popup window gone), for each kind of shadow: the system's (the drop-shadow
// setting switched on for the run, then put back), a theme's own, and the
// 2-pixel strips of a system without layered windows. Menu animation is off,
// so the time is the toolkit's own. Prints the median and slowest opening and
// the windows and GDI objects before and after (the framework wrappers' count
// of the test build: Wine's GetGuiResources answers 0).
//   shadow_bench [opens]   (default 100)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchTimer.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "GdiObjectCounter.h"
#include "MessagePump.h"
#include "ShadowTestSupport.h"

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
    pPopup->Popup(40, 40, nullptr);
    pPopup->EndTracking();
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

    const bool bFast = openings.Slowest() < 10.0;
    std::printf("%s: %zu strips, %d openings, median %.2f ms, slowest %.2f ms: %s\n", pszKind, nStrips, nOpens,
                openings.Median(), openings.Slowest(), bFast ? "each under 10 ms" : "NOT ALL UNDER 10 ms");
    std::printf("  the shadow's share (SetShadow): median %.2f ms, slowest %.2f ms\n", shares.Median(),
                shares.Slowest());
    std::printf("  windows %d -> %d, wrapper GDI objects %ld -> %ld, system GDI objects %lu -> %lu: %s\n",
                before.windows, after.windows, before.wrappers, after.wrappers, before.gdi, after.gdi,
                before == after ? "unchanged" : "CHANGED");
    return bFast && before == after && nStrips == (std::strcmp(pszKind, "no shadow") ? 2u : 0u);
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
    return bGood ? 0 : 1;
}
