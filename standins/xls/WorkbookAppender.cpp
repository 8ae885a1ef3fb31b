#include "WorkbookAppender.h"

#include <algorithm>

#include "BiffWriter.h"
#include "ByteOrder.h"
#include "XlsError.h"
#include "textcodec/Utf8.h"

namespace xls {
namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kEntriesPerSector = kSectorSize / 4;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kFatMark = 0xFFFFFFFD;
constexpr uint32_t kIndexMark = 0xFFFFFFFC;
constexpr uint32_t kHeaderIndexSlots = 109;
constexpr uint32_t kIndexSlotsPerSector = kEntriesPerSector - 1;
// A write costs about what copying some tens of kilobytes does: writes of a step this
// near each other go as one. The file's last bytes kept cover the sectors the last
// commits wrote, where the free sectors the next one takes lie.
constexpr uint64_t kJoinedGap = 16 * 1024;
constexpr size_t kMirroredEnd = 64 * 1024;

uint64_t SectorOffset(uint32_t sector) { return uint64_t{sector + 1} * kSectorSize; }

std::vector<uint8_t> Words(const uint32_t* words, size_t count) {
  std::vector<uint8_t> out;
  out.reserve(count * 4);
  for (size_t i = 0; i < count; ++i) PutU32(out, words[i]);
  return out;
}

}  // namespace

WorkbookAppender::WorkbookAppender(const std::filesystem::path& path, const Workbook& book) : path_(path) {
  WorkbookFile::Save(path_, book, &saved_);
  columns_ = book.sheets.empty() ? 0 : book.sheets.back().ColumnCount();
  TakeStream();
}

WorkbookAppender::WorkbookAppender(const std::filesystem::path& path, SavedWorkbook saved, const Workbook& book)
    : path_(path), saved_(std::move(saved)), columns_(book.sheets.empty() ? 0 : book.sheets.back().ColumnCount()) {
  const CompoundLayout& file = saved_.file;
  for (uint32_t s = 0; s < file.fileSectors; ++s)
    if (file.fat[s] == kFree) free_.push_back(s);
  TakeStream();
}

void WorkbookAppender::TakeStream() {
  std::copy_n(saved_.stream.begin() + static_cast<std::ptrdiff_t>(saved_.lastSheet.dimensions), dimensions_.size(),
              dimensions_.begin());
  KeepTail();
}

void WorkbookAppender::KeepTail() {
  const size_t start = saved_.lastSheet.cellsEnd / kSectorSize * kSectorSize;
  if (start <= tailStart_) return;
  // A new vector: erasing in place would keep the whole stream's room.
  std::vector<uint8_t>& tail = saved_.stream;
  tail = std::vector<uint8_t>(tail.begin() + static_cast<std::ptrdiff_t>(start - tailStart_), tail.end());
  tailStart_ = start;
}

bool WorkbookAppender::Unchanged() const {
  // No one else can have written, replaced or removed a file held here.
  if (HoldsAlone()) return true;
  const std::optional<FileStamp> stamp = FileStamp::Of(path_);
  return stamp && *stamp == saved_.stamp && stamp->size == SectorOffset(saved_.file.fileSectors);
}

bool WorkbookAppender::Hold() {
  if (file_) return Unchanged();
  auto file = std::make_unique<fileio::PositionedFile>();
  if (!file->open(path_, fileio::PositionedFile::Mode::ReadWriteAlone)) return false;
  // Asked of the open file: a change made between a look at the path and the opening counts too.
  const std::optional<FileStamp> stamp = FileStamp::Of(*file, file->size());
  if (!stamp || *stamp != saved_.stamp || stamp->size != SectorOffset(saved_.file.fileSectors)) return false;
  file_ = std::move(file);
  MirrorEnd();
  return true;
}

std::vector<uint8_t> WorkbookAppender::Read(uint64_t from, uint64_t to) const {
  std::vector<uint8_t> bytes(to - from);
  if (!file_->read(from, bytes.data(), bytes.size())) bytes.clear();
  return bytes;
}

void WorkbookAppender::MirrorEnd() {
  mirror_.Clear();
  const uint64_t size = SectorOffset(saved_.file.fileSectors);
  const uint64_t start = size - std::min<uint64_t>(size, kMirroredEnd);
  if (std::vector<uint8_t> end = Read(start, size); !end.empty()) mirror_.KeepEnd(start, std::move(end), kMirroredEnd);
}

void WorkbookAppender::MirrorDirectoryEntryToDimensions() {
  const CompoundLayout& file = saved_.file;
  const size_t dimensions = saved_.lastSheet.dimensions;
  if (file.streamSectors.size() <= dimensions / kSectorSize) return;
  const uint64_t entry = SectorOffset(file.directorySector) + 128 + 116;
  const uint64_t record = SectorOffset(file.streamSectors[dimensions / kSectorSize]) + dimensions % kSectorSize;
  const uint64_t from = std::min(entry, record), to = std::max(entry + 8, record + kDimensionsRecord);
  if (to - from > kJoinedGap || mirror_.Holds(from, to)) return;
  if (std::vector<uint8_t> span = Read(from, to); !span.empty()) mirror_.KeepSpan(from, std::move(span));
}

void WorkbookAppender::CloseFile() {
  if (!file_) return;
  // What the next connection on the file compares it with.
  saved_.stamp = FileStamp::Of(*file_, SectorOffset(saved_.file.fileSectors)).value_or(FileStamp{});
  file_.reset();
  mirror_.Clear();
}

uint32_t WorkbookAppender::Allocate() {
  CompoundLayout& file = saved_.file;
  uint32_t sector;
  if (!free_.empty()) {
    sector = free_.back();
    free_.pop_back();
  } else {
    sector = file.fileSectors++;
  }
  // The FAT grows with the file; its own sectors are marked in it.
  while (file.fat.size() < file.fileSectors) {
    const uint32_t fatSector = file.fileSectors++;
    file.fat.resize(file.fat.size() + kEntriesPerSector, kFree);
    file.fatSectors.push_back(fatSector);
    file.fat[fatSector] = kFatMark;
    if (file.fatSectors.size() > kHeaderIndexSlots &&
        file.indexSectors.size() * kIndexSlotsPerSector < file.fatSectors.size() - kHeaderIndexSlots)
      file.indexSectors.push_back(file.fileSectors++);
  }
  for (uint32_t s : file.indexSectors) file.fat[s] = kIndexMark;
  return sector;
}

void WorkbookAppender::Put(uint64_t offset, const uint8_t* data, size_t size) {
  step_.push_back(StepWrite{offset, stepBytes_.size(), size});
  stepBytes_.insert(stepBytes_.end(), data, data + size);
}

void WorkbookAppender::WriteStep() {
  std::vector<StepWrite>& writes = step_;
  std::stable_sort(writes.begin(), writes.end(), [](const StepWrite& a, const StepWrite& b) { return a.offset < b.offset; });
  bool overlap = false;
  for (size_t i = 1; i < writes.size(); ++i) overlap = overlap || writes[i].offset < writes[i - 1].offset + writes[i - 1].size;
  for (size_t i = 0; i < writes.size();) {
    size_t j = i + 1;
    uint64_t end = writes[i].offset + writes[i].size;
    // Joined when the file's bytes between them are known; overlapping writes go as they are.
    while (!overlap && j < writes.size() && writes[j].offset - end <= kJoinedGap &&
           (writes[j].offset == end || mirror_.Holds(end, writes[j].offset))) {
      end = writes[j].offset + writes[j].size;
      ++j;
    }
    if (j == i + 1) {
      Write(writes[i].offset, stepBytes_.data() + writes[i].from, writes[i].size);
    } else {
      const uint64_t start = writes[i].offset;
      joined_.resize(end - start);
      for (size_t k = i; k < j; ++k) {
        std::copy_n(stepBytes_.begin() + static_cast<std::ptrdiff_t>(writes[k].from), writes[k].size,
                    joined_.begin() + static_cast<std::ptrdiff_t>(writes[k].offset - start));
        if (k + 1 < j) {
          const uint64_t gap = writes[k].offset + writes[k].size;
          mirror_.CopyOut(gap, writes[k + 1].offset, joined_.data() + (gap - start));
        }
      }
      Write(start, joined_.data(), joined_.size());
    }
    i = j;
  }
  writes.clear();
  stepBytes_.clear();
}

void WorkbookAppender::Write(uint64_t offset, const uint8_t* data, size_t size) {
  if (!file_->write(offset, data, size)) {
    const std::string path = textcodec::Utf8::FromPath(path_);
    if (file_->full())
      throw XlsError(kStateGeneral, "The disk is full: the workbook " + path +
                                        " cannot be written. It keeps what was saved before.");
    throw XlsError(kStateGeneral, "The workbook cannot be written: " + path);
  }
  mirror_.Written(offset, data, size);
}

bool WorkbookAppender::Append(const Sheet& sheet, uint32_t firstRow) {
  std::vector<uint8_t>& tail = saved_.stream;
  SheetLayout& layout = saved_.lastSheet;
  CompoundLayout& file = saved_.file;
  if (file.streamSectors.empty() || !Hold()) return false;
  std::vector<uint8_t>& cells = cells_;
  cells.clear();
  if (!BiffWriter::WriteCells(cells, sheet, firstRow)) return false;
  if (cells.empty()) return true;

  // The sheet's closing records move behind the new cells.
  const auto at = [&](size_t offset) { return tail.begin() + static_cast<std::ptrdiff_t>(offset - tailStart_); };
  const std::vector<uint8_t> closing(at(layout.cellsEnd), at(layout.end));
  const size_t oldSize = tailStart_ + tail.size();
  tail.resize(layout.cellsEnd - tailStart_);
  tail.insert(tail.end(), cells.begin(), cells.end());
  tail.insert(tail.end(), closing.begin(), closing.end());
  layout.cellsEnd += cells.size();
  layout.end = tailStart_ + tail.size();
  if (layout.end < oldSize) tail.resize(oldSize - tailStart_, 0);
  const size_t streamSize = tailStart_ + tail.size();
  for (uint32_t row = firstRow; row < sheet.RowCount(); ++row)
    if (!sheet.RowAt(row).empty()) columns_ = std::max<uint16_t>(columns_, sheet.RowAt(row).back().column + 1);
  BiffWriter::SetDimensions(dimensions_.data(), sheet.RowCount(), columns_);
  // The part of the record inside the kept bytes goes with their sectors; the rest is written in place.
  for (size_t k = 0; k < dimensions_.size(); ++k)
    if (layout.dimensions + k >= tailStart_) *at(layout.dimensions + k) = dimensions_[k];

  // Copy on write from the sector where the cells begin.
  const size_t firstChanged = (layout.cellsEnd - cells.size()) / kSectorSize;
  const size_t sectors = (streamSize + kSectorSize - 1) / kSectorSize;
  const size_t oldFatSectors = file.fatSectors.size();
  const size_t oldIndexSectors = file.indexSectors.size();
  std::vector<uint32_t> fresh;
  for (size_t i = firstChanged; i < sectors; ++i) fresh.push_back(Allocate());
  std::vector<size_t> fatChanged;
  auto setFat = [&](uint32_t entry, uint32_t value) {
    file.fat[entry] = value;
    fatChanged.push_back(entry / kEntriesPerSector);
  };
  if (firstChanged > 0) setFat(file.streamSectors[firstChanged - 1], fresh.front());
  for (size_t i = 0; i < fresh.size(); ++i) setFat(fresh[i], i + 1 < fresh.size() ? fresh[i + 1] : kEndOfChain);
  std::vector<uint32_t> released(file.streamSectors.begin() + static_cast<std::ptrdiff_t>(firstChanged),
                                 file.streamSectors.end());
  for (uint32_t s : released) setFat(s, kFree);
  file.streamSectors.resize(firstChanged);
  file.streamSectors.insert(file.streamSectors.end(), fresh.begin(), fresh.end());
  for (size_t i = oldFatSectors; i < file.fatSectors.size(); ++i)
    fatChanged.push_back(file.fatSectors[i] / kEntriesPerSector);
  for (size_t i = oldIndexSectors; i < file.indexSectors.size(); ++i)
    fatChanged.push_back(file.indexSectors[i] / kEntriesPerSector);

  WriteFile(fresh, firstChanged, fatChanged, oldFatSectors, oldIndexSectors, firstChanged == 0);
  free_.insert(free_.end(), released.begin(), released.end());
  // Once the record stays where it is (the first commits of a small sheet move it).
  MirrorDirectoryEntryToDimensions();
  // Where others could have written the file, the next append compares it with this stamp.
  // The file just written is the one the path named a moment ago: its own stamp is the path's.
  if (!fileio::PositionedFile::kOthersKeptOut)
    saved_.stamp = FileStamp::Of(*file_, SectorOffset(file.fileSectors)).value_or(FileStamp{});
  KeepTail();
  return true;
}

void WorkbookAppender::WriteFile(const std::vector<uint32_t>& dataSectors, size_t firstChanged,
                                 const std::vector<size_t>& fatChanged, size_t oldFatSectors, size_t oldIndexSectors,
                                 bool startChanged) {
  const CompoundLayout& file = saved_.file;
  const std::vector<uint8_t>& tail = saved_.stream;
  const size_t streamSize = tailStart_ + tail.size();
  auto put = [this](uint64_t offset, const uint8_t* data, size_t size) { Put(offset, data, size); };
  auto putSector = [&](uint32_t sector, const std::vector<uint8_t>& data) { put(SectorOffset(sector), data.data(), data.size()); };
  auto fatSector = [&](size_t i) {
    putSector(file.fatSectors[i], Words(file.fat.data() + i * kEntriesPerSector, kEntriesPerSector));
  };
  auto indexSector = [&](size_t i) {
    std::vector<uint32_t> slots(kEntriesPerSector, kFree);
    for (uint32_t k = 0; k < kIndexSlotsPerSector; ++k) {
      const size_t n = kHeaderIndexSlots + i * kIndexSlotsPerSector + k;
      if (n < file.fatSectors.size()) slots[k] = file.fatSectors[n];
    }
    slots.back() = i + 1 < file.indexSectors.size() ? file.indexSectors[i + 1] : kEndOfChain;
    putSector(file.indexSectors[i], Words(slots.data(), slots.size()));
  };

  // 1. Sectors the file on disk does not use: the stream's new tail (its last sector
  // filled up with zeros), new FAT and index sectors.
  static const uint8_t kZeros[kSectorSize] = {};
  for (size_t i = 0; i < dataSectors.size(); ++i) {
    const size_t from = (firstChanged + i) * kSectorSize - tailStart_;
    const size_t n = std::min<size_t>(kSectorSize, tail.size() - from);
    put(SectorOffset(dataSectors[i]), tail.data() + from, n);
    if (n < kSectorSize) put(SectorOffset(dataSectors[i]) + n, kZeros, kSectorSize - n);
  }
  for (size_t i = oldFatSectors; i < file.fatSectors.size(); ++i) fatSector(i);
  for (size_t i = oldIndexSectors; i < file.indexSectors.size(); ++i) indexSector(i);
  WriteStep();
  // 2. The FAT as it now is, its index and the header's count of both.
  std::vector<size_t> changed(fatChanged);
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  for (size_t i : changed)
    if (i < oldFatSectors) fatSector(i);
  if (file.fatSectors.size() != oldFatSectors) {
    if (oldIndexSectors > 0) indexSector(oldIndexSectors - 1);
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(file.fatSectors.size()));
    put(44, header.data(), header.size());
    header.clear();
    PutU32(header, file.indexSectors.empty() ? kEndOfChain : file.indexSectors.front());
    PutU32(header, static_cast<uint32_t>(file.indexSectors.size()));
    for (uint32_t i = 0; i < kHeaderIndexSlots; ++i) PutU32(header, i < file.fatSectors.size() ? file.fatSectors[i] : kFree);
    put(68, header.data(), header.size());
  }
  WriteStep();
  // 3. The stream's first sector and size, then the row count in place.
  std::vector<uint8_t> entry;
  PutU32(entry, file.streamSectors.front());
  PutU32(entry, static_cast<uint32_t>(streamSize));
  put(SectorOffset(file.directorySector) + 128 + (startChanged ? 116 : 120), entry.data() + (startChanged ? 0 : 4),
      startChanged ? 8 : 4);
  // The record may straddle two sectors; a part in a new sector is written already.
  const size_t dimensions = saved_.lastSheet.dimensions;
  for (size_t at = dimensions; at < dimensions + kDimensionsRecord;) {
    const size_t sector = at / kSectorSize;
    const size_t n = std::min(dimensions + kDimensionsRecord, (sector + 1) * kSectorSize) - at;
    if (sector < firstChanged)
      put(SectorOffset(file.streamSectors[sector]) + at % kSectorSize, dimensions_.data() + (at - dimensions), n);
    at += n;
  }
  WriteStep();
}

}  // namespace xls
