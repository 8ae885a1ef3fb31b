#pragma once
// A copy of a file's last bytes, kept as the file holds them: read from the file
// once, then changed by every write to it, which only its owner makes while it
// holds the file; it follows the file as it grows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls {

class FileMirror {
 public:
  // The file's last bytes, from start on; at least `endLength` of them stay kept as the file grows.
  void KeepEnd(uint64_t start, std::vector<uint8_t> bytes, size_t endLength);
  // A write to the file: copied where it touches the bytes kept; a write that goes
  // on from them (the file growing) extends them.
  void Written(uint64_t offset, const uint8_t* data, size_t size);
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

  Range end_;
  size_t endLength_ = 0;
};

}  // namespace xls
