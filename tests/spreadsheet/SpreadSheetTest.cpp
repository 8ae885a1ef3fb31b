// CSpreadSheet over the real ODBC path (the driver manager stand-in and its
// Excel driver) and over CSV files. Every written file also gets an
// expectation for check_readers.py, which reads it with xlrd or Python's csv.
#include <gtest/gtest.h>
#include <malloc.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "CSpreadSheet.h"
#include "ProcessEnvironment.h"
#include "SheetFiles.h"

using namespace sheettest;
using testsupport::ScopedVariable;

namespace {

// The driver writes each commit as a group of its own in these tests, which look at the
// file after each row (its groups are the driver's own tests' to show).
class GroupPerCommit : public ::testing::Environment {
public:
    void SetUp() override { SetEnvironmentVariableW(L"ORBALIN_ODBC_GROUP_BYTES", L"0"); }
};
[[maybe_unused]] ::testing::Environment* const kGroupPerCommit =
    ::testing::AddGlobalTestEnvironment(new GroupPerCommit);

const std::vector<CString> kHeaders = {L"Subject", L"From", L"From Email", L"Send To", L"Location",
                                       L"Start Date", L"End Date", L"Attachment", L"Body"};

// A row of values as the writer takes it.
struct Array : CStringArray {
    Array(const std::vector<CString>& values)
    {
        for (const CString& v : values)
            Add(v);
    }
};

std::vector<CString> Vector(const CStringArray& array)
{
    std::vector<CString> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(array[i]);
    return values;
}

std::vector<CString> Entry(int n)
{
    CString subject;
    subject.Format(L"Meeting %d", n);
    return {subject, L"Anna Muller", L"Anna Muller/Acme", L"Bob Stone", L"Room 4", L"01.02.2024 10:00:00",
            L"01.02.2024 11:00:00", L"", L"Agenda"};
}

// Values that broke rows before: quotes of both kinds, both separators, line
// breaks, text beyond the Latin range, long values and empty ones.
std::vector<CString> Awkward()
{
    CString longBody;
    for (int i = 0; i < 10000; ++i)
        longBody += static_cast<wchar_t>(L'a' + i % 26);
    return {L"It's Bob's \"big\" day", L"a,b;c.d?e", L"\",\"", L"line one\r\nline two\nthree",
            L"K\u00f6ln \u65e5\u672c \u0416 \U0001F600", L"", L"'", longBody, L"\"quoted\""};
}

Rows ReadAll(CSpreadSheet& sheet)
{
    Rows rows;
    CStringArray values;
    for (long r = 1; sheet.ReadRow(r, values); ++r)
        rows.push_back(Vector(values));
    return rows;
}

// The column names and rows a SELECT of the table answers through the connection.
Rows Select(const CString& connection, const CString& table)
{
    Rows rows;
    try {
        CDatabase database;
        database.OpenEx(connection, CDatabase::noOdbcDialog);
        CRecordset records(&database);
        records.Open(CRecordset::forwardOnly, L"SELECT * FROM [" + table + L"]", CRecordset::readOnly);
        std::vector<CString>& names = rows.emplace_back();
        for (short i = 0; i < records.GetODBCFieldCount(); ++i) {
            CODBCFieldInfo info;
            records.GetODBCFieldInfo(i, info);
            names.push_back(info.m_strName);
        }
        for (; !records.IsEOF(); records.MoveNext()) {
            std::vector<CString>& values = rows.emplace_back(rows.front().size());
            for (short i = 0; i < records.GetODBCFieldCount(); ++i)
                records.GetFieldValue(i, values[i]);
        }
    } catch (CDBException* e) {
        ADD_FAILURE() << CStringA(e->m_strError).GetString();
        e->Delete();
    }
    return rows;
}

// The workbook as a reader finds it on disk, through a connection of its own that only
// reads: one that writes would find the workbook in use while a writer has it.
Rows ReadWorkbook(const CString& path)
{
    CString braced = path;
    braced.Replace(L"}", L"}}");
    CString readOnly;
    readOnly.Format(L"DRIVER={%s};READONLY=TRUE;DBQ={%s}", InstalledExcelDriver().GetString(), braced.GetString());
    return Select(readOnly, L"Calendar$A1:IV65536");
}

// Rows "1", "2", ... below the header row of the workbook's Calendar sheet, in one
// transaction: far quicker than the writer's commit per row.
void FillRows(const CString& path, int columns, int count)
{
    CDatabase database;
    ASSERT_NO_THROW(database.OpenEx(Connection(InstalledExcelDriver(), path), CDatabase::noOdbcDialog));
    ASSERT_TRUE(database.BeginTrans());
    for (int n = 1; n <= count; ++n) {
        CString sql = L"INSERT INTO [Calendar$] VALUES (";
        for (int c = 0; c < columns; ++c)
            sql.AppendFormat(c ? L", '%d'" : L"'%d'", n);
        sql += L")";
        database.ExecuteSQL(sql);
    }
    ASSERT_TRUE(database.CommitTrans());
    database.Close();
}

void AddEntry(CSpreadSheet& sheet, const std::vector<CString>& row)
{
    // As the export does: the first row of a new sheet brings the header row.
    if (!sheet.AddRow(Array(row))) {
        ASSERT_EQ(sheet.GetLastError(), CString(L"No header row. Add header row first"));
        ASSERT_TRUE(sheet.AddHeaders(Array(kHeaders))) << sheet.GetLastError().GetString();
        ASSERT_TRUE(sheet.AddRow(Array(row)));
    }
}

// What a heap has in use: its blocks and their bytes.
struct HeapUse {
    size_t blocks = 0;
    size_t bytes = 0;
};

HeapUse InUse(HANDLE heap)
{
    HeapUse use;
    PROCESS_HEAP_ENTRY entry = {};
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
            ++use.blocks;
            use.bytes += entry.cbData;
        }
    HeapUnlock(heap);
    return use;
}

// Blocks in use in the C runtime's heap, which the driver stand-in shares.
size_t BlocksInUse()
{
    return InUse(reinterpret_cast<HANDLE>(_get_heap_handle())).blocks;
}

// Bytes in use in all the process's heaps, the driver stand-in's own among them.
size_t HeapBytesInUse()
{
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(DWORD(std::size(heaps)), heaps);
    size_t bytes = 0;
    for (DWORD i = 0; i < count && i < std::size(heaps); ++i)
        bytes += InUse(heaps[i]).bytes;
    return bytes;
}

// Writes the bytes as another program would, over the file or into a new file moved into
// its place, and gives them the file's creation and last write times.
void RewriteWithTheSameTimes(const CString& path, const std::string& bytes, bool replace)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME created{}, written{};
    ASSERT_TRUE(GetFileTime(file, &created, nullptr, &written));
    CloseHandle(file);
    const CString target = replace ? path + L".new" : path;
    file = CreateFileW(target, GENERIC_WRITE, 0, nullptr, replace ? CREATE_ALWAYS : TRUNCATE_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    const bool done = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) &&
                      SetFileTime(file, &created, nullptr, &written);
    CloseHandle(file);
    ASSERT_TRUE(done);
    if (replace) {
        ASSERT_TRUE(MoveFileExW(target, path, MOVEFILE_REPLACE_EXISTING));
    }
}

} // namespace

// The texts of the rows a workbook writer adds go into the file and are let go there,
// read back when asked for: its memory does not grow with what it writes.
TEST(SpreadSheetExcel, MemoryDoesNotGrowWithTheTextsWritten)
{
    const CString path = OutputFile(L"memory.xls");
    DeleteFileW(path);
    CSpreadSheet sheet(path, L"Calendar");
    AddEntry(sheet, Entry(0));
    const auto row = [](int n) {
        std::vector<CString> values = Entry(n);
        values[8] = CString(static_cast<wchar_t>(L'a' + n % 26), 4000);
        return values;
    };
    ASSERT_TRUE(sheet.AddRow(Array(row(1))));
    const size_t before = HeapBytesInUse();
    for (int n = 2; n <= 2000; ++n)
        ASSERT_TRUE(sheet.AddRow(Array(row(n))));
    EXPECT_LT(HeapBytesInUse() - before, size_t(4) << 20) << "2,000 rows of 8 KB of text";
    CStringArray values;
    // Below the header row and the first entry.
    ASSERT_TRUE(sheet.ReadRow(2002, values));
    EXPECT_EQ(Vector(values), row(2000));
}

// The rows a workbook writer adds are let go, cells and all, once the file holds them: its
// memory stays as it was however many rows it writes. The next connection takes the
// workbook as the writer left it, and every range reads those rows back from the file,
// one that takes only some of them, or only columns left of their last one, too.
TEST(SpreadSheetExcel, RowsWrittenAreLetGoAndEveryRangeReadsThemBack)
{
    const CString path = OutputFile(L"let-go.xls");
    DeleteFileW(path);
    constexpr int kShortRows = 15, kFirstRows = 500, kRows = 2500;
    // Entries 1 to 15 give their first three values only.
    const auto entry = [](int n, size_t columns = kHeaders.size()) {
        std::vector<CString> values = Entry(n);
        if (n >= 1 && n <= kShortRows)
            std::fill(values.begin() + 3, values.end(), CString());
        values.resize(columns);
        return values;
    };
    const auto add = [&](CSpreadSheet& sheet, int n) {
        return sheet.AddRow(Array(n >= 1 && n <= kShortRows ? entry(n, 3) : entry(n)));
    };
    {
        CSpreadSheet sheet(path, L"Calendar");
        AddEntry(sheet, Entry(0));
        for (int n = 1; n <= 10; ++n)
            ASSERT_TRUE(add(sheet, n));
    }
    // A writer of another workbook takes the place of this one's: the next writer reads
    // the rows so far from the file.
    CSpreadSheet(OutputFile(L"let-go-other.xls"), L"Calendar").AddHeaders(Array(kHeaders));
    {
        CSpreadSheet sheet(path, L"Calendar");
        for (int n = 11; n <= kFirstRows; ++n)
            ASSERT_TRUE(add(sheet, n));
        const size_t before = HeapBytesInUse();
        for (int n = kFirstRows + 1; n <= kRows; ++n)
            ASSERT_TRUE(add(sheet, n));
        // Beside the bytes of the file's latest writes, which the driver keeps to join the next
        // ones (eight writes of 64 KB at most).
        EXPECT_LT(HeapBytesInUse() - before, size_t(kRows - kFirstRows) * 128 + (size_t(512) << 10))
            << kRows - kFirstRows << " rows";
    }
    // The header row (or the row the range starts with) and the entries from..to.
    const auto expected = [&](std::vector<CString> names, int from, int to, size_t columns) {
        names.resize(columns);
        Rows rows = {names};
        for (int n = from; n <= to; ++n)
            rows.push_back(entry(n, columns));
        return rows;
    };
    const CString writing = Connection(InstalledExcelDriver(), path);
    EXPECT_EQ(Select(writing, L"Calendar$A1:IV65536"), expected(kHeaders, 0, kRows, kHeaders.size()));
    // Short rows only, read from the file and let go.
    EXPECT_EQ(Select(writing, L"Calendar$A3:IV15"), expected(entry(1), 2, 13, 3));
    {
        CSpreadSheet sheet(path, L"Calendar");
        for (int n = kRows + 1; n <= kRows + 10; ++n)
            ASSERT_TRUE(add(sheet, n));
    }
    EXPECT_EQ(Select(writing, L"Calendar$A1:C65536"), expected(kHeaders, 0, kRows + 10, 3));
    ExpectWorkbook(path, L"Calendar", expected(kHeaders, 0, kRows + 10, kHeaders.size()));
}

// A writer keeps the rows it added, and each commit leaves short-lived blocks
// behind. A kept block per row would be cut from their holes row after row,
// leaving a smaller hole each time; Wine's heap walks those holes on every
// request of their size class, so each row cost more than the one before.
TEST(SpreadSheet, RowsAddedTakeNoHeapBlockEach)
{
    for (const wchar_t* name : {L"held-rows.xls", L"held-rows.csv"}) {
        const CString path = OutputFile(name);
        DeleteFileW(path);
        const bool excel = CString(name).Right(4) == L".xls";
        CSpreadSheet sheet(path, excel ? L"Calendar" : L",");
        for (int n = 1; n <= 100; ++n)
            AddEntry(sheet, Entry(n));
        const size_t before = BlocksInUse();
        for (int n = 101; n <= 600; ++n)
            ASSERT_TRUE(sheet.AddRow(Array(Entry(n)))) << name;
        EXPECT_LT(BlocksInUse() - before, 50u) << name << ": 500 rows added";
        CStringArray values;
        // Below the header row in a workbook; a text file has none.
        ASSERT_TRUE(sheet.ReadRow(excel ? 601 : 600, values)) << name;
        EXPECT_EQ(Vector(values), Entry(600)) << name;
    }
}

TEST(SpreadSheetCsv, NewFileHoldsEveryRowAfterEachCommitAndASecondWriterAppends)
{
    const CString path = OutputFile(L"appended.csv");
    Rows expected;
    {
        CSpreadSheet sheet(path, L",");
        EXPECT_EQ(sheet.GetLastError(), CString(L"Error in opening file\n"));
        for (int n = 1; n <= 3; ++n) {
            ASSERT_TRUE(sheet.AddRow(Array(Entry(n))));
            expected.push_back(Entry(n));
            CSpreadSheet onDisk(path, L",");
            EXPECT_EQ(ReadAll(onDisk), expected);
        }
    }
    {
        CSpreadSheet second(path, L",");
        EXPECT_EQ(ReadAll(second), expected);
        ASSERT_TRUE(second.AddRow(Array(Entry(4))));
        ASSERT_TRUE(second.Commit());
        expected.push_back(Entry(4));
    }
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF\"Meeting 1\",\"Anna Muller\",", 0), 0u);
    EXPECT_EQ(bytes.find("\xEF\xBB\xBF", 3), std::string::npos) << "one byte-order mark only";
    EXPECT_EQ(bytes.substr(bytes.size() - 10), "\"Agenda\"\r\n");
    ExpectCsv(path, expected);
}

TEST(SpreadSheetCsv, AwkwardValuesSurviveTheRoundTrip)
{
    const CString path = OutputFile(L"awkward.csv");
    const Rows expected = {Awkward(), {L"single"}, Entry(1)};
    {
        CSpreadSheet sheet(path, L",");
        for (const auto& row : expected)
            ASSERT_TRUE(sheet.AddRow(Array(row)));
    }
    CSpreadSheet reader(path, L",");
    EXPECT_EQ(ReadAll(reader), expected);
    ExpectCsv(path, expected);
}

TEST(SpreadSheetCsv, ForeignFileWithoutLineEndIsExtendedOnANewLine)
{
    const CString path = OutputFile(L"foreign.csv");
    WriteBytes(path, "plain,fields\r\n\"M\xfcller\",x");  // ANSI, last line unended
    {
        CSpreadSheet sheet(path, L",");
        const Rows before = ReadAll(sheet);
        ASSERT_EQ(before.size(), 2u);
        EXPECT_EQ(before[0], (std::vector<CString>{L"plain", L"fields"}));
        EXPECT_EQ(before[1], (std::vector<CString>{L"M\u00fcller", L"x"}));
        ASSERT_TRUE(sheet.AddRow(Array({L"new"})));
    }
    EXPECT_EQ(ReadBytes(path), "plain,fields\r\n\"M\xfcller\",x\r\n\"new\"\r\n");
}

// Rows added before any ReadRow still come after every stored row, a quoted
// line break included, whatever the file's code page and last line end.
TEST(SpreadSheetCsv, RowsAddedBeforeReadingFollowTheStoredRows)
{
    struct Case {
        const wchar_t* file;
        std::string stored;
        Rows storedRows;
        std::string written;  // what the added row puts after the stored bytes
    };
    const Case cases[] = {
        {L"ansi-unended.csv", "\"K\xf6ln\",\"two\r\nlines\"\r\nlast,x", {{L"K\u00f6ln", L"two\r\nlines"}, {L"last", L"x"}},
         "\r\n\"new\"\r\n"},
        {L"utf8-ended.csv", "\xEF\xBB\xBF\"K\xc3\xb6ln\"\r\n\"a\nb\"\r\n", {{L"K\u00f6ln"}, {L"a\nb"}}, "\"new\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        const CString path = OutputFile(c.file);
        WriteBytes(path, c.stored);
        CSpreadSheet sheet(path, L",");
        EXPECT_FALSE(sheet.AddHeaders(Array({L"h"})));
        EXPECT_EQ(sheet.GetLastError(), CString(L"The header row is already written\n"));
        ASSERT_TRUE(sheet.AddRow(Array({L"new"})));
        ASSERT_TRUE(sheet.Commit());
        Rows expected = c.storedRows;
        expected.push_back({L"new"});
        EXPECT_EQ(ReadAll(sheet), expected);
        ASSERT_TRUE(sheet.AddRow(Array({L"after"})));
        expected.push_back({L"after"});
        EXPECT_EQ(ReadAll(sheet), expected);
        EXPECT_EQ(ReadBytes(path), c.stored + c.written + "\"after\"\r\n");
    }
}

// A file keeps one encoding: rows are appended in UTF-8 only to a file whose bytes are
// UTF-8 (ASCII is); a file from elsewhere in the ANSI code page gets them in that code
// page, a character it cannot hold as "?", and the writer counts those rows. A file that
// ends in a lone CR gets its line end completed, not an empty record.
TEST(SpreadSheetCsv, AppendedRowsKeepTheFilesEncoding)
{
    // Windows-1252, as a spreadsheet program's "CSV" save writes it here.
    const std::string cities = "St\xe4" "dte;Z\xe4hler\r\nM\xfc" "nchen;1\r\nCaf\xe9;\x80" "5\r\n";
    const Rows cityRows = {{L"St\u00e4dte;Z\u00e4hler"}, {L"M\u00fcnchen;1"}, {L"Caf\u00e9;\u20ac5"}};
    const struct {
        const wchar_t* file;
        std::string stored;
        Rows storedRows;
        std::string written;   // the bytes the two rows below put after the stored ones
        int lostRows;
        const char* encoding;  // the Python codec that reads the whole file
    } cases[] = {
        {L"ansi-cities.csv", cities, cityRows, "\"K\xf6ln\",\"Z\xfcrich \x80\"\r\n\"??\",\"Tokyo\"\r\n", 1, "cp1252"},
        {L"ansi-lone-cr.csv", "Caf\xe9\r", {{L"Caf\u00e9"}}, "\n\"K\xf6ln\",\"Z\xfcrich \x80\"\r\n\"??\",\"Tokyo\"\r\n", 1,
         "cp1252"},
        {L"ascii.csv", "plain,fields\r\n", {{L"plain", L"fields"}},
         "\"K\xc3\xb6ln\",\"Z\xc3\xbcrich \xe2\x82\xac\"\r\n\"\xe4\xbc\x9a\xe8\xad\xb0\",\"Tokyo\"\r\n", 0, "utf-8"},
        {L"utf8-lone-cr.csv", "K\xc3\xb6ln\r", {{L"K\u00f6ln"}},
         "\n\"K\xc3\xb6ln\",\"Z\xc3\xbcrich \xe2\x82\xac\"\r\n\"\xe4\xbc\x9a\xe8\xad\xb0\",\"Tokyo\"\r\n", 0, "utf-8"},
        // A UTF-8 character across the loader's first 64 KiB.
        {L"utf8-long.csv", std::string(65535, 'x').append("\xc3\xb6\r\n"), {{CString(std::wstring(65535, L'x').c_str()) + L"\u00f6"}},
         "\"K\xc3\xb6ln\",\"Z\xc3\xbcrich \xe2\x82\xac\"\r\n\"\xe4\xbc\x9a\xe8\xad\xb0\",\"Tokyo\"\r\n", 0, "utf-8"},
    };
    const std::vector<CString> first = {L"K\u00f6ln", L"Z\u00fcrich \u20ac"}, second = {L"\u4f1a\u8b70", L"Tokyo"};
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        const CString path = OutputFile(c.file);
        WriteBytes(path, c.stored);
        {
            CSpreadSheet sheet(path, L",");
            ASSERT_TRUE(sheet.AddRow(Array(first))) << sheet.GetLastError().GetString();
            // Saved, with "?" in place of what the code page lacks: not a failure.
            ASSERT_TRUE(sheet.AddRow(Array(second))) << sheet.GetLastError().GetString();
            EXPECT_TRUE(sheet.Commit());
            EXPECT_EQ(sheet.RowsWithLostCharacters(), c.lostRows);
            // The writer gives its rows back as they were added, whatever the file could keep.
            Rows added = c.storedRows;
            added.push_back(first);
            added.push_back(second);
            EXPECT_EQ(ReadAll(sheet), added);
        }
        EXPECT_EQ(ReadBytes(path), c.stored + c.written);
        Rows expected = c.storedRows;
        expected.push_back(first);
        expected.push_back(c.lostRows ? std::vector<CString>{L"??", L"Tokyo"} : second);
        CSpreadSheet reader(path, L",");
        EXPECT_EQ(ReadAll(reader), expected);
        // The stored rows of a ";" file read as one field each with ",".
        ExpectCsv(path, expected, c.encoding);
    }
}

// Rows once written are read back from the file, as they were added: in the ANSI code
// page of an ANSI file's rows, and after the line end a foreign last line was given.
TEST(SpreadSheetCsv, WrittenRowsReadBackAsAdded)
{
    const CString path = OutputFile(L"read-back.csv");
    WriteBytes(path, "\"K\xf6ln\",x");
    CSpreadSheet sheet(path, L",");
    const Rows added = {{L"M\u00fcnchen", L"two\r\nlines"}, {L"\u00e9t\u00e9"}};
    for (const auto& row : added)
        ASSERT_TRUE(sheet.AddRow(Array(row)));
    Rows expected = {{L"K\u00f6ln", L"x"}};
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(ReadAll(sheet), expected);
    ASSERT_TRUE(sheet.AddRow(Array({L"after reading"})));
    expected.push_back({L"after reading"});
    EXPECT_EQ(ReadAll(sheet), expected);
}

// The next writer takes what the last one left in a file without reading it again, but
// not once another program has changed the file.
TEST(SpreadSheetCsv, FileChangedSinceTheLastWriterIsCheckedAgain)
{
    const CString path = OutputFile(L"changed-after.csv");
    DeleteFileW(path);
    {
        CSpreadSheet first(path, L",");
        ASSERT_TRUE(first.AddRow(Array(Entry(1))));
    }
    const std::string changed = ReadBytes(path) + std::string("\0x", 2);
    WriteBytes(path, changed);
    CSpreadSheet second(path, L",");
    EXPECT_FALSE(second.AddRow(Array(Entry(2))));
    EXPECT_NE(second.GetLastError().Find(L"not UTF-8 or ANSI text"), -1) << second.GetLastError().GetString();
    EXPECT_EQ(ReadBytes(path), changed);
}

// Another program may rewrite a file right after a writer let it go, keeping its length,
// within one step of the volume's write times (2 s on FAT): its size and times then show
// no change. The next writer still takes the file as it now is (its last line ended, its
// encoding kept), whether the bytes changed in place or another file took its place.
TEST(SpreadSheetCsv, FileRewrittenWithTheSameSizeAndTimesIsCheckedAgain)
{
    const std::string mark = "\xEF\xBB\xBF";
    const struct {
        const wchar_t* file;
        std::string before;     // the file the first writer adds the row "two" to
        std::string rewritten;  // what the other program leaves, as long as what the writer left
        bool replaced;          // a new file moved into its place, not the same file written over
        std::string added;      // what the next writer's row puts after the rewritten bytes
        Rows rows;
        const char* encoding;
    } cases[] = {
        // The last line no longer ended.
        {L"same-times-last-byte.csv", mark + "\"one\"\r\n", mark + "\"one\"\r\n\"two\",3", false, "\r\n\"K\xc3\xb6ln\"\r\n",
         {{L"one"}, {L"two", L"3"}, {L"K\u00f6ln"}}, nullptr},
        // No byte-order mark any more, and ANSI text in place of UTF-8.
        {L"same-times-first-bytes.csv", mark + "\"one\"\r\n", "\"one\"\r\n\"K\xf6ln\",x\r\n", false, "\"K\xf6ln\"\r\n",
         {{L"one"}, {L"K\u00f6ln", L"x"}, {L"K\u00f6ln"}}, "cp1252"},
        // Another file with the same first and last bytes, in ANSI where the first was UTF-8.
        {L"same-times-replaced.csv", "one\r\n", "one\r\n\"tw\xf6\"\r\n", true, "\"K\xf6ln\"\r\n",
         {{L"one"}, {L"tw\u00f6"}, {L"K\u00f6ln"}}, "cp1252"},
    };
    const auto stamp = [](const CString& path) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(path, GetFileExInfoStandard, &data);
        return std::make_tuple(data.nFileSizeLow, data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime,
                               data.ftCreationTime.dwLowDateTime, data.ftCreationTime.dwHighDateTime);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        const CString path = OutputFile(c.file);
        WriteBytes(path, c.before);
        {
            CSpreadSheet first(path, L",");
            ASSERT_TRUE(first.AddRow(Array({L"two"}))) << first.GetLastError().GetString();
        }
        ASSERT_EQ(ReadBytes(path).size(), c.rewritten.size());
        const auto left = stamp(path);
        ASSERT_NO_FATAL_FAILURE(RewriteWithTheSameTimes(path, c.rewritten, c.replaced));
        ASSERT_EQ(stamp(path), left) << "the rewrite shows in the size or the times";
        {
            CSpreadSheet next(path, L",");
            ASSERT_TRUE(next.AddRow(Array({L"K\u00f6ln"}))) << next.GetLastError().GetString();
        }
        EXPECT_EQ(ReadBytes(path), c.rewritten + c.added);
        CSpreadSheet reader(path, L",");
        EXPECT_EQ(ReadAll(reader), c.rows);
        ExpectCsv(path, c.rows, c.encoding);
    }
}

// The next writer on a file the last one left as it was keeps the file's code page too.
TEST(SpreadSheetCsv, TheNextWriterKeepsAnAnsiFilesCodePage)
{
    const CString path = OutputFile(L"ansi-next-writer.csv");
    WriteBytes(path, "Caf\xe9\r\n");
    for (const wchar_t* city : {L"K\u00f6ln", L"M\u00fcnchen"}) {
        CSpreadSheet sheet(path, L",");
        ASSERT_TRUE(sheet.AddRow(Array({city}))) << sheet.GetLastError().GetString();
    }
    EXPECT_EQ(ReadBytes(path), "Caf\xe9\r\n\"K\xf6ln\"\r\n\"M\xfcnchen\"\r\n");
}

TEST(SpreadSheetCsv, ExistingFileThatCannotBeOpenedIsReportedAndLeftAlone)
{
    const CString path = OutputFile(L"locked.csv");
    const std::string original = "\"kept\",\"row\"\r\n";
    WriteBytes(path, original);
    HANDLE lock = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    CSpreadSheet sheet(path, L",");
    EXPECT_EQ(sheet.GetLastError(), CString(L"Error in opening file\n"));
    CloseHandle(lock);
    // Even once the lock is gone, what the writer never saw is not overwritten; the
    // first cause stays what the writer says.
    EXPECT_FALSE(sheet.AddRow(Array(Entry(1))));
    EXPECT_EQ(sheet.GetLastError(), CString(L"Error in opening file\n"));
    EXPECT_FALSE(sheet.Commit());
    EXPECT_EQ(sheet.GetLastError(), CString(L"Error in opening file\n"));
    EXPECT_EQ(ReadBytes(path), original);
}

// UTF-8 rows after UTF-16 text (as a "Unicode text" save makes it) or after NUL bytes
// would leave a file that decodes as neither: such a file is refused and kept as it was.
TEST(SpreadSheetCsv, FilesThatAreNotUtf8OrAnsiTextAreRefusedAndKeptAsTheyWere)
{
    const auto bytes = [](const auto& literal) { return std::string(literal, sizeof literal - 1); };
    const struct {
        const wchar_t* file;
        std::string content;
    } cases[] = {
        {L"utf16le.csv", bytes("\xFF\xFE\"\0a\0\"\0,\0\"\0b\0\"\0\r\0\n\0")},
        {L"utf16be.csv", bytes("\xFE\xFF\0\"\0a\0\"\0\r\0\n")},
        {L"utf16-no-mark.csv", bytes("\"\0a\0\"\0\r\0\n\0")},
        // A NUL far beyond the start of an otherwise plain file.
        {L"late-nul.csv", std::string(100000, 'x') + bytes("\r\n\"a\0\"\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        const CString path = OutputFile(c.file);
        WriteBytes(path, c.content);
        CSpreadSheet sheet(path, L",");
        EXPECT_NE(sheet.GetLastError().Find(L"not UTF-8 or ANSI text"), -1) << sheet.GetLastError().GetString();
        EXPECT_FALSE(sheet.AddRow(Array(Entry(1))));
        EXPECT_FALSE(sheet.Commit());
        EXPECT_NE(sheet.GetLastError().Find(L"not UTF-8 or ANSI text"), -1) << sheet.GetLastError().GetString();
        EXPECT_FALSE(sheet.WroteTarget());
        EXPECT_EQ(ReadBytes(path), c.content);
    }
}

TEST(SpreadSheetCsv, ReadRowSplitsAtTheSeparatorAndAnswersFalseBeyondTheRows)
{
    const CString path = OutputFile(L"split.csv");
    WriteBytes(path, "a;b;c\r\n\"x;y\";\"z\"\r\n");
    CSpreadSheet sheet(path, L";");
    CStringArray values;
    ASSERT_TRUE(sheet.ReadRow(1, values));
    EXPECT_EQ(Vector(values), (std::vector<CString>{L"a", L"b", L"c"}));
    ASSERT_TRUE(sheet.ReadRow(2, values));
    EXPECT_EQ(Vector(values), (std::vector<CString>{L"x;y", L"z"}));
    EXPECT_FALSE(sheet.ReadRow(3, values));
    EXPECT_FALSE(sheet.ReadRow(0, values));
}

TEST(SpreadSheetExcel, NewWorkbookGetsTheHeaderRowAndTheRows)
{
    const CString path = OutputFile(L"new.xls");
    CSpreadSheet sheet(path, L"Calendar");
    EXPECT_TRUE(sheet.GetLastError().IsEmpty()) << "a new workbook is no failure: " << sheet.GetLastError().GetString();
    EXPECT_FALSE(sheet.AddRow(Array(Entry(1))));
    EXPECT_EQ(sheet.GetLastError(), CString(L"No header row. Add header row first"));
    ASSERT_TRUE(sheet.AddHeaders(Array(kHeaders)));
    EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders}));
    // Each row is committed as it is added.
    ASSERT_TRUE(sheet.AddRow(Array(Entry(1))));
    EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders, Entry(1)}));
    ASSERT_TRUE(sheet.Commit());
    EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders, Entry(1)}));
    ASSERT_TRUE(sheet.AddRow(Array(Entry(2))));
    ASSERT_TRUE(sheet.Commit());
    const Rows expected = {kHeaders, Entry(1), Entry(2)};
    EXPECT_EQ(ReadWorkbook(path), expected);
    EXPECT_EQ(ReadAll(sheet), expected);
    ExpectWorkbook(path, L"Calendar", expected);
}

TEST(SpreadSheetExcel, SecondWriterAppendsAfterTheExistingRows)
{
    const CString path = OutputFile(L"second.xls");
    {
        CSpreadSheet first(path, L"Calendar");
        AddEntry(first, Entry(1));
        AddEntry(first, Entry(2));
        ASSERT_TRUE(first.Commit());
    }
    {
        CSpreadSheet second(path, L"Calendar");
        EXPECT_EQ(ReadAll(second), (Rows{kHeaders, Entry(1), Entry(2)}));
        AddEntry(second, Entry(3));
        ASSERT_TRUE(second.Commit()) << second.GetLastError().GetString();
        // An added row is in the file before any further commit.
        AddEntry(second, Entry(4));
        EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders, Entry(1), Entry(2), Entry(3), Entry(4)}));
    }
    const Rows expected = {kHeaders, Entry(1), Entry(2), Entry(3), Entry(4)};
    EXPECT_EQ(ReadWorkbook(path), expected);
    ExpectWorkbook(path, L"Calendar", expected);
}

// Each commit writes its row into the workbook in place (a hard link made before still
// shows the file). While a writer holds the file, other programs may read it but not
// write it under either name, replace or delete it. A file put in its place once the
// writer let it go is what the next writer adds to.
TEST(SpreadSheetExcel, AWriterKeepsOtherWritersOutAndTheNextTakesTheFileAsItFindsIt)
{
    const CString path = OutputFile(L"changed.xls");
    const CString link = path + L".link.xls";
    const CString earlier = path + L".earlier.xls";
    DeleteFileW(link);
    const auto openForWriting = [](const CString& name) {
        HANDLE file = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        const DWORD error = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        return error;
    };
    {
        CSpreadSheet sheet(path, L"Calendar");
        AddEntry(sheet, Entry(1));
        ASSERT_TRUE(CreateHardLinkW(link, path, nullptr));
        AddEntry(sheet, Entry(2));
        EXPECT_EQ(ReadBytes(link), ReadBytes(path));
        EXPECT_EQ(ReadWorkbook(link), (Rows{kHeaders, Entry(1), Entry(2)}));
        EXPECT_EQ(openForWriting(path), DWORD(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(openForWriting(link), DWORD(ERROR_SHARING_VIOLATION));
        ASSERT_TRUE(CopyFileW(path, earlier, FALSE));
        EXPECT_FALSE(MoveFileExW(earlier, path, MOVEFILE_REPLACE_EXISTING));
        EXPECT_FALSE(DeleteFileW(path));
        AddEntry(sheet, Entry(3));
        EXPECT_EQ(ReadBytes(link), ReadBytes(path));
        EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders, Entry(1), Entry(2), Entry(3)}));
    }
    ASSERT_EQ(openForWriting(path), DWORD(ERROR_SUCCESS)) << "the writer let the file go";
    ASSERT_TRUE(MoveFileExW(earlier, path, MOVEFILE_REPLACE_EXISTING));
    {
        CSpreadSheet next(path, L"Calendar");
        AddEntry(next, Entry(4));
    }
    const Rows expected = {kHeaders, Entry(1), Entry(2), Entry(4)};
    EXPECT_EQ(ReadWorkbook(path), expected);
    ExpectWorkbook(path, L"Calendar", expected);
    DeleteFileW(link);
}

// Rows added before any ReadRow still come after the stored rows, and reading
// then gives the stored rows first.
TEST(SpreadSheetExcel, RowsAddedBeforeReadingFollowTheStoredRows)
{
    const CString path = OutputFile(L"unread.xls");
    {
        CSpreadSheet first(path, L"Calendar");
        AddEntry(first, Awkward());
        AddEntry(first, Entry(1));
    }
    CSpreadSheet second(path, L"Calendar");
    EXPECT_FALSE(second.AddHeaders(Array(kHeaders)));
    ASSERT_TRUE(second.AddRow(Array(Entry(2))));
    const Rows expected = {kHeaders, Awkward(), Entry(1), Entry(2)};
    EXPECT_EQ(ReadAll(second), expected);
    ASSERT_TRUE(second.AddRow(Array(Entry(3))));
    ASSERT_TRUE(second.Commit());
    EXPECT_EQ(ReadAll(second), (Rows{kHeaders, Awkward(), Entry(1), Entry(2), Entry(3)}));
    EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders, Awkward(), Entry(1), Entry(2), Entry(3)}));
}

// A short row is given back as it was added, though the sheet holds it with every column.
TEST(SpreadSheetExcel, ShortRowsReadBackAsAdded)
{
    CSpreadSheet sheet(OutputFile(L"short.xls"), L"Calendar");
    ASSERT_TRUE(sheet.AddHeaders(Array({L"A", L"B", L"C"})));
    ASSERT_TRUE(sheet.AddRow(Array({L"1", L"2", L"3"})));
    ASSERT_TRUE(sheet.AddRow(Array({L"short"})));
    ASSERT_TRUE(sheet.AddRow(Array({L"4", L"5", L"6"})));
    EXPECT_EQ(ReadAll(sheet), (Rows{{L"A", L"B", L"C"}, {L"1", L"2", L"3"}, {L"short"}, {L"4", L"5", L"6"}}));
    EXPECT_EQ(ReadWorkbook(OutputFile(L"short.xls")),
              (Rows{{L"A", L"B", L"C"}, {L"1", L"2", L"3"}, {L"short", L"", L""}, {L"4", L"5", L"6"}}));
}

TEST(SpreadSheetExcel, AwkwardValuesSurviveTheRoundTrip)
{
    const CString path = OutputFile(L"awkward.xls");
    {
        CSpreadSheet sheet(path, L"Calendar");
        AddEntry(sheet, Awkward());
        AddEntry(sheet, Entry(1));
        ASSERT_TRUE(sheet.Commit()) << sheet.GetLastError().GetString();
    }
    const Rows expected = {kHeaders, Awkward(), Entry(1)};
    EXPECT_EQ(ReadWorkbook(path), expected);
    ExpectWorkbook(path, L"Calendar", expected);
}

TEST(SpreadSheetExcel, RowsAndHeadersTheSheetCannotTakeAreRefused)
{
    CSpreadSheet sheet(OutputFile(L"refused.xls"), L"Calendar");
    EXPECT_FALSE(sheet.AddHeaders(Array({L"A", L"B", L"A"})));
    EXPECT_EQ(sheet.GetLastError(), CString(L"Duplicate header row field:A\n"));
    ASSERT_TRUE(sheet.AddHeaders(Array({L"A", L"B"})));
    EXPECT_FALSE(sheet.AddRow(Array({L"1", L"2", L"3"})));
    EXPECT_EQ(sheet.GetLastError(), CString(L"Number of columns to be added cannot be greater than the number of fields\n"));
    // A value beyond what a cell holds is reported; the rows around it are kept.
    CString tooLong;
    tooLong.Preallocate(40000);
    for (int i = 0; i < 40000; ++i)
        tooLong += L'x';
    ASSERT_TRUE(sheet.AddRow(Array({L"1", L"2"})));
    EXPECT_FALSE(sheet.AddRow(Array({tooLong, L"x"})));
    EXPECT_NE(sheet.GetLastError().Find(L"32767"), -1) << sheet.GetLastError().GetString();
    EXPECT_TRUE(sheet.AddRow(Array({L"3", L"4"})));
    // The refused row is not forgotten by the commits after it.
    EXPECT_FALSE(sheet.Commit());
    EXPECT_NE(sheet.GetLastError().Find(L"32767"), -1) << sheet.GetLastError().GetString();
    EXPECT_EQ(ReadWorkbook(OutputFile(L"refused.xls")), (Rows{{L"A", L"B"}, {L"1", L"2"}, {L"3", L"4"}}));
}

// A row the workbook cannot take reaches the caller, and the target keeps what it had.
TEST(SpreadSheetExcel, RowsAnExistingWorkbookCannotTakeFailTheCommit)
{
    struct Case {
        const wchar_t* file;
        std::vector<CString> headers;
        int filledRows;  // data rows the workbook holds before the writer opens it
        const wchar_t* error;
    };
    const Case cases[] = {
        {L"narrow.xls", {L"Subject", L"From", L"Location"}, 1,
         L"Number of columns to be added cannot be greater than the number of fields\n"},
        {L"full.xls", kHeaders, 65535, L"65536 rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        const CString path = OutputFile(c.file);
        {
            CSpreadSheet sheet(path, L"Calendar");
            ASSERT_TRUE(sheet.AddHeaders(Array(c.headers)));
        }
        FillRows(path, static_cast<int>(c.headers.size()), c.filledRows);
        const std::string before = ReadBytes(path);
        CSpreadSheet sheet(path, L"Calendar");
        EXPECT_FALSE(sheet.AddRow(Array(Entry(1))));
        EXPECT_NE(sheet.GetLastError().Find(c.error), -1) << sheet.GetLastError().GetString();
        EXPECT_FALSE(sheet.Commit());
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST(SpreadSheetExcel, CorruptedWorkbookIsReportedAndLeftUnchanged)
{
    const CString workbook = OutputFile(L"corrupt.xls");
    std::string garbage(4096, '\x5a');
    garbage.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");  // a compound file signature, nothing valid after it
    WriteBytes(workbook, garbage);
    CSpreadSheet sheet(workbook, L"Calendar");
    EXPECT_FALSE(sheet.GetLastError().IsEmpty());
    EXPECT_EQ(sheet.GetLastError().Find(L"["), -1) << "the text comes without component prefixes";
    sheet.AddHeaders(Array(kHeaders));
    sheet.AddRow(Array(Entry(1)));
    EXPECT_FALSE(sheet.Commit());
    EXPECT_FALSE(sheet.GetLastError().IsEmpty());
    EXPECT_EQ(ReadBytes(workbook), garbage);
}

// The rows of a workbook are on the disk once its connection ends. When the flush of that
// end fails (a lost network share, a removed disk), the disconnection fails with the
// driver's text, the connection's Close reports it and still lets the connection go, and
// the writer's Close answers false with a text naming the workbook.
TEST(SpreadSheetExcel, AnEndWhoseFlushFailsIsReportedNamingTheWorkbook)
{
    const CString connected = OutputFile(L"end-flush-connection.xls");
    DeleteFileW(connected);
    {
        CDatabase database;
        ASSERT_NO_THROW(database.OpenEx(Connection(InstalledExcelDriver(), connected), CDatabase::noOdbcDialog));
        database.ExecuteSQL(L"CREATE TABLE [Calendar] ([Subject] char(255))");
        const ScopedVariable failing(L"ORBALIN_ODBC_FAIL_DISCONNECT_FLUSH", L"1");
        try {
            database.Close();
            ADD_FAILURE() << "the failed disconnection was not reported";
        } catch (CDBException* e) {
            EXPECT_EQ(e->m_nRetCode, SQL_ERROR);
            EXPECT_NE(e->m_strError.Find(connected), -1) << CStringA(e->m_strError).GetString();
            e->Delete();
        }
        EXPECT_FALSE(database.IsOpen());
    }
    const CString path = OutputFile(L"end-flush.xls");
    DeleteFileW(path);
    CSpreadSheet sheet(path, L"Calendar");
    ASSERT_TRUE(sheet.AddHeaders(Array(kHeaders)));
    ASSERT_TRUE(sheet.AddRow(Array(Entry(1))));
    ASSERT_TRUE(sheet.Commit());
    {
        const ScopedVariable failing(L"ORBALIN_ODBC_FAIL_DISCONNECT_FLUSH", L"1");
        EXPECT_FALSE(sheet.Close());
    }
    EXPECT_NE(sheet.GetLastError().Find(path), -1) << CStringA(sheet.GetLastError()).GetString();
    // Only the flush failed: the rows were written and a reader finds them.
    const Rows expected = {kHeaders, Entry(1)};
    EXPECT_EQ(ReadWorkbook(path), expected);
    ExpectWorkbook(path, L"Calendar", expected);
}

// The path reaches the driver whole: "s ;x" is not read as "s;x", and '=' or '{'
// in a folder name are kept. A '}', which a driver may take as the end of the
// value, is refused with a message and nothing is written.
TEST(SpreadSheetExcel, PathsWithConnectionStringCharactersReachTheirOwnWorkbook)
{
    for (const wchar_t* name : {L"s ;x", L"s;x", L"a=b;DBQ=c", L"{x"})
        CreateDirectoryW(OutputFolder() + L"\\" + name, nullptr);
    for (const wchar_t* name : {L"s ;x", L"a=b;DBQ=c", L"{x"}) {
        const CString path = OutputFolder() + L"\\" + name + L"\\out.xls";
        DeleteFileW(OutputFolder() + L"\\s;x\\out.xls");
        DeleteFileW(path);
        {
            CSpreadSheet sheet(path, L"Calendar");
            AddEntry(sheet, Entry(1));
            ASSERT_TRUE(sheet.Commit()) << sheet.GetLastError().GetString();
        }
        EXPECT_EQ(ReadWorkbook(path), (Rows{kHeaders, Entry(1)})) << name;
        EXPECT_EQ(GetFileAttributesW(OutputFolder() + L"\\s;x\\out.xls"), INVALID_FILE_ATTRIBUTES) << name;
    }

    CreateDirectoryW(OutputFolder() + L"\\b}r", nullptr);
    const CString refused = OutputFolder() + L"\\b}r\\out.xls";
    DeleteFileW(refused);
    const CString refusal = L"The workbook path cannot contain '}'. Choose another folder or file name.";
    CSpreadSheet sheet(refused, L"Calendar");
    EXPECT_EQ(sheet.GetLastError(), refusal);
    // The export adds a row first: the reason stays the path, not the missing header row.
    EXPECT_FALSE(sheet.AddRow(Array(Entry(1))));
    EXPECT_EQ(sheet.GetLastError(), refusal);
    sheet.AddHeaders(Array(kHeaders));
    sheet.AddRow(Array(Entry(1)));
    EXPECT_FALSE(sheet.Commit());
    EXPECT_EQ(sheet.GetLastError(), refusal);
    EXPECT_EQ(GetFileAttributesW(refused), INVALID_FILE_ATTRIBUTES);
}

// Run by the test spreadsheet_full_disk under a file-size limit of the process, which
// fails writes past that size as a full disk does. The first commit that cannot be
// written ends the writing: the rows after it fail at once instead of each writing every
// row not yet in the file again, and the file keeps what the last good commit left.
TEST(SpreadSheetFullDisk, WritingStopsAtTheFirstFailedWrite)
{
    const char* limit = std::getenv("ORBALIN_FILE_SIZE_LIMIT_KB");
    if (limit == nullptr)
        GTEST_SKIP() << "runs under a file-size limit only (spreadsheet_full_disk)";
    const long rowsToFill = std::atol(limit) * 1024 / 8000 + 10;
    auto row = [](long n) {
        std::vector<CString> values = Entry(static_cast<int>(n));
        // 8000 characters of each row's own: a workbook keeps equal texts once.
        CString body;
        while (body.GetLength() < 8000)
            body.AppendFormat(L"%ld.%d ", n, body.GetLength());
        values.back() = body.Left(8000);
        return values;
    };
    const struct {
        const wchar_t* file;
        const wchar_t* sheetOrSeparator;
        // What the writer's last error says: the store's own reason. Under the limit Wine
        // reports a write that begins past it as a general failure (error 31), not as a full
        // disk; the workbook grows by whole sectors, so its first failed write is such a one.
        std::vector<const wchar_t*> causes;
    } cases[] = {
        {L"full-disk.xls", L"Calendar", {L"The disk is full: the workbook ", L"The workbook cannot be written: "}},
        {L"full-disk.csv", L",", {L"Error writing file: the disk is full"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.file).GetString());
        const CString path = OutputFile(c.file);
        DeleteFileW(path);
        CSpreadSheet sheet(path, c.sheetOrSeparator);
        ASSERT_TRUE(sheet.AddHeaders(Array(kHeaders))) << sheet.GetLastError().GetString();
        Rows added = {kHeaders};
        long n = 1;
        for (; n <= rowsToFill && sheet.AddRow(Array(row(n))); ++n)
            added.push_back(row(n));
        ASSERT_LE(n, rowsToFill) << "no write failed under the limit";
        const CString cause = sheet.GetLastError();
        EXPECT_TRUE(std::any_of(c.causes.begin(), c.causes.end(), [&](const wchar_t* text) { return cause.Find(text) >= 0; }))
            << cause.GetString();
        const std::string atFailure = ReadBytes(path);
        const Array next(row(n + 1));
        const ULONGLONG start = GetTickCount64();
        for (long more = 0; more < 1000; ++more)
            EXPECT_FALSE(sheet.AddRow(next));
        EXPECT_FALSE(sheet.Commit());
        EXPECT_LT(GetTickCount64() - start, 5000u) << "the rows after the failed write were tried again";
        EXPECT_EQ(sheet.GetLastError(), cause);
        EXPECT_EQ(ReadBytes(path), atFailure);
        if (CString(c.sheetOrSeparator) == L",") {
            CSpreadSheet reader(path, c.sheetOrSeparator);
            EXPECT_EQ(ReadAll(reader), added);
            ExpectCsv(path, added);
        } else {
            EXPECT_EQ(ReadWorkbook(path), added);
            ExpectWorkbook(path, L"Calendar", added);
        }
    }
}
