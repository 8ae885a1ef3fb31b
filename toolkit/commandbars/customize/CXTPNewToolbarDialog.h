#pragma once
// Asks for the name of a new toolbar, or, given a bar, its new name. An empty
// name and a name another bar has are refused; for a new bar it picks the id,
// the first one from 0xE800 that no bar uses.
#include "CDialog.h"

class CXTPCommandBar;
class CXTPCommandBars;

#define XTP_IDD_NEWTOOLBAR 9328
#define XTP_IDC_TOOLBAR_NAME 9329
#define XTP_IDS_CUSTOM_BAR 9330
#define XTP_IDS_ERROR_BLANKNAME 9331
#define XTP_IDS_ERROR_LIMIT 9332
#define XTP_IDS_ERROR_EXISTS 9333
#define XTP_IDS_RENAMETOOLBAR 9334
// The ids new toolbars take: 0xE800 to 0xE8FE.
#define XTP_ID_CUSTOM_BAR_FIRST 0xE800
#define XTP_ID_CUSTOM_BAR_END 0xE8FF

class CXTPNewToolbarDialog : public CDialog {
public:
    CXTPNewToolbarDialog(CWnd* pParentWnd, CXTPCommandBars* pCommandBars, CXTPCommandBar* pBarToRename = nullptr);

    // The accepted name after OK.
    CString m_strToolBar;
    // The id of the new bar after OK (none for a rename).
    UINT m_nNewID = 0;

    // The first "Custom n" that no bar has as its title.
    CString SuggestName() const;
    // The first name made from the format with 1, 2, 3 ... that no bar has as
    // its title; empty when the format gives no such name.
    CString SuggestName(LPCTSTR lpszFormat) const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CXTPCommandBar* m_pBarToRename;
    CXTPCommandBars* m_pCommandBars;
};
