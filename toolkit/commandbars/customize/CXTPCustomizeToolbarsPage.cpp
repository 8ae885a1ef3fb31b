/*
 * Shows the frame's command bars in a check list and lets the user show, hide, add, rename, delete
 * and reset toolbars while the customize sheet runs. Each row stores the bar's index in the
 * command bars as item data, so rows and bars are matched through that data rather than by row
 * position. RefreshToolbarsList rebuilds the list after every change while keeping the selected
 * bar and the scroll position. UpdateButtons then enables the buttons for the selected bar:
 * built-in toolbars can only be reset, custom ones only renamed or deleted.
 */
#include "CXTPCustomizeToolbarsPage.h"

#include "CDataExchange.h"
#include "CXTPCommandBars.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPNewToolbarDialog.h"
#include "CXTPResourceManager.h"
#include "CXTPToolBar.h"

IMPLEMENT_DYNCREATE(CXTPCustomizeToolbarsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeToolbarsPage, CPropertyPage)
    ON_LBN_SELCHANGE(XTP_IDC_LIST_TOOLBARS, OnSelectionChanged)
    ON_CONTROL(CLBN_CHKCHANGE, XTP_IDC_LIST_TOOLBARS, OnCheckChanged)
    ON_BN_CLICKED(XTP_IDC_BUTTON_NEW, OnNewToolbar)
    ON_BN_CLICKED(XTP_IDC_BUTTON_RENAME, OnRenameToolbar)
    ON_BN_CLICKED(XTP_IDC_BUTTON_DELETE, OnDeleteToolbar)
    ON_BN_CLICKED(XTP_IDC_BUTTON_RESET, OnResetToolbar)
END_MESSAGE_MAP()

CXTPCustomizeToolbarsPage::CXTPCustomizeToolbarsPage(CXTPCustomizeSheet* pSheet)
    : CPropertyPage(XTP_IDD_PAGE_TOOLBARS), m_pSheet(pSheet)
{
}

CXTPCustomizeToolbarsPage::~CXTPCustomizeToolbarsPage() = default;

// Null when the page has no sheet.
CXTPCommandBars* CXTPCustomizeToolbarsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

void CXTPCustomizeToolbarsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, XTP_IDC_LIST_TOOLBARS, m_checkList);
    DDX_Control(pDX, XTP_IDC_BUTTON_RENAME, m_btnRename);
    DDX_Control(pDX, XTP_IDC_BUTTON_NEW, m_btnNew);
    DDX_Control(pDX, XTP_IDC_BUTTON_DELETE, m_btnDelete);
    DDX_Control(pDX, XTP_IDC_BUTTON_RESET, m_btnReset);
}

BOOL CXTPCustomizeToolbarsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    RefreshToolbarsList();
    return TRUE;
}

// Item data is the bar's index, not the row: with a hidden menu bar at index 0, row 0 holds data
// 1. No selection gives null.
CXTPCommandBar* CXTPCustomizeToolbarsPage::GetSelectedBar() const
{
    const int nSel = m_checkList.GetCurSel();
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (nSel < 0 || pCommandBars == nullptr)
        return nullptr;
    return pCommandBars->GetAt(static_cast<int>(m_checkList.GetItemData(nSel)));
}

// Does nothing until the list control exists, which is after data exchange in OnInitDialog.
void CXTPCustomizeToolbarsPage::RefreshToolbarsList()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr || m_checkList.GetSafeHwnd() == nullptr)
        return;
    const int nSel = m_checkList.GetCurSel();
    // The selection is remembered by bar index, not by row, so the same bar is selected again even
    // if the rows shift; -1 matches no bar.
    const DWORD_PTR nSelectedData = nSel >= 0 ? m_checkList.GetItemData(nSel) : static_cast<DWORD_PTR>(-1);
    const int nTopIndex = m_checkList.GetTopIndex();
    m_checkList.ResetContent();
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
        CXTPCommandBar* pBar = pCommandBars->GetAt(i);
        // The menu bar shows only while it is shown; every other bar always.
        if (pBar->GetType() == xtpBarTypeMenuBar && !pBar->IsVisible())
            continue;
        const int nIndex = m_checkList.AddString(pBar->GetTitle());
        m_checkList.SetItemData(nIndex, static_cast<DWORD_PTR>(i));
        m_checkList.SetCheck(nIndex, pBar->IsVisible());
        if (static_cast<DWORD_PTR>(i) == nSelectedData)
            m_checkList.SetCurSel(nIndex);
    }
    // The scroll position is restored after the rebuild.
    if (m_checkList.GetTopIndex() != nTopIndex)
        m_checkList.SetTopIndex(nTopIndex);
    UpdateButtons();
}

// New is always enabled. Reset, Rename and Delete need a toolbar, so a bar of another kind leaves
// all three disabled.
void CXTPCustomizeToolbarsPage::UpdateButtons()
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, GetSelectedBar());
    const BOOL bBuiltIn = pToolBar != nullptr && pToolBar->IsBuiltIn();
    m_btnReset.EnableWindow(pToolBar != nullptr && bBuiltIn);
    m_btnRename.EnableWindow(pToolBar != nullptr && !bBuiltIn);
    m_btnDelete.EnableWindow(pToolBar != nullptr && !bBuiltIn);
    m_btnNew.EnableWindow(TRUE);
}

void CXTPCustomizeToolbarsPage::OnSelectionChanged()
{
    UpdateButtons();
}

// Only a closeable toolbar that is not the menu bar is shown or hidden; for any other bar the
// check is put back on. The rebuild then shows each bar's actual visibility.
void CXTPCustomizeToolbarsPage::OnCheckChanged()
{
    const int nSel = m_checkList.GetCurSel();
    CXTPCommandBar* pBar = GetSelectedBar();
    if (pBar == nullptr)
        return;
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar);
    if (pBar->GetType() != xtpBarTypeMenuBar && pToolBar != nullptr && pToolBar->IsCloseable())
        pBar->SetVisible(m_checkList.GetCheck(nSel));
    else
        m_checkList.SetCheck(nSel, TRUE);
    RefreshToolbarsList();
}

// The dialog supplies the title and the new bar's ID, and the rebuild adds its row.
void CXTPCustomizeToolbarsPage::OnNewToolbar()
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars == nullptr)
        return;
    CXTPNewToolbarDialog dlg(m_pSheet, pCommandBars);
    if (dlg.DoModal() != IDOK)
        return;
    pCommandBars->AddCustomBar(dlg.m_strToolBar, dlg.m_nNewID, FALSE);
    RefreshToolbarsList();
}

void CXTPCustomizeToolbarsPage::OnRenameToolbar()
{
    // Only custom toolbars can be renamed. The bar repaints its new title unless its redraw is
    // locked or it has no window.
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, GetSelectedBar());
    if (pToolBar == nullptr || pToolBar->IsBuiltIn())
        return;
    CXTPNewToolbarDialog dlg(m_pSheet, GetCommandBars(), pToolBar);
    if (dlg.DoModal() != IDOK)
        return;
    pToolBar->SetTitle(dlg.m_strToolBar);
    if (!pToolBar->IsRedrawLocked() && pToolBar->GetSafeHwnd() != nullptr)
        pToolBar->Invalidate(FALSE);
    // The row keeps its place, check, data and selection.
    const int nSel = m_checkList.GetCurSel();
    const DWORD_PTR nData = m_checkList.GetItemData(nSel);
    const int nCheck = m_checkList.GetCheck(nSel);
    m_checkList.DeleteString(static_cast<UINT>(nSel));
    const int nIndex = m_checkList.InsertString(nSel, dlg.m_strToolBar);
    m_checkList.SetItemData(nIndex, nData);
    m_checkList.SetCheck(nIndex, nCheck);
    m_checkList.SetCurSel(nIndex);
}

// Asks for confirmation with the toolbar's title in the message; Cancel leaves everything as it
// was.
void CXTPCustomizeToolbarsPage::OnDeleteToolbar()
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, GetSelectedBar());
    if (pToolBar == nullptr || pToolBar->IsBuiltIn())
        return;
    CString strFormat, strQuestion;
    GetResourceManager()->FetchString(strFormat, XTP_IDS_CONFIRM_DELETE);
    strQuestion.Format(strFormat, static_cast<LPCTSTR>(pToolBar->GetTitle()));
    if (GetResourceManager()->ShowMessageBox(strQuestion, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;
    GetCommandBars()->RemoveCommandBar(pToolBar);
    // The bars after the deleted one moved up: the remembered index would
    // select the next bar, so no row stays selected.
    m_checkList.SetCurSel(-1);
    RefreshToolbarsList();
}

void CXTPCustomizeToolbarsPage::OnResetToolbar()
{
    // Only built-in toolbars are reset; the rebuild then shows the reset bar's title and
    // visibility.
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, GetSelectedBar());
    if (pToolBar == nullptr || !pToolBar->IsBuiltIn())
        return;
    pToolBar->Reset();
    RefreshToolbarsList();
}
