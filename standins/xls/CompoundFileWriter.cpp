/*
 * Writes a whole compound file in one pass. The workbook stream and any carried streams get sector
 * or small-sector places first; after them, in this order, come the container, the small-sector
 * table, the directory, the allocation table, its index sectors and an optional mark sector. The
 * allocation table is filled from those places. The header is written, then the stream bodies,
 * then everything after them from one buffer. The returned CompoundLayout repeats these places, so
 * that a later writer can add to the file in place.
 */
#include "CompoundFileWriter.h"

#include <algorithm>
#include <functional>

#include "ByteOrder.h"

namespace xls {
namespace {

constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniCutoff = 4096;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kFatMark = 0xFFFFFFFD;
constexpr uint32_t kIndexMark = 0xFFFFFFFC;
constexpr uint32_t kHeaderIndexSlots = 109;
// One slot of each index sector holds the link to the next one, so each index sector lists 127
// table sectors.
constexpr uint32_t kIndexSlotsPerSector = kSectorSize / 4 - 1;
constexpr uint32_t kEntrySize = 128;
constexpr uint8_t kRed = 0, kBlack = 1;

// Rounds up: with b of 512, an a of 513 gives 2. The result is cut to 32 bits.
uint32_t CeilDiv(uint64_t a, uint64_t b) { return static_cast<uint32_t>((a + b - 1) / b); }

// A stream's planned place and its links in the directory tree. bytes points into the caller's
// vectors and is read only during Write.
struct Placed {
  std::u16string_view name;
  const std::vector<uint8_t>* bytes;
  bool small = false;
  uint32_t start = kEndOfChain;  // a sector, or a small sector when small
  uint32_t left = kFree, right = kFree;
  uint8_t colour = kBlack;
};

// The order of names in a directory tree: shorter first, then by the upper-case letters.
bool Before(std::u16string_view a, std::u16string_view b) {
  // Length decides first, so "Zz" comes before "Abc". Only ASCII a–z are folded to upper case.
  if (a.size() != b.size()) return a.size() < b.size();
  const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char16_t x, char16_t y) { return upper(x) < upper(y); });
}

// The streams as a balanced search tree of siblings, coloured as a red-black tree must be:
// black but for the deepest level when it is not full. Returns the entry at its top.
uint32_t Tree(std::vector<Placed>& streams) {
  std::vector<uint32_t> order(streams.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return Before(streams[a].name, streams[b].name); });
  // deepest becomes the depth of the lowest level: the least d with 2^(d+1)-1 at least the count.
  // For 4 streams, 1 < 4 and 3 < 4, so it stops at 2.
  size_t deepest = 0;
  while ((size_t{2} << deepest) - 1 < order.size()) ++deepest;
  // With 3 streams the tree fills depths 0 and 1 exactly, so all of them stay black. With 4, the
  // one stream at depth 2 is red.
  const bool full = (size_t{2} << deepest) - 1 == order.size();
  // Entry numbers: the root is 0, the streams follow in their given order.
  const std::function<uint32_t(size_t, size_t, size_t)> build = [&](size_t from, size_t to, size_t depth) -> uint32_t {
    // kFree as a link means no child.
    if (from >= to) return kFree;
    const size_t middle = from + (to - from) / 2;
    Placed& node = streams[order[middle]];
    node.left = build(from, middle, depth + 1);
    node.right = build(middle + 1, to, depth + 1);
    // Only the incomplete lowest level is red, so every path from the top passes the same number
    // of black entries.
    node.colour = depth == deepest && !full ? kRed : kBlack;
    // Streams are entries 1..n of the directory, so an entry's number is its given position plus
    // one.
    return order[middle] + 1;
  };
  return build(0, order.size(), 0);
}

void PutEntry(std::vector<uint8_t>& out, std::u16string_view name, uint8_t type, uint8_t colour, uint32_t left,
              uint32_t right, uint32_t child, uint32_t start, uint32_t size) {
  const size_t base = out.size();
  out.resize(base + kEntrySize, 0);
  uint8_t* e = out.data() + base;
  // At most 31 characters fit the 64-byte name field beside the terminating zero, which the zeroed
  // entry already holds.
  const size_t chars = std::min<size_t>(name.size(), 31);
  for (size_t i = 0; i < chars; ++i) SetU16(e + 2 * i, name[i]);
  // The stated length counts the terminator, in bytes. Unused entries (type 0) state 0 and get no
  // colour and no start.
  SetU16(e + 64, type ? static_cast<unsigned>((chars + 1) * 2) : 0);
  e[66] = type;
  e[67] = type ? colour : 0;
  SetU32(e + 68, left);
  SetU32(e + 72, right);
  SetU32(e + 76, child);
  SetU32(e + 116, type ? start : 0);
  SetU32(e + 120, size);
}

// Writes zero bytes up to the next multiple of unit, and nothing when written already is one. unit
// must not exceed the 512 bytes of zeros.
void Pad(std::ostream& out, uint64_t written, uint32_t unit) {
  static const char zeros[kSectorSize] = {};
  if (const uint64_t rest = written % unit) out.write(zeros, static_cast<std::streamsize>(unit - rest));
}

void PutBytes(std::ostream& out, const std::vector<uint8_t>& bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

CompoundLayout CompoundFileWriter::Write(std::ostream& out, std::u16string_view streamName,
                                         const std::vector<uint8_t>& stream, const std::vector<CarriedStream>& carried,
                                         const std::array<uint8_t, 16>& rootClass, std::string_view endMark) {
  // streams[0] is always the workbook stream. That is what makes it first among the whole-sector
  // streams and directory entry 1.
  std::vector<Placed> streams{{streamName, &stream}};
  for (const CarriedStream& c : carried) streams.push_back({c.name, &c.bytes});
  // Small streams share the container, in small sectors; the others take whole sectors,
  // the workbook stream's first, then the container's.
  uint32_t miniSectors = 0, sectors = 0;
  for (Placed& s : streams) {
    s.small = s.bytes->size() < kMiniCutoff;
    if (!s.small) continue;
    // An empty small stream takes no small sector and keeps kEndOfChain as its start.
    if (!s.bytes->empty()) s.start = miniSectors;
    miniSectors += CeilDiv(s.bytes->size(), kMiniSectorSize);
  }
  for (Placed& s : streams)
    if (!s.small) {
      s.start = sectors;
      sectors += CeilDiv(s.bytes->size(), kSectorSize);
    }
  // With no small streams there is no container: the root states kEndOfChain and size 0, and
  // chain() below gets a count of 0.
  const uint32_t containerStart = miniSectors ? sectors : kEndOfChain;
  const uint32_t containerSectors = CeilDiv(uint64_t{miniSectors} * kMiniSectorSize, kSectorSize);
  const uint32_t miniFatStart = sectors + containerSectors;
  const uint32_t miniFatSectors = CeilDiv(uint64_t{miniSectors} * 4, kSectorSize);
  const uint32_t dirStart = miniFatStart + miniFatSectors;
  const uint32_t dirSectors = CeilDiv(streams.size() + 1, kSectorSize / kEntrySize);
  const uint32_t fixed = dirStart + dirSectors;
  // The mark's sector is counted in the table's coverage but never chained, so its entry stays
  // kFree.
  const uint32_t markSectors = endMark.empty() ? 0 : 1;
  uint32_t fatSectors = 1, indexSectors = 0;
  // Grows the table until it covers every sector, its own and its index sectors included. With 200
  // fixed sectors and no mark: 1 table sector covers 128 < 201, 2 cover 256 ≥ 202, so 2.
  for (;;) {
    indexSectors = fatSectors > kHeaderIndexSlots ? CeilDiv(fatSectors - kHeaderIndexSlots, kIndexSlotsPerSector) : 0;
    if (uint64_t{fatSectors} * (kSectorSize / 4) >= uint64_t{fixed} + fatSectors + indexSectors + markSectors) break;
    ++fatSectors;
  }
  const uint32_t fatStart = fixed;
  const uint32_t indexStart = fatStart + fatSectors;

  std::vector<uint32_t> fat(size_t{fatSectors} * (kSectorSize / 4), kFree);
  auto chain = [&fat](uint32_t first, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) fat[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
  };
  for (const Placed& s : streams)
    if (!s.small) chain(s.start, CeilDiv(s.bytes->size(), kSectorSize));
  chain(containerStart, containerSectors);
  chain(miniFatStart, miniFatSectors);
  chain(dirStart, dirSectors);
  // The table's and the index's own sectors are marked so that no chain is ever given them.
  for (uint32_t i = 0; i < fatSectors; ++i) fat[fatStart + i] = kFatMark;
  for (uint32_t i = 0; i < indexSectors; ++i) fat[indexStart + i] = kIndexMark;

  std::vector<uint8_t> header;
  header.reserve(kSectorSize);
  for (uint8_t b : {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}) header.push_back(b);
  header.resize(24, 0);
  // Minor version, major version 3, byte order, sector shift 9 and small-sector shift 6: the
  // fields the reader checks at offsets 28 to 33.
  PutU16(header, 0x3E);
  PutU16(header, 3);
  PutU16(header, 0xFFFE);
  PutU16(header, 9);
  PutU16(header, 6);
  // Offsets 34 to 43 stay zero. From 44 come the table count, the directory start, a zero, the
  // cut-off, the small table's start and count, and the index's start and count.
  header.resize(44, 0);
  PutU32(header, fatSectors);
  PutU32(header, dirStart);
  PutU32(header, 0);
  PutU32(header, kMiniCutoff);
  PutU32(header, miniFatSectors ? miniFatStart : kEndOfChain);
  PutU32(header, miniFatSectors);
  PutU32(header, indexSectors ? indexStart : kEndOfChain);
  PutU32(header, indexSectors);
  // The header's 109 slots list the first table sectors. Slots past the count are kFree, as the
  // reader expects.
  for (uint32_t i = 0; i < kHeaderIndexSlots; ++i) PutU32(header, i < fatSectors ? fatStart + i : kFree);
  PutBytes(out, header);

  for (const Placed& s : streams)
    if (!s.small) {
      PutBytes(out, *s.bytes);
      Pad(out, s.bytes->size(), kSectorSize);
    }
  for (const Placed& s : streams)
    if (s.small) {
      PutBytes(out, *s.bytes);
      Pad(out, s.bytes->size(), kMiniSectorSize);
    }
  // Each small stream was padded to 64 bytes, so the container holds miniSectors*64 bytes. This
  // pads it to a whole sector.
  Pad(out, uint64_t{miniSectors} * kMiniSectorSize, kSectorSize);

  // Every part after the container is built here in file order and written at once.
  std::vector<uint8_t> tail;
  if (miniSectors) {
    std::vector<uint32_t> miniFat(size_t{miniFatSectors} * (kSectorSize / 4), kFree);
    for (const Placed& s : streams)
      if (s.small && !s.bytes->empty()) {
        const uint32_t count = CeilDiv(s.bytes->size(), kMiniSectorSize);
        for (uint32_t i = 0; i < count; ++i) miniFat[s.start + i] = i + 1 < count ? s.start + i + 1 : kEndOfChain;
      }
    for (uint32_t v : miniFat) PutU32(tail, v);
  }
  const uint32_t top = Tree(streams);
  PutEntry(tail, u"Root Entry", 5, kBlack, kFree, kFree, top, containerStart, miniSectors * kMiniSectorSize);
  // The root entry is the last 128 bytes appended so far; its class id goes at offset 80.
  std::copy(rootClass.begin(), rootClass.end(), tail.end() - kEntrySize + 80);
  for (const Placed& s : streams)
    PutEntry(tail, s.name, 2, s.colour, s.left, s.right, kFree, s.start, static_cast<uint32_t>(s.bytes->size()));
  // Empty entries fill the directory's last sector, which holds four.
  for (size_t i = streams.size() + 1; i < size_t{dirSectors} * (kSectorSize / kEntrySize); ++i)
    PutEntry(tail, u"", 0, kBlack, kFree, kFree, kFree, 0, 0);
  for (uint32_t v : fat) PutU32(tail, v);
  for (uint32_t i = 0; i < indexSectors; ++i) {
    for (uint32_t k = 0; k < kIndexSlotsPerSector; ++k) {
      const uint32_t n = kHeaderIndexSlots + i * kIndexSlotsPerSector + k;
      PutU32(tail, n < fatSectors ? fatStart + n : kFree);
    }
    // The last slot links to the next index sector, or ends the chain in the last one.
    PutU32(tail, i + 1 < indexSectors ? indexStart + i + 1 : kEndOfChain);
  }
  if (markSectors) {
    const size_t at = tail.size();
    tail.resize(at + kSectorSize, 0);
    // A mark longer than 512 bytes is cut; a shorter one is followed by zeros.
    std::copy_n(endMark.begin(), std::min<size_t>(endMark.size(), kSectorSize),
                tail.begin() + static_cast<std::ptrdiff_t>(at));
  }
  PutBytes(out, tail);

  CompoundLayout layout;
  layout.fat = std::move(fat);
  for (uint32_t i = 0; i < fatSectors; ++i) layout.fatSectors.push_back(fatStart + i);
  // The workbook stream, placed first, holds sectors 0 onward in order. A small one has no chain
  // of whole sectors.
  if (!streams[0].small)
    for (uint32_t i = 0; i < CeilDiv(stream.size(), kSectorSize); ++i) layout.streamSectors.push_back(i);
  layout.streamSize = static_cast<uint32_t>(stream.size());
  layout.directorySector = dirStart;
  for (uint32_t i = 0; i < indexSectors; ++i) layout.indexSectors.push_back(indexStart + i);
  // fileSectors ends with the last index sector, before any mark sector.
  layout.fileSectors = indexStart + indexSectors;
  return layout;
}

}  // namespace xls
