/*
 * Draws a colour cell of the button editor and reports clicks on it. SetColor and SetSelected
 * store their state and repaint the cell. OnPaint draws the cell through DrawPicker, and a left
 * click sends NM_CLICK with the control id to the parent.
 */
#include "CXTPImageEditorPicker.h"

#include "CPaintDC.h"
#include "CXTOffscreenDC.h"
#include "CXTPColorManager.h"
#include "CXTPImageEditorBitmap.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorPicker, CStatic)

BEGIN_MESSAGE_MAP(CXTPImageEditorPicker, CStatic)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CXTPImageEditorPicker::SetColor(COLORREF clr)
{
    m_clr = clr;
    // SetColor may be called before the window exists, so the repaint only happens when there is a
    // window.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPImageEditorPicker::SetSelected(BOOL bSelected)
{
    m_bSelected = bSelected;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CXTPImageEditorPicker::DrawPicker(CDC* pDC, const CRect& rc) const
{
    // The transparent colour shows as a white square with light grey top-left and bottom-right
    // quadrants.
    if (m_clr == CXTPImageEditorBitmap::kTransparent) {
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        const CPoint ptCentre = rc.CenterPoint();
        pDC->FillSolidRect(CRect(rc.TopLeft(), ptCentre), RGB(235, 235, 235));
        pDC->FillSolidRect(CRect(ptCentre, rc.BottomRight()), RGB(235, 235, 235));
    } else {
        pDC->FillSolidRect(&rc, m_clr);
    }
    // A selected cell gets a 3-pixel frame of black, white and black. Any other cell gets a
    // 1-pixel dark shadow frame.
    if (m_bSelected) {
        CRect rcFrame(rc);
        pDC->Draw3dRect(&rcFrame, RGB(0, 0, 0), RGB(0, 0, 0));
        rcFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcFrame, RGB(255, 255, 255), RGB(255, 255, 255));
        rcFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcFrame, RGB(0, 0, 0), RGB(0, 0, 0));
    } else {
        const COLORREF clrFrame = GetColorManager()->GetColor(COLOR_3DDKSHADOW);
        pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    }
}

void CXTPImageEditorPicker::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rc;
    GetClientRect(&rc);
    CXTOffscreenDC dc(&dcPaint, rc);
    DrawPicker(&dc, rc);
}

void CXTPImageEditorPicker::OnLButtonDown(UINT, CPoint)
{
    NMHDR hdr{};
    hdr.hwndFrom = m_hWnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hdr.code = NM_CLICK;
    // SendMessage runs the handler before it returns, so hdr on the stack is still valid while the
    // parent reads it.
    GetParent()->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}
