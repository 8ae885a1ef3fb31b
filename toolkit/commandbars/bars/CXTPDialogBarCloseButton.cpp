/*
 * Draws the caption's close button: the paint manager's button face for the enabled, selected and
 * pressed state, then the Marlett cross centred in the button's rectangle.
 */
#include "CXTPDialogBarCloseButton.h"

#include "CXTObjectSelector.h"
#include "CXTPCommandBar.h"
#include "CXTPPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPDialogBarCloseButton, CXTPToolBarCloseButton)

void CXTPDialogBarCloseButton::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    const CRect rc = GetRect();
    pPaintManager->DrawRectangle(pDC, rc, GetEnabled(), GetSelected(), GetPressed(), FALSE, FALSE,
                                 GetParent() ? GetParent()->GetPosition() : xtpBarTop);
    // Eight points on a screen of 96 pixels per inch, whatever the DC's.
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    CFont font;
    // CreatePointFont takes tenths of a point and scales them by the DC's DPI, so dividing by nDpi
    // keeps the pixel size fixed. At 96 DPI this gives 80 (8 pt); at 192 DPI it gives 40, which is
    // still about 11 pixels. A DPI of zero or less, or a failed font, leaves only the face drawn.
    if (nDpi <= 0 || !font.CreatePointFont(80 * 96 / nDpi, L"Marlett", pDC))
        return;
    CXTObjectSelector selector(pDC, &font);
    pDC->SetBkMode(TRANSPARENT);
    CRect rcGlyph = rc;
    pDC->DrawText(L"r", 1, &rcGlyph, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}
