/*
 * Sets theme 4's colours on top of theme 2's. The constructor turns off the paint manager's colour
 * scheme and sets m_bTheme4. RefreshMetrics lets theme 2 refresh first, then overwrites gradients
 * and indexed colours according to the colour manager's current scheme. Finally it rebuilds the
 * expander image, because that image bakes in m_grcExpander.
 */
#include "CXTPTheme4PaintManager.h"

#include <iterator>

#include "CXTPColorManager.h"

CXTPTheme4PaintManager::CXTPTheme4PaintManager()
{
    // No colour scheme for theme 2's part of the refresh: its defaults stay.
    m_nColorScheme = xtpColorSchemeNone;
    // Theme 2's separator drawing reads this flag and leaves out the highlight line.
    m_bTheme4 = TRUE;
}

void CXTPTheme4PaintManager::RefreshMetrics()
{
    CXTPTheme2PaintManager::RefreshMetrics();
    // Every scheme starts with this expand-button gradient; schemes other than silver, olive and
    // blue keep it along with theme 2's other values.
    m_grcExpandButton.SetStandardValue(
        CXTPColorManager::BlendColors(GetColor(COLOR_WINDOW), GetColor(COLOR_BTNFACE), 550),
        GetColor(COLOR_BTNSHADOW), 0.5f);

    const ColorSchemeKind scheme = GetColorManager()->GetCurrentTheme();
    if (scheme == xtpColorSchemeSilver) {
        m_grcToolBar.SetStandardValue(0xFAF4F3, 0xB59799, 0.75f);
        m_grcExpandButton.SetStandardValue(0xC8B2B3, 0x927476, 0.75f);
        m_grcDockBar.SetStandardValue(0xE5D7D7, 0xF7F3F3, 0.5f);
        m_grcExpandedIcons.SetStandardValue(0xE2D7D7, 0xA28385, 0.5f);
        m_grcExpander.SetStandardValue(0xF1E8E8, 0xC5AEB0, 0.5f);
        m_clrToolBarShadow = 0x947C7C;
        m_faceGradient.SetStandardValue(0xF9F5F7, 0x99797A, 0.5f);
        const int indices[] = {60, 35, 39, 38, 30};
        const COLORREF values[] = {0x8D8D8D, 0x8D8D8D, 0x8F6D6E, 0x755454, 0xE4DADB};
        // SetColors pairs the indices and values by position, so both arrays must stay the same
        // length.
        SetColors(static_cast<int>(std::size(indices)), indices, values);
        m_clrTearOff = 0xD3C0C0;
        m_clrFloatingCaption = 0x99797A;
        const int highlights[] = {31, 32, 37, 50, 33, 36, 47};
        const COLORREF highlightValues[] = {0xC2EEFF, 0x6F4B4B, 0x6F4B4B, 0x6F4B4B, 0x3E80FE, 0x6FC0FF, 0x000000};
        SetColors(static_cast<int>(std::size(highlights)), highlights, highlightValues);
    } else if (scheme == xtpColorSchemeOlive || scheme == xtpColorSchemeBlue) {
        const BOOL bOlive = scheme == xtpColorSchemeOlive;
        m_grcToolBar.SetStandardValue(0xF5F9FA, 0xA8C0C0, 0.75f);
        m_grcExpandButton.SetStandardValue(0xEAEDEE, bOlive ? 0x9EACB0 : 0x7E9898, 0.75f);
        m_grcDockBar.SetStandardValue(0xD7E5E5, 0xE7F1F4, 0.5f);
        m_grcExpandedIcons.SetStandardValue(0xBAC7CC);
        m_clrToolBarShadow = 0x7CA3A3;
        // Olive and blue make the expander match the toolbar gradient.
        m_grcExpander.Assign(m_grcToolBar);
        if (bOlive) {
            m_faceGradient.SetStandardValue(0xD8E9EC, 0x99A8AC, 0.5f);
            const int indices[] = {31, 36, 33, 47};
            const COLORREF values[] = {0x8DC6B6, 0x8DC6B6, 0x70A093, 0xFFFFFF};
            SetColors(static_cast<int>(std::size(indices)), indices, values);
        } else {
            m_faceGradient.SetStandardValue(0xF9F5F7, 0x99797A, 0.5f);
        }
    }
    // This must come after every gradient change, since the image is built from m_grcExpander's
    // colours.
    CreateExpanderImage();
}
