#pragma once
// A workbook as this library holds it: its worksheets and cell values.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Sheet.h"

namespace xls {

// A stream of the workbook's file other than the workbook stream (document
// properties and the like): written back as it was read.
struct CarriedStream {
  std::u16string name;
  std::vector<uint8_t> bytes;
  bool operator==(const CarriedStream&) const = default;
};

struct Workbook {
  std::vector<Sheet> sheets;
  std::vector<CarriedStream> carried;
  // The file it was read from holds streams to carry that are not in `carried` yet: a
  // whole save reads them first (WorkbookFile::Carried).
  bool carriedUnread = false;
  std::array<uint8_t, 16> rootClass{};  // the container's root entry's class id
  // Empty when a rewrite keeps everything the file holds; otherwise why a
  // rewrite would lose content (formulas, charts, macros, other streams).
  std::string notRewritable;

  Sheet* FindSheet(std::u16string_view name);
  const Sheet* FindSheet(std::u16string_view name) const;
};

// Sheet names compare without regard to ASCII case, as the driver's table names do.
bool SameName(std::u16string_view a, std::u16string_view b);

}  // namespace xls
