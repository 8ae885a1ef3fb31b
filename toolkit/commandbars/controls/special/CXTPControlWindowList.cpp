/*
 * Lists the frame's MDI children as numbered check buttons right after the placeholder, rebuilt at
 * each layout. Each entry's command id is the child's own control id, counted up from
 * s_nFirstMDIChild, which the active child's id can reset. Removal takes every following control
 * whose id is at or above that base.
 */
#include "CXTPControlWindowList.h"

#include "CXTPCommandBar.h"
#include "CXTPControls.h"
#include "SpecialControlList.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPControlWindowList, CXTPControlButton)

UINT CXTPControlWindowList::s_nFirstMDIChild = 0xFF00;

CString CXTPControlWindowList::FormatMenuText(const CString& strText, int nNumber)
{
    CString strEscaped = strText;
    strEscaped.Replace(L"&", L"&&");
    CString strResult;
    if (nNumber == 0)
        strResult = strEscaped;
    else if (nNumber < 10)
        strResult.Format(L"&%i %s", nNumber, strEscaped.GetString());
    else if (nNumber == 10)
        strResult.Format(L"1&0 %s", strEscaped.GetString());
    else
        strResult.Format(L"%i %s", nNumber, strEscaped.GetString());
    return strResult;
}

void CXTPControlWindowList::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    RemoveGeneratedControls(this, [](CXTPControl* pNext) {
        return static_cast<UINT>(pNext->GetID()) >= s_nFirstMDIChild;
    });
    CXTPCommandBar* pParent = m_pParent;
    CWnd* pSite = pParent ? pParent->GetSite() : nullptr;
    // When the site has no MDIClient child, as in a non-MDI frame, the placeholder is shown
    // instead of a list.
    const HWND hClient = pSite && pSite->GetSafeHwnd()
                             ? ::FindWindowExW(pSite->GetSafeHwnd(), nullptr, L"MDIClient", nullptr)
                             : nullptr;
    if (!hClient || IsCustomizeMode()) {
        m_dwHideFlags = 0;
        return;
    }
    m_dwHideFlags |= xtpHideGeneric;

    const HWND hActive = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, 0));
    if (hActive) {
        const UINT nId = static_cast<UINT>(::GetDlgCtrlID(hActive));
        // Only these two bases are recognized; any other active id leaves the base as it was.
        if (nId >= 0x8000 && nId <= 0x800E)
            s_nFirstMDIChild = 0x8000;
        else if (nId >= 1 && nId <= 14)
            s_nFirstMDIChild = 1;
    }
    int nInsert = m_nIndex + 1;
    int nNumber = 1;
    // Ids are walked one by one from the base. The first missing child ends the list, while a
    // hidden child is skipped without using up a number.
    for (UINT nId = s_nFirstMDIChild; nNumber <= kMaxWindows; nId++) {
        const HWND hChild = ::GetDlgItem(hClient, static_cast<int>(nId));
        if (!hChild)
            break;
        if (!::IsWindowVisible(hChild))
            continue;
        wchar_t szTitle[257] = {};
        ::GetWindowTextW(hChild, szTitle, 256);
        CXTPControl* pEntry = m_pControls->Add(xtpControlButton, static_cast<int>(nId), nullptr, nInsert++, TRUE);
        pEntry->SetFlags(pEntry->GetFlags() | xtpFlagManualUpdate);
        pEntry->SetCaption(FormatMenuText(szTitle, nNumber));
        pEntry->SetBeginGroup(nNumber == 1);
        pEntry->SetChecked(hChild == hActive);
        nNumber++;
    }
}

BOOL CXTPControlWindowList::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint /*point*/, DWORD& dropEffect)
{
    return IsListDropAllowed(pCommandBar, dropEffect);
}
