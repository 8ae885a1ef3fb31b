/*
 * Sets up a property page's PROPSHEETPAGEW record so that the sheet can create the page's dialog,
 * and connects that dialog to this object. PageDlgProc finds the object through the record's
 * lParam at WM_INITDIALOG and subclasses the window before the page's own initialisation runs.
 */
#include "CPropertyPage.h"

#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDTemplate(nIDTemplate)
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.hInstance = AfxGetResourceHandle();
    m_psp.pszTemplate = MAKEINTRESOURCEW(nIDTemplate);
    m_psp.pfnDlgProc = &CPropertyPage::PageDlgProc;
    // The object's address travels in the record, so the page must outlive its window.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (nIDCaption != 0 && m_strCaption.LoadString(nIDCaption)) {
        // The title points into the m_strCaption member, which lives as long as the page.
        m_psp.pszTitle = m_strCaption;
        m_psp.dwFlags |= PSP_USETITLE;
    }
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::SetTemplateIndirect(LPCDLGTEMPLATE lpTemplate)
{
    if (lpTemplate == nullptr)
        return;
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = lpTemplate;
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    return FALSE;
}

INT_PTR CALLBACK CPropertyPage::PageDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    // Only WM_INITDIALOG is handled here; other messages reach the page once its window is
    // subclassed.
    if (message != WM_INITDIALOG)
        return FALSE;
    // lParam is the sheet's copy of the page record; its lParam is the page.
    auto* pPage = reinterpret_cast<CPropertyPage*>(reinterpret_cast<LPPROPSHEETPAGEW>(lParam)->lParam);
    if (pPage == nullptr)
        return TRUE;
    // The window is subclassed only when no object is attached to it yet.
    if (CWnd::FromHandlePermanent(hWnd) == nullptr)
        pPage->SubclassWindow(hWnd);
    return pPage->OnInitDialog();
}
