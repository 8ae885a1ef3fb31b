/*
 * Keeps a sheet's rows as column-sorted sparse cell vectors. SetCell and SetRowTexts insert,
 * replace or erase by binary search, and TrimEmptyTail drops empty trailing rows, but not those up
 * to the end of the released range. ReleaseRows empties one contiguous run of rows and remembers
 * their widest column, so ColumnCount still counts them. RestoreRows refills that run from another
 * sheet and forgets it.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace xls {

std::u16string Cell::DisplayText() const {
  switch (type) {
    case Type::Text:
    case Type::Error:
      return std::u16string(text.begin(), text.end());
    case Type::Boolean:
      return number != 0 ? u"TRUE" : u"FALSE";
    case Type::Number:
      break;
  }
  char buffer[40];
  // Whole numbers below 1e15 print with no decimal point, e.g. 42.0 as "42"; other values use up
  // to 15 significant digits, e.g. 1e20 as "1e+20".
  if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
  else
    std::snprintf(buffer, sizeof buffer, "%.15g", number);
  return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

uint16_t Sheet::ColumnCount() const {
  // Released rows have no cells left, but their width still counts. The last cell of each row is
  // its rightmost, since cells stay sorted by column.
  uint16_t count = releasedColumns_;
  for (const Row& row : rows_)
    if (!row.empty()) count = std::max<uint16_t>(count, row.back().column + 1);
  return count;
}

const Cell* FindCell(const Row& cells, uint16_t column) {
  auto it = std::lower_bound(cells.begin(), cells.end(), column,
                             [](const Cell& c, uint16_t col) { return c.column < col; });
  return it != cells.end() && it->column == column ? &*it : nullptr;
}

const Cell* Sheet::Find(uint32_t row, uint16_t column) const {
  return row < rows_.size() ? FindCell(rows_[row], column) : nullptr;
}

void Sheet::SetCell(uint32_t row, Cell cell) {
  // An empty text means clear. Past the last row, clearing needs no row at all, so the sheet does
  // not grow.
  const bool empty = cell.type == Cell::Type::Text && cell.text.empty();
  if (row >= rows_.size()) {
    if (empty) return;
    rows_.resize(row + 1);
  }
  Row& cells = rows_[row];
  auto it = std::lower_bound(cells.begin(), cells.end(), cell.column,
                             [](const Cell& c, uint16_t col) { return c.column < col; });
  if (it != cells.end() && it->column == cell.column) {
    if (empty)
      cells.erase(it);
    else
      *it = std::move(cell);
  } else if (!empty) {
    cells.insert(it, std::move(cell));
  }
  if (empty) TrimEmptyTail();
}

void Sheet::SetRowTexts(uint32_t row, uint16_t firstColumn, const std::vector<std::u16string_view>& texts) {
  // One block for the row's cells, not one for each size on the way there.
  if (row >= rows_.size()) rows_.resize(row + 1);
  rows_[row].reserve(rows_[row].size() + texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    Cell cell;
    cell.column = static_cast<uint16_t>(firstColumn + i);
    cell.text.assign(texts[i].data(), texts[i].size());
    SetCell(row, std::move(cell));
  }
  TrimEmptyTail();
}

void Sheet::Clear() {
  rows_.clear();
  releasedFrom_ = releasedTo_ = 0;
  releasedColumns_ = 0;
}

void Sheet::DropRowsFrom(uint32_t row) {
  // Released rows are never cut: the size stops at releasedTo_ even when row lies inside the
  // released range.
  if (row < rows_.size()) rows_.resize(std::max(row, releasedTo_));
  TrimEmptyTail();
}

void Sheet::ReleaseRows(uint32_t from, uint32_t to) {
  to = std::min(to, RowCount());
  if (from >= to) return;
  // The first release starts the range. Later releases only extend it from its end; any other
  // range is ignored.
  if (releasedFrom_ == releasedTo_)
    releasedFrom_ = releasedTo_ = from;
  else if (from != releasedTo_)
    return;
  for (uint32_t row = from; row < to; ++row) {
    if (!rows_[row].empty()) releasedColumns_ = std::max<uint16_t>(releasedColumns_, rows_[row].back().column + 1);
    // Swapping with an empty Row gives the memory back, which clear would keep.
    Row().swap(rows_[row]);
  }
  releasedTo_ = to;
}

void Sheet::RestoreRows(const Sheet& holder) {
  for (uint32_t row = releasedFrom_; row < releasedTo_; ++row) rows_[row] = holder.RowAt(row);
  releasedFrom_ = releasedTo_ = 0;
  releasedColumns_ = 0;
  TrimEmptyTail();
}

void Sheet::TrimEmptyTail() {
  while (rows_.size() > releasedTo_ && rows_.back().empty()) rows_.pop_back();
}

}  // namespace xls
