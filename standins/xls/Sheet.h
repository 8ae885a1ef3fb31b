#pragma once
// One worksheet held in memory: rows of cells, sparse by column, the row index
// being the sheet row (0 = first row). Text is UTF-16 throughout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SheetAllocator.h"

namespace xls {

struct Cell {
  enum class Type : uint8_t { Text, Number, Boolean, Error };
  uint16_t column = 0;
  Type type = Type::Text;
  double number = 0;    // Number; Boolean as 0 or 1; Error as its code
  CellText text;  // Text; Error as its display text

  // What a reader of the sheet sees in the cell, numbers in the General form.
  std::u16string DisplayText() const;
};

using Row = std::vector<Cell, SheetAllocator<Cell>>;  // ascending columns, no empty cells

const Cell* FindCell(const Row& row, uint16_t column);

class Sheet {
 public:
  static constexpr uint32_t kMaxRows = 65536;
  static constexpr uint32_t kMaxColumns = 256;
  static constexpr size_t kMaxCellText = 32767;

  explicit Sheet(std::u16string name) : name_(std::move(name)) {}

  const std::u16string& Name() const { return name_; }
  // Rows up to the last one holding a cell (or released).
  uint32_t RowCount() const { return static_cast<uint32_t>(rows_.size()); }
  const Row& RowAt(uint32_t row) const { return rows_[row]; }
  // One past the rightmost column holding a cell (or one of a released row).
  uint16_t ColumnCount() const;
  const Cell* Find(uint32_t row, uint16_t column) const;

  // Sets (or replaces) one cell; an empty text clears it. Row and column must
  // lie inside the sheet's limits.
  void SetCell(uint32_t row, Cell cell);
  // Writes the texts into one row from the given column on (empty ones skipped).
  void SetRowTexts(uint32_t row, uint16_t firstColumn, const std::vector<std::u16string_view>& texts);
  void Clear();
  // Removes the rows from this one on (none of them released).
  void DropRowsFrom(uint32_t row);
  // Lets the cells of rows [from, to) go, keeping the rows in their places and the
  // rightmost column they used: for rows whose cells are kept elsewhere (a workbook
  // file), from where RestoreRows gives them back. The next rows' cells then take their
  // memory (under Wine a first touch of memory costs more than writing a row into the
  // file). Released rows are one range: rows that do not follow it are kept.
  void ReleaseRows(uint32_t from, uint32_t to);
  // Gives the released rows their cells back from a sheet holding the same rows.
  void RestoreRows(const Sheet& holder);
  bool Released(uint32_t row) const { return row >= releasedFrom_ && row < releasedTo_; }
  // Whether any of rows [from, to) is released.
  bool ReleasedAmong(uint32_t from, uint32_t to) const {
    return releasedFrom_ < releasedTo_ && releasedFrom_ < to && from < releasedTo_;
  }
  uint32_t ReleasedFrom() const { return releasedFrom_; }
  uint32_t ReleasedTo() const { return releasedTo_; }
  // One past the rightmost column of a released row's cells; 0 while none is released.
  uint16_t ReleasedColumns() const { return releasedColumns_; }

  // The page setup the sheet's file gave it (headers and footers, margins, page
  // breaks, printer settings): workbook records, written back as they were read.
  const std::vector<uint8_t>& PageSetup() const { return pageSetup_; }
  void AddPageSetup(const uint8_t* record, size_t size) { pageSetup_.insert(pageSetup_.end(), record, record + size); }

 private:
  void TrimEmptyTail();

  std::u16string name_;
  std::vector<Row, SheetAllocator<Row>> rows_;
  uint32_t releasedFrom_ = 0, releasedTo_ = 0;  // empty rows that stay
  uint16_t releasedColumns_ = 0;
  std::vector<uint8_t> pageSetup_;
};

}  // namespace xls
