#include "PstFreeSpace.h"

#include <stdexcept>

namespace pst {

void PstFreeSpace::clear()
{
    runs_.clear();
    bySize_.clear();
    unindexed_.clear();
    gone_.clear();
    units_ = 0;
}

void PstFreeSpace::insert(uint64_t first, uint64_t length)
{
    runs_[first] = length;
    unindexed_[first] = length;
}

void PstFreeSpace::erase(std::map<uint64_t, uint64_t>::iterator run)
{
    // A run that came and went between two searches by size never reaches the index.
    if (!unindexed_.erase(run->first))
        gone_.emplace_back(run->second, run->first);
    runs_.erase(run);
}

void PstFreeSpace::indexBySize()
{
    for (const auto& entry : gone_)
        bySize_.erase(entry);
    gone_.clear();
    for (const auto& [first, length] : unindexed_)
        bySize_.emplace(length, first);
    unindexed_.clear();
}

void PstFreeSpace::give(uint64_t first, uint64_t count)
{
    if (count == 0)
        return;
    units_ += count;
    uint64_t length = count;
    auto next = runs_.find(first + count);
    if (next != runs_.end()) {
        length += next->second;
        erase(next);
    }
    auto before = runs_.lower_bound(first);
    if (before != runs_.begin() && std::prev(before)->first + std::prev(before)->second == first) {
        --before;
        first = before->first;
        length += before->second;
        erase(before);
    }
    insert(first, length);
}

void PstFreeSpace::take(uint64_t first, uint64_t count)
{
    if (count == 0)
        return;
    auto run = runs_.upper_bound(first);
    if (run == runs_.begin() || std::prev(run)->first + std::prev(run)->second < first + count)
        throw std::logic_error("taking space that is not free");
    --run;
    const uint64_t start = run->first, length = run->second;
    erase(run);
    units_ -= count;
    if (first > start)
        insert(start, first - start);
    if (first + count < start + length)
        insert(first + count, start + length - first - count);
}

std::optional<uint64_t> PstFreeSpace::find(uint64_t count, uint64_t step, uint64_t from)
{
    const auto fit = [&](uint64_t first, uint64_t length) -> std::optional<uint64_t> {
        const uint64_t aligned = (first + step - 1) / step * step;
        if (aligned + count <= first + length)
            return aligned;
        return std::nullopt;
    };
    constexpr int kNearbyRuns = 32;
    int looked = 0;
    for (auto it = runs_.lower_bound(from); it != runs_.end() && looked < kNearbyRuns; ++it, ++looked)
        if (const auto at = fit(it->first, it->second))
            return at;
    // A run of count + step - 1 units holds an aligned place wherever it starts.
    indexBySize();
    const auto it = bySize_.lower_bound({count + step - 1, 0});
    if (it == bySize_.end())
        return std::nullopt;
    return fit(it->second, it->first);
}

}
