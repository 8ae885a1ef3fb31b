/*
 * Counts a group's rows and bytes and times its first row; Due compares them with limits in
 * process-wide atomics, which SetLimits changes for every group.
 */
#include "RowGroup.h"

#include <atomic>

namespace xls {
namespace {

std::atomic<size_t> g_bytes{RowGroup::kLimits.bytes};
std::atomic<RowGroup::Clock::rep> g_age{RowGroup::kLimits.age.count()};

}  // namespace

void RowGroup::Add(size_t bytes) {
  // The age runs from the first row only; after Clear, the next Add starts it again.
  if (rows_++ == 0) first_ = Clock::now();
  bytes_ += bytes;
}

bool RowGroup::Due() const {
  return rows_ > 0 && (bytes_ >= g_bytes || Clock::now() - first_ >= Clock::duration(g_age.load()));
}

void RowGroup::Clear() {
  rows_ = 0;
  bytes_ = 0;
}

void RowGroup::SetLimits(Limits limits) {
  g_bytes = limits.bytes;
  g_age = limits.age.count();
}

void RowGroup::RestoreLimits() { SetLimits(kLimits); }

}  // namespace xls
