/*
 * Tests of ExcelDatabase, which runs SQL-like statements against an Excel 97-2003 workbook file.
 * Each test opens a connection on a path, runs statements, and calls Persist to write changes,
 * sometimes opening a second connection to check what the first one saved. Statement text is built
 * from the nine names in kHeader by CreateSql and InsertSql, so the values passed in must follow
 * that order. Some tests check the temporary ".saving" files that a save leaves beside the
 * workbook, and FinishedLeftover produces one by stopping a save after its last flush.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ExcelDatabase.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "XlsTestSupport.h"
#include "fileio/WriteSeam.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

using test::SheetTexts;
using Texts = std::vector<std::u16string>;

// CreateSql and InsertSql both loop over these nine names, so Entry, the awkward values and
// tooLong each hold nine texts in this order; index 8 is Body.
const Texts kHeader = {u"Subject", u"From", u"From Email", u"Send To", u"Location",
                       u"Start Date", u"End Date", u"Attachment", u"Body"};

// Each single quote is doubled inside the literal, so It's becomes 'It''s'. An empty value gives
// two quotes.
std::u16string Quoted(const std::u16string& value) {
  std::u16string out = u"'";
  for (char16_t c : value) {
    out.push_back(c);
    if (c == u'\'') out.push_back(c);
  }
  return out + u"'";
}

// The loop leaves a trailing ", " after the last column, which the resize removes. With nine names
// there is always one to remove.
std::u16string CreateSql(const std::u16string& table) {
  std::u16string sql = u"CREATE TABLE [" + table + u"] (";
  for (const auto& name : kHeader) sql += u"[" + name + u"] char(255), ";
  sql.resize(sql.size() - 2);
  return sql + u")";
}

// The range ends at the given row, as the export names the rows it has written so far. For
// example, row 3 gives [Calendar$A1:IV3].
std::u16string InsertSql(uint32_t row, const Texts& values) {
  std::u16string sql = u"INSERT INTO [Calendar$A1:IV" + textcodec::Utf8::ToUtf16(std::to_string(row)) + u"] (";
  for (const auto& name : kHeader) sql += u"[" + name + u"], ";
  sql.resize(sql.size() - 2);
  sql += u") VALUES (";
  for (const auto& v : values) sql += Quoted(v) + u", ";
  sql.resize(sql.size() - 2);
  return sql + u")";
}

// The number appears in Subject, Location and Body, so every row differs. Attachment stays empty
// to test empty cells.
Texts Entry(int n) {
  const std::u16string i = textcodec::Utf8::ToUtf16(std::to_string(n));
  return {u"Meeting " + i, u"Anna Berg", u"<anna@example.com>", u"Team", u"Room " + i,
          u"2026-12-10 09:00", u"2026-12-10 10:00", u"", u"Agenda " + i};
}

// Copies each row out through RowValues so that whole results can be compared with EXPECT_EQ.
std::vector<Texts> RowsOf(const ResultSet& r) {
  std::vector<Texts> rows;
  for (size_t i = 0; i < r.RowCount(); ++i) rows.push_back(r.RowValues(i));
  return rows;
}

// What the calendar export does: a new workbook gets the header row and the
// rows, a second writer appends after them, and xlrd reads the result.
TEST(ExcelDatabase, NewWorkbookThenSecondWriterAppends) {
  const auto path = test::OutputFile("calendar.xls");
  {
    ExcelDatabase db(path, {});
    // The new workbook has no sheet yet, so selecting from it fails.
    EXPECT_THROW(db.Execute(u"SELECT * FROM [Calendar$A1:IV65536]"), XlsError);
    db.Execute(CreateSql(u"Calendar"));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(db.Execute(InsertSql(n, Entry(n))).affectedRows, 1u);
    db.Persist();
  }
  {
    ExcelDatabase db(path, {});
    // The result is taken before this connection appends, and is checked again after Persist to
    // show it keeps the rows as they were when it ran.
    const ResultSet before = *db.Execute(u"SELECT * FROM [Calendar$A1:IV65536]").rows;
    EXPECT_EQ(before.ColumnNames(), kHeader);
    EXPECT_EQ(before.RowCount(), 3u);
    for (int n = 4; n <= 5; ++n) db.Execute(InsertSql(n, Entry(n)));
    db.Persist();
    // A result reads the rows as they were when its SELECT ran.
    EXPECT_EQ(RowsOf(before), (std::vector<Texts>{Entry(1), Entry(2), Entry(3)}));
  }
  // A third connection, read-only, must see all five rows in order, which proves the append landed
  // after the first writer's rows.
  ExcelDatabase db(path, {.readOnly = true});
  EXPECT_EQ(db.SheetNames(), Texts{u"Calendar"});
  const ResultSet all = db.ReadSheet(u"Calendar");
  std::vector<Texts> expected;
  for (int n = 1; n <= 5; ++n) expected.push_back(Entry(n));
  EXPECT_EQ(RowsOf(all), expected);

  // The rest of the test needs xlrd. Its reader sees the header as the sheet's first row.
  SKIP_WITHOUT_XLRD();
  SheetTexts sheet{u"Calendar", {kHeader}};
  sheet.rows.insert(sheet.rows.end(), expected.begin(), expected.end());
  EXPECT_TRUE(test::XlrdReads(path, {sheet}));
}

// The old commit style still works: drop the table, create it over the whole
// range, insert every row again.
TEST(ExcelDatabase, DropAndCreateOverTheRangeRewritesTheTable) {
  const auto path = test::OutputFile("rewrite.xls");
  ExcelDatabase db(path, {});
  db.Execute(CreateSql(u"Calendar"));
  db.Execute(InsertSql(1, Entry(1)));
  // Taken before the DROP, this result keeps the nine columns and one row afterwards, even though
  // the sheet then reads with zero columns.
  const ResultSet beforeDrop = db.ReadSheet(u"Calendar");
  db.Execute(u"DROP TABLE [Calendar$A1:IV65536]");
  EXPECT_EQ(db.ReadSheet(u"Calendar").ColumnCount(), 0u);
  EXPECT_EQ(beforeDrop.ColumnNames(), kHeader);
  EXPECT_EQ(RowsOf(beforeDrop), std::vector<Texts>{Entry(1)});
  db.Execute(CreateSql(u"Calendar$A1:IV65536"));
  db.Execute(InsertSql(1, Entry(1)));
  db.Execute(InsertSql(2, Entry(2)));
  EXPECT_EQ(RowsOf(db.ReadSheet(u"Calendar")), (std::vector<Texts>{Entry(1), Entry(2)}));
  EXPECT_EQ(db.SheetNames().size(), 1u);
}

TEST(ExcelDatabase, AwkwardValuesSurviveTheRoundTrip) {
  const auto path = test::OutputFile("values.xls");
  // The nine values cover doubled quotes, separators, three kinds of line break, and a character
  // outside the basic plane (a surrogate pair). They also include a 10003-character text, a lone
  // quote, surrounding blanks, an empty text, and 10000 non-ASCII characters.
  const Texts values = {u"It's Anna's \"big\" day",
                        u"a,b;c.d?e,;.?\",;.?\"",
                        u"line one\r\nline two\nline three\r",
                        u"Grüße aus Köln, Ωμέγα, 東京, עברית, \U0001F600",
                        std::u16string(10000, u'x') + u"end",
                        u"'",
                        u"  leading and trailing blanks  ",
                        u"",
                        std::u16string(4000, u'ß') + std::u16string(6000, u'語')};
  {
    ExcelDatabase db(path, {});
    db.Execute(CreateSql(u"Calendar"));
    db.Execute(InsertSql(1, values));
    db.Persist();
  }
  const ResultSet back = ExcelDatabase(path, {}).ReadSheet(u"Calendar");
  ASSERT_EQ(back.RowCount(), 1u);
  EXPECT_TRUE(back.RowValues(0) == values);

  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, {SheetTexts{u"Calendar", {kHeader, values}}}));
}

TEST(ExcelDatabase, RefusedStatementsNameTheFaultAndChangeNothing) {
  const auto path = test::OutputFile("errors.xls");
  ExcelDatabase db(path, {});
  db.Execute(CreateSql(u"Calendar"));
  db.Execute(InsertSql(1, Entry(1)));
  Texts tooLong = Entry(2);
  // Body gets one character more than a cell holds. The expected message gives the counts as 32768
  // and 32767.
  tooLong[8] = std::u16string(Sheet::kMaxCellText + 1, u'x');
  // Each refused statement must throw an XlsError carrying the listed SQLSTATE, and its message
  // must contain the listed text.
  const struct {
    std::u16string sql;
    const char* state;
    const char* message;
  } cases[] = {
      {CreateSql(u"Calendar"), "42S01", "The table 'Calendar' already exists."},
      {u"SELECT * FROM [Kalender$]", "42S02", "The table 'Kalender' does not exist."},
      {u"INSERT INTO [Calendar$] ([Subjekt]) VALUES ('x')", "42S22", "The column 'Subjekt' does not exist"},
      {u"INSERT INTO [Calendar$] ([Subject], [Body]) VALUES ('x')", "21S01", "gives 1 values for 2 columns"},
      {InsertSql(2, tooLong), "22001", "has 32768 characters; a cell holds at most 32767"},
      {u"CREATE TABLE [Cal:endar] ([A] char(255))", "42000", "is not allowed"},
      {u"CREATE TABLE [Other] ([A] char(255), [a] char(255))", "42S21", "named twice"},
      {u"INSERT INTO [Calendar$] VALUES ('unclosed)", "42000", "not closed with a quote"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(textcodec::Utf8::FromUtf16(c.sql.substr(0, 80)));
    try {
      db.Execute(c.sql);
      ADD_FAILURE() << "no error";
    } catch (const XlsError& e) {
      EXPECT_EQ(e.SqlState(), c.state);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The refusals change nothing: Calendar still holds only its first row, and the table with a
  // column named twice was never created.
  EXPECT_EQ(RowsOf(db.ReadSheet(u"Calendar")), std::vector<Texts>{Entry(1)});
  EXPECT_EQ(db.SheetNames(), Texts{u"Calendar"});
}

TEST(ExcelDatabase, UnreadableWorkbookIsReportedAndLeftUntouched) {
  const auto path = test::OutputFile("corrupt.xls");
  std::vector<uint8_t> bytes = test::ReadBytes(test::SourceFile("data/foreign-small.xls"));
  bytes.resize(3000);
  // The cases are a real workbook cut to 3000 bytes, a six-byte file that is not a workbook, and
  // an empty file.
  const std::vector<std::vector<uint8_t>> files = {bytes, std::vector<uint8_t>{'P', 'K', 3, 4, 0, 0}, {}};
  for (const auto& content : files) {
    test::WriteBytes(path, content);
    try {
      ExcelDatabase db(path, {});
      ADD_FAILURE() << "opened";
    } catch (const XlsError& e) {
      // Every failure to open reports the same state, 08001, whether the workbook is damaged or
      // not a workbook at all.
      EXPECT_EQ(e.SqlState(), "08001");
      EXPECT_TRUE(std::string(e.what()).find("damaged") != std::string::npos ||
                  std::string(e.what()).find("not an Excel 97-2003 workbook") != std::string::npos)
          << e.what();
    }
    EXPECT_EQ(test::ReadBytes(path), content);
  }
  // A refused open starts no save, so no temporary file is left beside the workbook.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path).concat(".saving")));
}

// What a save killed after it finished its temporary file, before the file took the
// workbook's name, leaves beside the workbook: the whole new workbook.
std::vector<uint8_t> FinishedLeftover() {
  // Both names are removed first, so the files found afterwards come only from this save.
  const auto path = test::OutputFile("killed-before-rename.xls");
  const std::filesystem::path temporary = path.string() + ".saving";
  std::filesystem::remove(path);
  std::filesystem::remove(temporary);
  Workbook book;
  book.sheets.emplace_back(u"Calendar");
  // The flush of the temporary file is the save's last step before the rename.
  fileio::WriteSeam::Watch([](fileio::WriteSeam::Event event, uint64_t, uint64_t, const void*) {
    // When the temporary file is flushed, the watcher tells the seam to stop writing. The save
    // then throws before its rename, leaving the finished temporary file in place.
    if (event == fileio::WriteSeam::Event::Flush) fileio::WriteSeam::StopAfter(0);
  });
  EXPECT_THROW(WorkbookFile::Save(path, book), XlsError);
  // The watcher is cleared so that later saves in the program run normally.
  fileio::WriteSeam::Clear();
  EXPECT_FALSE(std::filesystem::exists(path));
  const std::vector<uint8_t> finished = test::ReadBytes(temporary);
  std::filesystem::remove(temporary);
  return finished;
}

// A save's temporary file lies beside the workbook under its name with ".saving" added.
// What a killed save left there goes; anything else of that name stays, and the save
// takes another name.
TEST(ExcelDatabase, OnlyLeftoversOfSavesAreRemovedBesideTheWorkbook) {
  // A file holding just this line is one of the cases the save must remove.
  const std::string mark = "Unfinished save of a workbook by the Excel driver\n";
  const std::vector<uint8_t> killed(mark.begin(), mark.end());
  const std::vector<uint8_t> finished = FinishedLeftover();
  const std::vector<uint8_t> signature = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0};
  const std::vector<uint8_t> userText = {'m', 'y', ' ', 'n', 'o', 't', 'e', 's'};
  const struct {
    const char* what;
    const char* name;  // after the workbook's name
    std::optional<std::vector<uint8_t>> bytes;  // none: a folder
    bool stays;
  } cases[] = {
      {"an empty file", ".saving", std::vector<uint8_t>{}, false},
      {"a killed save's", ".saving", killed, false},
      {"a killed save's under the second name", ".saving2", killed, false},
      {"a finished save's that never took the workbook's name", ".saving", finished, false},
      {"the user's own workbook of that name", ".saving", signature, true},
      {"the user's own file", ".saving", userText, true},
      {"a folder", ".saving", std::nullopt, true},
  };
  // Each case saves a fresh workbook, puts the case's file or folder beside it, then adds a sheet
  // so the whole workbook is saved again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = test::OutputFile("beside.xls");
    const std::filesystem::path beside = path.string() + c.name;
    std::filesystem::remove_all(beside);
    {
      ExcelDatabase db(path, {});
      db.Execute(CreateSql(u"Calendar"));
      db.Persist();
    }
    if (c.bytes)
      test::WriteBytes(beside, *c.bytes);
    else
      std::filesystem::create_directory(beside);
    {
      ExcelDatabase db(path, {});
      db.Execute(CreateSql(u"Second"));  // a new sheet: the whole workbook is saved
      db.Persist();
    }
    EXPECT_EQ(ExcelDatabase(path, {.readOnly = true}).SheetNames(), (Texts{u"Calendar", u"Second"}));
    EXPECT_EQ(std::filesystem::exists(beside), c.stays);
    if (c.stays && c.bytes) EXPECT_EQ(test::ReadBytes(beside), *c.bytes);
    // Counts every other name that starts with "beside.xls.". A temporary file left under some
    // other name, such as .saving2, makes the count nonzero.
    size_t others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
      others += entry.path().filename().string().starts_with("beside.xls.") && entry.path() != beside;
    EXPECT_EQ(others, 0u) << "a temporary file is left";
    std::filesystem::remove_all(beside);
  }
}

// The ten names a save of the workbook may take beside it for its temporary file.
std::vector<std::filesystem::path> SavingNames(const std::filesystem::path& path) {
  // Gives .saving and then .saving2 through .saving10, which is ten names in all.
  std::vector<std::filesystem::path> names = {path.string() + ".saving"};
  for (int n = 2; n <= 10; ++n) names.push_back(path.string() + ".saving" + std::to_string(n));
  return names;
}

// Every name a save may take beside the workbook is taken by a file that is not a save's:
// the save says so and changes nothing.
TEST(ExcelDatabase, ASaveWithEveryNameBesideTheWorkbookTakenSaysSo) {
  const auto path = test::OutputFile("crowded.xls");
  {
    ExcelDatabase db(path, {});
    db.Execute(CreateSql(u"Calendar"));
    db.Persist();
  }
  const std::vector<uint8_t> before = test::ReadBytes(path);
  const std::vector<std::filesystem::path> taken = SavingNames(path);
  // None of these four-byte files is a save's leftover, so the save may remove none of them and
  // runs out of names.
  for (const auto& file : taken) test::WriteBytes(file, {'m', 'i', 'n', 'e'});
  try {
    ExcelDatabase db(path, {});
    db.Execute(CreateSql(u"Second"));
    db.Persist();
    ADD_FAILURE() << "saved";
  } catch (const XlsError& e) {
    // The message names the first and last of the ten names taken.
    EXPECT_NE(std::string(e.what()).find("crowded.xls.saving to crowded.xls.saving10, are all taken by other files"),
              std::string::npos)
        << e.what();
  }
  // The workbook keeps its bytes, and each file beside it still holds its four bytes.
  EXPECT_EQ(test::ReadBytes(path), before);
  for (const auto& file : taken) {
    EXPECT_EQ(test::ReadBytes(file), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    std::filesystem::remove(file);
  }
}

// Saves killed before their temporary files took the workbook's name left finished files
// under every name a save takes beside it: the next save removes them, and saves.
TEST(ExcelDatabase, ASaveRemovesTheFinishedFilesOfSavesKilledBeforeTheirRename) {
  const auto path = test::OutputFile("killed-ten-times.xls");
  const std::vector<std::filesystem::path> left = SavingNames(path);
  {
    ExcelDatabase db(path, {});
    db.Execute(CreateSql(u"Calendar"));
    db.Persist();
  }
  const std::vector<uint8_t> finished = FinishedLeftover();
  // All ten names hold a finished workbook left by a killed save. The save must remove every one
  // of them and still take a name for its own file.
  for (const auto& file : left) test::WriteBytes(file, finished);
  {
    ExcelDatabase db(path, {});
    db.Execute(CreateSql(u"Second"));  // a new sheet: the whole workbook is saved
    db.Persist();
  }
  EXPECT_EQ(ExcelDatabase(path, {.readOnly = true}).SheetNames(), (Texts{u"Calendar", u"Second"}));
  for (const auto& file : left) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// Formulas and number formats (dates) cannot be written back by this driver:
// such a workbook is read but never rewritten.
TEST(ExcelDatabase, WorkbookThatCannotBeRewrittenIsReadOnly) {
  // Each fixture is copied to the output so the workbook under test can be changed. Rows is the
  // row count expected from the first sheet.
  const struct {
    const char* fixture;
    const char16_t* insert;
    const char* reason;
    size_t rows;
  } cases[] = {
      {"data/foreign-large.xls", u"INSERT INTO [Big$] VALUES ('1', 'x', '', '')", "because it holds formulas", 399},
      {"data/foreign-dates.xls", u"INSERT INTO [Calendar$] VALUES ('x', 'y')", "formatted numbers or dates", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto path = test::OutputFile("not-rewritable.xls");
    const std::vector<uint8_t> original = test::ReadBytes(test::SourceFile(c.fixture));
    test::WriteBytes(path, original);
    ExcelDatabase db(path, {});
    EXPECT_EQ(db.ReadSheet(db.SheetNames().at(0)).RowCount(), c.rows);
    try {
      db.Execute(c.insert);
      ADD_FAILURE() << "inserted";
    } catch (const XlsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    // The insert was refused, so Persist has nothing to write and the copy stays byte for byte the
    // same.
    db.Persist();
    EXPECT_EQ(test::ReadBytes(path), original);
  }

  ExcelDatabase readOnly(test::SourceFile("data/foreign-small.xls"), {.readOnly = true});
  // A read-only connection refuses the DROP and records no change.
  EXPECT_THROW(readOnly.Execute(u"DROP TABLE [Calendar$]"), XlsError);
  EXPECT_FALSE(readOnly.HasChanges());
}

TEST(ExcelDatabase, SelectNamesColumnsAndRanges) {
  ExcelDatabase db(test::SourceFile("data/foreign-small.xls"), {.readOnly = true});
  // The column named in lower case is found, and the result takes its name as the sheet spells it,
  // Subject.
  const ResultSet some = *db.Execute(u"SELECT [Done], subject FROM [Calendar$]").rows;
  EXPECT_EQ(some.ColumnNames(), (Texts{u"Done", u"Subject"}));
  EXPECT_EQ(RowsOf(some), (std::vector<Texts>{{u"TRUE", u"Réunion «été»"}, {u"FALSE", u"Zweite Zeile"}}));
  // The range's first row supplies the column names, 42 and TRUE, so one data row is left.
  const ResultSet range = *db.Execute(u"SELECT * FROM [Calendar$B2:C3]").rows;
  EXPECT_EQ(range.ColumnNames(), (Texts{u"42", u"TRUE"}));
  EXPECT_EQ(RowsOf(range), (std::vector<Texts>{{u"-7", u"FALSE"}}));
  const ResultSet gaps = db.ReadSheet(u"notes");
  // Header cells missing after the first are named F2 and F3, and empty rows come back as empty
  // texts.
  EXPECT_EQ(gaps.ColumnNames(), (Texts{u"Only", u"F2", u"F3"}));
  EXPECT_EQ(RowsOf(gaps), (std::vector<Texts>{{u"", u"", u""}, {u"", u"", u""}, {u"", u"", u"far away"}}));
}

TEST(ExcelDatabase, FullSheetRefusesFurtherRows) {
  const auto path = test::OutputFile("full.xls");
  ExcelDatabase db(path, {});
  db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255))");
  // With the header row, the sheet now holds kMaxRows rows, which the message gives as 65536.
  for (uint32_t n = 1; n < Sheet::kMaxRows; ++n) db.Execute(u"INSERT INTO [Calendar$] VALUES ('r')");
  // The second as a writer names the rows it has written so far, past the sheet's end.
  for (const char16_t* sql : {u"INSERT INTO [Calendar$] VALUES ('one too many')",
                              u"INSERT INTO [Calendar$A1:IV65537] ([Subject]) VALUES ('one too many')"}) {
    try {
      db.Execute(sql);
      ADD_FAILURE() << "inserted";
    } catch (const XlsError& e) {
      EXPECT_NE(std::string(e.what()).find("is full: an Excel 97-2003 sheet holds at most 65536 rows"),
                std::string::npos)
          << e.what();
    }
  }
  db.Persist();
  // The refusals lose none of the rows already written, so kMaxRows minus one data rows are saved.
  EXPECT_EQ(ExcelDatabase(path, {}).ReadSheet(u"Calendar").RowCount(), Sheet::kMaxRows - 1);
}

TEST(ExcelDatabase, NothingIsWrittenWithoutAChange) {
  const auto path = test::OutputFile("untouched.xls");
  {
    ExcelDatabase db(path, {});
    // The failed SELECT changes nothing, so the Persist below has nothing to write and the file is
    // never created.
    EXPECT_THROW(db.Execute(u"SELECT * FROM [Calendar$]"), XlsError);
    db.Persist();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_THROW(ExcelDatabase(path, {.readOnly = true}), XlsError);
  // With no file present, a read-only open fails, and so does an open that may not create the
  // file.
  EXPECT_THROW(ExcelDatabase(path, {.createIfMissing = false}), XlsError);
}

}  // namespace
}  // namespace xls
