#pragma once
// Copies of two ranges of a file's bytes, kept as the file holds them: read from
// the file once, then changed by every write to it, which only their owner makes
// while it holds the file. The range kept at the file's end follows the file as it
// grows and keeps its last bytes; the other is a span of the owner's choice.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xls {

class FileMirror {
 public:
  // The file's bytes from start on, in place of the span kept before.
  void KeepSpan(uint64_t start, std::vector<uint8_t> bytes);
  // The file's last bytes, from start on; at least `endLength` of them stay kept as the file grows.
  void KeepEnd(uint64_t start, std::vector<uint8_t> bytes, size_t endLength);
  // A write to the file: copied into every range it touches; a write that goes on
  // from the end range (the file growing) extends it.
  void Written(uint64_t offset, const uint8_t* data, size_t size);
  // Copies the file's bytes [from, to) when one range holds them all.
  bool CopyOut(uint64_t from, uint64_t to, uint8_t* out) const;
  bool Holds(uint64_t from, uint64_t to) const;
  void Clear();

 private:
  struct Range {
    uint64_t start = 0;
    std::vector<uint8_t> bytes;
    uint64_t End() const { return start + bytes.size(); }
  };
  const Range* Holding(uint64_t from, uint64_t to) const;

  Range span_, end_;
  size_t endLength_ = 0;
};

}  // namespace xls
