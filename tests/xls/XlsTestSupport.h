#pragma once
// Helpers of the workbook tests: output files, the sheets as texts, and the
// independent check of a workbook with Python's xlrd.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RowGroup.h"
#include "Workbook.h"
#include "fileio/WriteSeam.h"

namespace xls::test {

struct SheetTexts {
  std::u16string name;
  std::vector<std::vector<std::u16string>> rows;
  bool rowsUnchecked = false;  // xlrd checks the name only
  bool operator==(const SheetTexts&) const = default;
};

// A row's texts as the sheet takes them.
inline std::vector<std::u16string_view> Views(const std::vector<std::u16string>& texts) {
  return {texts.begin(), texts.end()};
}

// The tests of this program commit rows each as a group of its own (every commit is then
// in the file), unless a test sets other limits: what most of them check was written by each
// commit. A test that sets limits restores these (GroupPerCommit) when it ends.
void GroupPerCommit();
// Other limits for the groups while it lives.
class GroupLimits {
 public:
  explicit GroupLimits(RowGroup::Limits limits) { RowGroup::SetLimits(limits); }
  ~GroupLimits() { GroupPerCommit(); }
  GroupLimits(const GroupLimits&) = delete;
  GroupLimits& operator=(const GroupLimits&) = delete;
};

// A fresh path under the test output folder (any old file there removed).
std::filesystem::path OutputFile(const std::string& name);
std::filesystem::path SourceFile(const std::string& relative);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

std::vector<SheetTexts> TextsOf(const Workbook& book);

// Success when the file's container is as the compound-file format has it: the header
// counts every table sector the index lists, the index has the sectors that count needs,
// its last one lists nothing past it and ends the chain, and no sector lies on two
// chains (the table's, the index's, the directory's, the small-sector table's and every
// stream's, whole).
::testing::AssertionResult ContainerIsSound(const std::filesystem::path& file);

// The writes, resizes and flushes made while it lives, to every file (so only the file it
// is for may be written meanwhile), as a power cut would find them.
class DiskLog {
 public:
  struct Op {
    fileio::WriteSeam::Event event;
    uint64_t offset = 0;
    uint64_t size = 0;  // a resize's new size
    std::vector<uint8_t> bytes;
  };
  DiskLog();
  ~DiskLog();
  DiskLog(const DiskLog&) = delete;
  DiskLog& operator=(const DiskLog&) = delete;
  const std::vector<Op>& Ops() const { return ops_; }
  // Makes the op on the file's bytes.
  static void Apply(std::vector<uint8_t>& bytes, const Op& op);

 private:
  std::vector<Op> ops_;
};

// Whether writes to a workbook file kept the order a power cut needs: between two flushes
// no sector is changed that held at the first anything but what it holds at the second
// (what a switch lets go is written over only once the switch is on the disk, and a part is
// changed in place only where it stays that part), none that held anything at the first is
// marked free in the table at the second (it is let go only once the switch away from it
// is on the disk), and the file is cut only when everything written before is on the
// disk. Watches the file while it lives (only this file may be written meanwhile), or
// judges a log of what was done to it.
class DiskOrder {
 public:
  explicit DiskOrder(std::filesystem::path file);
  // Success when every flush so far found the order kept.
  ::testing::AssertionResult Kept() const;
  // The same for what the ops did to a file that held `bytes` on the disk.
  static ::testing::AssertionResult Kept(std::vector<uint8_t> bytes, const std::vector<DiskLog::Op>& ops);

 private:
  std::vector<uint8_t> bytes_;  // the file when the watch began
  DiskLog log_;
};

// Python 3 with xlrd and olefile, or empty when one is missing.
const std::string& XlrdPython();
// Success when olefile opens the workbook strictly and xlrd reads it with exactly
// these sheets and texts.
::testing::AssertionResult XlrdReads(const std::filesystem::path& workbook, const std::vector<SheetTexts>& expected);
// The same for many workbooks in one run of xlrd.
::testing::AssertionResult XlrdReadsAll(
    const std::vector<std::pair<std::filesystem::path, std::vector<SheetTexts>>>& workbooks);

}  // namespace xls::test

#define SKIP_WITHOUT_XLRD() \
  if (::xls::test::XlrdPython().empty()) GTEST_SKIP() << "python3-xlrd or python3-olefile is not installed"
