/*
 * Keeps the seam's limits, counts and watcher in process-wide state. Allows and AllowsFlush each
 * count one request and compare the count from before it with the limit, so with a limit of n the
 * first n pass. StopAfter and FailFlushesAfter restart only their own count, and Clear resets both
 * limits and drops the watcher.
 */
#include "WriteSeam.h"

#include <atomic>
#include <limits>

namespace fileio {
namespace {

// The largest count, so a request is refused only once the counter has reached it.
constexpr uint64_t kNoStop = std::numeric_limits<uint64_t>::max();
std::atomic<uint64_t> g_asked{0};
std::atomic<uint64_t> g_stopAfter{kNoStop};
std::atomic<uint64_t> g_flushesAsked{0};
std::atomic<uint64_t> g_failFlushesAfter{kNoStop};
WriteSeam::Watcher g_watcher;

}

void WriteSeam::StopAfter(uint64_t writes)
{
    g_asked = 0;
    g_stopAfter = writes;
}

void WriteSeam::Clear()
{
    g_asked = 0;
    g_stopAfter = kNoStop;
    g_flushesAsked = 0;
    g_failFlushesAfter = kNoStop;
    g_watcher = nullptr;
}

uint64_t WriteSeam::Asked()
{
    return g_asked;
}

bool WriteSeam::Allows()
{
    // With StopAfter(2), calls see 0, 1 and 2 and answer true, true and false; the count keeps
    // rising past the limit, so Asked includes the refusals.
    return g_asked++ < g_stopAfter;
}

void WriteSeam::FailFlushesAfter(uint64_t flushes)
{
    g_flushesAsked = 0;
    g_failFlushesAfter = flushes;
}

uint64_t WriteSeam::FlushesAsked()
{
    return g_flushesAsked;
}

bool WriteSeam::AllowsFlush()
{
    return g_flushesAsked++ < g_failFlushesAfter;
}

void WriteSeam::Watch(Watcher watcher)
{
    g_watcher = std::move(watcher);
}

void WriteSeam::Made(Event event, uint64_t offset, uint64_t size, const void* data)
{
    if (g_watcher)
        g_watcher(event, offset, size, data);
}

}
