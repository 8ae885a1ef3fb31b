#pragma once
// Writes calendar entries as rows of a table: a worksheet of an Excel
// workbook through the ODBC Excel driver, or a delimited text file (UTF-8 with
// a byte-order mark; a file from elsewhere keeps its encoding, so rows go into
// a file in the ANSI code page in that code page). New rows go after what the
// target already holds, so
// several writers in turn accumulate their rows in one sheet or file; each
// commit adds only the rows not yet in the target. Opening does not read the
// stored rows: the first ReadRow does. Each added row is committed at once,
// to a text file and to a workbook alike (the driver writes the appended rows
// into the workbook file a group at a time: a second's or 4 MB worth, and at the
// writing's end). A row the target holds is not kept in memory:
// ReadRow reads it back from the target, as it reads the stored rows (the
// memory of a large sheet's rows would be more than the writing). A row the target refuses is
// left out and the rows after it are still written; the writer's commits then
// answer false, so that the loss reaches whoever saves. A commit that could
// not write the target (a full disk) ends the writing: trying each later row
// again would only fail again, and the target keeps what its last write left (in a
// workbook, the last group written).
// The rows are on the disk once Close has ended the writing: the system may hold
// written bytes back until then, and its flush can still fail (a lost network share).
#include <memory>
#include <optional>
#include <string>

#include "Framework.h"
#include "RowTexts.h"

class CSpreadSheet
{
public:
    // Excel mode when the path ends in ".xls": the second argument is the
    // sheet name; otherwise it is the separator of the text file.
    CSpreadSheet(const CString& file, const CString& sheetOrSeparator);
    ~CSpreadSheet();
    CSpreadSheet(const CSpreadSheet&) = delete;
    CSpreadSheet& operator=(const CSpreadSheet&) = delete;

    bool AddHeaders(const CStringArray& fields);
    // True when the row is in the target; false when it was refused or could
    // not be written yet (a later commit tries the unwritten rows again).
    bool AddRow(const CStringArray& values);
    // Row 1 is the first stored row (the header row in Excel mode).
    bool ReadRow(long row, CStringArray& values);
    // True when every row added so far is in the target and none was refused.
    bool Commit();
    // Ends the writing: a text file is flushed and closed, a workbook's connection ended (the
    // driver flushes the file then). The rows are on the disk only once this succeeded; false,
    // with a text naming the file, when they may not all be. The writer is not used after.
    bool Close();
    bool Open();
    void GetExcelDriver();
    CString GetLastError() const { return m_lastError; }
    // False once the target was refused (a path the driver cannot take, a file that is
    // not a workbook or not UTF-8 or ANSI text) or a write of it failed (a full disk):
    // nothing more is written, and every later call answers the first cause.
    bool IsWritable() const { return m_refusal.IsEmpty(); }
    // True once a commit of this writer reached the target.
    bool WroteTarget() const { return m_wroteTarget; }
    // Text mode: rows written in the file's ANSI code page with "?" in place of
    // characters it cannot hold.
    int RowsWithLostCharacters() const { return m_lostCharacterRows; }

private:
    bool Connect();
    // `added`: the values of the last stored row, when the caller has them at hand (AddRow),
    // so that they go to the driver as given rather than split again from the row's text.
    bool WritePending(const CStringArray* added = nullptr);
    bool StageExcel(const CStringArray* added);
    bool CommitExcel(const CStringArray* added);
    bool CommitText();
    bool CloseExcel();
    bool CloseText();
    bool OpenExcel();
    bool OpenText();
    bool ReadStoredExcel(CStringArray& rows);
    bool ReadStoredText(CStringArray& rows);
    bool LoadStored();
    // Lets go of the rows the target now holds, unless it would give some back
    // otherwise than they were added.
    void ForgetWrittenRows();
    // Stops all writing for the reason given, unless an earlier one stopped it.
    void Refuse(const CString& reason);
    // True, with the reason as the last error, once writing has stopped.
    bool Refused();

    bool m_tableExists = false;
    bool m_excelMode = false;
    long m_rowCount = 0;
    short m_columnCount = 0;
    CString m_sql;
    CString m_connection;
    CString m_rowText;
    CString m_sheetName;
    CString m_excelDriver;
    CString m_file;
    CString m_separator;
    CString m_lastError;
    CStringArray m_fieldValues;
    CStringArray m_fieldNames;
    RowTexts m_rows;
    std::unique_ptr<CDatabase> m_database;
    std::unique_ptr<CRecordset> m_recordset;

    long m_writtenRows = 0;      // stored rows the target holds already
    long m_stagedRows = 0;       // Excel mode: stored rows the open transaction holds
    bool m_tableStaged = false;  // Excel mode: the open transaction created the table
    bool m_inTransaction = false;
    std::unique_ptr<CFile> m_textFile; // kept open while rows are appended
    CString m_refusal;           // why the target is not written; empty while it may be
    bool m_wroteTarget = false;
    std::string m_textLineEnd;     // what the text file's last line needs to be ended
    bool m_ansiText = false;       // the text file is in the ANSI code page, not UTF-8
    ULONGLONG m_storedBytes = 0;   // text mode: the file's bytes that hold the rows not kept in m_rows
    ULONGLONG m_ownTextStart = 0;  // text mode: where the rows this writer wrote begin
    std::optional<ULONGLONG> m_textEnd; // text mode: the file's end once it is open for writing
    bool m_textByteOrderMark = false; // text mode: the file begins with a byte-order mark
    char m_textLast = 0;           // text mode: the file's last byte
    std::string m_textBytes;       // text mode: the bytes of a commit, kept for the next
    bool m_storedUnloaded = false; // the target's rows are not in m_rows yet
    long m_unloadedRows = 0;       // rows counted (Excel mode: stored at open) or written, not in m_rows
    bool m_targetDiffers = false;  // the target lacks a written row or gives one back otherwise
    long m_refusedRows = 0;      // rows left out because the target refused them
    int m_lostCharacterRows = 0; // rows written with "?" for what the code page lacks
};
