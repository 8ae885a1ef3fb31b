#include <gtest/gtest.h>

#include <random>

#include "FileMirror.h"

namespace xls {
namespace {

// Writes, growths and cuts of a file, made to the mirror and to a copy of the whole file
// alike: whatever the mirror says it holds is what the file holds, and it holds each
// write no longer than its end while later writes leave that place alone. (Commits join
// writes across what the mirror holds, so a byte it got wrong would land in the file.)
TEST(FileMirror, HoldsWhatTheFileHolds) {
  constexpr size_t kEnd = 4096;
  std::mt19937 random(7);
  const auto below = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<uint8_t> file(3 * kEnd);
  for (uint8_t& b : file) b = static_cast<uint8_t>(random());
  FileMirror mirror;
  const auto keepEnd = [&] {
    const size_t start = file.size() - std::min(file.size(), kEnd);
    mirror.KeepEnd(start, std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(start), file.end()), kEnd);
  };
  keepEnd();
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const size_t action = below(20);
    if (action == 0) {  // the file cut or grown, its end read again
      file.resize(kEnd / 2 + below(4 * kEnd), 0);
      mirror.Resized(file.size());
      keepEnd();
      continue;
    }
    // Most writes near the end or past it (growing the file), some far before it.
    const size_t size = 1 + (action == 1 ? kEnd + below(kEnd) : below(action < 10 ? 600 : 2 * kEnd));
    const size_t offset = action < 4 ? below(file.size()) : file.size() - std::min(file.size(), kEnd) + below(kEnd + 64);
    std::vector<uint8_t> data(size);
    for (uint8_t& b : data) b = static_cast<uint8_t>(random());
    if (file.size() < offset + size) file.resize(offset + size, 0);
    std::copy(data.begin(), data.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    mirror.Written(offset, data.data(), size);
    if (size <= kEnd) EXPECT_TRUE(mirror.Holds(offset, offset + size));
    for (int probe = 0; probe < 8; ++probe) {
      const size_t from = below(file.size()), to = from + below(std::min<size_t>(file.size() - from, 3 * kEnd) + 1);
      std::vector<uint8_t> copy(to - from);
      if (mirror.Holds(from, to)) {
        ASSERT_TRUE(mirror.CopyOut(from, to, copy.data()));
        ASSERT_TRUE(std::equal(copy.begin(), copy.end(), file.begin() + static_cast<std::ptrdiff_t>(from)))
            << "bytes [" << from << ", " << to << ")";
      } else {
        EXPECT_FALSE(mirror.CopyOut(from, to, copy.data()));
      }
    }
  }
}

}  // namespace
}  // namespace xls
