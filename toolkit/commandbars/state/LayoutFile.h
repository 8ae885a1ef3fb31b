#pragma once
// The hidden file that holds a bar layout too long for the profile.
#include "Framework.h"

namespace LayoutFile {

// Writes the bytes under another name beside the path and puts that file in
// place of the old one only when it is complete, hidden; FALSE (and the old
// file untouched) when it cannot be written.
BOOL Write(const CString& strPath, const BYTE* pData, UINT nBytes);
// Deletes the file, hidden or not; nothing when there is none.
void Remove(const CString& strPath);

} // namespace LayoutFile
