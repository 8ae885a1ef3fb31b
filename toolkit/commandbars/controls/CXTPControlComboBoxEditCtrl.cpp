/*
 * Closes this box's list when the edit window gets WM_XTP_AUTOCOMPLETE_SHOWN, so the completion
 * suggestions and the drop-down list never show together.
 */
#include "CXTPControlComboBoxEditCtrl.h"

#include "CXTPAutoCompleteHook.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"

BEGIN_MESSAGE_MAP(CXTPControlComboBoxEditCtrl, CXTPBoxEditCtrl)
    ON_MESSAGE(WM_XTP_AUTOCOMPLETE_SHOWN, OnAutoCompleteShown)
END_MESSAGE_MAP()

LRESULT CXTPControlComboBoxEditCtrl::OnAutoCompleteShown(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    auto* pCombo = static_cast<CXTPControlComboBox*>(m_pBox);
    if (pCombo != nullptr && pCombo->IsListShown())
        pCombo->GetListBox()->SetTrackingMode(xtpTrackingOff);
    return 0;
}
