#pragma once
// One page of a property sheet: a child dialog the sheet creates from the
// page's template (a resource, or a template in memory) when the page is first
// shown. The page object is attached to its window when the dialog starts.
#include "CDialog.h"

#include <prsht.h>

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The page runs from this template instead of its resource (PSP_DLGINDIRECT);
    // the template must outlive the page's window.
    void SetTemplateIndirect(LPCDLGTEMPLATE lpTemplate);
    UINT GetTemplateID() const { return m_nIDTemplate; }

    // Keys go to the sheet, which runs the dialog keys for the page it shows.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGEW m_psp{};

protected:
    void OnOK() override {}
    void OnCancel() override {}

private:
    static INT_PTR CALLBACK PageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate;
    CString m_strCaption;
};
