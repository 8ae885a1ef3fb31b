#pragma once
#include <cstdint>
#include <functional>

namespace fileio {

// Where a test stops a program's file writes as a kill would stop them: every write,
// creation, resize, rename and removal that the stand-in libraries make asks here
// first. Unset, every one goes through; set, the first `writes` go through and every
// later one fails and changes nothing, until it is cleared. Flushes ask here too, counted
// apart.
class WriteSeam {
public:
    static void StopAfter(uint64_t writes);
    static void Clear();
    // The writes asked for since the last StopAfter or Clear, those refused included.
    static uint64_t Asked();
    // Counts one write about to be made: false once the writes are stopped.
    static bool Allows();
    // Where a test fails a flush as a lost network share or a removed disk fails it: the
    // first `flushes` flushes from now on succeed, every later one fails (the bytes written
    // before it may or may not be on the disk), until it is cleared.
    static void FailFlushesAfter(uint64_t flushes);
    // The flushes asked for since the last FailFlushesAfter or Clear, those failed included.
    static uint64_t FlushesAsked();
    // Counts one flush about to be made: false once flushes fail.
    static bool AllowsFlush();

    // Where a test watches the order in which writes reach a file: every write (as it is
    // tried, with its bytes), resize and flush made is told (a resize gives the new size), until
    // it is cleared. Set only while no other thread writes files.
    enum class Event { Write, Resize, Flush };
    using Watcher = std::function<void(Event event, uint64_t offset, uint64_t size, const void* data)>;
    static void Watch(Watcher watcher);
    static void Made(Event event, uint64_t offset = 0, uint64_t size = 0, const void* data = nullptr);
};

}
