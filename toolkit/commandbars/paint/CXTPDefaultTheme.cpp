/*
 * Draws command bars in the classic raised-and-sunken style built from system colors: bar
 * backgrounds, button frames, icons by state, menu rows with check and image gutters, edit and
 * combo boxes with labels, grippers and separators. Most drawing methods take bDraw; with it false
 * they only measure and return a size, and with it true they paint. The measure and paint paths
 * share the same size arithmetic, so the painted layout matches the measured one. Box controls run
 * in two steps: MeasureBoxControl writes the label width into the edit or combo control, then
 * DrawBoxLabel paints that label and hands the rest of the rectangle to the box drawing. The icon
 * options, text height, fonts, full-row flag and menu text color are shared by all of them.
 */
#include "CXTPDefaultTheme.h"

#include <algorithm>

#include "CXTObjectSelector.h"
#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlEdit.h"
#include "CXTPImageManagerIcon.h"
#include "CXTPPopupBar.h"
#include "CXTPenSelector.h"
#include "FontHelpers.h"

namespace {

// True for the three control types that open a submenu; these get the arrow triangle, and the list
// box keeps them off the automatic image style.
BOOL IsPopupKind(int nType)
{
    return nType == xtpControlPopup || nType == xtpControlButtonPopup || nType == xtpControlSplitButtonPopup;
}

} // namespace

// With faded and shadowed icons off, DrawImage draws the plain icon at rest and the hot icon in
// place when hovered.
CXTPDefaultTheme::CXTPDefaultTheme()
{
    m_iconOptions.bUseFadedIcons = FALSE;
    m_iconOptions.bIconsWithShadow = FALSE;
}

int CXTPDefaultTheme::GetThemeValue()
{
    return 0;
}

// Every bar gets a face fill and a raised edge. Floating and popup bars also get an outer
// one-pixel 3D frame, and the raised edge then goes one pixel inside it.
void CXTPDefaultTheme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc = GetBarClientRect(pDC, pBar);
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    const int nPosition = pBar->GetPosition();
    if (nPosition == xtpBarFloating || nPosition == xtpBarPopup) {
        Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_3DDKSHADOW);
        rc.DeflateRect(1, 1);
    }
    DrawRaised(pDC, rc);
}

// Leaves the DC ready for the caption that follows: gray text when disabled, the menu text color
// on popup bars, button text elsewhere, and a transparent background.
void CXTPDefaultTheme::DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                                     BOOL bChecked, BOOL bPopuped, int nBarPosition)
{
    DrawButtonFrame(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, TRUE, nBarPosition);
    if (!bEnabled)
        pDC->SetTextColor(GetColor(COLOR_GRAYTEXT));
    else
        pDC->SetTextColor(GetColor(nBarPosition == xtpBarPopup ? m_nMenuTextColor : COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);
}

// bSelected and bPressed can hold 2 as a third state. A disabled button shows only a sunken frame,
// and only when checked or when bSelected is 2. A checked button at rest gets the dithered fill.
// Popped, pressed-2 or hovered-and-pressed buttons are sunken, hovered or pressed alone are
// raised, and any other button stays flat.
void CXTPDefaultTheme::DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                       BOOL bChecked, BOOL bPopuped, BOOL /*bToolBar*/, int /*nBarPosition*/)
{
    if (!bEnabled) {
        if (bChecked || bSelected == 2)
            DrawSunken(pDC, rc);
        return;
    }
    if (bChecked) {
        if (!bSelected && !bPressed) {
            // Alternate pixels of highlight and face, as the system shows a checked button.
            static const WORD kDither[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
            CBitmap bitmap;
            // CBitmap and CBrush own the handles and delete them at the end of the block; the
            // brush is selected out first so it is not deleted while in use.
            bitmap.Attach(::CreateBitmap(8, 8, 1, 1, kDither));
            CBrush brush;
            brush.Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap.GetSafeHandle())));
            // For this one-bit pattern the DC's text and background colors give the two pixel
            // colors, so both are set here and put back after the fill.
            const COLORREF clrOldBk = pDC->SetBkColor(GetColor(COLOR_BTNFACE));
            const COLORREF clrOldText = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
            CBrush* pOld = pDC->SelectObject(&brush);
            pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
            pDC->SelectObject(pOld);
            pDC->SetBkColor(clrOldBk);
            pDC->SetTextColor(clrOldText);
        }
        DrawSunken(pDC, rc);
    } else if (bPopuped || bPressed == 2 || (bSelected && bPressed)) {
        DrawSunken(pDC, rc);
    } else if (bSelected || bPressed) {
        DrawRaised(pDC, rc);
    }
}

// Does nothing for a null image. A disabled image uses its own disabled icon when it has one or
// when the options ask for one, creating a tinted icon from the face gradient if needed. Otherwise
// it is embossed: a highlight copy one pixel down-right, then a shadow copy in place. Checked or
// popped images skip the hover and press handling.
void CXTPDefaultTheme::DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                                 BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL /*bToolBar*/)
{
    if (pImage == nullptr)
        return;
    // The one-pixel offset serves both the emboss highlight and the pushed look of a pressed icon.
    const CPoint ptPushed(pt.x + 1, pt.y + 1);
    if (!bEnabled) {
        if (m_iconOptions.bUseDisabledIcons || pImage->HasDisabledIcon()) {
            if (m_iconOptions.bTintedDisabledIcons && !pImage->HasDisabledIcon())
                pImage->CreateDisabledIcon(m_faceGradient.clrStart, m_faceGradient.clrEnd);
            pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz.cx, sz.cy);
        } else {
            pImage->DrawComposed(pDC, ptPushed, pImage->GetIcon(), GetColor(COLOR_BTNHIGHLIGHT));
            pImage->DrawComposed(pDC, pt, pImage->GetIcon(), GetColor(COLOR_BTNSHADOW));
        }
        return;
    }
    if (bPopuped || bChecked) {
        pImage->Draw(pDC, pt, bPopuped && !bChecked ? pImage->GetIcon() : pImage->GetCheckedIcon(), sz.cx, sz.cy);
        return;
    }
    if (bPressed == 2 || (bSelected && bPressed)) {
        pImage->Draw(pDC, ptPushed, pImage->GetHotIcon(), sz.cx, sz.cy);
    } else if (bSelected || bPressed) {
        // A hover with a shadow icon draws the shadow one pixel down-right and the hot icon one
        // pixel up-left, so the icon seems lifted by two pixels.
        if (m_iconOptions.bIconsWithShadow && !pImage->GetShadowIcon().IsEmpty()) {
            pImage->Draw(pDC, ptPushed, pImage->GetShadowIcon(), sz.cx, sz.cy);
            pImage->Draw(pDC, CPoint(pt.x - 1, pt.y - 1), pImage->GetHotIcon(), sz.cx, sz.cy);
        } else {
            pImage->Draw(pDC, pt, pImage->GetHotIcon(), sz.cx, sz.cy);
        }
    } else {
        pImage->Draw(pDC, pt, m_iconOptions.bUseFadedIcons ? pImage->GetFadedIcon() : pImage->GetIcon(), sz.cx, sz.cy);
    }
}

// Measures or paints one popup-menu row. The measured width is caption plus shortcut plus gutters
// plus 40. For example, a 120-pixel caption, a 50-pixel shortcut and one 20-pixel gutter give 230.
// The row height is the taller of the text and the image plus 4.
CSize CXTPDefaultTheme::DrawControlPopupParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    CXTObjectSelector font(pDC, GetCommandBarFont(pBar, pControl->GetDefaultItem()));
    const int nType = pControl->GetType();
    CSize szImage = pBar->GetBarIconSize();
    const int nStyle = pControl->GetEffectiveStyle();
    const BOOL bImageStyle = nStyle == xtpButtonIcon || nStyle == xtpButtonIconAndCaption
                             || (nStyle == xtpButtonAutomatic && nType != xtpControlPopup);
    CXTPImageManagerIcon* pImage = bImageStyle ? pControl->GetImage(szImage.cx) : nullptr;
    // A non-square image keeps its aspect. A 16-pixel box with a 32×16 image gives cy = 16·16/32 =
    // 8. The width test avoids dividing by zero.
    if (pImage != nullptr && pImage->GetWidth() > 0)
        szImage.cy = szImage.cx * pImage->GetHeight() / pImage->GetWidth();
    // The gutter is square and at least the text height. With text height 17 and a 16-pixel icon,
    // g = max(17, 20) = 20.
    const int g = std::max<int>(m_nTextHeight, szImage.cx + 4);
    const int nRowHeight = std::max<int>(m_nTextHeight, szImage.cy + 4);
    // A double gutter: the check mark in the first, the image in the second.
    const auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    const BOOL bDoubleGutter = pPopupBar != nullptr && pPopupBar->IsDoubleGripper();
    const int nGutters = bDoubleGutter ? 2 * g : g;

    CString strCaption = pControl->GetDisplayCaption();
    UINT nFormat = DT_END_ELLIPSIS;
    // With keyboard cues hidden, the ampersands are removed and DT_NOPREFIX keeps any left from
    // turning into underlines.
    if (!pBar->IsKeyboardCuesVisible()) {
        StripMnemonics(strCaption);
        nFormat |= DT_NOPREFIX;
    }
    // Only plain buttons show a shortcut. Its extent is measured in both paths, because painting
    // also narrows the caption by it.
    const CString strShortcut = nType == xtpControlButton ? pControl->GetShortcutText() : CString();
    CRect rcShortcutExtent(0, 0, 0, 0);
    if (!strShortcut.IsEmpty())
        DrawControlCaptionText(pDC, strShortcut, rcShortcutExtent, DT_NOPREFIX, FALSE, FALSE, TRUE);

    if (!bDraw) {
        CRect rcCaption(0, 0, 0, 0);
        DrawControlCaptionText(pDC, strCaption, rcCaption, nFormat, FALSE, FALSE, TRUE);
        return CSize(rcCaption.Width() + rcShortcutExtent.Width() + nGutters + 40, nRowHeight);
    }

    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();

    if (pControl->GetCollapsed())
        pDC->FillSolidRect(&rc, GetColor(COLOR_3DLIGHT));
    // The check box is the first gutter; the image box is the second one when there are two.
    const CRect rcCheckBox(rc.left, rc.top + (rc.Height() - g) / 2, rc.left + g, rc.top + (rc.Height() - g) / 2 + g);
    // The second gutter starts one pixel past the first.
    const CRect rcImage = bDoubleGutter ? rcCheckBox + CPoint(g + 1, 0) : rcCheckBox;
    const CPoint ptCentre = rcCheckBox.CenterPoint();
    const CRect rcCheck(ptCentre.x - 10, ptCentre.y - 10, ptCentre.x + 10, ptCentre.y + 10);
    // A bar laid out right to left turns the check mark.
    const BOOL bRightToLeft = pBar->IsRTL();

    const COLORREF clrMenuText = GetColor(bEnabled ? m_nMenuTextColor : COLOR_GRAYTEXT);
    const COLORREF clrText = !bEnabled ? GetColor(COLOR_GRAYTEXT)
                                       : GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : m_nMenuTextColor);
    // With full-row selection the whole row is highlighted; otherwise the highlight starts one
    // pixel right of the image box and leaves the gutters in face color.
    if (m_bFullRowSelection && bSelected)
        pDC->FillSolidRect(&rc, GetColor(COLOR_HIGHLIGHT));
    if (!m_bFullRowSelection && bSelected)
        pDC->FillSolidRect(rcImage.right + 1, rc.top, rc.right - rcImage.right - 1, rc.Height(),
                           GetColor(COLOR_HIGHLIGHT));

    // DrawButtonFrame with bChecked set gives the check box the dithered, sunken look of a checked
    // button.
    if (!m_bFullRowSelection && bChecked)
        DrawButtonFrame(pDC, rcCheckBox, FALSE, FALSE, bEnabled, TRUE, FALSE, FALSE, xtpBarPopup);
    // With a double gutter the image is not the check's: the mark shows it.
    const BOOL bImageChecked = bChecked && !bDoubleGutter;
    if (pImage != nullptr) {
        if (!m_bFullRowSelection)
            DrawButtonFrame(pDC, rcImage, bSelected, FALSE, bEnabled, bImageChecked, FALSE, FALSE, xtpBarPopup);
        const CPoint pt(rcImage.left + (g - szImage.cx) / 2, rcImage.top + (g - szImage.cy) / 2);
        DrawImage(pDC, pt, szImage, pImage, bSelected, FALSE, bEnabled, bImageChecked, bPopuped, FALSE);
    }
    // The check mark is needed when no image shows the checked state, or when the double gutter
    // keeps the image unchecked.
    if (bChecked && (pImage == nullptr || bDoubleGutter)) {
        if (bRightToLeft)
            DrawCommandBarExtra(strCaption);
        DrawCheckMark(pDC, rcCheck, m_bFullRowSelection ? clrText : clrMenuText, bRightToLeft);
    }

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    // The submenu arrow is a triangle 6 pixels tall and 3 wide, 8 to 11 pixels from the right
    // edge.
    if (IsPopupKind(nType)) {
        const int y = rc.CenterPoint().y;
        Triangle(pDC, CPoint(rc.right - 11, y - 3), CPoint(rc.right - 11, y + 3), CPoint(rc.right - 8, y), clrText);
    }
    // A split popup has a divider 20 pixels from the right; it becomes a sunken box when the row
    // is hovered and its submenu is open.
    if (nType == xtpControlSplitButtonPopup && bEnabled) {
        if (bSelected && bPopuped)
            DrawSunken(pDC, CRect(rc.right - 20, rc.top, rc.right, rc.bottom));
        else
            Line(pDC, CPoint(rc.right - 20, rc.top), CPoint(rc.right - 20, rc.bottom),
                 bSelected ? COLOR_BTNSHADOW : m_nMenuTextColor);
    }

    // The shortcut is right-aligned and ends 19 pixels from the edge, clear of the arrow. The
    // caption's right edge is pulled in by the shortcut's width plus 19 so the two never overlap.
    // For example, with right 300 and a 50-pixel shortcut, the caption ends at 231.
    CRect rcCaption(rc.left + nGutters + 4, rc.top, rc.right, rc.bottom);
    if (!strShortcut.IsEmpty()) {
        CRect rcShortcut(rc.left + nGutters + 8, rc.top, rc.right - 19, rc.bottom);
        DrawControlCaptionText(pDC, strShortcut, rcShortcut, DT_NOPREFIX | DT_RIGHT, TRUE, bSelected, bEnabled);
        rcCaption.right -= rcShortcutExtent.Width() + 19;
    }
    DrawControlCaptionText(pDC, strCaption, rcCaption, nFormat, TRUE, bSelected, bEnabled);
    // The paint path's size is not used, so it returns zero.
    return CSize(0, 0);
}

// All text here is single-line and vertically centred. The caller sets the text color. A disabled,
// unselected caption gets a highlight copy one pixel down-right, drawn before the caption itself,
// for an engraved look.
void CXTPDefaultTheme::DrawControlCaptionText(CDC* pDC, const CString& strText, CRect& rc, UINT nFormat,
                                              BOOL bDraw, BOOL bSelected, BOOL bEnabled)
{
    nFormat |= DT_SINGLELINE | DT_VCENTER;
    if (!bDraw) {
        // The whole text's extent: an ellipsis would measure what fits in the empty rectangle.
        pDC->DrawText(strText, &rc, (nFormat & ~DT_END_ELLIPSIS) | DT_CALCRECT);
        return;
    }
    if (!bEnabled && !bSelected) {
        const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        CRect rcEmbossed = rc;
        rcEmbossed.OffsetRect(1, 1);
        pDC->DrawText(strText, &rcEmbossed, nFormat);
        pDC->SetTextColor(clrOld);
    }
    pDC->DrawText(strText, &rc, nFormat);
}

// The main part leaves 12 pixels on the right for the arrow part, which gets a frame only when
// enabled and hovered, pressed or popped. The main part's text color is saved before the second
// DrawRectangle changes it, so the triangle matches the main part.
void CXTPDefaultTheme::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bSelected = pControl->GetSelected();
    const CRect rcMain(rc.left, rc.top, rc.right - 12, rc.bottom);
    DrawRectangle(pDC, rcMain, bEnabled, bSelected || (bPopuped && bPopupBar), pControl->GetPressed(),
                  pControl->GetChecked(), FALSE, pBar->GetPosition());
    const COLORREF clrText = pDC->GetTextColor();
    if ((bSelected || pControl->GetPressed() || bPopuped) && bEnabled)
        DrawRectangle(pDC, CRect(rc.right - 12, rc.top, rc.right, rc.bottom), TRUE, TRUE, FALSE, FALSE, bPopuped,
                      pBar->GetPosition());
    pDC->SetTextColor(clrText);
    DrawDropDownTriangle(pDC, rc, clrText);
}

// Two average characters plus 4, never under 15. An average width of 6 gives 16, and 5 gives the
// floor of 15.
int CXTPDefaultTheme::ComboDropDownWidth(CDC* pDC)
{
    TEXTMETRICW tm{};
    ::GetTextMetricsW(pDC->GetSafeHdc(), &tm);
    return std::max<int>(15, tm.tmAveCharWidth * 2 + 4);
}

// An edit box shows its label only when its flag is set and its caption is non-empty; other
// controls follow their caption visibility.
BOOL CXTPDefaultTheme::IsBoxLabelShown(CXTPControl* pControl)
{
    if (auto* pEditBox = DYNAMIC_DOWNCAST(CXTPControlEdit, pControl))
        return pEditBox->GetShowLabel() && !pControl->GetDisplayCaption().IsEmpty();
    return pControl->IsCaptionVisible();
}

// The row height is the taller of the icon and regular fonts' space height plus 1, and the
// returned height adds 7. On popup bars the label covers caption, gutter and 9 pixels, and the
// label is added to the box's width. On other bars the label is caption plus 5, and the label sits
// inside the control's own width. For example, a 60-pixel caption with g = 20 gives 89 on a popup
// bar and 65 on a toolbar.
CSize CXTPDefaultTheme::MeasureBoxControl(CDC* pDC, CXTPControl* pControl, int& nLabelWidth)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    int nRowHeight = 0;
    for (CFont* pFont : {static_cast<CFont*>(&m_fontIcon), &m_fontRegular}) {
        CXTObjectSelector font(pDC, pFont);
        nRowHeight = std::max<int>(nRowHeight, pDC->GetTextExtent(L" ", 1).cy + 1);
    }
    const int g = std::max<int>(m_nTextHeight, pBar->GetBarIconSize().cx + 4);
    nLabelWidth = 0;
    auto* pEditBox = DYNAMIC_DOWNCAST(CXTPControlEdit, pControl);
    const BOOL bLabel = IsBoxLabelShown(pControl);
    if (bPopupBar || bLabel) {
        CXTObjectSelector font(pDC, &m_fontRegular);
        CString strCaption = pControl->GetDisplayCaption();
        StripMnemonics(strCaption);
        const int cx = pDC->GetTextExtent(strCaption, strCaption.GetLength()).cx;
        nLabelWidth = bPopupBar ? cx + g + 9 : cx + 5;
    }
    // The boxes keep their own width and place their edit windows by the label.
    int nWidth = pControl->GetRect().Width();
    if (pEditBox != nullptr) {
        pEditBox->SetLabelWidth(nLabelWidth);
        nWidth = pEditBox->GetWidth();
    } else if (auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl)) {
        pCombo->SetLabelWidth(nLabelWidth);
        CXTObjectSelector font(pDC, &m_fontIcon);
        // The thumb is measured with the icon font, as DrawControlComboBox measures its button, so
        // the control's thumb and the drawn button are the same width.
        pCombo->SetThumbWidth(ComboDropDownWidth(pDC));
        nWidth = pCombo->GetWidth();
    }
    return CSize(bPopupBar ? nWidth + nLabelWidth : nWidth, nRowHeight + 7);
}

// The label is painted in the regular font. It starts g + 4 pixels in on popup bars and 2 pixels
// in elsewhere, and ends at nLabelWidth. The returned rectangle begins after the label; with no
// label on a non-popup bar it is the whole control.
CRect CXTPDefaultTheme::DrawBoxLabel(CDC* pDC, CXTPControl* pControl, int nLabelWidth)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    CRect rc = pControl->GetRect();
    pDC->SetBkMode(TRANSPARENT);
    if (bPopupBar || nLabelWidth > 0) {
        const int g = std::max<int>(m_nTextHeight, pBar->GetBarIconSize().cx + 4);
        CString strCaption = pControl->GetDisplayCaption();
        UINT nFormat = 0;
        if (!pBar->IsKeyboardCuesVisible()) {
            StripMnemonics(strCaption);
            nFormat |= DT_NOPREFIX;
        }
        CXTObjectSelector font(pDC, &m_fontRegular);
        pDC->SetTextColor(GetColor(pControl->GetEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
        CRect rcLabel(rc.left + (bPopupBar ? g + 4 : 2), rc.top, rc.left + nLabelWidth, rc.bottom);
        DrawControlCaptionText(pDC, strCaption, rcLabel, nFormat, TRUE, pControl->GetSelected(),
                               pControl->GetEnabled());
        rc.left += nLabelWidth;
    }
    return rc;
}

// The size comes from MeasureBoxControl in both paths. A disabled box gets no window fill, so the
// bar's face shows through inside the frame.
CSize CXTPDefaultTheme::DrawControlEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    int nLabelWidth = 0;
    const CSize sz = MeasureBoxControl(pDC, pControl, nLabelWidth);
    if (!bDraw)
        return sz;
    const CRect rcBox = DrawBoxLabel(pDC, pControl, nLabelWidth);
    if (pControl->GetEnabled())
        pDC->FillSolidRect(&rcBox, GetColor(COLOR_WINDOW));
    DrawEditFrame(pDC, rcBox, pControl->GetEnabled(), pControl->GetSelected());
    return sz;
}

// The combo's drop button uses the same width formula and font as the control's thumb. The control
// then draws its own text from 3 pixels in up to the button.
CSize CXTPDefaultTheme::DrawControlComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    int nLabelWidth = 0;
    const CSize sz = MeasureBoxControl(pDC, pControl, nLabelWidth);
    if (!bDraw)
        return sz;
    const CRect rcBox = DrawBoxLabel(pDC, pControl, nLabelWidth);
    const BOOL bEnabled = pControl->GetEnabled();
    if (bEnabled)
        Rectangle(pDC, rcBox, COLOR_WINDOW, COLOR_WINDOW);
    int nButtonWidth = 0;
    {
        CXTObjectSelector font(pDC, &m_fontIcon);
        nButtonWidth = ComboDropDownWidth(pDC);
    }
    const CRect rcButton(rcBox.right - nButtonWidth, rcBox.top, rcBox.right, rcBox.bottom);
    DrawComboBoxButton(pDC, rcButton, bEnabled, pControl->GetSelected(), pControl->GetPopuped());
    DrawEditFrame(pDC, rcBox, bEnabled, pControl->GetSelected());
    if (auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl))
        pCombo->DrawEditText(pDC, CRect(rcBox.left + 3, rcBox.top + 1, rcButton.left, rcBox.bottom - 1));
    return sz;
}

// nSelected can be 2. Enabled and selected gives a sunken outer ring with a face ring inside.
// Enabled at rest gives two face rings, so the box looks flat. Disabled gives one inner ring,
// shadow-colored when nSelected is 2 and highlight-colored otherwise.
void CXTPDefaultTheme::DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected)
{
    if (bEnabled && nSelected) {
        DrawSunken(pDC, rc);
        rc.DeflateRect(1, 1);
        Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
    } else if (bEnabled) {
        Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
        rc.DeflateRect(1, 1);
        Draw3dRect(pDC, rc, COLOR_BTNFACE, COLOR_BTNFACE);
    } else {
        rc.DeflateRect(1, 1);
        const int nColor = nSelected == 2 ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
        Draw3dRect(pDC, rc, nColor, nColor);
    }
}

// The button is inset 1 pixel on the left and 2 on the other sides. When dropped it is sunken and
// the glyph moves one pixel down-right, so it looks pressed. A face line left of the button, drawn
// when dropped or hovered, covers the box's frame there. A disabled button gets only the glyph.
void CXTPDefaultTheme::DrawComboBoxButton(CDC* pDC, CRect rcBtn, BOOL bEnabled, BOOL bSelected, BOOL bDropped)
{
    rcBtn.DeflateRect(1, 2, 2, 2);
    if (bEnabled) {
        pDC->FillSolidRect(&rcBtn, GetColor(COLOR_BTNFACE));
        if (bDropped) {
            Line(pDC, CPoint(rcBtn.left - 1, rcBtn.top), CPoint(rcBtn.left - 1, rcBtn.bottom), COLOR_BTNFACE);
            DrawSunken(pDC, rcBtn);
            rcBtn.OffsetRect(1, 1);
        } else {
            if (bSelected)
                Line(pDC, CPoint(rcBtn.left - 1, rcBtn.top), CPoint(rcBtn.left - 1, rcBtn.bottom), COLOR_BTNFACE);
            Draw3dRect(pDC, rcBtn, COLOR_BTNHIGHLIGHT, bSelected ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
        }
    }
    DrawDropDownGlyph(pDC, rcBtn, GetColor(COLOR_BTNTEXT));
}

// Without bDraw the result is just the row height. For example, text height 17 gives max(17, 20) =
// 20. A null control gets the face fill and nothing more. Unlike menu rows, the highlight starts
// right at the image box, and the submenu triangle is 10 pixels tall.
CSize CXTPDefaultTheme::DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                           CXTPCommandBars* /*pCommandBars*/)
{
    if (bDraw)
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    // The customize dialogs' lists show commands at the popup icon size; a
    // measure without a control is the row height of the list.
    const CSize szImage(16, 16);
    const int nBox = std::max<int>(m_nTextHeight, szImage.cx + 4);
    if (!bDraw)
        return CSize(0, nBox);
    if (pControl == nullptr)
        return CSize(0, 0);
    const int nType = pControl->GetType();
    const int nStyle = pControl->GetEffectiveStyle();
    const BOOL bImageStyle = nStyle == xtpButtonIcon || nStyle == xtpButtonIconAndCaption
                             || (nStyle == xtpButtonAutomatic && !IsPopupKind(nType));
    const CRect rcImage(rc.left, rc.top, rc.left + nBox, rc.top + nBox);
    if (CXTPImageManagerIcon* pImage = bImageStyle ? pControl->GetImage(szImage.cx) : nullptr) {
        DrawButtonFrame(pDC, rcImage, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE, xtpBarPopup);
        const CPoint pt(rcImage.left + (nBox - szImage.cx) / 2, rcImage.top + (nBox - szImage.cy) / 2);
        DrawImage(pDC, pt, szImage, pImage, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);
    }
    CRect rcText(rc.left + nBox + 4, rc.top, rc.right, rc.bottom);
    if (bSelected)
        pDC->FillSolidRect(rcImage.right, rc.top, rc.right - rcImage.right, rc.Height(), GetColor(COLOR_HIGHLIGHT));
    const COLORREF clrText = GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    CString strCaption = pControl->GetDisplayCaption();
    StripMnemonics(strCaption);
    {
        CXTObjectSelector font(pDC, &m_fontRegular);
        pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    const int y = rc.CenterPoint().y;
    if (IsPopupKind(nType))
        Triangle(pDC, CPoint(rc.right - 12, y - 5), CPoint(rc.right - 12, y + 5), CPoint(rc.right - 7, y), clrText);
    if (nType == xtpControlSplitButtonPopup) {
        CXTPenSelector pen(pDC, clrText);
        Line(pDC, CPoint(rc.right - 20, rc.top), CPoint(rc.right - 20, rc.bottom));
    }
    return CSize(0, nBox);
}

// On top and bottom bars the gripper is a raised strip 3 pixels wide and the bar reserves 6 pixels
// of width. On left and right bars it is 3 pixels tall and the bar reserves 8 of height. Floating
// bars get a caption strip instead, and any other position reserves nothing.
CSize CXTPDefaultTheme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // A bar with a caption of its own has a gripper as tall as its text.
    if (pBar->IsDialogBar())
        return DrawFloatingGripper(pDC, pBar, bDraw);
    const CRect rcBar = GetBarClientRect(pDC, pBar);
    switch (pBar->GetPosition()) {
    case xtpBarTop:
    case xtpBarBottom:
        if (bDraw)
            DrawRaised(pDC, CRect(3, 3, 6, rcBar.bottom - 3));
        return CSize(6, 0);
    case xtpBarLeft:
    case xtpBarRight:
        if (bDraw)
            DrawRaised(pDC, CRect(3, 3, rcBar.right - 3, 6));
        return CSize(0, 8);
    case xtpBarFloating:
        return DrawFloatingCaptionStrip(pDC, pBar, rcBar, bDraw, GetColor(COLOR_ACTIVECAPTION));
    default:
        return CSize(0, 0);
    }
}

CSize CXTPDefaultTheme::DrawFloatingGripper(CDC* pDC, CXTPCommandBar* /*pBar*/, BOOL bDraw)
{
    // The gripper's height is the text height plus 4, but never under 22. Text height 20 gives 24,
    // and 16 gives 22.
    const int h = m_nTextHeight >= 18 ? m_nTextHeight + 4 : 22;
    if (bDraw)
        DrawRaised(pDC, CRect(3, 3, 6, h));
    return CSize(6, h);
}

// Measuring gives 8 on popup bars and 6 elsewhere. On popup bars the separator is a sunken line
// above the control, inset 14 pixels each side. On horizontal bars a wrapped control gets a
// horizontal line above its row; otherwise a vertical line goes just left of the control. Vertical
// bars swap the two: a vertical line right of the row, or a horizontal line above the control.
CSize CXTPDefaultTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    if (!bDraw)
        return bPopupBar ? CSize(8, 8) : CSize(6, 6);
    const CRect rc = pControl->GetRect();
    const CRect rcRow = pControl->GetRowRect();
    const int nPosition = pBar->GetPosition();
    if (bPopupBar) {
        DrawSunken(pDC, CRect(14, rc.top - 5, GetBarClientRect(pDC, pBar).right - 14, rc.top - 3));
    } else if (nPosition != xtpBarLeft && nPosition != xtpBarRight) {
        if (pControl->GetWrap())
            DrawSunken(pDC, CRect(rcRow.left + 4, rcRow.top - 4, rcRow.right, rcRow.top - 2));
        else
            DrawSunken(pDC, CRect(rc.left - 4, rcRow.top, rc.left - 2, rcRow.bottom));
    } else {
        if (pControl->GetWrap())
            DrawSunken(pDC, CRect(rcRow.right + 2, rcRow.top + 4, rcRow.right + 4, rcRow.bottom));
        else
            DrawSunken(pDC, CRect(rcRow.left, rc.top - 4, rcRow.right, rc.top - 2));
    }
    return CSize(0, 0);
}

// Combo boxes keep the rectangle as it is. On popup bars it shrinks one pixel at left and right.
// On vertical bars it grows one pixel at top and bottom, and on other bars one pixel at left and
// right.
void CXTPDefaultTheme::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    if (pControl->GetType() == xtpControlComboBox)
        return;
    if (pControl->GetParent()->GetType() == xtpBarTypePopup)
        rc.DeflateRect(1, 0);
    else if (bVertical)
        rc.InflateRect(0, 1);
    else
        rc.InflateRect(1, 0);
}

CSize CXTPDefaultTheme::DrawSpecialControl(CDC* pDC, int nKind, CXTPControl* pControl, CXTPCommandBar* pBar,
                                           BOOL bDraw, LPVOID lpParam)
{
    // The MDI close button and the popup arrow get a face fill when pressed, hovered, or (for the
    // arrow) popped; then the base class draws the button.
    if (bDraw && (nKind == xtpButtonMDIClose || nKind == xtpButtonPopupArrow)
        && (pControl->GetPressed() || pControl->GetSelected()
            || (nKind == xtpButtonPopupArrow && pControl->GetPopuped()))) {
        const CRect rc = pControl->GetRect();
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    }
    return CXTPPaintManager::DrawSpecialControl(pDC, nKind, pControl, pBar, bDraw, lpParam);
}

CRect CXTPDefaultTheme::GetCommandBarBorders(CXTPCommandBar* pBar)
{
    // Popup bars keep a 3-pixel border on every side for their 3D frame.
    if (pBar->GetType() == xtpBarTypePopup)
        return CRect(3, 3, 3, 3);
    return CXTPPaintManager::GetCommandBarBorders(pBar);
}

CSize CXTPDefaultTheme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    // The fill stops one row short of the bottom. The reported height is 8 whether or not it
    // draws.
    if (bDraw)
        pDC->FillSolidRect(rcGripper.left, rcGripper.top, rcGripper.Width(), rcGripper.Height() - 1,
                           GetColor(bSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    return CSize(0, 8);
}
