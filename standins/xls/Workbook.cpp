/*
 * Compares sheet names without regard to ASCII case and finds sheets by name. It keeps the reasons
 * a rewrite would lose content as a sorted list of distinct strings, which NotRewritable joins
 * into one English clause.
 */
#include "Workbook.h"

#include <algorithm>

namespace xls {
namespace {

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string_view>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    // Puts a comma between items and " and " before the last one, e.g. three items give "a, b and
    // c".
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

}  // namespace

bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

Sheet* Workbook::FindSheet(std::u16string_view name) {
  for (Sheet& s : sheets)
    if (SameName(s.Name(), name)) return &s;
  return nullptr;
}

const Sheet* Workbook::FindSheet(std::u16string_view name) const {
  // The const lookup reuses the non-const one; the cast only allows that call, and nothing is
  // changed.
  return const_cast<Workbook*>(this)->FindSheet(name);
}

void Workbook::NoteLoss(std::string_view reason) {
  // The binary search keeps the list sorted and skips a duplicate, so the joined text does not
  // depend on the order of noting.
  const auto at = std::lower_bound(lossReasons_.begin(), lossReasons_.end(), reason);
  if (at != lossReasons_.end() && *at == reason) return;
  lossReasons_.insert(at, std::string(reason));
}

std::string Workbook::NotRewritable() const {
  // "it holds formulas and merged cells" rather than the phrase twice.
  constexpr std::string_view kHolds = "it holds ";
  std::vector<std::string_view> held, clauses;
  // E.g. "it holds formulas", "it holds charts" and "macros are lost" give "it holds charts and
  // formulas and macros are lost".
  for (const std::string& r : lossReasons_) {
    if (std::string_view(r).starts_with(kHolds))
      held.push_back(std::string_view(r).substr(kHolds.size()));
    else
      clauses.push_back(r);
  }
  // Declared outside the if because clauses keeps a view of it that must stay valid until Listed
  // runs.
  std::string heldClause;
  if (!held.empty()) {
    heldClause = std::string(kHolds) + Listed(held);
    clauses.insert(clauses.begin(), heldClause);
  }
  return Listed(clauses);
}

}  // namespace xls
