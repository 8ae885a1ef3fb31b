#include "WriteSeam.h"

#include <atomic>
#include <limits>

namespace fileio {
namespace {

constexpr uint64_t kNoStop = std::numeric_limits<uint64_t>::max();
std::atomic<uint64_t> g_asked{0};
std::atomic<uint64_t> g_stopAfter{kNoStop};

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
}

uint64_t WriteSeam::Asked()
{
    return g_asked;
}

bool WriteSeam::Allows()
{
    return g_asked++ < g_stopAfter;
}

}
