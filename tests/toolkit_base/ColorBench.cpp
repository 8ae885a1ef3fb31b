// Start-up and refresh costs of the colour manager and the look data, run on
// demand: the first (cold) construction of each as the program makes it, the
// median of further constructions, the median of 1,000 RefreshColors, and how
// many refreshes the start-up runs before a main window exists. Times are in
// milliseconds.
#include <windows.h>

#include <cstdio>
#include <functional>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPColorManager.h"
#include "ToolkitLookData.h"

namespace {

double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return 1000.0 * static_cast<double>(counter.QuadPart) / frequency;
}

double Once(const std::function<void()>& work)
{
    const double start = Now();
    work();
    return Now() - start;
}

int g_refreshes = 0;

// Counts refreshes by their read of the first system colour, and reads the system.
COLORREF CountingSource(int index)
{
    g_refreshes += index == 1;
    return ::GetSysColor(index);
}

} // namespace

int main()
{
    // As at the program's start: the colour manager comes first (the look data's
    // colour work asks for it), then the look data, with no main window yet.
    const double managerFirst = Once([] { GetColorManager(); });
    GetColorManager()->SetSystemColorSource(&CountingSource);
    g_refreshes = 1;  // the construction's own refresh
    const double lookFirst = Once([] { ToolkitLookData(); });
    const int refreshesAtStart = g_refreshes;
    // Each further call before a main window exists refreshes again.
    for (int i = 0; i < 10; ++i)
        RefreshColorsIfStale();
    const int refreshesAfterTenCalls = g_refreshes;
    GetColorManager()->SetSystemColorSource(nullptr);

    const double managerMedian = testsupport::MedianMilliseconds(100, [](int) { CXTPColorManager manager; });
    const double lookMedian = testsupport::MedianMilliseconds(100, [](int) { class ToolkitLookData look; });
    const double refreshMedian = testsupport::MedianMilliseconds(1000, [](int) { GetColorManager()->RefreshColors(); });

    benchreport::Figure("colour manager and look data built at start-up", managerFirst + lookFirst, "ms", 100);
    benchreport::Info("colour manager, then look data, first construction", "%.3f + %.3f ms", managerFirst, lookFirst);
    benchreport::Info("colour manager, then look data, median of 100", "%.3f + %.3f ms", managerMedian, lookMedian);
    benchreport::Figure("RefreshColors, median of 1,000", refreshMedian, "ms", 1);
    benchreport::Info("colour refreshes before a main window exists", "%d at start-up, %d after ten more calls",
                      refreshesAtStart, refreshesAfterTenCalls);
    return 0;
}
