#pragma once
// Reads the streams of a compound file (the container of Office 97-2003
// documents) held in memory. Every structure is checked against the file size,
// so a damaged or hostile file ends in an XlsError, never a crash or a loop.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CompoundLayout.h"

namespace xls {

class CompoundFileReader {
 public:
  struct Entry {
    std::u16string name;
    uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    uint32_t start = 0;
    uint64_t size = 0;
    uint32_t left = 0, right = 0, child = 0;  // the directory tree's links
  };

  explicit CompoundFileReader(const std::vector<uint8_t>& file);

  static bool HasSignature(const std::vector<uint8_t>& file);
  const std::vector<Entry>& Entries() const { return entries_; }
  // The root's class id.
  const std::array<uint8_t, 16>& RootClass() const { return rootClass_; }
  // The places in Entries() of the entries directly under the root that its tree reaches,
  // in the order of their places: what readers see. Entries no link reaches are left over.
  const std::vector<size_t>& Reached() const { return reached_; }
  // The place of the named entry among those reached (ASCII case ignored), or nothing.
  std::optional<size_t> Find(std::u16string_view name) const;
  // The named stream among those reached, or nothing when there is none.
  std::optional<std::vector<uint8_t>> ReadStream(std::u16string_view name) const;
  // The stream of the entry at this place in Entries().
  std::vector<uint8_t> ReadEntry(size_t index) const;
  // Whether the chain of the stream at this place in Entries() goes on past the sectors its
  // size needs.
  bool RunsPastSize(size_t index) const;
  // The first of these stream entries that cannot be read whole or shares a sector (or a
  // small sector) with one before it; nothing when each can be read apart from the others.
  // So their streams together take no more than the file holds. Reads no stream.
  std::optional<size_t> FirstUnsound(const std::vector<size_t>& streams) const;
  // Where the named stream and the file's tables lie, when the file is laid
  // out as CompoundFileWriter writes it (512-byte sectors, the stream the
  // first entry under the root, in whole sectors) and no sector lies on two
  // chains; nothing otherwise. Sectors that no chain reaches count as free,
  // and the file as ending after the last used.
  std::optional<CompoundLayout> LayoutOf(std::u16string_view name) const;

 private:
  // The chain of at most `limit` sectors from `start`; XlsError when it leaves the table or
  // meets a sector twice.
  std::vector<uint32_t> Chain(uint32_t start, const std::vector<uint32_t>& table, uint64_t limit) const;
  // The same, taking each sector in `taken` (one mark for each sector of the table or
  // file): XlsError at the first sector already taken, by this chain or one before.
  std::vector<uint32_t> Claim(uint32_t start, const std::vector<uint32_t>& table, uint64_t limit,
                              std::vector<bool>& taken) const;
  std::vector<uint8_t> ReadChain(uint32_t start, uint64_t size) const;
  const uint8_t* Sector(uint32_t id) const;

  const std::vector<uint8_t>& file_;
  uint32_t sectorSize_ = 512;
  uint32_t sectorCount_ = 0;
  uint32_t miniCutoff_ = 4096;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> fatSectors_;
  std::vector<uint32_t> indexSectors_;
  bool staleIndexEnd_ = false;  // see CompoundLayout::staleIndexEnd
  std::vector<uint32_t> miniFat_;
  std::vector<uint8_t> miniStream_;
  std::vector<Entry> entries_;
  std::vector<size_t> reached_;
  std::array<uint8_t, 16> rootClass_{};
};

}  // namespace xls
