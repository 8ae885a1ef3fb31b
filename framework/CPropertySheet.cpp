/*
 * Builds a property sheet from the registered pages. Pages wait in m_pages until CreateSheetWindow
 * copies their records into m_pageRecords and calls PropertySheetW in modeless form, with the
 * window-creation hook attaching the new window to this object. DoModal disables the owner and
 * runs the framework modal loop over that modeless window. ContinueModal ends the loop once the
 * sheet shows no page, and takes the result from the last OK or Cancel command that WindowProc
 * recorded. Until the window exists, the active page is kept as the header's start page.
 */
#include "CPropertySheet.h"

#include "CWinApp.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(pszCaption != nullptr ? pszCaption : L"")
{
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    m_pages.push_back(pPage);
    // Before the window exists the page is only recorded; CreateSheetWindow picks it up.
    if (m_hWnd == nullptr)
        return;
    // A page added while the sheet shows joins it at once.
    HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&pPage->m_psp);
    // If the page cannot be created, it stays in m_pages but never appears on the sheet.
    if (hPage != nullptr)
        SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage));
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND hTab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    // The tab control's current selection; -1 when the sheet gives no tab control.
    return hTab != nullptr ? static_cast<int>(::SendMessageW(hTab, TCM_GETCURSEL, 0, 0)) : -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (m_hWnd == nullptr) {
        // No range check here; CreateSheetWindow later turns an out-of-range start into 0, so page
        // 5 of 3 opens page 0.
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

CWnd* CPropertySheet::GetTabControl() const
{
    return m_hWnd != nullptr ? CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL))) : nullptr;
}

void CPropertySheet::SetTitle(LPCTSTR lpszText)
{
    m_strCaption = lpszText;
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETTITLEW, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_strCaption)));
}

BOOL CPropertySheet::CreateSheetWindow(HWND hWndParent)
{
    // Refilled from each page's current m_psp on every creation, so pages added meanwhile count;
    // m_psh.ppsp points into this member vector.
    m_pageRecords.clear();
    for (CPropertyPage* pPage : m_pages)
        m_pageRecords.push_back(pPage->m_psp);
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
    m_psh.hwndParent = hWndParent;
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(m_pageRecords.size());
    m_psh.ppsp = m_pageRecords.data();
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
    // Reset for each run, so the sheet gives Cancel unless an OK command arrives.
    m_nClosingButton = IDCANCEL;
    // The first window the call creates is the sheet; it is attached to this object.
    AfxHookWindowCreate(this);
    const INT_PTR nResult = ::PropertySheetW(&m_psh);
    AfxUnhookWindowCreate();
    // PSH_MODELESS is set only for this call.
    m_psh.dwFlags &= ~PSH_MODELESS;
    // If the call failed after a window was attached and destroyed, the stale handle is detached.
    if (nResult == 0 || nResult == -1) {
        if (m_hWnd != nullptr && !::IsWindow(m_hWnd))
            Detach();
        return FALSE;
    }
    if (m_hWnd == nullptr)
        return FALSE;
    // Runs only once the window exists and is attached.
    OnInitDialog();
    return TRUE;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd)
{
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    return CreateSheetWindow(m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr);
}

INT_PTR CPropertySheet::DoModal()
{
    HWND hWndTop = nullptr;
    CWnd* pOwner = CWnd::GetSafeOwner(m_pParentWnd, &hWndTop);
    HWND hWndParent = pOwner->GetSafeHwnd();
    BOOL bEnableParent = FALSE;
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    // Stays -1 when creation fails, since the modal loop then never runs.
    m_nModalResult = -1;
    if (CreateSheetWindow(hWndParent))
        RunModalLoop(MLF_SHOWONIDLE);
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (m_hWnd != nullptr) {
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndParent);
        DestroyWindow();
    }
    return m_nModalResult;
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // Once OK or Cancel closes a modeless sheet, PSM_GETCURRENTPAGEHWND answers 0, which ends the
    // run with the recorded button.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || SendMessage(PSM_GETCURRENTPAGEHWND) == 0) {
        m_nModalResult = m_nClosingButton;
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages go to the sheet's dialog handling; all others pass on.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A high word of 0 comes from a button click or menu; the last IDOK or IDCANCEL seen becomes
    // the modal result.
    if (message == WM_COMMAND && HIWORD(wParam) == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
        m_nClosingButton = LOWORD(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
}
