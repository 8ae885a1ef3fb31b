// The ODBC path as an application sees it: the installed-driver lookup, the
// driver manager's answers to bad handles and missing drivers, and values
// read in parts.
#include <gtest/gtest.h>

#include <windows.h>
#include <odbcinst.h>
#include <sqlext.h>

#include "CSpreadSheet.h"
#include "SheetFiles.h"

using namespace sheettest;

namespace {

constexpr wchar_t kDriversKey[] = L"Software\\ODBC\\ODBCINST.INI\\ODBC Drivers";

// Takes the Excel driver out of the installer's list for one test.
class DriverUninstalled
{
public:
    explicit DriverUninstalled(const CString& name) : m_name(name)
    {
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kDriversKey, name);
    }
    ~DriverUninstalled()
    {
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, kDriversKey, m_name, REG_SZ, L"Installed", sizeof(L"Installed"));
    }

private:
    CString m_name;
};

} // namespace

TEST(OdbcStandIn, TheInstallerListsAnExcelDriver)
{
    EXPECT_FALSE(InstalledExcelDriver().IsEmpty());
}

TEST(OdbcStandIn, NoDriverInstalledGivesTheDriverNotFoundFailure)
{
    const CString driver = InstalledExcelDriver();
    ASSERT_FALSE(driver.IsEmpty());
    const CString path = OutputFile(L"nodriver.xls");
    {
        DriverUninstalled gone(driver);
        EXPECT_TRUE(InstalledExcelDriver().IsEmpty());

        CDatabase database;
        try {
            database.OpenEx(Connection(driver, path), CDatabase::noOdbcDialog);
            ADD_FAILURE() << "connected without an installed driver";
        } catch (CDBException* e) {
            EXPECT_NE(e->m_strStateNativeOrigin.Find(L"State:IM002"), -1) << e->m_strStateNativeOrigin.GetString();
            EXPECT_EQ(e->m_strError, CString(L"Data source name not found and no default driver specified.\n"));
            e->Delete();
        }

        CSpreadSheet sheet(path, L"Calendar");
        EXPECT_NE(sheet.GetLastError().Find(L"no default driver specified"), -1) << sheet.GetLastError().GetString();
        EXPECT_FALSE(sheet.Commit() && sheet.GetLastError().IsEmpty());
        CStringArray headers;
        headers.Add(L"Subject");
        sheet.AddHeaders(headers);
        EXPECT_FALSE(sheet.Commit());
        EXPECT_NE(sheet.GetLastError().Find(L"no default driver specified"), -1);
    }
    EXPECT_EQ(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES) << "nothing was written";
}

TEST(OdbcStandIn, BadHandlesAndUnsupportedCallsFailCleanly)
{
    const auto stray = reinterpret_cast<SQLHANDLE>(static_cast<uintptr_t>(0x12345678));
    EXPECT_EQ(SQLFetch(stray), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLExecDirectW(stray, nullptr, SQL_NTS), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLDisconnect(nullptr), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_STMT, stray), SQL_INVALID_HANDLE);

    SQLHENV env = nullptr;
    SQLHDBC dbc = nullptr;
    SQLHSTMT stmt = nullptr;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), SQL_SUCCESS);
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_SUCCESS);
    // A statement needs an open connection; the failure is described.
    EXPECT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), SQL_ERROR);
    SQLWCHAR state[6] = {};
    SQLWCHAR message[256] = {};
    SQLSMALLINT length = 0;
    ASSERT_EQ(SQLGetDiagRecW(SQL_HANDLE_DBC, dbc, 1, state, nullptr, message, 256, &length), SQL_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<LPCWSTR>(state), L"08003");
    EXPECT_EQ(SQLGetDiagRecW(SQL_HANDLE_DBC, dbc, 2, state, nullptr, message, 256, &length), SQL_NO_DATA);
    // The handle kind must match the handle.
    EXPECT_EQ(SQLGetDiagRecW(SQL_HANDLE_STMT, dbc, 1, state, nullptr, message, 256, &length), SQL_INVALID_HANDLE);
    EXPECT_EQ(SQLSetConnectAttrW(dbc, 123456, nullptr, 0), SQL_ERROR);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_DBC, dbc), SQL_SUCCESS);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_ENV, env), SQL_SUCCESS);
}

TEST(OdbcStandIn, LongValuesAreReadInPartsAndRollbackUndoes)
{
    const CString path = OutputFile(L"parts.xls");
    CDatabase database;
    ASSERT_NO_THROW(database.OpenEx(Connection(InstalledExcelDriver(), path), CDatabase::noOdbcDialog));
    database.ExecuteSQL(L"CREATE TABLE [Calendar] ([Body] char(255))");
    CString body;
    for (int i = 0; i < 5000; ++i)
        body += static_cast<wchar_t>(0x3041 + i % 80);
    database.ExecuteSQL(L"INSERT INTO [Calendar$A1:IV1] ([Body]) VALUES ('" + body + L"')");
    ASSERT_TRUE(database.BeginTrans());
    database.ExecuteSQL(L"INSERT INTO [Calendar$A1:IV2] ([Body]) VALUES ('undone')");
    ASSERT_TRUE(database.Rollback());

    CRecordset records(&database);
    records.Open(CRecordset::forwardOnly, L"SELECT * FROM [Calendar$A1:IV65536]", CRecordset::readOnly);
    ASSERT_EQ(records.GetODBCFieldCount(), 1);
    ASSERT_FALSE(records.IsEOF());
    CString value;
    records.GetFieldValue(L"Body", value);
    EXPECT_EQ(value, body);
    records.MoveNext();
    EXPECT_TRUE(records.IsEOF()) << "the rolled-back row is gone";

    // The same value through a small buffer: 01004 and the rest on the next call.
    SQLHSTMT stmt = nullptr;
    ASSERT_EQ(SQLAllocHandle(SQL_HANDLE_STMT, database.m_hdbc, &stmt), SQL_SUCCESS);
    ASSERT_EQ(SQLExecDirectW(stmt, (SQLWCHAR*)L"SELECT [Body] FROM [Calendar$]", SQL_NTS), SQL_SUCCESS);
    ASSERT_EQ(SQLFetch(stmt), SQL_SUCCESS);
    SQLWCHAR part[11] = {};
    SQLLEN indicator = 0;
    EXPECT_EQ(SQLGetData(stmt, 1, SQL_C_WCHAR, part, sizeof(part), &indicator), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(indicator, 5000 * 2);
    EXPECT_EQ(CString(reinterpret_cast<LPCWSTR>(part)), body.Left(10));
    EXPECT_EQ(SQLGetData(stmt, 1, SQL_C_WCHAR, part, sizeof(part), &indicator), SQL_SUCCESS_WITH_INFO);
    EXPECT_EQ(indicator, 4990 * 2);
    EXPECT_EQ(SQLFetch(stmt), SQL_NO_DATA);
    EXPECT_EQ(SQLFreeHandle(SQL_HANDLE_STMT, stmt), SQL_SUCCESS);
}

namespace {

std::vector<CString> CalendarRow(int n)
{
    CString subject, body;
    subject.Format(L"Meeting %d", n);
    body.Format(L"Notes of meeting %d: ", n);
    // Long enough to cross sectors; a character beyond Latin-1 keeps it in two-byte form.
    body += CString(static_cast<wchar_t>(0x0416 + n % 3), 1500 + 37 * n);
    return {subject, body};
}

void InsertCalendarRow(CDatabase& database, int n)
{
    const std::vector<CString> row = CalendarRow(n);
    CString sql;
    sql.Format(L"INSERT INTO [Calendar$A1:IV%d] ([Subject], [Body]) VALUES ('%s', '%s')", n, row[0].GetString(),
               row[1].GetString());
    database.ExecuteSQL(sql);
}

Rows SelectCalendar(CDatabase& database)
{
    CRecordset records(&database);
    records.Open(CRecordset::forwardOnly, L"SELECT * FROM [Calendar$A1:IV65536]", CRecordset::readOnly);
    Rows rows;
    for (; !records.IsEOF(); records.MoveNext()) {
        CString subject, body;
        records.GetFieldValue(L"Subject", subject);
        records.GetFieldValue(L"Body", body);
        rows.push_back({subject, body});
    }
    return rows;
}

Rows CalendarRows(int count)
{
    Rows rows;
    for (int n = 1; n <= count; ++n)
        rows.push_back(CalendarRow(n));
    return rows;
}

} // namespace

// Rows appended into the workbook leave their texts to the file while the connection
// holds it. Every road that needs them reads them back: a SELECT on the writing
// connection, the next connection taking the workbook the last one left, and a whole
// save once another sheet changes.
TEST(OdbcStandIn, RowsWrittenIntoTheFileAreReadBackWhereverTheyAreNeeded)
{
    const CString path = OutputFile(L"read-back.xls");
    DeleteFileW(path);
    {
        CDatabase database;
        ASSERT_NO_THROW(database.OpenEx(Connection(InstalledExcelDriver(), path), CDatabase::noOdbcDialog));
        database.ExecuteSQL(L"CREATE TABLE [Calendar] ([Subject] char(255), [Body] char(255))");
        for (int n = 1; n <= 30; ++n)
            InsertCalendarRow(database, n);
        EXPECT_EQ(SelectCalendar(database), CalendarRows(30));
        for (int n = 31; n <= 40; ++n)
            InsertCalendarRow(database, n);
        database.Close();
    }
    {
        CDatabase database;
        ASSERT_NO_THROW(database.OpenEx(Connection(InstalledExcelDriver(), path), CDatabase::noOdbcDialog));
        for (int n = 41; n <= 50; ++n)
            InsertCalendarRow(database, n);
        EXPECT_EQ(SelectCalendar(database), CalendarRows(50));
        InsertCalendarRow(database, 51);
        database.ExecuteSQL(L"CREATE TABLE [Notes] ([Text] char(255))");
        InsertCalendarRow(database, 52);
        database.Close();
    }
    CString readOnly = Connection(InstalledExcelDriver(), path);
    readOnly.Replace(L"READONLY=FALSE", L"READONLY=TRUE");
    CDatabase reader;
    ASSERT_NO_THROW(reader.OpenEx(readOnly, CDatabase::noOdbcDialog));
    const Rows expected = CalendarRows(52);
    EXPECT_EQ(SelectCalendar(reader), expected);
    reader.Close();
    Rows calendar = {{L"Subject", L"Body"}};
    calendar.insert(calendar.end(), expected.begin(), expected.end());
    ExpectWorkbook(path, {{L"Calendar", calendar}, {L"Notes", {{L"Text"}}}});
}

// A workbook another program holds open for writing, or reads while keeping writers
// out, is said to be open in another program, and left as it is; so is a workbook
// another writer is writing. A reader that lets others write does not stand in the way.
TEST(OdbcStandIn, AWorkbookInUseIsSaidToBeInUseAndLeftAsItIs)
{
    const CString path = OutputFile(L"in-use.xls");
    DeleteFileW(path);
    struct Row : CStringArray {
        explicit Row(const wchar_t* subject) { Add(subject); }
    };
    const auto row = [](const wchar_t* subject) { return Row(subject); };
    {
        CSpreadSheet first(path, L"Calendar");
        ASSERT_TRUE(first.AddHeaders(row(L"Subject"))) << first.GetLastError().GetString();
        ASSERT_TRUE(first.AddRow(row(L"first"))) << first.GetLastError().GetString();
    }
    const CString inUse = L" is open in another program. Close it there, then save again.";
    const auto expectInUse = [&](CSpreadSheet& sheet, const wchar_t* subject = L"refused") {
        EXPECT_FALSE(sheet.AddRow(row(subject)));
        EXPECT_NE(sheet.GetLastError().Find(path + inUse), -1) << sheet.GetLastError().GetString();
        EXPECT_FALSE(sheet.Commit());
        EXPECT_NE(sheet.GetLastError().Find(inUse), -1) << sheet.GetLastError().GetString();
    };
    struct Holder {
        const char* name;
        DWORD access, share;
        bool keepsWritersOut;
        bool wholeSave;  // the row needs the whole workbook saved, which replaces the file
    };
    const DWORD all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const Holder holders[] = {
        {"a writer letting others read", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, true, false},
        {"a reader keeping writers out", GENERIC_READ, FILE_SHARE_READ, true, false},
        {"a reader letting others write", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, false, false},
        {"a reader letting others do anything, during a whole save", GENERIC_READ, all, true, true},
    };
    // Too long for a cell record: only a whole save can add it.
    const CString longText(L'w', 5000);
    Rows saved = {{L"Subject"}, {L"first"}};
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.name);
        const std::string before = ReadBytes(path);
        const HANDLE held = CreateFileW(path, h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        {
            CSpreadSheet sheet(path, L"Calendar");
            if (h.keepsWritersOut) {
                expectInUse(sheet, h.wholeSave ? longText.GetString() : L"refused");
            } else {
                EXPECT_TRUE(sheet.AddRow(row(L"beside a reader"))) << sheet.GetLastError().GetString();
                saved.push_back({L"beside a reader"});
            }
        }
        CloseHandle(held);
        if (h.keepsWritersOut) {
            EXPECT_EQ(ReadBytes(path), before);
        }
    }
    {
        CSpreadSheet writer(path, L"Calendar");
        ASSERT_TRUE(writer.AddRow(row(L"second"))) << writer.GetLastError().GetString();
        saved.push_back({L"second"});
        const std::string during = ReadBytes(path);
        CSpreadSheet other(path, L"Calendar");
        expectInUse(other);
        EXPECT_EQ(ReadBytes(path), during);
    }
    ExpectWorkbook(path, L"Calendar", saved);
}

// A save writes its temporary file beside the workbook; one that another save is writing
// there (whatever the letter case of its name) stays as it is, and this save takes another name.
TEST(OdbcStandIn, ATemporaryFileAnotherSaveIsWritingIsLeftAlone)
{
    const CString path = OutputFile(L"beside-a-save.xls");
    DeleteFileW(path);
    CString upper = path + L".saving";
    upper.MakeUpper();
    const HANDLE other = CreateFileW(upper, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    // What a save starts its temporary file with until it has finished it.
    const char unfinished[] = "Unfinished save of a workbook by the Excel driver\n another save";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(other, unfinished, sizeof unfinished, &written, nullptr));
    CStringArray header, row;
    header.Add(L"Subject");
    row.Add(CString(L'w', 5000));  // too long for a cell record: the whole workbook is saved
    {
        CSpreadSheet sheet(path, L"Calendar");
        ASSERT_TRUE(sheet.AddHeaders(header)) << sheet.GetLastError().GetString();
        ASSERT_TRUE(sheet.AddRow(row)) << sheet.GetLastError().GetString();
        EXPECT_TRUE(sheet.Commit()) << sheet.GetLastError().GetString();
    }
    CloseHandle(other);
    EXPECT_EQ(ReadBytes(upper), std::string(unfinished, sizeof unfinished));
    ExpectWorkbook(path, L"Calendar", {{L"Subject"}, {CString(L'w', 5000)}});
    DeleteFileW(upper);
}
