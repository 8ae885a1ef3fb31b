/*
 * Reads a result's cells when asked: Value offsets the row by firstRow_, reads it from the file
 * rows if they hold it, else from the sheet, and RowValues gathers one row.
 */
#include "ResultSet.h"

#include <stdexcept>

namespace xls {

std::u16string ResultSet::Value(size_t row, size_t column) const {
  if (row >= rowCount_) throw std::out_of_range("ResultSet::Value: no such row");
  const uint32_t at = static_cast<uint32_t>(firstRow_ + row);
  const Row& cells = fileRows_ && fileRows_->Holds(at) ? fileRows_->RowAt(at) : sheet_->RowAt(at);
  // A column past the result's throws std::out_of_range through at; a row with no cell in that
  // column gives an empty text.
  const Cell* cell = FindCell(cells, sheetColumns_.at(column));
  return cell ? cell->DisplayText() : std::u16string();
}

std::vector<std::u16string> ResultSet::RowValues(size_t row) const {
  std::vector<std::u16string> values;
  values.reserve(names_.size());
  for (size_t c = 0; c < names_.size(); ++c) values.push_back(Value(row, c));
  return values;
}

}  // namespace xls
