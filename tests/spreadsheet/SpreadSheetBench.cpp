// Time to write rows of nine fields through CSpreadSheet into a CSV file and
// into a workbook, one AddRow per row as the export does. Run on demand:
//   spreadsheet_bench [output folder] [row counts...]   (default 10000 50000)
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "BenchReport.h"
#include "CSpreadSheet.h"

namespace {

// FILETIME counts 100-nanosecond units in two 32-bit halves; joined and divided by 1e7 they give
// seconds, so 25,000,000 units make 2.5 s.
double Seconds(const FILETIME& t)
{
    return static_cast<double>((ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
}

// Kernel plus user time of the whole process, so the ratio to wall time shows how much of a run
// waited on the disk.
double CpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}

// The one array is reused for every row, hence RemoveAll; the subject and body carry the row
// number so that no two rows have equal texts.
void FillRow(CStringArray& row, long n)
{
    row.RemoveAll();
    CString text;
    text.Format(L"Project review %ld", n);
    row.Add(text);
    row.Add(L"Anna Muller");
    row.Add(L"Anna Muller/Acme");
    row.Add(L"Bob Stone, Carla Diaz, Dan O'Neill");
    row.Add(L"Room 4, second floor");
    row.Add(L"01.02.2024 10:00:00");
    row.Add(L"01.02.2024 11:00:00");
    row.Add(L"agenda.doc, minutes.pdf");
    text.Format(L"Body of entry %ld: we go through the \"open points\", the plan for the next quarter, "
                L"the budget and the staffing; please bring your notes.",
                n);
    row.Add(text);
}

void FillHeaders(CStringArray& headers)
{
    for (LPCWSTR name : {L"Subject", L"From", L"From Email", L"Send To", L"Location", L"Start Date", L"End Date",
                         L"Attachment", L"Body"})
        headers.Add(name);
}

void Measure(const CString& folder, LPCWSTR extension, long rows, double& tenThousand)
{
    CString path;
    path.Format(L"%s\\bench-%ld%s", folder.GetString(), rows, extension);
    // The writer appends to a file it finds, so the previous run's output is removed to time a new
    // file each run.
    DeleteFileW(path);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    const double cpuStart = CpuSeconds();
    QueryPerformanceCounter(&start);
    bool ok = true;
    {
        const bool excel = wcscmp(extension, L".xls") == 0;
        // A workbook takes a sheet name, a CSV file its separator.
        CSpreadSheet sheet(path, excel ? L"Calendar" : L",");
        CStringArray row, headers;
        FillHeaders(headers);
        for (long n = 1; n <= rows; ++n) {
            FillRow(row, n);
            // A new workbook refuses its first row until it has the header row; then the headers
            // go in and the row is added again.
            if (!sheet.AddRow(row)) {
                sheet.AddHeaders(headers);
                sheet.AddRow(row);
            }
        }
        ok = sheet.Commit();
        if (!ok)
            std::fprintf(stderr, "commit failed: %ls\n", sheet.GetLastError().GetString());
    }
    // Taken after the block closes, so the writer's destructor, closing the file, is inside the
    // time.
    QueryPerformanceCounter(&end);
    const double wall = double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path, GetFileExInfoStandard, &data);
    const bool excel = wcscmp(extension, L".xls") == 0;
    char measure[128];
    std::snprintf(measure, sizeof(measure), "spreadsheet: %ld rows of nine fields to %s", rows, excel ? "a workbook" : "CSV");
    // 10,000 rows have their goal; larger counts are judged by their ratio to it.
    const double goal = excel ? 3 : 1;
    // A failed commit or an empty file gives no figure; only 10,000 rows are held to the goal.
    if (!ok || data.nFileSizeLow == 0)
        benchreport::NotMeasured(measure, "the file was not saved", goal, "s");
    else if (rows == 10000)
        benchreport::Figure(measure, wall, "s", goal);
    else
        benchreport::Info(measure, "%.3f s", wall);
    // tenThousand holds the 10,000-row time of this extension, so the ratio needs 10,000 before
    // the larger count in the list; for 50,000 rows the ratio's goal is 6.0 * 50000 / 50000 = 6x.
    if (ok && rows == 10000)
        tenThousand = wall;
    else if (ok && rows > 10000 && tenThousand > 0) {
        std::snprintf(measure, sizeof(measure), "spreadsheet: %ld rows against 10,000 to %s, time ratio", rows,
                      excel ? "a workbook" : "CSV");
        benchreport::Figure(measure, wall / tenThousand, "x", 6.0 * rows / 50000);
    }
    benchreport::Info("  CPU time, file", "%.3f s, %lu bytes", CpuSeconds() - cpuStart, data.nFileSizeLow);
}

} // namespace

int main(int argc, char** argv)
{
    WCHAR temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    CString folder = argc > 1 ? CString(argv[1]) : CString(temp);
    // The path is built as folder + "\\bench-...", so a trailing backslash would double it.
    folder.TrimRight(L'\\');
    std::vector<long> counts;
    // A count that is not a number reads as 0 rows.
    for (int i = 2; i < argc; ++i)
        counts.push_back(std::atol(argv[i]));
    if (counts.empty())
        counts = {10000, 50000};
    for (LPCWSTR extension : {L".csv", L".xls"}) {
        // Reset per extension, so CSV times never judge workbook runs.
        double tenThousand = 0;
        for (long rows : counts)
            Measure(folder, extension, rows, tenThousand);
    }
    return 0;
}
