/*
 * The caption title is a popup control that acts as plain text until the dialog bar hands it a
 * command bar. Without one, clicks and popup requests do nothing and only the text is drawn. With
 * one, it draws a button face, its text and a drop-down triangle.
 */
#include "CXTPDialogBarTitle.h"

#include "CXTPCommandBar.h"
#include "CXTPPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPDialogBarTitle, CXTPControlPopup)

CXTPDialogBarTitle::CXTPDialogBarTitle()
{
    SetType(xtpControlPopup);
    // The flags of the caption's controls (0x1E): skipped by the keyboard,
    // not updated at idle time, not customizable.
    SetFlags(0x1E);
}

void CXTPDialogBarTitle::OnClick(BOOL bKeyboard, CPoint point)
{
    // Without a command bar a click is dropped, so no empty popup opens.
    if (GetCommandBar() != nullptr)
        CXTPControlPopup::OnClick(bKeyboard, point);
}

BOOL CXTPDialogBarTitle::OnSetPopup(BOOL bPopup)
{
    // Only opening is refused without a command bar; closing always passes to the base.
    if (bPopup && GetCommandBar() == nullptr)
        return FALSE;
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPDialogBarTitle::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    const CRect rc = GetRect();
    const BOOL bPopup = GetCommandBar() != nullptr;
    COLORREF clrText = pPaintManager->GetColor(COLOR_BTNTEXT);
    if (bPopup) {
        pPaintManager->DrawRectangle(pDC, rc, GetEnabled(), GetSelected(), GetPressed(), FALSE, IsPopupOpen(),
                                     GetParent() ? GetParent()->GetPosition() : xtpBarTop);
        // After the face is drawn, the text uses whatever colour the DC then holds rather than the
        // plain button-text colour.
        clrText = pDC->GetTextColor();
    }
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    // 15 pixels are kept at the right for the triangle, which spans right-13 to right-5.
    CRect rcText(rc.left + 2, rc.top, rc.right - (bPopup ? 15 : 2), rc.bottom);
    const CString strCaption = GetCaption();
    pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER);
    if (bPopup) {
        const int nMiddle = (rc.top + rc.bottom) / 2;
        // A downward triangle 8 wide and 4 high, centred on the title's middle line at right-9.
        pPaintManager->Triangle(pDC, CPoint(rc.right - 13, nMiddle - 2), CPoint(rc.right - 5, nMiddle - 2),
                                CPoint(rc.right - 9, nMiddle + 2), clrText);
    }
}
