// The popup bar's persisted settings: its tear-off, borders, shadow and gripper.
#include "CXTPPopupBar.h"

#include "CXTPPropExchange.h"
#include "PropExchangeHelpers.h"

void CXTPPopupBar::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPCommandBar::DoPropExchange(pPX);
    PX_Bool(pPX, L"TearOffPopup", m_bTearOffPopup, FALSE);
    PX_String(pPX, L"TearOffCaption", m_strTearOffCaption, L"");
    // The tear-off id goes through an int because PX_Int exchanges int.
    int nTearOffID = static_cast<int>(m_nTearOffID);
    PX_Int(pPX, L"TearOffId", nTearOffID, 0);
    m_nTearOffID = static_cast<UINT>(nTearOffID);
    PX_Int(pPX, L"TearOffWidth", m_nTearOffWidth, 0);
    // Borders and shadow are exchanged from schema 4 on, the double gripper from schema 9; older
    // data leaves these members unchanged.
    if (pPX->m_nSchema > 3) {
        PX_Rect(pPX, L"Borders", m_rcToolBarBorders, CRect(2, 4, 2, 4));
        PX_Bool(pPX, L"ShowShadow", m_bShadow, TRUE);
    }
    if (pPX->m_nSchema > 8)
        PX_Bool(pPX, L"DoubleGripper", m_bDoubleGripper, FALSE);
}
