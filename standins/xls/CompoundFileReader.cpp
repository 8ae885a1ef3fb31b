#include "CompoundFileReader.h"

#include <algorithm>

#include "ByteOrder.h"
#include "Workbook.h"
#include "XlsError.h"

namespace xls {
namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kFatMark = 0xFFFFFFFD;
constexpr uint32_t kIndexMark = 0xFFFFFFFC;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

[[noreturn]] void Damaged(const std::string& what) {
  throw XlsError(kStateCannotOpen, "The workbook file is damaged (" + what + ").");
}

}  // namespace

bool CompoundFileReader::HasSignature(const std::vector<uint8_t>& file) {
  return file.size() >= sizeof kSignature && std::equal(kSignature, kSignature + 8, file.begin());
}

CompoundFileReader::CompoundFileReader(const std::vector<uint8_t>& file) : file_(file) {
  if (!HasSignature(file)) throw XlsError(kStateCannotOpen, "The file is not an Excel 97-2003 workbook.");
  if (file.size() < 512) Damaged("the header is cut short");
  const uint8_t* h = file.data();
  const unsigned shift = GetU16(h + 30);
  if (GetU16(h + 28) != 0xFFFE || (shift != 9 && shift != 12) || GetU16(h + 32) != 6)
    Damaged("unknown header layout");
  sectorSize_ = 1u << shift;
  if (file.size() <= sectorSize_) Damaged("no sectors");
  sectorCount_ = static_cast<uint32_t>(std::min<uint64_t>((file.size() - sectorSize_) / sectorSize_, 0xFFFFFFF0u));
  miniCutoff_ = GetU32(h + 56);
  const uint32_t fatCount = GetU32(h + 44);
  if (fatCount == 0 || fatCount > sectorCount_) Damaged("bad allocation table size");

  // Sectors of the allocation table: 109 in the header, the rest in a chain of
  // index sectors whose last entry links to the next one.
  // Past the count, slots are free and the last index sector ends the chain; readers
  // that follow the slots rather than the count depend on it.
  const auto staleEnd = [&](const uint8_t* slots, uint32_t from, uint32_t count) {
    for (uint32_t i = from; i < count; ++i)
      if (GetU32(slots + 4 * i) != kFreeSector) return true;
    return false;
  };
  for (unsigned i = 0; i < 109 && fatSectors_.size() < fatCount; ++i) fatSectors_.push_back(GetU32(h + 76 + 4 * i));
  if (fatCount < 109) staleIndexEnd_ = staleEnd(h + 76, fatCount, 109);
  const uint32_t perIndexSector = sectorSize_ / 4 - 1;
  uint32_t next = GetU32(h + 68);
  for (uint32_t hops = 0; fatSectors_.size() < fatCount; ++hops) {
    if (next >= sectorCount_ || hops > sectorCount_) Damaged("broken allocation table index");
    indexSectors_.push_back(next);
    const uint8_t* s = Sector(next);
    uint32_t i = 0;
    for (; i < perIndexSector && fatSectors_.size() < fatCount; ++i) fatSectors_.push_back(GetU32(s + 4 * i));
    next = GetU32(s + 4 * perIndexSector);
    if (fatSectors_.size() == fatCount)
      staleIndexEnd_ = staleEnd(s, i, perIndexSector) || (next != kEndOfChain && next != kFreeSector);
  }
  fat_.reserve(static_cast<size_t>(fatCount) * (sectorSize_ / 4));
  for (uint32_t id : fatSectors_) {
    if (id >= sectorCount_) Damaged("allocation table outside the file");
    const uint8_t* s = Sector(id);
    for (uint32_t i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(GetU32(s + 4 * i));
  }

  const std::vector<uint8_t> directory = ReadChain(GetU32(h + 48), UINT64_MAX);
  for (size_t off = 0; off + 128 <= directory.size(); off += 128) {
    const uint8_t* d = directory.data() + off;
    Entry e;
    const unsigned nameBytes = std::min<unsigned>(GetU16(d + 64), 64);
    for (unsigned i = 0; i + 1 < nameBytes / 2; ++i) {
      const char16_t c = static_cast<char16_t>(GetU16(d + 2 * i));
      if (c == 0) break;
      e.name.push_back(c);
    }
    e.type = d[66];
    e.left = GetU32(d + 68);
    e.right = GetU32(d + 72);
    e.child = GetU32(d + 76);
    e.start = GetU32(d + 116);
    e.size = GetU32(d + 120);
    if (shift == 12) e.size |= static_cast<uint64_t>(GetU32(d + 124)) << 32;
    entries_.push_back(std::move(e));
  }
  if (entries_.empty() || entries_[0].type != 5) Damaged("no root entry");
  std::copy_n(directory.begin() + 80, rootClass_.size(), rootClass_.begin());
  // The root's children: a tree of siblings under its child link. A link that leads
  // outside the directory or back to an entry already reached reaches nothing more.
  std::vector<bool> seen(entries_.size());
  seen[0] = true;
  std::vector<uint32_t> pending = {entries_[0].child};
  while (!pending.empty()) {
    const uint32_t n = pending.back();
    pending.pop_back();
    if (n >= entries_.size() || seen[n]) continue;
    seen[n] = true;
    if (entries_[n].type != 1 && entries_[n].type != 2) continue;
    reached_.push_back(n);
    pending.push_back(entries_[n].left);
    pending.push_back(entries_[n].right);
  }
  std::sort(reached_.begin(), reached_.end());

  const uint32_t miniFatStart = GetU32(h + 60);
  if (miniFatStart != kEndOfChain && miniFatStart != kFreeSector) {
    const std::vector<uint8_t> table = ReadChain(miniFatStart, UINT64_MAX);
    miniFat_.reserve(table.size() / 4);
    for (size_t i = 0; i + 4 <= table.size(); i += 4) miniFat_.push_back(GetU32(table.data() + i));
    if (entries_[0].size > 0) miniStream_ = ReadChain(entries_[0].start, entries_[0].size);
  }
}

const uint8_t* CompoundFileReader::Sector(uint32_t id) const {
  const uint64_t off = static_cast<uint64_t>(id + 1) * sectorSize_;
  if (off + sectorSize_ > file_.size()) Damaged("the file is cut short");
  return file_.data() + off;
}

std::vector<uint32_t> CompoundFileReader::Chain(uint32_t start, const std::vector<uint32_t>& table, uint64_t limit) const {
  // A sector met twice is found in a sorted copy, so that a walk costs its own length
  // (a chain longer than the table meets one twice).
  std::vector<uint32_t> chain;
  for (uint32_t id = start; id != kEndOfChain && chain.size() < limit; id = table[id]) {
    if (id >= table.size()) Damaged("a sector chain leaves the allocation table");
    if (chain.size() == table.size()) Damaged("a sector chain loops");
    chain.push_back(id);
  }
  std::vector<uint32_t> sorted = chain;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) Damaged("a sector chain loops");
  return chain;
}

std::vector<uint32_t> CompoundFileReader::Claim(uint32_t start, const std::vector<uint32_t>& table, uint64_t limit,
                                                std::vector<bool>& taken) const {
  std::vector<uint32_t> chain;
  for (uint32_t id = start; id != kEndOfChain && chain.size() < limit; id = table[id]) {
    if (id >= table.size() || id >= taken.size()) Damaged("a sector chain leaves the allocation table");
    if (taken[id]) Damaged("a sector lies on two chains");
    taken[id] = true;
    chain.push_back(id);
  }
  return chain;
}

std::vector<uint8_t> CompoundFileReader::ReadChain(uint32_t start, uint64_t size) const {
  const uint64_t limit = size == UINT64_MAX ? UINT64_MAX : (size + sectorSize_ - 1) / sectorSize_;
  const std::vector<uint32_t> chain = Chain(start, fat_, limit);
  if (size != UINT64_MAX && chain.size() < limit) Damaged("a stream is shorter than its recorded size");
  std::vector<uint8_t> out;
  out.reserve(chain.size() * static_cast<size_t>(sectorSize_));
  for (uint32_t id : chain) {
    const uint8_t* s = Sector(id);
    out.insert(out.end(), s, s + sectorSize_);
  }
  if (size != UINT64_MAX) out.resize(size);
  return out;
}

std::optional<size_t> CompoundFileReader::Find(std::u16string_view name) const {
  for (size_t i : reached_)
    if (SameName(entries_[i].name, name)) return i;
  return std::nullopt;
}

std::optional<std::vector<uint8_t>> CompoundFileReader::ReadStream(std::u16string_view name) const {
  const std::optional<size_t> i = Find(name);
  if (!i || entries_[*i].type != 2) return std::nullopt;
  return ReadEntry(*i);
}

std::optional<size_t> CompoundFileReader::FirstUnsound(const std::vector<size_t>& streams) const {
  // Small sectors past the small streams' container lie outside it.
  std::vector<bool> used(sectorCount_);
  std::vector<bool> usedSmall(std::min<size_t>(miniFat_.size(), miniStream_.size() / kMiniSectorSize));
  for (size_t index : streams) {
    const Entry& e = entries_.at(index);
    const bool small = e.size < miniCutoff_;
    const uint64_t unit = small ? kMiniSectorSize : sectorSize_;
    const uint64_t count = (e.size + unit - 1) / unit;
    try {
      if (Claim(e.start, small ? miniFat_ : fat_, count, small ? usedSmall : used).size() < count) return index;
    } catch (const XlsError&) {
      return index;
    }
  }
  return std::nullopt;
}

std::vector<uint8_t> CompoundFileReader::ReadEntry(size_t index) const {
  const Entry& e = entries_.at(index);
  if (e.size >= miniCutoff_) return ReadChain(e.start, e.size);
  const uint64_t count = (e.size + kMiniSectorSize - 1) / kMiniSectorSize;
  const std::vector<uint32_t> chain = Chain(e.start, miniFat_, count);
  if (chain.size() < count) Damaged("a small stream is shorter than its recorded size");
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(e.size));
  for (uint32_t id : chain) {
    const uint64_t off = static_cast<uint64_t>(id) * kMiniSectorSize;
    if (off + kMiniSectorSize > miniStream_.size()) Damaged("a small stream lies outside its container");
    out.insert(out.end(), miniStream_.begin() + off, miniStream_.begin() + off + kMiniSectorSize);
  }
  out.resize(static_cast<size_t>(e.size));
  return out;
}

bool CompoundFileReader::RunsPastSize(size_t index) const {
  const Entry& e = entries_.at(index);
  if (e.size < miniCutoff_) return false;
  const uint64_t count = (e.size + sectorSize_ - 1) / sectorSize_;
  return Chain(e.start, fat_, count + 1).size() > count;
}

std::optional<CompoundLayout> CompoundFileReader::LayoutOf(std::u16string_view name) const {
  const uint8_t* h = file_.data();
  if (sectorSize_ != 512 || entries_.size() < 2 || file_.size() != (uint64_t{sectorCount_} + 1) * sectorSize_ ||
      GetU32(h + 72) != indexSectors_.size())
    return std::nullopt;
  const Entry& e = entries_[1];
  if (e.type != 2 || Find(name) != size_t{1} || e.size < miniCutoff_ || e.size == 0) return std::nullopt;
  CompoundLayout layout;
  layout.streamSectors = Chain(e.start, fat_, UINT64_MAX);
  if (layout.streamSectors.size() != (e.size + sectorSize_ - 1) / sectorSize_) return std::nullopt;
  layout.streamSize = static_cast<uint32_t>(e.size);
  layout.fat = fat_;
  layout.fatSectors = fatSectors_;
  layout.indexSectors = indexSectors_;
  layout.directorySector = GetU32(h + 48);
  layout.staleIndexEnd = staleIndexEnd_;
  // A sector that no chain reaches is free, whatever the table says of it: a write cut
  // short leaves sectors marked in use that nothing reaches. The file's sectors after the
  // last one used are left over from such a write. Chains count whole, whatever size
  // their stream states (another library may leave more sectors on one), so that a sector
  // taken for new rows is on no chain at all; a sector on two chains leaves the file to
  // be saved whole.
  std::vector<bool> used(sectorCount_);
  auto use = [&](const std::vector<uint32_t>& sectors) {
    for (uint32_t s : sectors) {
      if (s >= used.size() || used[s]) return false;
      used[s] = true;
    }
    return true;
  };
  auto claim = [&](uint32_t start) {
    if (start != kEndOfChain && start != kFreeSector) Claim(start, fat_, UINT64_MAX, used);
  };
  try {
    if (!use(fatSectors_) || !use(indexSectors_) || !use(layout.streamSectors)) return std::nullopt;
    claim(layout.directorySector);
    claim(GetU32(h + 60));
    claim(entries_[0].start);
    for (size_t i : reached_) {
      const Entry& other = entries_[i];
      if (i != 1 && other.type == 2 && other.size >= miniCutoff_) claim(other.start);
    }
  } catch (const XlsError&) {
    return std::nullopt;
  }
  const auto last = std::find(used.rbegin(), used.rend(), true);
  layout.fileSectors = static_cast<uint32_t>(used.rend() - last);
  if (layout.fat.size() < layout.fileSectors) return std::nullopt;
  for (size_t s = 0; s < layout.fat.size(); ++s)
    if (s >= layout.fileSectors || !used[s]) layout.fat[s] = kFreeSector;
  // The table's and the index's own sectors are marked so, whatever the file says of them
  // (another library may leave them marked free): none of them is ever handed out.
  for (uint32_t s : fatSectors_) layout.fat[s] = kFatMark;
  for (uint32_t s : indexSectors_) layout.fat[s] = kIndexMark;
  return layout;
}

}  // namespace xls
