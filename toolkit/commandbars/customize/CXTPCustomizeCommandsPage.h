#pragma once
// The "Commands" page of the customize sheet: command categories on the left
// and the commands of the selected one on the right, to be dragged onto bars.
// The application builds the categories before the sheet runs: from its
// menu, all commands, the built-in menus and a new empty menu.
#include "CArray.h"
#include "CListBox.h"
#include "CPropertyPage.h"
#include "CXTPCustomizeCommandsList.h"

#include <functional>

class CXTPCommandBars;
class CXTPControls;
class CXTPCustomizeSheet;

#define XTP_IDD_PAGE_COMMANDS 9313
#define XTP_IDC_LIST_COMMANDS 9327
#define XTP_IDC_LIST_CATEGORIES 9338
#define XTP_IDS_NEWMENU 9314
#define XTP_IDS_ALLCOMMANDS 9337
#define XTP_IDS_BUILTINMENUS 9350

class CXTPControl;
class CXTPControlPopup;

// A named group of commands; owns its controls.
struct CustomizeCategory {
    CustomizeCategory(LPCTSTR lpszName, CXTPCommandBars* pCommandBars);
    ~CustomizeCategory();
    CustomizeCategory(const CustomizeCategory&) = delete;
    CustomizeCategory& operator=(const CustomizeCategory&) = delete;

    // Adds the menu's entries (separators left out); with bListSubItems also
    // the entries of each sub-menu, each copy then passed to onSubItem with its
    // sub-menu.
    void AddMenuItems(CMenu* pMenu, BOOL bListSubItems,
                      const std::function<void(CXTPControlPopup*, CXTPControl*)>& onSubItem = {});

    CString strCategory;
    CXTPControls* pControls;
};

// Calls fn (name, popup) for every popup of the menu that has a name, until it
// answers FALSE; FALSE then, or when the menu cannot be loaded.
BOOL ForEachMenuCategory(UINT nIDResource, const std::function<BOOL(LPCTSTR, CMenu*)>& fn);

class CXTPCustomizeCommandsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CXTPCustomizeCommandsPage)
public:
    explicit CXTPCustomizeCommandsPage(CXTPCustomizeSheet* pSheet = nullptr);
    ~CXTPCustomizeCommandsPage() override;

    // A category for every popup of the menu that has a name; FALSE when the
    // menu cannot be loaded or a category cannot be filled.
    BOOL AddCategories(UINT nIDResource, BOOL bListSubItems = FALSE);
    BOOL InsertCategory(LPCTSTR lpszCategory, CMenu* pMenu, BOOL bListSubItems = FALSE);
    BOOL InsertBuiltInMenus(UINT nIDResourceMenu, UINT nIDResourceName, int nIndex = -1);
    void InsertNewMenuCategory(UINT nIDResourceName, int nIndex = -1);
    void InsertAllCommandsCategory(UINT nIDResourceName, int nIndex = -1);
    CustomizeCategory* FindCategory(LPCTSTR lpszCategory) const;
    CustomizeCategory* GetCategory(int nIndex) const;
    int GetCategoryCount() const { return static_cast<int>(m_arrCategories.GetSize()); }

    CXTPCommandBars* GetCommandBars() const;
    CXTPCustomizeSheet* GetSheet() const { return m_pSheet; }

    CXTPCustomizeCommandsList m_lstCommands;
    CListBox m_lstCategories;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnCategoriesSelectionChanged();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CustomizeCategory* AddCategory(LPCTSTR lpszCategory, int nIndex);
    void FillCommandsList();

    CXTPCustomizeSheet* m_pSheet;
    CArray<CustomizeCategory*, CustomizeCategory*> m_arrCategories;
};
