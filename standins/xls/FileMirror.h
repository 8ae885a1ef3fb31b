#pragma once
// A copy of parts of a file's bytes, kept as the file holds them: its last bytes, read
// from it once and following it as it grows, and the bytes of its owner's latest writes.
// Only the owner writes the file while it holds it, and every write it makes changes
// what is kept wherever the write touches it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls {

class FileMirror {
 public:
  // The file's last bytes, from start on; at least `endLength` of them stay kept as the file grows.
  void KeepEnd(uint64_t start, std::vector<uint8_t> bytes, size_t endLength);
  // A write to the file: copied where it touches the bytes kept, and kept itself when it
  // is no longer than the end kept; a write that goes on from the end (the file growing)
  // extends it.
  void Written(uint64_t offset, const uint8_t* data, size_t size);
  // The file cut or grown to `size`: what lay past it is no longer kept.
  void Resized(uint64_t size);
  // Copies the file's bytes [from, to) when they are kept.
  bool CopyOut(uint64_t from, uint64_t to, uint8_t* out) const;
  bool Holds(uint64_t from, uint64_t to) const;
  void Clear();

 private:
  struct Range {
    uint64_t start = 0;
    std::vector<uint8_t> bytes;
    uint64_t End() const { return start + bytes.size(); }
  };
  // A commit's new sectors lie among those of the commits just before it.
  static constexpr size_t kLatestWrites = 8;

  // A range holding `at`, or null.
  const Range* Holding(uint64_t at) const;

  Range end_;
  size_t endLength_ = 0;
  std::array<Range, kLatestWrites> latest_;  // the oldest replaced first; each keeps its room
  size_t next_ = 0;
};

}  // namespace xls
