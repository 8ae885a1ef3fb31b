#pragma once
// Writes a compound file (512-byte sectors) as an Office 97-2003 workbook has
// one: the workbook stream, the first entry under the root, and the streams
// carried beside it. Streams under the 4096-byte cut-off go into the
// small-sector container, larger ones into whole sectors, the workbook
// stream's first. A mark, when given, goes into one more sector after the
// file's parts, free in its table: readers pass over it, and a later writer
// that cuts the sectors after the last one used cuts it.
#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "CompoundLayout.h"
#include "Workbook.h"

namespace xls {

class CompoundFileWriter {
 public:
  static CompoundLayout Write(std::ostream& out, std::u16string_view streamName, const std::vector<uint8_t>& stream,
                              const std::vector<CarriedStream>& carried = {},
                              const std::array<uint8_t, 16>& rootClass = {}, std::string_view endMark = {});
};

}  // namespace xls
