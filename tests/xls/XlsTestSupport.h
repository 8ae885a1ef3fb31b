#pragma once
// Helpers of the workbook tests: output files, the sheets as texts, and the
// independent check of a workbook with Python's xlrd.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Workbook.h"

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
// `used`, when given, gets the sectors the file's parts use.
::testing::AssertionResult ContainerIsSound(const std::filesystem::path& file, std::vector<bool>* used = nullptr);

// Watches the writes to a workbook file while it lives, as a power cut would find them:
// between two flushes no sector is changed that the file used at the first and no longer
// uses at the second (what a switch lets go is written over only once the switch is on the
// disk), and the file is cut only when everything written before is on the disk. Only
// this file may be written meanwhile.
class DiskOrder {
 public:
  explicit DiskOrder(std::filesystem::path file);
  ~DiskOrder();
  DiskOrder(const DiskOrder&) = delete;
  DiskOrder& operator=(const DiskOrder&) = delete;
  // Success when every flush so far found the order kept.
  ::testing::AssertionResult Kept() const;

 private:
  void Flushed();

  std::filesystem::path file_;
  std::vector<uint8_t> bytes_;  // the file at the last flush
  std::vector<bool> used_;      // its sectors in use then
  size_t unflushed_ = 0;        // writes since
  size_t flushes_ = 0;
  std::string fault_;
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
