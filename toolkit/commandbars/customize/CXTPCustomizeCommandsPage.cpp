/*
 * Collects categories of command controls for the Commands page and shows them in two list boxes.
 * Each CustomizeCategory owns its own CXTPControls, filled from menu resources by AddCategories,
 * InsertBuiltInMenus, InsertNewMenuCategory and InsertAllCommandsCategory. All of these must run
 * before OnInitDialog, which lists the categories only once. Selecting a category refills the
 * commands list with pointers to that category's controls, which the list draws and drags. The
 * page deletes the categories in its destructor.
 */
#include "CXTPCustomizeCommandsPage.h"

#include "CDataExchange.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "CXTPResourceManager.h"
#include "FontHelpers.h"

IMPLEMENT_DYNCREATE(CXTPCustomizeCommandsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeCommandsPage, CPropertyPage)
    ON_LBN_SELCHANGE(XTP_IDC_LIST_CATEGORIES, OnCategoriesSelectionChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CustomizeCategory::CustomizeCategory(LPCTSTR lpszName, CXTPCommandBars* pCommandBars)
    : strCategory(lpszName), pControls(new CXTPControls)
{
    pControls->SetCommandBars(pCommandBars);
}

CustomizeCategory::~CustomizeCategory()
{
    // The collection is released through its reference count, not deleted.
    pControls->InternalRelease();
}

CXTPCustomizeCommandsPage::CXTPCustomizeCommandsPage(CXTPCustomizeSheet* pSheet)
    : CPropertyPage(XTP_IDD_PAGE_COMMANDS), m_pSheet(pSheet)
{
}

CXTPCustomizeCommandsPage::~CXTPCustomizeCommandsPage()
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i)
        delete m_arrCategories[i];
}

CXTPCommandBars* CXTPCustomizeCommandsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

CustomizeCategory* CXTPCustomizeCommandsPage::FindCategory(LPCTSTR lpszCategory) const
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i) {
        // Matching is exact and case-sensitive; the first hit wins, and no match gives nullptr.
        if (m_arrCategories[i]->strCategory == lpszCategory)
            return m_arrCategories[i];
    }
    return nullptr;
}

CustomizeCategory* CXTPCustomizeCommandsPage::GetCategory(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCategoryCount() ? m_arrCategories[nIndex] : nullptr;
}

CustomizeCategory* CXTPCustomizeCommandsPage::AddCategory(LPCTSTR lpszCategory, int nIndex)
{
    auto* pCategory = new CustomizeCategory(lpszCategory, GetCommandBars());
    // An index out of range, -1 included, appends; otherwise later categories shift up by one.
    // Category order must therefore be final before OnInitDialog stores the indices.
    if (nIndex < 0 || nIndex >= GetCategoryCount())
        m_arrCategories.Add(pCategory);
    else
        m_arrCategories.InsertAt(nIndex, pCategory);
    return pCategory;
}

void CustomizeCategory::AddMenuItems(CMenu* pMenu, BOOL bListSubItems,
                                     const std::function<void(CXTPControlPopup*, CXTPControl*)>& onSubItem)
{
    for (int i = 0; i < static_cast<int>(pMenu->GetMenuItemCount()); ++i) {
        // GetMenuItemID gives 0 for separators, which are skipped; popups pass and become popup
        // controls.
        if (pMenu->GetMenuItemID(i) == 0)
            continue;
        auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControls->AddMenuItem(pMenu, i));
        if (pPopup == nullptr || !bListSubItems || pPopup->GetCommandBar() == nullptr)
            continue;
        CXTPControls* pSubControls = pPopup->GetCommandBar()->GetControls();
        for (int j = 0; j < pSubControls->GetCount(); ++j) {
            // Sub items follow their popup, flat, in the same category: [New, Recent > (A, B)]
            // gives New, Recent, A, B.
            CXTPControl* pCopy = pControls->AddClone(pSubControls->GetAt(j), -1, TRUE);
            if (pCopy != nullptr && onSubItem)
                onSubItem(pPopup, pCopy);
        }
    }
}

BOOL ForEachMenuCategory(UINT nIDResource, const std::function<BOOL(LPCTSTR, CMenu*)>& fn)
{
    CMenu menu;
    if (!GetResourceManager()->FetchMenu(menu, nIDResource))
        return FALSE;
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i) {
        CString strCategory;
        menu.GetMenuString(static_cast<UINT>(i), strCategory, MF_BYPOSITION);
        CMenu* pPopup = menu.GetSubMenu(i);
        // Only top-level items with both a caption and a submenu become categories.
        if (strCategory.IsEmpty() || pPopup == nullptr)
            continue;
        // The walk stops at the first FALSE returned by fn.
        if (!fn(strCategory, pPopup))
            return FALSE;
    }
    return TRUE;
}

BOOL CXTPCustomizeCommandsPage::AddCategories(UINT nIDResource, BOOL bListSubItems)
{
    return ForEachMenuCategory(nIDResource, [&](LPCTSTR lpszCategory, CMenu* pPopup) {
        // InsertCategory always returns TRUE, so only a failed menu fetch makes AddCategories
        // fail.
        return InsertCategory(lpszCategory, pPopup, bListSubItems);
    });
}

BOOL CXTPCustomizeCommandsPage::InsertCategory(LPCTSTR lpszCategory, CMenu* pMenu, BOOL bListSubItems)
{
    CString strCategory(lpszCategory);
    // Stripping mnemonics lets "&File" from two menus merge into one category.
    StripMnemonics(strCategory);
    CustomizeCategory* pCategory = FindCategory(strCategory);
    if (pCategory == nullptr)
        pCategory = AddCategory(strCategory, -1);
    pCategory->AddMenuItems(pMenu, bListSubItems);
    return TRUE;
}

BOOL CXTPCustomizeCommandsPage::InsertBuiltInMenus(UINT nIDResourceMenu, UINT nIDResourceName, int nIndex)
{
    CMenu menu;
    if (!GetResourceManager()->FetchMenu(menu, nIDResourceMenu))
        return FALSE;
    CString strName;
    GetResourceManager()->FetchString(strName, nIDResourceName);
    CustomizeCategory* pCategory = AddCategory(strName, nIndex);
    // Unlike AddMenuItems, every position is passed on and sub items are not listed; the category
    // is always a new one.
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()); ++i)
        pCategory->pControls->AddMenuItem(&menu, i);
    return TRUE;
}

void CXTPCustomizeCommandsPage::InsertNewMenuCategory(UINT nIDResourceName, int nIndex)
{
    CString strName;
    GetResourceManager()->FetchString(strName, nIDResourceName);
    CustomizeCategory* pCategory = AddCategory(strName, nIndex);
    // Dragging it makes a new empty menu.
    if (CXTPControl* pControl = pCategory->pControls->Add(xtpControlPopup, 0))
        pControl->SetCaption(strName);
}

void CXTPCustomizeCommandsPage::InsertAllCommandsCategory(UINT nIDResourceName, int nIndex)
{
    CString strName;
    GetResourceManager()->FetchString(strName, nIDResourceName);
    auto* pAll = new CustomizeCategory(strName, GetCommandBars());
    // Only the categories present now are copied, so this call belongs after the others are added.
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i) {
        CXTPControls* pControls = m_arrCategories[i]->pControls;
        for (int j = 0; j < pControls->GetCount(); ++j)
            pAll->pControls->AddClone(pControls->GetAt(j), -1, TRUE);
    }
    // Placed by the same rule as AddCategory.
    if (nIndex < 0 || nIndex >= GetCategoryCount())
        m_arrCategories.Add(pAll);
    else
        m_arrCategories.InsertAt(nIndex, pAll);
}

void CXTPCustomizeCommandsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // DDX_Control attaches the dialog's list boxes to these members.
    DDX_Control(pDX, XTP_IDC_LIST_COMMANDS, m_lstCommands);
    DDX_Control(pDX, XTP_IDC_LIST_CATEGORIES, m_lstCategories);
}

BOOL CXTPCustomizeCommandsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Set before FillCommandsList so that drawing and drags in the list can find the command bars.
    m_lstCommands.m_pPage = this;
    for (int i = 0; i < GetCategoryCount(); ++i) {
        const int nIndex = m_lstCategories.AddString(m_arrCategories[i]->strCategory);
        // Item data keeps the category's index, so a row maps back to its category even if the
        // list box orders rows differently.
        m_lstCategories.SetItemData(nIndex, static_cast<DWORD_PTR>(i));
    }
    m_lstCategories.SetCurSel(0);
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr) {
        // The height DrawListBoxControl returns for this call sets the row height; a height of 0
        // or less keeps the default.
        const CSize szRow = pCommandBars->GetPaintManager()->DrawListBoxControl(nullptr, nullptr, CRect(0, 0, 0, 0),
                                                                               FALSE, FALSE, pCommandBars);
        if (szRow.cy > 0)
            m_lstCommands.SetItemHeight(0, static_cast<UINT>(szRow.cy & 0xFFFF));
        // Right-to-left bars mirror the commands list and right-align the categories.
        if (pCommandBars->IsLayoutRTL()) {
            m_lstCommands.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
            m_lstCategories.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
        }
    }
    // Drags and clicks in the page are no clicks outside an open menu.
    CXTPMouseTracker::GetThreadTracker()->AddTrustedWindow(m_hWnd);
    FillCommandsList();
    return TRUE;
}

void CXTPCustomizeCommandsPage::OnDestroy()
{
    // Removed before the base destroys the window, while m_hWnd is still the handle that was
    // added.
    CXTPMouseTracker::GetThreadTracker()->RemoveTrustedWindow(m_hWnd);
    CPropertyPage::OnDestroy();
}

void CXTPCustomizeCommandsPage::OnCategoriesSelectionChanged()
{
    FillCommandsList();
}

void CXTPCustomizeCommandsPage::FillCommandsList()
{
    m_lstCommands.ResetContent();
    const int nSel = m_lstCategories.GetCurSel();
    // With no category selected, the commands list stays empty.
    CustomizeCategory* pCategory = nSel >= 0 ? GetCategory(static_cast<int>(m_lstCategories.GetItemData(nSel))) : nullptr;
    if (pCategory == nullptr)
        return;
    // Each control pointer goes in as the row's data, appended at the end; the category keeps
    // ownership of the control.
    for (int i = 0; i < pCategory->pControls->GetCount(); ++i)
        m_lstCommands.SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(pCategory->pControls->GetAt(i)));
}
