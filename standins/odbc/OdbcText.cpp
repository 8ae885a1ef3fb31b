/*
 * Moves wide text across the ODBC boundary as char16_t. InputText gives a view over the caller's
 * buffer without copying it. OutputChars copies into a caller's buffer, always adding a NUL when
 * there is room, and reports the full length so the caller can see a cut. OutputBytes does the
 * same in byte units.
 */
#include "OdbcText.h"

#include <algorithm>
#include <cstring>

namespace odbc {

std::u16string_view InputText(const SQLWCHAR* text, SQLINTEGER length) {
  if (!text) return {};
  const auto* p = reinterpret_cast<const char16_t*>(text);
  if (length == SQL_NTS) return std::u16string_view(p);
  // Any negative length other than SQL_NTS gives an empty view.
  if (length < 0) return {};
  return std::u16string_view(p, static_cast<size_t>(length));
}

bool OutputChars(std::u16string_view text, SQLWCHAR* buffer, SQLINTEGER capacity, SQLINTEGER* fullLength) {
  if (fullLength) *fullLength = static_cast<SQLINTEGER>(text.size());
  // With no room at all, nothing is written and only empty text counts as whole; the full length
  // has already been stored.
  if (!buffer || capacity <= 0) return text.empty();
  // One slot is kept for the NUL: a capacity of 5 with 7 characters of text copies 4 and answers
  // false.
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity) - 1);
  std::memcpy(buffer, text.data(), n * sizeof(char16_t));
  buffer[n] = 0;
  return n == text.size();
}

bool OutputBytes(std::u16string_view text, SQLPOINTER buffer, SQLLEN capacityBytes, SQLLEN* fullBytes) {
  SQLINTEGER chars = 0;
  const bool whole = OutputChars(text, static_cast<SQLWCHAR*>(buffer),
                                 static_cast<SQLINTEGER>(std::min<SQLLEN>(capacityBytes / 2, 0x7FFFFFFF)), &chars);
  if (fullBytes) *fullBytes = static_cast<SQLLEN>(chars) * 2;
  return whole;
}

}  // namespace odbc
