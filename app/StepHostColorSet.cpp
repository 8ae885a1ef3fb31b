/*
 * Paints the step host's tab header into a memory DC: a full rectangle in one colour, then a
 * lighter gradient inset by one pixel that leaves a one-pixel frame. When the manager has tabs,
 * the first tab's caption is drawn at a fixed offset.
 */
#include "StepHostColorSet.h"

#include "CXTGradientFiller.h"
#include "CXTMemDC.h"
#include "CXTPTabManager.h"
#include "ToolkitLookData.h"

void StepHostColorSet::PaintHeaderBackground(CDC* pDC, const CRect& rc, CXTPTabManager* pManager)
{
    if (rc.IsRectEmpty())
        return;
    CXTMemDC dc(pDC, rc);
    const CRect whole(0, 0, rc.Width(), rc.Height());
    const CXTGradientFiller& filler = CXTGradientFiller::Instance();
    filler.FillGradient(&dc, whole, 0x00FFFF, 0x00FFFF, FALSE);
    CRect inner = whole;
    inner.DeflateRect(1, 1);
    filler.FillGradient(&dc, inner, 0xFFFFFF, 0xEFFEFF, FALSE);
    // With no manager or no tabs, only the frame and gradient are drawn.
    if (pManager == nullptr || pManager->CountItems() == 0)
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(0xFF0000);
    CFont* pOldFont = dc.SelectObject(&ToolkitLookData().fontNormal);
    dc.TextOut(20, 4, pManager->ItemAtIndex(0)->ReadCaption());
    // The previous font is selected back before the memory DC goes.
    dc.SelectObject(pOldFont);
}
