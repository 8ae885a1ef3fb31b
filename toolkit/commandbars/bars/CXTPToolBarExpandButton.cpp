/*
 * The overflow button at the end of a toolbar. When placed, it checks whether any controls were
 * wrapped away for lack of room and draws a mark if so. Each time it opens, it builds a new popup,
 * taken from the site if the site supplies one or else a popup toolbar. The owner fills that popup
 * with the hidden controls and, when customizing is available or the option asks for it, an "Add
 * or Remove Buttons" submenu.
 */
#include "CXTPToolBarExpandButton.h"

#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPPopupToolBar.h"
#include "CXTPResourceManager.h"
#include "CXTPToolBar.h"
#include "CXTPControls.h"
#include "CXTPPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPToolBarExpandButton, CXTPControlPopup)

CXTPToolBarExpandButton::CXTPToolBarExpandButton()
{
    SetType(xtpControlButtonPopup);
    SetFlags(xtpFlagManualUpdate | xtpFlagNoMovable);

}

void CXTPToolBarExpandButton::SetRect(CRect rcControl)
{
    CXTPControl::SetRect(rcControl);
    // The mark is recomputed on every placement: it is set when any control of the bar is hidden
    // by wrapping and cleared otherwise, and it stays cleared when there is no parent.
    m_bHiddenControls = FALSE;
    CXTPCommandBar* pBar = GetParent();
    if (!pBar)
        return;
    CXTPControls* pControls = pBar->GetControls();
    for (int i = 0; i < pControls->GetCount(); i++) {
        if (pControls->GetAt(i)->GetHideFlags() & xtpHideWrap) {
            m_bHiddenControls = TRUE;
            break;
        }
    }
}

int CXTPToolBarExpandButton::GetKind() const
{
    const CXTPCommandBar* pBar = GetParent();
    // A floating bar draws a popup arrow; a docked bar, or one with no parent, draws the expand
    // glyph.
    return pBar && pBar->GetPosition() == xtpBarFloating ? xtpButtonPopupArrow : xtpButtonExpandToolbar;
}

CSize CXTPToolBarExpandButton::GetSize(CDC* /*pDC*/)
{
    // The bar places the button itself, after its controls are laid out.
    return CSize(0, 0);
}

void CXTPToolBarExpandButton::Draw(CDC* pDC)
{
    // The button passes itself as the last argument only while controls are hidden, and that is
    // what draws the mark.
    GetPaintManager()->DrawSpecialControl(pDC, GetKind(), this, GetParent(), TRUE,
                                          m_bHiddenControls ? this : nullptr);
}

BOOL CXTPToolBarExpandButton::OnSetPopup(BOOL bPopup)
{
    auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, m_pParent);
    CXTPCommandBars* pCommandBars = pBar ? pBar->GetCommandBars() : nullptr;
    // Closing the popup, or having no owner, goes to the base unchanged.
    if (!bPopup || !pCommandBars)
        return CXTPControlPopup::OnSetPopup(bPopup);

    // The previous popup is dropped so that each opening starts from an empty one.
    SetCommandBar(nullptr);
    CXTPPopupBar* pPopup = nullptr;
    XTP_COMMANDBARS_CREATEBAR cs{nullptr, FALSE, TRUE, FALSE, FALSE, nullptr, 0};
    CWnd* pSite = pBar->GetSite();
    // The site may build the popup: its reply must be nonzero and its bar a popup bar, otherwise a
    // default popup toolbar is made.
    if (pSite && pSite->GetSafeHwnd() &&
        pSite->SendMessage(WM_CMDBARS_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&cs)) != 0)
        pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, cs.pCommandBar);
    if (!pPopup)
        pPopup = CXTPPopupToolBar::CreatePopupToolBar(pCommandBars);
    pCommandBars->FillOverflowHiddenControls(pBar, pPopup);
    // The submenu starts a new group only when hidden controls come before it.
    if (pCommandBars->GetCommandBarsOptions()->bShowExpandButtonAlways || pCommandBars->IsCustomizeAvail()) {
        CXTPControls* pControls = pPopup->GetControls();
        auto* pAddRemove = static_cast<CXTPControlPopup*>(pControls->Add(xtpControlPopup, 0));
        CString strCaption;
        GetResourceManager()->FetchString(strCaption, XTP_IDS_ADDORREMOVE);
        pAddRemove->SetCaption(strCaption);
        pAddRemove->SetBeginGroup(pControls->GetCount() > 1);
        auto* pAddRemovePopup = static_cast<CXTPPopupBar*>(pAddRemove->GetCommandBar());
        pAddRemovePopup->SetDoubleGripper(TRUE);
        pCommandBars->FillOverflowCustomize(pBar, pAddRemovePopup);
    }
    SetCommandBar(pPopup);
    pPopup->InternalRelease();
    const BOOL bResult = CXTPControlPopup::OnSetPopup(TRUE);
    RedrawParent();
    return bResult;
}
