/*
 * Mirrors the command bars' options in check boxes and an animation combo, and writes each change
 * straight back. The constructor copies the current options into the members, and DoDataExchange
 * moves them to and from the controls. Each click handler reads all controls with UpdateData, then
 * stores its one option in the shared options object. EnableDependentOptions greys boxes from the
 * members, so it must run after they are read. Reset Data clears the used-commands record after a
 * confirmation.
 */
#include "CXTPCustomizeOptionsPage.h"

#include "CDataExchange.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPResourceManager.h"

IMPLEMENT_DYNCREATE(CXTPCustomizeOptionsPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CXTPCustomizeOptionsPage, CPropertyPage)
    ON_BN_CLICKED(XTP_IDC_CHECK_FULL_MENUS, OnFullMenus)
    ON_BN_CLICKED(XTP_IDC_CHECK_AFTERDELAY, OnAfterDelay)
    ON_BN_CLICKED(XTP_IDC_CHECK_LARGEICONS, OnLargeIcons)
    ON_BN_CLICKED(XTP_IDC_CHECK_SCREENTIPS, OnScreenTips)
    ON_BN_CLICKED(XTP_IDC_CHECK_SHORTCUTS, OnShortcuts)
    ON_CBN_SELCHANGE(XTP_IDC_COMBO_ANIMATION, OnAnimationChanged)
    ON_BN_CLICKED(XTP_IDC_BUTTON_RESETDATA, OnResetData)
END_MESSAGE_MAP()

CXTPCustomizeOptionsPage::CXTPCustomizeOptionsPage(CXTPCustomizeSheet* pSheet)
    : CPropertyPage(XTP_IDD_PAGE_OPTIONS), m_pSheet(pSheet)
{
    // Without a sheet or command bars, the members keep their defaults: every box FALSE and
    // animation 0.
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        const CXTPCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
        m_bAlwaysShowFullMenus = pOptions->bAlwaysShowFullMenus;
        m_bShowFullAfterDelay = pOptions->bShowFullAfterDelay;
        m_bLargeIcons = pOptions->bLargeIcons;
        m_bToolBarScreenTips = pOptions->bToolBarScreenTips;
        m_bToolBarAccelTips = pOptions->bToolBarAccelTips;
        m_nAnimationType = pOptions->nAnimationType;
    }
}

CXTPCustomizeOptionsPage::~CXTPCustomizeOptionsPage() = default;

CXTPCommandBars* CXTPCustomizeOptionsPage::GetCommandBars() const
{
    return m_pSheet != nullptr ? m_pSheet->GetCommandBars() : nullptr;
}

void CXTPCustomizeOptionsPage::EnableDependentOptions()
{
    // The delay means nothing while menus always show in full, nor the keys
    // in tips that do not show.
    if (CWnd* pAfterDelay = GetDlgItem(XTP_IDC_CHECK_AFTERDELAY))
        pAfterDelay->EnableWindow(!m_bAlwaysShowFullMenus);
    if (CWnd* pShortcuts = GetDlgItem(XTP_IDC_CHECK_SHORTCUTS))
        pShortcuts->EnableWindow(m_bToolBarScreenTips);
}

void CXTPCustomizeOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, XTP_IDC_CHECK_FULL_MENUS, m_bAlwaysShowFullMenus);
    DDX_Check(pDX, XTP_IDC_CHECK_AFTERDELAY, m_bShowFullAfterDelay);
    DDX_Check(pDX, XTP_IDC_CHECK_LARGEICONS, m_bLargeIcons);
    DDX_Check(pDX, XTP_IDC_CHECK_SCREENTIPS, m_bToolBarScreenTips);
    DDX_Check(pDX, XTP_IDC_CHECK_SHORTCUTS, m_bToolBarAccelTips);
    DDX_Control(pDX, XTP_IDC_COMBO_ANIMATION, m_comboAnimation);
    // The combo's selection is the animation; no selection keeps the value.
    if (!pDX->m_bSaveAndValidate)
        m_comboAnimation.SetCurSel(m_nAnimationType);
    else if (m_comboAnimation.GetCurSel() != CB_ERR)
        m_nAnimationType = m_comboAnimation.GetCurSel();
}

BOOL CXTPCustomizeOptionsPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Uses the members the constructor set, which match the boxes that the base OnInitDialog's
    // exchange has just checked.
    EnableDependentOptions();
    // A template without the captions keeps plain statics.
    m_wndPersonalizedCaption.SubclassDlgItem(XTP_IDC_GROUP_PERSONALIZED, this);
    m_wndOtherCaption.SubclassDlgItem(XTP_IDC_GROUP_OTHER, this);
    // The base's exchange attached the combo.
    for (UINT nID = XTP_IDS_ANIMATION_SYSDEF; nID <= XTP_IDS_ANIMATION_NONE; ++nID) {
        CString strAnimation;
        GetResourceManager()->FetchString(strAnimation, nID);
        m_comboAnimation.AddString(strAnimation);
    }
    // Exchanged again because the first exchange ran while the combo was still empty, so its
    // SetCurSel found nothing to select.
    UpdateData(FALSE);
    return TRUE;
}

void CXTPCustomizeOptionsPage::OnFullMenus()
{
    // UpdateData reads every control into the members, not only this box.
    UpdateData();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus = m_bAlwaysShowFullMenus;
    EnableDependentOptions();
}

void CXTPCustomizeOptionsPage::OnAfterDelay()
{
    UpdateData();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetCommandBarsOptions()->bShowFullAfterDelay = m_bShowFullAfterDelay;
}

void CXTPCustomizeOptionsPage::OnLargeIcons()
{
    UpdateData();
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        pCommandBars->GetCommandBarsOptions()->bLargeIcons = m_bLargeIcons;
        // UpdateAllBars is called so the new icon size shows on the bars at once.
        pCommandBars->UpdateAllBars();
    }
}

void CXTPCustomizeOptionsPage::OnScreenTips()
{
    UpdateData();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetCommandBarsOptions()->bToolBarScreenTips = m_bToolBarScreenTips;
    EnableDependentOptions();
}

void CXTPCustomizeOptionsPage::OnShortcuts()
{
    UpdateData();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetCommandBarsOptions()->bToolBarAccelTips = m_bToolBarAccelTips;
}

void CXTPCustomizeOptionsPage::OnAnimationChanged()
{
    UpdateData();
    // With no selection, DoDataExchange kept the old value, so nothing is stored.
    if (m_comboAnimation.GetCurSel() == CB_ERR)
        return;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetCommandBarsOptions()->nAnimationType = m_nAnimationType;
}

void CXTPCustomizeOptionsPage::OnResetData()
{
    // No is the default button, so pressing Enter alone does not clear the data.
    if (GetResourceManager()->ShowMessageBox(XTP_IDS_CONFIRM_RESETDATA, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
        != IDYES)
        return;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ResetUsedCommands();
}
