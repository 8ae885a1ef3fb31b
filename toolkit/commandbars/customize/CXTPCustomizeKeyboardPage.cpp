/*
 * Shows the shortcut keys of each command and edits them in the command bars' shortcut manager.
 * AddCategories or InsertCategory build the categories before the dialog exists, and the page owns
 * them. OnInitDialog puts them into the combo, with each category's controls as item data. A
 * category change fills the commands list, and a command change fills the keys list from the live
 * accelerator table. Assign, Remove and Reset each write a whole new table to the manager and then
 * refill the keys list.
 */
#include "CXTPCustomizeKeyboardPage.h"

#include "CDataExchange.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPResourceManager.h"
#include "CXTPShortcutManager.h"
#include "FontHelpers.h"

#include <vector>

namespace {

constexpr UINT kFirstRecentFileId = 57616;
constexpr UINT kLastRecentFileId = 57631;

CString ShownCaption(const CXTPControl* pControl)
{
    // A non-empty custom caption wins over the control's own caption.
    return pControl->GetCustomCaption().IsEmpty() ? pControl->GetCaption() : pControl->GetCustomCaption();
}

// Popups open menus; the recent files change with every file opened.
bool TakesKeys(const CXTPControl* pControl)
{
    const UINT nID = static_cast<UINT>(pControl->GetID());
    const int nType = pControl->GetType();
    return nID != 0 && nType != xtpControlPopup && nType != xtpControlButtonPopup
           && nType != xtpControlSplitButtonPopup && (nID < kFirstRecentFileId || nID > kLastRecentFileId);
}

} // namespace

IMPLEMENT_DYNAMIC(CXTPCustomizeKeyboardPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeKeyboardPage, CPropertyPage)
    ON_CBN_SELCHANGE(XTP_IDC_COMBO_CATEGORY, OnCategoryChanged)
    ON_LBN_SELCHANGE(XTP_IDC_LBOX_ACCEL_COMMANDS, OnCommandChanged)
    ON_LBN_SELCHANGE(XTP_IDC_LBOX_KEYS, OnUpdateButtons)
    ON_EN_CHANGE(XTP_IDC_EDIT_SHORTCUTKEY, OnUpdateButtons)
    ON_BN_CLICKED(XTP_IDC_BTN_ASSIGN, OnAssign)
    ON_BN_CLICKED(XTP_IDC_BTN_REMOVE, OnRemove)
    ON_BN_CLICKED(XTP_IDC_BTN_ACCEL_RESET, OnResetAll)
END_MESSAGE_MAP()

CXTPCustomizeKeyboardPage::CXTPCustomizeKeyboardPage(CXTPCustomizeSheet* pSheet)
    : CPropertyPage(XTP_IDD_PAGE_KEYBOARD),
      m_editShortcutKey(pSheet != nullptr && pSheet->GetCommandBars() != nullptr
                            ? pSheet->GetCommandBars()->GetShortcutManager()
                            : nullptr),
      m_pSheet(pSheet)
{
}

CXTPCustomizeKeyboardPage::~CXTPCustomizeKeyboardPage()
{
    // The page owns every category InsertCategory created, so it deletes them here.
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i)
        delete m_arrCategories[i];
}

CXTPShortcutManager* CXTPCustomizeKeyboardPage::GetShortcutManager() const
{
    CXTPCommandBars* pCommandBars = m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
    return pCommandBars != nullptr ? pCommandBars->GetShortcutManager() : nullptr;
}

CustomizeCategory* CXTPCustomizeKeyboardPage::FindCategory(const CString& strCategory) const
{
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i) {
        if (m_arrCategories[i]->strCategory == strCategory)
            return m_arrCategories[i];
    }
    return nullptr;
}

BOOL CXTPCustomizeKeyboardPage::AddCategories(UINT nIDResource, BOOL bListSubItems)
{
    // ForEachMenuCategory stops at the first FALSE from the callback, but InsertCategory always
    // answers TRUE, so only a menu that cannot be loaded gives FALSE.
    return ForEachMenuCategory(nIDResource, [&](LPCTSTR lpszCategory, CMenu* pPopup) {
        return InsertCategory(lpszCategory, pPopup, bListSubItems);
    });
}

BOOL CXTPCustomizeKeyboardPage::InsertCategory(LPCTSTR lpszCategory, CMenu* pMenu, BOOL bListSubItems)
{
    CString strCategory(lpszCategory);
    // Mnemonics are stripped before the lookup, so "&File" and "File" share one category, and a
    // repeated name adds its commands to the category already there.
    StripMnemonics(strCategory);
    CustomizeCategory* pCategory = FindCategory(strCategory);
    if (pCategory == nullptr) {
        pCategory = new CustomizeCategory(strCategory, m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr);
        m_arrCategories.Add(pCategory);
    }
    // A sub-menu's commands carry its name: "Sub | Command".
    pCategory->AddMenuItems(pMenu, bListSubItems, [](CXTPControlPopup* pPopup, CXTPControl* pCopy) {
        pCopy->SetCaption(ShownCaption(pPopup) + L" | " + ShownCaption(pCopy));
    });
    return TRUE;
}

void CXTPCustomizeKeyboardPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, XTP_IDC_LBOX_KEYS, m_lboxKeys);
    DDX_Control(pDX, XTP_IDC_LBOX_ACCEL_COMMANDS, m_lboxCommands);
    DDX_Control(pDX, XTP_IDC_COMBO_CATEGORY, m_comboCategory);
    DDX_Text(pDX, XTP_IDC_TXT_DESC_OVERVIEW, m_strDesc);
    DDX_Control(pDX, XTP_IDC_EDIT_SHORTCUTKEY, m_editShortcutKey);
}

BOOL CXTPCustomizeKeyboardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (INT_PTR i = 0; i < m_arrCategories.GetSize(); ++i) {
        // The item data goes on the index AddString returns, so each name stays paired with its
        // controls even in a sorted combo.
        const int nIndex = m_comboCategory.AddString(m_arrCategories[i]->strCategory);
        m_comboCategory.SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(m_arrCategories[i]->pControls));
    }
    // With no categories this selects nothing, the selection stays -1, and the commands list comes
    // out empty.
    m_comboCategory.SetCurSel(0);
    CXTPCommandBars* pCommandBars = m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
    if (pCommandBars != nullptr && pCommandBars->IsLayoutRTL()) {
        m_lboxCommands.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
        m_comboCategory.ModifyStyleEx(0, WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR);
    }
    // Fills the commands and keys lists for the first category before the page shows.
    OnCategoryChanged();
    return TRUE;
}

BOOL CXTPCustomizeKeyboardPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader != nullptr && pHeader->code == static_cast<UINT>(PSN_SETACTIVE))
        OnSetActive();
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CXTPCustomizeKeyboardPage::OnSetActive()
{
    // Pushes the description to the page, then rebuilds both lists for the category still selected
    // in the combo.
    UpdateData(FALSE);
    FillCommandsList();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnCategoryChanged()
{
    // Reads the controls into the members before the lists are rebuilt.
    UpdateData(TRUE);
    FillCommandsList();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnCommandChanged()
{
    FillKeysList();
}

void CXTPCustomizeKeyboardPage::FillCommandsList()
{
    m_lboxCommands.ResetContent();
    const int nCategory = m_comboCategory.GetCurSel();
    auto* pControls =
        nCategory >= 0 ? reinterpret_cast<CXTPControls*>(m_comboCategory.GetItemData(nCategory)) : nullptr;
    if (pControls != nullptr) {
        for (int i = 0; i < pControls->GetCount(); ++i) {
            CXTPControl* pControl = pControls->GetAt(i);
            if (!TakesKeys(pControl))
                continue;
            CString strCaption = ShownCaption(pControl);
            StripMnemonics(strCaption);
            const int nIndex = m_lboxCommands.AddString(strCaption);
            m_lboxCommands.SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pControl));
        }
    }
    // Selecting the first command makes the keys list show that command's keys at once.
    if (m_lboxCommands.GetCount() > 0)
        m_lboxCommands.SetCurSel(0);
    FillKeysList();
}

CXTPControl* CXTPCustomizeKeyboardPage::GetSelectedCommand() const
{
    const int nSel = m_lboxCommands.GetCurSel();
    return nSel >= 0 ? reinterpret_cast<CXTPControl*>(m_lboxCommands.GetItemData(nSel)) : nullptr;
}

void CXTPCustomizeKeyboardPage::FillKeysList()
{
    m_lboxKeys.ResetContent();
    m_strDesc.Empty();
    CXTPShortcutManager* pManager = GetShortcutManager();
    if (CXTPControl* pControl = GetSelectedCommand(); pControl != nullptr && pManager != nullptr) {
        // Lists every entry of the table bound to this command. The item data is the entry's index
        // in this copy, which OnRemove applies to a fresh copy of the same table.
        const std::vector<ACCEL> entries = CXTPShortcutManager::Entries(pManager->GetAcceleratorTable());
        for (size_t i = 0; i < entries.size(); ++i) {
            // The control ID is compared only in the 16 bits that ACCEL::cmd holds.
            if (entries[i].cmd != static_cast<WORD>(pControl->GetID()))
                continue;
            CString strKey;
            pManager->FormatAccelerator(strKey, entries[i]);
            const int nIndex = m_lboxKeys.AddString(strKey);
            m_lboxKeys.SetItemData(nIndex, static_cast<DWORD_PTR>(i));
        }
        m_strDesc = pControl->GetDescription();
    }
    UpdateData(FALSE);
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::UpdateButtons()
{
    if (CWnd* pAssign = GetDlgItem(XTP_IDC_BTN_ASSIGN)) {
        CString strKey;
        m_editShortcutKey.GetWindowText(strKey);
        // Assign needs a complete key combination in the edit; Remove needs a selected key.
        pAssign->EnableWindow(!strKey.IsEmpty() && m_editShortcutKey.IsKeyComplete());
    }
    if (CWnd* pRemove = GetDlgItem(XTP_IDC_BTN_REMOVE))
        pRemove->EnableWindow(m_lboxKeys.GetCurSel() != LB_ERR);
}

void CXTPCustomizeKeyboardPage::OnUpdateButtons()
{
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnAssign()
{
    CXTPControl* pControl = GetSelectedCommand();
    CXTPShortcutManager* pManager = GetShortcutManager();
    if (pControl == nullptr || pManager == nullptr || !m_editShortcutKey.IsKeyComplete())
        return;
    const ACCEL& captured = m_editShortcutKey.GetAccelerator();
    std::vector<ACCEL> entries = CXTPShortcutManager::Entries(pManager->GetAcceleratorTable());
    // The same key counts as the same shortcut whatever its FNOINVERT flag.
    auto same = [&](const ACCEL& entry) {
        // Example: a stored FVIRTKEY|FCONTROL entry matches a captured FVIRTKEY|FCONTROL|FNOINVERT
        // with the same key, since both flag sets become equal once FNOINVERT is added.
        return entry.key == captured.key && (entry.fVirt | FNOINVERT) == (captured.fVirt | FNOINVERT);
    };
    ACCEL* pClash = nullptr;
    for (ACCEL& entry : entries) {
        if (same(entry)) {
            pClash = &entry;
            break;
        }
    }
    // The new entry keeps the captured flags and key and binds them to the selected command's ID.
    const ACCEL assigned{captured.fVirt, captured.key, static_cast<WORD>(pControl->GetID())};
    if (pClash != nullptr) {
        // A key already in the table is rebound only after the user confirms, replacing that entry
        // in place. Any other answer leaves the table untouched.
        if (GetResourceManager()->ShowMessageBox(XTP_IDS_CONFIRM_REASSIGN, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return;
        *pClash = assigned;
    } else {
        entries.push_back(assigned);
    }
    // The whole edited table replaces the manager's accelerators in one call.
    pManager->SetAccelerators(entries.data(), static_cast<int>(entries.size()));
    FillKeysList();
    // The edit is reset, and the buttons are then re-evaluated for its new contents.
    m_editShortcutKey.Reset();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnRemove()
{
    CXTPShortcutManager* pManager = GetShortcutManager();
    const int nSel = m_lboxKeys.GetCurSel();
    if (pManager == nullptr || nSel < 0)
        return;
    std::vector<ACCEL> entries = CXTPShortcutManager::Entries(pManager->GetAcceleratorTable());
    // The index came from FillKeysList; one that lies beyond the current table is ignored.
    const size_t nIndex = static_cast<size_t>(m_lboxKeys.GetItemData(nSel));
    if (nIndex >= entries.size())
        return;
    // The table is not kept in order: the last entry takes the removed one's place.
    entries[nIndex] = entries.back();
    // Example: removing index 1 of [A, B, C] gives [A, C]. Removing the last entry copies it onto
    // itself and then drops it.
    entries.pop_back();
    pManager->SetAccelerators(entries.data(), static_cast<int>(entries.size()));
    FillKeysList();
    UpdateButtons();
}

void CXTPCustomizeKeyboardPage::OnResetAll()
{
    CXTPShortcutManager* pManager = GetShortcutManager();
    // Without a shortcut manager nothing is asked; otherwise No is the default button.
    if (pManager == nullptr
        || GetResourceManager()->ShowMessageBox(XTP_IDS_CONFIRM_KEYBOARD, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
               != IDYES)
        return;
    // The keys list is refilled so it shows the restored accelerators.
    pManager->ResetAccelerators();
    FillKeysList();
    UpdateButtons();
}
