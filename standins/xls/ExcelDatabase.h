#pragma once
// One connection to a workbook file, as the ODBC layer holds it: the workbook
// is loaded whole when the connection opens, statements work on it in memory,
// and Persist commits them (the ODBC layer calls it at commit and when the
// connection closes). What is committed goes into the file in groups (see RowGroup):
// a group is written when it comes to its limits and at the connection's end (Flush),
// and is on the disk once written. When only rows were appended to the last sheet since
// the previous write, or since the connection opened a file laid out as this library
// writes one, a group writes just those rows into the file; so appending n rows costs
// O(n) even with a commit after every row. Otherwise (another sheet changed, a text too
// long for a cell record of its own, the file changed by someone else) the group is one
// save of the whole workbook, however many rows it holds.
//
// A connection that closes with everything written leaves its workbook to the
// next one opened on the same file, which takes it instead of reading and
// parsing the file again as long as the file is as that connection left it;
// a writer that opens one connection after another on a growing file (one for
// each folder it exports) then pays for the file once. So does a workbook this driver
// reads but does not change, and a file it cannot read is read once while it stays
// as it was.
//
// Rows appended into a file that no one else can change meanwhile (the appender
// holds it, others kept out) let their cells go: the file keeps them, and they
// are read back from it when a SELECT asks for their values, or a statement or a
// whole save needs them. So a writer's memory does not grow with the rows it
// writes, and each row's cells take the room the last row's left instead of
// memory never touched before (under Wine a first touch of a page costs more
// than writing a row into the file).
//
// A writing connection takes its workbook before it reads it and holds it to its
// end, others kept to reading (where the system can keep them out); a workbook
// another program holds so is reported as in use. A connection that takes a
// workbook removes what a save of it that never ended left beside it.
//
// Failures are XlsError exceptions carrying an SQLSTATE and a clear text. A
// file that cannot be read is reported and never written.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FileStamp.h"
#include "ResultSet.h"
#include "RowGroup.h"
#include "SqlStatement.h"
#include "WorkbookAppender.h"
#include "Workbook.h"

namespace xls {

struct OpenOptions {
  bool readOnly = false;
  bool createIfMissing = true;  // a missing file is a new, empty workbook
};

struct ExecuteResult {
  std::optional<ResultSet> rows;  // SELECT only
  uint64_t affectedRows = 0;      // INSERT: 1
};

class ExcelDatabase {
 public:
  ExcelDatabase(std::filesystem::path path, OpenOptions options);
  // The connection's workbook: the one the last connection on the file left
  // when the file is still as it left it, or else the file's, read.
  static ExcelDatabase Open(std::filesystem::path path, OpenOptions options);
  // Ends a connection (changes not written are lost), keeping its workbook for
  // the next Open when all it changed is written, or when it is one this driver does not
  // change. Only one is kept.
  static void Close(ExcelDatabase database);

  const std::filesystem::path& Path() const { return path_; }
  std::vector<std::u16string> SheetNames() const;
  // The whole sheet as a table: the first row names the columns.
  ResultSet ReadSheet(std::u16string_view sheet);
  ExecuteResult Execute(std::u16string_view sql);
  // Whether statements changed the workbook since the last commit.
  bool HasChanges() const { return changed_; }
  // Commits what the statements since the last commit changed: into the group, which is
  // written when it is due. XlsError when a write fails.
  void Persist();
  // Undoes what the statements since the last commit changed.
  void Rollback();
  // Writes what was committed and returns once everything the connection wrote is on the
  // disk (the connection's end); XlsError when it cannot be, and the connection then
  // leaves no workbook to the next one.
  void Flush();

 private:
  // Takes the file again for a connection that takes over this kept one: false when it
  // cannot be taken or is no longer as this one left it.
  bool Retake();
  void CheckWritable() const;
  // The workbook to change: a copy of its own while a result of a SELECT shares it.
  Workbook& WritableBook();
  ResultSet Select(const SelectStatement& s);
  // Lets the cells of the last sheet's rows [from, to) go once the held file has them.
  void ReleaseRows(uint32_t from, uint32_t to);
  // Gives the released rows their cells back, read from the file. XlsError when
  // the file cannot be read or no longer holds them.
  void RestoreRows();
  void Create(const CreateTableStatement& s);
  void Drop(const DropTableStatement& s);
  // The row's values go from the statement to the sheet's cells, copied once there.
  void Insert(const InsertStatement& s);
  // Writes the group: the appended rows in place, or the whole workbook.
  void EndGroup();
  void SaveWhole();
  // Notes how to undo a statement about to change the workbook.
  void NoteUndo(bool insert, const Sheet* sheet);

  std::filesystem::path path_;
  OpenOptions options_;
  std::shared_ptr<Workbook> book_ = std::make_shared<Workbook>();
  bool changed_ = false;
  // Set while the file is as the appender wrote or found it and only rows of
  // the last sheet from appendFrom_ on are new.
  std::optional<WorkbookAppender> appender_;
  uint32_t appendFrom_ = 0;
  // What was committed and is not in the file yet: the last sheet's rows the appender
  // gathers, or, when wholeSave_, whatever changed.
  RowGroup group_;
  bool wholeSave_ = false;
  // How to undo the statements since the last commit, the latest last: rows inserted into
  // a sheet (its place and its row count before), or the workbook as it was before a
  // statement of another kind, kept only while a group waits (otherwise the file has what
  // was committed).
  struct Undo {
    size_t sheet = 0;
    uint32_t rows = 0;
    std::shared_ptr<Workbook> book;
  };
  std::vector<Undo> undo_;
  // A workbook this connection writes that the appender does not hold: held here
  // until a whole save replaces it.
  std::unique_ptr<fileio::PositionedFile> held_;
  // Its stamp while no connection holds it: a workbook this driver does not change, kept
  // for the next connection.
  std::optional<FileStamp> keptStamp_;
  // An inserted row's values in the order of its table's columns (the statement's own, not
  // copied), kept with its room for the next row's.
  std::vector<std::u16string_view> rowValues_;
};

}  // namespace xls
