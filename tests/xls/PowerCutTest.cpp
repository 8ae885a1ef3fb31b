#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <set>

#include <unistd.h>

#include "ExcelDatabase.h"
#include "RowGroup.h"
#include "WorkbookFile.h"
#include "XlsError.h"
#include "CalendarRows.h"
#include "XlsTestSupport.h"

namespace xls {
namespace {

using test::Entry;
using test::InsertSql;
using test::Rows;
using test::SheetRows;
using test::Texts;
using Event = fileio::WriteSeam::Event;

// The states of the file that a power cut may leave, from what the disk had when the log
// began and the writes, resizes and flushes made since: for each flush, what it made
// durable plus none of the writes after it (up to the next flush), all of them, each one
// alone, all but one, some chosen at random, and their 4 KB pages written back in rising
// order and cut at each page.
class PowerCutStates {
 public:
  struct State {
    std::vector<uint8_t> bytes;
    size_t durableRows;  // rows the program had said were saved when the disk had what it holds
    std::string how;
  };

  PowerCutStates(std::vector<uint8_t> durable, const std::vector<test::DiskLog::Op>& ops,
                 const std::function<size_t(size_t)>& savedAt) {
    size_t flush = 0;
    for (size_t begin = 0; begin <= ops.size();) {
      size_t end = begin;
      while (end < ops.size() && ops[end].event != Event::Flush) ++end;
      const std::vector<test::DiskLog::Op> later(ops.begin() + static_cast<std::ptrdiff_t>(begin),
                                                 ops.begin() + static_cast<std::ptrdiff_t>(end));
      AddAfter(durable, later, savedAt(begin), "flush " + std::to_string(flush));
      for (const auto& op : later) test::DiskLog::Apply(durable, op);
      begin = end + 1;
      ++flush;
    }
  }
  const std::vector<State>& States() const { return states_; }

 private:
  void AddAfter(const std::vector<uint8_t>& durable, const std::vector<test::DiskLog::Op>& later, size_t rows,
                const std::string& flush) {
    const size_t n = later.size();
    const auto with = [&](const std::function<bool(size_t)>& kept, const std::string& how) {
      std::vector<uint8_t> bytes = durable;
      for (size_t i = 0; i < n; ++i)
        if (kept(i)) test::DiskLog::Apply(bytes, later[i]);
      Add(std::move(bytes), rows, flush + ", " + how);
    };
    with([](size_t) { return false; }, "none after");
    with([](size_t) { return true; }, "all after");
    for (size_t k = 0; k < n; ++k) {
      with([k](size_t i) { return i == k; }, "only op " + std::to_string(k));
      with([k](size_t i) { return i != k; }, "all but op " + std::to_string(k));
    }
    std::mt19937 random(static_cast<uint32_t>(states_.size()));
    for (int r = 0; r < 4 && n > 2; ++r) {
      std::vector<bool> chosen(n);
      for (size_t i = 0; i < n; ++i) chosen[i] = random() % 2;
      with([&](size_t i) { return chosen[i]; }, "random subset " + std::to_string(r));
    }
    // The system writes the changed pages back in the order of their places.
    std::vector<uint8_t> all = durable;
    for (const auto& op : later) test::DiskLog::Apply(all, op);
    constexpr size_t kPage = 4096;
    std::vector<size_t> dirty;
    for (size_t at = 0; at < all.size(); at += kPage) {
      const size_t end = std::min(all.size(), at + kPage);
      if (end > durable.size() || !std::equal(all.begin() + static_cast<std::ptrdiff_t>(at),
                                              all.begin() + static_cast<std::ptrdiff_t>(end),
                                              durable.begin() + static_cast<std::ptrdiff_t>(at)))
        dirty.push_back(at);
    }
    for (size_t cut = 1; cut < dirty.size(); ++cut) {
      std::vector<uint8_t> bytes = durable;
      bytes.resize(all.size());
      for (size_t k = 0; k < cut; ++k)
        std::copy(all.begin() + static_cast<std::ptrdiff_t>(dirty[k]),
                  all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), dirty[k] + kPage)),
                  bytes.begin() + static_cast<std::ptrdiff_t>(dirty[k]));
      Add(std::move(bytes), rows, flush + ", pages written back up to " + std::to_string(dirty[cut]));
    }
  }

  void Add(std::vector<uint8_t> bytes, size_t rows, std::string how) {
    if (!seen_.insert(std::string(bytes.begin(), bytes.end())).second) return;
    states_.push_back({std::move(bytes), rows, std::move(how)});
  }

  std::vector<State> states_;
  std::set<std::string> seen_;
};

// Where the states are written: a folder in memory where the system has one, since each
// next save into a state flushes four times. Removed with what it holds, however the test ends.
class StatesFolder {
 public:
  StatesFolder() {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    path_ = (std::filesystem::is_directory(memory, ec) ? memory : test::OutputFile("power-cut").parent_path()) /
            ("orbalin-power-cut-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~StatesFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  StatesFolder(const StatesFolder&) = delete;
  StatesFolder& operator=(const StatesFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What a road did to the file from when the log began, and the rows it committed.
class Recorder {
 public:
  // The file is on the disk as it is now: the log begins.
  void Begin(const std::filesystem::path& path) {
    durable_ = test::ReadBytes(path);
    saved_.push_back({0, all_.size()});
    log_.emplace();
  }
  // A row committed; `path` holds it once the group it is in was written.
  void Committed(const std::filesystem::path& path, const Texts& row) {
    all_.push_back(row);
    Saved(path);
  }
  // What the file holds once a flush ended what was done to it is on the disk: saved.
  void Saved(const std::filesystem::path& path) {
    if (!log_) return;
    const auto& ops = log_->Ops();
    if (ops.size() > lastOps_ && ops.back().event == Event::Flush) saved_.push_back({ops.size(), SheetRows(path).size()});
    lastOps_ = ops.size();
  }
  void End() {
    ops_ = log_->Ops();
    log_.reset();
  }
  const Rows& All() const { return all_; }
  const std::vector<uint8_t>& Durable() const { return durable_; }
  const std::vector<test::DiskLog::Op>& Ops() const { return ops_; }
  // The rows saved once the first `ops` of the log were made.
  size_t SavedAt(size_t ops) const {
    size_t rows = 0;
    for (const auto& [at, count] : saved_)
      if (at <= ops) rows = count;
    return rows;
  }

 private:
  Rows all_;
  std::vector<uint8_t> durable_;
  std::optional<test::DiskLog> log_;
  std::vector<test::DiskLog::Op> ops_;
  std::vector<std::pair<size_t, size_t>> saved_;  // where a group's write ended, the rows by then
  size_t lastOps_ = 0;
};

// A road of the export over a workbook.
struct Road {
  std::string name;
  std::function<void(const std::filesystem::path&, Recorder&)> run;
};

// A connection as the export opens one for each folder: rows committed one by one, then its end.
void Folder(const std::filesystem::path& path, size_t first, size_t count, size_t body, Recorder& recorder) {
  ExcelDatabase db = ExcelDatabase::Open(path, {});
  for (size_t n = first; n < first + count; ++n) {
    db.Execute(InsertSql(Entry(n, body)));
    db.Persist();
    recorder.Committed(path, Entry(n, body));
  }
  db.Flush();
  recorder.Saved(path);
  // The connection's end: every row it committed is saved.
  ASSERT_EQ(SheetRows(path), recorder.All());
  ExcelDatabase::Close(std::move(db));
}

// A new workbook with the table, as the export's first folder makes it.
void NewTable(const std::filesystem::path& path, Recorder& recorder) {
  ExcelDatabase db = ExcelDatabase::Open(path, {});
  db.Execute(test::kCreateCalendar);
  db.Persist();
  recorder.Committed(path, test::kCalendarHeaders);
  db.Flush();
  ExcelDatabase::Close(std::move(db));
}

// Rows of a folder: how many, and the length of their bodies.
struct FolderRows {
  size_t count, body;
};

// A road of folders, each a connection of its own, into a workbook that one folder's rows
// made: the log begins once that one is on the disk.
std::function<void(const std::filesystem::path&, Recorder&)> Folders(FolderRows before, std::vector<FolderRows> after) {
  return [before, after](const std::filesystem::path& path, Recorder& recorder) {
    NewTable(path, recorder);
    Folder(path, 1, before.count, before.body, recorder);
    recorder.Begin(path);
    size_t first = 1 + before.count;
    for (const FolderRows& folder : after) {
      Folder(path, first, folder.count, folder.body, recorder);
      first += folder.count;
    }
  };
}

// Every state a power cut may leave during each road opens in our reader, xlrd and olefile
// with the rows committed first, in their order, and at least those the program had said
// were saved (a group whose write ended) when the disk had what the state holds; the next
// save into it appends its row after them.
TEST(PowerCut, NeverCostsTheWorkbookOrARowOfAGroupWritten) {
  ASSERT_FALSE(test::XlrdPython().empty()) << "python3-xlrd and python3-olefile are needed";
  // Groups of about four rows, whatever the machine's speed.
  const test::GroupLimits groups({1600, RowGroup::Clock::duration::max()});
  const std::vector<Road> roads = {
      // A new workbook: its first group is a whole save; the rows after it go in place until
      // the table grows.
      {"new workbook to its first table growth",
       [](const std::filesystem::path& path, Recorder& recorder) {
         ExcelDatabase db(path, {});
         db.Execute(test::kCreateCalendar);
         db.Persist();
         recorder.Committed(path, test::kCalendarHeaders);
         db.Flush();  // the whole save that makes the file
         recorder.Begin(path);
         // The table's second sector comes within a few hundred rows of 300 characters.
         for (size_t n = 1; test::HeaderField(path, 44) < 2; ++n) {
           ASSERT_LE(n, 2000u) << "the table never grew";
           db.Execute(InsertSql(Entry(n, 300)));
           db.Persist();
           recorder.Committed(path, Entry(n, 300));
         }
         db.Flush();
         recorder.Saved(path);
         ASSERT_EQ(SheetRows(path), recorder.All());
       }},
      {"rows into a workbook across a folder's end", Folders({6, 200}, {{9, 200}, {9, 200}})},
      // Short rows after a growth, so that single sectors are taken right after it.
      {"a growth then rows", Folders({10, 900}, {{40, 900}, {40, 20}})},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const auto path = test::OutputFile("power-cut.xls");
    Recorder recorder;
    road.run(path, recorder);
    recorder.End();
    const Rows& all = recorder.All();
    // The log holds every change the file saw.
    std::vector<uint8_t> replayed = recorder.Durable();
    for (const auto& op : recorder.Ops()) test::DiskLog::Apply(replayed, op);
    ASSERT_TRUE(replayed == test::ReadBytes(path)) << "the file was changed otherwise than the log has it";
    EXPECT_TRUE(test::DiskOrder::Kept(recorder.Durable(), recorder.Ops()));
    ASSERT_EQ(SheetRows(path), all);
    const PowerCutStates states(recorder.Durable(), recorder.Ops(),
                                [&](size_t ops) { return recorder.SavedAt(ops); });
    std::vector<std::pair<std::filesystem::path, std::vector<test::SheetTexts>>> xlrd;
    const StatesFolder statesFolder;
    const std::filesystem::path& folder = statesFolder.Path();
    size_t k = 0;
    for (const auto& state : states.States()) {
      SCOPED_TRACE(state.how);
      const auto cut = folder / ("power-cut-" + std::to_string(k) + ".xls");
      const auto next = folder / ("power-cut-" + std::to_string(k++) + "-next.xls");
      test::WriteBytes(cut, state.bytes);
      Rows rows;
      try {
        rows = SheetRows(cut);
      } catch (const XlsError& e) {
        ADD_FAILURE() << "our reader refuses it: " << e.what();
        continue;
      }
      ASSERT_GE(rows.size(), state.durableRows);
      ASSERT_LE(rows.size(), all.size());
      ASSERT_TRUE(std::equal(rows.begin(), rows.end(), all.begin())) << "not the rows committed first";
      xlrd.push_back({cut, {{u"Calendar", rows}}});
      // The next save takes it and appends after its rows.
      test::WriteBytes(next, state.bytes);
      const Texts added = Entry(999, 10);
      {
        ExcelDatabase db(next, {});
        db.Execute(InsertSql(added));
        db.Persist();
        db.Flush();
      }
      rows.push_back(added);
      ASSERT_EQ(SheetRows(next), rows);
      EXPECT_TRUE(test::ContainerIsSound(next));
      xlrd.push_back({next, {{u"Calendar", rows}}});
    }
    EXPECT_GT(k, 20u) << "too few states to tell";
    EXPECT_TRUE(test::XlrdReadsAll(xlrd));
  }
}

}  // namespace
}  // namespace xls
