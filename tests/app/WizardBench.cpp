// Benchmark, run on demand: the wizard built in-process as the program builds it,
// driven as the user's road drives it.
//   - A step switch (WM_SELECT_STEP, as the frame's GoToStep sends it) until the
//     new step is painted, between step 1 and step 2 (which lists a small
//     database's folders and previews the first one after it has been painted).
//   - 100 step switches and 100 openings of the Save Options dialog: the GDI
//     objects the framework's wrappers hold (GdiObjectCounter, test build), the
//     process's GDI and USER objects as the system counts them, and the windows
//     of the process, before and after.
//   wizard_bench [switches]   (default 100)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CTesselEmlConverterGuiView.h"
#include "DialogAnswerer.h"
#include "GdiObjectCounter.h"
#include "InProcessWizard.h"
#include "MessagePump.h"
#include "PlainWindow.h"
#include "PleaseWaitDialog.h"
#include "SaveOptionsDialog.h"
#include "TestPaths.h"
#include "WindowCapture.h"
#include "WizardMessages.h"

namespace {

struct Counts {
    long wrappers = 0;   // GDI objects held by the framework's wrappers
    DWORD gdi = 0;       // the system's count of GDI objects
    DWORD user = 0;      // and of USER objects
    int windows = 0;

    bool operator==(const Counts& other) const
    {
        return wrappers == other.wrappers && gdi == other.gdi && user == other.user && windows == other.windows;
    }
};

BOOL CALLBACK CountChild(HWND, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND hWnd, LPARAM lParam)
{
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hWnd, &pid);
    if (pid == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(lParam);
        ::EnumChildWindows(hWnd, CountChild, lParam);
    }
    return TRUE;
}

Counts CountNow()
{
    Counts counts;
    counts.wrappers = GdiObjectCounter::Held();
    counts.gdi = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    counts.user = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    ::EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&counts.windows));
    return counts;
}

void PrintCounts(const char* what, const Counts& before, const Counts& after)
{
    char figure[200];
    std::snprintf(figure, sizeof(figure), "wrapper GDI %ld -> %ld, system GDI %lu -> %lu, USER %lu -> %lu, windows %d -> %d",
                  before.wrappers, after.wrappers, before.gdi, after.gdi, before.user, after.user, before.windows,
                  after.windows);
    benchreport::Check(what, figure, "unchanged", before == after);
}

std::string SmallDatabase()
{
    // A calendar folder of three entries in the Notes stand-in's text form.
    std::string text = "notesdb 1\nfolder ($Calendar) calendar\nentries 1 2 3\n\n";
    for (int id = 1; id <= 3; ++id)
        text += "note " + std::to_string(id) + "\nitem Subject text \"Meeting " + std::to_string(id)
                + "\"\nitem Location text \"Hall\"\nitem STARTDATETIME datetime 2026-03-16T08:00:00\n"
                  "item EndDateTime datetime 2026-03-16T09:00:00\nitem Body text \"Agenda\"\n";
    return text;
}

CTesselEmlConverterGuiView& MainView()
{
    return *static_cast<CTesselEmlConverterGuiView*>(InProcessWizard::Frame().GetMainView());
}

// Step 2's reading done and the wait dialog gone: the step at rest.
bool AtRest()
{
    PleaseWaitDialog* pWait = InProcessWizard::Frame().GetPleaseWaitDialog();
    return !InProcessWizard::Step().IsReading() && (pWait == nullptr || !pWait->IsWindowVisible());
}

// Shows the step and answers how long until it was painted.
double SwitchTo(int nStep)
{
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    MainView().SendMessage(WM_SELECT_STEP, static_cast<WPARAM>(nStep), 0);
    InProcessWizard::Frame().RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::QueryPerformanceCounter(&end);
    return testsupport::ElapsedMilliseconds(start, end);
}

void CancelSaveOptions(HWND, UINT, UINT_PTR nIDEvent, DWORD)
{
    HWND hDialog = testsupport::FindOwnDialog([](HWND hWnd) {
        wchar_t title[64] = {};
        ::GetWindowTextW(hWnd, title, 64);
        return std::wstring(title) == L"Save Options";
    });
    if (hDialog == nullptr)
        return;
    ::KillTimer(nullptr, nIDEvent);
    testsupport::PressDialogButton(hDialog, IDCANCEL);
}

struct Summary {
    std::vector<double> times;
    void Add(double ms) { times.push_back(ms); }
    void Print(const char* what, double goal) const
    {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        char measure[128];
        std::snprintf(measure, sizeof(measure), "%s, slowest of %zu", what, sorted.size());
        if (goal > 0)
            benchreport::Figure(measure, sorted.back(), "ms", goal);
        else
            benchreport::Info(measure, "%.1f ms", sorted.back());
        std::snprintf(measure, sizeof(measure), "  %s, median", what);
        benchreport::Info(measure, "%.1f ms", sorted[sorted.size() / 2]);
    }
    double Slowest() const { return *std::max_element(times.begin(), times.end()); }
};

// The platform's share of a switch: a plain window of the view's size, over it, shown and
// painted by the system alone (a static control), then hidden again outside the timing.
Summary PlainWindowFloor(int rounds)
{
    RECT rc;
    ::GetClientRect(MainView().GetSafeHwnd(), &rc);
    const testsupport::PlainWindow plain(MainView().GetSafeHwnd(), rc, false);
    Summary floor;
    for (int i = 0; plain.Handle() != nullptr && i < rounds; ++i) {
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        ::ShowWindow(plain.Handle(), SW_SHOWNOACTIVATE);
        ::RedrawWindow(plain.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::QueryPerformanceCounter(&end);
        floor.Add(testsupport::ElapsedMilliseconds(start, end));
        ::ShowWindow(plain.Handle(), SW_HIDE);
        InProcessWizard::Frame().RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    return floor;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int switches = argc > 1 ? std::max(2, _wtoi(argv[1])) : 100;
    const std::wstring database = testsupport::TestOutputPath(L"wizard_bench.nsf");
    if (FILE* file = _wfopen(database.c_str(), L"wb")) {
        const std::string text = SmallDatabase();
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    if (!InProcessWizard::Start(L"Orbalin Wizard Bench " + std::to_wstring(::GetCurrentProcessId()))) {
        benchreport::NotMeasured("step switches until painted", "the wizard did not start", 100, "ms");
        return 1;
    }
    if (!testsupport::WindowCapture::WaitUntilShown(InProcessWizard::Frame().GetSafeHwnd())) {
        benchreport::NotMeasured("step switches until painted", "the display does not show the wizard", 100, "ms");
        return 1;
    }
    SettingsRecord& settings = InProcessWizard::Frame().GetSettings();
    settings.m_nMode = SettingsRecord::ModeSingle;
    settings.m_strDatabasePath = database.c_str();

    // One round first: fonts, images and caches made on first use stay.
    SwitchTo(1);
    InProcessWizard::WaitUntil(AtRest);
    SwitchTo(0);
    testsupport::PumpMessages(200);

    Summary toStep2, toStep1;
    const Counts beforeSwitches = CountNow();
    for (int i = 0; i < switches; ++i) {
        const int nStep = i % 2 == 0 ? 1 : 0;
        (nStep == 1 ? toStep2 : toStep1).Add(SwitchTo(nStep));
        if (!InProcessWizard::WaitUntil(AtRest)) {
            benchreport::NotMeasured("step switches until painted", "step 2 did not come to rest", 100, "ms");
            return 1;
        }
    }
    if (switches % 2 != 0)
        SwitchTo(0);
    testsupport::PumpMessages(200);
    const Counts afterSwitches = CountNow();

    Summary options;
    const Counts beforeOptions = CountNow();
    for (int i = 0; i < 100; ++i) {
        ::SetTimer(nullptr, 0, 1, CancelSaveOptions);
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        SaveOptionsDialog::AskInto(settings, &InProcessWizard::Frame());
        ::QueryPerformanceCounter(&end);
        options.Add(testsupport::ElapsedMilliseconds(start, end));
    }
    testsupport::PumpMessages(200);
    const Counts afterOptions = CountNow();

    const Summary floor = PlainWindowFloor(50);

    toStep2.Print("wizard: switch to step 2 until painted", 100);
    toStep1.Print("wizard: switch to step 1 until painted", 100);
    if (!floor.times.empty())
        floor.Print("  floor: a plain window of the step's size shown and painted", 0);
    options.Print("wizard: Save Options opened, shown and cancelled", 0);
    PrintCounts("wizard: objects around the step switches", beforeSwitches, afterSwitches);
    PrintCounts("wizard: objects around 100 Save Options openings", beforeOptions, afterOptions);
    const bool met = std::max(toStep2.Slowest(), toStep1.Slowest()) < 100.0 && beforeSwitches == afterSwitches
                     && beforeOptions == afterOptions;
    InProcessWizard::Stop();
    ::DeleteFileW(database.c_str());
    return met ? 0 : 2;
}
