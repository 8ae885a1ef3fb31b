#pragma once
// A workbook as this library holds it: its worksheets and cell values.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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
  // The body of the workbook's first font record, which a whole save writes as it was (its
  // cells and column widths are in it); empty for the Arial 10 this library writes.
  std::vector<uint8_t> defaultFont;
  Sheet* FindSheet(std::u16string_view name);
  const Sheet* FindSheet(std::u16string_view name) const;
  // Notes one more reason a rewrite would lose content, such as "it holds
  // formulas". Reasons of the form "it holds ..." are named together; a reason
  // noted before is not repeated, and the order does not depend on the order
  // of noting.
  void NoteLoss(std::string_view reason);
  // Empty when a rewrite keeps everything the file holds; otherwise why a
  // rewrite would lose content (formulas, charts, macros, ...): every reason
  // noted, as one text that reads after "because".
  std::string NotRewritable() const;
  bool Rewritable() const { return lossReasons_.empty(); }

 private:
  std::vector<std::string> lossReasons_;  // sorted
};

// Sheet names compare without regard to ASCII case, as the driver's table names do.
bool SameName(std::u16string_view a, std::u16string_view b);

}  // namespace xls
