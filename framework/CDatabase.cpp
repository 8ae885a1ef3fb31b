/*
 * Holds an ODBC environment handle and connection handle and tracks whether a manual transaction
 * is open. OpenEx allocates both handles and connects. Close rolls back any open transaction,
 * disconnects and frees the handles through FreeHandles, even when the disconnect fails. Failures
 * are thrown as heap CDBException objects whose diagnostics are read from the handles before those
 * handles are freed.
 */
#include "CDatabase.h"

#include "CDBException.h"

#include <sqlext.h>

IMPLEMENT_DYNAMIC(CDatabase, CObject)

CDatabase::~CDatabase()
{
    // Nobody is left to tell: a caller that needs to know closes first.
    try {
        // The destructor must not throw, so a close failure is deleted here unreported.
        Close();
    } catch (CDBException* e) {
        e->Delete();
    }
}

BOOL CDatabase::OpenEx(LPCWSTR lpszConnectString, DWORD dwOptions)
{
    // Opening again first closes any current connection, which can itself throw.
    Close();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_henv)))
        AfxThrowDBException(SQL_ERROR, SQL_NULL_HDBC, SQL_NULL_HSTMT);
    // The ODBC version is set on the environment before the connection handle is allocated from
    // it.
    SQLSetEnvAttr(m_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_henv, &m_hdbc))) {
        FreeHandles();
        AfxThrowDBException(SQL_ERROR, SQL_NULL_HDBC, SQL_NULL_HSTMT);
    }
    const SQLUSMALLINT completion = (dwOptions & forceOdbcDialog) ? SQL_DRIVER_PROMPT : SQL_DRIVER_NOPROMPT;
    SQLWCHAR completed[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLDriverConnectW(m_hdbc, nullptr,
                                           reinterpret_cast<SQLWCHAR*>(const_cast<LPWSTR>(lpszConnectString)), SQL_NTS,
                                           completed, SQLSMALLINT(std::size(completed)), &length, completion);
    // The error text is built while m_hdbc still exists, because FreeHandles clears it.
    if (!SQL_SUCCEEDED(rc)) {
        auto* e = new CDBException(rc);
        e->BuildErrorString(m_hdbc, SQL_NULL_HSTMT);
        FreeHandles();
        throw e;
    }
    // The stored string is the driver's completed version, which can differ from what the caller
    // passed in.
    m_strConnect = reinterpret_cast<LPCWSTR>(completed);
    return TRUE;
}

void CDatabase::Close()
{
    if (m_hdbc == SQL_NULL_HDBC)
        return;
    // An open transaction is rolled back before the disconnect. A rollback failure is ignored
    // here.
    if (m_transaction)
        Rollback();
    const SQLRETURN rc = SQLDisconnect(m_hdbc);
    CDBException* failure = nullptr;
    if (!SQL_SUCCEEDED(rc)) {
        failure = new CDBException(rc);
        failure->BuildErrorString(m_hdbc, SQL_NULL_HSTMT);
    }
    // Let go either way: the connection is not used again.
    FreeHandles();
    if (failure)
        throw failure;
}

void CDatabase::FreeHandles()
{
    if (m_hdbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    if (m_henv != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_henv);
    m_hdbc = SQL_NULL_HDBC;
    m_henv = SQL_NULL_HENV;
    // Resetting the transaction flag and the connection string here leaves the object in the same
    // state as one that was never opened.
    m_transaction = false;
    m_strConnect.Empty();
}

void CDatabase::ExecuteSQL(const CString& sql)
{
    SQLHSTMT hstmt = SQL_NULL_HSTMT;
    // On a closed database m_hdbc is null, so this allocation fails and is thrown.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt)))
        AfxThrowDBException(SQL_ERROR, m_hdbc, SQL_NULL_HSTMT);
    const SQLRETURN rc = SQLExecDirectW(hstmt, reinterpret_cast<SQLWCHAR*>(const_cast<LPWSTR>(sql.GetString())),
                                        sql.GetLength());
    if (!SQL_SUCCEEDED(rc)) {
        auto* e = new CDBException(rc);
        e->BuildErrorString(m_hdbc, hstmt);
        // The statement handle is freed on both the failure path and the success path, after its
        // diagnostics have been read.
        SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        throw e;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
}

BOOL CDatabase::BeginTrans()
{
    // This returns FALSE rather than throwing, both when no connection is open and when a
    // transaction is already open.
    if (!IsOpen() || m_transaction)
        return FALSE;
    if (!SQL_SUCCEEDED(SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        return FALSE;
    m_transaction = true;
    return TRUE;
}

BOOL CDatabase::CommitTrans()
{
    if (!m_transaction)
        return FALSE;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_COMMIT);
    if (!SQL_SUCCEEDED(rc)) {
        // The transaction cannot stay half-open: undo it, then report.
        auto* e = new CDBException(rc);
        e->BuildErrorString(m_hdbc, SQL_NULL_HSTMT);
        // Rollback clears m_transaction and restores autocommit before the exception leaves.
        Rollback();
        throw e;
    }
    m_transaction = false;
    SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return TRUE;
}

BOOL CDatabase::Rollback()
{
    if (!m_transaction)
        return FALSE;
    const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_hdbc, SQL_ROLLBACK);
    // The transaction counts as ended and autocommit is restored even when SQLEndTran fails. Only
    // the return value reports that failure.
    m_transaction = false;
    SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    return SQL_SUCCEEDED(rc);
}
