// Measures writing appointments: 2 KB bodies, one in ten with a 50 KB attachment, each saved
// on its own. Reports the time and the peak memory for each count given (default 10000 100000).
// With -c the store is also committed after every save (as a folder save that flushes would).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "PstStore.h"

int main(int argc, char** argv)
{
    std::vector<int> counts;
    bool commitEach = false;
    // -c may appear anywhere among the arguments. Every other argument is read as a count, and
    // atoi gives 0 for text that is not a number, which runs an empty store.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "-c")
            commitEach = true;
        else
            counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty())
        counts = {10000, 100000};
    const std::string body(2048, 'x');
    // Every attachment shares this one constant buffer.
    const std::vector<uint8_t> attachment(50 * 1024, 0x5A);
    for (int count : counts) {
        // Each count writes its own file, which is removed once it has been measured.
        const std::string path = "/tmp/pst_bench_" + std::to_string(count) + ".pst";
        // The timed span covers creating the store, all saves, the last commit and closing the
        // store.
        const auto start = std::chrono::steady_clock::now();
        auto store = pst::PstStore::create(path, pst::PstStore::Format::Unicode);
        const uint32_t folder = store->createFolder(store->ipmSubtree(), "Calendar", "IPF.Appointment");
        for (int i = 0; i < count; ++i) {
            pst::PstMessage m = store->newMessage("IPM.Appointment");
            m.setString(0x0037, "Meeting " + std::to_string(i));
            m.setString(0x1000, body);
            // In PT_SYSTIME's 100-nanosecond units, each start lies one hour after the previous
            // one and each end half an hour after its start.
            m.setNamed(pst::kPsetidAppointment, 0x820D, pst::PropertyValue::integer(pst::kPtSysTime, 130000000000000000ull + i * 36000000000ull, 8));
            m.setNamed(pst::kPsetidAppointment, 0x820E, pst::PropertyValue::integer(pst::kPtSysTime, 130000000000000000ull + i * 36000000000ull + 18000000000ull, 8));
            m.setNamed(pst::kPsetidAppointment, 0x8208, m.textValue("Room 1"));
            // Appointments 0, 10, 20 and so on carry an attachment, so a count of 10000 carries
            // 1000 of them.
            if (i % 10 == 0)
                m.attachments.push_back({"file.bin", attachment});
            store->saveMessage(folder, m);
            if (commitEach)
                store->commit();
        }
        // This writes whatever saves are still pending before the store is closed.
        store->commit();
        store.reset();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        rusage usage{};
        // The peak is for the whole process so far, so a later count reports at least the peak of
        // an earlier one. On Linux ru_maxrss is in kilobytes, hence the division by 1024.
        getrusage(RUSAGE_SELF, &usage);
        char measure[96];
        // snprintf cuts any text longer than the 96-byte buffer.
        std::snprintf(measure, sizeof(measure), "  bare PST library: %d appointments saved%s", count,
                      commitEach ? ", committed after each" : "");
        benchreport::Info(measure, "%.2f s, peak RSS %.1f MB", seconds, usage.ru_maxrss / 1024.0);
        std::remove(path.c_str());
    }
    return 0;
}
