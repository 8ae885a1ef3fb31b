// Benchmark, run on demand: saving and loading the bar state of Orbalin's own
// frame (built in-process as the program builds it: menu bar, Standard toolbar,
// status bar, theme 3), as its close and its start do. Goal: under 50 ms each.
//   frame_bar_state_bench
#include <cstdio>

#include "BenchTimer.h"
#include "CXTPCommandBars.h"
#include "CXTPShortcutManager.h"
#include "InProcessWizard.h"

int wmain()
{
    if (!InProcessWizard::Start(L"Orbalin Bar State Bench " + std::to_wstring(::GetCurrentProcessId()))) {
        std::fprintf(stderr, "the frame was not made\n");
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
    std::printf("save options, bar state and shortcuts: %.2f ms (median of 21; goal 50)\n", save);
    std::printf("load them and lay the frame out again: %.2f ms (median of 21; goal 50)\n", load);
    InProcessWizard::Stop();
    return 0;
}
