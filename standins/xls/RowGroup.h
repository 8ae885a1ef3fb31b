#pragma once
// The rows a connection committed that its workbook file does not hold yet. They go into
// the file together, as one group (see WorkbookAppender), which ends when it holds 4 MB of
// rows or its first row is a second old, whichever comes first (asked as each row comes),
// and at the connection's end. So a crash costs at most the rows of the group being
// gathered, while the file pays a wait for the disk once a group rather than once a row.
#include <chrono>
#include <cstddef>

namespace xls {

class RowGroup {
 public:
  using Clock = std::chrono::steady_clock;
  struct Limits {
    size_t bytes;
    Clock::duration age;
  };
  static constexpr Limits kLimits{size_t{4} << 20, std::chrono::seconds(1)};

  // Takes a committed row of about this many bytes.
  void Add(size_t bytes);
  bool Empty() const { return rows_ == 0; }
  // Whether the group has come to its limits and goes to the file now.
  bool Due() const;
  void Clear();

  // Where a test makes the groups end at rows it knows, whatever the machine's speed: these
  // limits hold for every group from now on, until RestoreLimits.
  static void SetLimits(Limits limits);
  static void RestoreLimits();

 private:
  size_t rows_ = 0;
  size_t bytes_ = 0;
  Clock::time_point first_{};
};

}  // namespace xls
