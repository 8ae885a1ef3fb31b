/*
 * Provides the base painting used by every theme: the process-wide paint manager picked by theme
 * number, a colour table addressed by system colour indices, the fonts built from system metrics,
 * and generic drawing for toolbar controls, captions, status bar panes, special buttons and popup
 * animations. DrawControl sends each control by type and parent to an edit, combo, popup-parent or
 * toolbar-parent draw. The toolbar path uses ToolBarImage, DrawControlText and DrawTextCaption.
 * The same calls measure when bDraw is FALSE and paint when it is TRUE, returning the size they
 * need. Colours and fonts are shared state filled by RefreshMetrics, which SetGlobalPaintManager
 * runs before the manager is handed out.
 */
#include "CXTPPaintManager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "AlphaBitmaps.h"
#include "CXTBrushSelector.h"
#include "CXTGradientFiller.h"
#include "CXTPColorManager.h"
#include "CXTObjectSelector.h"
#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "CXTPDefaultTheme.h"
#include "CXTPTheme1PaintManager.h"
#include "CXTPTheme2PaintManager.h"
#include "CXTPTheme4PaintManager.h"
#include "CXTPVisualStylePaintManager.h"
#include "CXTPImageManager.h"
#include "CXTPenSelector.h"
#include "CXTPStatusBar.h"
#include "FontHelpers.h"
#include "NonClientMetrics.h"

// The process-wide paint manager; it stays null until SetGlobalPaintManager runs, and
// GetGlobalPaintManager creates theme 0 on first need.
CXTPPaintManager* CXTPPaintManager::s_pGlobal = nullptr;

namespace {

// Only left and right docking count as vertical here; DrawSpecialControl adds the popup position
// on its own for its expand button.
BOOL IsVerticalPosition(int nPosition)
{
    return nPosition == xtpBarLeft || nPosition == xtpBarRight;
}

// The extent of a single-line text as DrawText lays it out; " " for none.
CSize TextExtent(CDC* pDC, const CString& str, UINT nFormat)
{
    CRect rc(0, 0, 0, 0);
    // An empty text is measured as a space, so the result has the font's line height rather than a
    // zero height.
    const CString measured = str.IsEmpty() ? CString(L" ") : str;
    // Alignment flags are cleared and DT_CALCRECT added, so DrawText only sets rc to the text's
    // extent from the origin and draws nothing.
    pDC->DrawText(measured, &rc, (nFormat & ~(DT_VCENTER | DT_CENTER | DT_RIGHT)) | DT_CALCRECT | DT_SINGLELINE);
    return rc.Size();
}

} // namespace

CXTPPaintManager::CXTPPaintManager()
{
    // Derived images follow the colours of the paint manager in force.
    XTPImageManager()->InvalidateImages();
}

CXTPPaintManager::~CXTPPaintManager() = default;

// Numbers 1 to 4 pick their own class; any other number, including 0 and negatives, makes the
// default theme. m_nTheme keeps the number asked for, so CreateTheme(7) gives a default theme
// numbered 7. The new object goes to the caller.
CXTPPaintManager* CXTPPaintManager::CreateTheme(int nTheme)
{
    CXTPPaintManager* pPaintManager = nullptr;
    switch (nTheme) {
    case 1:
        pPaintManager = new CXTPTheme1PaintManager;
        break;
    case 2:
        pPaintManager = new CXTPTheme2PaintManager;
        break;
    case 3:
        pPaintManager = new CXTPVisualStylePaintManager;
        break;
    case 4:
        pPaintManager = new CXTPTheme4PaintManager;
        break;
    default:
        pPaintManager = new CXTPDefaultTheme;
        break;
    }
    pPaintManager->m_nTheme = nTheme;
    return pPaintManager;
}

void CXTPPaintManager::SetGlobalPaintManager(CXTPPaintManager* pPaintManager)
{
    // The function-local static runs its initialiser once, on the first call, so the exit-time
    // release is registered a single time however often the global is replaced.
    static const bool s_bReleasedAtExit = [] {
        std::atexit(&CXTPPaintManager::ReleaseGlobalPaintManager);
        return true;
    }();
    (void)s_bReleasedAtExit;
    // The old manager is released only when it differs from the new one, so installing the same
    // object again keeps it alive. pPaintManager must be non-null, since it is dereferenced just
    // after.
    if (s_pGlobal != nullptr && s_pGlobal != pPaintManager)
        s_pGlobal->InternalRelease();
    s_pGlobal = pPaintManager;
    // The installed manager is numbered 5; SetTheme then overwrites this with the number it was
    // asked for.
    s_pGlobal->m_nTheme = 5;
    // Fonts and colours are filled here, before any caller can get the manager.
    s_pGlobal->RefreshMetrics();
}

// For example, SetTheme(9) installs a default theme and leaves its number at 9 instead of the 5
// set during installation.
CXTPPaintManager* CXTPPaintManager::SetTheme(int nTheme)
{
    SetGlobalPaintManager(CreateTheme(nTheme));
    s_pGlobal->m_nTheme = nTheme;
    return s_pGlobal;
}

// Runs at process exit through atexit; when nothing is installed it only leaves the pointer null.
void CXTPPaintManager::ReleaseGlobalPaintManager()
{
    if (s_pGlobal != nullptr)
        s_pGlobal->InternalRelease();
    s_pGlobal = nullptr;
}

CXTPPaintManager* CXTPPaintManager::GetGlobal()
{
    return s_pGlobal;
}

// Unlike GetGlobal, this never returns null: the first call with nothing installed installs theme
// 0.
CXTPPaintManager* CXTPPaintManager::GetGlobalPaintManager()
{
    return s_pGlobal != nullptr ? s_pGlobal : SetTheme(0);
}

COLORREF CXTPPaintManager::GetColor(int nIndex) const
{
    // Only 0 to 61 index the table; a negative number is a colour like any
    // number above it (-1 is "no colour").
    if (nIndex < 0 || nIndex >= kColorCount)
        return static_cast<COLORREF>(nIndex);
    // A COLORREF below kColorCount, such as RGB(10, 0, 0), is read as a table index rather than as
    // a colour.
    return m_colors[nIndex].GetColor();
}

// Overrides standard values in the table; indices outside 0 to kColorCount - 1 are skipped without
// notice. Both arrays must hold nCount entries.
void CXTPPaintManager::SetColors(int nCount, const int* pIndices, const COLORREF* pValues)
{
    for (int i = 0; i < nCount; ++i)
        if (pIndices[i] >= 0 && pIndices[i] < kColorCount)
            m_colors[pIndices[i]].SetStandardValue(pValues[i]);
}

// Resolves the stored scheme: the "other system" scheme turns into none on a low-colour display
// and otherwise into the colour manager's theme, the system scheme turns into the current system
// theme, and any other scheme is returned as stored.
int CXTPPaintManager::GetCurrentTheme() const
{
    CXTPColorManager* pColors = GetColorManager();
    if (m_nColorScheme == xtpColorSchemeSystemOther)
        return pColors->IsLowColor() ? xtpColorSchemeNone : pColors->GetCurrentTheme();
    if (m_nColorScheme == xtpColorSchemeSystem)
        return pColors->GetCurrentSystemTheme();
    return m_nColorScheme;
}

// Fonts come first, then the colour manager is refreshed if stale, so the table copy below takes
// current values for every index from 0 to kColorCount - 1.
void CXTPPaintManager::RefreshMetrics()
{
    RefreshFonts();
    RefreshColorsIfStale();
    CXTPColorManager* pColors = GetColorManager();
    for (int i = 0; i < kColorCount; ++i)
        m_colors[i].SetStandardValue(pColors->GetColor(i));
    m_clrThemeColor = 0;
    // The text colour and the face-to-shadow gradient are read through GetColor, so they follow
    // the table just copied.
    m_clrText = GetColor(COLOR_BTNTEXT);
    m_faceGradient.SetStandardValue(GetColor(COLOR_BTNFACE), GetColor(COLOR_BTNSHADOW), 0.5f);
}

LOGFONT CXTPPaintManager::StandardFontFromMenuFont(const LOGFONT& lfMenu, BYTE nCharSet)
{
    // Everything not copied below stays zero, including the width, so the font mapper picks the
    // width.
    LOGFONT lf{};
    lf.lfCharSet = nCharSet;
    // A negative height is a character height: at least 11 pixels.
    lf.lfHeight = lfMenu.lfHeight >= 0 ? lfMenu.lfHeight : std::min<LONG>(lfMenu.lfHeight, -11);
    lf.lfWeight = lfMenu.lfWeight;
    lf.lfItalic = lfMenu.lfItalic;
    ::lstrcpynW(lf.lfFaceName, lfMenu.lfFaceName, LF_FACESIZE);
    return lf;
}

void CXTPPaintManager::RefreshFonts()
{
    const NonClientMetrics ncm;
    // The menu-based font is rebuilt only while the standard font is in use; the character set is
    // taken from the screen DC.
    if (m_bUseStandardFont) {
        HDC hScreen = ::GetDC(nullptr);
        const BYTE nCharSet = static_cast<BYTE>(::GetTextCharset(hScreen));
        ::ReleaseDC(nullptr, hScreen);
        const LOGFONT lf = StandardFontFromMenuFont(ncm.lfMenuFont, nCharSet);
        SetCommandBarsFontIndirect(&lf, TRUE);
    }
    // The caption and icon fonts are recreated only when NeedsRefresh reports them out of date.
    if (m_fontSmCaption.NeedsRefresh()) {
        m_fontSmCaption.DeleteObject();
        m_fontSmCaption.CreateFontIndirect(&ncm.lfSmCaptionFont);
    }
    LOGFONT lfIcon{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lfIcon), &lfIcon, 0);
    if (m_fontIcon.NeedsRefresh()) {
        m_fontIcon.DeleteObject();
        m_fontIcon.CreateFontIndirect(&lfIcon);
    }
    if (m_fontIconBold.NeedsRefresh()) {
        // The bold icon font reuses the icon LOGFONT, so it is changed only after the regular icon
        // font has been created from it.
        lfIcon.lfWeight = FW_BOLD;
        m_fontIconBold.DeleteObject();
        m_fontIconBold.CreateFontIndirect(&lfIcon);
    }
}

void CXTPPaintManager::SetCommandBarsFontIndirect(const LOGFONT* pLogFont, BOOL bUseStandardFont)
{
    // The flag is stored even for a null font, and a null font leaves every existing font in
    // place.
    m_bUseStandardFont = bUseStandardFont;
    if (pLogFont == nullptr)
        return;
    // All five fonts are deleted before any is rebuilt, including the bold icon font, which is
    // built here from the new font's face rather than from the icon metrics.
    for (CFont* pFont : {static_cast<CFont*>(&m_fontRegular), &m_fontRegularBold, &m_fontVert, &m_fontVertBold,
                         static_cast<CFont*>(&m_fontIconBold)})
        pFont->DeleteObject();

    LOGFONT lf = *pLogFont;
    // m_bUseTahoma is set by any Tahoma font passed in and is never cleared here.
    if (::lstrcmpiW(lf.lfFaceName, L"Tahoma") == 0)
        m_bUseTahoma = TRUE;
    // Tahoma replaces the face only for character sets up to SYMBOL_CHARSET, only for the standard
    // font, and only when the family is installed.
    if (lf.lfCharSet <= SYMBOL_CHARSET && bUseStandardFont && m_bUseTahoma && FontFamilyExists(L"Tahoma"))
        ::lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);

    m_fontRegular.CreateFontIndirect(&lf);
    // The weight is saved so the vertical regular font gets the original weight rather than the
    // bold set for m_fontRegularBold.
    const LONG nWeight = lf.lfWeight;
    lf.lfWeight = FW_BOLD;
    m_fontRegularBold.CreateFontIndirect(&lf);

    lf.lfWeight = nWeight;
    lf.lfOrientation = 900;
    // With an escapement of 2700, the vertical fonts write downward, which matches
    // DrawTextCaption's vertical placement.
    lf.lfEscapement = 2700;
    ::lstrcpynW(lf.lfFaceName, GetDefaultFontFace(m_bUseTahoma), LF_FACESIZE);
    m_fontVert.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontVertBold.CreateFontIndirect(&lf);

    CWindowDC dc(nullptr);
    CXTObjectSelector font(&dc, &m_fontRegular);
    // The bar text height is the regular font's height for a space plus 6 pixels of padding.
    m_nTextHeight = dc.GetTextExtent(L" ", 1).cy + 6;
}

CFont* CXTPPaintManager::GetCommandBarFont(CXTPCommandBar* pBar, BOOL bBold)
{
    // A null bar, or a bar in any position other than left or right, gets the horizontal fonts.
    if (pBar != nullptr && IsVerticalPosition(pBar->GetPosition()))
        return bBold ? &m_fontVertBold : &m_fontVert;
    return bBold ? &m_fontRegularBold : &m_fontRegular;
}

CSize CXTPPaintManager::DrawControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    // Edit and combo boxes are sent on by type whatever their parent; every other control goes by
    // whether its parent bar is a popup.
    if (pControl->GetType() == xtpControlEdit)
        return DrawControlEdit(pDC, pControl, bDraw);
    if (pControl->GetType() == xtpControlComboBox)
        return DrawControlComboBox(pDC, pControl, bDraw);
    if (pControl->GetParent() != nullptr && pControl->GetParent()->GetType() == xtpBarTypePopup)
        return DrawControlPopupParent(pDC, pControl, bDraw);
    return DrawControlToolBarParent(pDC, pControl, bDraw);
}

CXTPImageManagerIcon* CXTPPaintManager::ToolBarImage(CXTPControl* pControl, CSize& szIcon)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    // szIcon is set to the bar's icon size even when no image is returned, since callers size
    // their slots from it.
    szIcon = pBar->GetBarIconSize();
    const int nStyle = pControl->GetEffectiveStyle();
    // Only icon styles, or the automatic style on a control that is not a popup, show an image; an
    // icon id of 0 shows none.
    const BOOL bImageStyle = nStyle == xtpButtonIcon || nStyle == xtpButtonIconAndCaption
                             || (nStyle == xtpButtonAutomatic && pControl->GetType() != xtpControlPopup);
    if (!bImageStyle || pControl->GetEffectiveIconId() == 0)
        return nullptr;
    CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
    if (pImage != nullptr && pImage->GetWidth() > 0)
        szIcon.cy = szIcon.cx * pImage->GetHeight() / pImage->GetWidth();
    return pImage;
}

CSize CXTPPaintManager::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    CXTObjectSelector font(pDC, GetCommandBarFont(pBar, pControl->GetDefaultItem()));
    // When measuring, the rectangle is empty; the measuring calls below use only its size of zero.
    const CRect rc = bDraw ? pControl->GetRect() : CRect(0, 0, 0, 0);
    const CSize szButton = pBar->GetButtonSize();
    CSize szIcon;
    CXTPImageManagerIcon* pImage = ToolBarImage(pControl, szIcon);
    const BOOL bVert = IsVerticalPosition(pBar->GetPosition());
    // Disabled text is drawn embossed only while HasPopupShadow returns FALSE.
    const BOOL bEmbossed = !pControl->GetEnabled() && !HasPopupShadow();
    const BOOL bUnderline = pBar->IsKeyboardCuesVisible();
    const int nType = pControl->GetType();
    const BOOL bSplit = nType == xtpControlSplitButtonPopup;
    const CString strCaption = pControl->GetDisplayCaption();

    // The frame is painted first, so the image and text lie on top of it.
    if (bDraw) {
        if (bSplit)
            DrawSplitButtonFrame(pDC, pControl, rc);
        else
            DrawControlEntry(pDC, pControl);
    }

    if (pBar->GetShowTextBelowIcons() && pImage != nullptr) {
        CRect rcButton = rc;
        // A split button keeps 11 pixels on the right for its arrow; the image and text are
        // centred in the rest.
        if (bSplit)
            rcButton.right -= 11;
        if (bDraw) {
            const CPoint pt(rcButton.left + (rcButton.Width() - szIcon.cx) / 2, rcButton.top + 4);
            DrawImage(pDC, pt, szIcon, pImage, pControl->GetSelected(), pControl->GetPressed(),
                      pControl->GetEnabled(), pControl->GetChecked(), pControl->GetPopuped(), TRUE);
            // The caption band starts 4 pixels above the bottom of the button-sized area that
            // holds the icon.
            const CRect rcText(rcButton.left, rcButton.top + szButton.cy - 4, rcButton.right, rcButton.bottom);
            DrawTextCaption(pDC, strCaption, rcText, TRUE, FALSE, TRUE, FALSE, bEmbossed, bUnderline);
            return CSize(0, 0);
        }
        const CSize szText = DrawTextCaption(pDC, strCaption, rc, FALSE, FALSE, TRUE, FALSE, bEmbossed, bUnderline);
        // For example, a 23 by 22 button with text 40 by 15 gives 50 by 37, and 61 by 37 for a
        // split button; the width is then raised to at least the height.
        CSize sz(std::max<int>(szButton.cx, szText.cx + 10), szButton.cy + szText.cy);
        if (bSplit)
            sz.cx += 11;
        sz.cx = std::max(sz.cx, sz.cy);
        return sz;
    }

    switch (nType) {
    case xtpControlButton:
    case xtpControlButtonPopup:
    // A custom control without its window stands in as a button.
    case xtpControlCustom:
    case xtpControlLabel:
        if (pControl->IsCaptionVisible())
            return DrawControlText(pDC, pControl, rc, bDraw, bVert, FALSE, nType == xtpControlButtonPopup);
        if (bDraw && pImage != nullptr) {
            const CPoint pt(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + (rc.Height() - szIcon.cy) / 2);
            DrawImage(pDC, pt, szIcon, pImage, pControl->GetSelected(), pControl->GetPressed(),
                      pControl->GetEnabled(), pControl->GetChecked(), pControl->GetPopuped(), TRUE);
        }
        // An icon-only button measures as the bar's button size, whether or not it has an image.
        return szButton;
    case xtpControlPopup:
        if (pImage == nullptr) {
            if (!bDraw) {
                // A text-only popup is measured as its caption plus 6 pixels in each direction,
                // and is drawn with the caption centred.
                const CSize sz = DrawTextCaption(pDC, strCaption, rc, FALSE, bVert, FALSE, FALSE, bEmbossed,
                                                 bUnderline);
                return CSize(sz.cx + 6, sz.cy + 6);
            }
            DrawTextCaption(pDC, strCaption, rc, TRUE, bVert, TRUE, FALSE, bEmbossed, bUnderline);
            return CSize(0, 0);
        }
        if (pControl->IsCaptionVisible())
            return DrawControlText(pDC, pControl, rc, bDraw, bVert, FALSE, FALSE);
        if (bDraw) {
            // The image is centred in the part left of a 7-pixel strip, where DrawDropDownTriangle
            // puts its triangle.
            CRect rcImage(rc.left, rc.top, rc.right - 7, rc.bottom);
            const CPoint pt(rcImage.left + (rcImage.Width() - szIcon.cx) / 2,
                            rcImage.top + (rcImage.Height() - szIcon.cy) / 2);
            DrawImage(pDC, pt, szIcon, pImage, pControl->GetSelected(), pControl->GetPressed(),
                      pControl->GetEnabled(), pControl->GetChecked(), pControl->GetPopuped(), TRUE);
            DrawDropDownTriangle(pDC, rc, pDC->GetTextColor());
        }
        return CSize(szButton.cx + 7, szButton.cy);
    case xtpControlSplitButtonPopup: {
        CRect rcButton(rc.left, rc.top, rc.right - 11, rc.bottom);
        // With neither an image nor a caption, the button part is 23 by 23; 11 pixels are then
        // added for the arrow.
        CSize sz(23, 23);
        if (pImage != nullptr || pControl->IsCaptionVisible())
            sz = pControl->IsCaptionVisible() ? DrawControlText(pDC, pControl, rcButton, bDraw, bVert, FALSE, FALSE)
                                              : szButton;
        if (bDraw && pImage != nullptr && !pControl->IsCaptionVisible()) {
            const CPoint pt(rcButton.left + (rcButton.Width() - szIcon.cx) / 2,
                            rcButton.top + (rcButton.Height() - szIcon.cy) / 2);
            DrawImage(pDC, pt, szIcon, pImage, pControl->GetSelected(), pControl->GetPressed(),
                      pControl->GetEnabled(), pControl->GetChecked(), pControl->GetPopuped(), TRUE);
        }
        return CSize(sz.cx + 11, sz.cy);
    }
    default:
        return CSize(0, 0);
    }
}

CSize CXTPPaintManager::DrawControlText(CDC* pDC, CXTPControl* pControl, CRect rcText, BOOL bDraw, BOOL bVert,
                                        BOOL bCentered, BOOL bTriangled)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const CSize szButton = pBar->GetButtonSize();
    CSize szIcon;
    CXTPImageManagerIcon* pImage = ToolBarImage(pControl, szIcon);
    // Without an image, the icon slot is replaced by a fixed 23-pixel box and the caption gets a
    // 4-pixel inset.
    const int w = pImage != nullptr ? szButton.cx : 23;
    const int h = pImage != nullptr ? szButton.cy : 23;
    const BOOL bEmbossed = !pControl->GetEnabled() && !HasPopupShadow();
    const CString strCaption = pControl->GetDisplayCaption();
    const BOOL bUnderline = pBar->IsKeyboardCuesVisible();

    if (bDraw && pImage != nullptr) {
        // A vertical control stacks the icon above the caption inside a slot h pixels tall; a
        // horizontal one puts it in a slot w pixels wide on the left.
        const CPoint pt = bVert ? CPoint(rcText.left + (rcText.Width() - szIcon.cx) / 2, rcText.top + (h - szIcon.cy) / 2)
                                : CPoint(rcText.left + (w - szIcon.cx) / 2, rcText.top + (rcText.Height() - szIcon.cy) / 2);
        DrawImage(pDC, pt, szIcon, pImage, pControl->GetSelected(), pControl->GetPressed(), pControl->GetEnabled(),
                  pControl->GetChecked(), pControl->GetPopuped(), TRUE);
    }
    CRect rcCaption = rcText;
    if (bVert)
        rcCaption.top += pImage != nullptr ? h : 4;
    else
        rcCaption.left += pImage != nullptr ? w - 1 : 4;
    const CSize szText =
        DrawTextCaption(pDC, strCaption, rcCaption, bDraw, bVert, bCentered, bTriangled, bEmbossed, bUnderline);
    if (bVert)
        return CSize(std::max<int>(w, szText.cx + 6), szText.cy + (pImage != nullptr ? w + 3 : 7));
    // For example, a 23 by 22 button with an icon and text 50 by 15 measures 50 + 26 = 76 by the
    // larger of 22 and 21, that is 22.
    return CSize(szText.cx + (pImage != nullptr ? w + 3 : 7), std::max<int>(h, szText.cy + 6));
}

CSize CXTPPaintManager::DrawTextCaption(CDC* pDC, const CString& strCaption, CRect rcText, BOOL bDraw, BOOL bVert,
                                        BOOL bCentered, BOOL bTriangled, BOOL bEmbossed, BOOL bUnderline)
{
    // A value other than -1 in m_nAccelUnderline overrides the bar's keyboard-cue setting either
    // way.
    if (m_nAccelUnderline != -1)
        bUnderline = m_nAccelUnderline;
    CString str = strCaption;
    // When no underline is shown, the "&" marks are removed and DT_NOPREFIX is set as well, so no
    // character is taken as a prefix.
    if (!bUnderline)
        StripMnemonics(str);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | (bUnderline ? 0 : DT_NOPREFIX);

    if (!bVert) {
        CSize sz = TextExtent(pDC, str, nFormat);
        // A trailing triangle adds 10 pixels to the width: 2 of gap, 4 of triangle and the rest as
        // margin.
        if (!bDraw)
            return CSize(sz.cx + (bTriangled ? 10 : 0), sz.cy);
        if (bCentered)
            rcText.left += (rcText.Width() - sz.cx - (bTriangled ? 5 : 0)) / 2;
        if (bEmbossed) {
            // The highlight copy is drawn one pixel down and right first, and the text in the
            // current colour goes on top, which gives the embossed look.
            const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
            CRect rcShadow = rcText;
            rcShadow.OffsetRect(1, 1);
            pDC->DrawText(str, &rcShadow, nFormat);
            pDC->SetTextColor(clrOld);
        }
        pDC->DrawText(str, &rcText, nFormat);
        if (bTriangled) {
            const int x = rcText.left + sz.cx + 2;
            const int y = rcText.CenterPoint().y;
            // The triangle starts 2 pixels after the text, is 4 pixels wide and points down at the
            // vertical centre.
            Triangle(pDC, CPoint(x, y - 1), CPoint(x + 4, y - 1), CPoint(x + 2, y + 1), pDC->GetTextColor());
        }
        return CSize(sz.cx + (bTriangled ? 10 : 0), sz.cy);
    }

    // The rotated text is drawn as it stands, with no mnemonic underline: it
    // loses its "&" marks, underlined or not.
    if (bUnderline)
        StripMnemonics(str);
    // Vertical captions always use the regular vertical font, even for a default item.
    CXTObjectSelector font(pDC, &m_fontVert);
    // An empty caption is measured as a space, as in TextExtent.
    CString strMeasured = str.IsEmpty() ? CString(L" ") : str;
    const CSize sz = pDC->GetTextExtent(strMeasured, strMeasured.GetLength());
    if (bDraw) {
        // The rotated text runs downward from its top-right corner.
        const int x = rcText.right - (rcText.Width() - sz.cy) / 2;
        // Centring moves the text along its length, which runs along the height of the rectangle.
        const int y = rcText.top + (bCentered ? (rcText.Height() - sz.cx) / 2 : 0);
        if (bEmbossed) {
            const COLORREF clrOld = pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
            pDC->TextOut(x + 1, y + 1, str);
            pDC->SetTextColor(clrOld);
        }
        pDC->TextOut(x, y, str);
        if (bTriangled) {
            // The triangle sits 2 pixels past the end of the text, half the text height left of x,
            // and points to the right.
            const int cx = x - sz.cy / 2;
            const int cy = y + sz.cx + 2;
            Triangle(pDC, CPoint(cx - 1, cy), CPoint(cx - 1, cy + 4), CPoint(cx + 1, cy + 2), pDC->GetTextColor());
        }
    }
    // Width and height are swapped, since the extent was measured along the rotated baseline.
    return CSize(sz.cy, sz.cx + (bTriangled ? 10 : 0));
}

void CXTPPaintManager::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const int nType = pControl->GetType();
    const BOOL bPopupControl = nType == xtpControlPopup || nType == xtpControlButtonPopup
                               || nType == xtpControlSplitButtonPopup;
    // A control shows its open popup state only when it opens a popup and sits on a popup bar; on
    // a toolbar it draws by its other states.
    const BOOL bPopuped = bPopupControl && pBar->GetType() == xtpBarTypePopup && pControl->GetPopuped();
    DrawRectangle(pDC, pControl->GetRect(), pControl->GetEnabled(), pControl->GetSelected(), pControl->GetPressed(),
                  pControl->GetChecked(), bPopuped, pBar->GetPosition());
}

CRect CXTPPaintManager::GetBarClientRect(CDC* pDC, CXTPCommandBar* pBar)
{
    // The window's client area is used when the bar has a window, then the DC's clip box, and an
    // empty rectangle when there is neither.
    CRect rc(0, 0, 0, 0);
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->GetClientRect(&rc);
    else if (pDC != nullptr)
        pDC->GetClipBox(&rc);
    return rc;
}

void CXTPPaintManager::DrawDropDownTriangle(CDC* pDC, CRect rc, COLORREF clr)
{
    const int y = rc.CenterPoint().y;
    // A 4-pixel-wide triangle, 5 to 9 pixels from the right edge, pointing down at the vertical
    // centre.
    Triangle(pDC, CPoint(rc.right - 9, y - 1), CPoint(rc.right - 5, y - 1), CPoint(rc.right - 7, y + 1), clr);
}

void CXTPPaintManager::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    const BOOL bPopuped = pControl->GetPopuped();
    CRect rcMain = rc;
    // An open split button on a popup bar draws its frame across the whole rectangle, arrow part
    // included.
    if (!(bPopuped && bPopupBar))
        rcMain.right -= 11;
    DrawRectangle(pDC, rcMain, pControl->GetEnabled(), pControl->GetSelected(), pControl->GetPressed(),
                  pControl->GetChecked(), FALSE, pBar->GetPosition());
    // The colour is captured before the arrow's DrawRectangle, so the triangle uses the colour in
    // force after the main frame whatever the arrow frame sets.
    const COLORREF clrText = pDC->GetTextColor();
    if ((pControl->GetSelected() || pControl->GetPressed()) && pControl->GetEnabled() && !bPopuped) {
        // The arrow frame is 12 pixels wide, so it overlaps the main part by one pixel; it is
        // raised only when the control is hot or pressed, enabled and not open.
        const CRect rcArrow(rc.right - 12, rc.top, rc.right, rc.bottom);
        DrawRectangle(pDC, rcArrow, TRUE, TRUE, FALSE, FALSE, FALSE, pBar->GetPosition());
    }
    DrawDropDownTriangle(pDC, rc, clrText);
}

void CXTPPaintManager::DrawStatusBarPane(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    const UINT nStyle = pPane->GetStyle();
    const BOOL bEnabled = (nStyle & SBPS_DISABLED) == 0;
    // Panes with borders lose one pixel on each side for the border; a background colour of -1
    // leaves the area unfilled.
    if (!(nStyle & SBPS_NOBORDERS))
        rc.DeflateRect(1, 1);
    if (pPane->GetBackgroundColor() != static_cast<COLORREF>(-1))
        pDC->FillSolidRect(&rc, pPane->GetBackgroundColor());
    CXTObjectSelector font(pDC, pPane->GetTextFont());
    rc.DeflateRect(2, 1);

    const CString strText = pPane->GetText();
    CXTPImageManagerIcon* pIcon = pPane->GetImage();
    // The content width is the text width plus the icon width, with a 2-pixel gap only when both
    // are present.
    int nWidth = strText.IsEmpty() ? 0 : pDC->GetTextExtent(strText).cx;
    if (pIcon != nullptr)
        nWidth += pIcon->GetWidth() + (strText.IsEmpty() ? 0 : 2);
    // Alignment 2 puts the content on the right and 1 in the centre; any other value, or content
    // too wide for the pane, stays on the left.
    if (nWidth < rc.Width()) {
        if (pPane->GetTextAlignment() == 2)
            rc.left = rc.right - nWidth;
        else if (pPane->GetTextAlignment() == 1)
            rc.left = (rc.left + rc.right - nWidth) / 2;
    }
    // The icon is drawn only when it fits the pane in both directions; otherwise the text starts
    // at the left edge.
    if (pIcon != nullptr && pIcon->GetWidth() <= rc.Width() && pIcon->GetHeight() <= rc.Height()) {
        const CPoint pt(rc.left, rc.top + (rc.Height() - pIcon->GetHeight()) / 2);
        if (bEnabled)
            pIcon->Draw(pDC, pt);
        else
            pIcon->Draw(pDC, pt, pIcon->GetDisabledIcon());
        rc.left += pIcon->GetWidth() + 2;
    }
    // Disabled text is skipped unless the status bar asks for disabled text to be drawn.
    if (!bEnabled && !pPane->GetStatusBar()->GetDrawDisabledText())
        return;
    COLORREF clrText = pPane->GetTextColor();
    // Disabled text is grey; a pane colour of -1 falls back to the manager's text colour.
    if (!bEnabled)
        clrText = GetColor(COLOR_GRAYTEXT);
    else if (clrText == static_cast<COLORREF>(-1))
        clrText = m_clrText;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->DrawText(strText, &rc, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
}

void CXTPPaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL /*bGripperPane*/)
{
    // The classic sunken pane border: shadow at top left, highlight at bottom right.
    Draw3dRect(pDC, rc, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

void CXTPPaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    const CPoint ptCorner(rcClient.right, rcClient.bottom);
    {
        CXTPenSelector pen(pDC, GetColor(COLOR_BTNSHADOW));
        for (int i = 4; i <= 12; i += 4)
            for (int d = 0; d < 2; ++d) {
                pDC->MoveTo(ptCorner.x - i + d, ptCorner.y);
                pDC->LineTo(ptCorner.x, ptCorner.y - i + d);
            }
    }
    CXTPenSelector pen(pDC, GetColor(COLOR_BTNHIGHLIGHT));
    for (int i = 4; i <= 12; i += 4) {
        pDC->MoveTo(ptCorner.x - i + 2, ptCorner.y);
        pDC->LineTo(ptCorner.x, ptCorner.y - i + 2);
    }
}

void CXTPPaintManager::FillDockBar(CDC* pDC, CWnd* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
}

void CXTPPaintManager::FillStatusBar(CDC* pDC, CWnd* pBar)
{
    // The same face as a dock bar, but not through a theme's dock-bar fill.
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetColor(COLOR_BTNFACE));
}

BOOL CXTPPaintManager::HasPopupShadow() const
{
    // The base manager has no popup shadow, so its disabled captions are embossed.
    return FALSE;
}

CSize CXTPPaintManager::DrawSpecialControl(CDC* pDC, int nKind, CXTPControl* pControl, CXTPCommandBar* pBar,
                                           BOOL bDraw, LPVOID lpParam)
{
    const CRect rc = pControl->GetRect();
    const CPoint ptCentre = rc.CenterPoint();
    switch (nKind) {
    case xtpButtonExpandToolbar: {
        const int nPosition = pBar->GetPosition();
        // Unlike IsVerticalPosition, this counts a popup bar as vertical, so its expand button
        // goes at the bottom.
        const BOOL bVert = nPosition == xtpBarLeft || nPosition == xtpBarRight || nPosition == xtpBarPopup;
        if (!bDraw) {
            // When measuring, lpParam points to the bar size; the button takes an 11-pixel strip
            // at the far end, so a 200 by 26 toolbar gets (187, 2, 198, 24).
            const CSize szBar = *static_cast<const CSize*>(lpParam);
            pControl->SetRect(bVert ? CRect(2, szBar.cy - 13, szBar.cx - 2, szBar.cy - 2)
                                    : CRect(szBar.cx - 13, 2, szBar.cx - 2, szBar.cy - 2));
            return CSize(0, 0);
        }
        DrawControlEntry(pDC, pControl);
        const COLORREF clr = pDC->GetTextColor();
        // When drawing, a non-null lpParam means some controls are hidden, which adds the double
        // chevron.
        const BOOL bHiddenControls = lpParam != nullptr;
        if (!bVert) {
            Triangle(pDC, CPoint(ptCentre.x - 2, rc.bottom - 7), CPoint(ptCentre.x + 2, rc.bottom - 7),
                     CPoint(ptCentre.x, rc.bottom - 5), clr);
            if (bHiddenControls) {
                CXTPenSelector pen(pDC, clr);
                // Two chevrons, 4 pixels apart, each two pixels thick.
                for (int x = rc.left + 1; x <= rc.left + 5; x += 4)
                    for (int d = 0; d < 2; ++d) {
                        pDC->MoveTo(x + d, rc.top + 4);
                        pDC->LineTo(x + d + 2, rc.top + 6);
                        pDC->LineTo(x + d - 1, rc.top + 9);
                    }
            }
        } else {
            Triangle(pDC, CPoint(rc.left + 4, rc.top + 3), CPoint(rc.left + 4, rc.top + 7),
                     CPoint(rc.left + 6, rc.top + 5), clr);
            if (bHiddenControls) {
                CXTPenSelector pen(pDC, clr);
                for (int y = rc.top + 1; y <= rc.top + 5; y += 4)
                    for (int d = 0; d < 2; ++d) {
                        pDC->MoveTo(rc.right - 8, y + d);
                        pDC->LineTo(rc.right - 6, y + d + 2);
                        pDC->LineTo(rc.right - 3, y + d - 1);
                    }
            }
        }
        return CSize(0, 0);
    }
    case xtpButtonExpandMenu:
        if (bDraw) {
            DrawControlEntry(pDC, pControl);
            for (int y = rc.top + 2; y <= rc.top + 6; y += 4)
                for (int d = 0; d < 2; ++d) {
                    pDC->MoveTo(ptCentre.x - 2, y + d);
                    pDC->LineTo(ptCentre.x, y + d + 2);
                    pDC->LineTo(ptCentre.x + 3, y + d - 1);
                }
        }
        // The expand-menu button asks for a height of 12 whether or not it was drawn.
        return CSize(0, 12);
    case xtpButtonMDIClose: {
        CFont font;
        // An 8-point Marlett font, scaled by 96 over the screen's horizontal resolution.
        font.CreatePointFont(::MulDiv(80, 96, pDC->GetDeviceCaps(LOGPIXELSX)), L"Marlett", pDC);
        CXTObjectSelector selection(pDC, &font);
        DrawControlEntry(pDC, pControl);
        // The glyph is drawn in highlight colour unless the button is hot or pressed, when the
        // text colour left by the frame is kept.
        if (!pControl->GetPressed() && !pControl->GetSelected())
            pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        CRect rcText = rc;
        pDC->DrawText(CString(L"r"), &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        return CSize(0, 0);
    }
    case xtpButtonPopupArrow: {
        DrawControlEntry(pDC, pControl);
        // The 6-pixel-wide, 3-pixel-tall triangle uses the text colour when the button is hot or
        // open, and highlight colour otherwise.
        const COLORREF clr = pControl->GetSelected() || pControl->GetPopuped() ? pDC->GetTextColor()
                                                                               : GetColor(COLOR_BTNHIGHLIGHT);
        Triangle(pDC, CPoint(ptCentre.x - 3, ptCentre.y - 2), CPoint(ptCentre.x + 3, ptCentre.y - 2),
                 CPoint(ptCentre.x, ptCentre.y + 1), clr);
        return CSize(0, 0);
    }
    default:
        return CSize(0, 0);
    }
}

CRect CXTPPaintManager::GetCommandBarBorders(CXTPCommandBar* /*pBar*/)
{
    // Every bar gets 2 pixels of border on each side.
    return CRect(2, 2, 2, 2);
}

void CXTPPaintManager::DrawCheckMark(CDC* pDC, CRect rcCheck, COLORREF clr, BOOL bLayoutVariant)
{
    const int cx = (rcCheck.left + rcCheck.right) / 2;
    // For a check rectangle from 0,0 to 16,16, the centre is 8,8 and the first stroke of layout 0
    // runs 4,7 to 6,9 to 11,4.
    const int cy = (rcCheck.top + rcCheck.bottom) / 2;
    CXTPenSelector pen(pDC, clr);
    // Two strokes side by side; LineTo leaves out each end point.
    static const POINT kVariant0[2][3] = {{{-4, -1}, {-2, 1}, {3, -4}}, {{-4, 0}, {-2, 2}, {3, -3}}};
    static const POINT kVariant1[2][3] = {{{-4, -3}, {0, 1}, {3, -2}}, {{-4, -2}, {0, 2}, {3, -1}}};
    const POINT(&strokes)[2][3] = bLayoutVariant ? kVariant1 : kVariant0;
    // Bold check marks add a second pass one pixel lower.
    for (int nPass = 0; nPass < (m_bBoldCheckMarks ? 2 : 1); ++nPass)
        for (const auto& stroke : strokes) {
            POINT pts[3];
            for (int i = 0; i < 3; ++i)
                pts[i] = POINT{cx + stroke[i].x, cy + nPass + stroke[i].y};
            pDC->Polyline(pts, 3);
        }
}

void CXTPPaintManager::DrawDropDownGlyph(CDC* pDC, CRect rc, COLORREF clr)
{
    // The half-width f is half the width less 4, or 2 for widths up to 11: a 16-pixel box gives a
    // triangle 8 wide and 4 tall, and a 10-pixel box one 4 wide and 2 tall.
    const int f = rc.Width() / 2 > 5 ? rc.Width() / 2 - 4 : 2;
    const CPoint pt = rc.CenterPoint();
    const int y = pt.y - f / 2;
    Triangle(pDC, CPoint(pt.x - f, y), CPoint(pt.x + f, y), CPoint(pt.x, y + f), clr);
}

void CXTPPaintManager::Animate(CDC* pDestDC, CDC* pSrcDC, CRect rc, int nAnimationType)
{
    const int s = m_nAnimationSteps;
    const int t = m_nAnimationTime;
    // A step count of zero or less draws nothing, not even the final image.
    if (s <= 0)
        return;
    const int cx = rc.Width();
    const int cy = rc.Height();
    switch (nAnimationType) {
    case xtpAnimateSlide:
        for (int i = 1; i <= s; ++i) {
            // Slide grows the copied area from the top-left corner and takes the source's
            // bottom-right part, so with 4 steps a 100-pixel width shows 25, 50, 75 and 100
            // pixels.
            const int w = cx * i / s;
            const int h = cy * i / s;
            pDestDC->BitBlt(rc.left, rc.top, w, h, pSrcDC, rc.right - w, rc.bottom - h, SRCCOPY);
            ::Sleep(t / s);
        }
        break;
    case xtpAnimateUnfold:
        for (int i = 1; i <= s; ++i) {
            const int h = cy * i / s;
            // Unfold keeps the full width and shows the source's bottom rows first, growing
            // downward.
            pDestDC->BitBlt(rc.left, rc.top, cx, h, pSrcDC, rc.left, rc.bottom - h, SRCCOPY);
            ::Sleep(t / s);
        }
        break;
    case xtpAnimateFade: {
        // An empty rectangle skips the fade and its final copy.
        if (cx <= 0 || cy <= 0)
            break;
        // Three 32-bit bitmaps: the source, the current destination, and the blend of the two.
        const BITMAPINFO info = AlphaBitmaps::Info32(cx, cy);
        CDC dcWork;
        dcWork.CreateCompatibleDC(pDestDC);
        BYTE* pBits[3] = {};
        HBITMAP hBitmaps[3] = {};
        for (int i = 0; i < 3; ++i)
            hBitmaps[i] = ::CreateDIBSection(dcWork, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits[i]),
                                             nullptr, 0);
        // If any bitmap fails to be created, the fade goes straight to the final copy.
        if (hBitmaps[0] && hBitmaps[1] && hBitmaps[2]) {
            HGDIOBJ hOld = ::SelectObject(dcWork, hBitmaps[0]);
            ::BitBlt(dcWork, 0, 0, cx, cy, pSrcDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
            ::SelectObject(dcWork, hBitmaps[1]);
            ::BitBlt(dcWork, 0, 0, cx, cy, pDestDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
            ::SelectObject(dcWork, hBitmaps[2]);
            ::GdiFlush();
            const size_t nBytes = static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4;
            for (int i = 1; i < s; ++i) {
                const DWORD dwStart = ::GetTickCount();
                // The source weight rises from 255 / s; steps run from 1 to s - 1. The sum is
                // shifted by 8, which divides by 256 rather than 255, so each blend comes out
                // slightly dark.
                const int a = static_cast<BYTE>(255 * i / s);
                for (size_t j = 0; j < nBytes; j += 4)
                    for (size_t c = 0; c < 3; ++c)
                        pBits[2][j + c] = static_cast<BYTE>((pBits[0][j + c] * a + pBits[1][j + c] * (255 - a)) >> 8);
                ::BitBlt(pDestDC->GetSafeHdc(), rc.left, rc.top, cx, cy, dcWork, 0, 0, SRCCOPY);
                const DWORD dwSpent = ::GetTickCount() - dwStart;
                // Only the time left in each step's share of t is slept, so slow blending is not
                // padded further.
                if (dwSpent < static_cast<DWORD>(t / s))
                    ::Sleep(static_cast<DWORD>(t / s) - dwSpent);
            }
            ::SelectObject(dcWork, hOld);
        }
        // The blend never reaches the source itself: the last step shows it.
        pDestDC->BitBlt(rc.left, rc.top, cx, cy, pSrcDC, rc.left, rc.top, SRCCOPY);
        // Each bitmap that was created is deleted once it is no longer selected into the work DC.
        for (HBITMAP hBitmap : hBitmaps)
            if (hBitmap)
                ::DeleteObject(hBitmap);
        break;
    }
    default:
        break;
    }
}

void CXTPPaintManager::AnimateExpanding(CXTPPopupBar* pPopupBar, CDC* pDestDC, CDC* pSrcDC, BOOL bDownward)
{
    const int s = m_nAnimationSteps;
    // With a step count of zero or less the loop does not run and no step is drawn.
    for (int i = 1; i <= s; ++i) {
        AnimateExpandingStep(pPopupBar, pDestDC, pSrcDC, bDownward, i);
        ::Sleep(static_cast<DWORD>(m_nAnimationTime / s));
    }
}

void CXTPPaintManager::AnimateExpandingStep(CXTPPopupBar* pPopupBar, CDC* pDestDC, CDC* pSrcDC, BOOL bDownward,
                                            int nStep)
{
    const int s = m_nAnimationSteps;
    BITMAP bm{};
    // The size comes from the bitmap selected into the source DC; nothing is drawn when that fails
    // or the step count is below 1.
    if (s < 1 || !::GetObjectW(::GetCurrentObject(pSrcDC->GetSafeHdc(), OBJ_BITMAP), sizeof(bm), &bm))
        return;
    // Bands of rows cut where a row shown only in the expanded popup meets
    // one shown before; the first band takes the top border, the last the bottom.
    struct Band {
        int top;
        int bottom;
        BOOL bAdded;
    };
    std::vector<Band> bands;
    CXTPControls* pControls = pPopupBar->GetControls();
    // Invisible controls are skipped; each change in the collapsed flag between visible controls
    // ends one band at the control's top and starts the next.
    for (int i = 0; i < pControls->GetCount(); ++i) {
        CXTPControl* pControl = pControls->GetAt(i);
        if (!pControl->IsVisible())
            continue;
        const BOOL bAdded = pControl->GetCollapsed() ? TRUE : FALSE;
        if (bands.empty()) {
            bands.push_back({0, bm.bmHeight, bAdded});
        } else if (bands.back().bAdded != bAdded) {
            bands.back().bottom = pControl->GetRect().top;
            bands.push_back({pControl->GetRect().top, bm.bmHeight, bAdded});
        }
    }
    // A popup with no visible control is shown as a single band that is not added.
    if (bands.empty())
        bands.push_back({0, bm.bmHeight, FALSE});

    const int nOldMode = pDestDC->SetStretchBltMode(COLORONCOLOR);
    // Downward drawing stacks bands from the top in order; upward drawing starts at the bottom and
    // stacks them in reverse.
    int y = bDownward ? 0 : bm.bmHeight;
    for (size_t n = 0; n < bands.size(); ++n) {
        const Band& band = bands[bDownward ? n : bands.size() - 1 - n];
        const int h = band.bottom - band.top;
        // Added bands are squeezed to their share of the steps, so a 40-row band at step 1 of 4
        // shows 10 rows; other bands show in full.
        const int nShown = band.bAdded ? h * nStep / s : h;
        if (!bDownward)
            y -= nShown;
        if (nShown > 0)
            pDestDC->StretchBlt(0, y, bm.bmWidth, nShown, pSrcDC, 0, band.top, bm.bmWidth, h, SRCCOPY);
        if (bDownward)
            y += nShown;
    }
    pDestDC->SetStretchBltMode(nOldMode);
}

void CXTPPaintManager::DrawCommandBarExtra(LPCTSTR /*lpszCaption*/)
{
}

void CXTPPaintManager::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    // The pen and brush share one colour, so the outline merges into the fill.
    CXTPenSelector pen(pDC, clr);
    CXTBrushSelector brush(pDC, clr);
    const POINT pts[3] = {pt0, pt1, pt2};
    pDC->Polygon(pts, 3);
}

void CXTPPaintManager::Rectangle(CDC* pDC, CRect rc, int nFill, int nBorder)
{
    // Either index may be -1 to skip that part; the border is drawn only when it differs from the
    // fill, since a border in the fill colour would not show.
    if (nFill != -1)
        pDC->FillSolidRect(&rc, GetColor(nFill));
    if (nBorder != nFill && nBorder != -1)
        pDC->Draw3dRect(&rc, GetColor(nBorder), GetColor(nBorder));
}

void CXTPPaintManager::Draw3dRect(CDC* pDC, CRect rc, int nTopLeft, int nBottomRight)
{
    // Both indices go through GetColor, so each may be a table index or a COLORREF.
    pDC->Draw3dRect(&rc, GetColor(nTopLeft), GetColor(nBottomRight));
}

void CXTPPaintManager::Line(CDC* pDC, CPoint ptFrom, CPoint ptTo)
{
    pDC->MoveTo(ptFrom);
    // Uses the pen already selected; LineTo leaves out the end point.
    pDC->LineTo(ptTo);
}

void CXTPPaintManager::Line(CDC* pDC, CPoint ptFrom, CPoint ptTo, int nPen)
{
    // The pen for the colour index is selected only for this line.
    CXTPenSelector pen(pDC, GetColor(nPen));
    Line(pDC, ptFrom, ptTo);
}

void CXTPPaintManager::GradientFill(CDC* pDC, CRect rc, COLORREF clrStart, COLORREF clrEnd, BOOL bHorizontal,
                                    const CRect* pClip)
{
    // Drawing is passed to the shared gradient filler, with an optional clip rectangle.
    CXTGradientFiller::Instance().FillGradientClipped(pDC, rc, clrStart, clrEnd, bHorizontal, pClip);
}

CSize CXTPPaintManager::DrawFloatingCaptionStrip(CDC* pDC, CXTPCommandBar* pBar, const CRect& rcBar, BOOL bDraw,
                                                 COLORREF clrStrip)
{
    CXTObjectSelector font(pDC, &m_fontSmCaption);
    const int nHeight = pDC->GetTextExtent(L" ", 1).cy;
    // The strip is inset 3 pixels; its bottom is at 18 for text under 15 pixels high and at the
    // text height plus 3 otherwise, so 13-pixel text gives a 15-pixel strip and 16-pixel text a
    // 16-pixel one.
    const CRect rcStrip(3, 3, rcBar.right - 3, nHeight < 15 ? 18 : nHeight + 3);
    if (bDraw) {
        pDC->FillSolidRect(&rcStrip, clrStrip);
        pDC->SetTextColor(GetColor(COLOR_BTNHIGHLIGHT));
        pDC->SetBkMode(TRANSPARENT);
        // The title's area ends twice the strip's height short of the bar's right edge.
        CRect rcText(5, 3, rcBar.right - 2 * rcStrip.Height(), rcStrip.bottom);
        pDC->DrawText(pBar->GetTitle(), &rcText, DT_SINGLELINE | DT_VCENTER);
    }
    // The size is returned whether or not the strip was drawn, so the same call serves for
    // measuring.
    return rcStrip.Size();
}
