#pragma once
// The "Toolbars" page of the customize sheet: the bars of the frame with a
// check box each that shows or hides the bar, and the buttons that make a new
// toolbar, rename or delete one the user made, or reset a built-in one.
#include "CButton.h"
#include "CCheckListBox.h"
#include "CPropertyPage.h"

class CXTPCommandBar;
class CXTPCommandBars;
class CXTPCustomizeSheet;

#define XTP_IDD_PAGE_TOOLBARS 9304
#define XTP_IDC_LIST_TOOLBARS 9305
#define XTP_IDC_BUTTON_NEW 9308
#define XTP_IDC_BUTTON_RENAME 9309
#define XTP_IDC_BUTTON_DELETE 9310
#define XTP_IDC_BUTTON_RESET 9311
#define XTP_IDS_CONFIRM_DELETE 9335

class CXTPCustomizeToolbarsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CXTPCustomizeToolbarsPage)
public:
    explicit CXTPCustomizeToolbarsPage(CXTPCustomizeSheet* pSheet = nullptr);
    ~CXTPCustomizeToolbarsPage() override;

    // Lists the bars again, keeping the selected bar and the scroll position.
    void RefreshToolbarsList();
    // The bar of the selected row; null without a selection.
    CXTPCommandBar* GetSelectedBar() const;

    CCheckListBox m_checkList;
    CButton m_btnReset;
    CButton m_btnRename;
    CButton m_btnDelete;
    CButton m_btnNew;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelectionChanged();
    afx_msg void OnCheckChanged();
    afx_msg void OnNewToolbar();
    afx_msg void OnRenameToolbar();
    afx_msg void OnDeleteToolbar();
    afx_msg void OnResetToolbar();
    DECLARE_MESSAGE_MAP()

private:
    void UpdateButtons();
    CXTPCommandBars* GetCommandBars() const;

    CXTPCustomizeSheet* m_pSheet;
};
