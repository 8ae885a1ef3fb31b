// Theme 2's drawing of bars and their parts: gradient backgrounds with cut
// corners and a shadow line, dotted grippers, etched separators, the expand
// button, the expander of collapsed menus, the tear-off strip, the size grip
// and the expander's image.
#include "CXTPTheme2PaintManager.h"

#include <algorithm>

#include "CXTGradientFiller.h"
#include "CXTObjectSelector.h"
#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPenSelector.h"
#include "PixelHelpers.h"

namespace {

// The expander's shading, one line per column x, entries for y = 0 to 15;
// 255 is transparent, 0 the second colour of the gradient, higher values
// approach its first colour.
constexpr BYTE kExpanderIntensity[16][16] = {
    {255, 255, 255, 255, 252, 234, 198, 180, 180, 180, 198, 252, 255, 255, 255, 255},
    {255, 255, 255, 234, 234, 234, 234, 198, 180, 144, 126, 126, 198, 255, 255, 255},
    {255, 255, 234, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 144, 255, 255},
    {255, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 54, 126, 255},
    {234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 90, 54, 36, 234},
    {234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 72, 54, 36, 90},
    {234, 234, 234, 234, 234, 234, 198, 180, 144, 144, 126, 108, 72, 36, 18, 36},
    {198, 234, 234, 234, 198, 198, 198, 180, 144, 126, 126, 72, 54, 36, 18, 18},
    {198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 72, 54, 18, 18, 0},
    {198, 180, 180, 180, 180, 180, 144, 126, 126, 108, 90, 54, 36, 18, 0, 0},
    {198, 144, 144, 144, 144, 144, 126, 126, 108, 108, 72, 54, 36, 18, 0, 54},
    {252, 144, 126, 126, 126, 126, 108, 108, 90, 90, 54, 36, 18, 0, 0, 180},
    {255, 198, 108, 108, 108, 108, 90, 90, 90, 72, 54, 36, 18, 0, 72, 255},
    {255, 255, 180, 108, 90, 90, 90, 72, 72, 54, 36, 18, 0, 54, 255, 255},
    {255, 255, 255, 198, 90, 72, 72, 72, 54, 36, 36, 18, 108, 255, 255, 255},
    {255, 255, 255, 255, 252, 180, 108, 72, 54, 90, 126, 234, 255, 255, 255, 255},
};

// Written into the bitmap wherever the table holds 255 and passed to the image list as its mask
// colour, so those pixels come out transparent.
constexpr COLORREF kExpanderMask = RGB(0, 255, 0);

// The first control of a bar that lays out a row, or null.
CXTPControl* FirstRowControl(CXTPCommandBar* pBar)
{
    CXTPControls* pControls = pBar->GetControls();
    // A negative index from GetNext means there is no such control, and the caller then keeps its
    // default body rectangle.
    const int nIndex = pControls->GetNext(-1, 1, FALSE, TRUE, TRUE);
    return nIndex >= 0 ? pControls->GetAt(nIndex) : nullptr;
}

// The bar's parent window (its dock bar) in the bar's client co-ordinates, or
// null when the bar has none.
CWnd* ParentRect(CXTPCommandBar* pBar, CRect& rcParent)
{
    // A bar without a window handle never asks for a parent, so a bar not yet created paints as if
    // it were undocked.
    CWnd* pParent = pBar->GetSafeHwnd() != nullptr ? pBar->GetParent() : nullptr;
    if (pParent == nullptr)
        return nullptr;
    // Mapped into the bar's client co-ordinates, the dock bar's rectangle usually starts at a
    // negative offset. Using it as the gradient's extent lines the bar's backdrop up with the
    // gradient painted on the dock bar itself.
    pParent->GetWindowRect(&rcParent);
    pBar->ScreenToClient(&rcParent);
    return pParent;
}

} // namespace

// The background depends on the position. Docked bars draw the dock gradient behind them, then a
// toolbar gradient with the corners clipped away, then a shadow line. Menu bars, popups and
// floating bars that pass TestBarFlags each have their own branch, and every other case goes to
// theme 1.
void CXTPTheme2PaintManager::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    const CRect rc = GetBarClientRect(pDC, pBar);
    const int nPosition = pBar->GetPosition();
    const CXTGradientFiller& filler = CXTGradientFiller::Instance();
    // Two nested one-pixel frames in colour 43, then one pixel just inside each inner corner to
    // round the frame off.
    auto drawFloatingFrame = [&] {
        CRect rcInner = rc;
        Draw3dRect(pDC, rcInner, 43, 43);
        rcInner.DeflateRect(1, 1);
        Draw3dRect(pDC, rcInner, 43, 43);
        const COLORREF clr = GetColor(43);
        for (const CPoint& pt : {CPoint(2, 2), CPoint(rcInner.right - 2, 2), CPoint(2, rcInner.bottom - 2),
                                 CPoint(rcInner.right - 2, rcInner.bottom - 2)})
            pDC->SetPixel(pt, clr);
    };

    // Menu bars get only the dock gradient over their own rectangle, with no toolbar gradient or
    // shadow, and return before the position switch.
    if (pBar->GetType() == xtpBarTypeMenuBar) {
        FillDockGradient(pDC, rc, rc);
        if (nPosition == xtpBarFloating)
            drawFloatingFrame();
        return;
    }

    CRect rcParent;
    switch (nPosition) {
    case xtpBarTop:
    case xtpBarBottom: {
        // The button-face fill covers the whole bar first, so something lies under the cut corners
        // even when there is no parent to take the dock gradient from.
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        if (ParentRect(pBar, rcParent) != nullptr) {
            FillDockGradient(pDC, rcParent, rc);
            // Excluding the left three columns and the corner pixels keeps the toolbar gradient
            // off them, so the dock gradient shows through and the bar looks cut at its corners.
            // SelectClipRgn(nullptr) at the end of the case drops these exclusions.
            pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 3, rc.bottom);
            ExcludeCornerPixels(pDC, rc.left + 3, rc.top + 1, rc.right, rc.bottom - 1);
        }
        // The gradient starts one pixel down and covers only the first row. Example: a bar 26 high
        // whose first row ends at 22 gives rcBody.bottom 23 and nRest = 26 − 23 − 1 = 2, so rows
        // 23 and 24 take the gradient's end colour and row 25 is left for the shadow.
        CRect rcBody(rc.left, rc.top + 1, rc.right, rc.bottom);
        if (CXTPControl* pFirst = FirstRowControl(pBar))
            rcBody.bottom = pFirst->GetRowRect().bottom + 1;
        filler.FillGradientPair(pDC, rcBody, m_grcToolBar, FALSE);
        const int nRest = rc.bottom - rcBody.bottom - 1;
        if (nRest > 0)
            pDC->FillSolidRect(rcBody.left, rcBody.bottom, rcBody.Width(), nRest, m_grcToolBar.clrEnd);
        // The shadow lies on the bottom row, starting 5 pixels in and ending 2 pixels short of the
        // right edge.
        pDC->FillSolidRect(rc.left + 5, rc.bottom - 1, rc.Width() - 7, 1, m_clrToolBarShadow);
        pDC->SelectClipRgn(nullptr);
        break;
    }
    case xtpBarLeft:
    case xtpBarRight: {
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
        if (CWnd* pParent = ParentRect(pBar, rcParent)) {
            // A dock bar that IsRightDockBar accepts is filled with the dock gradient's end colour
            // instead of the gradient.
            if (IsRightDockBar(pParent))
                pDC->FillSolidRect(&rc, m_grcDockBar.clrEnd);
            else
                FillDockGradient(pDC, rcParent, rc);
            // The same cut corners turned on their side: the top three rows and the corner pixels
            // are kept out of the vertical gradient.
            pDC->ExcludeClipRect(rc.left, rc.top, rc.right, rc.top + 3);
            ExcludeCornerPixels(pDC, rc.left + 1, rc.top + 3, rc.right - 1, rc.bottom);
        }
        // Only the width of the first column of controls gets the gradient. Unlike horizontal
        // bars, nothing repaints the strip beyond it, so the face or dock fill shows there.
        CRect rcBody(rc.left + 1, rc.top, rc.right, rc.bottom);
        if (CXTPControl* pFirst = FirstRowControl(pBar))
            rcBody.right = pFirst->GetRowRect().right + 1;
        filler.FillGradientPair(pDC, rcBody, m_grcToolBar, TRUE);
        // The shadow is the rightmost column, running from 5 pixels below the top to 2 pixels
        // above the bottom.
        pDC->FillSolidRect(rc.right - 1, rc.top + 5, 1, rc.Height() - 7, m_clrToolBarShadow);
        pDC->SelectClipRgn(nullptr);
        break;
    }
    case xtpBarPopup:
        Rectangle(pDC, rc, 41, 43);
        // Only bars of popup type get the icon column; other bars in the popup position get just
        // the frame and the join.
        if (pBar->GetType() == xtpBarTypePopup)
            FillPopupIconArea(pDC, 1, 2, GetPopupIconColumnWidth(pBar), rc.bottom - 4, FALSE);
        FillPopupJoin(pDC, pBar, 41);
        break;
    case xtpBarFloating:
        // Floating bars that fail TestBarFlags fall through to theme 1's drawing.
        if (TestBarFlags(pBar)) {
            pDC->FillSolidRect(&rc, GetColor(30));
            drawFloatingFrame();
            // The caption height is the small caption font's line height, but at least 15; the
            // body starts two pixels below the caption.
            int h = 15;
            {
                CXTObjectSelector font(pDC, &m_fontSmCaption);
                h = std::max<int>(pDC->GetTextExtent(L" ", 1).cy, 15);
            }
            CRect rcBody(rc.left + 3, rc.top + 1 + h + 2, rc.right - 3, rc.bottom - 3);
            CXTPControls* pControls = pBar->GetControls();
            for (int i = 0; i < pControls->GetCount(); ++i) {
                CXTPControl* pControl = pControls->GetAt(i);
                // A visible, wrapping control lying below the current body top starts a new row.
                // The band above that row gets its own gradient and the body top moves down, so
                // each row has a full gradient; the last band is filled after the loop.
                if (!pControl->GetWrap() || !pControl->IsVisible() || pControl->GetRect().top <= rcBody.top)
                    continue;
                const int nRowTop = pControl->GetRowRect().top;
                filler.FillGradientPair(pDC, CRect(rcBody.left, rcBody.top, rcBody.right, nRowTop), m_grcToolBar,
                                        FALSE);
                rcBody.top = nRowTop;
            }
            filler.FillGradientPair(pDC, rcBody, m_grcToolBar, FALSE);
            drawFloatingFrame();
            break;
        }
        [[fallthrough]];
    default:
        CXTPTheme1PaintManager::FillCommandBar(pDC, pBar);
        break;
    }
}

// With bDraw false or no DC, this returns the space to reserve: 6 wide on horizontal bars, 9 tall
// on vertical ones, or the caption size on floating bars. Once it paints, docked bars return zero.
CSize CXTPTheme2PaintManager::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawFloatingGripper(pDC, pBar, bDraw);
    const CRect rcBar = GetBarClientRect(pDC, pBar);
    const BOOL bPaint = pDC != nullptr && bDraw;
    const COLORREF clrLight = GetColor(COLOR_BTNHIGHLIGHT);
    const COLORREF clrDark = GetColor(38);
    switch (pBar->GetPosition()) {
    case xtpBarTop:
    case xtpBarBottom:
        if (!bPaint)
            return CSize(6, 0);
        // Dots sit every 4 pixels, each a 2×2 dark square with a highlight square one pixel right
        // of and below it. Example: a bar 22 high keeps y − 3 < 14, so y takes 8, 12 and 16 and
        // three dots are drawn.
        for (int y = 8; y - 3 < rcBar.Height() - 8; y += 4) {
            pDC->FillSolidRect(6, y - 2, 2, 2, clrLight);
            pDC->FillSolidRect(5, y - 3, 2, 2, clrDark);
        }
        return CSize(0, 0);
    case xtpBarLeft:
    case xtpBarRight:
        if (!bPaint)
            return CSize(0, 9);
        for (int x = 8; x - 3 < rcBar.Width() - 8; x += 4) {
            pDC->FillSolidRect(x - 2, 7, 2, 2, clrLight);
            pDC->FillSolidRect(x - 3, 6, 2, 2, clrDark);
        }
        return CSize(0, 0);
    case xtpBarFloating: {
        CXTObjectSelector font(pDC, &m_fontSmCaption);
        const int nHeight = pDC->GetTextExtent(L" ", 1).cy;
        // The strip's bottom is 18 when the caption font is under 15 pixels high, otherwise the
        // font height plus 3. With the top at 3, the strip is 15 pixels or the font's height tall.
        const CRect rcStrip(3, 3, rcBar.right - 3, nHeight < 15 ? 18 : nHeight + 3);
        if (bPaint) {
            pDC->FillSolidRect(&rcStrip, m_clrFloatingCaption);
            pDC->SetTextColor(clrLight);
            pDC->SetBkMode(TRANSPARENT);
            // The title stops two strip heights short of the strip's right end and is centred
            // vertically on a single line.
            CRect rcText(5, 3, rcStrip.right - 2 * rcStrip.Height(), rcStrip.bottom);
            pDC->DrawText(pBar->GetTitle(), &rcText, DT_SINGLELINE | DT_VCENTER);
        }
        return rcStrip.Size();
    }
    default:
        return CSize(0, 0);
    }
}

CSize CXTPTheme2PaintManager::DrawFloatingGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // The band is the text height plus 6, but never under 25; the width of 8 is returned whether
    // or not anything is drawn.
    const int h = std::max<int>(m_nTextHeight + 6, 25);
    if (pDC != nullptr && bDraw) {
        CRect rc = GetBarClientRect(pDC, pBar);
        rc.DeflateRect(3, 3);
        rc.bottom = rc.top + h;
        CXTGradientFiller::Instance().FillGradientPair(pDC, rc, m_grcToolBar, FALSE);
        // Dots run down the band in 4-pixel steps, each highlight one pixel below its dark square,
        // and stop 5 pixels before the band's end.
        for (int y = rc.top + 4; y < rc.bottom - 5; y += 4) {
            pDC->FillSolidRect(6, y + 1, 2, 2, GetColor(COLOR_BTNHIGHLIGHT));
            pDC->FillSolidRect(5, y, 2, 2, GetColor(38));
        }
    }
    return CSize(8, h);
}

CSize CXTPTheme2PaintManager::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                      BOOL bDraw)
{
    const int nPosition = pBar->GetPosition();
    // Measuring, or a call without a control, reports 6 pixels on floating bars and defers to
    // theme 1 everywhere else.
    if (!bDraw || pControl == nullptr)
        return nPosition == xtpBarFloating ? CSize(6, 0)
                                           : CXTPTheme1PaintManager::DrawCommandBarSeparator(pDC, pBar, pControl, FALSE);
    const CRect rc = pControl->GetRect();
    const CRect rcRow = pControl->GetRowRect();
    const BOOL bWrap = pControl->GetWrap();
    // A dark line and, one pixel right or below, its highlight.
    auto etch = [&](CPoint ptFrom, CPoint ptTo, CPoint ptLightFrom, CPoint ptLightTo, BOOL bLight) {
        Line(pDC, ptFrom, ptTo, 39);
        if (bLight)
            Line(pDC, ptLightFrom, ptLightTo, COLOR_BTNHIGHLIGHT);
    };
    switch (nPosition) {
    case xtpBarTop:
    case xtpBarBottom:
    case xtpBarFloating:
        // A non-wrapping control gets a vertical etch 4 pixels to its left, inset 4 from the row's
        // top and bottom, with no highlight when m_bTheme4 is set. A wrapping control gets a
        // horizontal etch 4 pixels above its row on docked bars, and nothing at all on floating
        // bars.
        if (!bWrap)
            etch(CPoint(rc.left - 4, rcRow.top + 4), CPoint(rc.left - 4, rcRow.bottom - 4),
                 CPoint(rc.left - 3, rcRow.top + 5), CPoint(rc.left - 3, rcRow.bottom - 3), !m_bTheme4);
        else if (nPosition != xtpBarFloating)
            etch(CPoint(rcRow.left + 4, rcRow.top - 4), CPoint(rcRow.right, rcRow.top - 4),
                 CPoint(rcRow.left + 5, rcRow.top - 3), CPoint(rcRow.right, rcRow.top - 3), TRUE);
        break;
    case xtpBarLeft:
    case xtpBarRight:
        // On vertical bars the roles turn: a horizontal etch above a non-wrapping control, and a
        // vertical etch 2 pixels right of the row for a wrapping one.
        if (!bWrap)
            etch(CPoint(rcRow.left + 4, rc.top - 4), CPoint(rcRow.right - 4, rc.top - 4),
                 CPoint(rcRow.left + 5, rc.top - 3), CPoint(rcRow.right - 3, rc.top - 3), !m_bTheme4);
        else
            etch(CPoint(rcRow.right + 2, rcRow.top + 4), CPoint(rcRow.right + 2, rcRow.bottom),
                 CPoint(rcRow.right + 3, rcRow.top + 5), CPoint(rcRow.right + 3, rcRow.bottom), TRUE);
        break;
    default:
        return CXTPTheme1PaintManager::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    }
    // Drawing reports no size.
    return CSize(0, 0);
}

// Horizontal buttons get a centred 5-pixel bar 10 pixels above the bottom, over a small downward
// triangle; hidden controls add two small right-pointing triangles near the top-left. The vertical
// form turns this a quarter, with the hidden marks pointing down.
void CXTPTheme2PaintManager::DrawExpandButtonGlyph(CDC* pDC, BOOL bVertical, int left, int top, int right,
                                                   int bottom, BOOL bHidden, COLORREF clr)
{
    CXTPenSelector pen(pDC, clr);
    if (!bVertical) {
        const int c = left + (right - left) / 2;
        Line(pDC, CPoint(c - 2, bottom - 10), CPoint(c + 3, bottom - 10));
        Triangle(pDC, CPoint(c - 2, bottom - 7), CPoint(c + 2, bottom - 7), CPoint(c, bottom - 5), clr);
        if (bHidden) {
            Triangle(pDC, CPoint(left + 3, top + 5), CPoint(left + 4, top + 6), CPoint(left + 3, top + 7), clr);
            Triangle(pDC, CPoint(left + 7, top + 5), CPoint(left + 8, top + 6), CPoint(left + 7, top + 7), clr);
        }
    } else {
        const int m = (top + bottom) / 2;
        Line(pDC, CPoint(right - 10, m - 2), CPoint(right - 10, m + 3));
        Triangle(pDC, CPoint(right - 5, m), CPoint(right - 7, m - 2), CPoint(right - 7, m + 2), clr);
        if (bHidden) {
            Triangle(pDC, CPoint(left + 5, top + 3), CPoint(left + 6, top + 4), CPoint(left + 7, top + 3), clr);
            Triangle(pDC, CPoint(left + 5, top + 7), CPoint(left + 6, top + 8), CPoint(left + 7, top + 7), clr);
        }
    }
}

CSize CXTPTheme2PaintManager::DrawSpecialControl(CDC* pDC, int nKind, CXTPControl* pControl, CXTPCommandBar* pBar,
                                                 BOOL bDraw, LPVOID lpParam)
{
    if (nKind == xtpButtonExpandToolbar) {
        const int nPosition = pBar->GetPosition();
        // Popup bars count as vertical here, just like left and right docks.
        const BOOL bVert = nPosition == xtpBarLeft || nPosition == xtpBarRight || nPosition == xtpBarPopup;
        if (!bDraw) {
            // In the measuring pass lpParam points to the bar's size. In the drawing pass it is
            // only a flag, where non-null means some controls are hidden.
            const CSize szBar = *static_cast<const CSize*>(lpParam);
            // The button takes the last 12 pixels along the bar. Example: a horizontal bar sized
            // 200×26 gives (188, 1, 200, 26).
            pControl->SetRect(bVert ? CRect(0, szBar.cy - 12, szBar.cx, szBar.cy)
                                    : CRect(szBar.cx - 12, 1, szBar.cx, szBar.cy));
            return CSize(0, 0);
        }
        const CRect rc = pControl->GetRect();
        if (bVert) {
            // Excluding two corner pixels and the edge between them gives the button the same cut
            // look as the bar; SelectClipRgn(nullptr) below lifts the exclusions.
            pDC->ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
            pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
            pDC->ExcludeClipRect(rc.left + 1, rc.top, rc.right - 1, rc.top + 1);
        } else {
            pDC->ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
            pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
            pDC->ExcludeClipRect(rc.left, rc.top + 1, rc.left + 1, rc.bottom - 1);
        }
        // An open popup takes precedence over selection. Each state uses a scheme gradient when
        // m_bSchemeColors is set and a solid colour otherwise; only a button in neither state uses
        // the expand-button gradient.
        const BOOL bOpen = pControl->GetPopuped();
        const BOOL bSelected = pControl->GetSelected();
        // Gradients run across the bar: top to bottom on horizontal bars.
        if (bOpen && m_bSchemeColors)
            GradientFill(pDC, rc, kPressedStart, kPressedEnd, bVert);
        else if (bOpen)
            pDC->FillSolidRect(&rc, GetColor(36));
        else if (bSelected && m_bSchemeColors)
            GradientFill(pDC, rc, kHotStart, kHotEnd, bVert);
        else if (bSelected)
            pDC->FillSolidRect(&rc, GetColor(31));
        else
            CXTGradientFiller::Instance().FillGradientPair(pDC, rc, m_grcExpandButton, bVert);
        // Colour 45 is used only for a selected button whose popup is not open; every other state
        // uses 46.
        const COLORREF clrGlyph = GetColor(!bOpen && bSelected ? 45 : 46);
        const BOOL bHidden = lpParam != nullptr;
        // A highlight copy shifted one pixel right and down is drawn first, then the glyph on top,
        // giving an embossed look.
        DrawExpandButtonGlyph(pDC, bVert, rc.left + 1, rc.top + 1, rc.right + 1, rc.bottom + 1, bHidden,
                              GetColor(COLOR_BTNHIGHLIGHT));
        DrawExpandButtonGlyph(pDC, bVert, rc.left, rc.top, rc.right, rc.bottom, bHidden, clrGlyph);
        pDC->SelectClipRgn(nullptr);
        return CSize(0, 0);
    }
    if (nKind == xtpButtonExpandMenu) {
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            const CRect rc = pControl->GetRect();
            const int c = (rc.left + rc.right) / 2;
            // The image is 16 wide, so c − 7 roughly centres it. Below it come two chevrons, each
            // two strokes thick, at offsets 5–6 and 9–10, drawn with whatever pen the DC already
            // holds.
            m_ilExpander.Draw(pDC, 0, CPoint(c - 7, rc.top + 1), ILD_NORMAL);
            for (int y : {rc.top + 5, rc.top + 6, rc.top + 9, rc.top + 10}) {
                pDC->MoveTo(c - 2, y);
                pDC->LineTo(c, y + 2);
                pDC->LineTo(c + 3, y - 1);
            }
        }
        // The menu expander is always 18 pixels tall, whether drawn or only measured.
        return CSize(0, 18);
    }
    return CXTPPaintManager::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, lpParam);
}

CSize CXTPTheme2PaintManager::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    if (!bDraw)
        return CSize(0, 9);
    // The strip is rebuilt from the gripper's width and height and moved to start at (1,1); after
    // the inset, a one-pixel colour-41 border remains.
    CRect rcStrip(1, 1, rcGripper.right + 1, rcGripper.bottom - rcGripper.top + 1);
    pDC->FillSolidRect(&rcStrip, GetColor(41));
    rcStrip.DeflateRect(1, 1);
    const int m = (rcStrip.left + rcStrip.right) / 2;
    // k is half the dotted span, capped at 32. Example: a gripper 100 wide at the origin gives
    // strip (2,2,100,9), m = 51 and k = 32, so 16 dots at x = 22 to 82. At 21 pixels wide or less,
    // k ≤ 0 and no dots are drawn.
    const int k = std::min(rcGripper.Width() / 2 - 10, 32);
    if (bSelected)
        Rectangle(pDC, rcStrip, 31, 32);
    else
        pDC->FillSolidRect(&rcStrip, m_clrTearOff);
    for (int x = m - k + 3; x - 3 < m + k; x += 4) {
        pDC->FillSolidRect(x - 2, 5, 2, 2, GetColor(COLOR_BTNHIGHLIGHT));
        pDC->FillSolidRect(x - 3, 4, 2, 2, GetColor(38));
    }
    return CSize(0, 9);
}

void CXTPTheme2PaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    // When the status bar theme is active, its part 3 covers the rightmost 18 pixels; otherwise
    // the grip is drawn as lines.
    if (m_themeStatusBar.IsAppThemed()) {
        const CRect rc(rcClient.right - 18, rcClient.top, rcClient.right, rcClient.bottom);
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), 3, 0, &rc, nullptr);
        return;
    }
    // Only the rectangle's width and height are used, so the lines are placed from the DC's
    // origin, not from rcClient's left and top.
    const int w = rcClient.Width();
    const int h = rcClient.Height();
    {
        CXTPenSelector pen(pDC, GetColor(COLOR_BTNSHADOW));
        // Three groups 5 pixels apart, each made of three adjacent 45° shadow lines from the
        // bottom edge to the right edge; one highlight line per group follows, 3 pixels further
        // in.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                Line(pDC, CPoint(w - 5 * i - k, h - 1), CPoint(w, h - 5 * i - 1 - k));
    }
    CXTPenSelector pen(pDC, GetColor(COLOR_BTNHIGHLIGHT));
    for (int i = 0; i < 3; ++i)
        Line(pDC, CPoint(w - 5 * i - 3, h - 1), CPoint(w, h - 5 * i - 4));
}

// Rebuilds the 16×16 expander image from kExpanderIntensity and the current m_grcExpander colours,
// so it must run again whenever those colours change.
void CXTPTheme2PaintManager::CreateExpanderImage()
{
    m_ilExpander.DeleteImageList();
    const COLORREF f = m_grcExpander.clrStart;
    const COLORREF s = m_grcExpander.clrEnd;
    // v = 0 gives the second colour and v = 255 the first. Example: first 200, second 100, v 126
    // gives 100 − (−12600 / 255) = 100 + 49 = 149, with integer division truncating.
    auto channel = [](int nFirst, int nSecond, int v) { return nSecond - (nSecond - nFirst) * v / 255; };

    CWindowDC dcScreen(CWnd::GetDesktopWindow());
    CDC dc;
    dc.CreateCompatibleDC(&dcScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dcScreen, 16, 16);
    CBitmap* pOld = dc.SelectObject(&bitmap);
    // i / 16 is the column x and i % 16 the row y, matching the table's one line per column.
    for (int i = 0; i < 256; ++i) {
        const int v = kExpanderIntensity[i / 16][i % 16];
        const COLORREF clr = v == 255 ? kExpanderMask
                                      : RGB(channel(GetRValue(f), GetRValue(s), v), channel(GetGValue(f), GetGValue(s), v),
                                            channel(GetBValue(f), GetBValue(s), v));
        dc.SetPixel(i / 16, i % 16, clr);
    }
    // The bitmap is deselected before the image list takes it, so the memory DC no longer holds it
    // when it is added.
    dc.SelectObject(pOld);
    m_ilExpander.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0);
    // Every pixel in the mask colour becomes transparent in the single image.
    m_ilExpander.Add(&bitmap, kExpanderMask);
}
