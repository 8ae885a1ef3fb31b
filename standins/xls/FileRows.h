#pragma once
// Rows of a sheet that only its workbook file holds (ExcelDatabase lets their
// texts go once they are written), read from the file when one is first asked for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Sheet.h"
#include "Workbook.h"

namespace xls {

class FileRows {
 public:
  FileRows(std::filesystem::path path, std::u16string sheet, uint32_t from, uint32_t to)
      : path_(std::move(path)), sheet_(std::move(sheet)), from_(from), to_(to) {}

  bool Holds(uint32_t row) const { return row >= from_ && row < to_; }
  uint32_t From() const { return from_; }
  uint32_t To() const { return to_; }
  // The sheet as the file holds it, read the first time. XlsError when the file cannot be
  // read or no longer holds the rows.
  const Sheet& Rows() const;
  const Row& RowAt(uint32_t row) const { return Rows().RowAt(row); }

 private:
  std::filesystem::path path_;
  std::u16string sheet_;
  uint32_t from_, to_;
  mutable std::optional<Workbook> book_;
  mutable const Sheet* rows_ = nullptr;  // in book_
};

}  // namespace xls
