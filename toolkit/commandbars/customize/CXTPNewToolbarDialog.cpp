/*
 * Edits a toolbar name in a modal dialog built from a resource-manager template. OnInitDialog
 * fills the edit box with the bar's title or a suggested name. OnOK refuses an empty or taken name
 * and, for a new bar, picks a free id into m_nNewID. The caller reads m_strToolBar and m_nNewID
 * after IDOK.
 */
#include "CXTPNewToolbarDialog.h"

#include "CDataExchange.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPResourceManager.h"

CXTPNewToolbarDialog::CXTPNewToolbarDialog(CWnd* pParentWnd, CXTPCommandBars* pCommandBars,
                                           CXTPCommandBar* pBarToRename)
    : m_pBarToRename(pBarToRename), m_pCommandBars(pCommandBars)
{
    m_pParentWnd = pParentWnd;
    InitModalIndirect(GetResourceManager()->FetchDialogTemplate(XTP_IDD_NEWTOOLBAR), pParentWnd);
}

void CXTPNewToolbarDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, XTP_IDC_TOOLBAR_NAME, m_strToolBar);
}

CString CXTPNewToolbarDialog::SuggestName() const
{
    CString strFormat;
    GetResourceManager()->FetchString(strFormat, XTP_IDS_CUSTOM_BAR);
    return SuggestName(strFormat);
}

CString CXTPNewToolbarDialog::SuggestName(LPCTSTR lpszFormat) const
{
    const CString strFormat(lpszFormat);
    // One name more than there are bars holds a free one, unless the format
    // gives the same names again: then the user types one.
    for (int n = 1; n <= m_pCommandBars->GetCount() + 1; ++n) {
        CString strName;
        // Example with the format "Bar %d" and bars titled "Bar 1" and "Bar 2": n=1 and n=2 are
        // taken, so n=3 gives "Bar 3".
        strName.Format(strFormat, n);
        BOOL bUsed = FALSE;
        for (int i = 0; i < m_pCommandBars->GetCount() && !bUsed; ++i)
            bUsed = m_pCommandBars->GetAt(i)->GetTitle() == strName;
        if (!bUsed)
            return strName;
    }
    return CString();
}

BOOL CXTPNewToolbarDialog::OnInitDialog()
{
    if (m_pBarToRename == nullptr) {
        m_strToolBar = SuggestName();
    } else {
        m_strToolBar = m_pBarToRename->GetTitle();
        CString strCaption;
        if (GetResourceManager()->FetchString(strCaption, XTP_IDS_RENAMETOOLBAR))
            SetWindowText(strCaption);
    }
    // CDialog::OnInitDialog runs UpdateData(FALSE), so the name must be set before it to appear in
    // the edit box.
    CDialog::OnInitDialog();
    return TRUE;
}

void CXTPNewToolbarDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strToolBar.IsEmpty()) {
        GetResourceManager()->ShowMessageBox(XTP_IDS_ERROR_BLANKNAME, MB_ICONHAND);
        return;
    }
    // For a rename the id test below is skipped, so nID stays at XTP_ID_CUSTOM_BAR_FIRST.
    UINT nID = XTP_ID_CUSTOM_BAR_FIRST;
    for (int i = 0; i < m_pCommandBars->GetCount(); ++i) {
        CXTPCommandBar* pBar = m_pCommandBars->GetAt(i);
        if (m_pBarToRename == nullptr && static_cast<UINT>(pBar->GetBarID()) == nID) {
            if (++nID == XTP_ID_CUSTOM_BAR_END) {
                GetResourceManager()->ShowMessageBox(XTP_IDS_ERROR_LIMIT, MB_ICONHAND);
                EndDialog(IDCANCEL);
                return;
            }
            // The id moved past bars already checked, so the scan restarts. With ids 0xE801 then
            // 0xE800 in the list, 0xE800 bumps nID to 0xE801, the restart finds 0xE801, and the
            // search ends at 0xE802.
            i = -1;
            continue;
        }
        // The bar being renamed may keep its own title.
        if (pBar == m_pBarToRename)
            continue;
        if (pBar->GetTitle() == m_strToolBar) {
            CString strFormat, strMessage;
            GetResourceManager()->FetchString(strFormat, XTP_IDS_ERROR_EXISTS);
            strMessage.Format(strFormat, static_cast<LPCTSTR>(m_strToolBar));
            GetResourceManager()->ShowMessageBox(strMessage, MB_ICONHAND);
            return;
        }
    }
    m_nNewID = nID;
    EndDialog(IDOK);
}
