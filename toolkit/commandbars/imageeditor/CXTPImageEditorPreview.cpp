/*
 * Shows the image editor's picture at its real size on a control face, inside a two-step sunken
 * frame, in a subclassed static control. Init must run first: it stores the dialog whose canvas
 * holds the picture and the picture size. Each WM_PAINT draws through DrawPreview into an
 * offscreen DC. DrawPreview repaints from the canvas every time and keeps no copy of the picture.
 */
#include "CXTPImageEditorPreview.h"

#include "AlphaBitmaps.h"
#include "CPaintDC.h"
#include "CXTOffscreenDC.h"
#include "CXTPColorManager.h"
#include "CXTPImageEditorDialog.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorPreview, CStatic)

BEGIN_MESSAGE_MAP(CXTPImageEditorPreview, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CXTPImageEditorPreview::Init(CXTPImageEditorDialog* pDialog, UINT nID, int cxPicture, int cyPicture)
{
    // Stored before subclassing, so that a paint arriving during SubclassDlgItem can already find
    // the dialog and size.
    m_pDialog = pDialog;
    m_cxPicture = cxPicture;
    m_cyPicture = cyPicture;
    if (!SubclassDlgItem(nID, pDialog))
        return FALSE;
    // SWP_FRAMECHANGED makes the new edge style take effect now instead of at the next frame
    // change.
    ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    return TRUE;
}

CRect CXTPImageEditorPreview::PictureRect(const CRect& rc) const
{
    // The picture is centred vertically and set 10 pixels in from the left. For example, rc 0..40
    // high with a 16-pixel picture gives y = 0 + (40 - 16) / 2 = 12, so the rect is (10, 12, 26,
    // 28).
    const int y = rc.top + (rc.Height() - m_cyPicture) / 2;
    return CRect(rc.left + 10, y, rc.left + 10 + m_cxPicture, y + m_cyPicture);
}

void CXTPImageEditorPreview::DrawPreview(CDC* pDC, const CRect& rc) const
{
    CXTPColorManager* pColors = GetColorManager();
    const COLORREF clrFace = pColors->GetColor(COLOR_3DFACE);
    pDC->FillSolidRect(&rc, clrFace);
    const CRect rcPicture = PictureRect(rc);
    CRect rcFrame(rcPicture);
    // The frame lies 3 pixels outside the picture, and a second, darker frame lies 1 pixel beyond
    // that.
    rcFrame.InflateRect(3, 3);
    pDC->Draw3dRect(&rcFrame, RGB(255, 255, 255), pColors->GetColor(COLOR_3DSHADOW));
    rcFrame.InflateRect(1, 1);
    pDC->Draw3dRect(&rcFrame, clrFace, pColors->GetColor(COLOR_3DDKSHADOW));

    // With no dialog or no picture, only the face and frame are drawn.
    const CXTPImageEditorBitmap* pPicture = m_pDialog != nullptr ? m_pDialog->GetCanvas().GetPicture() : nullptr;
    if (pPicture == nullptr)
        return;
    if (pPicture->IsAlpha()) {
        // Blending wants premultiplied pixels; the picture keeps its own.
        if (HBITMAP hPremultiplied = AlphaBitmaps::CreateAlphaBitmapCopy(static_cast<HBITMAP>(*pPicture))) {
            AlphaBitmaps::DrawAlphaBitmap(pDC->GetSafeHdc(), hPremultiplied, rcPicture.left, rcPicture.top,
                                          rcPicture.Width(), rcPicture.Height());
            ::DeleteObject(hPremultiplied);
        }
        return;
    }
    // The opaque path copies the picture with its transparent colour replaced by the face colour,
    // so those pixels blend into the background.
    auto pShown = CXTPImageEditorBitmap::CopyPicture(pPicture, pPicture->Width(), pPicture->Height(), CPoint(0, 0),
                                                     CXTPImageEditorBitmap::kTransparent, clrFace);
    if (pShown == nullptr)
        return;
    CDC dcPicture;
    dcPicture.CreateCompatibleDC(pDC);
    // The previous object is selected back in before dcPicture is destroyed.
    HGDIOBJ hOld = ::SelectObject(dcPicture.GetSafeHdc(), static_cast<HBITMAP>(*pShown));
    ::BitBlt(pDC->GetSafeHdc(), rcPicture.left, rcPicture.top, rcPicture.Width(), rcPicture.Height(),
             dcPicture.GetSafeHdc(), 0, 0, SRCCOPY);
    ::SelectObject(dcPicture.GetSafeHdc(), hOld);
}

void CXTPImageEditorPreview::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rc;
    GetClientRect(&rc);
    // The offscreen DC covers the whole client rect, so DrawPreview fills every pixel and nothing
    // flickers.
    CXTOffscreenDC dc(&dcPaint, rc);
    DrawPreview(&dc, rc);
}
