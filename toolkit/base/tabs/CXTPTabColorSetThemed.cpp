/*
 * Paints tab controls with the system visual-style theme's TAB and TOOLBAR parts, and falls back
 * to CXTPTabColorSetPlain painting when no TAB theme is open. ReloadMetrics must run before
 * painting. It opens both themes and empties the two caches that the painting methods share: a
 * pane bitmap sized to the last client area, and a map of turned tab pictures keyed by state,
 * position, size and face colour. Selected and unselected tabs both go through DrawThemedTab. It
 * draws top tabs straight from the theme; for other positions it draws the tab upright into a DIB
 * and rotates the pixels into place.
 */
#include "CXTPTabColorSetThemed.h"

#include "AlphaBitmaps.h"
#include "CXTPColorManager.h"
#include "CXTPTabManager.h"
#include "CXTPTabNavigateButton.h"
#include "PixelHelpers.h"

#include <vssym32.h>

// Reopening both themes makes every cached picture drawn with the old theme stale, so both caches
// are emptied here. The pane counts as opaque only when a TAB theme exists and its pane part has
// no transparent areas; PaintClientBackground needs that before it may reuse one drawn pane.
void CXTPTabColorSetThemed::ReloadMetrics()
{
    CXTPTabColorSetPlain::ReloadMetrics();
    m_themeTab.OpenThemeData(nullptr, L"TAB");
    m_themeToolbar.OpenThemeData(nullptr, L"TOOLBAR");
    m_turnedTabs.clear();
    m_bmpPane.DeleteObject();
    m_bPaneOpaque = m_themeTab.GetThemeHandle() && !m_themeTab.IsThemeBackgroundPartiallyTransparent(TABP_PANE, 1);
    if (m_themeTab.GetThemeHandle()) {
        // With a theme, the three edge colours become COLORREF(-1). The hot text takes the normal
        // text's standard colour, plus its custom colour when one is set, so hot text matches
        // normal text.
        m_clrTabHighlight = COLORREF(-1);
        m_clrTabShadow = COLORREF(-1);
        m_clrTabDarkShadow = COLORREF(-1);
        m_clrHotText = m_clrNormalText.GetStandardColor();
        m_clrHotText.SetCustomValue(m_clrNormalText.IsCustomValue() ? m_clrNormalText.GetColor() : COLORREF(-1));
    }
}

BOOL CXTPTabColorSetThemed::IsSystemThemed() const
{
    return m_themeTab.GetThemeHandle() != nullptr;
}

void CXTPTabColorSetThemed::PaintHeaderBackground(CDC* pDC, const CRect& rc, CXTPTabManager* pManager)
{
    // The theme draws no header of its own; the control face under it shows.
    if (!IsSystemThemed())
        CXTPTabColorSetPlain::PaintHeaderBackground(pDC, rc, pManager);
}

void CXTPTabColorSetThemed::PaintClientBackground(CDC* pDC, const CRect& rc, CXTPTabManagerItem* pItem)
{
    if (!IsSystemThemed()) {
        CXTPTabColorSetPlain::PaintClientBackground(pDC, rc, pItem);
        return;
    }
    // The theme stretches its pane picture over the whole client area, which is slow; an
    // opaque pane looks the same wherever it is drawn, so one drawing is kept and copied.
    const HBITMAP hPane = m_bPaneOpaque ? PaneOfSize(pDC, rc.Size()) : nullptr;
    if (!hPane) {
        m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), TABP_PANE, 1, rc, nullptr);
        return;
    }
    CDC dcPane;
    dcPane.CreateCompatibleDC(pDC);
    HGDIOBJ hOld = ::SelectObject(dcPane.GetSafeHdc(), hPane);
    pDC->BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &dcPane, 0, 0, SRCCOPY);
    ::SelectObject(dcPane.GetSafeHdc(), hOld);
}

// Returns the cached pane bitmap when it already has the requested size. Otherwise it draws the
// theme pane once into a new 32-bit DIB of that size. Only one size is kept, so every resize
// rebuilds the bitmap; on failure it returns nullptr and the caller draws the theme directly.
HBITMAP CXTPTabColorSetThemed::PaneOfSize(CDC* pDC, CSize size)
{
    if (m_bmpPane.GetSafeHandle() && m_szPane == size)
        return static_cast<HBITMAP>(m_bmpPane.GetSafeHandle());
    m_bmpPane.DeleteObject();
    DWORD* pBits = nullptr;
    // Both the handle and the bits pointer must be valid, otherwise the partly made bitmap is
    // deleted. The negative height asks for top-down rows.
    if (!m_bmpPane.Attach(AlphaBitmaps::CreateDib32(pDC->GetSafeHdc(), size.cx, -size.cy, &pBits)) || !pBits) {
        m_bmpPane.DeleteObject();
        return nullptr;
    }
    m_szPane = size;
    CDC dcPane;
    dcPane.CreateCompatibleDC(pDC);
    CBitmap* pOld = dcPane.SelectObject(&m_bmpPane);
    const CRect rcPane(0, 0, size.cx, size.cy);
    m_themeTab.DrawThemeBackground(dcPane.GetSafeHdc(), TABP_PANE, 1, rcPane, nullptr);
    dcPane.SelectObject(pOld);
    return static_cast<HBITMAP>(m_bmpPane.GetSafeHandle());
}

void CXTPTabColorSetThemed::PaintSelectedTab(CDC* pDC, const CRect& rc, CXTPTabManagerItem* pItem)
{
    if (!IsSystemThemed()) {
        CXTPTabColorSetPlain::PaintSelectedTab(pDC, rc, pItem);
        return;
    }
    DrawThemedTab(pDC, rc, pItem);
}

// Themed tabs return COLORREF(-1) where the plain set would return its own colour.
COLORREF CXTPTabColorSetThemed::PaintTabBackground(CDC* pDC, const CRect& rc, CXTPTabManagerItem* pItem)
{
    if (!IsSystemThemed())
        return CXTPTabColorSetPlain::PaintTabBackground(pDC, rc, pItem);
    DrawThemedTab(pDC, rc, pItem);
    return COLORREF(-1);
}

// Corner pixels are excluded from the clip before drawing. SaveDC/RestoreDC remove that clip again
// on both the top path and the turned path.
void CXTPTabColorSetThemed::DrawThemedTab(CDC* pDC, const CRect& rc, CXTPTabManagerItem* pItem)
{
    if (rc.IsRectEmpty())
        return;
    // Theme state id is 3 when selected, else 5 when highlighted, else 1.
    const int nState = pItem->IsSelected() ? 3 : pItem->IsHighlighted() ? 5 : 1;
    const int nPosition = PositionOf(pItem);
    const int nSaved = pDC->SaveDC();
    ExcludeCornerPixels(pDC, rc.left, rc.top, rc.right, rc.bottom);
    if (nPosition == xtpTabPositionTop) {
        m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), TABP_TABITEM, nState, rc, nullptr);
        pDC->RestoreDC(nSaved);
        return;
    }

    // The theme draws tabs for the top only: draw upright, then turn into place.
    // Turning costs a theme draw and two DIBs, so each turned picture is kept.
    const TurnedKey key{nState, nPosition, rc.Width(), rc.Height(), COLORREF(m_clrClientFace)};
    // The face colour is part of the key because the upright picture is filled with it before the
    // theme draws, so a different face needs a new picture.
    const HBITMAP hTurned = TurnedTab(pDC, key);
    // When turning failed, nothing is drawn for this tab. DrawStateW with DST_BITMAP copies the
    // turned bitmap to the tab's origin.
    if (hTurned)
        ::DrawStateW(pDC->GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(hTurned), 0, rc.left, rc.top,
                     key.cx, key.cy, DST_BITMAP);
    pDC->RestoreDC(nSaved);
}

// Returns the cached picture on a hit; on a miss it builds one. For left and right tabs the
// upright picture swaps width and height: a 30x90 left tab is drawn upright as 90x30 and then
// turned.
HBITMAP CXTPTabColorSetThemed::TurnedTab(CDC* pDC, const TurnedKey& key)
{
    const auto found = m_turnedTabs.find(key);
    if (found != m_turnedTabs.end())
        return static_cast<HBITMAP>(found->second->GetSafeHandle());

    const BOOL bVertical = CXTPTabAppearanceSet::IsVertical(key.nPosition);
    const int w = key.cx;
    const int h = key.cy;
    const int cx = bVertical ? h : w;
    const int cy = bVertical ? w : h;
    CDC dcUpright;
    dcUpright.CreateCompatibleDC(pDC);
    DWORD* pUpright = nullptr;
    CBitmap bmpUpright;
    bmpUpright.Attach(AlphaBitmaps::CreateDib32(pDC->GetSafeHdc(), cx, -cy, &pUpright));
    DWORD* pTurned = nullptr;
    auto bmpTurned = std::make_unique<CBitmap>();
    bmpTurned->Attach(AlphaBitmaps::CreateDib32(pDC->GetSafeHdc(), w, -h, &pTurned));
    // If either DIB has no bits, nullptr is returned and nothing is cached, so the next paint
    // tries again.
    if (!pUpright || !pTurned)
        return nullptr;
    CBitmap* pOldUpright = dcUpright.SelectObject(&bmpUpright);
    dcUpright.FillSolidRect(0, 0, cx, cy, key.clrFace);
    const CRect rcUpright(0, 0, cx, cy);
    m_themeTab.DrawThemeBackground(dcUpright.GetSafeHdc(), TABP_TABITEM, key.nState, rcUpright, nullptr);
    ::GdiFlush();
    // GdiFlush runs first so the theme's drawing has reached the DIB bits before they are read.
    // Each turned pixel (x, y) is read from the upright picture, which is cx pixels per row.
    // Bottom flips the rows, so y=0 takes upright row h-1. Left transposes, taking upright row x,
    // column y. Right (the default) takes upright row w-1-x, column y.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            DWORD pixel = 0;
            switch (key.nPosition) {
            case xtpTabPositionBottom: pixel = pUpright[(h - 1 - y) * cx + x]; break;
            case xtpTabPositionLeft: pixel = pUpright[x * cx + y]; break;
            default: pixel = pUpright[(w - 1 - x) * cx + y]; break;
            }
            pTurned[y * w + x] = pixel;
        }
    dcUpright.SelectObject(pOldUpright);

    // Tab sizes follow the captions; a bound keeps a window of ever new captions from
    // holding a bitmap for each size it ever showed.
    if (m_turnedTabs.size() >= kMaxTurnedTabs)
        m_turnedTabs.clear();
    m_bmpPane.DeleteObject();
    m_bPaneOpaque = m_themeTab.GetThemeHandle() && !m_themeTab.IsThemeBackgroundPartiallyTransparent(TABP_PANE, 1);
    // The handle is taken before the unique_ptr is moved into the map. From then on the map owns
    // the bitmap until it is next cleared.
    const HBITMAP hTurned = static_cast<HBITMAP>(bmpTurned->GetSafeHandle());
    m_turnedTabs.emplace(key, std::move(bmpTurned));
    return hTurned;
}

// Falls back to plain painting unless both the TOOLBAR and the TAB theme are open. The toolbar
// button state is 3 when pressed, else 2 when hot, else 1. The DC's text colour is left set to the
// colour manager's COLOR_BTNTEXT.
void CXTPTabColorSetThemed::PaintNavigateButtonFace(CDC* pDC, CXTPTabNavigateButton* pButton, CRect& rc)
{
    if (!m_themeToolbar.GetThemeHandle() || !IsSystemThemed()) {
        CXTPTabColorSetPlain::PaintNavigateButtonFace(pDC, pButton, rc);
        return;
    }
    const int nState = pButton->IsPressed() ? 3 : pButton->IsHot() ? 2 : 1;
    m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), TP_BUTTON, nState, rc, nullptr);
    pDC->SetTextColor(GetColorManager()->GetColor(COLOR_BTNTEXT));
}
