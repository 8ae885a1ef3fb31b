/*
 * Tracks a file's free units as merged runs in an ordered map, indexed by size in heaps that may
 * still hold entries for runs that are gone. give and take change the map, joining neighbouring
 * runs or splitting one, and push an entry for each run they create. find first scans up to 32
 * runs in address order from a position and then asks smallest for a run by size. smallest drops
 * stale entries as it meets them, and units_ keeps the free total.
 */
#include "PstFreeSpace.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

namespace pst {

void PstFreeSpace::clear()
{
    runs_.clear();
    for (auto& heap : short_)
        heap.clear();
    shortUsed_.fill(0);
    long_.clear();
    entries_ = 0;
    units_ = 0;
}

void PstFreeSpace::insert(uint64_t first, uint64_t length)
{
    // Overwriting a start that is already there leaves the older heap entry behind; live later
    // rejects it because its length no longer matches.
    runs_[first] = length;
    // Entries of runs that are gone are dropped all at once before they outnumber the runs.
    if (entries_ >= 2 * runs_.size() + 4096)
        reindex();
    else
        index(first, length);
}

void PstFreeSpace::index(uint64_t first, uint64_t length)
{
    // Lengths 0 to 255 each have their own heap of starts, while longer runs share one heap
    // ordered by length and then start.
    if (length < kShortRuns) {
        auto& heap = short_[length];
        heap.push_back(first);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
        // The bit stays set until smallest finds that heap empty.
        shortUsed_[length / 64] |= uint64_t(1) << (length % 64);
    } else {
        long_.emplace_back(length, first);
        std::push_heap(long_.begin(), long_.end(), std::greater<>());
    }
    ++entries_;
}

void PstFreeSpace::reindex()
{
    for (auto& heap : short_)
        heap.clear();
    shortUsed_.fill(0);
    long_.clear();
    entries_ = 0;
    // After the rebuild entries_ equals the number of runs.
    for (const auto& [first, length] : runs_)
        index(first, length);
}

bool PstFreeSpace::live(uint64_t first, uint64_t length) const
{
    const auto run = runs_.find(first);
    // A run that grew or shrank keeps its start but not its length, so only an entry with the same
    // start and length is live.
    return run != runs_.end() && run->second == length;
}

std::optional<PstFreeSpace::LongRun> PstFreeSpace::smallest(uint64_t length)
{
    for (uint64_t at = length; at < kShortRuns;) {
        const uint64_t word = at / 64;
        // Bits below the asked length are masked away: with at = 70, word 1 loses its 6 lowest
        // bits, and countr_zero gives the next length that has entries.
        const uint64_t bits = shortUsed_[word] & (~uint64_t(0) << (at % 64));
        if (!bits) {
            at = (word + 1) * 64;
            continue;
        }
        const uint64_t found = word * 64 + std::countr_zero(bits);
        auto& heap = short_[found];
        // Stale entries are popped off the top until a live one or an empty heap remains; entries_
        // goes down with each of them.
        while (!heap.empty() && !live(heap.front(), found)) {
            std::pop_heap(heap.begin(), heap.end(), std::greater<>());
            heap.pop_back();
            --entries_;
        }
        if (!heap.empty())
            return LongRun{found, heap.front()};
        // An emptied heap loses its bit so later searches skip it.
        shortUsed_[word] &= ~(uint64_t(1) << (found % 64));
        at = found + 1;
    }
    while (!long_.empty() && !live(long_.front().second, long_.front().first)) {
        std::pop_heap(long_.begin(), long_.end(), std::greater<>());
        long_.pop_back();
        --entries_;
    }
    if (long_.empty())
        return std::nullopt;
    // The top of the long heap is the shortest long run, so it answers whenever it is long enough.
    if (long_.front().first >= length)
        return long_.front();
    // Longer than any place the file asks for: the runs are looked at one by one.
    std::optional<LongRun> best;
    // The map runs in ascending start order and the comparison is strict, so among equal lengths
    // the lowest start wins.
    for (const auto& [first, run] : runs_)
        if (run >= length && (!best || run < best->first))
            best = LongRun{run, first};
    return best;
}

void PstFreeSpace::give(uint64_t first, uint64_t count)
{
    if (count == 0)
        return;
    // The count is added before any merging, because merged neighbours were already counted.
    units_ += count;
    uint64_t length = count;
    auto next = runs_.find(first + count);
    if (next != runs_.end()) {
        length += next->second;
        runs_.erase(next);
    }
    auto before = runs_.lower_bound(first);
    // Example: with runs {10:5, 20:4}, give(15, 5) absorbs the run at 20 to get length 9, then the
    // run at 10 that ends at 15, giving {10:14}.
    if (before != runs_.begin() && std::prev(before)->first + std::prev(before)->second == first) {
        --before;
        first = before->first;
        length += before->second;
        runs_.erase(before);
    }
    insert(first, length);
}

void PstFreeSpace::take(uint64_t first, uint64_t count)
{
    if (count == 0)
        return;
    // The candidate is the run that starts at or before first; it must reach first + count.
    // Example: take(12, 4) from {10:14} leaves {10:2} and {16:8}.
    auto run = runs_.upper_bound(first);
    if (run == runs_.begin() || std::prev(run)->first + std::prev(run)->second < first + count)
        throw std::logic_error("taking space that is not free");
    --run;
    const uint64_t start = run->first, length = run->second;
    runs_.erase(run);
    units_ -= count;
    if (first > start)
        insert(start, first - start);
    if (first + count < start + length)
        insert(first + count, start + length - first - count);
}

std::optional<uint64_t> PstFreeSpace::find(uint64_t count, uint64_t step, uint64_t from)
{
    const auto fit = [&](uint64_t first, uint64_t length) -> std::optional<uint64_t> {
        // Rounds the start up to a multiple of step, which must not be zero: first 13 and step 8
        // give 16, which fits when 16 + count is at most 13 + length.
        const uint64_t aligned = (first + step - 1) / step * step;
        if (aligned + count <= first + length)
            return aligned;
        return std::nullopt;
    };
    constexpr int kNearbyRuns = 32;
    int looked = 0;
    // Runs are looked at in address order from the given position, so that places stay close
    // together.
    for (auto it = runs_.lower_bound(from); it != runs_.end() && looked < kNearbyRuns; ++it, ++looked)
        if (const auto at = fit(it->first, it->second))
            return at;
    // A run of count + step - 1 units holds an aligned place wherever it starts.
    const auto run = smallest(count + step - 1);
    if (!run)
        return std::nullopt;
    // With count 4 and step 8, smallest asks for 11 units; a run of 11 starting at 13 gives 16,
    // and 16 + 4 = 20 fits within 24.
    return fit(run->second, run->first);
}

}
