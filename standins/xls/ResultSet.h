#pragma once
// The rows a SELECT answers: column names from the table's first row, then
// the cells below it, read as texts. It reads them from the workbook as it was
// when the SELECT ran: it shares that workbook, and a connection that changes
// its workbook while a result shares it changes a copy (see ExcelDatabase), so
// a SELECT costs no copy of the rows and a result never sees a later change.
// Rows whose texts only the workbook file holds are read from it when a value
// of one is asked for (so counting rows reads no file).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FileRows.h"
#include "Sheet.h"
#include "Workbook.h"

namespace xls {

class ResultSet {
 public:
  // The rows firstRow up to (not including) endRow of the sheet, which the workbook holds.
  // fileRows: those of the sheet's rows whose texts are in the file only (or none).
  ResultSet(std::vector<std::u16string> columnNames, std::vector<uint16_t> sheetColumns,
            std::shared_ptr<const Workbook> book, const Sheet& sheet, uint32_t firstRow, uint32_t endRow,
            std::shared_ptr<const FileRows> fileRows = nullptr)
      : names_(std::move(columnNames)),
        sheetColumns_(std::move(sheetColumns)),
        book_(std::move(book)),
        sheet_(&sheet),
        firstRow_(firstRow),
        rowCount_(endRow > firstRow ? endRow - firstRow : 0),
        fileRows_(std::move(fileRows)) {}

  const std::vector<std::u16string>& ColumnNames() const { return names_; }
  size_t ColumnCount() const { return names_.size(); }
  size_t RowCount() const { return rowCount_; }
  // The text of one cell, 0-based; empty for an empty cell. XlsError when it is to be
  // read from the file and cannot be.
  std::u16string Value(size_t row, size_t column) const;
  std::vector<std::u16string> RowValues(size_t row) const;

 private:
  std::vector<std::u16string> names_;
  std::vector<uint16_t> sheetColumns_;  // the sheet's column of each result column
  std::shared_ptr<const Workbook> book_;
  const Sheet* sheet_;  // in book_
  uint32_t firstRow_;
  size_t rowCount_;
  std::shared_ptr<const FileRows> fileRows_;
};

}  // namespace xls
