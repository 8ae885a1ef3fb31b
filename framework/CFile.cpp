/*
 * Wraps a Win32 file handle in calls that throw CFileException on failure. Open turns the mode,
 * share and creation flags into CreateFileW arguments and records the full path, which later
 * errors report; Read, Write, Seek and the length and position calls then act on that handle.
 * m_bCloseOnDelete marks whether the object owns the handle: Open sets it, the handle constructor
 * does not, and the destructor closes only owned handles. Close reports a failed close while Abort
 * ignores it, and both leave the object ready for another Open.
 */
#include "CFile.h"

#include <algorithm>

#include "CFileException.h"
#include "CInvalidArgException.h"
#include "fileio/WriteSeam.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Resolves a relative name against the current directory. The first call, with a zero-size buffer,
// returns the length needed including the terminator; the second returns the length written
// without it, which then sets the string's length. If the first call fails, the name is returned
// as given.
CString FullPath(LPCWSTR lpszFileName)
{
    DWORD n = GetFullPathNameW(lpszFileName, 0, nullptr, nullptr);
    if (n == 0)
        return lpszFileName;
    CString path;
    n = GetFullPathNameW(lpszFileName, n, path.GetBuffer(static_cast<int>(n)), nullptr);
    path.ReleaseBuffer(static_cast<int>(n));
    return path;
}

} // namespace

CFile::CFile()
    : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
}

// Adopts a handle without owning it, so the destructor leaves it open for the caller to close.
CFile::CFile(HANDLE hFile)
    : m_hFile(hFile), m_bCloseOnDelete(FALSE)
{
}

// Unlike Open, this reports failure by throwing, with the cause, system error and name that Open
// filled in.
CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags)
    : CFile()
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// Uses Abort rather than Close, so a failing close is ignored and the destructor never throws.
CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Opening again on an open object closes the earlier handle first, without reporting a close
    // error.
    if (m_hFile != hFileNull)
        Abort();
    if (!lpszFileName || !*lpszFileName) {
        if (pError) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ERROR_INVALID_NAME;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }

    DWORD access = 0;
    // Any value of the low two bits other than modeRead or modeWrite opens for both reading and
    // writing.
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share = 0;
    // Share values other than the three listed, exclusive mode among them, give a share mode of
    // zero, so no other open may share the file.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;
    }
    // Without modeCreate a missing file fails to open; with it the file is created, and an
    // existing one is truncated to zero unless modeNoTruncate is also set.
    DWORD creation = OPEN_EXISTING;
    if (nOpenFlags & modeCreate)
        creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;
    // The handle is inheritable by child processes unless modeNoInherit is set.
    SECURITY_ATTRIBUTES security = {sizeof(security), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

    CString path = FullPath(lpszFileName);
    HANDLE h = CreateFileW(path, access, share, &security, creation, attributes, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (pError) {
            // The error names the file as passed, while m_strFileName below keeps the full path.
            DWORD error = GetLastError();
            pError->m_lOsError = static_cast<LONG>(error);
            pError->m_cause = CFileException::OsErrorToException(static_cast<LONG>(error));
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    m_strFileName = path;
    return TRUE;
}

void CFile::ThrowLastError() const
{
    // With no handle, GetLastError would report some unrelated earlier call, so the invalid-handle
    // error is used instead.
    DWORD error = m_hFile == hFileNull ? ERROR_INVALID_HANDLE : GetLastError();
    CFileException::ThrowOsError(static_cast<LONG>(error), m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    // A zero count returns before the buffer and handle checks, so it succeeds even on a closed
    // file.
    if (nCount == 0)
        return 0;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD read = 0;
    if (m_hFile == hFileNull || !ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        ThrowLastError();
    // May be less than nCount, and zero at end of file, without an exception.
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (!lpBuf)
        AfxThrowInvalidArgException();
    DWORD written = 0;
    if (m_hFile == hFileNull || !WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        ThrowLastError();
    // A short write with no system error is reported as a full disk, with -1 as the system error.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Values of nFrom above end are rejected before the handle is touched; the rest go to
    // SetFilePointerEx unchanged as its move method.
    if (nFrom > end)
        AfxThrowInvalidArgException();
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    if (m_hFile == hFileNull || !SetFilePointerEx(m_hFile, distance, &position, nFrom))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (m_hFile == hFileNull || !GetFileSizeEx(m_hFile, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // Moves the file pointer to the new length and cuts or extends the file there, leaving the
    // pointer at the new end. A closed file throws in Seek, before SetEndOfFile is reached.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile))
        ThrowLastError();
}

ULONGLONG CFile::GetPosition() const
{
    // A move of zero bytes from the current position reads the position without changing it.
    LARGE_INTEGER distance{};
    LARGE_INTEGER position;
    if (m_hFile == hFileNull || !SetFilePointerEx(m_hFile, distance, &position, FILE_CURRENT))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

void CFile::Flush()
{
    // A closed file has nothing to flush and returns without an exception, unlike Read and Write.
    if (m_hFile == hFileNull)
        return;
    // Where a test fails the flush, as a lost network share or a removed disk fails it.
    if (!fileio::WriteSeam::AllowsFlush())
        CFileException::ThrowOsError(ERROR_WRITE_FAULT, m_strFileName);
    if (!FlushFileBuffers(m_hFile))
        ThrowLastError();
}

void CFile::Close()
{
    BOOL ok = TRUE;
    if (m_hFile != hFileNull)
        ok = CloseHandle(m_hFile);
    // The error is read straight after CloseHandle, before the string calls below can change it.
    DWORD error = GetLastError();
    // The object is reset before any throw, so it counts as closed even when closing failed; the
    // name is copied first because the exception needs it after m_strFileName is emptied.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    if (!ok)
        CFileException::ThrowOsError(static_cast<LONG>(error), name);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    // ReverseFind gives -1 when a separator is missing, so Mid(0) returns the whole name. For
    // C:\dir/a.txt the '/' lies later, and a.txt is returned.
    int slash = std::max(m_strFileName.ReverseFind(L'\\'), m_strFileName.ReverseFind(L'/'));
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    // A dot at index 0 is not taken as an extension: .profile stays whole, while a.tar.gz gives
    // a.tar.
    int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    BY_HANDLE_FILE_INFORMATION info;
    // Returns FALSE instead of throwing when the file is closed or the query fails.
    if (m_hFile == hFileNull || !GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    rStatus.m_ctime = info.ftCreationTime;
    rStatus.m_mtime = info.ftLastWriteTime;
    rStatus.m_atime = info.ftLastAccessTime;
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    rStatus.m_size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    rStatus.m_attribute = info.dwFileAttributes;
    rStatus.m_szFullName = m_strFileName;
    return TRUE;
}

BOOL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!lpszFileName || !GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data))
        return FALSE;
    rStatus.m_ctime = data.ftCreationTime;
    rStatus.m_mtime = data.ftLastWriteTime;
    rStatus.m_atime = data.ftLastAccessTime;
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    rStatus.m_attribute = data.dwFileAttributes;
    // The full name comes from FullPath, so it is the given name unchanged when resolution fails.
    rStatus.m_szFullName = FullPath(lpszFileName);
    return TRUE;
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName)
{
    // The exception names the old file.
    if (!MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

void CFile::Remove(LPCWSTR lpszFileName)
{
    if (!DeleteFileW(lpszFileName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}
