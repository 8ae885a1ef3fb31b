/*
 * A zero-size button, drawn with the MDI close glyph in a floating toolbar's caption, that hides
 * its bar when executed.
 */
#include "CXTPToolBarCloseButton.h"

#include "CXTPPaintManager.h"
#include "CXTPToolBar.h"

IMPLEMENT_DYNCREATE(CXTPToolBarCloseButton, CXTPControlButton)

CXTPToolBarCloseButton::CXTPToolBarCloseButton()
{
    SetType(xtpControlButton);
    SetFlags(xtpFlagSkipFocus | xtpFlagManualUpdate | xtpFlagNoMovable);
}

void CXTPToolBarCloseButton::Execute()
{
    // On a toolbar parent this runs the full SetVisible, so the owner's layout and site are told
    // as for any other hiding.
    if (CXTPCommandBar* pBar = GetParent())
        pBar->SetVisible(FALSE);
}

CSize CXTPToolBarCloseButton::GetSize(CDC* /*pDC*/)
{
    // The bar places the button itself, in its caption.
    return CSize(0, 0);
}

void CXTPToolBarCloseButton::Draw(CDC* pDC)
{
    GetPaintManager()->DrawSpecialControl(pDC, xtpButtonMDIClose, this, GetParent(), TRUE, nullptr);
}
