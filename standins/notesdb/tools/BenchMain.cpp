// notesdb_bench: reads a database and every item of every folder entry, as the
// calendar scan does, and reports the time taken and the peak memory.
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "BenchReport.h"
#include "notesdb/Database.h"

namespace {

// Peak memory in MiB: on Windows from the peak working set in bytes, elsewhere from ru_maxrss,
// which is divided as kilobytes.
double PeakMemoryMiB() {
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
}

}  // namespace

// Exit codes: 2 for wrong usage, 1 when loading or reading throws, 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: notesdb_bench DATABASE\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        // The first time covers Load alone; the walk over every entry is timed from parsed to
        // done.
        const notesdb::Database db = notesdb::Database::Load(argv[1]);
        const auto parsed = std::chrono::steady_clock::now();
        size_t entries = 0, values = 0, bytes = 0, attachments = 0;
        for (const notesdb::Folder& folder : db.Folders()) {
            for (size_t i = 0; i < folder.entryCount; ++i) {
                const notesdb::Note& note = db.EntryNote(folder, i);
                ++entries;
                for (const notesdb::Item& item : db.Items(note)) {
                    // Every item is read in all its forms whatever its type, so accessors of other
                    // types run too and return empty.
                    for (const std::string& text : item.Texts()) bytes += text.size();
                    values += item.Datetimes().size() + item.Numbers().size();
                    bytes += item.Rtf().size();
                }
                // The bool adds as 0 or 1, counting only attachments with a nonzero size.
                for (const notesdb::Attachment& attachment : db.Attachments(note)) attachments += attachment.size > 0;
            }
        }
        const auto done = std::chrono::steady_clock::now();
        // file_size is read after the walk and throws on failure, which the catch below reports.
        const double fileMb = static_cast<double>(std::filesystem::file_size(argv[1])) / (1024.0 * 1024.0);
        const double peakMb = PeakMemoryMiB();
        // Elapsed milliseconds between two steady_clock points, as a double.
        const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        char measure[96];
        std::snprintf(measure, sizeof(measure), "  bare database library: %zu folder entries parsed and read", entries);
        // Peak memory over file size: a 30 MiB peak on a 10 MiB file reports 3.00 x.
        benchreport::Info(measure, "%.0f + %.0f ms, peak memory %.2f x the file", ms(start, parsed), ms(parsed, done),
                          peakMb / fileMb);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "notesdb_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
