#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace pst {

// The free space of a file as runs of allocation units. A place is looked for next to the
// last one, so that what a commit writes lies together and its flush reaches few places of
// the disk; the search looks at a few runs there and then takes a run by its size, so its
// cost does not grow with the leftover runs, which multiply when every save is committed.
// Runs by size are kept in one heap of first units per short length and one heap of
// (length, first unit) for the rest: a run that goes is not looked for there (its entry is
// dropped when a search meets it), so a run costs one push however briefly it lives.
class PstFreeSpace {
public:
    void clear();
    // The units become free; none of them was.
    void give(uint64_t first, uint64_t count);
    // The units become used; all of them were free.
    void take(uint64_t first, uint64_t count);
    // The first unit of a place for count units starting at a multiple of step: the first
    // place in the runs that start at or after from, else in the smallest run that surely
    // holds it (the first of those of its length); nothing when no run does.
    std::optional<uint64_t> find(uint64_t count, uint64_t step, uint64_t from);
    uint64_t units() const { return units_; }

private:
    static constexpr uint64_t kShortRuns = 256;   // lengths below this have a heap each
    using LongRun = std::pair<uint64_t, uint64_t>;   // (length, first unit)

    void insert(uint64_t first, uint64_t length);
    void index(uint64_t first, uint64_t length);
    bool live(uint64_t first, uint64_t length) const;
    // The smallest run of at least length units by (length, first unit), if any.
    std::optional<LongRun> smallest(uint64_t length);
    void reindex();

    std::map<uint64_t, uint64_t> runs_;   // first unit -> length
    std::array<std::vector<uint64_t>, kShortRuns> short_;   // by length: first units, a min-heap
    std::array<uint64_t, kShortRuns / 64> shortUsed_{};     // which of those hold entries
    std::vector<LongRun> long_;                              // a min-heap
    size_t entries_ = 0;   // in the heaps, runs gone included
    uint64_t units_ = 0;
};

}
