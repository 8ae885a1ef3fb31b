#include <gtest/gtest.h>

#include <algorithm>

#include "ExcelDatabase.h"
#include "RowGroup.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "CalendarRows.h"
#include "XlsTestSupport.h"
#include "fileio/WriteSeam.h"

namespace xls {
namespace {

using test::Entry;
using test::HeaderField;
using test::InsertSql;
using test::Number;
using test::Rows;
using test::SheetRows;
using test::Texts;

// A save as the export makes one: a connection opened as a new process opens it, then a
// commit of each row.
struct Save {
  Rows rows;                  // the header row first when it creates the table
  bool createsTable = false;
};

// Where each commit of a save and its end ended: the writes and the flushes asked for
// until then, and the rows the file held then.
struct CommitEnds {
  std::vector<uint64_t> writes, flushes;
  std::vector<size_t> rows;
  void Note(const std::filesystem::path& path) {
    writes.push_back(fileio::WriteSeam::Asked());
    flushes.push_back(fileio::WriteSeam::FlushesAsked());
    rows.push_back(std::filesystem::exists(path) ? SheetRows(path).size() : 0);
  }
  // The rows the file held when the stop came `at` (its writes or flushes, as `ends` counts
  // them) and after the commit it came in: the rows it leaves lie between.
  std::pair<size_t, size_t> RowsAround(const std::vector<uint64_t>& ends, uint64_t at, size_t before) const {
    size_t k = 0;
    while (k < ends.size() && ends[k] <= at) ++k;
    return {k > 0 ? rows[k - 1] : before, k < rows.size() ? rows[k] : rows.back()};
  }
};

// Runs the save, noting where each commit ended; it ends as a connection does, with a flush.
void RunSave(const std::filesystem::path& path, const Save& save, CommitEnds* ends) {
  ExcelDatabase db(path, {});
  size_t next = 0;
  if (save.createsTable) {
    db.Execute(test::kCreateCalendar);
    db.Persist();
    if (ends) ends->Note(path);
    next = 1;  // the header row
  }
  for (; next < save.rows.size(); ++next) {
    db.Execute(InsertSql(save.rows[next]));
    db.Persist();
    if (ends) ends->Note(path);
  }
  db.Flush();
  if (ends) ends->Note(path);
}

struct Scenario {
  std::string name;
  Rows before;           // the workbook the save starts from (none when empty)
  uint32_t fatSectors;   // 0, or the table sectors of a workbook made large (see PrepareLarge)
  Save save;
  size_t headerField;  // a header field the save must change (0: none), to show it takes that road
  bool inPlace = true;  // the save writes only the workbook, in place (no whole save)
};

// A workbook made large by a stream beside its own, so that its table has an index: the
// table has `fatSectors` sectors, 20 entries short of full once the first append has grown
// the workbook stream, whose end then lies at the file's end (an index sector lists its
// table sector). The save's growth grows the table too.
void PrepareLarge(const std::filesystem::path& path, const Scenario& s) {
  constexpr uint32_t kSlack = 20 + 66;  // the first append's growth takes 66 sectors
  Workbook book;
  Sheet& sheet = book.sheets.emplace_back(u"Calendar");
  for (uint32_t r = 0; r + 1 < s.before.size(); ++r) sheet.SetRowTexts(r, 0, test::Views(s.before[r]));
  SavedWorkbook saved;
  WorkbookFile::Save(path, book, &saved);
  const uint32_t index = (s.fatSectors - 109 + 126) / 127;
  const size_t filler = size_t{s.fatSectors} * 128 - kSlack - saved.file.streamSectors.size() - 1 - s.fatSectors - index;
  book.carried.push_back({u"Filler", std::vector<uint8_t>(filler * 512, 0x5A)});
  WorkbookFile::Save(path, book);
  ASSERT_EQ(HeaderField(path, 44), s.fatSectors);
  RunSave(path, Save{{s.before.back()}}, nullptr);
  ASSERT_EQ(HeaderField(path, 44), s.fatSectors) << "the first append grew the table";
}

void Prepare(const std::filesystem::path& path, const Scenario& s) {
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + ".saving");
  if (s.before.empty()) return;
  if (s.fatSectors) return PrepareLarge(path, s);
  RunSave(path, Save{s.before, true}, nullptr);
}

// Workbooks for xlrd with the texts it must read, checked in one run of it; the
// copies go once checked.
class XlrdChecks {
 public:
  void Add(const std::filesystem::path& workbook, const Rows& rows) {
    checks_.push_back({workbook, {{u"Calendar", rows}}});
  }
  void Run() {
    if (!checks_.empty()) EXPECT_TRUE(test::XlrdReadsAll(checks_));
    for (const auto& check : checks_) std::filesystem::remove(check.first);
    checks_.clear();
  }

 private:
  std::vector<std::pair<std::filesystem::path, std::vector<test::SheetTexts>>> checks_;
};

// Each save runs whole once, then is stopped before each of its writes in turn, as a
// kill would stop it, and then made to fail at each of its flushes in turn, as a lost
// share or a removed disk fails one (before a group's or a growth's switch, after it, and
// at the connection's end). Its rows go in groups of a few. The workbook it leaves must
// open in our reader, olefile and xlrd with the rows of before and the save's rows of the
// groups written before the stop (the group being written in full or not at all), its
// table's index sound, and the next writer must append a short row after them in place,
// leaving a workbook as sound.
TEST(KilledSave, EveryWriteOfASaveCanBeTheLast) {
  ASSERT_FALSE(test::XlrdPython().empty()) << "python3-xlrd and python3-olefile are needed";
  const test::GroupLimits groups({12000, RowGroup::Clock::duration::max()});
  Rows small = {test::kCalendarHeaders};
  for (size_t n = 1; n <= 25; ++n) small.push_back(Entry(n, 200 + n * 13));
  Save newSheet{small, true};
  Save appended;
  for (size_t n = 26; n <= 50; ++n) appended.rows.push_back(Entry(n, 2800 + n));
  Save whole;  // a text too long for a record of its own is saved with the whole workbook
  whole.rows.push_back({u"long", u"", std::u16string(5000, u'y')});
  // Rows more than the room the first append left: the stream grows, copying the index
  // sector that lists its last table sector, and the table grows with it.
  Save grown{{Entry(26, 4000), Entry(28, 4000), Entry(30, 4000)}};
  // A growth, then short rows: single sectors are taken right after it, where the growth's
  // old table sector and directory lie free once the switch is on the disk, not before.
  Save grownThenRows = grown;
  for (size_t n = 31; n <= 45; ++n) grownThenRows.rows.push_back(Entry(n, 20));
  const std::vector<Scenario> scenarios = {
      {"new-sheet", {}, 0, newSheet, 0, false},
      {"appended", small, 0, appended, 44},  // the table grows
      {"whole", small, 0, whole, 0, false},
      {"grown-index", small, 113, grown, 44},  // the index's sector lists the new table sectors
      {"added-index", small, 109 + 127, grown, 72},  // the table grows past its index's sector
      {"grown-then-rows", small, 0, grownThenRows, 44},
  };
  XlrdChecks xlrd;
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    const auto path = test::OutputFile("killed-" + s.name + ".xls");
    Prepare(path, s);
    // A large workbook's copies are checked one stop at a time, not to fill the disk.
    const bool large = s.fatSectors > 0;
    const std::vector<uint8_t> original = s.before.empty() ? std::vector<uint8_t>{} : test::ReadBytes(path);
    CommitEnds ends;
    fileio::WriteSeam::Clear();
    if (s.inPlace) {
      const test::DiskOrder order(path);
      RunSave(path, s.save, &ends);
      EXPECT_TRUE(order.Kept());
    } else {
      RunSave(path, s.save, &ends);
    }
    const uint64_t writes = fileio::WriteSeam::Asked(), flushes = fileio::WriteSeam::FlushesAsked();
    EXPECT_GT(flushes, 0u);
    // Rows in place reach the file in groups before the connection's end too: the stops
    // fall between groups as well as within them.
    if (s.inPlace)
      EXPECT_LT(ends.rows.front(), ends.rows[ends.rows.size() - 2]) << "no group written before the connection's end";
    const Rows all = [&] {
      Rows rows = s.before;
      rows.insert(rows.end(), s.save.rows.begin(), s.save.rows.end());
      return rows;
    }();
    ASSERT_EQ(SheetRows(path), all);
    EXPECT_TRUE(test::ContainerIsSound(path));
    if (s.headerField) {
      test::WriteBytes(path.string() + ".original", original);
      EXPECT_NE(HeaderField(path, s.headerField), HeaderField(path.string() + ".original", s.headerField));
    }
    // Stops before each write, then failures of each flush.
    for (uint64_t n = 0; n < writes + flushes; ++n) {
      const bool stops = n < writes;
      const uint64_t at = stops ? n : n - writes;
      SCOPED_TRACE((stops ? "stopped before write " : "failed flush ") + std::to_string(at) + " of " +
                   std::to_string(stops ? writes : flushes));
      // As the whole run started, so that the writes come in the same order.
      std::filesystem::remove(path);
      std::filesystem::remove(path.string() + ".saving");
      if (!original.empty()) test::WriteBytes(path, original);
      if (stops)
        fileio::WriteSeam::StopAfter(at);
      else
        fileio::WriteSeam::FailFlushesAfter(at);
      EXPECT_THROW(RunSave(path, s.save, nullptr), XlsError);
      fileio::WriteSeam::Clear();

      const auto [least, most] = ends.RowsAround(stops ? ends.writes : ends.flushes, at, s.before.size());
      // The workbook is gone only when its first save had not put it in place.
      const bool gone = !std::filesystem::exists(path);
      ASSERT_TRUE(!gone || least == 0) << "the workbook is gone";
      const auto killed = test::OutputFile("killed-" + s.name + "-" + std::to_string(n) + ".xls");
      const auto link = path.string() + ".link";
      std::filesystem::remove(link);
      if (!gone) {
        EXPECT_TRUE(test::ContainerIsSound(path));
        std::filesystem::copy_file(path, killed);
        std::filesystem::create_hard_link(path, link);
      }
      // The next writer takes the workbook (our reader opens it) and appends in place (a
      // hard link made before is still the file); it removes what a killed save left.
      const Texts added = Entry(99, 10);
      RunSave(path, gone ? Save{{test::kCalendarHeaders, added}, true} : Save{{added}}, nullptr);
      EXPECT_TRUE(gone || std::filesystem::equivalent(link, path)) << "the next writer saved the whole workbook";
      // What the save left beside the workbook went, the finished workbook that only its
      // renaming was missing too.
      EXPECT_FALSE(std::filesystem::exists(path.string() + ".saving")) << "a file the save left beside the workbook";
      const Rows next = SheetRows(path);
      ASSERT_FALSE(next.empty());
      ASSERT_EQ(next.back(), added);
      // Before it, the rows of before and those of the save's groups written before the
      // commit the stop fell in, and that commit's groups in full or not at all.
      const Rows rows(next.begin(), next.end() - 1);
      ASSERT_GE(rows.size(), least);
      ASSERT_LE(rows.size(), most);
      ASSERT_EQ(rows, Rows(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(rows.size())));
      EXPECT_TRUE(test::ContainerIsSound(path));
      if (!gone) xlrd.Add(killed, rows);
      const auto after = test::OutputFile("killed-" + s.name + "-" + std::to_string(n) + "-next.xls");
      std::filesystem::create_hard_link(path, after);
      xlrd.Add(after, next);
      if (large) xlrd.Run();
    }
    xlrd.Run();
  }
}

}  // namespace
}  // namespace xls
