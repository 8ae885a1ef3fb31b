#pragma once
// The rows the export writes, cut to three columns, for the tests that replay its saves
// over a workbook (a kill at every write, a power cut at every flush).
#include <filesystem>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "WorkbookFile.h"
#include "XlsTestSupport.h"
#include "textcodec/Utf8.h"

namespace xls::test {

using Texts = std::vector<std::u16string>;
using Rows = std::vector<Texts>;

inline const Texts kCalendarHeaders = {u"Subject", u"From", u"Body"};
inline const std::u16string kCreateCalendar =
    u"CREATE TABLE [Calendar] ([Subject] char(255), [From] char(255), [Body] char(255))";

inline std::u16string Number(size_t n) { return textcodec::Utf8::ToUtf16(std::to_string(n)); }

// Entry n, its body of about this many characters, wide ones in every other entry.
inline Texts Entry(size_t n, size_t bodyLength) {
  return {u"Meeting " + Number(n), n % 3 ? u"Anna Berg" : u"",
          Number(n) + std::u16string(bodyLength, n % 2 ? u'x' : u'\u0416')};
}

inline std::u16string InsertSql(const Texts& values) {
  std::u16string sql = u"INSERT INTO [Calendar$] VALUES (";
  for (const auto& v : values) sql += u"'" + v + u"', ";
  sql.resize(sql.size() - 2);
  return sql + u")";
}

// The rows of the workbook's last sheet, as our reader reads them.
inline Rows SheetRows(const std::filesystem::path& path) {
  const std::vector<SheetTexts> sheets = TextsOf(WorkbookFile::Load(path));
  return sheets.empty() ? Rows{} : sheets.back().rows;
}

// A field of the file's compound-file header (44: the allocation table's sector count).
inline uint32_t HeaderField(const std::filesystem::path& path, size_t offset) {
  return GetU32(ReadBytes(path).data() + offset);
}

}  // namespace xls::test
