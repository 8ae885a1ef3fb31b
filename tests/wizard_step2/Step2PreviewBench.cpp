// Benchmark, run on demand: how long step 2 takes to fill its grid with a large
// folder after a click in the tree, against the same folder read into the same grid
// on a worker with nothing of the step around it (five runs of each in turn; the
// medians and their ratio), and how responsive the window stays meanwhile (the
// longest wait of a message posted to the user-interface thread every 10 ms).
//   step2_preview_bench [database.nsf]   (default: the test output folder's bench5000.nsf,
//   written by: notesdb_generate --entries 5000 --body-size 500 --attachment-size 1500 --seed 3)
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchReport.h"
#include "InProcessWizard.h"
#include "WindowCapture.h"

namespace {

constexpr UINT WM_PROBE = WM_APP + 7;
LARGE_INTEGER g_frequency;
std::atomic<LONGLONG> g_longestWait{0};
std::atomic<int> g_probes{0};
std::atomic<bool> g_filling{false};

double Milliseconds(LONGLONG ticks)
{
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(g_frequency.QuadPart);
}

LONGLONG Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

std::atomic<int> g_entriesWanted{0};

// On the user-interface thread: the last entry is in the grid.
bool GridFull()
{
    const int entries = g_entriesWanted.load();
    const int rows = 2 * ((entries + 4) / 5);
    CGridCtrl& grid = InProcessWizard::Step().GetGridPanel().GetGrid();
    return entries > 0 && grid.RowCount() >= rows && !grid.CellTextAt(rows - 1, (entries - 1) % 5).IsEmpty();
}

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PROBE) {
        const LONGLONG waited = Now() - static_cast<LONGLONG>(lParam);
        // A probe that finds the grid full waited for the step's closing work
        // (hiding the wait dialog), not for the fill.
        if (g_filling.load() && GridFull())
            g_filling.store(false);
        if (g_filling.load() && waited > g_longestWait.load())
            g_longestWait.store(waited);
        ++g_probes;
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// Counts the entries the reader hands over, without any window.
class CountingGrid : public ICalendarGrid {
public:
    void AddField(int, const CString&, int, const CString&) override { ++entries; }
    int entries = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int EntriesInGrid()
{
    CGridCtrl& grid = InProcessWizard::Step().GetGridPanel().GetGrid();
    int entries = 0;
    for (int row = 1; row < grid.RowCount(); row += 2)
        for (int col = 0; col < grid.ColumnCount(); ++col)
            entries += grid.CellTextAt(row, col).IsEmpty() ? 0 : 1;
    return entries;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    ::QueryPerformanceFrequency(&g_frequency);
    const std::wstring database = argc > 1 ? argv[1] : InProcessWizard::OutputFolder() + L"\\bench5000.nsf";
    const char* const kMeasure = "step 2: the grid filled with a folder of 5,000 entries after the click";
    if (!InProcessWizard::Start(L"Orbalin Step2 Bench " + std::to_wstring(::GetCurrentProcessId()))) {
        benchreport::NotMeasured(kMeasure, "the wizard did not start", 2000, "ms");
        return 1;
    }
    if (!testsupport::WindowCapture::WaitUntilShown(InProcessWizard::Frame().GetSafeHwnd())) {
        benchreport::NotMeasured(kMeasure, "the display does not show the wizard", 2000, "ms");
        InProcessWizard::Stop();
        return 1;
    }
    if (!InProcessWizard::PreviewDatabase(database)) {
        benchreport::NotMeasured(kMeasure, "the database was not listed", 2000, "ms");
        InProcessWizard::Stop();
        return 1;
    }
    // The reader alone, on a worker as step 2 runs it, for comparison.
    CountingGrid counting;
    LONGLONG readingAlone = 0;
    for (int shown = 0; shown < 2; ++shown) {
        const LONGLONG showStart = Now();
        if (shown) InProcessWizard::Frame().ShowPleaseWait(L"");
        if (shown) benchreport::Info("  showing the wait dialog", "%.0f ms", Milliseconds(Now() - showStart));
        counting.entries = 0;
        CWorkerThread reader;
        reader.Start([&] {
            LNNotesSession session;
            session.InitThread();
            const LONGLONG begin = Now();
            InProcessWizard::Frame().PreviewFolder(&counting, L"($Calendar)\\");
            readingAlone = Now() - begin;
            session.TermThread();
            return 0u;
        });
        reader.Join();
        const LONGLONG hideStart = Now();
        if (shown) InProcessWizard::Frame().HidePleaseWait();
        if (shown) benchreport::Info("  hiding the wait dialog", "%.0f ms", Milliseconds(Now() - hideStart));
        benchreport::Info(shown ? "  bare reading, wait dialog shown" : "  bare reading, wait dialog hidden", "%d entries in %.0f ms",
                          counting.entries, Milliseconds(readingAlone));
    }

    WNDCLASSW wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Step2BenchProbe";
    ::RegisterClassW(&wc);
    HWND probe = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    g_entriesWanted.store(counting.entries);

    // In turn, kRuns times: the folder read into the grid on a worker with nothing of the
    // step around it (the base of the ratio: until every entry is in the grid), and the
    // click in the tree, with a message posted to the window's thread every 10 ms meanwhile.
    constexpr int kRuns = 5;
    CalendarGridPanel& panel = InProcessWizard::Step().GetGridPanel();
    std::vector<double> onWorker, filled, ready, handled;
    bool allInGrid = true, allFilled = true, allEnded = true;
    for (int run = 0; run < kRuns; ++run) {
        panel.Reset();
        const LONGLONG begin = Now();
        CWorkerThread reader;
        reader.Start([&] {
            LNNotesSession session;
            session.InitThread();
            InProcessWizard::Frame().PreviewFolder(&panel, L"($Calendar)\\");
            session.TermThread();
            return 0u;
        });
        reader.Join();
        panel.EndFill();
        onWorker.push_back(Milliseconds(Now() - begin));
        allInGrid = allInGrid && EntriesInGrid() == counting.entries;

        std::atomic<bool> probing{true};
        std::thread poster([&] {
            while (probing.load()) {
                ::PostMessageW(probe, WM_PROBE, 0, static_cast<LPARAM>(Now()));
                ::Sleep(10);
            }
        });
        const LONGLONG start = Now();
        g_filling.store(true);
        InProcessWizard::ClickTreeLabel(InProcessWizard::FindFolder({L"($Calendar)"}));
        handled.push_back(Milliseconds(Now() - start));
        // Filled: the last entry is in the grid. Ended: the step is ready again.
        const bool full = InProcessWizard::WaitUntil(GridFull, 600000);
        filled.push_back(Milliseconds(Now() - start));
        g_filling.store(false);
        const bool ended = InProcessWizard::WaitForReading(600000);
        ready.push_back(Milliseconds(Now() - start));
        probing.store(false);
        poster.join();
        allFilled = allFilled && full && EntriesInGrid() == counting.entries;
        allEnded = allEnded && ended;
        if (!allFilled || !allEnded)
            break;
    }

    const char* const kRatio = "step 2: the grid filled after the click against the reading into the grid on a worker, time ratio";
    if (counting.entries < 5000) {
        benchreport::NotMeasured(kMeasure, "the folder holds fewer than 5,000 entries", 2000, "ms");
        benchreport::NotMeasured(kRatio, "the folder holds fewer than 5,000 entries", 1.3, "x");
    } else if (!allFilled || !allEnded) {
        benchreport::NotMeasured(kMeasure, allFilled ? "the step did not end" : "the grid was never filled", 2000, "ms");
        benchreport::NotMeasured(kRatio, allFilled ? "the step did not end" : "the grid was never filled", 1.3, "x");
    } else {
        char measure[160];
        std::snprintf(measure, sizeof(measure), "%s (median of %d runs)", kMeasure, kRuns);
        benchreport::Figure(measure, Median(filled), "ms", 2000);
        benchreport::Info("  click handled after, step ready after (medians)", "%.0f ms, %.0f ms", Median(handled), Median(ready));
        benchreport::Info("  entries in the grid", "%d", EntriesInGrid());
        if (allInGrid) {
            benchreport::Info("  reading into the grid on a worker (median)", "%.0f ms", Median(onWorker));
            benchreport::Figure(kRatio, Median(filled) / Median(onWorker), "x", 1.3);
        } else {
            benchreport::NotMeasured(kRatio, "the reading on a worker left entries out of the grid", 1.3, "x");
        }
    }
    benchreport::Info("  longest wait of a message posted every 10 ms while the grid filled", "%.1f ms (%d probes)",
                      Milliseconds(g_longestWait.load()), g_probes.load());
    ::DestroyWindow(probe);
    InProcessWizard::Stop();
    return allEnded ? 0 : 1;
}
