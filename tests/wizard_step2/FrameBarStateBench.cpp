// Benchmark, run on demand: saving and loading the bar state of Orbalin's own
// frame (built in-process as the program builds it: menu bar, Standard toolbar,
// status bar, theme 3), as its close and its start do. Goal: under 50 ms each.
//   frame_bar_state_bench
#include <cstdio>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPCommandBars.h"
#include "CXTPShortcutManager.h"
#include "InProcessWizard.h"

int wmain()
{
    if (!InProcessWizard::Start(L"Orbalin Bar State Bench " + std::to_wstring(::GetCurrentProcessId()))) {
        benchreport::NotMeasured("Orbalin's options, bar state and shortcuts saved (median of 21)", "the frame was not made", 50, "ms");
        benchreport::NotMeasured("the same loaded and the frame laid out again (median of 21)", "the frame was not made", 50, "ms");
        return 1;
    }
    CXTPCommandBars* pBars = InProcessWizard::Frame().GetCommandBars();
    const wchar_t* section = L"CommandBars";
    const double save = testsupport::MedianMilliseconds(21, [&](int) {
        pBars->SaveOptions(section);
        pBars->SaveBarState(section, TRUE);
        pBars->GetShortcutManager()->SaveShortcuts(section);
    });
    const double load = testsupport::MedianMilliseconds(21, [&](int) {
        pBars->LoadOptions(section);
        pBars->LoadBarState(section, FALSE);
        pBars->GetShortcutManager()->LoadShortcuts(section);
        InProcessWizard::Frame().RecalcLayout();
        InProcessWizard::Frame().UpdateWindow();
    });
    const int nBars = pBars->GetCount();
    benchreport::Figure("Orbalin's options, bar state and shortcuts saved (median of 21)", save, "ms", 50);
    if (nBars < 2)
        benchreport::NotMeasured("the same loaded and the frame laid out again (median of 21)", "bars were lost on loading", 50, "ms");
    else
        benchreport::Figure("the same loaded and the frame laid out again (median of 21)", load, "ms", 50);
    InProcessWizard::Stop();
    return 0;
}
