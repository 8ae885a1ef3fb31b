#pragma once
// Writes rows appended to the last worksheet of a workbook file laid out as
// this library saves one, touching only what the new rows change: their cell records
// (texts inline, so the shared-string table stays), the sheet's DIMENSIONS,
// the stream's last sectors, the FAT and the stream's size. The cost of a
// write follows the new rows, not the workbook.
//
// Order of the writes: changed sectors go to free or new sectors first, which
// the file as it stands does not use; then the FAT, its index and the header;
// the directory's stream size last. Until the FAT is written the file reads as
// before; the short span between the FAT and the directory is not covered.
// Each of the three steps goes to the file in as few writes as it can: writes of
// a step that lie near each other go as one, with the bytes the file holds
// between them (kept in a FileMirror), since a write costs far more than the
// bytes it carries. So a row usually costs three writes: the new sectors at the
// end with the free one before them, a FAT sector, and the directory entry with
// the DIMENSIONS record.
//
// The file is held from the first append on, open to others for reading only
// (no other writer, no rename, no delete: see PositionedFile::Mode::ReadWriteAlone);
// taking it checks that its stamp is the one this appender's last write left or
// the load found. So an append pays for its writes, not for asking each time
// whether someone else wrote the file. Where the system cannot keep others out,
// each append checks the stamp again.
//
// Of the workbook stream it keeps only what later appends rewrite: the bytes from
// the sector where the sheet's cells end, and the DIMENSIONS record. Memory then
// stays the same however many rows are appended (a whole stream kept and grown
// would be copied into new memory every time it outgrew its room).
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "FileMirror.h"
#include "WorkbookFile.h"
#include "fileio/PositionedFile.h"

namespace xls {

class WorkbookAppender {
 public:
  // Saves the whole workbook (see WorkbookFile::Save) and keeps its layout.
  WorkbookAppender(const std::filesystem::path& path, const Workbook& book);
  // Takes over a file as WorkbookFile::Load found it; the workbook is the one it read.
  WorkbookAppender(const std::filesystem::path& path, SavedWorkbook saved, const Workbook& book);

  // Writes the rows of the sheet (the workbook's last) from firstRow on. False,
  // with the file untouched, when the file changed since this appender wrote it
  // or a row cannot go in place; the caller then saves the whole workbook.
  // XlsError when a write fails: the appender is of no further use.
  bool Append(const Sheet& sheet, uint32_t firstRow);
  // Holds the file for appending unless it is held already. False when it cannot be
  // opened or is not as this appender left it (or the load found it).
  bool Hold();
  // While true, no one else can change the file: it is held, others kept out.
  bool HoldsAlone() const { return file_ && fileio::PositionedFile::kOthersKeptOut; }
  // Lets the file go, keeping its stamp; the next append takes it again.
  void CloseFile();

 private:
  // True while the file's stamp is the one the last write left (or the load found),
  // and while others are kept out of the file held here.
  bool Unchanged() const;
  uint32_t Allocate();
  // Takes the DIMENSIONS record from the whole stream, then keeps its tail.
  void TakeStream();
  // Lets go of the stream bytes before the sector where the cells end.
  void KeepTail();
  // Keeps the file's last bytes, where commits write the new sectors and take free ones.
  void MirrorEnd();
  // Keeps the span from the directory entry to the DIMENSIONS record (both written
  // by every commit) when it is short and not kept yet.
  void MirrorDirectoryEntryToDimensions();
  // The held file's bytes [from, to); none when they cannot be read.
  std::vector<uint8_t> Read(uint64_t from, uint64_t to) const;
  // Takes a write of the current step.
  void Put(uint64_t offset, const uint8_t* data, size_t size);
  // Writes the step's writes, joining near ones.
  void WriteStep();
  // XlsError when the held file cannot be written.
  void Write(uint64_t offset, const uint8_t* data, size_t size);
  void WriteFile(const std::vector<uint32_t>& dataSectors, size_t firstChanged, const std::vector<size_t>& fatChanged,
                 size_t oldFatSectors, size_t oldIndexSectors, bool startChanged);

  std::filesystem::path path_;
  SavedWorkbook saved_;       // its stream holds the stream's bytes from tailStart_ on
  size_t tailStart_ = 0;      // a sector's start
  static constexpr size_t kDimensionsRecord = 18;
  std::array<uint8_t, kDimensionsRecord> dimensions_{};  // the DIMENSIONS record
  uint16_t columns_ = 0;
  std::vector<uint32_t> free_;  // sectors the file on disk does not use
  std::vector<uint8_t> cells_;  // the records of the rows appended last, its room kept for the next
  // Held between appends so that committing often pays for its writes, not for opening
  // the file and checking its stamp each time.
  std::unique_ptr<fileio::PositionedFile> file_;
  FileMirror mirror_;  // of the held file
  struct StepWrite {
    uint64_t offset;
    size_t from, size;  // in stepBytes_
  };
  std::vector<StepWrite> step_;
  std::vector<uint8_t> stepBytes_, joined_;  // their room kept from commit to commit
};

}  // namespace xls
