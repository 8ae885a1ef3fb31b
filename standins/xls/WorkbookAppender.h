#pragma once
// Writes rows appended to the last worksheet of a workbook file laid out as
// this library saves one, touching only what the new rows change: their cell records
// (texts inline, so the shared-string table stays), the sheet's DIMENSIONS and the
// stream's last sectors. The cost of a write follows the new rows, not the workbook.
//
// Rows appended are gathered (the stream's last bytes are kept in memory) and go into the
// file as one group (WriteGroup; its caller decides when, see RowGroup): new copies of the
// sectors the group changes, in sectors the file does not use, with their table entries;
// a flush; then the one write that switches the stream over to them (the table sector
// holding the link to the first copy, or the stream's start in the directory), which the
// next flush (the next group's, a growth's, or the connection's end) puts on the disk. So
// the file never points at a sector before that sector is on the disk:
// - Killed at any moment (or ended by a crash of the program), the writer leaves a file
//   that our reader, xlrd and olefile open with every row of the groups before, and the
//   rows of the group being written either all there or none; the rows gathered and not
//   yet written are lost.
// - After a power cut or a crash of the system, which may keep any of the writes since
//   the last flush and lose others, the same holds for the groups whose switch a flush put
//   on the disk: the file is never lost, nor a row of an earlier group; the rows since the
//   last flush (the group switched in last and those gathered after it) may be.
// How:
// - The stream's chain and its stated size cover room beyond the sheet's end (zeros,
//   which readers skip), so that a group changes neither.
// - When the room runs out, the group gathered so far is written first; then the stream
//   grows by a part of its size: the new sectors and copies of the table sector holding
//   the stream's last link, of the directory (with the new size) and of the table's index
//   are written where nothing is, flushed, and one write of the header switches them in.
// - The table itself grows by new sectors, with a new copy of its index when it has
//   one, that one write of the header's count adds, once they are on the disk.
// - Sectors a switch lets go (a group's old copies; a growth's old directory, table
//   sector and index sectors) keep their entries and are not written over until a flush
//   has put the switch on the disk.
// - DIMENSIONS, which readers take as a hint only, is written in place at the
//   connection's end (Flush), unless it lies in the copied sectors: a file whose writer
//   was killed before then states fewer rows than it holds.
// - A file that was loaded is flushed before the first write into it (a writer killed
//   before its last flush may have left writes the disk does not have yet, and sectors the
//   load found free that the disk's file still uses); an index end mended on load is on
//   the disk before the file is cut. Sectors a cut write left marked but unused are free
//   again when the file is next loaded (see CompoundFileReader::LayoutOf).
// Writes of one step that lie near each other go as one, with the bytes the file
// holds between them (kept in a FileMirror), since a write costs far more than the
// bytes it carries. A group's copies are taken as one run of free sectors in a row (the
// sectors each group lets go between the groups' copies are set apart for single
// sectors, up to an eighth of the file). So a group usually costs two writes and one
// flush: the new sectors, the flush, then the table sector.
//
// The file is held from the first append on (or from the load, when the caller took it
// to read it), open to others for reading only
// (no other writer, no rename, no delete: see PositionedFile::Mode::ReadWriteAlone);
// taking it checks that its stamp is the one this appender's last write left or
// the load found. So an append pays for its writes, not for asking each time
// whether someone else wrote the file. Where the system cannot keep others out,
// each append checks the stamp again.
//
// Of the workbook stream it keeps only what later groups rewrite: the bytes from
// the sector where the sheet's cells end (or the group being gathered starts), and the
// DIMENSIONS record. Memory then stays the same however many rows are appended (a whole
// stream kept and grown would be copied into new memory every time it outgrew its room).
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FileMirror.h"
#include "WorkbookFile.h"
#include "fileio/PositionedFile.h"

namespace xls {

class WorkbookAppender {
 public:
  // Saves the whole workbook (see WorkbookFile::Save), keeps its layout and holds the file.
  WorkbookAppender(const std::filesystem::path& path, const Workbook& book);
  // Takes over a file as WorkbookFile::Load found it; the workbook is the one it read,
  // the file the one it read it through when the caller holds it.
  WorkbookAppender(const std::filesystem::path& path, SavedWorkbook saved, const Workbook& book,
                   std::unique_ptr<fileio::PositionedFile> held = nullptr);

  // Gathers the rows of the sheet (the workbook's last) from firstRow on into the group,
  // writing the group gathered before when the stream must grow for them. False, with
  // nothing taken, when the file changed since this appender wrote it or a row cannot go
  // in place; the caller then saves the whole workbook (the rows gathered before with it).
  // XlsError when a write fails, or another program holds the file: the appender is
  // of no further use.
  bool Append(const Sheet& sheet, uint32_t firstRow);
  // Writes the rows gathered, and returns once they are on the disk; XlsError when they
  // cannot be (the appender is then of no further use).
  void WriteGroup();
  // Holds the file for appending unless it is held already. False when it cannot be
  // opened or is not as this appender left it (or the load found it).
  bool Hold();
  // While true, no one else can change the file: it is held, others kept out.
  bool HoldsAlone() const { return file_ && fileio::PositionedFile::kOthersKeptOut; }
  // Lets the file go, keeping its stamp; the next append takes it again.
  void CloseFile();
  // Writes the rows gathered and returns once everything written is on the disk (the
  // connection's end); XlsError when it cannot be.
  void Flush();

 private:
  // Takes the stamp of the file as this appender's writes left it, where others could write it.
  void Restamp();
  // True while the file's stamp is the one the last write left (or the load found),
  // and while others are kept out of the file held here.
  bool Unchanged() const;
  // Writes anew the index's end that a table growth cut short left listing more.
  void MendIndexEnd();
  // Cuts what a write cut short left after the sectors the file uses.
  void CutLeftovers();
  // The stream grown to hold `contentEnd` bytes and more.
  void Grow(size_t contentEnd);
  // Writes the stream's sectors [first, last] anew and switches the stream over to them,
  // each on the disk before what follows it.
  void Commit(size_t first, size_t last);
  // Before the first write into a file that was loaded: its bytes on the disk as the load
  // found them.
  void SettleLoad();
  // The table grown to cover `sectors` sectors, in a write of its own.
  void Cover(size_t sectors);
  // A free sector, or a new one at the end of the file.
  uint32_t Allocate();
  // `count` sectors for a commit's copies: the lowest run of free sectors in a row, or new
  // ones at the end of the file, so that they go in one write. The free sectors passed over
  // are set apart for single sectors; once they come to an eighth of the file (the room
  // it may hold unused), sectors are taken one by one, the lowest first.
  void AllocateRun(size_t count, std::vector<uint32_t>& run);
  void Free(uint32_t sector);
  bool IsFree(uint32_t sector) const;
  uint32_t Take(uint32_t sector);
  // The lowest free sector not set apart, if any.
  std::optional<uint32_t> LowestFree();
  void SetFat(uint32_t entry, uint32_t value);
  // Takes the DIMENSIONS record from the whole stream, then keeps its tail.
  void TakeStream();
  // Lets go of the stream bytes before the sector where the cells end, once no group is
  // gathered.
  void KeepTail();
  // Keeps the file's last bytes anew, once the file is taken or resized.
  void MirrorEnd();
  // The held file's bytes [from, to); XlsError when they cannot be read.
  std::vector<uint8_t> Read(uint64_t from, uint64_t to) const;
  // Takes a write of the current step, a copy of its bytes.
  void Put(uint64_t offset, const uint8_t* data, size_t size);
  // Takes a write of bytes that stay as they are until the step is written: not copied.
  void PutKept(uint64_t offset, const uint8_t* data, size_t size);
  // Takes the writes of the table sectors changed since the last step, but the one given.
  void PutFat(size_t except = SIZE_MAX);
  void PutFatSector(size_t index);
  void PutIndexSector(size_t index);
  // Takes the DIMENSIONS record's bytes before the kept ones, in place.
  void PutDimensions();
  // Takes the header as the layout now has it.
  void PutHeader();
  // Writes the step's writes, joining near ones.
  void WriteStep();
  // XlsError when the held file cannot be written.
  void Write(uint64_t offset, const uint8_t* data, size_t size);
  // Keeps sectors a switch let go from being written over until the switch is on the disk.
  void KeepUntilFlushed(const std::vector<uint32_t>& sectors);
  // Waits until the writes so far are on the disk, then frees the sectors held;
  // XlsError when they cannot be.
  void Sync();
  void Failed() const;

  std::filesystem::path path_;
  SavedWorkbook saved_;       // its stream holds the stream's bytes from tailStart_ to the sheet's end
  size_t tailStart_ = 0;      // a sector's start
  static constexpr size_t kDimensionsRecord = 18;
  std::array<uint8_t, kDimensionsRecord> dimensions_{};  // the DIMENSIONS record
  bool dimensionsUnwritten_ = false;  // its bytes before the kept ones are not in the file yet
  static constexpr size_t kNoGroup = SIZE_MAX;
  size_t groupFirst_ = kNoGroup;  // the first stream sector the rows gathered change
  bool loaded_ = false;  // the file is as a load found it: not flushed by this appender yet
  uint16_t columns_ = 0;
  // Sectors the file on disk does not use, a bit each (a commit frees and takes some every
  // time, mostly the lowest), and those of them set apart; nothing below lowestFree_ is in
  // the bits.
  std::vector<uint64_t> freeBits_;
  size_t lowestFree_ = 0;
  std::vector<uint32_t> apart_;  // free sectors no run of a commit's copies started from
  size_t freeCount_ = 0;
  // Sectors switches let go since the last flush: in use in the table, as they are on the
  // disk, until a flush has put the switches there.
  std::vector<uint32_t> held_;
  std::vector<size_t> changedFat_;  // table sectors changed and not written yet
  std::vector<uint8_t> cells_;  // the records of the rows appended last, its room kept for the next
  std::vector<uint32_t> fresh_, released_;  // a commit's new and old sectors, their room kept too
  // Held between appends so that committing often pays for its writes, not for opening
  // the file and checking its stamp each time.
  std::unique_ptr<fileio::PositionedFile> file_;
  uint64_t fileSize_ = 0;  // of the held file
  bool inUse_ = false;     // the last Hold found another program holding the file
  FileMirror mirror_;  // of the held file
  struct StepWrite {
    uint64_t offset;
    const uint8_t* kept;  // its bytes, or null when they are in stepBytes_ from `from`
    size_t from, size;
    size_t order;  // of its taking: writes to one place go in that order
  };
  const uint8_t* BytesOf(const StepWrite& write) const {
    return write.kept ? write.kept : stepBytes_.data() + write.from;
  }
  std::vector<StepWrite> step_;
  std::vector<uint8_t> stepBytes_, joined_;  // their room kept from commit to commit
};

}  // namespace xls
