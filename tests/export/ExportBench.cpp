// export_bench [--rtf] [--wizard-only] [--pst-only] [OUTPUT_FOLDER]: generates a mail database of 10,000 calendar
// entries (2 KB bodies, one in ten with one or two attachments of about 50 KB) and
// saves its calendar as a save does: scan, then the export controller through the
// engine facade into a CSV file and into a new PST (Redemption stand-in). The Notes
// side is timed on its own by the same entry loop writing into no target; the writing
// share of an export is its entry loop's time less that. --rtf reads bodies as RTF
// (body text type 2). Prints wall times and the peak memory.
// Then (alone with --wizard-only) the wizard's road as a user runs it, for each target (CSV, workbook, PST;
// PST alone with --pst-only, for tracing): a
// fresh scan, the save thread with OLE, every calendar folder of the database (one
// sheet writer per folder), bodies read as rich text, and the step-3 page's progress
// bars (the program's own) on a shown window whose thread runs a message loop. The two
// sheet roads run three times each, in turn with the same road into no file, and each is
// set against that floor as a ratio of medians.
// Run it like the export tests: the stand-in Notes client directory on PATH, the
// Redemption stand-in registered and the ODBC stand-in beside the program
// (WINEDLLOVERRIDES=odbc32=n,b).
// After each PST road it counts the entries saved and runs the same entries' system calls
// alone, with no Notes reading and no PST encoding: the floor this platform sets to the road.
// A road whose file was not saved, or whose bars the display does not show, gives no figure.
// --writers-only runs just the sheet writers alone, on the files an earlier run's sheet roads left
// in the folder (to compare builds back to back).
// Last, the sheet writer alone with 300 rows whose body is longer than a workbook cell record
// holds, into a new workbook, into one of 11,000 rows and into CSV.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AfxOle.h"
#include "BenchReport.h"
#include "CEngineFacade.h"
#include "CSpreadSheet.h"
#include "CWorkerThread.h"
#include "ProgressBar.h"
#include "PstStore.h"
#include "PstTemplateResource.h"
#include "WindowCapture.h"
#include "notesdb/tools/MailGenerator.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kEntries = 10000;
const wchar_t* const kCalendar = L"($Calendar)\\";

class TemplateWriter : public IPstTemplateWriter {
public:
    void ExtractPstTemplate(const CString& path, UINT resourceId) override {
        PstTemplateResource::Extract(GetModuleHandleW(nullptr), path, resourceId);
    }
};

double Seconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

void PrintPeakMemory(const char* after) {
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    char measure[96];
    std::snprintf(measure, sizeof(measure), "  peak memory after %s", after);
    benchreport::Info(measure, "working set %.1f MB, private bytes %.1f MB", memory.PeakWorkingSetSize / 1048576.0,
                      memory.PeakPagefileUsage / 1048576.0);
}

size_t MessagesIn(const pst::PstStore& store, uint32_t folder);

// The save thread's part: every Notes and Redemption call on one worker thread with
// its own Notes thread context, as the save step runs it.
void PlatformFloor(const fs::path& folder, size_t entries);

int Run(const fs::path& folder, const CString& database, bool rtf) {
    CNotesReader reader;
    if (!reader.Init()) {
        std::fwprintf(stderr, L"%ls\n", reader.GetLastError().GetString());
        return 1;
    }
    reader.m_nBodyTextType = rtf ? 2 : 0;
    TemplateWriter templates;
    CEngineFacade facade(reader, &templates);
    LNNotesSession thread;
    thread.InitThread();
    AfxOleInit();

    // Each phase starts, as a save does, with a scan that opens the database afresh, so
    // that no phase finds what an earlier one loaded.
    CStringArray folders;
    const auto scan = [&] {
        const auto from = Clock::now();
        folders.RemoveAll();
        if (!facade.ScanCurrentDatabase(database, L"", folders, 1, nullptr)) {
            std::fwprintf(stderr, L"scan failed: %ls\n", reader.GetLastError().GetString());
            std::exit(1);
        }
        return Seconds(from, Clock::now());
    };

    // The Notes side alone, for each road: its entry loop with no target behind it. The
    // sheet road reads the items and the body; the PST road also detaches every
    // attachment to the temporary directory.
    const double firstScan = scan();
    benchreport::Info("export: scan", "%.2f s (%d folders)", firstScan, static_cast<int>(folders.GetSize()));
    auto from = Clock::now();
    facade.ExportOneFolder(kCalendar, 1, nullptr);
    const double sheetRead = Seconds(from, Clock::now());
    scan();
    from = Clock::now();
    CRdoFolder nowhere;
    reader.ExportFolder(kCalendar, nowhere, 0, nullptr);
    const double pstRead = Seconds(from, Clock::now());
    benchreport::Info("export: Notes reading alone, sheet and PST roads", "%.2f and %.2f s", sheetRead, pstRead);
    PrintPeakMemory("reading");

    const fs::path csv = folder / "bench.csv";
    fs::remove(csv);
    const double csvScan = scan();
    from = Clock::now();
    {
        CSpreadSheet sheet(csv.wstring().c_str(), L",");
        facade.ExportOneFolder(kCalendar, 1, &sheet);
        if (!sheet.Commit()) {
            std::fwprintf(stderr, L"CSV commit failed: %ls\n", sheet.GetLastError().GetString());
            return 1;
        }
    }
    const double csvExport = Seconds(from, Clock::now());
    benchreport::Figure("export: 10,000 entries into CSV, bare engine", csvScan + csvExport, "s", 3);
    // The reading is timed in a run of its own: when it took longer than the whole export,
    // the writing's share cannot be told from the difference.
    if (csvExport > sheetRead)
        benchreport::Info("  scan, reading, writing; file", "%.2f + %.2f + %.2f s; %.1f MB", csvScan, sheetRead,
                          csvExport - sheetRead, fs::file_size(csv) / 1048576.0);
    else
        benchreport::Info("  scan, reading, writing; file",
                          "%.2f s, then reading and writing %.2f s (reading alone took %.2f s in its own run); %.1f MB",
                          csvScan, csvExport, sheetRead, fs::file_size(csv) / 1048576.0);
    PrintPeakMemory("CSV");

    const fs::path pst = folder / "bench.pst";
    fs::remove(pst);
    const double pstScan = scan();
    const auto openStart = Clock::now();
    if (!facade.OpenPst(pst.wstring().c_str(), false)) {
        benchreport::NotMeasured("export: 10,000 entries into a new PST, bare engine",
                                 "the PST could not be opened (is the Redemption stand-in registered?)", 15, "s");
        return 1;
    }
    const auto exportStart = Clock::now();
    facade.ExportOneFolder(kCalendar, 0, nullptr);
    const auto closeStart = Clock::now();
    facade.ClosePst();
    const auto pstEnd = Clock::now();
    const double open = Seconds(openStart, exportStart), loop = Seconds(exportStart, closeStart),
                 close = Seconds(closeStart, pstEnd);
    size_t nSaved = 0;
    {
        const auto store = pst::PstStore::open(pst);
        nSaved = MessagesIn(*store, store->rootFolder());
    }
    if (nSaved == 0)
        benchreport::NotMeasured("export: 10,000 entries into a new PST, bare engine", "no entry is in the PST", 15, "s");
    else
        benchreport::Figure("export: 10,000 entries into a new PST, bare engine", pstScan + Seconds(openStart, pstEnd), "s", 15);
    benchreport::Info("  scan, opening, reading, writing in the loop, closing; file",
                      "%.2f + %.2f + %.2f + %.2f + %.2f s; %.1f MB, %zu entries", pstScan, open, pstRead, loop - pstRead,
                      close, fs::file_size(pst) / 1048576.0, nSaved);
    if (nSaved) PlatformFloor(folder, nSaved);
    PrintPeakMemory("PST");

    AfxOleTerm();
    thread.TermThread();
    return 0;
}

// The three bars of the step-3 page, laid out as the page lays them out in a window of
// the wizard's size, shown, on the calling (user-interface) thread.
class StepThreeBars {
public:
    StepThreeBars() {
        m_page.CreateEx(0, AfxRegisterWndClass(0), L"Saving", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 768,
                        nullptr, nullptr);
        CRect client;
        m_page.GetClientRect(&client);
        const int c = client.Height() / 2, w = client.Width() - 300;
        m_item.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(250, c - 20, 250 + w, c), &m_page, 59395);
        m_folder.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(250, c + 20, 250 + w, c + 40), &m_page, 59395);
        m_database.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, CRect(250, c + 60, 250 + w, c + 80), &m_page, 59394);
        m_page.UpdateWindow();
    }
    ProgressBar& Folder() { return m_folder; }
    ProgressBar& Item() { return m_item; }
    CWnd& Page() { return m_page; }

private:
    CWnd m_page;
    ProgressBar m_database, m_folder, m_item;
};

// Runs the work on a save thread while this thread answers its window messages as the
// wizard's does: sent ones, posted ones and painting.
double OnSaveThreadWithMessageLoop(const std::function<void()>& work) {
    const auto from = Clock::now();
    CWorkerThread save;
    save.Start([&] {
        LNNotesSession thread;
        thread.InitThread();
        AfxOleInit();
        work();
        thread.TermThread();
        return 0u;
    });
    while (save.IsRunning()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    save.Join();
    return Seconds(from, Clock::now());
}

size_t MessagesIn(const pst::PstStore& store, uint32_t folder) {
    size_t count = store.messages(folder).size();
    for (const uint32_t sub : store.subfolders(folder)) count += MessagesIn(store, sub);
    return count;
}

bool WriteWhole(const fs::path& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

bool ReadWhole(const fs::path& path, bool deleteOnClose, std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | (deleteOnClose ? DELETE : 0),
                                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    DWORD read = 0;
    bool ok = GetFileSizeEx(file, &size);
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
    }
    CloseHandle(file);
    return ok;
}

bool WriteAt(HANDLE file, uint64_t offset, const std::string& bytes) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD written = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
           WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// The system calls of the PST road for that many entries, alone, as this database gives
// them: the body exported to "ch111.rtf" (about 1.8 KB of RTF) and read back; one entry in
// ten with one or two attachments of 50 KB detached, read and deleted; and a commit that
// writes the pages of one saved appointment (about 26 KB here), flushes and writes the header.
void PlatformFloor(const fs::path& folder, size_t entries) {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    const fs::path body = fs::path(temp) / "ch111.rtf", attachments = folder / "floor-attachments";
    fs::create_directories(attachments);
    const fs::path store = folder / "floor.pst";
    const HANDLE pst = CreateFileW(store.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::string rtf(1838, 'r'), attachment(50 * 1024, 'a'), pages(20288, 'p'), tree(6144, 't'), header(564, 'h');
    std::string read;
    double seconds[3] = {};
    uint64_t end = 1 << 20;
    // A call that fails is cheaper than one that works: a floor measured with one is no floor.
    bool ok = pst != INVALID_HANDLE_VALUE;
    for (size_t i = 0; ok && i < entries; ++i) {
        auto from = Clock::now();
        ok = WriteWhole(body, rtf) && ReadWhole(body, true, read);
        auto to = Clock::now();
        seconds[0] += Seconds(from, to);
        from = to;
        for (size_t k = 0; ok && i % 10 == 0 && k < (i % 20 == 0 ? 2u : 1u); ++k) {
            const fs::path file = attachments / (L"Agenda " + std::to_wstring(k) + L".txt");
            ok = WriteWhole(file, attachment) && ReadWhole(file, false, read) && DeleteFileW(file.c_str());
        }
        to = Clock::now();
        seconds[1] += Seconds(from, to);
        from = to;
        ok = ok && WriteAt(pst, end, pages) && WriteAt(pst, end + 24576, tree) && FlushFileBuffers(pst) &&
             WriteAt(pst, 0, header);
        end += 32768;
        seconds[2] += Seconds(from, Clock::now());
    }
    const DWORD error = ok ? 0 : GetLastError();
    if (pst != INVALID_HANDLE_VALUE) CloseHandle(pst);
    std::error_code ignored;
    fs::remove(store, ignored);
    fs::remove_all(attachments, ignored);
    if (!ok) {
        benchreport::Info("  floor: the same entries' system calls alone", "not measured, a file call failed (error %lu)", error);
        return;
    }
    const double ms = 1000.0 / static_cast<double>(entries);
    benchreport::Info("  floor: the same entries' system calls alone, nothing read or encoded",
                      "%.2f s per 10,000 (body file %.3f, attachments %.3f, commits %.3f ms per entry)",
                      (seconds[0] + seconds[1] + seconds[2]) * ms * 10, seconds[0] * ms, seconds[1] * ms, seconds[2] * ms);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The rows a sheet file holds, read back through the sheet writer.
long RowsIn(const fs::path& file, const wchar_t* sheetOrSeparator) {
    CSpreadSheet sheet(file.wstring().c_str(), sheetOrSeparator);
    CStringArray values;
    long rows = 0;
    while (sheet.ReadRow(rows + 1, values)) ++rows;
    return rows;
}

// The processor time of the calling thread, user and kernel.
double ThreadSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto seconds = [](const FILETIME& t) {
        return static_cast<double>((ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

// The two sheet writers alone, fed the rows of the files the roads wrote (the workbook's
// header row first, as the export adds it): what the writing and what it stands on take
// without the Notes reading beside them, and their processor time. Each writer runs three
// times, the two taking turns, and gives the median: a save of under a second is timed as
// the roads are, not by one run. No figure when a writer refused a row or could not end.
void ReportWritersAlone(const fs::path& folder, const wchar_t* csvFile, const wchar_t* workbookFile) {
    constexpr const char* kMeasure = "  the sheet writers alone, fed the same rows, a sheet writer each (CSV, workbook), median of 3";
    CSpreadSheet rows((folder / csvFile).wstring().c_str(), L",");
    CSpreadSheet workbook((folder / workbookFile).wstring().c_str(), L"Calendar");
    CStringArray headers, values;
    workbook.ReadRow(1, headers);
    rows.ReadRow(1, values);  // reads the whole file, before the timing
    const fs::path csvOut = folder / L"alone.csv", workbookOut = folder / L"alone.xls";
    std::vector<double> seconds[2], processor[2];
    for (int run = 0; run < 3; ++run)
        for (int target = 0; target < 2; ++target) {
            const fs::path out = target == 0 ? csvOut : workbookOut;
            fs::remove(out);
            const double processorFrom = ThreadSeconds();
            const auto from = Clock::now();
            bool written = true;
            {
                CSpreadSheet sheet(out.wstring().c_str(), target == 0 ? L"," : L"Calendar");
                if (target == 1) written = sheet.AddHeaders(headers);
                for (long row = 1; written && rows.ReadRow(row, values); ++row) written = sheet.AddRow(values);
                written = written && sheet.Commit() && sheet.Close();
            }
            seconds[target].push_back(Seconds(from, Clock::now()));
            processor[target].push_back(ThreadSeconds() - processorFrom);
            fs::remove(out);
            if (!written) {
                benchreport::Info(kMeasure, "not measured: the %s writer did not write every row", target == 0 ? "CSV" : "workbook");
                return;
            }
        }
    benchreport::Info(kMeasure, "%.2f and %.2f s", Median(seconds[0]), Median(seconds[1]));
    benchreport::Info("  their processor time (CSV, workbook), median of 3", "%.2f and %.2f s", Median(processor[0]),
                      Median(processor[1]));
}

// Rows with a text longer than a workbook cell record holds (4,107 wide characters) cannot
// be appended to a workbook in place: a group of them makes the driver save the whole
// workbook, whose size then weighs on the group. 300 of them go through one sheet writer, as one
// folder's rows do, into a new workbook, into one that holds 11,000 rows already and into
// CSV. They are rows of the CSV road's file with the body repeated to 5,000 characters.
constexpr int kLongTextRows = 300;
constexpr int kLongBody = 5000;
constexpr long kRowsBefore = 11000;

struct LongTextTarget {
    const wchar_t* file;
    const wchar_t* sheetOrSeparator;
    long rowsBefore;  // ordinary rows the file holds before the timing, below its header row
    const char* measure;
};

const LongTextTarget kLongTextTargets[] = {
    {L"long-text-new.xls", L"Calendar", 0, "export: 300 rows with a body of 5,000 characters into a new workbook, one sheet writer"},
    {L"long-text-11000.xls", L"Calendar", kRowsBefore,
     "export: the same 300 rows into a workbook of 11,000 rows, one sheet writer"},
    {L"long-text.csv", L",", 0, "export: the same 300 rows into CSV, one sheet writer"},
};

// Why a target's file does not hold its rows before and the long rows after them (the last
// one read back as written), or nothing when it does.
const char* LongTextFault(const fs::path& file, const LongTextTarget& target, const CStringArray& last) {
    const bool workbook = file.extension() == L".xls";
    const long rows = (workbook ? 1 : 0) + target.rowsBefore + kLongTextRows;  // a workbook has its header row
    if (RowsIn(file, target.sheetOrSeparator) != rows) return "the file does not hold the rows written";
    CSpreadSheet sheet(file.wstring().c_str(), target.sheetOrSeparator);
    CStringArray values;
    if (!sheet.ReadRow(rows, values) || values.GetSize() != last.GetSize()) return "the last row was not read back";
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        if (values[i] != last[i]) return "the last row is read back otherwise than it was written";
    return nullptr;
}

// What any group of such rows costs a workbook that holds rows already: one of them into a
// copy of it, opened as a writer opens it (the file read) and saved whole once.
void LongTextFloor(const fs::path& copy, const LongTextTarget& target, const CStringArray& row) {
    constexpr const char* kMeasure = "  floor: one of those rows into the same workbook, which a writer reads and saves whole";
    const auto from = Clock::now();
    const bool written = [&] {
        CSpreadSheet sheet(copy.wstring().c_str(), target.sheetOrSeparator);
        return sheet.AddRow(row) && sheet.Commit() && sheet.Close();
    }();
    const double seconds = Seconds(from, Clock::now());
    const bool whole = written && RowsIn(copy, target.sheetOrSeparator) == target.rowsBefore + 2;
    fs::remove(copy);
    if (whole)
        benchreport::Info(kMeasure, "%.2f s", seconds);
    else
        benchreport::Info(kMeasure, "not measured: the row was not written");
}

void LongTextRows(const fs::path& folder, const wchar_t* csvFile, const wchar_t* workbookFile, long csvRows) {
    CSpreadSheet source((folder / csvFile).wstring().c_str(), L",");
    CStringArray headers;
    CSpreadSheet((folder / workbookFile).wstring().c_str(), L"Calendar").ReadRow(1, headers);
    std::vector<CStringArray> rows(kLongTextRows);
    for (int i = 0; i < kLongTextRows; ++i) {
        source.ReadRow(i % csvRows + 1, rows[i]);
        CString& body = rows[i][rows[i].GetSize() - 1];
        const CString paragraph = body + L"\r\n";
        while (body.GetLength() < kLongBody) body += paragraph;
        body = body.Left(kLongBody);
    }
    for (const LongTextTarget& target : kLongTextTargets) {
        const fs::path file = folder / target.file;
        const bool workbook = file.extension() == L".xls";
        fs::remove(file);
        if (target.rowsBefore > 0) {
            CSpreadSheet sheet(file.wstring().c_str(), target.sheetOrSeparator);
            CStringArray values;
            bool made = sheet.AddHeaders(headers);
            for (long row = 0; made && row < target.rowsBefore; ++row)
                made = source.ReadRow(row % csvRows + 1, values) && sheet.AddRow(values);
            if (!made || !sheet.Commit()) {
                benchreport::Info(target.measure, "not measured: the workbook of %ld rows was not written: %ls",
                                  target.rowsBefore, sheet.GetLastError().GetString());
                continue;
            }
        }
        // A copy for the floor, measured after the rows (see LongTextFloor).
        const fs::path copy = fs::path(file).replace_extension(L".floor.xls");
        fs::remove(copy);
        if (workbook && target.rowsBefore > 0) fs::copy_file(file, copy);
        bool written = true;
        CString error;
        const auto from = Clock::now();
        {
            CSpreadSheet sheet(file.wstring().c_str(), target.sheetOrSeparator);
            if (workbook && target.rowsBefore == 0) written = sheet.AddHeaders(headers);
            for (const CStringArray& row : rows) written = sheet.AddRow(row) && written;
            written = sheet.Commit() && written;
            if (!written) error = sheet.GetLastError();
        }
        const double seconds = Seconds(from, Clock::now());
        if (!written)
            benchreport::Info(target.measure, "not measured: a row was not written: %ls", error.GetString());
        else if (const char* fault = LongTextFault(file, target, rows.back()))
            benchreport::Info(target.measure, "not measured: %s", fault);
        else
            benchreport::Info(target.measure, "%.2f s; file %.1f MB", seconds, fs::file_size(file) / 1048576.0);
        fs::remove(file);
        if (fs::exists(copy)) LongTextFloor(copy, target, rows.front());
    }
}

// The wizard's sheet roads: a sheet writer per folder, as the save driver makes them.
struct SheetRoad {
    const wchar_t* file;
    const wchar_t* sheetOrSeparator;
    const char* measure;
    double goal;
    const char* ratio;
    double ratioGoal;
    std::vector<double> seconds;
    bool saved = true;
};

struct SheetRoads {
    SheetRoad roads[2] = {
        {L"wizard.csv", L",", "export: wizard's road into CSV, bars shown, rich text, every folder (median of 3 runs)", 3,
         "export: wizard's road into CSV against the same road into no file, time ratio", 1.5},
        {L"wizard.xls", L"Calendar",
         "export: wizard's road into a workbook, bars shown, rich text, every folder (median of 3 runs)", 5,
         "export: wizard's road into a workbook against the same road into no file, time ratio", 2},
    };
    std::vector<double> intoNoFile;  // the same road into no file: scan, reading, bars
};

// The two roads and the road into no file beside them, three rounds of the three in turn,
// so that a slow moment of the host weighs on one run of each, not on one road.
SheetRoads RunSheetRoads(CEngineFacade& facade, const std::function<void(CStringArray&)>& scan, const fs::path& folder) {
    SheetRoads runs;
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        runs.intoNoFile.push_back(OnSaveThreadWithMessageLoop([&] {
            CStringArray folders;
            scan(folders);
            for (INT_PTR i = 0; i < folders.GetSize(); ++i) facade.ExportOneFolder(folders[i], 1, nullptr);
        }));
        for (SheetRoad& road : runs.roads) {
            const fs::path out = folder / road.file;
            fs::remove(out);
            road.seconds.push_back(OnSaveThreadWithMessageLoop([&] {
                CStringArray folders;
                scan(folders);
                for (INT_PTR i = 0; i < folders.GetSize(); ++i) {
                    CSpreadSheet sheet(out.wstring().c_str(), road.sheetOrSeparator);
                    facade.ExportOneFolder(folders[i], 1, &sheet);
                    road.saved = sheet.Commit() && road.saved;
                }
            }));
            road.saved = road.saved && fs::exists(out);
        }
    }
    return runs;
}

// The medians and each road's ratio to the road into no file, once the files of the last
// round are found to hold a row for each entry (the workbook's below its header row). Run
// after the peak memory is taken: reading the files back holds them whole.
void ReportSheetRoads(const SheetRoads& runs, const fs::path& folder) {
    const SheetRoad& csv = runs.roads[0];
    const SheetRoad& workbook = runs.roads[1];
    const long csvRows = csv.saved ? RowsIn(folder / csv.file, csv.sheetOrSeparator) : 0;
    const long workbookRows = workbook.saved ? RowsIn(folder / workbook.file, workbook.sheetOrSeparator) - 1 : 0;
    const bool complete = csvRows > 0 && csvRows == workbookRows;
    benchreport::Info("  floor of both sheet roads: the same road into no file (scan, reading through the Notes interface, bars), median of 3",
                      "%.2f s", Median(runs.intoNoFile));
    for (const SheetRoad& road : runs.roads) {
        const char* why = !road.saved ? "the file was not saved" : !complete ? "the two files do not hold the same rows" : nullptr;
        if (why) {
            benchreport::NotMeasured(road.measure, why, road.goal, "s");
            benchreport::NotMeasured(road.ratio, why, road.ratioGoal, "x");
            continue;
        }
        benchreport::Figure(road.measure, Median(road.seconds), "s", road.goal);
        benchreport::Figure(road.ratio, Median(road.seconds) / Median(runs.intoNoFile), "x", road.ratioGoal);
    }
    if (!complete) {
        for (const LongTextTarget& target : kLongTextTargets)
            benchreport::Info(target.measure, "not measured: the sheet roads' files, whose rows it takes, are not whole");
        return;
    }
    benchreport::Info("  rows in each file", "%ld", csvRows);
    ReportWritersAlone(folder, csv.file, workbook.file);
    LongTextRows(folder, csv.file, workbook.file, csvRows);
}

int WizardRoad(const fs::path& folder, const CString& database, bool pstOnly) {
    CNotesReader reader;
    if (!reader.Init()) return 1;
    reader.m_nBodyTextType = 2;
    TemplateWriter templates;
    CEngineFacade facade(reader, &templates);
    StepThreeBars bars;
    reader.m_pFolderProgress = &bars.Folder();
    reader.m_pItemProgress = &bars.Item();
    if (!testsupport::WindowCapture::WaitUntilShown(bars.Page().GetSafeHwnd())) {
        for (const char* road : {"CSV", "workbook", "PST"}) {
            char measure[128];
            std::snprintf(measure, sizeof(measure), "export: wizard's road into %s, bars shown, rich text", road);
            benchreport::NotMeasured(measure, "the display does not show the step-3 page", 10, "s");
        }
        return 1;
    }
    const auto scan = [&](CStringArray& folders) {
        if (!facade.ScanCurrentDatabase(database, L"", folders, 1, nullptr)) {
            std::fwprintf(stderr, L"scan failed: %ls\n", reader.GetLastError().GetString());
            std::exit(1);
        }
    };
    SheetRoads sheetRoads;
    if (!pstOnly) sheetRoads = RunSheetRoads(facade, scan, folder);
    const fs::path pst = folder / "wizard.pst";
    fs::remove(pst);
    bool opened = false;
    const double seconds = OnSaveThreadWithMessageLoop([&] {
        CStringArray folders;
        scan(folders);
        opened = facade.OpenPst(pst.wstring().c_str(), false);
        for (INT_PTR i = 0; opened && i < folders.GetSize(); ++i) facade.ExportOneFolder(folders[i], 0, nullptr);
        facade.ClosePst();
    });
    size_t saved = 0;
    if (opened) {
        const auto store = pst::PstStore::open(pst);
        saved = MessagesIn(*store, store->rootFolder());
    }
    const char* const kPst = "export: wizard's road into a new PST, bars shown, rich text, per 10,000 entries";
    if (!opened || saved == 0) {
        benchreport::NotMeasured(kPst, opened ? "no entry was saved" : "the PST could not be opened", 10, "s");
    } else {
        benchreport::Figure(kPst, 10000.0 * seconds / static_cast<double>(saved), "s", 10);
        benchreport::Info("  entries saved, whole time, file", "%zu, %.2f s, %.1f MB", saved, seconds,
                          fs::file_size(pst) / 1048576.0);
    }
    if (saved) PlatformFloor(folder, saved);
    reader.m_pFolderProgress = nullptr;
    reader.m_pItemProgress = nullptr;
    PrintPeakMemory("the wizard's road");
    if (!pstOnly) ReportSheetRoads(sheetRoads, folder);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool rtf = false, wizardOnly = false, pstOnly = false, writersOnly = false;
    fs::path folder = fs::path(ORBALIN_TEST_OUTPUT_DIR) / "export-bench";
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--rtf")
            rtf = true;
        else if (std::wstring(argv[i]) == L"--wizard-only")
            wizardOnly = true;
        else if (std::wstring(argv[i]) == L"--pst-only")
            wizardOnly = pstOnly = true;
        else if (std::wstring(argv[i]) == L"--writers-only")
            writersOnly = true;
        else
            folder = argv[i];
    }
    fs::create_directories(folder);
    if (writersOnly) {
        const SheetRoads names;
        const SheetRoad* roads = names.roads;
        if (!fs::exists(folder / roads[0].file) || !fs::exists(folder / roads[1].file)) {
            std::fprintf(stderr, "no sheet roads' files in the folder: run the wizard's roads first\n");
            return 1;
        }
        ReportWritersAlone(folder, roads[0].file, roads[1].file);
        return 0;
    }
    const fs::path database = folder / "bench.nsf";
    {
        notesdb::MailGenerator::Options options;
        options.entries = kEntries;
        options.bodySize = 2048;
        options.attachmentRatio = 0.1;
        options.attachmentSize = 50 * 1024;
        std::ofstream out(database, std::ios::binary);
        notesdb::MailGenerator(options).Write(out);
        if (!out) {
            std::fprintf(stderr, "cannot write the database\n");
            return 1;
        }
    }
    benchreport::Info("export: database", "%u calendar entries, %.1f MB; bodies as %s", kEntries,
                      fs::file_size(database) / 1048576.0, rtf ? "RTF" : "plain text");

    if (wizardOnly) return WizardRoad(folder, database.wstring().c_str(), pstOnly);
    CWorkerThread save;
    int result = 1;
    save.Start([&] { return static_cast<UINT>(result = Run(folder, database.wstring().c_str(), rtf)); });
    save.Join();
    if (result != 0) return result;
    return WizardRoad(folder, database.wstring().c_str(), false);
}
