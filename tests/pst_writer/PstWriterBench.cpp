// Writes appointments through the PST writer and the Redemption COM path as a save does:
// 2 KB bodies, one in ten with a 50 KB attachment, each item saved and then its folder.
// Usage: pst_writer_bench [count ...] (default 10000 100000); prints wall and CPU time and
// the peak working set per count (10,000: the run of median time of three), and how the
// largest count's time compares with 10,000's.
// Beside each count, the same items' file calls alone: the floor the platform sets.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AfxOle.h"
#include "BenchReport.h"
#include "COleDateTime.h"
#include "COleVariant.h"
#include "CPstWriter.h"
#include "CRdoAppointment.h"
#include "CRdoAttachments.h"
#include "CRdoItems.h"
#include "PstTemplateResource.h"

namespace {

class TemplateWriter : public IPstTemplateWriter {
public:
    void ExtractPstTemplate(const CString& path, UINT resourceId) override
    {
        PstTemplateResource::Extract(GetModuleHandleW(nullptr), path, resourceId);
    }
};

double CpuSeconds()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto seconds = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
}

bool WriteAll(const std::wstring& path, const std::vector<char>& bytes)
{
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(f);
    return ok;
}

bool WriteAt(HANDLE file, uint64_t offset, const std::vector<char>& bytes)
{
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD written = 0;
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
           WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

// The platform's share of a save: the same items' file calls alone, nothing encoded. Each
// item writes the bytes it adds to the file (its size over the count) after the last ones,
// flushes and writes the header; one in ten writes its attachment's file, reads it back
// and deletes it. Answers the seconds, or a negative number when a call failed.
double PlatformFloor(int count, double fileBytes)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"pst_writer_bench_floor.pst";
    const std::wstring attachmentPath = std::wstring(temp) + L"bench-floor-attachment.bin";
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    const std::vector<char> item(static_cast<size_t>(fileBytes / count), 'p'), header(564, 'h');
    const std::vector<char> attachment(50 * 1024, 'Z');
    std::vector<char> read(attachment.size());
    uint64_t end = 1 << 20;
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (int i = 0; ok && i < count; ++i) {
        if (i % 10 == 0) {
            ok = WriteAll(attachmentPath, attachment);
            const HANDLE back = ok ? CreateFileW(attachmentPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, 0, nullptr)
                                   : INVALID_HANDLE_VALUE;
            DWORD got = 0;
            ok = back != INVALID_HANDLE_VALUE && ReadFile(back, read.data(), static_cast<DWORD>(read.size()), &got, nullptr) &&
                 got == read.size();
            if (back != INVALID_HANDLE_VALUE)
                CloseHandle(back);
            ok = ok && DeleteFileW(attachmentPath.c_str());
        }
        ok = ok && WriteAt(file, end, item) && FlushFileBuffers(file) && WriteAt(file, 0, header);
        end += item.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    CloseHandle(file);
    DeleteFileW(path.c_str());
    return ok ? seconds : -1;
}

// One count's save: its times, size and peak memory, and the floor beside them; why it was
// not measured when it was not.
struct Result {
    const char* notMeasured = nullptr;
    double wall = 0, cpu = 0, sizeMB = 0, peakMB = 0, floor = -1;
};

Result Run(int count)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring pstPath = std::wstring(temp) + L"pst_writer_bench_" + std::to_wstring(count) + L".pst";
    const std::wstring attachmentPath = std::wstring(temp) + L"bench-attachment.bin";
    DeleteFileW(pstPath.c_str());
    const CString body(std::wstring(2048, L'x').c_str());
    const std::vector<char> attachment(50 * 1024, 'Z');

    Result result;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    TemplateWriter templates;
    int saved = 0;
    {
        CPstWriter writer;
        writer.m_mainFrame = &templates;
        if (!writer.Open(pstPath.c_str(), false)) {
            result.notMeasured = "cannot open the PST through Redemption.RDOSession";
            return result;
        }
        CRdoFolder folder;
        if (!writer.GetOrCreateFolder(L"($Meetings)\\", folder)) {
            result.notMeasured = "cannot create the calendar folder";
            return result;
        }
        CRdoItems items(folder.GetItems());
        const COleVariant messageClass(L"IPM.Appointment");
        for (int i = 0; i < count; ++i) {
            try {
                CRdoAppointment item(items.Add(messageClass));
                CString subject;
                subject.Format(L"Meeting %d", i);
                item.SetSubject(subject);
                item.SetTo(L"ann@example.com");
                item.SetSenderAddress(L"sam@example.com");
                item.SetSenderName(L"Sam Sender");
                item.SetBody(body);
                item.SetLocation(L"Room 1");
                const COleDateTime day(2006, 1, 1, 9, 0, 0);
                item.SetStart(day.m_dt + i / 24.0);
                item.SetEnd(day.m_dt + i / 24.0 + 1 / 48.0);
                item.SetSentFlag(TRUE);
                CRdoAttachments attachments(item.GetAttachments());
                if (i % 10 == 0 && WriteAll(attachmentPath, attachment)) {
                    attachments.Add(COleVariant(attachmentPath.c_str()), COleVariant(1L), COleVariant(1L), COleVariant(L"file.bin"));
                    DeleteFileW(attachmentPath.c_str());
                }
                CRdoFolder(item.m_lpDispatch, FALSE).Save();
                folder.Save();
                ++saved;
            } catch (CException* e) {
                e->Delete();
            }
        }
    }
    result.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.cpu = CpuSeconds() - cpuStart;
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    result.peakMB = memory.PeakWorkingSetSize / 1048576.0;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(pstPath.c_str(), GetFileExInfoStandard, &data);
    result.sizeMB = (static_cast<double>(data.nFileSizeHigh) * 4294967296.0 + data.nFileSizeLow) / 1048576.0;
    DeleteFileW(pstPath.c_str());
    if (saved != count) {
        result.notMeasured = "appointments were not saved";
        return result;
    }
    result.floor = PlatformFloor(count, result.sizeMB * 1048576.0);
    return result;
}

// Prints a count's figures: the goals are 10 s and 300 MB for 10,000; a larger count is
// judged by its ratio to 10,000's.
void Report(int count, const Result& result, int runs)
{
    char measure[128];
    std::snprintf(measure, sizeof(measure), "PST writer: %d appointments saved through the COM path%s", count,
                  runs > 1 ? " (median of 3 runs)" : "");
    if (result.notMeasured != nullptr) {
        benchreport::NotMeasured(measure, result.notMeasured, 10.0 * count / 10000, "s");
        return;
    }
    if (count == 10000)
        benchreport::Figure(measure, result.wall, "s", 10);
    else
        benchreport::Info(measure, "%.2f s", result.wall);
    benchreport::Info("  CPU time, file", "%.2f s, %.1f MB", result.cpu, result.sizeMB);
    std::snprintf(measure, sizeof(measure), "PST writer: peak working set, %d appointments", count);
    if (count == 10000)
        benchreport::Figure(measure, result.peakMB, "MB", 300);
    else
        benchreport::Info(measure, "%.1f MB", result.peakMB);
    if (result.floor < 0)
        benchreport::Info("  floor: the same items' file calls alone", "not measured, a file call failed");
    else
        benchreport::Info("  floor: the same items' file calls alone (the bytes each adds, flush, header; attachments)",
                          "%.2f s", result.floor);
}

}

int main(int argc, char** argv)
{
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {10000, 100000};
    AfxOleInit();
    int rc = 0;
    Result tenThousand;
    for (int count : counts) {
        // The base of the ratio takes a few seconds, so a moment's pause of the host moves
        // it: it is the median of three runs (each wall time with that run's other figures).
        const int runs = count == 10000 ? 3 : 1;
        std::vector<Result> results;
        for (int i = 0; i < runs; ++i)
            results.push_back(Run(count));
        std::sort(results.begin(), results.end(), [](const Result& a, const Result& b) { return a.wall < b.wall; });
        const auto failed = std::find_if(results.begin(), results.end(), [](const Result& r) { return r.notMeasured; });
        const Result result = failed != results.end() ? *failed : results[results.size() / 2];
        Report(count, result, runs);
        rc |= result.notMeasured != nullptr;
        if (result.notMeasured != nullptr)
            continue;
        if (count == 10000) {
            tenThousand = result;
        } else if (count > 10000 && tenThousand.wall > 0) {
            char measure[128];
            std::snprintf(measure, sizeof(measure), "PST writer: %d appointments against 10,000, time ratio", count);
            benchreport::Figure(measure, result.wall / tenThousand.wall, "x", 12.0 * count / 100000);
            if (result.floor > 0 && tenThousand.floor > 0)
                benchreport::Info("  floor: the file calls alone, the same ratio", "%.2f x", result.floor / tenThousand.floor);
        }
    }
    AfxOleTerm();
    return rc;
}
