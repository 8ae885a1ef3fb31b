/*
 * Rebuilds, at each layout, the application's recent files as numbered buttons right after the
 * placeholder, with commands counting up from GetFirstRecentFileId. Old entries in that id range
 * are removed first. Customizing shows and enables the placeholder, and an empty list shows it
 * greyed.
 */
#include "CXTPControlRecentFileList.h"

#include "CXTPCommandBar.h"
#include "CXTPControlWindowList.h"
#include "CXTPControls.h"
#include "SpecialControlList.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlRecentFileList, CXTPControlButton)

CRecentFileList* CXTPControlRecentFileList::GetRecentFileList()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->m_pRecentFileList : nullptr;
}

void CXTPControlRecentFileList::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    CRecentFileList* pList = GetRecentFileList();
    if (!pList)
        return;
    const int nFirst = GetFirstRecentFileId();
    const int nSize = pList->GetSize();
    RemoveGeneratedControls(this, [nFirst, nSize](CXTPControl* pNext) {
        return pNext->GetID() >= nFirst && pNext->GetID() <= nFirst + nSize;
    });
    if (IsCustomizeMode()) {
        m_dwHideFlags = 0;
        SetEnabled(TRUE);
        return;
    }
    // An empty first name means there are no files yet, even when the list has slots.
    if (nSize == 0 || (*pList)[0].IsEmpty()) {
        m_dwHideFlags = 0;
        SetEnabled(FALSE);
        return;
    }
    m_dwHideFlags |= xtpHideGeneric;
    wchar_t szDirectory[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szDirectory);
    CString strDirectory = szDirectory;
    strDirectory += L"\\";
    // Example: a placeholder at index 3 puts the first file at 4 and the second at 5.
    int nInsert = m_nIndex + 1;
    for (int i = 0; i < nSize; i++) {
        CString strName = (*pList)[i];
        if (strName.IsEmpty())
            break;
        // Names in the current directory are shown short.
        if (strName.GetLength() > strDirectory.GetLength() &&
            strName.Left(strDirectory.GetLength()).CompareNoCase(strDirectory) == 0)
            strName = strName.Mid(strDirectory.GetLength());
        // Entry ids are nFirst plus the file's position, so file 0 gets nFirst itself.
        CXTPControl* pEntry = m_pControls->Add(xtpControlButton, nFirst + i, nullptr, nInsert++, TRUE);
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
        pEntry->SetCaption(CXTPControlWindowList::FormatMenuText(strName, i + 1));
        // Only the first entry gets a separator, and it gets none when the placeholder opens the
        // bar.
        if (i == 0)
            pEntry->SetBeginGroup(m_nIndex != 0);
    }
}

BOOL CXTPControlRecentFileList::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint /*point*/, DWORD& dropEffect)
{
    return IsListDropAllowed(pCommandBar, dropEffect);
}
