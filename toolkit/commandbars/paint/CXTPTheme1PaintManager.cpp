/*
 * Draws the bars, menu rows, edit and combo boxes, customize-list entries, grippers and separators
 * for theme 1, using the base paint manager's rectangle, line, triangle and colour helpers. Popup
 * rows, popup edit and combo boxes and list entries all take their icon column width from the
 * bar's icon size and the text height, so icons, check frames, labels and separators line up.
 * DrawButtonFrame chooses each state's background, and DrawRectangle repeats the same state order
 * to pick a matching text colour. Edit and combo boxes go through MeasureBox in both the measuring
 * and the drawing pass. MeasureBox stores the label and thumb widths on the control, and
 * DrawBoxLabel then uses that label width to place the box.
 */
#include "CXTPTheme1PaintManager.h"

#include <algorithm>

#include "CXTObjectSelector.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlEdit.h"
#include "CXTPDefaultTheme.h"
#include "CXTPImageManagerIcon.h"
#include "CXTPPopupBar.h"
#include "CXTPenSelector.h"
#include "FontHelpers.h"

namespace {

// These are the three control types that open a submenu; only they get an arrow triangle and have
// their popuped state honoured.
BOOL IsPopupKind(int nType)
{
    return nType == xtpControlPopup || nType == xtpControlButtonPopup || nType == xtpControlSplitButtonPopup;
}

// Whether a menu row or list entry shows its image: icon styles always, the
// automatic style except on submenu entries, the caption style never.
BOOL ShowsImage(CXTPControl* pControl)
{
    const int nStyle = pControl->GetEffectiveStyle();
    return nStyle == xtpButtonIcon || nStyle == xtpButtonIconAndCaption
           || (nStyle == xtpButtonAutomatic && pControl->GetType() != xtpControlPopup);
}

// The height of " " in the font the DC has.
int SpaceHeight(CDC* pDC)
{
    // The result depends on the font already selected into the DC, so callers select the font they
    // mean first.
    return pDC->GetTextExtent(L" ", 1).cy;
}

// The width of a single-line text as DrawText measures it.
int TextWidth(CDC* pDC, const CString& strText, UINT nFormat)
{
    // DT_CALCRECT makes DrawText only measure, growing the empty rectangle to fit the text;
    // forcing DT_SINGLELINE gives the width of one line.
    CRect rc(0, 0, 0, 0);
    pDC->DrawText(strText, &rc, nFormat | DT_SINGLELINE | DT_CALCRECT);
    return rc.Width();
}

} // namespace

// The base class defaults all four icon options to FALSE. Here they are all switched on, so
// DrawImage tints missing disabled icons, shadows hot icons and fades idle ones.
CXTPTheme1PaintManager::CXTPTheme1PaintManager()
{
    m_iconOptions.bUseFadedIcons = TRUE;
    m_iconOptions.bUseDisabledIcons = TRUE;
    m_iconOptions.bIconsWithShadow = TRUE;
    m_iconOptions.bTintedDisabledIcons = TRUE;
}

int CXTPTheme1PaintManager::GetThemeValue()
{
    return 1;
}

// Unconditional, so every popup of this theme is shadowed and disabled captions are drawn flat.
BOOL CXTPTheme1PaintManager::HasPopupShadow() const
{
    return TRUE;
}

// Only a popup bar whose gripper is double gets two icon columns; any other bar, including one
// that is not a popup, gives FALSE.
BOOL CXTPTheme1PaintManager::IsDoubleIconColumn(CXTPCommandBar* pBar)
{
    const auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    return pPopup != nullptr && pPopup->IsDoubleGripper();
}

int CXTPTheme1PaintManager::GetPopupIconColumnWidth(CXTPCommandBar* pBar) const
{
    // Example: 16-pixel icons and a 13-pixel text height give max(20, 17) = 20, or 40 with two
    // columns; the final +1 makes 21 or 41.
    int nWidth = std::max<int>(pBar->GetBarIconSize().cx + 4, m_nTextHeight + 4);
    if (IsDoubleIconColumn(pBar))
        nWidth *= 2;
    return nWidth + 1;
}

void CXTPTheme1PaintManager::FillPopupIconArea(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    // Popup rows of collapsed controls call this with bExpanded TRUE, which shades their icon
    // column with a different index than ordinary rows.
    pDC->FillSolidRect(x, y, cx, cy, GetColor(bExpanded ? 42 : 30));
}

void CXTPTheme1PaintManager::DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                             BOOL bChecked, BOOL bPopuped, BOOL /*bToolBar*/, int nBarPosition)
{
    // A disabled control gets a frame only when its selected value is 2 or when it is checked; on
    // a popup, a checked disabled item gets a border with no fill (-1).
    if (!bEnabled) {
        if (bSelected == 2) {
            if (nBarPosition == xtpBarPopup)
                Rectangle(pDC, rc, 41, 32);
            else
                Rectangle(pDC, rc, bChecked ? 33 : 31, 32);
        } else if (bChecked) {
            Rectangle(pDC, rc, nBarPosition == xtpBarPopup ? -1 : 36, 58);
        }
        return;
    }
    // The first matching state wins: popuped, then checked and idle, then checked and hovered,
    // then pressed, then plain hover. A pressed value of 2 counts as pressed even without
    // selection, and a control in none of these states gets no frame.
    if (bPopuped)
        Rectangle(pDC, rc, 30, 43);
    else if (bChecked && !bSelected && !bPressed)
        Rectangle(pDC, rc, 36, 50);
    else if (bChecked && bSelected && !bPressed)
        Rectangle(pDC, rc, 33, 37);
    else if (bPressed == 2 || (bSelected && bPressed))
        Rectangle(pDC, rc, 33, 50);
    else if (bSelected || bPressed)
        Rectangle(pDC, rc, 31, 32);
}

void CXTPTheme1PaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed,
                                           BOOL bChecked, BOOL bPopuped, int nBarPosition)
{
    // The frame comes first, and the text colour is chosen afterwards with the same state order.
    // Example: checked and selected but not pressed gets frame indices 33/37, then falls to the
    // bSelected branch with bChecked set, giving text index 47.
    DrawButtonFrame(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, TRUE, nBarPosition);
    int nText = nBarPosition == xtpBarPopup ? 44 : 46;
    if (!bEnabled)
        nText = 60;
    else if (bPopuped)
        nText = 46;
    else if (bChecked && !bSelected && !bPressed)
        nText = 45;
    else if (bPressed == 2)
        nText = 47;
    else if (bSelected)
        nText = bPressed || bChecked ? 47 : 45;
    else if (bPressed)
        nText = 45;
    pDC->SetTextColor(GetColor(nText));
    // Transparent mode keeps the caption drawn next from painting over the frame.
    pDC->SetBkMode(TRANSPARENT);
}

void CXTPTheme1PaintManager::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    // On a popup, the area a submenu must avoid widens by a pixel on each side. Combo boxes keep
    // their rectangle. Other toolbar controls lose a pixel on both sides across the bar, so the
    // popup may cover the control's outer edge.
    if (pControl->GetParent()->GetType() == xtpBarTypePopup)
        rc.InflateRect(1, 0);
    else if (pControl->GetType() == xtpControlComboBox)
        return;
    else if (bVertical)
        rc.InflateRect(-1, 0);
    else
        rc.InflateRect(0, -1);
}

void CXTPTheme1PaintManager::FillPopupJoin(CDC* pDC, CXTPCommandBar* pBar, int nColor)
{
    // Fills the part of the popup window that overlaps its opening control, converted to the
    // popup's client coordinates. Nothing is drawn when the bar is not a popup, has no opening
    // control, either window is missing or the two rectangles do not meet in screen coordinates.
    const auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    CXTPControl* pControl = pPopup != nullptr ? pPopup->GetControlPopup() : nullptr;
    if (pControl == nullptr || pControl->GetParent() == nullptr || pControl->GetParent()->GetSafeHwnd() == nullptr
        || pBar->GetSafeHwnd() == nullptr)
        return;
    CRect rcPopup;
    pBar->GetWindowRect(&rcPopup);
    CRect rcControl = pControl->GetRect();
    pControl->GetParent()->ClientToScreen(&rcControl);
    CRect rcJoin;
    if (!rcJoin.IntersectRect(&rcPopup, &rcControl))
        return;
    pBar->ScreenToClient(&rcJoin);
    // Insetting only when the overlap is wider or taller than one pixel keeps a one-pixel overlap
    // from turning into an empty or negative rectangle.
    if (rcJoin.Width() > 1)
        rcJoin.DeflateRect(1, 0);
    if (rcJoin.Height() > 1)
        rcJoin.DeflateRect(0, 1);
    pDC->FillSolidRect(&rcJoin, GetColor(nColor));
}

void CXTPTheme1PaintManager::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    // Cases are tested in order: floating, menu bar, popup position, docked toolbar. Because
    // floating is tested first, a floating menu bar also gets the double border, filled with the
    // face colour instead of index 30.
    CRect rc = GetBarClientRect(pDC, pBar);
    const int nPosition = pBar->GetPosition();
    if (nPosition == xtpBarFloating) {
        const int nFill = pBar->GetType() == xtpBarTypeMenuBar ? COLOR_BTNFACE : 30;
        Rectangle(pDC, rc, nFill, 43);
        rc.DeflateRect(1, 1);
        Rectangle(pDC, rc, nFill, 43);
        const COLORREF clr = GetColor(43);
        // The corner pixels are set in the border colour after the inner rectangle, at points 2
        // pixels in from the client edges.
        for (const CPoint& pt : {CPoint(2, 2), CPoint(rc.right - 2, 2), CPoint(2, rc.bottom - 2),
                                 CPoint(rc.right - 2, rc.bottom - 2)})
            pDC->SetPixel(pt, clr);
    } else if (pBar->GetType() == xtpBarTypeMenuBar) {
        pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
    } else if (nPosition == xtpBarPopup) {
        Rectangle(pDC, rc, 41, 43);
        if (pBar->GetType() == xtpBarTypePopup)
            FillPopupIconArea(pDC, 1, 2, GetPopupIconColumnWidth(pBar), rc.bottom - 4, FALSE);
        FillPopupJoin(pDC, pBar, 30);
    } else {
        Rectangle(pDC, rc, 30, COLOR_BTNFACE);
        const COLORREF clr = GetColor(COLOR_BTNFACE);
        // The docked toolbar's four corner pixels are repainted in the face colour after its
        // rectangle is drawn.
        for (const CPoint& pt : {CPoint(1, 1), CPoint(rc.right - 2, 1), CPoint(1, rc.bottom - 2),
                                 CPoint(rc.right - 2, rc.bottom - 2)})
            pDC->SetPixel(pt, clr);
    }
}

// When measuring, the width is caption + shortcut + icon column offset + 40, and the height is
// max(icon height + 6, text height). Example: 16x16 icons, text height 13, a 60-pixel caption, no
// shortcut and one column give g = 20 and a size of 120 x 22.
CSize CXTPTheme1PaintManager::DrawControlPopupParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    // The second argument asks for the bold font when the control is the default item.
    CXTObjectSelector font(pDC, GetCommandBarFont(pBar, pControl->GetDefaultItem()));
    const int nType = pControl->GetType();
    const CSize szIcon = pBar->GetBarIconSize();
    const int g = std::max<int>(szIcon.cx + 4, m_nTextHeight + 4);
    const BOOL bDouble = IsDoubleIconColumn(pBar);
    const int nCaptionOffset = bDouble ? 2 * g : g;
    const int nRowHeight = std::max<int>(szIcon.cy + 6, m_nTextHeight);

    CString strCaption = pControl->GetDisplayCaption();
    UINT nFormat = DT_SINGLELINE | DT_VCENTER;
    // With keyboard cues hidden, mnemonics are stripped and DT_NOPREFIX set. Measuring and drawing
    // use the same caption and format, so the measured width matches what is drawn.
    if (!pBar->IsKeyboardCuesVisible()) {
        StripMnemonics(strCaption);
        nFormat |= DT_NOPREFIX;
    }
    // Only plain buttons show shortcut text.
    const CString strShortcut = nType == xtpControlButton ? pControl->GetShortcutText() : CString();
    const int nShortcutWidth = strShortcut.IsEmpty() ? 0 : TextWidth(pDC, strShortcut, DT_VCENTER | DT_RIGHT);
    if (!bDraw)
        return CSize(TextWidth(pDC, strCaption, nFormat) + nShortcutWidth + nCaptionOffset + 40, nRowHeight);

    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bChecked = pControl->GetChecked();
    const BOOL bPopuped = IsPopupKind(nType) && pControl->GetPopuped();
    BOOL bLayoutVariant = FALSE;
    // For right-to-left bars, DrawCommandBarExtra receives the caption before anything is drawn,
    // and the check mark is drawn in its layout variant.
    if (pBar->IsRTL()) {
        DrawCommandBarExtra(strCaption);
        bLayoutVariant = TRUE;
    }

    if (pControl->GetCollapsed())
        FillPopupIconArea(pDC, 1, rc.top, nCaptionOffset + 1, rc.Height(), TRUE);
    // The row frame is drawn as never pressed or checked; the checked state is shown by the
    // separate frame in rcCheck.
    DrawButtonFrame(pDC, rc, bSelected, FALSE, bEnabled, FALSE, FALSE, FALSE, xtpBarPopup);

    // With two columns the image moves to the second column while the check frame stays in the
    // first, so both can show.
    CRect rcImage(rc.left, rc.top, rc.left + g, rc.bottom);
    if (bDouble)
        rcImage.OffsetRect(g, 0);
    // rcCheck is centred in the first column. Example: g = 20, 16x16 icons and a 22-pixel row give
    // nLeft = rc.left + 10 - 10 and nTop = rc.top + 11 - 10, a 20x20 frame starting one pixel
    // below the row top.
    const int nLeft = rc.left + g / 2 - (szIcon.cx + 4) / 2;
    const int nTop = rc.top + rc.Height() / 2 - (szIcon.cy + 4) / 2;
    const CRect rcCheck(nLeft, nTop, nLeft + szIcon.cx + 4, nTop + szIcon.cy + 4);
    if (bChecked)
        DrawButtonFrame(pDC, rcCheck, bSelected, FALSE, bEnabled, bChecked, FALSE, FALSE, xtpBarPopup);

    CXTPImageManagerIcon* pImage = nullptr;
    if (ShowsImage(pControl) && pControl->GetEffectiveIconId() != 0)
        pImage = pControl->GetImage(szIcon.cx);
    if (pImage != nullptr) {
        // The height keeps the image's aspect ratio at the bar's icon width; an image of zero
        // width falls back to the icon height. Example: a 32x24 image at width 16 gives a height
        // of 12.
        const int nHeight = pImage->GetWidth() > 0 ? pImage->GetHeight() * szIcon.cx / pImage->GetWidth() : szIcon.cy;
        const CPoint pt(rcImage.left + (rcImage.Width() - szIcon.cx) / 2, rcImage.top + (rcImage.Height() - nHeight) / 2);
        DrawImage(pDC, pt, CSize(szIcon.cx, nHeight), pImage, bSelected, FALSE, bEnabled, bChecked, FALSE, FALSE);
    }
    // With one column and an image, the check frame around the image alone marks the checked
    // state; otherwise a check mark is drawn.
    if (bChecked && (bDouble || pImage == nullptr))
        DrawCheckMark(pDC, rcCheck, bEnabled ? RGB(0, 0, 0) : GetColor(40), bLayoutVariant);

    COLORREF clrText = GetColor(!bEnabled ? 35 : bSelected ? 45 : 44);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    // An enabled split popup gets a 20-pixel part at the right edge. When selected and open, that
    // part is filled and clrText switches to index 47 for the arrow; otherwise a divider line is
    // drawn. The arrow uses clrText, while the caption keeps the colour already set in the DC.
    if (IsPopupKind(nType)) {
        if (nType == xtpControlSplitButtonPopup && bEnabled) {
            if (bSelected && bPopuped) {
                Rectangle(pDC, CRect(rc.right - 20, rc.top, rc.right, rc.bottom), 33, 32);
                clrText = GetColor(47);
            } else {
                Line(pDC, CPoint(rc.right - 20, rc.top + 1), CPoint(rc.right - 20, rc.bottom - 1),
                     bSelected ? 32 : COLOR_BTNSHADOW);
            }
        }
        const int m = (rc.top + rc.bottom) / 2;
        Triangle(pDC, CPoint(rc.right - 11, m - 3), CPoint(rc.right - 8, m), CPoint(rc.right - 11, m + 3), clrText);
    }

    CRect rcCaption(rc.left + nCaptionOffset + 8, rc.top, rc.right, rc.bottom);
    if (!strShortcut.IsEmpty()) {
        // The shortcut is right-aligned to end 19 pixels before the row edge. The caption's right
        // side is pulled in by the shortcut width plus 19, so its ellipsis cuts in before the
        // shortcut.
        CRect rcShortcut(rc.left + nCaptionOffset + 8, rc.top, rc.right - 19, rc.bottom);
        pDC->DrawText(strShortcut, &rcShortcut, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        rcCaption.right -= nShortcutWidth + 19;
    }
    pDC->DrawText(strCaption, &rcCaption, nFormat | DT_END_ELLIPSIS);
    // The drawing pass returns an empty size; only the measuring pass reports a size.
    return CSize(0, 0);
}

// Shared by edit and combo boxes. Popup bars always show the label; other bars show it only when
// CXTPDefaultTheme says so. The label and thumb widths are written into the control here, so this
// must run before the box is drawn.
CSize CXTPTheme1PaintManager::MeasureBox(CDC* pDC, CXTPControl* pControl, int& nLabelWidth)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    const BOOL bLabel = bPopupBar || CXTPDefaultTheme::IsBoxLabelShown(pControl);
    // The first height comes from the caller's font (the icon font), and is raised to the regular
    // font's height when a label is shown.
    int h = SpaceHeight(pDC) + 1;
    CString strCaption = pControl->GetDisplayCaption();
    StripMnemonics(strCaption);
    int nCaptionWidth = 0;
    {
        CXTObjectSelector font(pDC, &m_fontRegular);
        if (bLabel)
            h = std::max(h, SpaceHeight(pDC) + 1);
        nCaptionWidth = pDC->GetTextExtent(strCaption, strCaption.GetLength()).cx;
    }
    nLabelWidth = 0;
    if (bPopupBar)
        nLabelWidth = GetPopupIconColumnWidth(pBar) + nCaptionWidth + 12;
    else if (bLabel)
        nLabelWidth = nCaptionWidth + 5;

    int nWidth = pControl->GetRect().Width();
    if (auto* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pControl)) {
        pEdit->SetLabelWidth(nLabelWidth);
        nWidth = pEdit->GetWidth();
    } else if (auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl)) {
        pCombo->SetThumbWidth(CXTPDefaultTheme::ComboDropDownWidth(pDC));
        pCombo->SetLabelWidth(nLabelWidth);
        nWidth = pCombo->GetWidth();
    }
    // Example: a 50-pixel caption and a 21-pixel icon column give a label of 83; with a 100-pixel
    // edit, a popup box measures 183 wide. A space height of 13 gives a height of 14 + 7 = 21.
    return CSize(bPopupBar ? nWidth + nLabelWidth : nWidth, h + 7);
}

CRect CXTPTheme1PaintManager::DrawBoxLabel(CDC* pDC, CXTPControl* pControl, int nLabelWidth)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    CRect rc = pControl->GetRect();
    pDC->SetBkMode(TRANSPARENT);
    // Without a label the whole rectangle is returned for the box, and label text is drawn only
    // when a label is shown.
    if (!bPopupBar && !CXTPDefaultTheme::IsBoxLabelShown(pControl))
        return rc;
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bSelected = pControl->GetSelected();
    int nText = bEnabled ? 46 : 60;
    if (bPopupBar) {
        // Popup labels take the popup row's text colours, and a selected popup box gets the row's
        // hover frame behind its label.
        nText = !bEnabled ? 35 : bSelected ? 45 : 44;
        if (bSelected)
            DrawButtonFrame(pDC, rc, bSelected, FALSE, bEnabled, FALSE, FALSE, FALSE, xtpBarPopup);
    }
    CString strCaption = pControl->GetDisplayCaption();
    UINT nFormat = DT_SINGLELINE | DT_VCENTER;
    if (!pBar->IsKeyboardCuesVisible()) {
        StripMnemonics(strCaption);
        nFormat |= DT_NOPREFIX;
    }
    CXTObjectSelector font(pDC, &m_fontRegular);
    pDC->SetTextColor(GetColor(nText));
    // The icon column width is g + 1 for one column, so adding 7 puts the label at g + 8, the same
    // x as popup row captions.
    CRect rcLabel(rc.left + (bPopupBar ? GetPopupIconColumnWidth(pBar) + 7 : 2), rc.top, rc.right, rc.bottom);
    pDC->DrawText(strCaption, &rcLabel, nFormat);
    // Moving the left edge by the measured label width hands the rest of the row to the box.
    rc.left += nLabelWidth;
    return rc;
}

CSize CXTPTheme1PaintManager::DrawControlEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTObjectSelector font(pDC, &m_fontIcon);
    int nLabelWidth = 0;
    const CSize sz = MeasureBox(pDC, pControl, nLabelWidth);
    if (!bDraw)
        return sz;
    const BOOL bPopupBar = pControl->GetParent()->GetType() == xtpBarTypePopup;
    CRect rc = DrawBoxLabel(pDC, pControl, nLabelWidth);
    if (pControl->GetEnabled()) {
        // The window-colour interior is inset by one pixel; a selected box adds a border, and an
        // unselected box on a popup gets a flat two-colour edge.
        pDC->FillSolidRect(rc.left + 1, rc.top + 1, rc.Width() - 2, rc.Height() - 2, GetColor(COLOR_WINDOW));
        if (pControl->GetSelected())
            Rectangle(pDC, rc, COLOR_WINDOW, 32);
        else if (bPopupBar)
            Draw3dRect(pDC, rc, 53, 53);
    } else {
        // Disabled boxes are shifted right a pixel and filled with the face colour; the border
        // uses index 32 when the selected value is 2, else 40.
        rc.left += 1;
        Rectangle(pDC, rc, COLOR_BTNFACE, pControl->GetSelected() == 2 ? 32 : 40);
    }
    return CSize(0, 0);
}

CSize CXTPTheme1PaintManager::DrawControlComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTObjectSelector font(pDC, &m_fontIcon);
    int nLabelWidth = 0;
    const CSize sz = MeasureBox(pDC, pControl, nLabelWidth);
    if (!bDraw)
        return sz;
    auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl);
    const BOOL bPopupBar = pControl->GetParent()->GetType() == xtpBarTypePopup;
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bDropped = pControl->GetPopuped();
    CRect rc = DrawBoxLabel(pDC, pControl, nLabelWidth);
    // The text start is saved before the disabled branch moves rc.left, so the edit text position
    // stays the same in every state.
    const int nTextLeft = rc.left;
    // The thumb width stored by MeasureBox is used when the control is a combo; otherwise it is
    // computed again from the DC.
    const int nButtonWidth = pCombo != nullptr ? pCombo->GetThumbWidth() : CXTPDefaultTheme::ComboDropDownWidth(pDC);
    CRect rcButton(rc.right - nButtonWidth, rc.top, rc.right, rc.bottom);
    const int nButtonLeft = rcButton.left;
    if (bEnabled) {
        // The window colour fills from one pixel inside the box up to the button's left edge,
        // leaving the button area to its own drawing.
        pDC->FillSolidRect(rc.left + 1, rc.top + 1, rcButton.left + 1 - (rc.left + 1), rc.Height() - 2,
                           GetColor(COLOR_WINDOW));
        if (bSelected) {
            Rectangle(pDC, rc, COLOR_WINDOW, 32);
            // A selected box frames its button before the inset, so the glyph sits inside that
            // frame; an unselected box insets the button first.
            Rectangle(pDC, rcButton, bDropped ? 33 : 31, 32);
            rcButton.DeflateRect(1, 1);
        } else {
            rcButton.DeflateRect(1, 1);
            if (bPopupBar) {
                Draw3dRect(pDC, rc, 53, 53);
                Rectangle(pDC, rcButton, 53, COLOR_WINDOW);
            } else {
                Draw3dRect(pDC, rcButton, COLOR_WINDOW, COLOR_WINDOW);
            }
        }
    } else {
        rc.left += 1;
        Rectangle(pDC, rc, COLOR_BTNFACE, bSelected == 2 ? 32 : 40);
        rcButton.DeflateRect(1, 1);
    }
    if (pCombo != nullptr)
        pCombo->DrawEditText(pDC, CRect(nTextLeft + 3, rc.top + 1, nButtonLeft, rc.bottom - 1));
    // The glyph colour is chosen in the order disabled, dropped, selected, idle.
    DrawDropDownGlyph(pDC, rcButton, GetColor(!bEnabled ? 40 : bDropped ? 47 : bSelected ? 45 : 46));
    return CSize(0, 0);
}

CSize CXTPTheme1PaintManager::DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected,
                                                 BOOL bDraw, CXTPCommandBars* pCommandBars)
{
    // List entries use the options' popup icon size, or 16x16 when there are no command bars.
    // Unlike the other controls, the drawing pass also returns the entry size.
    const CSize szIcon = pCommandBars != nullptr ? pCommandBars->GetCommandBarsOptions()->szPopupIcons : CSize(16, 16);
    const int g = std::max<int>(m_nTextHeight + 4, szIcon.cx + 4);
    const CSize sz(g, std::max<int>(m_nTextHeight, szIcon.cy + 6));
    if (!bDraw)
        return sz;
    pDC->FillSolidRect(&rc, GetColor(41));
    FillPopupIconArea(pDC, 0, rc.top, g + 1, rc.Height(), FALSE);
    // A null control still gets the background and icon column, which draws an empty entry.
    if (pControl == nullptr)
        return sz;
    if (bSelected)
        DrawButtonFrame(pDC, rc, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE, xtpBarPopup);
    if (ShowsImage(pControl) && pControl->GetEffectiveIconId() != 0) {
        if (CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx)) {
            const int nHeight = pImage->GetWidth() > 0 ? pImage->GetHeight() * szIcon.cx / pImage->GetWidth() : szIcon.cy;
            const CPoint pt(rc.left + g / 2 - szIcon.cx / 2, rc.top + (rc.Height() - nHeight) / 2);
            DrawImage(pDC, pt, CSize(szIcon.cx, nHeight), pImage, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE);
        }
    }
    const COLORREF clrText = GetColor(bSelected ? 45 : 44);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);
    CString strCaption = pControl->GetDisplayCaption();
    StripMnemonics(strCaption);
    if (pCommandBars != nullptr && pCommandBars->IsLayoutRTL())
        DrawCommandBarExtra(strCaption);
    CXTObjectSelector font(pDC, &m_fontRegular);
    CRect rcText(rc.left + g + 8, rc.top, rc.right, rc.bottom);
    pDC->DrawText(strCaption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);

    const int nType = pControl->GetType();
    const int m = (rc.top + rc.bottom) / 2;
    if (IsPopupKind(nType)) {
        // The arrow points right, 10 pixels tall, between 12 and 7 pixels from the right edge;
        // split popups add a divider 20 pixels from the edge.
        Triangle(pDC, CPoint(rc.right - 7, m), CPoint(rc.right - 12, m - 5), CPoint(rc.right - 12, m + 5), clrText);
        if (nType == xtpControlSplitButtonPopup)
            Line(pDC, CPoint(rc.right - 20, rc.top + 1), CPoint(rc.right - 20, rc.bottom - 1),
                 bSelected ? 32 : COLOR_BTNSHADOW);
    }
    if (nType == xtpControlEdit || nType == xtpControlComboBox) {
        const int w = TextWidth(pDC, strCaption, DT_NOPREFIX);
        const int t = SpaceHeight(pDC);
        // The box starts 5 pixels after the caption, since the caption begins at g + 8. A combo's
        // button is the space height plus 2 wide, measured in the regular font.
        const CRect rcBox(rc.left + g + w + 13, rc.top, rc.right, rc.bottom);
        if (bSelected)
            Rectangle(pDC, rcBox, COLOR_WINDOW, 32);
        else
            Rectangle(pDC, rcBox, COLOR_WINDOW, COLOR_BTNFACE);
        if (nType == xtpControlComboBox) {
            CRect rcButton(rc.right - t - 2, rc.top, rc.right, rc.bottom);
            if (bSelected) {
                DrawButtonFrame(pDC, rcButton, bSelected, FALSE, TRUE, FALSE, FALSE, FALSE, xtpBarPopup);
            } else {
                CRect rcFace = rcButton;
                rcFace.DeflateRect(2, 2);
                pDC->FillSolidRect(&rcFace, GetColor(COLOR_BTNFACE));
            }
            rcButton.DeflateRect(1, 1);
            DrawDropDownGlyph(pDC, rcButton, GetColor(bSelected ? 45 : 46));
        }
    }
    return sz;
}

void CXTPTheme1PaintManager::DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                                       BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                       BOOL /*bToolBar*/)
{
    if (pImage == nullptr)
        return;
    // When disabled icons are off and the image has no alpha, the normal icon is drawn composed in
    // colour 40. Otherwise the disabled icon is used, and it is built from the face gradient only
    // when tinting is on and the image has none yet.
    if (!bEnabled) {
        if (!m_iconOptions.bUseDisabledIcons && !pImage->IsAlpha()) {
            pImage->DrawComposed(pDC, pt, pImage->GetIcon(), GetColor(40));
            return;
        }
        if (m_iconOptions.bTintedDisabledIcons && !pImage->HasDisabledIcon())
            pImage->CreateDisabledIcon(m_faceGradient.clrStart, m_faceGradient.clrEnd);
        pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz.cx, sz.cy);
        return;
    }
    // Popuped or checked draws the checked or normal icon. Pressed draws the hot icon. Hover draws
    // the shadow one pixel down-right and the hot icon one pixel up-left, when shadows are on and
    // a shadow exists. Idle draws the faded icon when that option is on.
    if (bPopuped || bChecked) {
        pImage->Draw(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetIcon(), sz.cx, sz.cy);
    } else if ((bSelected && bPressed) || bPressed == 2) {
        pImage->Draw(pDC, pt, pImage->GetHotIcon(), sz.cx, sz.cy);
    } else if (bSelected || bPressed == 1) {
        if (m_iconOptions.bIconsWithShadow && !pImage->GetShadowIcon().IsEmpty()) {
            pImage->Draw(pDC, CPoint(pt.x + 1, pt.y + 1), pImage->GetShadowIcon(), sz.cx, sz.cy);
            pImage->Draw(pDC, CPoint(pt.x - 1, pt.y - 1), pImage->GetHotIcon(), sz.cx, sz.cy);
        } else {
            pImage->Draw(pDC, pt, pImage->GetHotIcon(), sz.cx, sz.cy);
        }
    } else if (!bPressed) {
        pImage->Draw(pDC, pt, m_iconOptions.bUseFadedIcons ? pImage->GetFadedIcon() : pImage->GetIcon(), sz.cx, sz.cy);
    }
}

CSize CXTPTheme1PaintManager::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // Dialog bars use the floating gripper. Docked bars report a width of 6 when horizontal and a
    // height of 8 when vertical, floating bars use the caption strip in the shadow colour, and
    // other positions report nothing.
    if (pBar->IsDialogBar())
        return DrawFloatingGripper(pDC, pBar, bDraw);
    const CRect rcBar = GetBarClientRect(pDC, pBar);
    const BOOL bPaint = pDC != nullptr && bDraw;
    switch (pBar->GetPosition()) {
    case xtpBarTop:
    case xtpBarBottom:
        if (bPaint) {
            CXTPenSelector pen(pDC, GetColor(38));
            // The dashes are 2 pixels apart with 5-pixel margins. Example: a bar 22 high gets
            // dashes at y = 5, 7, 9, 11, 13 and 15.
            for (int y = 5; y < rcBar.Height() - 5; y += 2)
                Line(pDC, CPoint(3, y), CPoint(6, y));
        }
        return CSize(6, 0);
    case xtpBarLeft:
    case xtpBarRight:
        if (bPaint) {
            CXTPenSelector pen(pDC, GetColor(38));
            for (int x = 5; x < rcBar.Width() - 5; x += 2)
                Line(pDC, CPoint(x, 3), CPoint(x, 6));
        }
        return CSize(0, 8);
    case xtpBarFloating:
        return DrawFloatingCaptionStrip(pDC, pBar, rcBar, bPaint, GetColor(COLOR_BTNSHADOW));
    default:
        return CSize(0, 0);
    }
}

CSize CXTPTheme1PaintManager::DrawFloatingGripper(CDC* pDC, CXTPCommandBar* /*pBar*/, BOOL bDraw)
{
    // This works out to max(text height + 4, 22). Example: a text height of 16 gives 22, and 20
    // gives 24.
    const int h = m_nTextHeight + 4 > 21 ? m_nTextHeight + 4 : 22;
    if (pDC != nullptr && bDraw) {
        CXTPenSelector pen(pDC, GetColor(38));
        for (int y = 6; y < h - 2; y += 2)
            Line(pDC, CPoint(3, y), CPoint(6, y));
    }
    return CSize(6, h);
}

CSize CXTPTheme1PaintManager::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    // The gripper is always 9 high. When drawing, its strip starts at (1, 1) and takes the
    // background fill before any dashes.
    if (!bDraw)
        return CSize(0, 9);
    CRect rcStrip(1, 1, rcGripper.right + 1, rcGripper.Height() + 1);
    pDC->FillSolidRect(&rcStrip, GetColor(41));
    rcStrip.DeflateRect(1, 1);
    const int m = (rcStrip.left + rcStrip.right) / 2;
    const int nHalf = rcStrip.Width() / 2;
    // The dash half-length is 16 when half the strip width exceeds 26, else half minus 10.
    // Example: a 40-pixel strip gives k = 10; strips narrower than 22 get no dashes.
    const int k = nHalf > 26 ? 16 : nHalf - 10;
    if (k <= 0)
        return CSize(0, 9);
    if (bSelected) {
        Rectangle(pDC, rcStrip, 31, 32);
        CXTPenSelector pen(pDC, GetColor(45));
        for (int y : {4, 6})
            Line(pDC, CPoint(m - k, y), CPoint(m + k, y));
    } else {
        pDC->FillSolidRect(&rcStrip, GetColor(30));
        CXTPenSelector pen(pDC, GetColor(38));
        for (int y : {3, 5, 7})
            Line(pDC, CPoint(m - k, y), CPoint(m + k, y));
    }
    return CSize(0, 9);
}

void CXTPTheme1PaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL /*bGripperPane*/)
{
    // A flat border in one colour; the gripper-pane flag is not used.
    Draw3dRect(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNSHADOW);
}

CSize CXTPTheme1PaintManager::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                      BOOL bDraw)
{
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    // The size is returned whenever nothing is drawn or there is no control: 3x3 on popups and 6x6
    // elsewhere.
    if (!bDraw || pControl == nullptr)
        return bPopupBar ? CSize(3, 3) : CSize(6, 6);
    const CRect rc = pControl->GetRect();
    const CRect rcRow = pControl->GetRowRect();
    const int nPosition = pBar->GetPosition();
    CXTPenSelector pen(pDC, GetColor(39));
    if (bPopupBar) {
        // On popups the line runs 2 pixels above the control, from 9 pixels past the icon column
        // to the right client edge, so it starts one pixel right of the captions.
        Line(pDC, CPoint(GetPopupIconColumnWidth(pBar) + 9, rc.top - 2),
             CPoint(GetBarClientRect(pDC, pBar).right - 1, rc.top - 2));
    } else if (nPosition == xtpBarLeft || nPosition == xtpBarRight) {
        if (pControl->GetWrap())
            Line(pDC, CPoint(rcRow.right + 2, rcRow.top + 4), CPoint(rcRow.right + 2, rcRow.bottom));
        else
            Line(pDC, CPoint(rcRow.left, rc.top - 4), CPoint(rcRow.right, rc.top - 4));
    } else if (pControl->GetWrap()) {
        Line(pDC, CPoint(rcRow.left + 4, rcRow.top - 4), CPoint(rcRow.right, rcRow.top - 4));
    } else {
        Line(pDC, CPoint(rc.left - 4, rcRow.top), CPoint(rc.left - 4, rcRow.bottom));
    }
    return CSize(0, 0);
}
