/*
 * Keeps copies of parts of one file's bytes so reads can be served without touching the file. It
 * holds the file's tail, set by KeepEnd and extended as writes run past it, and a ring of the
 * owner's latest small writes. Written copies each write into every range it overlaps, so all
 * ranges stay current and may overlap. Holds and CopyOut answer only when the ranges together
 * cover a span with no gap. KeepEnd sets endLength_; before it, no write is kept.
 */
#include "FileMirror.h"

#include <algorithm>

namespace xls {
namespace {

// Copies what of the write falls inside the range.
template <typename Range>
void Update(Range& range, uint64_t offset, const uint8_t* data, size_t size) {
  // Clamps the write to the overlap. With a range at 100 holding 50 bytes and a write of 20 at
  // 140, from is 140 and to is 150, so data[0..10) lands at bytes[40..50).
  const uint64_t from = std::max(offset, range.start), to = std::min(offset + size, range.End());
  if (from < to)
    std::copy(data + (from - offset), data + (to - offset), range.bytes.begin() + static_cast<std::ptrdiff_t>(from - range.start));
}

}  // namespace

void FileMirror::KeepEnd(uint64_t start, std::vector<uint8_t> bytes, size_t endLength) {
  end_ = Range{start, std::move(bytes)};
  endLength_ = endLength;
}

void FileMirror::Written(uint64_t offset, const uint8_t* data, size_t size) {
  for (Range& range : latest_) Update(range, offset, data, size);
  // Only writes up to endLength_ get a slot; next_ cycles through the slots, replacing the oldest,
  // and assign reuses the slot's room.
  if (size > 0 && size <= endLength_) {
    Range& latest = latest_[next_];
    latest.start = offset;
    latest.bytes.assign(data, data + size);
    next_ = (next_ + 1) % latest_.size();
  }
  Update(end_, offset, data, size);
  const uint64_t end = offset + size;
  // Stops when no end is kept, when the write starts past the end (the gap's bytes are unknown),
  // or when it ends inside the end (Update already copied it).
  if (end_.bytes.empty() || offset > end_.End() || end <= end_.End()) return;
  // A write that covers more than the end kept after the bytes kept: its own last bytes are it.
  if (size >= endLength_) {
    // With endLength_ 4096 and a write of 8192 ending at 20000, the end becomes the write's last
    // 4096 bytes, starting at 15904.
    end_.start = end - endLength_;
    end_.bytes.assign(data + (size - endLength_), data + size);
    return;
  }
  // Only the part past End() is appended; the overlap was copied above.
  end_.bytes.insert(end_.bytes.end(), data + (end_.End() - offset), data + size);
  // Trimmed once it holds twice what it keeps, so that each byte is moved about once.
  if (end_.bytes.size() > 2 * endLength_) {
    // Trimmed back to endLength_: at 8200 bytes with endLength_ 4096, 4104 are dropped and start
    // moves on by as much.
    const size_t drop = end_.bytes.size() - endLength_;
    end_.bytes.erase(end_.bytes.begin(), end_.bytes.begin() + static_cast<std::ptrdiff_t>(drop));
    end_.start += drop;
  }
}

void FileMirror::Resized(uint64_t size) {
  const auto cut = [size](Range& range) {
    // A range reaching past size is cut there, and one starting at or past size is emptied;
    // growing leaves ranges as they are.
    if (range.End() > size) range.bytes.resize(range.start < size ? size - range.start : 0);
  };
  cut(end_);
  for (Range& range : latest_) cut(range);
}

const FileMirror::Range* FileMirror::Holding(uint64_t at) const {
  if (end_.start <= at && at < end_.End()) return &end_;
  for (const Range& range : latest_)
    if (range.start <= at && at < range.End()) return &range;
  return nullptr;
}

bool FileMirror::Holds(uint64_t from, uint64_t to) const {
  for (uint64_t at = from; at < to;) {
    const Range* range = Holding(at);
    if (!range) return false;
    // Jumps to the end of the range holding at, so overlapping ranges are crossed without
    // rescanning.
    at = range->End();
  }
  return true;
}

bool FileMirror::CopyOut(uint64_t from, uint64_t to, uint8_t* out) const {
  // Coverage is checked first, so out is left untouched when false is returned.
  if (!Holds(from, to)) return false;
  for (uint64_t at = from; at < to;) {
    const Range& range = *Holding(at);
    const uint64_t end = std::min(to, range.End());
    std::copy(range.bytes.begin() + static_cast<std::ptrdiff_t>(at - range.start),
              range.bytes.begin() + static_cast<std::ptrdiff_t>(end - range.start), out + (at - from));
    at = end;
  }
  return true;
}

void FileMirror::Clear() {
  end_ = Range{};
  for (Range& range : latest_) range.bytes.clear();
}

}  // namespace xls
