// The persisted keys of controls: the keys of every control, then those of
// buttons and of popups. Each kind runs its base's keys first.
#include "CXTPControl.h"

#include "CArchiveException.h"
#include "CXTPBarsExchangeParams.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControlButton.h"
#include "CXTPControlPopup.h"
#include "CXTPImageManager.h"
#include "CXTPPropExchangeSection.h"
#include "PropExchangeHelpers.h"

namespace {

// A document-template set: loaded always, stored when not empty or when the
// store keeps every value. A set that does not read in a stream leaves the
// rest of the stream unreadable.
void ExchangeDocTemplates(CXTPPropExchange* pPX, LPCTSTR pszName, CXTPControl::CDocTemplateMap& map)
{
    if (pPX->IsStoring() && pPX->CanOmitValues() && map.IsEmpty())
        return;
    if (!PX_Object(pPX, pszName, &map) && pPX->IsLoading() && !pPX->CanOmitValues())
        AfxThrowArchiveException(CArchiveException::genericException);
}

} // namespace

void CXTPControl::DoPropExchange(CXTPPropExchange* pPX)
{
    PX_Int(pPX, L"Type", m_controlType, xtpControlButton);
    if (pPX->IsLoading() && (m_controlType < xtpControlPlain || m_controlType > xtpControlLabel))
        AfxThrowArchiveException(CArchiveException::genericException);
    PX_Int(pPX, L"Id", m_nId, -1);
    PX_Int(pPX, L"IconId", m_nIconId, 0);
    PX_Bool(pPX, L"BeginGroup", m_bBeginGroup, FALSE);
    PX_Int(pPX, L"Tag", m_nTag, 0);
    PX_DWord(pPX, L"Flags", m_dwFlags, 0);
    PX_DWord(pPX, L"HideFlags", m_dwHideFlags, 0);
    PX_String(pPX, L"Caption", m_strCaption, L"");
    PX_String(pPX, L"ShortcutText", m_strShortcutText, L"");
    PX_String(pPX, L"TooltipText", m_strTooltipText, L"");
    PX_String(pPX, L"DescriptionText", m_strDescriptionText, L"");
    PX_String(pPX, L"Parameter", m_strParameter, L"");
    PX_Int(pPX, L"CustomIconId", m_nCustomIconId, 0);
    PX_String(pPX, L"CustomCaption", m_strCustomCaption, L"");
    if (pPX->m_nSchema > 1)
        PX_String(pPX, L"Category", m_strCategory, L"");
    if (m_nCustomIconId > 0) {
        const auto* pParams = static_cast<const CXTPBarsExchangeParams*>(pPX->m_pParameters);
        CXTPImageManager* pImages = pParams != nullptr && pParams->pCommandBars != nullptr
                                        ? pParams->pCommandBars->GetImageManager()
                                        : XTPImageManager();
        CXTPPropExchangeSection pSection(pPX->GetSection(L"CustomIcon"));
        pImages->ExchangeIconSet(static_cast<UINT>(m_nCustomIconId), pSection.get());
    }
    if (pPX->m_nSchema > 3) {
        ExchangeDocTemplates(pPX, L"DocTemplatesExcluded", m_mapDocTemplatesExcluded);
        ExchangeDocTemplates(pPX, L"DocTemplatesAssigned", m_mapDocTemplatesAssigned);
        PX_Bool(pPX, L"DefaultItem", m_bDefaultItem, FALSE);
    }
    if (pPX->m_nSchema > 6)
        PX_Bool(pPX, L"CloseSubMenuOnClick", m_bCloseSubMenuOnClick, TRUE);
    if (pPX->m_nSchema > 7)
        PX_Int(pPX, L"CustomStyle", m_buttonCustomStyle, 0);
}

void CXTPControlButton::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    PX_Int(pPX, L"Style", m_buttonStyle, 0);
}

void CXTPControlPopup::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    // The sub-bar is stored apart, by its id; a loaded popup finds it by that
    // id among the loaded bars.
    if (pPX->IsStoring()) {
        int nBarId = m_pCommandBar != nullptr ? m_pCommandBar->GetBarID() : 0;
        PX_Int(pPX, L"CommandBarId", nBarId, 0);
    } else {
        PX_Int(pPX, L"CommandBarId", m_nCommandBarId, 0);
    }
    if (pPX->m_nSchema > 4)
        PX_Int(pPX, L"Style", m_buttonStyle, 0);
}
