#pragma once
// What the tests of themes 1, 2 and 4 share: the colour scheme set on the
// colour manager for a scope, a theme whose text height and icon font a test
// chooses, window-less bars that draw with it, and colour comparisons that
// allow for the rounding of gradients.
#include <cstdlib>

#include "CXTPColorManager.h"
#include "CXTPPopupBar.h"
#include "CXTPTheme4PaintManager.h"
#include "PaintTestBars.h"

// The colour manager's scheme for the scope; the system's comes back after.
class ColorSchemeScope {
public:
    explicit ColorSchemeScope(ColorSchemeKind scheme) { GetColorManager()->SetTheme(scheme); }
    ~ColorSchemeScope() { GetColorManager()->SetTheme(xtpColorSchemeSystem); }
    ColorSchemeScope(const ColorSchemeScope&) = delete;
    ColorSchemeScope& operator=(const ColorSchemeScope&) = delete;
};

// A theme of the family, refreshed, with the measures a test may pin down.
template <class Theme>
class ThemeProbe : public Theme {
public:
    ThemeProbe() { this->RefreshMetrics(); }
    void SetTextHeight(int nHeight) { this->m_nTextHeight = nHeight; }
    // The icon-title font, which sizes the boxes' drop-down buttons.
    void SetIconFont(int nHeight, int nAveCharWidth)
    {
        this->m_fontIcon.DeleteObject();
        this->m_fontIcon.CreateFont(nHeight, nAveCharWidth, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    L"Tahoma");
    }
};

// A window-less bar drawing with the given theme (the bar takes over the reference).
class ThemeTestBar : public PaintTestBar {
public:
    ThemeTestBar(CXTPPaintManager* pTheme, int nType, int nPosition) : PaintTestBar(nType, nPosition)
    {
        SetPaintManager(pTheme);
    }
    void SetBarFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }
    void SetPopupedIndex(int nIndex) { m_nPopuped = nIndex; }
};

// A window-less popup menu drawing with the given theme.
class ThemeTestPopup : public CXTPPopupBar {
public:
    explicit ThemeTestPopup(CXTPPaintManager* pTheme) { SetPaintManager(pTheme); }
};

// Channel by channel within the tolerance.
inline bool Near(COLORREF a, COLORREF b, int nTolerance = 2)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance
           && std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

#define EXPECT_NEAR_COLOR(actual, expected)                                                                           \
    EXPECT_PRED2([](COLORREF a, COLORREF b) { return Near(a, b); }, actual, expected)
