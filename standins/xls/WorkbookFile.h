#pragma once
// Loads and saves a workbook file. Loading checks the whole file before it
// answers; saving writes a new temporary file beside the target (its name with
// ".saving" added, or a number after that when the name is taken by a file
// that is not a save's leftover), flushes it to the disk and then puts it in the
// target's place, so a failed or killed save leaves the old file as it was.
// Streams of the file beside the workbook stream are written back as they were, and so is
// the root's class id.
#include <filesystem>
#include <optional>

#include "CompoundLayout.h"
#include "FileStamp.h"
#include "SheetLayout.h"
#include "Workbook.h"
#include "XlsError.h"
#include "fileio/PositionedFile.h"

namespace xls {

// What a save wrote, or a load found, for writing appended rows in place later.
struct SavedWorkbook {
  std::vector<uint8_t> stream;
  SheetLayout lastSheet;
  CompoundLayout file;
  FileStamp stamp;  // the file's as it was written or before it was read
};

class WorkbookFile {
 public:
  // Also gives what appending in place needs when the file is laid out as
  // Save writes one, so that a new writer need not save the whole file first.
  static Workbook Load(const std::filesystem::path& path, std::optional<SavedWorkbook>* appendable = nullptr);
  // The same, read through the file open here (the path names it in messages).
  static Workbook Load(const fileio::PositionedFile& file, const std::filesystem::path& path,
                       std::optional<SavedWorkbook>* appendable);
  // The streams beside the workbook's, as they are in the file, for a whole save of a
  // workbook loaded from it; XlsError when they can no longer be read.
  static std::vector<CarriedStream> Carried(const std::filesystem::path& path);
  // Writes the workbook with its carried streams, which must have been read (see Carried).
  static void Save(const std::filesystem::path& path, const Workbook& book, SavedWorkbook* saved = nullptr);
  // Removes the temporary files that saves which never ended, or never took the
  // workbook's name, left beside the workbook: files of their names that are empty or
  // carry the mark an unfinished or a finished save has, and that no one has open.
  static void RemoveUnfinishedSaves(const std::filesystem::path& path);
  // The failure of a workbook another program holds open.
  static XlsError InUse(const std::filesystem::path& path);
  // The failure of a write to the workbook, the disk full or not.
  static XlsError NotWritten(const std::filesystem::path& path, bool diskFull);
};

}  // namespace xls
