/*
 * Provides one resource manager shared by the whole program. Strings, cursors and dialog templates
 * are loaded from the current resource handle, and menus, toolbars and bitmaps through their own
 * loaders. The message-box overload that takes an ID gets its prompt through the virtual
 * FetchString, so a derived manager's strings reach the box too.
 */
#include "CXTPResourceManager.h"
#include "CWinApp.h"
#include "CXTPToolBar.h"

CXTPResourceManager* GetResourceManager()
{
    // A function-local static: it is built on the first call, and every caller gets the same
    // object for the rest of the program.
    static CXTPResourceManager manager;
    return &manager;
}

BOOL CXTPResourceManager::FetchString(CString& str, UINT nID)
{
    // The string is loaded into a local first, so str keeps its old value when the ID is missing.
    CString loaded;
    if (!loaded.LoadString(AfxGetResourceHandle(), nID))
        return FALSE;
    str = loaded;
    return TRUE;
}

BOOL CXTPResourceManager::FetchMenu(CMenu& menu, UINT nID)
{
    return menu.LoadMenu(nID);
}

BOOL CXTPResourceManager::FetchToolBar(CXTPToolBar& toolBar, UINT nID)
{
    return toolBar.LoadToolBar(nID);
}

BOOL CXTPResourceManager::FetchBitmap(CBitmap& bitmap, UINT nID)
{
    return bitmap.LoadBitmap(nID);
}

HCURSOR CXTPResourceManager::FetchCursor(UINT nID)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nID));
}

LPCDLGTEMPLATE CXTPResourceManager::FetchDialogTemplate(UINT nID)
{
    const HINSTANCE hInstance = AfxGetResourceHandle();
    const HRSRC hResource = ::FindResourceW(hInstance, MAKEINTRESOURCEW(nID), RT_DIALOG);
    if (hResource == nullptr)
        return nullptr;
    const HGLOBAL hData = ::LoadResource(hInstance, hResource);
    return hData != nullptr ? static_cast<LPCDLGTEMPLATE>(::LockResource(hData)) : nullptr;
}

int CXTPResourceManager::ShowMessageBox(UINT nIDPrompt, UINT nType)
{
    CString text;
    // A missing string leaves text empty, and the box is still shown.
    FetchString(text, nIDPrompt);
    return ShowMessageBox(text, nType);
}

int CXTPResourceManager::ShowMessageBox(LPCTSTR lpszText, UINT nType)
{
    return AfxMessageBox(lpszText, nType);
}
