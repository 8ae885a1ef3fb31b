#pragma once
// The "Options" page of the customize sheet: personalized menus, large icons,
// screen tips and the menu animation of the command bars. Every change is in
// force at once; the sheet has no Apply button.
#include "CComboBox.h"
#include "CPropertyPage.h"
#include "CXTPCustomizeGroupCaption.h"

class CXTPCommandBars;
class CXTPCustomizeSheet;

#define XTP_IDD_PAGE_OPTIONS 9339
#define XTP_IDC_CHECK_FULL_MENUS 9340
#define XTP_IDC_CHECK_AFTERDELAY 9341
#define XTP_IDC_BUTTON_RESETDATA 9342
#define XTP_IDC_CHECK_LARGEICONS 9343
#define XTP_IDC_CHECK_SCREENTIPS 9344
#define XTP_IDC_CHECK_SHORTCUTS 9345
#define XTP_IDC_GROUP_PERSONALIZED 9352
#define XTP_IDC_GROUP_OTHER 9353
#define XTP_IDC_COMBO_ANIMATION 9410
#define XTP_IDS_CONFIRM_RESETDATA 9346
// The animation names, in the order of the stored values.
#define XTP_IDS_ANIMATION_SYSDEF 9411
#define XTP_IDS_ANIMATION_NONE 9416

class CXTPCustomizeOptionsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CXTPCustomizeOptionsPage)
public:
    explicit CXTPCustomizeOptionsPage(CXTPCustomizeSheet* pSheet = nullptr);
    ~CXTPCustomizeOptionsPage() override;

    BOOL m_bAlwaysShowFullMenus = FALSE;
    BOOL m_bShowFullAfterDelay = FALSE;
    BOOL m_bLargeIcons = FALSE;
    BOOL m_bToolBarScreenTips = FALSE;
    BOOL m_bToolBarAccelTips = FALSE;
    CComboBox m_comboAnimation;
    int m_nAnimationType = 0;
    CXTPCustomizeGroupCaption m_wndPersonalizedCaption;
    CXTPCustomizeGroupCaption m_wndOtherCaption;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnFullMenus();
    afx_msg void OnAfterDelay();
    afx_msg void OnLargeIcons();
    afx_msg void OnScreenTips();
    afx_msg void OnShortcuts();
    afx_msg void OnAnimationChanged();
    afx_msg void OnResetData();
    DECLARE_MESSAGE_MAP()

private:
    CXTPCommandBars* GetCommandBars() const;
    void EnableDependentOptions();

    CXTPCustomizeSheet* m_pSheet;
};
