/*
 * Records failures and warnings on a handle as diagnostics and writes a connection's workbook back
 * to its file. Fail and Warn add a record with the manager prefix, FailDriver converts UTF-8 text
 * and adds the driver prefix, and both failure calls answer SQL_ERROR. Persist turns any exception
 * from the workbook into a driver diagnostic and answers false.
 */
#include "OdbcHandles.h"

#include <exception>

#include "XlsError.h"
#include "textcodec/Utf8.h"

namespace odbc {

SQLRETURN Handle::Fail(std::u16string_view state, std::u16string_view message) {
  diagnostics.push_back({std::u16string(state), std::u16string(kManagerPrefix) + std::u16string(message)});
  return SQL_ERROR;
}

SQLRETURN Handle::FailDriver(const std::string& state, const std::string& message) {
  diagnostics.push_back(
      {textcodec::Utf8::ToUtf16(state), std::u16string(kDriverPrefix) + textcodec::Utf8::ToUtf16(message)});
  return SQL_ERROR;
}

void Handle::Warn(std::u16string_view state, std::u16string_view message) {
  diagnostics.push_back({std::u16string(state), std::u16string(kManagerPrefix) + std::u16string(message)});
}

bool Connection::Persist(bool onDisk) {
  // With no open workbook, or with nothing changed and no flush asked for, it answers true without
  // touching the disk.
  if (!database || (!database->HasChanges() && !onDisk)) return true;
  try {
    if (database->HasChanges()) database->Persist();
    // Changes are written before the flush so that the flush covers them.
    if (onDisk) database->Flush();
    return true;
  } catch (const xls::XlsError& e) {
    FailDriver(e.SqlState(), e.what());
  } catch (const std::exception& e) {
    // Other exceptions get the general state, with the library's own text added to the message.
    FailDriver(xls::kStateGeneral, std::string("The workbook could not be written: ") + e.what());
  }
  return false;
}

void Statement::CloseCursor() {
  // With the part column back at 0, a following SQLGetData starts each column from its first
  // character.
  rows.reset();
  position = 0;
  partColumn = 0;
  partOffset = 0;
}

HandleTable& HandleTable::Instance() {
  static HandleTable table;
  return table;
}

}  // namespace odbc
