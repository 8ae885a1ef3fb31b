#include "WorkbookAppender.h"

#include <algorithm>
#include <bit>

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
// The stream's entry is the directory's second; its first sector and size.
constexpr uint32_t kStreamEntryStart = 128 + 116;
constexpr uint32_t kStreamEntrySize = 128 + 120;
// A write costs about what copying some tens of kilobytes does: writes of a step this
// near each other go as one. What lies between them is known from the file's last bytes
// and from the latest writes, which cover the sectors the last commits wrote, among which
// the free sectors the next one takes lie.
constexpr uint64_t kJoinedGap = 16 * 1024;
constexpr size_t kMirroredEnd = 64 * 1024;
// The stream bytes kept keep their room up to this: a group's rows fit.
constexpr size_t kKeptTailRoom = 8 << 20;
// The stream grows by an eighth of its sectors, 64 at least: rows then cost a growth (and
// the wait for the disk that switches it in) only now and then, and at most about an
// eighth of the file is room not used yet, as much as the sectors held for a flush.
constexpr size_t kLeastGrowth = 64;
constexpr size_t kGrowthShare = 8;
// The table, when it must grow, covers as many sectors again as asked: the growths of the
// stream and the commits then seldom find it too small and switch a grown table in first
// (each switch waits for the disk; 150 MB written row by row grow the table 10 times, not
// 29 as with a quarter more). Its sectors then cover at most the file's size again beyond
// its end, which takes a 128th of the file's size.
constexpr size_t kTableGrowthShare = 1;
// The single free sectors set apart from the runs a group's copies take come to an eighth
// of the file at most; past that they are taken one by one.
constexpr size_t kApartShare = 8;

const uint8_t kZeros[kSectorSize] = {};

uint64_t SectorOffset(uint32_t sector) { return uint64_t{sector + 1} * kSectorSize; }
size_t SectorsFor(size_t bytes) { return (bytes + kSectorSize - 1) / kSectorSize; }

}  // namespace

WorkbookAppender::WorkbookAppender(const std::filesystem::path& path, const Workbook& book) : path_(path) {
  WorkbookFile::Save(path_, book, &saved_);
  columns_ = book.sheets.empty() ? 0 : book.sheets.back().ColumnCount();
  TakeStream();
  // Others are kept out from now on; should another program have taken the file
  // meanwhile, the first append finds it so.
  Hold();
}

WorkbookAppender::WorkbookAppender(const std::filesystem::path& path, SavedWorkbook saved, const Workbook& book,
                                   std::unique_ptr<fileio::PositionedFile> held)
    : path_(path),
      saved_(std::move(saved)),
      columns_(book.sheets.empty() ? 0 : book.sheets.back().ColumnCount()),
      file_(std::move(held)) {
  loaded_ = true;
  const CompoundLayout& file = saved_.file;
  for (uint32_t s = 0; s < file.fileSectors; ++s)
    if (file.fat[s] == kFree) Free(s);
  TakeStream();
  if (file_) {
    fileSize_ = saved_.stamp.size;
    MirrorEnd();
  }
}

void WorkbookAppender::TakeStream() {
  std::copy_n(saved_.stream.begin() + static_cast<std::ptrdiff_t>(saved_.lastSheet.dimensions), dimensions_.size(),
              dimensions_.begin());
  // Zeros follow the sheet's end up to the stream's (see BiffReader::LastSheetLayout).
  saved_.stream.resize(saved_.lastSheet.end);
  KeepTail();
}

void WorkbookAppender::KeepTail() {
  if (groupFirst_ != kNoGroup) return;
  const size_t start = saved_.lastSheet.cellsEnd / kSectorSize * kSectorSize;
  if (start <= tailStart_) return;
  std::vector<uint8_t>& tail = saved_.stream;
  const auto kept = tail.begin() + static_cast<std::ptrdiff_t>(start - tailStart_);
  // Moved to the front, keeping the room the next rows take; but the whole stream's room,
  // which the first call finds, goes.
  if (tail.capacity() > kKeptTailRoom)
    tail = std::vector<uint8_t>(kept, tail.end());
  else
    tail.erase(tail.begin(), kept);
  tailStart_ = start;
}

bool WorkbookAppender::Unchanged() const {
  // No one else can have written, replaced or removed a file held here.
  if (HoldsAlone()) return true;
  const std::optional<FileStamp> stamp = FileStamp::Of(path_);
  return stamp && *stamp == saved_.stamp;
}

bool WorkbookAppender::Hold() {
  inUse_ = false;
  if (file_) return Unchanged();
  auto file = std::make_unique<fileio::PositionedFile>();
  if (!file->open(path_, fileio::PositionedFile::Mode::ReadWriteAlone)) {
    inUse_ = file->inUse();
    return false;
  }
  // Asked of the open file: a change made between a look at the path and the opening counts too.
  const uint64_t size = file->size();
  const std::optional<FileStamp> stamp = FileStamp::Of(*file, size);
  if (!stamp || *stamp != saved_.stamp) return false;
  file_ = std::move(file);
  fileSize_ = size;
  MirrorEnd();
  return true;
}

std::vector<uint8_t> WorkbookAppender::Read(uint64_t from, uint64_t to) const {
  std::vector<uint8_t> bytes(to - from);
  if (!file_->read(from, bytes.data(), bytes.size()))
    throw XlsError(kStateGeneral, "The workbook cannot be read: " + textcodec::Utf8::FromPath(path_));
  return bytes;
}

void WorkbookAppender::MirrorEnd() {
  mirror_.Resized(fileSize_);
  const uint64_t start = fileSize_ - std::min<uint64_t>(fileSize_, kMirroredEnd);
  std::vector<uint8_t> end(fileSize_ - start);
  if (!file_->read(start, end.data(), end.size())) end.clear();
  mirror_.KeepEnd(start, std::move(end), kMirroredEnd);
}

void WorkbookAppender::CloseFile() {
  if (!file_) return;
  // What the next connection on the file compares it with.
  saved_.stamp = FileStamp::Of(*file_, fileSize_).value_or(FileStamp{});
  file_.reset();
  mirror_.Clear();
}

void WorkbookAppender::MendIndexEnd() {
  // Written in place: what changes lies past the header's count, which readers that follow
  // the count do not read.
  CompoundLayout& file = saved_.file;
  if (file.indexSectors.empty())
    PutHeader();
  else
    PutIndexSector(file.indexSectors.size() - 1);
  WriteStep();
  // On the disk before the cut of the sectors it listed: a cut that reached the disk first
  // would leave it listing sectors past the file's end.
  Sync();
  file.staleIndexEnd = false;
}

void WorkbookAppender::CutLeftovers() {
  const uint64_t size = SectorOffset(saved_.file.fileSectors);
  if (!file_->resize(size)) Failed();
  fileSize_ = size;
  MirrorEnd();
}

void WorkbookAppender::Free(uint32_t sector) {
  const size_t word = sector / 64;
  if (freeBits_.size() <= word) freeBits_.resize(std::max<size_t>(word + 1, saved_.file.fileSectors / 64 + 1));
  freeBits_[word] |= uint64_t{1} << (sector % 64);
  ++freeCount_;
  lowestFree_ = std::min<size_t>(lowestFree_, sector);
}

bool WorkbookAppender::IsFree(uint32_t sector) const {
  const size_t word = sector / 64;
  return word < freeBits_.size() && (freeBits_[word] >> (sector % 64) & 1);
}

uint32_t WorkbookAppender::Take(uint32_t sector) {
  freeBits_[sector / 64] &= ~(uint64_t{1} << (sector % 64));
  --freeCount_;
  return sector;
}

std::optional<uint32_t> WorkbookAppender::LowestFree() {
  // Nothing below lowestFree_ is free: the search goes on from there, a word at a time.
  for (size_t word = lowestFree_ / 64; word < freeBits_.size(); ++word) {
    uint64_t bits = freeBits_[word];
    if (word == lowestFree_ / 64) bits &= ~uint64_t{0} << (lowestFree_ % 64);
    if (bits) {
      lowestFree_ = word * 64 + static_cast<size_t>(std::countr_zero(bits));
      return static_cast<uint32_t>(lowestFree_);
    }
  }
  lowestFree_ = freeBits_.size() * 64;
  return std::nullopt;
}

uint32_t WorkbookAppender::Allocate() {
  // The sectors set apart first: they serve one sector as well as any.
  if (!apart_.empty()) {
    const uint32_t sector = apart_.back();
    apart_.pop_back();
    --freeCount_;
    return sector;
  }
  // The lowest first, so that the sectors taken tend to lie side by side.
  if (const std::optional<uint32_t> sector = LowestFree()) return Take(*sector);
  return saved_.file.fileSectors++;
}

void WorkbookAppender::AllocateRun(size_t count, std::vector<uint32_t>& run) {
  run.clear();
  CompoundLayout& file = saved_.file;
  if (count > 1 && apart_.size() < file.fileSectors / kApartShare) {
    while (const std::optional<uint32_t> first = LowestFree()) {
      size_t n = 1;
      while (n < count && IsFree(*first + n)) ++n;
      if (n == count) {
        for (size_t i = 0; i < count; ++i) run.push_back(Take(*first + i));
        return;
      }
      // Free still, but out of the search.
      freeBits_[*first / 64] &= ~(uint64_t{1} << (*first % 64));
      apart_.push_back(*first);
    }
    for (size_t i = 0; i < count; ++i) run.push_back(file.fileSectors++);
    return;
  }
  for (size_t i = 0; i < count; ++i) run.push_back(Allocate());
}

void WorkbookAppender::SetFat(uint32_t entry, uint32_t value) {
  saved_.file.fat[entry] = value;
  // A growth sets thousands of entries in a row: each table sector is noted once for them.
  const size_t sector = entry / kEntriesPerSector;
  if (changedFat_.empty() || changedFat_.back() != sector) changedFat_.push_back(sector);
}

void WorkbookAppender::Cover(size_t sectors) {
  CompoundLayout& file = saved_.file;
  if (file.fat.size() >= sectors) return;
  sectors += sectors / kTableGrowthShare;
  const size_t oldFatSectors = file.fatSectors.size();
  // With an index, the new table sectors are listed in its last sector, or in new ones it
  // links to: the index is written anew, each of its sectors a copy where nothing reads
  // it yet, so that the header's one write switches to it. (Written in place, the last
  // sector would list table sectors that the header does not count yet, or link on past
  // them, which readers that follow the index refuse.)
  const std::vector<uint32_t> oldIndex = file.indexSectors;
  sectors += oldIndex.size();
  // 1. New table sectors at the file's end, free but for their own entries, and the index's
  // sectors: nothing reads them yet (readers that follow the whole index find free entries
  // in the new table sectors).
  while (file.fat.size() < sectors) {
    const uint32_t sector = file.fileSectors++;
    ++sectors;
    file.fat.resize(file.fat.size() + kEntriesPerSector, kFree);
    file.fatSectors.push_back(sector);
    if (file.fatSectors.size() > kHeaderIndexSlots &&
        file.indexSectors.size() * kIndexSlotsPerSector < file.fatSectors.size() - kHeaderIndexSlots) {
      file.indexSectors.push_back(file.fileSectors++);
      ++sectors;
    }
  }
  for (size_t i = 0; i < oldIndex.size(); ++i) file.indexSectors[i] = file.fileSectors++;
  for (size_t i = oldFatSectors; i < file.fatSectors.size(); ++i) SetFat(file.fatSectors[i], kFatMark);
  for (uint32_t s : file.indexSectors) SetFat(s, kIndexMark);
  for (size_t i = oldFatSectors; i < file.fatSectors.size(); ++i) changedFat_.push_back(i);
  PutFat();
  for (size_t i = 0; i < file.indexSectors.size(); ++i) PutIndexSector(i);
  WriteStep();
  // 2. The header's count and index: the one write that switches them in, once what it
  // switches to is on the disk.
  Sync();
  PutHeader();
  WriteStep();
  // 3. The old index sectors free once the header that no longer lists them is on the disk.
  PutFat();
  WriteStep();
  KeepUntilFlushed(oldIndex);
}

void WorkbookAppender::Grow(size_t contentEnd) {
  CompoundLayout& file = saved_.file;
  const size_t chain = file.streamSectors.size();
  const size_t sectors = std::max({SectorsFor(contentEnd), chain + kLeastGrowth, chain + chain / kGrowthShare});
  const size_t added = sectors - chain;
  const uint32_t last = file.streamSectors.back();
  const size_t lastFat = last / kEntriesPerSector;
  // The index sectors up to the one that lists that table sector are copied too.
  const size_t copiedIndex =
      lastFat < kHeaderIndexSlots ? 0 : (lastFat - kHeaderIndexSlots) / kIndexSlotsPerSector + 1;
  const size_t copies = 2 + copiedIndex;
  Cover(file.fileSectors + added + copies - std::min(copies, freeCount_));

  // 1. The stream's last sector after its stated end becomes part of it: zeros there.
  if (const uint32_t used = file.streamSize % kSectorSize) {
    Put(SectorOffset(last) + used, kZeros, kSectorSize - used);
    WriteStep();
  }
  // 2. Where no reader looks yet: the new sectors at the file's end (zeros) chained, a copy
  // of the directory with the stream's new size, and the copies of the index.
  std::vector<uint32_t> grown(added);
  for (uint32_t& s : grown) s = file.fileSectors++;
  for (size_t i = 0; i < added; ++i) SetFat(grown[i], i + 1 < added ? grown[i + 1] : kEndOfChain);
  const uint32_t oldFat = file.fatSectors[lastFat], oldDirectory = file.directorySector;
  const std::vector<uint32_t> oldIndex(file.indexSectors.begin(),
                                       file.indexSectors.begin() + static_cast<std::ptrdiff_t>(copiedIndex));
  const uint32_t newFat = Allocate(), newDirectory = Allocate();
  file.fatSectors[lastFat] = newFat;
  SetFat(newFat, kFatMark);
  SetFat(newDirectory, file.fat[oldDirectory]);
  for (size_t i = 0; i < copiedIndex; ++i) {
    file.indexSectors[i] = Allocate();
    SetFat(file.indexSectors[i], kIndexMark);
  }
  if (fileSize_ < SectorOffset(file.fileSectors)) {
    if (!file_->resize(SectorOffset(file.fileSectors))) Failed();
    fileSize_ = SectorOffset(file.fileSectors);
    MirrorEnd();
  }
  std::vector<uint8_t> directory = Read(SectorOffset(oldDirectory), SectorOffset(oldDirectory) + kSectorSize);
  SetU32(directory.data() + kStreamEntrySize, static_cast<uint32_t>(sectors * kSectorSize));
  Put(SectorOffset(newDirectory), directory.data(), directory.size());
  for (size_t i = 0; i < copiedIndex; ++i) PutIndexSector(i);
  PutFat(lastFat);
  WriteStep();
  // 3. The copy of the table sector that holds the stream's last link, now to the new sectors.
  SetFat(last, grown.front());
  PutFatSector(lastFat);
  std::erase(changedFat_, lastFat);
  WriteStep();
  // 4. The one write that switches the copies in, once they are on the disk.
  file.directorySector = newDirectory;
  Sync();
  PutHeader();
  WriteStep();
  // 5. The replaced sectors free once that write is on the disk.
  PutFat();
  WriteStep();
  file.streamSectors.insert(file.streamSectors.end(), grown.begin(), grown.end());
  file.streamSize = static_cast<uint32_t>(sectors * kSectorSize);
  KeepUntilFlushed({oldFat, oldDirectory});
  KeepUntilFlushed(oldIndex);
}

void WorkbookAppender::Commit(size_t first, size_t last) {
  CompoundLayout& file = saved_.file;
  std::vector<uint8_t>& tail = saved_.stream;
  const size_t count = last - first + 1;
  // Covered as if the copies went at the file's end, as they may.
  Cover(file.fileSectors + count);
  std::vector<uint32_t>& fresh = fresh_;
  AllocateRun(count, fresh);

  // 1. New copies of the sectors, chained to the rest of the stream: the file as it
  // stands uses none of them. They are written from the kept bytes themselves, which have
  // zeros after the sheet's end up to the last sector's end while they are: sectors in a
  // row as one write, with no copy made first.
  const size_t kept = tail.size();
  tail.resize(std::max(kept, (last + 1) * kSectorSize - tailStart_));
  for (size_t i = 0, n = 1; i < count; i += n, n = 1) {
    while (i + n < count && fresh[i + n] == fresh[i] + n) ++n;
    PutKept(SectorOffset(fresh[i]), tail.data() + (first + i) * kSectorSize - tailStart_, n * kSectorSize);
  }
  for (size_t i = 0; i < count; ++i) {
    const size_t next = first + i + 1;
    SetFat(fresh[i], i + 1 < count ? fresh[i + 1]
                     : next < file.streamSectors.size() ? file.streamSectors[next]
                                                        : kEndOfChain);
  }
  const size_t link = first > 0 ? file.streamSectors[first - 1] / kEntriesPerSector : SIZE_MAX;
  PutFat(link);
  WriteStep();
  tail.resize(kept);
  // 2. On the disk before the switch: a switch that reached the disk without them would lead
  // the stream on into whatever those sectors held.
  Sync();
  // 3. The one write that switches the stream over: the link to the first copy.
  released_.assign(file.streamSectors.begin() + static_cast<std::ptrdiff_t>(first),
                   file.streamSectors.begin() + static_cast<std::ptrdiff_t>(last + 1));
  if (first > 0) {
    SetFat(file.streamSectors[first - 1], fresh.front());
    PutFatSector(link);
    std::erase(changedFat_, link);
  } else {
    uint8_t start[4];
    SetU32(start, fresh.front());
    Put(SectorOffset(file.directorySector) + kStreamEntryStart, start, sizeof start);
  }
  std::copy(fresh.begin(), fresh.end(), file.streamSectors.begin() + static_cast<std::ptrdiff_t>(first));
  WriteStep();
  // 4. The sectors it let go wait for the next flush (the next group's, or the connection's
  // end), which puts the switch on the disk.
  KeepUntilFlushed(released_);
  // The row count before the copied sectors waits for the connection's end (see Flush).
  if (saved_.lastSheet.dimensions < first * kSectorSize) dimensionsUnwritten_ = true;
}

bool WorkbookAppender::Append(const Sheet& sheet, uint32_t firstRow) {
  std::vector<uint8_t>& tail = saved_.stream;
  SheetLayout& layout = saved_.lastSheet;
  CompoundLayout& file = saved_.file;
  if (file.streamSectors.empty()) return false;
  // Held by another program: saving the whole workbook over it would fail as well.
  if (!Hold()) {
    if (inUse_) throw WorkbookFile::InUse(path_);
    return false;
  }
  std::vector<uint8_t>& cells = cells_;
  cells.clear();
  if (!BiffWriter::WriteCells(cells, sheet, firstRow)) return false;
  if (cells.empty()) return true;
  SettleLoad();
  if (file.staleIndexEnd) MendIndexEnd();
  if (fileSize_ > SectorOffset(file.fileSectors)) CutLeftovers();
  const size_t end = layout.end + cells.size();
  if (end > file.streamSize) {
    WriteGroup();
    Grow(end);
  }

  // The sheet's closing records move behind the new cells.
  const auto at = [&](size_t offset) { return tail.begin() + static_cast<std::ptrdiff_t>(offset - tailStart_); };
  groupFirst_ = std::min(groupFirst_, layout.cellsEnd / kSectorSize);
  tail.insert(at(layout.cellsEnd), cells.begin(), cells.end());
  layout.cellsEnd += cells.size();
  layout.end = end;
  for (uint32_t row = firstRow; row < sheet.RowCount(); ++row)
    if (!sheet.RowAt(row).empty()) columns_ = std::max<uint16_t>(columns_, sheet.RowAt(row).back().column + 1);
  BiffWriter::SetDimensions(dimensions_.data(), sheet.RowCount(), columns_);
  // The part of the record inside the kept bytes goes with their sectors; the rest is written in place.
  for (size_t k = 0; k < dimensions_.size(); ++k)
    if (layout.dimensions + k >= tailStart_) *at(layout.dimensions + k) = dimensions_[k];
  Restamp();
  return true;
}

void WorkbookAppender::WriteGroup() {
  if (groupFirst_ == kNoGroup) return;
  Commit(groupFirst_, (saved_.lastSheet.end - 1) / kSectorSize);
  groupFirst_ = kNoGroup;
  Restamp();
  KeepTail();
}

void WorkbookAppender::Restamp() {
  // Where others could have written the file, the next append compares it with this stamp.
  // The file just written is the one the path named a moment ago: its own stamp is the path's.
  if (!fileio::PositionedFile::kOthersKeptOut)
    saved_.stamp = FileStamp::Of(*file_, fileSize_).value_or(FileStamp{});
}

void WorkbookAppender::SettleLoad() {
  if (!loaded_) return;
  Sync();
  loaded_ = false;
}

void WorkbookAppender::Put(uint64_t offset, const uint8_t* data, size_t size) {
  step_.push_back(StepWrite{offset, nullptr, stepBytes_.size(), size, step_.size()});
  stepBytes_.insert(stepBytes_.end(), data, data + size);
}

void WorkbookAppender::PutKept(uint64_t offset, const uint8_t* data, size_t size) {
  step_.push_back(StepWrite{offset, data, 0, size, step_.size()});
}

void WorkbookAppender::PutFat(size_t except) {
  std::vector<size_t>& changed = changedFat_;
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  bool kept = false;
  for (size_t i : changed)
    if (i == except)
      kept = true;
    else
      PutFatSector(i);
  changed.clear();
  if (kept) changed.push_back(except);
}

void WorkbookAppender::PutFatSector(size_t index) {
  const CompoundLayout& file = saved_.file;
  step_.push_back(StepWrite{SectorOffset(file.fatSectors[index]), nullptr, stepBytes_.size(), kSectorSize, step_.size()});
  stepBytes_.resize(stepBytes_.size() + kSectorSize);
  uint8_t* out = stepBytes_.data() + stepBytes_.size() - kSectorSize;
  for (size_t k = 0; k < kEntriesPerSector; ++k) SetU32(out + 4 * k, file.fat[index * kEntriesPerSector + k]);
}

void WorkbookAppender::PutIndexSector(size_t index) {
  const CompoundLayout& file = saved_.file;
  step_.push_back(StepWrite{SectorOffset(file.indexSectors[index]), nullptr, stepBytes_.size(), kSectorSize, step_.size()});
  for (uint32_t k = 0; k < kIndexSlotsPerSector; ++k) {
    const size_t n = kHeaderIndexSlots + index * kIndexSlotsPerSector + k;
    PutU32(stepBytes_, n < file.fatSectors.size() ? file.fatSectors[n] : kFree);
  }
  PutU32(stepBytes_, index + 1 < file.indexSectors.size() ? file.indexSectors[index + 1] : kEndOfChain);
}

void WorkbookAppender::PutHeader() {
  const CompoundLayout& file = saved_.file;
  std::vector<uint8_t> header = Read(0, kSectorSize);
  SetU32(header.data() + 44, static_cast<uint32_t>(file.fatSectors.size()));
  SetU32(header.data() + 48, file.directorySector);
  SetU32(header.data() + 68, file.indexSectors.empty() ? kEndOfChain : file.indexSectors.front());
  SetU32(header.data() + 72, static_cast<uint32_t>(file.indexSectors.size()));
  for (uint32_t i = 0; i < kHeaderIndexSlots; ++i)
    SetU32(header.data() + 76 + 4 * i, i < file.fatSectors.size() ? file.fatSectors[i] : kFree);
  Put(0, header.data(), header.size());
}

void WorkbookAppender::WriteStep() {
  std::vector<StepWrite>& writes = step_;
  // Writes to one place keep the order they were taken in. (A stable sort would take a
  // block of memory for every step.)
  std::sort(writes.begin(), writes.end(), [](const StepWrite& a, const StepWrite& b) {
    return a.offset != b.offset ? a.offset < b.offset : a.order < b.order;
  });
  bool overlap = false;
  for (size_t i = 1; i < writes.size(); ++i) overlap = overlap || writes[i].offset < writes[i - 1].offset + writes[i - 1].size;
  for (size_t i = 0; i < writes.size();) {
    size_t j = i + 1;
    uint64_t end = writes[i].offset + writes[i].size;
    // Joined when the file's bytes between them are known; overlapping writes go as they are,
    // and so do long ones (copying them would cost more than a write).
    while (!overlap && j < writes.size() && writes[j].offset - end <= kJoinedGap &&
           writes[j - 1].size <= kJoinedGap && writes[j].size <= kJoinedGap &&
           (writes[j].offset == end || mirror_.Holds(end, writes[j].offset))) {
      end = writes[j].offset + writes[j].size;
      ++j;
    }
    if (j == i + 1) {
      Write(writes[i].offset, BytesOf(writes[i]), writes[i].size);
    } else {
      const uint64_t start = writes[i].offset;
      joined_.resize(end - start);
      for (size_t k = i; k < j; ++k) {
        std::copy_n(BytesOf(writes[k]), writes[k].size, joined_.begin() + static_cast<std::ptrdiff_t>(writes[k].offset - start));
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
  if (!file_->write(offset, data, size)) Failed();
  fileSize_ = std::max(fileSize_, offset + size);
  mirror_.Written(offset, data, size);
}

void WorkbookAppender::KeepUntilFlushed(const std::vector<uint32_t>& sectors) {
  held_.insert(held_.end(), sectors.begin(), sectors.end());
}

void WorkbookAppender::Sync() {
  if (!file_->sync()) Failed();
  // Every switch written so far is on the disk: what they let go may be written over now.
  // Their entries go free with the next write of their table sectors.
  for (uint32_t s : held_) {
    SetFat(s, kFree);
    Free(s);
  }
  held_.clear();
}

void WorkbookAppender::PutDimensions() {
  // The part of the record in the sectors the last commit copied went with them.
  const size_t dimensions = saved_.lastSheet.dimensions;
  for (size_t at = dimensions; at < std::min(dimensions + kDimensionsRecord, tailStart_);) {
    const size_t sector = at / kSectorSize;
    const size_t n = std::min({dimensions + kDimensionsRecord, (sector + 1) * kSectorSize, tailStart_}) - at;
    Put(SectorOffset(saved_.file.streamSectors[sector]) + at % kSectorSize, dimensions_.data() + (at - dimensions), n);
    at += n;
  }
}

void WorkbookAppender::Flush() {
  if (!file_) return;
  WriteGroup();
  if (dimensionsUnwritten_) {
    PutDimensions();
    WriteStep();
    dimensionsUnwritten_ = false;
  }
  Sync();
}

void WorkbookAppender::Failed() const { throw WorkbookFile::NotWritten(path_, file_->full()); }

}  // namespace xls
