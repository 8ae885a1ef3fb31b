#include "FileMirror.h"

#include <algorithm>

namespace xls {

void FileMirror::KeepEnd(uint64_t start, std::vector<uint8_t> bytes, size_t endLength) {
  end_ = Range{start, std::move(bytes)};
  endLength_ = endLength;
}

void FileMirror::Written(uint64_t offset, const uint8_t* data, size_t size) {
  const uint64_t end = offset + size;
  const uint64_t from = std::max(offset, end_.start), to = std::min(end, end_.End());
  if (from < to)
    std::copy(data + (from - offset), data + (to - offset), end_.bytes.begin() + static_cast<std::ptrdiff_t>(from - end_.start));
  if (end_.bytes.empty() || offset > end_.End() || end <= end_.End()) return;
  end_.bytes.insert(end_.bytes.end(), data + (end_.End() - offset), data + size);
  // Trimmed once it holds twice what it keeps, so that each byte is moved about once.
  if (end_.bytes.size() > 2 * endLength_) {
    const size_t drop = end_.bytes.size() - endLength_;
    end_.bytes.erase(end_.bytes.begin(), end_.bytes.begin() + static_cast<std::ptrdiff_t>(drop));
    end_.start += drop;
  }
}

bool FileMirror::Holds(uint64_t from, uint64_t to) const {
  return !end_.bytes.empty() && end_.start <= from && to <= end_.End();
}

bool FileMirror::CopyOut(uint64_t from, uint64_t to, uint8_t* out) const {
  if (!Holds(from, to)) return false;
  std::copy(end_.bytes.begin() + static_cast<std::ptrdiff_t>(from - end_.start),
            end_.bytes.begin() + static_cast<std::ptrdiff_t>(to - end_.start), out);
  return true;
}

void FileMirror::Clear() { end_ = Range{}; }

}  // namespace xls
