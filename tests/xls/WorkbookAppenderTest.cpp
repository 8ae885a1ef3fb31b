#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "ExcelDatabase.h"
#include "RowGroup.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "XlsTestSupport.h"
#include "fileio/WriteSeam.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

using Texts = std::vector<std::u16string>;

std::u16string Number(size_t n) { return textcodec::Utf8::ToUtf16(std::to_string(n)); }

std::u16string InsertSql(const std::u16string& sheet, const Texts& values) {
  std::u16string sql = u"INSERT INTO [" + sheet + u"$] VALUES (";
  for (const auto& v : values) sql += u"'" + v + u"', ";
  sql.resize(sql.size() - 2);
  return sql + u")";
}

// Values of every kind the appended records carry: short, empty, wide
// characters, and long ones that cross sector boundaries.
Texts Entry(size_t n, size_t longText) {
  const std::u16string i = Number(n);
  return {u"Meeting " + i, n % 3 ? u"Anna Berg" : u"", u"\u00c5sa \u4f1a\u8bae " + i,
          i + std::u16string(n % 5 == 0 ? longText : 10, static_cast<char16_t>(n % 2 ? u'x' : u'\u0416'))};
}

// Written in place rather than replaced: a hard link made before still shows the file.
class InPlace {
 public:
  explicit InPlace(const std::filesystem::path& path) : path_(path), link_(path.string() + ".link") {
    std::filesystem::remove(link_);
    std::filesystem::create_hard_link(path_, link_);
  }
  ~InPlace() { std::filesystem::remove(link_); }
  bool Holds() const { return test::ReadBytes(link_) == test::ReadBytes(path_); }
  // Still the file the link was made to (not another put in its place).
  bool Same() const { return std::filesystem::equivalent(link_, path_); }

 private:
  std::filesystem::path path_, link_;
};

std::vector<test::SheetTexts> Reread(const std::filesystem::path& path) {
  return test::TextsOf(WorkbookFile::Load(path));
}

// Row after row committed: after every commit the file holds exactly the rows
// so far, written in place; xlrd reads what a whole save of the same workbook holds.
TEST(WorkbookAppender, EveryCommitWritesTheNewRowsInPlace) {
  const auto path = test::OutputFile("append-rows.xls");
  const auto whole = test::OutputFile("append-rows-whole.xls");
  ExcelDatabase db(path, {});
  db.Execute(u"CREATE TABLE [First] ([A] char(255))");
  db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255), [From] char(255), [Title] char(255), [Body] char(255))");
  db.Execute(InsertSql(u"First", {u"kept"}));
  db.Persist();
  InPlace link(path);
  for (size_t n = 1; n <= 150; ++n) {
    db.Execute(InsertSql(u"Calendar", Entry(n, 3000)));
    db.Persist();
    if (n % 10 == 1) {
      const auto texts = Reread(path);
      ASSERT_EQ(texts.size(), 2u);
      ASSERT_EQ(texts[1].rows.size(), n + 1) << "after row " << n;
    }
  }
  EXPECT_TRUE(link.Holds());
  const Workbook book = WorkbookFile::Load(path);
  WorkbookFile::Save(whole, book);
  EXPECT_EQ(Reread(path), Reread(whole));
  EXPECT_EQ(Reread(path)[1].rows.back()[0], u"Meeting 150");
  // Sectors freed by one commit are used by the next: the file stays near the whole save's size,
  // beside the room kept for the next rows and the single free sectors set apart between
  // the rows' copies (an eighth of the file each, at most).
  EXPECT_LT(std::filesystem::file_size(path), std::filesystem::file_size(whole) * 7 / 4);
  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, Reread(whole)));
}

// Each writer a new connection, as the export wizard opens one for each folder:
// a file this library wrote takes the next writer's rows in place from its first
// commit on, below the rows already there.
TEST(WorkbookAppender, NextConnectionAppendsInPlace) {
  const auto path = test::OutputFile("append-next-connection.xls");
  std::filesystem::remove(path);
  std::vector<Texts> expected = {{u"Subject", u"From", u"Title", u"Body"}};
  {
    ExcelDatabase db(path, {});
    db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255), [From] char(255), [Title] char(255), [Body] char(255))");
    db.Persist();
  }
  std::optional<InPlace> link;
  for (size_t writer = 0, n = 1; writer < 4; ++writer) {
    // The last writer opens as a new process would, reading the file; the
    // others take the workbook the one before left.
    ExcelDatabase db = writer == 3 ? ExcelDatabase(path, {}) : ExcelDatabase::Open(path, {});
    if (writer == 1) link.emplace(path);
    for (size_t end = n + 40; n < end; ++n) {
      db.Execute(InsertSql(u"Calendar", Entry(n, 3000)));
      db.Persist();
      expected.push_back(Entry(n, 3000));
    }
    ExcelDatabase::Close(std::move(db));
  }
  EXPECT_TRUE(link->Holds());
  const auto texts = Reread(path);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rows, expected);
  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, texts));
}

// Another program changes the file between a writer's opening and its first
// commit, by appending in place or by saving a larger workbook over it: the
// commit saves whole and leaves a sound workbook, never patches the other file.
TEST(WorkbookAppender, FileChangedAfterOpeningIsSavedWhole) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "appended in place");
    const auto path = test::OutputFile("append-changed-after-open.xls");
    std::filesystem::remove(path);
    {
      ExcelDatabase db(path, {});
      db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255))");
      db.Execute(InsertSql(u"Calendar", {u"first"}));
      db.Persist();
    }
    ExcelDatabase db(path, {});
    if (replaced) {
      Workbook other = WorkbookFile::Load(path);
      for (uint32_t row = 2; row < 200; ++row) other.sheets[0].SetRowTexts(row, 0, {std::u16string(3000, u'o')});
      WorkbookFile::Save(path, other);
    } else {
      ExcelDatabase other(path, {});
      for (size_t n = 0; n < 50; ++n) {
        other.Execute(InsertSql(u"Calendar", {std::u16string(3000, u'o')}));
        other.Persist();
      }
    }
    db.Execute(InsertSql(u"Calendar", {u"second"}));
    db.Persist();
    const auto texts = Reread(path);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rows, (std::vector<Texts>{{u"Subject"}, {u"first"}, {u"second"}}));
    SKIP_WITHOUT_XLRD();
    EXPECT_TRUE(test::XlrdReads(path, texts));
  }
}

// The workbook a closed connection left is not taken once another program has
// saved the file anew: the next connection reads the file.
TEST(WorkbookAppender, KeptWorkbookGivesWayToAChangedFile) {
  const auto path = test::OutputFile("append-kept-changed.xls");
  std::filesystem::remove(path);
  ExcelDatabase first = ExcelDatabase::Open(path, {});
  first.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255))");
  first.Execute(InsertSql(u"Calendar", {u"first"}));
  first.Persist();
  ExcelDatabase::Close(std::move(first));
  Workbook other = WorkbookFile::Load(path);
  other.sheets[0].SetRowTexts(2, 0, {u"other"});
  WorkbookFile::Save(path, other);

  ExcelDatabase next = ExcelDatabase::Open(path, {});
  next.Execute(InsertSql(u"Calendar", {u"next"}));
  next.Persist();
  ExcelDatabase::Close(std::move(next));
  const auto texts = Reread(path);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rows, (std::vector<Texts>{{u"Subject"}, {u"first"}, {u"other"}, {u"next"}}));
}

// A file too big for the header's FAT slots: the FAT index grows in place too.
TEST(WorkbookAppender, LargeWorkbookGrowsItsFatIndex) {
  const auto path = test::OutputFile("append-large.xls");
  ExcelDatabase db(path, {});
  db.Execute(u"CREATE TABLE [Big] ([A] char(255), [B] char(255), [C] char(255), [D] char(255), [E] char(255))");
  db.Persist();
  InPlace link(path);
  const std::u16string wide(4000, u'\u0416');
  for (size_t n = 1; n <= 240; ++n) {
    db.Execute(InsertSql(u"Big", {Number(n), wide, wide, wide, wide}));
    db.Persist();
  }
  EXPECT_TRUE(link.Holds());
  EXPECT_GT(std::filesystem::file_size(path), 109u * 128 * 512);
  const auto texts = Reread(path);
  ASSERT_EQ(texts[0].rows.size(), 241u);
  EXPECT_EQ(texts[0].rows[240], (Texts{u"240", wide, wide, wide, wide}));
  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, texts));
}

// A workbook another program wrote is saved whole once; rows after that go in place.
TEST(WorkbookAppender, ForeignWorkbookIsSavedWholeOnceThenAppended) {
  const auto path = test::OutputFile("append-foreign.xls");
  test::WriteBytes(path, test::ReadBytes(test::SourceFile("data/foreign-small.xls")));
  ExcelDatabase db(path, {});
  const std::u16string sheet = db.SheetNames().back();
  const size_t width = Reread(path).back().rows.front().size();
  ASSERT_GT(width, 0u);
  auto row = [&](size_t n) {
    Texts values(width, u"v" + Number(n));
    return values;
  };
  db.Execute(InsertSql(sheet, row(1)));
  db.Persist();
  InPlace link(path);
  for (size_t n = 2; n <= 40; ++n) {
    db.Execute(InsertSql(sheet, row(n)));
    db.Persist();
  }
  EXPECT_TRUE(link.Holds());
  const auto whole = test::OutputFile("append-foreign-whole.xls");
  WorkbookFile::Save(whole, WorkbookFile::Load(path));
  const auto texts = Reread(path);
  EXPECT_EQ(texts, Reread(whole));
  EXPECT_EQ(texts.back().rows.back(), row(40));
  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, texts));
}

// Anything but rows appended to the last sheet, or a file changed by someone
// else, is saved whole; the content stays right either way.
TEST(WorkbookAppender, OtherChangesAreSavedWhole) {
  const auto path = test::OutputFile("append-other.xls");
  ExcelDatabase db(path, {});
  db.Execute(u"CREATE TABLE [One] ([A] char(255))");
  db.Execute(u"CREATE TABLE [Two] ([B] char(255))");
  db.Persist();
  db.Execute(InsertSql(u"One", {u"first sheet"}));
  db.Persist();
  db.Execute(InsertSql(u"Two", {u"second sheet"}));
  db.Persist();
  // Another writer replaces the file: the next write must not patch it blindly.
  WorkbookFile::Save(path, WorkbookFile::Load(path));
  db.Execute(InsertSql(u"Two", {u"after"}));
  db.Persist();
  const auto texts = Reread(path);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rows, (std::vector<Texts>{{u"A"}, {u"first sheet"}}));
  EXPECT_EQ(texts[1].rows, (std::vector<Texts>{{u"B"}, {u"second sheet"}, {u"after"}}));
  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, texts));
}

// Rows with texts too long for a cell record of their own go into the shared-string table,
// which lies before the sheets: such rows are saved with the whole workbook, once for
// each group of rows, not once a row.
TEST(WorkbookAppender, LongTextsCostOneWholeSavePerGroup) {
  const test::GroupLimits groups({size_t{4} << 20, RowGroup::Clock::duration::max()});
  const auto path = test::OutputFile("long-texts.xls");
  std::vector<test::SheetTexts> expected = {{u"Calendar", {{u"Subject", u"Body"}}}};
  {
    ExcelDatabase db(path, {});
    db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255), [Body] char(255))");
    for (size_t n = 1; n <= 200; ++n) {
      db.Execute(InsertSql(u"Calendar", {Number(n), std::u16string(300, u'b')}));
      db.Persist();
      expected[0].rows.push_back({Number(n), std::u16string(300, u'b')});
    }
    db.Flush();
  }
  std::optional<InPlace> link(std::in_place, path);
  size_t wholeSaves = 0;
  ExcelDatabase db(path, {});
  for (size_t n = 201; n <= 500; ++n) {
    const Texts row = {Number(n), std::u16string(5000, n % 2 ? u'y' : u'\u0416')};
    db.Execute(InsertSql(u"Calendar", row));
    db.Persist();
    expected[0].rows.push_back(row);
    if (!link->Same()) {
      ++wholeSaves;
      link.emplace(path);
    }
  }
  db.Flush();
  if (!link->Same()) ++wholeSaves;
  EXPECT_EQ(wholeSaves, 1u) << "300 rows of 5,000 characters";
  EXPECT_EQ(Reread(path), expected);
  SKIP_WITHOUT_XLRD();
  EXPECT_TRUE(test::XlrdReads(path, expected));
}

// A writer killed before its last flush may leave writes the disk does not have yet, and
// sectors the next one's load finds free that the disk's file still uses: the next writer
// on a file it read puts the file on the disk before its first write.
TEST(WorkbookAppender, AFileReadIsOnTheDiskBeforeTheFirstWriteIntoIt) {
  const auto path = test::OutputFile("settled.xls");
  {
    ExcelDatabase db(path, {});
    db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255))");
    db.Execute(InsertSql(u"Calendar", {u"first"}));
    db.Persist();
    db.Flush();
  }
  test::DiskLog log;
  ExcelDatabase db(path, {});
  db.Execute(InsertSql(u"Calendar", {u"second"}));
  db.Persist();
  db.Flush();
  const auto& ops = log.Ops();
  const auto firstWrite = std::find_if(ops.begin(), ops.end(), [](const test::DiskLog::Op& op) {
    return op.event != fileio::WriteSeam::Event::Flush;
  });
  ASSERT_NE(firstWrite, ops.end());
  EXPECT_TRUE(std::any_of(ops.begin(), firstWrite, [](const test::DiskLog::Op& op) {
    return op.event == fileio::WriteSeam::Event::Flush;
  })) << "written before a flush";
}

// A connection whose end fails (its flush: a lost share, a removed disk) leaves the next one
// nothing of its own: the next one reads the file, and appends after what the file holds.
TEST(WorkbookAppender, AConnectionWhoseEndFailsLeavesTheNextTheFile) {
  const test::GroupLimits groups({size_t{4} << 20, RowGroup::Clock::duration::max()});
  for (const uint64_t flushes : {0, 1}) {
    SCOPED_TRACE(flushes == 0 ? "the flush before the switch fails" : "the flush after it fails");
    const auto path = test::OutputFile("failed-end.xls");
    {
      ExcelDatabase db = ExcelDatabase::Open(path, {});
      db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255))");
      db.Persist();
      db.Flush();
      ExcelDatabase::Close(std::move(db));
    }
    ExcelDatabase db = ExcelDatabase::Open(path, {});
    db.Execute(InsertSql(u"Calendar", {u"unsure"}));
    db.Persist();
    fileio::WriteSeam::FailFlushesAfter(flushes);
    EXPECT_THROW(db.Flush(), XlsError);
    fileio::WriteSeam::Clear();
    ExcelDatabase::Close(std::move(db));
    std::vector<test::SheetTexts> expected = Reread(path);
    ExcelDatabase next = ExcelDatabase::Open(path, {});
    next.Execute(InsertSql(u"Calendar", {u"next"}));
    next.Persist();
    next.Flush();
    ExcelDatabase::Close(std::move(next));
    expected[0].rows.push_back({u"next"});
    EXPECT_EQ(Reread(path), expected);
  }
}

// Run by xls_full_disk under a file-size limit of the process, which fails writes past
// that size as a full disk does: the commit that cannot be written says the disk is
// full, and the file keeps what the commits before it wrote.
TEST(WorkbookAppenderFullDisk, ACommitThatFindsNoRoomSaysSoAndKeepsTheFile) {
  const char* limit = std::getenv("ORBALIN_FILE_SIZE_LIMIT_KB");
  if (limit == nullptr) GTEST_SKIP() << "runs under a file-size limit only (xls_full_disk)";
  const auto path = test::OutputFile("full-disk.xls");
  std::filesystem::remove(path);
  ExcelDatabase db(path, {});
  db.Execute(u"CREATE TABLE [Calendar] ([Subject] char(255), [From] char(255), [Title] char(255), [Body] char(255))");
  db.Persist();
  const size_t rowsToFill = static_cast<size_t>(std::atol(limit)) * 1024 / 4000 + 10;
  std::optional<std::string> failure;
  size_t n = 1;
  for (; n <= rowsToFill && !failure; ++n) {
    db.Execute(InsertSql(u"Calendar", Entry(n * 5, 4000)));
    try {
      db.Persist();
    } catch (const XlsError& e) {
      failure = e.what();
    }
  }
  ASSERT_TRUE(failure) << "no write failed under the limit";
  EXPECT_EQ(failure->rfind("The disk is full", 0), 0u) << *failure;
  // Every row committed before the failed one is in the file, which readers still open.
  const std::vector<test::SheetTexts> texts = Reread(path);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rows.size(), n - 1);  // the header row and the rows before the failed one
  EXPECT_TRUE(test::XlrdReads(path, texts));
}

}  // namespace
}  // namespace xls
