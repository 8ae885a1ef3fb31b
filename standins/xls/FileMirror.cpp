#include "FileMirror.h"

#include <algorithm>

namespace xls {

void FileMirror::KeepSpan(uint64_t start, std::vector<uint8_t> bytes) { span_ = Range{start, std::move(bytes)}; }

void FileMirror::KeepEnd(uint64_t start, std::vector<uint8_t> bytes, size_t endLength) {
  end_ = Range{start, std::move(bytes)};
  endLength_ = endLength;
}

void FileMirror::Written(uint64_t offset, const uint8_t* data, size_t size) {
  const uint64_t end = offset + size;
  for (Range* r : {&span_, &end_}) {
    const uint64_t from = std::max(offset, r->start), to = std::min(end, r->End());
    if (from < to)
      std::copy(data + (from - offset), data + (to - offset), r->bytes.begin() + static_cast<std::ptrdiff_t>(from - r->start));
  }
  if (end_.bytes.empty() || offset > end_.End() || end <= end_.End()) return;
  end_.bytes.insert(end_.bytes.end(), data + (end_.End() - offset), data + size);
  // Trimmed once it holds twice what it keeps, so that each byte is moved about once.
  if (end_.bytes.size() > 2 * endLength_) {
    const size_t drop = end_.bytes.size() - endLength_;
    end_.bytes.erase(end_.bytes.begin(), end_.bytes.begin() + static_cast<std::ptrdiff_t>(drop));
    end_.start += drop;
  }
}

const FileMirror::Range* FileMirror::Holding(uint64_t from, uint64_t to) const {
  for (const Range* r : {&span_, &end_})
    if (!r->bytes.empty() && r->start <= from && to <= r->End()) return r;
  return nullptr;
}

bool FileMirror::Holds(uint64_t from, uint64_t to) const { return Holding(from, to) != nullptr; }

bool FileMirror::CopyOut(uint64_t from, uint64_t to, uint8_t* out) const {
  const Range* r = Holding(from, to);
  if (!r) return false;
  std::copy(r->bytes.begin() + static_cast<std::ptrdiff_t>(from - r->start),
            r->bytes.begin() + static_cast<std::ptrdiff_t>(to - r->start), out);
  return true;
}

void FileMirror::Clear() {
  span_ = Range{};
  end_ = Range{};
}

}  // namespace xls
