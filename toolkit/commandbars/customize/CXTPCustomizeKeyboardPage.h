#pragma once
// The "Keyboard" page of the customize sheet: pick a category and a command,
// see its keys and description, press a new key combination and assign it,
// remove a key or reset all keys. Every change goes at once into the command
// bars' shortcut manager. The application adds the page itself.
#include "CArray.h"
#include "CComboBox.h"
#include "CListBox.h"
#include "CPropertyPage.h"
#include "CXTPShortcutEdit.h"

class CXTPCommandBars;
class CXTPControl;
class CXTPCustomizeSheet;
class CXTPShortcutManager;
struct CustomizeCategory;

#define XTP_IDD_PAGE_KEYBOARD 9379
#define XTP_IDC_TXT_COMMANDS 9380
#define XTP_IDC_LBOX_ACCEL_COMMANDS 9381
#define XTP_IDC_TXT_ASSIGNMENTS 9382
#define XTP_IDC_LBOX_KEYS 9383
#define XTP_IDC_TXT_NEWKEY 9384
#define XTP_IDC_EDIT_SHORTCUTKEY 9385
#define XTP_IDC_BTN_ASSIGN 9386
#define XTP_IDC_BTN_REMOVE 9387
#define XTP_IDC_BTN_ACCEL_RESET 9388
#define XTP_IDC_TXT_DESC_TITLE 9389
#define XTP_IDC_TXT_DESC_OVERVIEW 9390
#define XTP_IDC_COMBO_CATEGORY 9391
#define XTP_IDS_CONFIRM_KEYBOARD 9392
#define XTP_IDS_CONFIRM_REASSIGN 9393

class CXTPCustomizeKeyboardPage : public CPropertyPage {
    DECLARE_DYNAMIC(CXTPCustomizeKeyboardPage)
public:
    explicit CXTPCustomizeKeyboardPage(CXTPCustomizeSheet* pSheet);
    ~CXTPCustomizeKeyboardPage() override;

    // A category for every named popup of the menu, as on the Commands page;
    // FALSE when the menu cannot be loaded.
    BOOL AddCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
    // With sub-popups, each command of a popup is captioned "Popup | Command".
    BOOL InsertCategory(LPCTSTR lpszCategory, CMenu* pMenu, BOOL bListSubItems = FALSE);
    int GetCategoryCount() const { return static_cast<int>(m_arrCategories.GetSize()); }

    CListBox m_lboxKeys;
    CListBox m_lboxCommands;
    CComboBox m_comboCategory;
    CString m_strDesc;
    CXTPShortcutEdit m_editShortcutKey;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The page about to show (PSN_SETACTIVE) is brought up to date.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnCategoryChanged();
    afx_msg void OnCommandChanged();
    afx_msg void OnAssign();
    afx_msg void OnRemove();
    afx_msg void OnResetAll();
    afx_msg void OnUpdateButtons();
    DECLARE_MESSAGE_MAP()

private:
    void OnSetActive();
    CustomizeCategory* FindCategory(const CString& strCategory) const;
    CXTPControl* GetSelectedCommand() const;
    void FillCommandsList();
    void FillKeysList();
    void UpdateButtons();
    CXTPShortcutManager* GetShortcutManager() const;

    CArray<CustomizeCategory*, CustomizeCategory*> m_arrCategories;
    CXTPCustomizeSheet* m_pSheet;
};
