#include "ExcelDatabase.h"

#include <algorithm>
#include <mutex>
#include <system_error>

#include "FileRows.h"
#include "SqlParser.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

constexpr std::u16string_view kForbiddenInSheetNames = u":\\/?*[]";
constexpr size_t kMaxSheetName = 31;

std::string Shown(std::u16string_view text) { return "'" + textcodec::Utf8::FromUtf16(text) + "'"; }

CellRange Area(const TableRef& table) {
  return table.range.value_or(CellRange{0, Sheet::kMaxRows - 1, 0, Sheet::kMaxColumns - 1});
}

// The name of a table's column: the text of its cell in the table's first row, or, for
// an empty one, "F<n>" by its position. A cell's text is named where it lies (a statement
// names the columns of every row it inserts); other names are made in `made`.
std::u16string_view ColumnName(const Sheet& sheet, const CellRange& area, uint16_t i, std::u16string& made) {
  const Cell* cell = sheet.Find(area.firstRow, static_cast<uint16_t>(area.firstColumn + i));
  if (cell && (cell->type == Cell::Type::Text || cell->type == Cell::Type::Error) && !cell->text.empty())
    return cell->text;
  made = cell ? cell->DisplayText() : std::u16string();
  if (made.empty()) made = u"F" + textcodec::Utf8::ToUtf16(std::to_string(i + 1));
  return made;
}

// The columns of a table: their names, and where each lies in the sheet.
struct Columns {
  std::vector<std::u16string> names;
  std::vector<uint16_t> sheetColumns;
};

Columns ColumnsOf(const Sheet& sheet, const CellRange& area, uint16_t width) {
  Columns c;
  std::u16string made;
  for (uint16_t i = 0; i < width; ++i) {
    c.names.emplace_back(ColumnName(sheet, area, i, made));
    c.sheetColumns.push_back(static_cast<uint16_t>(area.firstColumn + i));
  }
  return c;
}

uint16_t WidthOfRow(const Sheet& sheet, uint32_t row, const CellRange& area) {
  uint16_t width = 0;
  if (row >= sheet.RowCount()) return 0;
  for (const Cell& cell : sheet.RowAt(row))
    if (cell.column >= area.firstColumn && cell.column <= area.lastColumn)
      width = static_cast<uint16_t>(cell.column - area.firstColumn + 1);
  return width;
}

constexpr uint16_t kNoColumn = UINT16_MAX;

// Where each of the names lies among the table's `width` columns, the first column of a
// name taking it; kNoColumn for a name no column has. Each column is named once for all
// the names (a statement names the columns of every row it inserts).
template <typename Name>
std::vector<uint16_t> IndexesOfColumns(const Sheet& sheet, const CellRange& area, uint16_t width,
                                       const std::vector<Name>& names) {
  std::vector<uint16_t> indexes(names.size(), kNoColumn);
  std::u16string made;
  size_t placed = 0;
  for (uint16_t i = 0; i < width && placed < names.size(); ++i) {
    const std::u16string_view column = ColumnName(sheet, area, i, made);
    for (size_t k = 0; k < names.size(); ++k)
      if (indexes[k] == kNoColumn && SameName(column, names[k])) {
        indexes[k] = i;
        ++placed;
      }
  }
  return indexes;
}

[[noreturn]] void NoSuchColumn(std::u16string_view name, const TableRef& table) {
  throw XlsError(kStateNoColumn, "The column " + Shown(name) + " does not exist in the table " + Shown(table.sheet) + ".");
}

// The worksheet a statement names (const or not, as the workbook is).
template <typename Book>
auto& SheetOf(Book& book, const TableRef& table) {
  auto* sheet = book.FindSheet(table.sheet);
  if (!sheet) throw XlsError(kStateNoTable, "The table " + Shown(table.sheet) + " does not exist.");
  return *sheet;
}

// The workbook the last connection left, the failure the last file that could not be read
// gave, and their guard.
struct Kept {
  std::mutex lock;
  std::optional<ExcelDatabase> database;
  struct Refusal {
    std::filesystem::path path;
    FileStamp stamp;  // the file's when it gave the failure
    XlsError error;
  };
  std::optional<Refusal> refusal;
};

Kept& KeptWorkbook() {
  static Kept kept;
  return kept;
}

}  // namespace

ExcelDatabase ExcelDatabase::Open(std::filesystem::path path, OpenOptions options) {
  if (options.readOnly) return ExcelDatabase(std::move(path), options);
  Kept& k = KeptWorkbook();
  std::optional<ExcelDatabase> kept;
  std::optional<Kept::Refusal> refusal;
  {
    const std::lock_guard<std::mutex> guard(k.lock);
    kept.swap(k.database);
    refusal = k.refusal;
  }
  // Held from here on, so that the file stays as the last connection left it.
  if (kept && kept->path_ == path && kept->Retake()) {
    kept->options_ = options;
    return std::move(*kept);
  }
  // A save opens a connection on its workbook again and again: a file that could not be read
  // is read once while it stays as it was.
  const std::optional<FileStamp> before = FileStamp::Of(path);
  if (refusal && refusal->path == path && before == refusal->stamp) throw refusal->error;
  try {
    return ExcelDatabase(path, options);
  } catch (const XlsError& e) {
    if (e.OfContent() && before && FileStamp::Of(path) == before) {
      const std::lock_guard<std::mutex> guard(k.lock);
      k.refusal = Kept::Refusal{path, *before, e};
    }
    throw;
  }
}

void ExcelDatabase::Close(ExcelDatabase database) {
  if (database.options_.readOnly || database.changed_ || !database.group_.Empty()) return;
  if (database.appender_) {
    database.appender_->CloseFile();
  } else if (!database.book_->Rewritable() && database.held_) {
    // A workbook this driver does not change: the next connection on it takes the same answer.
    database.keptStamp_ = FileStamp::Of(*database.held_, database.held_->size());
    database.held_.reset();
    if (!database.keptStamp_) return;
  } else {
    return;
  }
  Kept& k = KeptWorkbook();
  const std::lock_guard<std::mutex> guard(k.lock);
  k.database.emplace(std::move(database));
}

bool ExcelDatabase::Retake() {
  if (appender_) return appender_->Hold();
  if (!keptStamp_) return false;
  auto held = std::make_unique<fileio::PositionedFile>();
  if (!held->open(path_, fileio::PositionedFile::Mode::ReadWriteAlone)) return false;
  if (FileStamp::Of(*held, held->size()) != keptStamp_) return false;
  held_ = std::move(held);
  keptStamp_.reset();
  return true;
}

ExcelDatabase::ExcelDatabase(std::filesystem::path path, OpenOptions options)
    : path_(std::move(path)), options_(options) {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path_, ec);
  if (ec) throw XlsError(kStateCannotOpen, "The workbook file cannot be opened: " + textcodec::Utf8::FromPath(path_));
  if (!exists && (!options_.createIfMissing || options_.readOnly))
    throw XlsError(kStateCannotOpen, "The workbook file does not exist: " + textcodec::Utf8::FromPath(path_));
  if (options_.readOnly) {
    book_ = std::make_shared<Workbook>(WorkbookFile::Load(path_));
    return;
  }
  // A writer takes the workbook before it reads it, others kept to reading: no one
  // writes it between the reading and this writer's writes, and a workbook another
  // program writes is found so at once, not read half written.
  auto held = std::make_unique<fileio::PositionedFile>();
  if (exists && !held->open(path_, fileio::PositionedFile::Mode::ReadWriteAlone)) {
    if (held->inUse()) throw WorkbookFile::InUse(path_);
    held.reset();  // read-only or out of reach: reading tells, and writing fails later
  }
  WorkbookFile::RemoveUnfinishedSaves(path_);
  if (!exists) return;
  // A file as this library writes it takes new rows in place from the first commit on.
  std::optional<SavedWorkbook> appendable;
  book_ = std::make_shared<Workbook>(held ? WorkbookFile::Load(*held, path_, &appendable)
                                          : WorkbookFile::Load(path_, &appendable));
  if (appendable) {
    appender_.emplace(path_, std::move(*appendable), *book_, std::move(held));
    appendFrom_ = book_->sheets.back().RowCount();
  } else {
    held_ = std::move(held);
  }
}

std::vector<std::u16string> ExcelDatabase::SheetNames() const {
  std::vector<std::u16string> names;
  for (const Sheet& s : book_->sheets) names.push_back(s.Name());
  return names;
}

ResultSet ExcelDatabase::ReadSheet(std::u16string_view sheet) {
  SelectStatement s;
  s.table.sheet = sheet;
  s.table.worksheetForm = true;
  return Select(s);
}

Workbook& ExcelDatabase::WritableBook() {
  if (book_.use_count() > 1) book_ = std::make_shared<Workbook>(*book_);
  return *book_;
}

void ExcelDatabase::CheckWritable() const {
  if (options_.readOnly) throw XlsError(kStateGeneral, "The workbook is opened read-only; it cannot be changed.");
  if (!book_->Rewritable())
    throw XlsError(kStateGeneral, "The workbook cannot be changed by this driver because " + book_->NotRewritable() +
                                      "; it is left as it is.");
}

ExecuteResult ExcelDatabase::Execute(std::u16string_view sql) {
  Statement statement = SqlParser::Parse(sql);
  ExecuteResult result;
  if (const auto* select = std::get_if<SelectStatement>(&statement)) {
    result.rows.emplace(Select(*select));
  } else if (const auto* create = std::get_if<CreateTableStatement>(&statement)) {
    Create(*create);
  } else if (const auto* drop = std::get_if<DropTableStatement>(&statement)) {
    Drop(*drop);
  } else {
    Insert(std::get<InsertStatement>(statement));
    result.affectedRows = 1;
  }
  return result;
}

ResultSet ExcelDatabase::Select(const SelectStatement& s) {
  const CellRange area = Area(s.table);
  // The column names come from the table's first row.
  if (SheetOf(*book_, s.table).Released(area.firstRow)) RestoreRows();
  const Sheet* found = &SheetOf(*book_, s.table);
  const uint32_t lastRow = std::min(area.lastRow + 1, found->RowCount());
  // Released rows count by the rightmost column they used, which stands for them all when
  // the range takes them all and reaches that column; otherwise their cells are read back.
  const bool released = found->ReleasedAmong(area.firstRow, lastRow);
  if (released && (area.firstRow > found->ReleasedFrom() || lastRow < found->ReleasedTo() ||
                   area.lastColumn + 1 < found->ReleasedColumns())) {
    RestoreRows();
    found = &SheetOf(*book_, s.table);
  }
  const Sheet& sheet = *found;
  uint16_t width = 0;
  if (released && sheet.ReleasedColumns() > area.firstColumn)
    width = static_cast<uint16_t>(sheet.ReleasedColumns() - area.firstColumn);
  for (uint32_t r = area.firstRow; r < lastRow; ++r) width = std::max(width, WidthOfRow(sheet, r, area));
  Columns all = ColumnsOf(sheet, area, width);
  Columns chosen;
  if (s.columns.empty()) {
    chosen = std::move(all);
  } else {
    const std::vector<uint16_t> indexes = IndexesOfColumns(sheet, area, width, s.columns);
    for (size_t k = 0; k < indexes.size(); ++k) {
      if (indexes[k] == kNoColumn) NoSuchColumn(s.columns[k], s.table);
      chosen.names.push_back(all.names[indexes[k]]);
      chosen.sheetColumns.push_back(all.sheetColumns[indexes[k]]);
    }
  }
  std::shared_ptr<const FileRows> fileRows;
  // Released rows among those selected are read from the file when their values are asked
  // for: those the appender gathered are written first.
  if (sheet.ReleasedAmong(area.firstRow + 1, lastRow)) {
    if (appender_) appender_->WriteGroup();
    fileRows = std::make_shared<FileRows>(path_, sheet.Name(), sheet.ReleasedFrom(), sheet.ReleasedTo());
  }
  return ResultSet(std::move(chosen.names), std::move(chosen.sheetColumns), book_, sheet, area.firstRow + 1, lastRow,
                   std::move(fileRows));
}

void ExcelDatabase::Create(const CreateTableStatement& s) {
  CheckWritable();
  const CellRange area = Area(s.table);
  const std::u16string& name = s.table.sheet;
  if (name.size() > kMaxSheetName || name.find_first_of(kForbiddenInSheetNames) != std::u16string::npos)
    throw XlsError(kStateSyntax, "The sheet name " + Shown(name) +
                                     " is not allowed: at most 31 characters, none of : \\ / ? * [ ].");
  if (s.columns.size() > static_cast<size_t>(area.lastColumn - area.firstColumn) + 1)
    throw XlsError(kStateSyntax, "The table " + Shown(name) + " has more columns than its range holds.");
  for (size_t i = 0; i < s.columns.size(); ++i) {
    if (s.columns[i].empty()) throw XlsError(kStateSyntax, "A column name is empty.");
    if (s.columns[i].size() > Sheet::kMaxCellText)
      throw XlsError(kStateTooLong, "A column name is longer than a cell can hold.");
    for (size_t k = 0; k < i; ++k)
      if (SameName(s.columns[i], s.columns[k]))
        throw XlsError(kStateColumnExists, "The column " + Shown(s.columns[i]) + " is named twice.");
  }
  RestoreRows();
  NoteUndo(false, nullptr);
  Workbook& book = WritableBook();
  Sheet* sheet = book.FindSheet(name);
  if (sheet && WidthOfRow(*sheet, area.firstRow, area) > 0)
    throw XlsError(kStateTableExists, "The table " + Shown(name) + " already exists.");
  if (!sheet) sheet = &book.sheets.emplace_back(name);
  sheet->SetRowTexts(area.firstRow, area.firstColumn, std::vector<std::u16string_view>(s.columns.begin(), s.columns.end()));
  changed_ = true;
  appender_.reset();
}

void ExcelDatabase::Drop(const DropTableStatement& s) {
  SheetOf(*book_, s.table);
  CheckWritable();
  RestoreRows();
  NoteUndo(false, nullptr);
  Sheet& sheet = SheetOf(WritableBook(), s.table);
  // A worksheet stays in the workbook; the table's cells are emptied.
  if (!s.table.range) {
    sheet.Clear();
  } else {
    const CellRange area = *s.table.range;
    const uint32_t lastRow = std::min(area.lastRow + 1, sheet.RowCount());
    for (uint32_t r = area.firstRow; r < lastRow; ++r)
      for (uint32_t c = area.firstColumn; c <= area.lastColumn; ++c) {
        Cell empty;
        empty.column = static_cast<uint16_t>(c);
        if (sheet.Find(r, empty.column)) sheet.SetCell(r, std::move(empty));
      }
  }
  changed_ = true;
  appender_.reset();
}

void ExcelDatabase::Insert(const InsertStatement& s) {
  const CellRange area = Area(s.table);
  // Rows into another sheet are saved whole; a header row among the released ones is read back.
  const Sheet& target = SheetOf(*book_, s.table);
  if (&target != &book_->sheets.back() || target.Released(area.firstRow)) RestoreRows();
  CheckWritable();
  Workbook& book = WritableBook();
  Sheet& sheet = SheetOf(book, s.table);
  const uint16_t width = WidthOfRow(sheet, area.firstRow, area);
  if (width == 0)
    throw XlsError(kStateNoTable, "The table " + Shown(s.table.sheet) + " has no column names in its first row.");
  const size_t expected = s.columns.empty() ? width : s.columns.size();
  if (s.values.size() != expected)
    throw XlsError(kStateColumnCount, "The statement gives " + std::to_string(s.values.size()) + " values for " +
                                          std::to_string(expected) + " columns.");
  std::vector<std::u16string_view>& values = rowValues_;
  values.assign(width, std::u16string_view());
  const std::vector<uint16_t> indexes = IndexesOfColumns(sheet, area, width, s.columns);
  for (size_t i = 0; i < s.values.size(); ++i) {
    const uint16_t target = s.columns.empty() ? static_cast<uint16_t>(i) : indexes[i];
    if (target == kNoColumn) NoSuchColumn(s.columns[i], s.table);
    if (s.values[i].size() > Sheet::kMaxCellText) {
      std::u16string made;
      throw XlsError(kStateTooLong, "The value for the column " + Shown(ColumnName(sheet, area, target, made)) +
                                        " has " + std::to_string(s.values[i].size()) +
                                        " characters; a cell holds at most 32767.");
    }
    values[target] = s.values[i];
  }
  // New rows go below everything the sheet holds, so a second writer appends.
  const uint32_t row = std::max(sheet.RowCount(), area.firstRow + 1);
  if (row >= Sheet::kMaxRows)
    throw XlsError(kStateGeneral, "The sheet " + Shown(sheet.Name()) +
                                      " is full: an Excel 97-2003 sheet holds at most 65536 rows.");
  if (&sheet != &book.sheets.back()) appender_.reset();
  NoteUndo(true, &sheet);
  sheet.SetRowTexts(row, area.firstColumn, values);
  // They point into the statement: none is kept past it, only their room.
  values.clear();
  changed_ = true;
}

void ExcelDatabase::NoteUndo(bool insert, const Sheet* sheet) {
  if (insert) {
    const size_t place = static_cast<size_t>(sheet - book_->sheets.data());
    undo_.push_back({place, sheet->RowCount(), nullptr});
  } else if (!group_.Empty()) {
    // Rare (a table made or emptied): the workbook as it was, since the file lacks the group.
    undo_.push_back({0, 0, std::make_shared<Workbook>(*book_)});
  }
}

void ExcelDatabase::Persist() {
  if (!changed_) return;
  Sheet* last = book_->sheets.empty() ? nullptr : &book_->sheets.back();
  const uint32_t rows = last ? last->RowCount() : 0;
  // A group is measured by its texts: what its records take, near enough.
  size_t bytes = 0;
  for (uint32_t row = appendFrom_; row < rows; ++row)
    for (const Cell& cell : last->RowAt(row)) bytes += 8 + 2 * cell.text.size();
  group_.Add(bytes);
  if (!wholeSave_) {
    try {
      wholeSave_ = !(appender_ && last && appender_->Append(*last, appendFrom_));
      // The appender's gathered bytes hold them now: their cells go, so that the next rows'
      // take their memory.
      if (!wholeSave_) ReleaseRows(appendFrom_, rows);
    } catch (...) {
      // Whatever it had taken in is not in the file: of no further use. The group goes with a
      // whole save, should one be asked for.
      appender_.reset();
      wholeSave_ = true;
      throw;
    }
  }
  appendFrom_ = rows;
  changed_ = false;
  undo_.clear();
  if (group_.Due()) EndGroup();
}

void ExcelDatabase::Rollback() {
  if (!changed_) return;
  if (group_.Empty()) {
    // The file holds what was committed: read anew (the file let go first, so that the new
    // connection can take it).
    const std::filesystem::path path = path_;
    const OpenOptions options = options_;
    appender_.reset();
    held_.reset();
    *this = ExcelDatabase(path, options);
    return;
  }
  for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo) {
    if (undo->book)
      book_ = undo->book;
    else
      WritableBook().sheets[undo->sheet].DropRowsFrom(undo->rows);
  }
  undo_.clear();
  changed_ = false;
}

void ExcelDatabase::EndGroup() {
  if (group_.Empty()) return;
  try {
    if (wholeSave_ || !appender_) {
      SaveWhole();
    } else {
      appender_->WriteGroup();
    }
  } catch (...) {
    appender_.reset();
    wholeSave_ = true;
    throw;
  }
  group_.Clear();
  wholeSave_ = false;
}

void ExcelDatabase::SaveWhole() {
  RestoreRows();
  // Read from the file, held here still, only now that a whole save needs them.
  if (book_->carriedUnread) {
    Workbook& book = WritableBook();
    book.carried = WorkbookFile::Carried(path_);
    book.carriedUnread = false;
  }
  // Let go of the file, so that the whole save can put the new one in its place.
  appender_.reset();
  held_.reset();
  appender_.emplace(path_, *book_);
}

void ExcelDatabase::Flush() {
  try {
    EndGroup();
    if (appender_) appender_->Flush();
  } catch (...) {
    // What the file holds is not known here: the next connection reads it anew.
    appender_.reset();
    throw;
  }
}

void ExcelDatabase::ReleaseRows(uint32_t from, uint32_t to) {
  // Not while a result of a SELECT shares the workbook: it reads them.
  if (!appender_->HoldsAlone() || book_.use_count() > 1) return;
  book_->sheets.back().ReleaseRows(from, to);
}

void ExcelDatabase::RestoreRows() {
  if (book_->sheets.empty()) return;
  const Sheet& released = book_->sheets.back();
  if (released.ReleasedFrom() == released.ReleasedTo()) return;
  // Rows the appender gathered go into the file first: only it has them.
  if (appender_) appender_->WriteGroup();
  const FileRows written(path_, released.Name(), released.ReleasedFrom(), released.ReleasedTo());
  WritableBook().sheets.back().RestoreRows(written.Rows());
}

}  // namespace xls
