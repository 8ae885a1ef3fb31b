/*
 * Writes layout bytes to a side file first and only then moves that file over the real path, so a
 * failed write never replaces the old file; removal clears the hidden attribute before deleting.
 */
#include "LayoutFile.h"

namespace LayoutFile {

BOOL Write(const CString& strPath, const BYTE* pData, UINT nBytes)
{
    const CString strPartial = strPath + L".partial";
    try {
        CFile file(strPartial, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        file.Write(pData, nBytes);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        ::DeleteFileW(strPartial);
        return FALSE;
    }
    // The old file may be hidden, which would refuse its replacement.
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    // MOVEFILE_WRITE_THROUGH makes the move return only once it is on disk; if the move fails, the
    // side file is deleted and the old file stays.
    if (!::MoveFileExW(strPartial, strPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(strPartial);
        return FALSE;
    }
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_HIDDEN);
    return TRUE;
}

void Remove(const CString& strPath)
{
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(strPath);
}

} // namespace LayoutFile
