#include "CSpreadSheet.h"

#include <odbcinst.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>

#include "AnsiCodePage.h"
#include "DelimitedText.h"
#include "Utf8Codec.h"
#include "textcodec/Utf8.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Whether text read in pieces is UTF-8: a character cut at the end of a piece is
// checked with the next one.
class Utf8Check
{
public:
    void Add(std::string_view bytes)
    {
        if (!m_valid)
            return;
        m_pending.append(bytes);
        const size_t bad = textcodec::Utf8::FindInvalid(m_pending);
        // Up to three bytes at the end may start a character the next piece ends.
        if (bad != std::string::npos && m_pending.size() - bad > 3)
            m_valid = false;
        m_pending.erase(0, bad == std::string::npos ? m_pending.size() : bad);
    }
    bool Valid() const { return m_valid && m_pending.empty(); }

private:
    std::string m_pending;
    bool m_valid = true;
};

// Appends a text value or a name with its closing character written twice; one without
// any goes in as it stands, not copied first.
void AppendQuoted(CString& sql, const CString& text, wchar_t close)
{
    if (text.Find(close) < 0) {
        sql += text;
        return;
    }
    CString escaped(text);
    const wchar_t once[] = {close, 0}, twice[] = {close, close, 0};
    escaped.Replace(once, twice);
    sql += escaped;
}

CString SqlName(const CString& name)
{
    CString escaped;
    AppendQuoted(escaped, name, L']');
    return escaped;
}

// What the last writer of a text file left in it, kept for the next writer on the same
// file: while the file is as that writer left it (the same file, size, write time and
// creation time, and the same first and last bytes), what appending needs is known
// without reading the whole file again.
struct TextFileState {
    CString path;
    BY_HANDLE_FILE_INFORMATION file{};
    bool byteOrderMark = false;
    char last = 0;
    bool ansiText = false;
};

std::mutex g_lastTextFileLock;
std::optional<TextFileState> g_lastTextFile;

bool SameFileAndStamp(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b)
{
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow && a.nFileSizeHigh == b.nFileSizeHigh &&
           a.nFileSizeLow == b.nFileSizeLow && CompareFileTime(&a.ftLastWriteTime, &b.ftLastWriteTime) == 0 &&
           CompareFileTime(&a.ftCreationTime, &b.ftCreationTime) == 0;
}

// A rewrite of the same length within one step of the volume's write times (2 s on FAT)
// leaves the stamp as it was: the bytes the state stands for are read to be sure. Bytes
// that cannot be read are not taken as known.
bool HoldsTheKnownBytes(CFile& file, ULONGLONG length, const TextFileState& known)
{
    try {
        char head[3] = {};
        const UINT got = file.Read(head, sizeof head);
        char last = got > 0 ? head[got - 1] : 0;
        if (length > got) {
            file.Seek(static_cast<LONGLONG>(length - 1), CFile::begin);
            if (file.Read(&last, 1) != 1)
                return false;
        }
        const bool byteOrderMark = std::string_view(head, got) == std::string_view(kByteOrderMark, 3);
        return byteOrderMark == known.byteOrderMark && last == known.last;
    } catch (CFileException* e) {
        e->Delete();
        return false;
    }
}

// Why the rows of a target may not all be on the disk, naming its file; the driver's own
// text stands alone where it names the file itself.
CString RowsNotOnDisk(const CString& kind, const CString& file, const CString& driverText)
{
    CString driverLower(driverText), fileLower(file);
    if (driverLower.MakeLower().Find(fileLower.MakeLower()) >= 0)
        return driverText;
    const CString text = L"The rows could not be put on the disk: the " + kind + L" " + file + L" may lack some of them.";
    return driverText.IsEmpty() ? text : text + L" " + driverText;
}

// A value of an ODBC connection string: in braces, a '}' in it doubled, so that
// spaces, ';' and '=' in it stay part of the value.
CString ConnectionValue(const CString& value)
{
    CString quoted(value);
    quoted.Replace(L"}", L"}}");
    return L"{" + quoted + L"}";
}

} // namespace

CSpreadSheet::CSpreadSheet(const CString& file, const CString& sheetOrSeparator)
    : m_file(file)
{
    CString extension = file.Right(4);
    m_excelMode = extension.MakeLower() == L".xls";
    if (m_excelMode) {
        m_sheetName = sheetOrSeparator;
        m_separator = L",;.?";
        m_database = std::make_unique<CDatabase>();
        GetExcelDriver();
        // Drivers that end a braced value at its first '}' would take another file.
        if (file.Find(L'}') >= 0)
            Refuse(L"The workbook path cannot contain '}'. Choose another folder or file name.");
        else
            m_connection.Format(L"DRIVER=%s;DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=%s;DBQ=%s",
                                ConnectionValue(m_excelDriver).GetString(), ConnectionValue(m_file).GetString(),
                                ConnectionValue(m_file).GetString());
    } else {
        m_separator = sheetOrSeparator;
    }
    Open();
}

CSpreadSheet::~CSpreadSheet()
{
    // A writer let go without Close still ends its target; a failure then has no one to tell.
    Close();
}

bool CSpreadSheet::Close()
{
    m_recordset.reset();
    return m_excelMode ? CloseExcel() : CloseText();
}

// The driver puts the workbook's rows on the disk as the connection ends.
bool CSpreadSheet::CloseExcel()
{
    if (!m_database || !m_database->IsOpen())
        return true;
    try {
        m_database->Close();
        return true;
    } catch (CDBException* e) {
        m_lastError = RowsNotOnDisk(L"workbook", m_file, CString(e->m_strError).TrimRight());
        e->Delete();
        return false;
    }
}

bool CSpreadSheet::CloseText()
{
    if (!m_textFile)
        return true;
    const std::unique_ptr<CFile> file = std::move(m_textFile);
    try {
        file->Flush();
        file->Close();
    } catch (CFileException* e) {
        e->Delete();
        // The file is not known as it was left: the next writer reads it anew.
        m_lastError = RowsNotOnDisk(L"file", m_file, CString());
        return false;
    }
    if (m_wroteTarget && IsWritable()) {
        TextFileState state{m_file, {}, m_textByteOrderMark, m_textLast, m_ansiText};
        // Taken once the writing handle is closed: the write time is settled only then.
        CFile written;
        if (written.Open(m_file, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary) &&
            GetFileInformationByHandle(written, &state.file)) {
            const std::lock_guard<std::mutex> lock(g_lastTextFileLock);
            g_lastTextFile = state;
        }
    }
    return true;
}

void CSpreadSheet::GetExcelDriver()
{
    WCHAR drivers[2000] = {};
    WORD length = 0;
    m_excelDriver.Empty();
    if (!SQLGetInstalledDriversW(drivers, WORD(std::size(drivers)), &length))
        return;
    for (LPCWSTR name = drivers; name < drivers + std::size(drivers) && *name; name += wcslen(name) + 1) {
        if (wcsstr(name, L"Excel")) {
            m_excelDriver = name;
            return;
        }
    }
}

// The writer keeps one connection for its whole life: the driver then loads
// the workbook once, and a commit writes only the rows added since the last.
bool CSpreadSheet::Connect()
{
    if (m_database->IsOpen())
        return true;
    if (m_connection.IsEmpty())
        return false; // the path was refused; m_lastError says why
    try {
        m_database->OpenEx(m_connection, CDatabase::noOdbcDialog);
        return true;
    } catch (CDBException* e) {
        m_lastError = e->m_strError;
        e->Delete();
        return false;
    }
}

void CSpreadSheet::Refuse(const CString& reason)
{
    if (m_refusal.IsEmpty())
        m_refusal = reason;
    m_lastError = m_refusal;
}

bool CSpreadSheet::Refused()
{
    if (IsWritable())
        return false;
    m_lastError = m_refusal;
    return true;
}

bool CSpreadSheet::Open()
{
    return m_excelMode ? OpenExcel() : OpenText();
}

// Opening takes the column names and counts the stored rows; their values are
// read only when ReadRow asks for one, so a writer on a large sheet opens fast.
bool CSpreadSheet::OpenExcel()
{
    if (!Connect()) {
        // The driver cannot open the file (not a workbook, no driver): nothing goes into it.
        Refuse(m_lastError);
        return false;
    }
    m_sql.Format(L"SELECT * FROM [%s$A1:IV65536]", SqlName(m_sheetName).GetString());
    m_recordset = std::make_unique<CRecordset>(m_database.get());
    try {
        m_recordset->Open(CRecordset::forwardOnly, m_sql, CRecordset::readOnly);
    } catch (CDBException* e) {
        // No such sheet yet (base table not found): a new workbook. Anything else, such as
        // a file that is not a workbook, means the file cannot take rows.
        if (e->m_strStateNativeOrigin.Find(L"State:42S02") < 0)
            Refuse(e->m_strError);
        e->Delete();
        m_recordset.reset();
        return false;
    }
    bool result = true;
    long stored = 0;
    try {
        const short columns = m_recordset->GetODBCFieldCount();
        if (columns > 0) {
            m_rows.RemoveAll();
            m_fieldNames.RemoveAll();
            m_tableExists = true;
            m_columnCount = columns;
            for (short i = 0; i < columns; ++i) {
                CODBCFieldInfo info;
                m_recordset->GetODBCFieldInfo(i, info);
                m_fieldNames.Add(info.m_strName);
            }
            stored = 1;
            for (; !m_recordset->IsEOF(); m_recordset->MoveNext())
                ++stored;
        }
    } catch (CDBException* e) {
        e->Delete();
        m_lastError = L"Error reading row\n";
        result = false;
    }
    // Whatever was counted stands in the workbook already: new rows go after it.
    m_unloadedRows = stored;
    m_storedUnloaded = stored > 0;
    m_rowCount = m_unloadedRows + m_rows.GetSize();
    m_writtenRows = m_rowCount;
    m_recordset.reset();
    return result;
}

// The header row and the data rows the sheet held when the writer opened it.
bool CSpreadSheet::ReadStoredExcel(CStringArray& rows)
{
    if (!Connect())
        return false;
    m_sql.Format(L"SELECT * FROM [%s$A1:IV65536]", SqlName(m_sheetName).GetString());
    m_recordset = std::make_unique<CRecordset>(m_database.get());
    bool result = true;
    try {
        m_recordset->Open(CRecordset::forwardOnly, m_sql, CRecordset::readOnly);
        const short columns = m_recordset->GetODBCFieldCount();
        DelimitedText::Join(m_fieldNames, m_separator, m_rowText);
        rows.Add(m_rowText);
        while (rows.GetSize() < m_unloadedRows && !m_recordset->IsEOF()) {
            m_fieldValues.RemoveAll();
            for (short i = 0; i < columns; ++i) {
                CString value;
                m_recordset->GetFieldValue(i, value);
                m_fieldValues.Add(value);
            }
            DelimitedText::Join(m_fieldValues, m_separator, m_rowText);
            rows.Add(m_rowText);
            m_recordset->MoveNext();
        }
        result = rows.GetSize() == m_unloadedRows;
    } catch (CDBException* e) {
        e->Delete();
        result = false;
    }
    if (!result)
        m_lastError = L"Error reading row\n";
    m_recordset.reset();
    return result;
}

// Opening notes only what appending needs: whether the file holds rows, whether
// its last line is ended, and whether it is text rows can be appended to. Its rows
// are decoded and split only when ReadRow asks for one.
bool CSpreadSheet::OpenText()
{
    if (GetFileAttributesW(m_file) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        m_lastError = L"Error in opening file\n";
        // Anything but a missing file may hide content: do not write over it.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            Refuse(m_lastError);
        return false;
    }
    CFile file;
    if (!file.Open(m_file, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        Refuse(L"Error in opening file\n");
        return false;
    }
    ULONGLONG length = 0;
    bool byteOrderMark = false;
    bool wideText = false;
    char last = 0;
    bool ansiText = false;
    std::optional<TextFileState> known;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file, &info)) {
        const std::lock_guard<std::mutex> lock(g_lastTextFileLock);
        if (g_lastTextFile && g_lastTextFile->path.CompareNoCase(m_file) == 0 && SameFileAndStamp(g_lastTextFile->file, info))
            known = g_lastTextFile;
    }
    const ULONGLONG size = (ULONGLONG{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    if (known && !HoldsTheKnownBytes(file, size, *known))
        known.reset();
    if (known) {
        length = size;
        byteOrderMark = known->byteOrderMark;
        last = known->last;
        ansiText = known->ansiText;
        file.Close();
    } else {
        Utf8Check utf8;
        try {
            // From the start, wherever checking a known state left the file.
            file.SeekToBegin();
            // UTF-8 rows after UTF-16 text (a byte-order mark, or NUL bytes in its
            // characters) would leave a file that decodes as neither.
            std::string chunk(1 << 16, '\0');
            for (UINT got; (got = file.Read(chunk.data(), static_cast<UINT>(chunk.size()))) > 0;) {
                const std::string_view bytes(chunk.data(), got);
                if (length == 0) {
                    byteOrderMark = bytes.starts_with(std::string_view(kByteOrderMark, 3));
                    wideText = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
                }
                wideText = wideText || bytes.find('\0') != std::string_view::npos;
                utf8.Add(bytes);
                length += got;
                last = bytes.back();
            }
            file.Close();
        } catch (CFileException* e) {
            e->Delete();
            Refuse(L"Error in opening file\n");
            return false;
        }
        // UTF-8 rows after text in another encoding would leave a file that reads right
        // in none: a file from elsewhere that is not UTF-8 (ASCII is) is in the ANSI code
        // page, and gets its rows in it.
        ansiText = !byteOrderMark && !utf8.Valid();
    }
    if (wideText) {
        Refuse(L"The file is not UTF-8 or ANSI text (it holds UTF-16 text or NUL bytes): rows are not added to it\n");
        return false;
    }
    m_rows.RemoveAll();
    m_rowCount = 0;
    m_writtenRows = 0;
    m_storedBytes = length;
    m_ownTextStart = length;
    m_textByteOrderMark = byteOrderMark;
    m_textLast = last;
    m_storedUnloaded = length > (byteOrderMark ? 3u : 0u);
    m_ansiText = ansiText;
    // A last line ended by a lone CR gets its LF, not a line end of its own: that would
    // read as an empty record.
    m_textLineEnd = !m_storedUnloaded || last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
    return true;
}

namespace {

// The records of text in the ANSI code page, or in UTF-8 where it is valid UTF-8.
void AppendRecords(std::string_view content, bool ansi, CStringArray& rows)
{
    if (content.starts_with(kByteOrderMark))
        content.remove_prefix(3);
    CString text;
    if (ansi || !Utf8Codec::Decode(content, text))
        text = AnsiCodePage::Decode(content);
    CStringArray records;
    DelimitedText::SplitRecords(text, records);
    rows.Append(records);
}

} // namespace

// The records of the bytes the file held when the writer opened it, and of the
// rows it wrote since.
bool CSpreadSheet::ReadStoredText(CStringArray& rows)
{
    std::string bytes;
    CFile file;
    if (!file.Open(m_file, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
        m_lastError = L"Error in opening file\n";
        return false;
    }
    try {
        bytes.resize(static_cast<size_t>(m_storedBytes));
        bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
        file.Close();
    } catch (CFileException* e) {
        e->Delete();
        m_lastError = L"Error in opening file\n";
        return false;
    }
    if (bytes.size() != m_storedBytes) {
        m_lastError = L"Error in opening file\n";
        return false;
    }
    // Each part is decoded on its own: rows written after a byte-order mark are UTF-8,
    // whatever the file held before them.
    const std::string_view content(bytes);
    const size_t own = static_cast<size_t>(std::min(m_ownTextStart, m_storedBytes));
    rows.RemoveAll();
    AppendRecords(content.substr(0, own), m_ansiText, rows);
    AppendRecords(content.substr(own), m_ansiText, rows);
    return true;
}

// The stored rows go before the rows added since the writer opened the target.
bool CSpreadSheet::LoadStored()
{
    CStringArray stored;
    if (!(m_excelMode ? ReadStoredExcel(stored) : ReadStoredText(stored)))
        return false;
    m_rows.InsertFront(stored);
    // A text file's rows are not counted at open: its row numbers move by all of them.
    const long shift = static_cast<long>(stored.GetSize()) - m_unloadedRows;
    m_writtenRows += shift;
    m_rowCount += shift;
    m_unloadedRows = 0;
    m_storedUnloaded = false;
    return true;
}

bool CSpreadSheet::ReadRow(long row, CStringArray& values)
{
    if (m_storedUnloaded && !LoadStored())
        return false;
    if (row < 1 || row > m_rows.GetSize())
        return false;
    DelimitedText::Split(m_rows.View(row - 1), m_separator, values);
    return true;
}

bool CSpreadSheet::AddRow(const CStringArray& values)
{
    if (Refused())
        return false;
    if (m_excelMode && m_columnCount == 0) {
        m_lastError = L"No header row. Add header row first";
        return false;
    }
    if (m_excelMode && values.GetSize() > m_fieldNames.GetSize()) {
        m_lastError = L"Number of columns to be added cannot be greater than the number of fields\n";
        ++m_refusedRows;
        return false;
    }
    // A workbook gives a short row back with the sheet's every column.
    if (m_excelMode && values.GetSize() < m_fieldNames.GetSize())
        m_targetDiffers = true;
    DelimitedText::Join(values, m_separator, m_rowText);
    m_rows.Add(m_rowText);
    ++m_rowCount;
    const long refusedBefore = m_refusedRows;
    return WritePending(&values) && m_refusedRows == refusedBefore;
}

bool CSpreadSheet::AddHeaders(const CStringArray& fields)
{
    if (Refused())
        return false;
    m_columnCount = static_cast<short>(fields.GetSize());
    if (m_excelMode) {
        for (INT_PTR i = 0; i < fields.GetSize(); ++i)
            for (INT_PTR k = 0; k < i; ++k)
                if (fields[i] == fields[k]) {
                    m_lastError.Format(L"Duplicate header row field:%s\n", fields[i].GetString());
                    return false;
                }
    }
    // A header row that the target holds already cannot be replaced by appending.
    if (m_writtenRows > 0 || m_storedUnloaded) {
        m_lastError = L"The header row is already written\n";
        return false;
    }
    m_fieldNames.RemoveAll();
    for (INT_PTR i = 0; i < fields.GetSize(); ++i)
        m_fieldNames.Add(fields[i]);
    DelimitedText::Join(fields, m_separator, m_rowText);
    if (m_rows.IsEmpty())
        m_rows.Add(m_rowText);
    else
        m_rows.SetAt(0, m_rowText);
    Commit();
    m_rowCount = m_unloadedRows + m_rows.GetSize();
    return true;
}

bool CSpreadSheet::Commit()
{
    return WritePending() && m_refusedRows == 0;
}

bool CSpreadSheet::WritePending(const CStringArray* added)
{
    if (Refused())
        return false;
    return m_excelMode ? CommitExcel(added) : CommitText();
}

// Hands the rows not yet given to the driver to it, inside the open
// transaction; a row the driver refuses is reported and left out.
bool CSpreadSheet::StageExcel(const CStringArray* added)
{
    // Nothing to write before the first header row.
    if (!m_tableExists && m_fieldNames.IsEmpty())
        return true;
    if (!Connect())
        return false;
    if (!m_inTransaction) {
        if (!m_database->BeginTrans()) {
            m_lastError = L"Error writing file\n";
            return false;
        }
        m_inTransaction = true;
        m_stagedRows = m_writtenRows;
        m_tableStaged = m_tableExists;
    }
    CString refused;
    try {
        if (!m_tableStaged) {
            m_sql.Format(L"CREATE TABLE [%s] (", SqlName(m_sheetName).GetString());
            for (INT_PTR i = 0; i < m_fieldNames.GetSize(); ++i)
                m_sql.AppendFormat(L"[%s] char(255), ", SqlName(m_fieldNames[i]).GetString());
            m_sql = m_sql.Left(m_sql.GetLength() - 2) + L")";
            m_database->ExecuteSQL(m_sql);
            m_tableStaged = true;
        }
        const long rows = m_unloadedRows + m_rows.GetSize();
        for (long next = std::max(m_stagedRows, 1L); next < rows; ++next) {
            // The last row from its values when they are at hand (an empty row's text splits
            // into one empty value, which it keeps).
            const bool given = added && next == rows - 1 && added->GetSize() > 0;
            if (!given)
                DelimitedText::Split(m_rows.View(next - m_unloadedRows), m_separator, m_fieldValues);
            const CStringArray& fieldValues = given ? *added : m_fieldValues;
            // Appended piece by piece: formatting each long value would parse it as a format.
            // The text is emptied, not formatted anew, so that it keeps its room from row to row.
            m_sql.Empty();
            m_sql += L"INSERT INTO [";
            AppendQuoted(m_sql, m_sheetName, L']');
            m_sql.AppendFormat(L"$A1:IV%ld] (", next);
            for (INT_PTR i = 0; i < fieldValues.GetSize(); ++i) {
                m_sql += i > 0 ? L", [" : L"[";
                AppendQuoted(m_sql, m_fieldNames[i], L']');
                m_sql += L']';
            }
            m_sql += L") VALUES (";
            for (INT_PTR i = 0; i < fieldValues.GetSize(); ++i) {
                m_sql += i > 0 ? L", '" : L"'";
                AppendQuoted(m_sql, fieldValues[i], L'\'');
                m_sql += L'\'';
            }
            m_sql += L')';
            try {
                m_database->ExecuteSQL(m_sql);
            } catch (CDBException* e) {
                if (refused.IsEmpty())
                    refused = e->m_strError;
                e->Delete();
                ++m_refusedRows;
                m_targetDiffers = true;
            }
            m_stagedRows = next + 1;
        }
    } catch (CDBException* e) {
        m_lastError = e->m_strError;
        e->Delete();
        m_database->Rollback();
        m_inTransaction = false;
        return false;
    }
    if (!refused.IsEmpty()) {
        m_lastError = refused;
        return false;
    }
    return true;
}

bool CSpreadSheet::CommitExcel(const CStringArray* added)
{
    const bool staged = StageExcel(added);
    if (!m_inTransaction)
        return staged;
    m_inTransaction = false;
    try {
        m_database->CommitTrans();
    } catch (CDBException* e) {
        // The driver could not write the file and undid the transaction; the file is as
        // the last commit left it.
        Refuse(e->m_strError);
        e->Delete();
        return false;
    }
    m_wroteTarget = true;
    if (m_tableStaged && !m_tableExists) {
        m_tableExists = true;
        m_columnCount = static_cast<short>(m_fieldNames.GetSize());
    }
    m_writtenRows = std::max(m_stagedRows, m_writtenRows);
    ForgetWrittenRows();
    return staged;
}

bool CSpreadSheet::CommitText()
{
    const std::string lineEnd = m_textLineEnd;
    if (!m_textFile) {
        m_textFile = std::make_unique<CFile>();
        if (!m_textFile->Open(m_file, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite |
                                          CFile::shareDenyWrite | CFile::typeBinary)) {
            m_textFile.reset();
            Refuse(L"Error writing file\n");
            return false;
        }
    }
    std::optional<ULONGLONG> end;
    // Encoded straight from the stored rows into a buffer kept from commit to commit.
    std::string& bytes = m_textBytes;
    int lostRows = 0;
    try {
        // Nobody else writes the file while it is open here: its end is where the last write left it.
        end = m_textEnd ? *m_textEnd : m_textFile->SeekToEnd();
        bytes.assign(*end == 0 ? kByteOrderMark : "");
        bytes += lineEnd;
        for (long r = m_writtenRows; r < m_unloadedRows + m_rows.GetSize(); ++r) {
            // A file in the ANSI code page takes its rows in it, each that loses characters counted.
            if (m_ansiText) {
                bool lost = false;
                bytes += AnsiCodePage::Encode(m_rows.GetAt(r - m_unloadedRows), &lost);
                lostRows += lost ? 1 : 0;
            } else {
                Utf8Codec::Append(m_rows.View(r - m_unloadedRows), bytes);
            }
            bytes += "\r\n";
        }
        m_textFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    } catch (CFileException* e) {
        const bool diskFull = e->m_cause == CFileException::diskFull;
        e->Delete();
        // A row written in part is taken back: the file ends where the last commit left it.
        try {
            if (end)
                m_textFile->SetLength(*end);
        } catch (CFileException* undo) {
            undo->Delete();
        }
        m_textFile.reset();
        Refuse(diskFull ? L"Error writing file: the disk is full\n" : L"Error writing file\n");
        return false;
    }
    if (!m_wroteTarget)
        m_ownTextStart = *end + (*end == 0 ? 3 : 0) + lineEnd.size();
    m_textByteOrderMark = m_textByteOrderMark || *end == 0;
    if (!bytes.empty())
        m_textLast = bytes.back();
    m_wroteTarget = true;
    m_textEnd = *end + bytes.size();
    m_writtenRows = m_unloadedRows + m_rows.GetSize();
    m_textLineEnd.clear();
    m_lostCharacterRows += lostRows;
    // The file gives a row back with "?" where its code page lacked a character: from that
    // row on the rows stay kept as they were added, and reading back stops before them.
    m_targetDiffers = m_targetDiffers || lostRows > 0;
    if (!m_targetDiffers)
        m_storedBytes = *m_textEnd;
    ForgetWrittenRows();
    return true;
}

void CSpreadSheet::ForgetWrittenRows()
{
    const long written = m_writtenRows - m_unloadedRows;
    if (m_targetDiffers || written <= 0)
        return;
    m_rows.RemoveFront(written);
    m_unloadedRows = m_writtenRows;
    m_storedUnloaded = true;
}
