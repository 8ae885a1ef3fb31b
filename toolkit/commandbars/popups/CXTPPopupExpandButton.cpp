/*
 * Marks the expand item to skip focus and stay unmovable. Execute expands the parent popup when
 * that parent is a popup bar, and Draw paints the expand-menu glyph.
 */
#include "CXTPPopupExpandButton.h"

#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"

CXTPPopupExpandButton::CXTPPopupExpandButton()
{
    SetFlags(xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable | xtpFlagShowPopupBarTip);
}

void CXTPPopupExpandButton::Execute()
{
    if (auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, m_pParent))
        pPopup->ExpandBar();
}

void CXTPPopupExpandButton::Draw(CDC* pDC)
{
    GetPaintManager()->DrawSpecialControl(pDC, xtpButtonExpandMenu, this, m_pParent, TRUE, nullptr);
}
