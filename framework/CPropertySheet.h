#pragma once
// A property sheet: tabbed pages with the platform's OK, Cancel and Apply
// buttons. Modal (DoModal: the owner is disabled) or modeless (Create); a
// modal run goes through the framework's own loop, so PreTranslateMessage and
// idle messages work, and ends when the sheet's buttons close it.
#include "CPropertyPage.h"

#include <vector>

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCTSTR pszCaption = nullptr, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    CWnd* GetTabControl() const;
    void SetTitle(LPCTSTR lpszText);

    // Modeless: the window exists when it answers TRUE.
    virtual BOOL Create(CWnd* pParentWnd = nullptr);
    // IDOK or IDCANCEL; -1 when the sheet cannot be created.
    virtual INT_PTR DoModal();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A modal run lasts while the sheet shows a page: its OK and Cancel
    // buttons leave a modeless sheet without one.
    BOOL ContinueModal() override;

    PROPSHEETHEADERW m_psh{};

protected:
    // The window exists with its pages; runs once after creation.
    virtual BOOL OnInitDialog() { return TRUE; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Creates the modeless window over the page array; used by both runs.
    BOOL CreateSheetWindow(HWND hWndParent);

    CWnd* m_pParentWnd;
    CString m_strCaption;

private:
    std::vector<CPropertyPage*> m_pages;
    std::vector<PROPSHEETPAGEW> m_pageRecords;
    int m_nClosingButton = IDCANCEL;
};
