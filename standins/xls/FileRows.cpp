/*
 * Reads the sheet lazily: the first Rows call loads the whole workbook and keeps the sheet.
 */
#include "FileRows.h"

#include "WorkbookFile.h"
#include "XlsError.h"
#include "textcodec/Utf8.h"

namespace xls {

const Sheet& FileRows::Rows() const {
  if (!rows_) {
    book_.emplace(WorkbookFile::Load(path_));
    rows_ = book_->FindSheet(sheet_);
    // A missing sheet or one with fewer than to_ rows clears the cache, so the next call loads
    // again.
    if (!rows_ || rows_->RowCount() < to_) {
      book_.reset();
      rows_ = nullptr;
      throw XlsError(kStateGeneral, "The workbook no longer holds the rows written into it: " +
                                        textcodec::Utf8::FromPath(path_));
    }
  }
  return *rows_;
}

}  // namespace xls
