/*
 * Creates and owns the appearance set and the colour set that draw tab controls, and turns
 * measured tab lengths into rows and rectangles for each CXTPTabManager. Layout runs through
 * LayoutTabControl or ArrangeTabRows: each tab is measured via the appearance set and
 * DrawTabLabel, then tabs are grouped into rows or shrunk according to the layout. Painting runs
 * through DrawFrameAndRows and DrawTabRow, which call back into the appearance set for each tab.
 * Fonts, margins and layout options are stored here and shared by every registered manager, and
 * most setters end by asking each of those managers to reposition.
 */
#include "CXTPTabPaintManager.h"

#include "CXTPColorManager.h"
#include "CXTPTabAppearance3D.h"
#include "CXTPTabAppearance3DSelected.h"
#include "CXTPTabAppearanceBevelled.h"
#include "CXTPTabAppearanceBordered.h"
#include "CXTPTabAppearanceButtons.h"
#include "CXTPTabAppearanceFlat.h"
#include "CXTPTabAppearancePlain.h"
#include "CXTPTabAppearanceSlanted.h"
#include "CXTPTabAppearanceStackedBar.h"
#include "CXTPTabAppearanceTrapezoid.h"
#include "CXTPTabColorSetPlain.h"
#include "CXTPTabColorSetScheme.h"
#include "CXTPTabColorSetSchemeFlat.h"
#include "CXTPTabColorSetThemed.h"
#include "CXTPTabColorSetTinted.h"
#include "CXTPTabManager.h"
#include "FontHelpers.h"

#include <algorithm>
#include <climits>

namespace {

// Styles 1 to 9 pick a specific appearance; 0 and any other value give the 3D appearance.
std::unique_ptr<CXTPTabAppearanceSet> MakeAppearanceSet(int nStyle)
{
    switch (nStyle) {
    case 1: return std::make_unique<CXTPTabAppearance3DSelected>();
    case 2: return std::make_unique<CXTPTabAppearanceBordered>();
    case 3: return std::make_unique<CXTPTabAppearanceSlanted>();
    case 4: return std::make_unique<CXTPTabAppearanceButtons>();
    case 5: return std::make_unique<CXTPTabAppearancePlain>();
    case 6: return std::make_unique<CXTPTabAppearanceFlat>();
    case 7: return std::make_unique<CXTPTabAppearanceTrapezoid>();
    case 8: return std::make_unique<CXTPTabAppearanceStackedBar>();
    case 9: return std::make_unique<CXTPTabAppearanceBevelled>();
    default: return std::make_unique<CXTPTabAppearance3D>();
    }
}

// Returns a new colour set that the caller must own; SetColorSet takes that ownership. Types other
// than 2, 4, 8 and 16 give the plain set.
CXTPTabColorSet* MakeColorSet(int nType)
{
    switch (nType) {
    case 2: return new CXTPTabColorSetTinted;
    case 4: return new CXTPTabColorSetScheme;
    case 8: return new CXTPTabColorSetThemed;
    case 16: return new CXTPTabColorSetSchemeFlat;
    default: return new CXTPTabColorSetPlain;
    }
}

// The text flags of a tab label.
UINT LabelFlags(BOOL bNoPrefix) { return DT_SINGLELINE | DT_VCENTER | (bNoPrefix ? DT_NOPREFIX : 0); }

} // namespace

// SetAppearance must come first because it creates both the appearance set and a colour set, and
// ReloadMetrics dereferences both.
CXTPTabPaintManager::CXTPTabPaintManager()
{
    SetAppearance(0);
    ReloadMetrics();
}

CXTPTabPaintManager::~CXTPTabPaintManager() = default;

// Out-of-range styles fall back to 0. Installing an appearance also replaces the colour set with
// that appearance's default, so a colour set chosen earlier does not survive a style change.
CXTPTabAppearanceSet* CXTPTabPaintManager::SetAppearance(int nStyle)
{
    if (nStyle < 0 || nStyle > 9)
        nStyle = 0;
    m_nAppearanceStyle = nStyle;
    m_pAppearanceSet = MakeAppearanceSet(nStyle);
    m_pAppearanceSet->SetPaintManager(this);
    m_pAppearanceSet->RefreshMetrics();
    SelectColorSetType(m_pAppearanceSet->GetDefaultColorSet());
    RedrawObservers();
    return m_pAppearanceSet.get();
}

CXTPTabColorSet* CXTPTabPaintManager::SelectColorSetType(int nType)
{
    m_nColorSetType = nType;
    CXTPTabColorSet* pColorSet = MakeColorSet(nType);
    SetColorSet(pColorSet);
    return pColorSet;
}

// Takes ownership of pColorSet; the reset destroys the previous set.
void CXTPTabPaintManager::SetColorSet(CXTPTabColorSet* pColorSet)
{
    // Drawing always needs a colour set: none given keeps the one installed.
    if (!pColorSet)
        return;
    m_pColorSet.reset(pColorSet);
    pColorSet->SetPaintManager(this);
    pColorSet->ReloadMetrics();
    RedrawObservers();
}

void CXTPTabPaintManager::SetNoSchemeColors(BOOL bNoSchemeColors)
{
    m_bNoSchemeColors = bNoSchemeColors;
    ReloadMetrics();
}

// True when either this manager or the colour manager has scheme colours switched off.
BOOL CXTPTabPaintManager::UseNoSchemeColors() const
{
    return m_bNoSchemeColors || GetColorManager()->SchemeColorsSwitchedOff();
}

void CXTPTabPaintManager::SetOwner(CWnd* pOwner)
{
    m_pOwner = pOwner;
    ReloadMetrics();
}

void CXTPTabPaintManager::SetPositionOption(int nPosition)
{
    m_nPosition = nPosition;
    RedrawObservers();
}

void CXTPTabPaintManager::SetLayout(int nLayout)
{
    m_nLayout = nLayout;
    RedrawObservers();
}

// Rebuilds all four fonts from one LOGFONT. With m_bBoldAll set, the normal fonts are bold as
// well, so normal and bold look alike.
void CXTPTabPaintManager::BuildTabFonts(const LOGFONTW& logFont, BOOL bUseSystemFont)
{
    m_bUseSystemFont = bUseSystemFont;
    LOGFONTW lf = logFont;
    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    m_fntVerticalNormal.DeleteObject();
    m_fntVerticalBold.DeleteObject();

    lf.lfWeight = m_bBoldAll ? FW_BOLD : FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&lf);

    const CString strFace = GetDefaultFontFace(FALSE);
    lstrcpynW(lf.lfFaceName, strFace, LF_FACESIZE);
    // The vertical pair use the default face and an escapement of 2700 tenths of a degree, so text
    // runs downward. Below, an lfHeight of -8 is raised to -11, while -12, 0 and positive heights
    // are kept.
    lf.lfOrientation = 900;
    lf.lfEscapement = 2700;
    // Small vertical text is hard to read; such heights are raised.
    if (lf.lfHeight >= -10 && lf.lfHeight <= -1)
        lf.lfHeight = -11;
    lf.lfWeight = m_bBoldAll ? FW_BOLD : FW_NORMAL;
    m_fntVerticalNormal.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&lf);
}

// Stores each manager at most once. RemoveObserver removes every copy and ignores pointers it does
// not hold.
void CXTPTabPaintManager::AddObserver(CXTPTabManager* pManager)
{
    if (std::find(m_observers.begin(), m_observers.end(), pManager) == m_observers.end())
        m_observers.push_back(pManager);
}

void CXTPTabPaintManager::RemoveObserver(CXTPTabManager* pManager)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), pManager), m_observers.end());
}

BOOL CXTPTabPaintManager::IsObserver(const CXTPTabManager* pManager) const
{
    return std::find(m_observers.begin(), m_observers.end(), pManager) != m_observers.end();
}

void CXTPTabPaintManager::PaintTabControl(CXTPTabManager* pManager, CDC* pDC, CRect rcControl)
{
    m_pAppearanceSet->DrawTabControl(pManager, pDC, rcControl);
}

// The static frame takes 2, 1, 2 and 2 pixels, turned to match the tab position. The appearance
// adjusts the rect further only when there are tabs.
void CXTPTabPaintManager::ReduceToClientRect(CXTPTabManager* pManager, CRect& rcClient)
{
    if (pManager->IsDrawStaticFrame())
        rcClient.DeflateRect(CXTPTabAppearanceSet::TurnMargins(CRect(2, 1, 2, 2), pManager->GetPosition()));
    if (pManager->CountItems() > 0)
        m_pAppearanceSet->AdjustClientRect(pManager, rcClient);
}

// Clears the header rect and every tab's row before the appearance lays items out. The client rect
// is then derived from the whole control rect.
void CXTPTabPaintManager::LayoutTabControl(CXTPTabManager* pManager, CDC* pDC, CRect rcControl)
{
    pManager->SetHeaderRect(CRect(0, 0, 0, 0));
    pManager->SetControlRect(rcControl);
    pManager->SetTabClientRect(rcControl);
    for (int i = 0; i < pManager->CountItems(); ++i)
        pManager->ItemAtIndex(i)->SetRow(0);
    m_pAppearanceSet->LayoutItems(pManager, pDC, rcControl);
    CRect rcClient = rcControl;
    ReduceToClientRect(pManager, rcClient);
    pManager->SetTabClientRect(rcClient);
}

// Text is vertical when exactly one of two things holds: the position is left or right, or the
// layout is rotated. So left tabs get vertical text, rotated left tabs get horizontal text, and
// rotated top tabs get vertical text.
BOOL CXTPTabPaintManager::IsTextVertical(CXTPTabManager* pManager) const
{
    // The stacked bars of style 8 run across the control at every position.
    if (m_nAppearanceStyle == 8)
        return FALSE;
    return CXTPTabAppearanceSet::IsVertical(pManager->GetPosition()) != (m_nLayout == xtpTabLayoutRotated);
}

// Bold is used only for the selected tab, and only when m_bBoldSelected is set.
CFont* CXTPTabPaintManager::FontFor(CXTPTabManagerItem* pItem)
{
    const BOOL bBold = m_bBoldSelected && pItem->IsSelected();
    if (IsTextVertical(pItem->GetTabManager()))
        return bBold ? &m_fntVerticalBold : &m_fntVerticalNormal;
    return bBold ? &m_fntBold : &m_fntNormal;
}

// With bDraw FALSE, measures and returns the tab's length along the header, button margins
// included. With bDraw TRUE, draws the icon, caption and focus cue into rcItem and returns 0. The
// tab font is selected in both cases because measuring needs the same font.
int CXTPTabPaintManager::DrawTabLabel(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw)
{
    CXTPTabManager* pManager = pItem->GetTabManager();
    const BOOL bVertical = IsTextVertical(pManager);
    CFont* pOldFont = pDC->SelectObject(FontFor(pItem));

    CSize szIcon = m_szIcon;
    // This FALSE call only decides whether room is made for an icon, and szIcon may come back
    // changed. The icon itself is drawn by the TRUE calls below.
    const BOOL bIcon = m_bShowIcons && pManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    const int nIconExtent = bIcon ? (bVertical ? szIcon.cy : szIcon.cx) : 0;
    const CString strCaption = pManager->GetItemCaption(pItem);
    // Compressed layout shows text only on the selected tab.
    const BOOL bShowText = m_nLayout != xtpTabLayoutCompressed || pItem->IsSelected();

    int nResult = 0;
    if (!bDraw) {
        CSize szNormal(0, 0), szMin(0, 0), szMax(0, 0);
        pManager->GetItemMetrics(&szNormal, &szMin, &szMax);
        if (m_nLayout == xtpTabLayoutFixed) {
            nResult = ClampTabLength(szNormal.cx, szMin.cx, szMax.cx);
        } else if (m_nLayout == xtpTabLayoutCompressed) {
            // In compressed layout an unselected tab gets the icon width plus 8. The selected tab
            // is sized to the widest caption of all tabs, so its length does not depend on its own
            // caption. Captions of 40 and 55 with a 16-pixel icon give 55 + 16 + 12 = 83 before
            // margins.
            int nLength = nIconExtent + 8;
            if (pItem->IsSelected()) {
                int nWidest = 0;
                for (int i = 0; i < pManager->CountItems(); ++i)
                    nWidest = std::max(nWidest, MeasureLabelWidth(pDC, pManager->GetItemCaption(pManager->ItemAtIndex(i)),
                                                                  DT_NOCLIP | (m_bNoPrefix ? DT_NOPREFIX : 0)));
                nLength = nWidest + nIconExtent + 12;
            }
            nResult = ClampTabLength(nLength, szMin.cx, szMax.cx);
        } else {
            const int nText = MeasureLabelWidth(pDC, strCaption, DT_NOCLIP | (m_bNoPrefix ? DT_NOPREFIX : 0));
            nResult = ClampTabLength(nText + nIconExtent + 12, szMin.cx, szMax.cx);
        }
        pDC->SelectObject(pOldFont);
        return nResult;
    }

    m_pColorSet->ApplyTextColor(pDC, pItem);
    const int nPosition = pManager->GetPosition();
    CRect rc = rcItem;
    // Horizontal text is inset from the leading edge. Bottom tabs swap the top and bottom margins
    // so the margins mirror with the tab.
    if (!bVertical) {
        rc.left += m_rcButtonMargin.left + 6;
        if (nPosition == xtpTabPositionBottom)
            rc.DeflateRect(0, m_rcButtonMargin.bottom, 0, m_rcButtonMargin.top);
        else
            rc.DeflateRect(0, m_rcButtonMargin.top, 0, m_rcButtonMargin.bottom);
        // The icon is drawn only when the remaining width can hold it; otherwise its room goes to
        // the text.
        if (bIcon && rc.Width() >= szIcon.cx) {
            pManager->DrawIcon(pDC, CPoint(rc.left - 1, rc.CenterPoint().y - szIcon.cy / 2), pItem, TRUE, szIcon);
            rc.left += szIcon.cx + 2;
        }
        if (rc.left < rc.right && bShowText) {
            rc.right -= m_rcButtonMargin.right + 2;
            const UINT nFormat = LabelFlags(m_bNoPrefix);
            if (m_bOwnEllipsis)
                DrawMiddleEllipsisText(pDC, strCaption, rc, nFormat);
            else
                pDC->DrawText(strCaption, rc, nFormat | DT_END_ELLIPSIS);
        }
    } else {
        // Vertical text uses the same insets along the tab, with the margins mirrored for right
        // tabs.
        rc.top += m_rcButtonMargin.left + 6;
        if (nPosition == xtpTabPositionRight)
            rc.DeflateRect(m_rcButtonMargin.bottom, 0, m_rcButtonMargin.top, 0);
        else
            rc.DeflateRect(m_rcButtonMargin.top, 0, m_rcButtonMargin.bottom, 0);
        if (bIcon && rc.Height() >= szIcon.cy) {
            pManager->DrawIcon(pDC, CPoint(rc.CenterPoint().x - szIcon.cx / 2, rc.top - 1), pItem, TRUE, szIcon);
            rc.top += szIcon.cy + 2;
        }
        // Vertical text needs more than 8 pixels of length. Mnemonic ampersands are removed from
        // the string itself, and the draw uses DT_NOPREFIX. With m_bOwnEllipsis set, vertical
        // labels get no ellipsis at all.
        if (rc.top + 8 < rc.bottom && bShowText) {
            rc.bottom -= m_rcButtonMargin.right + 2;
            CString strText = strCaption;
            if (!m_bNoPrefix)
                StripMnemonics(strText);
            TEXTMETRICW tm{};
            ::GetTextMetricsW(pDC->GetSafeHdc(), &tm);
            // The font turns the text clockwise: it runs down from its origin
            // and its glyphs stand to the left of it.
            const int x = rc.CenterPoint().x + tm.tmHeight / 2 + (nPosition == xtpTabPositionRight ? 1 : 0);
            CRect rcText(x, rc.top, x + rc.Height(), rc.top + tm.tmHeight);
            pDC->DrawText(strText, rcText,
                          DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX | (m_bOwnEllipsis ? 0 : DT_END_ELLIPSIS));
        }
    }
    if (pItem->IsSelected() && pManager->HasFocusCue())
        DrawTabFocus(pDC, pItem, rcItem);
    pDC->SelectObject(pOldFont);
    return 0;
}

// Takes the system icon-title font when m_bUseSystemFont is set, then refreshes the colour and
// appearance sets; both must already exist.
void CXTPTabPaintManager::ReloadMetrics()
{
    if (m_bUseSystemFont) {
        LOGFONTW lf{};
        ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0);
        BuildTabFonts(lf, TRUE);
    }
    m_pColorSet->ReloadMetrics();
    m_pAppearanceSet->RefreshMetrics();
    RedrawObservers();
}

// Only asks each registered manager to reposition; nothing is painted here.
void CXTPTabPaintManager::RedrawObservers()
{
    for (CXTPTabManager* pManager : m_observers)
        pManager->RequestReposition();
}

// Does nothing unless m_bShowFocus is set. The dotted rectangle sits 3 pixels inside the tab.
void CXTPTabPaintManager::DrawTabFocus(CDC* pDC, CXTPTabManagerItem* /*pItem*/, CRect rcItem)
{
    if (!m_bShowFocus)
        return;
    rcItem.DeflateRect(3, 3);
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->DrawFocusRect(rcItem);
}

// The loops skip hidden tabs, tabs outside the clip box and the selected tab. The selected tab is
// drawn last so it lies over its neighbours, but only when it belongs to this row.
void CXTPTabPaintManager::DrawTabRow(CXTPTabManager* pManager, CDC* pDC, int nRow)
{
    const CXTPTabRowTable::Row& row = pManager->GetRows().GetAt(nRow);
    CRect rcClip;
    pDC->GetClipBox(rcClip);
    CXTPTabManagerItem* pSelected = pManager->CurrentSelection();
    auto drawItem = [&](CXTPTabManagerItem* pItem) {
        CRect rcTouch;
        if (pItem && pItem != pSelected && pItem->IsVisible() && rcTouch.IntersectRect(rcClip, pItem->GetRect()))
            m_pAppearanceSet->DrawSingleItem(pDC, pItem);
    };
    const int nSelected = pSelected ? pSelected->GetIndex() : -1;
    const BOOL bSelectedInRow = nSelected >= row.nFirst && nSelected <= row.nLast;
    // For a row of tabs 0 to 5 with tab 3 selected, the order is 0, 1, 2, then 5, 4, then 3.
    // Without overlap toward the selection, tabs are drawn from last to first, so each tab covers
    // the one after it.
    if (m_pAppearanceSet->m_bOverlapTowardSelected) {
        // Forward up to the selected tab (the whole row when it lies elsewhere), then back to it.
        const int nTurn = bSelectedInRow ? nSelected : row.nLast + 1;
        for (int i = row.nFirst; i < nTurn; ++i)
            drawItem(pManager->ItemAtIndex(i));
        for (int i = row.nLast; i > nTurn; --i)
            drawItem(pManager->ItemAtIndex(i));
    } else {
        for (int i = row.nLast; i >= row.nFirst; --i)
            drawItem(pManager->ItemAtIndex(i));
    }
    if (bSelectedInRow && pSelected->IsVisible())
        m_pAppearanceSet->DrawSingleItem(pDC, pSelected);
}

// Draws a two-pixel frame when the manager asks for one and fills the client face when
// m_bFillClient is set. The appearance set then draws the header and frame and returns the header
// rect used for clipping.
void CXTPTabPaintManager::DrawFrameAndRows(CXTPTabManager* pManager, CDC* pDC, CRect rcControl)
{
    if (pManager->IsDrawStaticFrame()) {
        pDC->Draw3dRect(rcControl, m_pColorSet->m_clrFrameBorder, m_pColorSet->m_clrFrameHighlight);
        rcControl.DeflateRect(1, 1);
        pDC->Draw3dRect(rcControl, m_pColorSet->FrameDarkEdge(), m_pColorSet->m_clrClientFace);
        rcControl.DeflateRect(1, 1);
    }
    if (m_bFillClient)
        pDC->FillSolidRect(rcControl, m_pColorSet->m_clrClientFace);
    const int nPosition = pManager->GetPosition();
    rcControl.DeflateRect(CXTPTabAppearanceSet::TurnMargins(m_rcControlMargin, nPosition));
    pDC->SetBkMode(TRANSPARENT);

    CRect rcHeader = m_pAppearanceSet->DrawHeaderAndFrame(pManager, pDC, rcControl);
    // The header clip stops at the nearest navigate button, so tabs lying under the buttons are
    // not painted there. The buttons are drawn after the clip is restored.
    for (int i = pManager->CountNavigateButtons() - 1; i >= 0; --i) {
        const CRect& rcButton = pManager->GetNavigateButton(i)->GetRect();
        if (rcButton.IsRectEmpty())
            continue;
        if (CXTPTabAppearanceSet::IsVertical(nPosition))
            rcHeader.bottom = std::min(rcHeader.bottom, rcButton.top);
        else
            rcHeader.right = std::min(rcHeader.right, rcButton.left);
    }
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(rcHeader);
    // Rows are drawn from the last one down to row 0, which lies next to the client area, so row 0
    // ends up on top.
    for (int nRow = pManager->GetRows().GetCount() - 1; nRow >= 0; --nRow)
        DrawTabRow(pManager, pDC, nRow);
    pDC->RestoreDC(nSaved);
    pManager->DrawNavigateButtons(pDC);
}

// Measures every tab, groups the tabs into rows according to the layout, then gives each visible
// tab its rectangle; hidden tabs get an empty one. Returns the total tab length of the longest
// row.
int CXTPTabPaintManager::ArrangeTabRows(CXTPTabManager* pManager, CDC* pDC, CRect rcControl)
{
    CXTPTabAppearanceSet* pSet = m_pAppearanceSet.get();
    const int nPosition = pManager->GetPosition();
    const BOOL bVertical = CXTPTabAppearanceSet::IsVertical(nPosition);
    rcControl.DeflateRect(CXTPTabAppearanceSet::TurnMargins(m_rcControlMargin, nPosition));
    const int nCount = pManager->CountItems();
    const int nRowHeight = pSet->GetRowHeight(pManager);

    for (int i = 0; i < nCount; ++i) {
        CXTPTabManagerItem* pItem = pManager->ItemAtIndex(i);
        // Hidden tabs get length 0. The wanted length keeps the measured value; in rotated layout
        // the length actually used for every visible tab is the row height.
        const int nLength = pItem->IsVisible() ? pSet->GetItemLength(pDC, pItem) : 0;
        pItem->SetWantedLength(nLength);
        pItem->SetLength(m_nLayout == xtpTabLayoutRotated && pItem->IsVisible() ? nRowHeight : nLength);
        pItem->SetRow(0);
    }
    // Starts with one row that holds all tabs; multi-row layout replaces it.
    pManager->GetRows().SetCount(1, nCount);

    const CRect rcMargin = pSet->GetHeaderMargin();
    CRect rcHeader = pSet->GetHeaderRect(rcControl, pManager);
    CRect rcRoom = rcHeader;
    pManager->AdjustNavigateButtons(rcRoom);
    // The room along the header left after the navigate buttons, less the header margins at both
    // ends.
    const int nAvailable = (bVertical ? rcRoom.Height() : rcRoom.Width()) - rcMargin.left - rcMargin.right;

    int nRows = 1;
    if (m_nLayout == xtpTabLayoutMultiRow) {
        nRows = DistributeTabsOverRows(pManager, nAvailable);
        // The header rect is read again now that the row table holds the new rows.
        rcHeader = pSet->GetHeaderRect(rcControl, pManager);
    } else if (m_nLayout == xtpTabLayoutSizeToFit) {
        ShrinkTabsToFit(pManager, nAvailable);
    }
    pManager->SetHeaderRect(rcHeader);

    // A tab's thickness is one row height, except in rotated layout, where it spans the header
    // less its top and bottom margins.
    const int nAcross = m_nLayout == xtpTabLayoutRotated
                            ? (bVertical ? rcHeader.Width() : rcHeader.Height()) - rcMargin.top - rcMargin.bottom
                            : nRowHeight;
    // Scrolling layouts shift all tabs by the manager's scroll offset.
    const int nAlongStart = (bVertical ? rcHeader.top : rcHeader.left) + rcMargin.left +
                            (IsScrollingLayout() ? pManager->GetScrollOffset() : 0);
    int nTotal = 0;
    for (int nRow = 0; nRow < nRows; ++nRow) {
        const CXTPTabRowTable::Row& row = pManager->GetRows().GetAt(nRow);
        // With several rows and m_bFillRows set, each row's free length is shared among its
        // visible tabs. nFree / nTabs-- pushes the remainder to later tabs: 10 pixels over 3 tabs
        // give 3, 3 and 4.
        if (nRows > 1 && m_bFillRows) {
            int nFree = nAvailable;
            int nTabs = 0;
            for (int i = row.nFirst; i <= row.nLast; ++i) {
                nFree -= pManager->ItemAtIndex(i)->GetLength();
                nTabs += pManager->ItemAtIndex(i)->IsVisible() ? 1 : 0;
            }
            for (int i = row.nFirst; i <= row.nLast && nFree > 0 && nTabs > 0; ++i) {
                CXTPTabManagerItem* pItem = pManager->ItemAtIndex(i);
                if (!pItem->IsVisible())
                    continue;
                const int nGrow = nFree / nTabs--;
                pItem->SetLength(pItem->GetLength() + nGrow);
                nFree -= nGrow;
            }
        }
        // Rows are stacked away from the client area; the outer edge of row 0
        // lies on the header margin's client side.
        const int nOffset = nRow * (nRowHeight + pSet->m_nRowOverlap);
        int nAcrossStart = 0;
        // Each row sits one row height plus m_nRowOverlap further from the client area. For top
        // tabs with row height 20 and an overlap of 2, row 1 starts 22 pixels above row 0.
        switch (nPosition) {
        case xtpTabPositionTop: nAcrossStart = rcHeader.bottom - rcMargin.bottom - nAcross - nOffset; break;
        case xtpTabPositionBottom: nAcrossStart = rcHeader.top + rcMargin.bottom + nOffset; break;
        case xtpTabPositionLeft: nAcrossStart = rcHeader.right - rcMargin.bottom - nAcross - nOffset; break;
        default: nAcrossStart = rcHeader.left + rcMargin.bottom + nOffset; break;
        }
        int nAlong = nAlongStart;
        for (int i = row.nFirst; i <= row.nLast; ++i) {
            CXTPTabManagerItem* pItem = pManager->ItemAtIndex(i);
            pItem->SetRow(nRow);
            if (!pItem->IsVisible()) {
                pItem->SetRect(CRect(0, 0, 0, 0));
                continue;
            }
            const int nLength = pItem->GetLength();
            pItem->SetRect(bVertical ? CRect(nAcrossStart, nAlong, nAcrossStart + nAcross, nAlong + nLength)
                                     : CRect(nAlong, nAcrossStart, nAlong + nLength, nAcrossStart + nAcross));
            nAlong += nLength;
        }
        nTotal = std::max(nTotal, nAlong - nAlongStart);
    }
    return nTotal;
}

// Writes the chosen rows into the manager's row table and returns how many there are.
int CXTPTabPaintManager::DistributeTabsOverRows(CXTPTabManager* pManager, int nAvailable)
{
    using Row = CXTPTabRowTable::Row;
    const int nCount = pManager->CountItems();
    auto lengthOf = [&](int i) { return pManager->ItemAtIndex(i)->GetLength(); };
    int nTotal = 0;
    for (int i = 0; i < nCount; ++i)
        nTotal += lengthOf(i);

    // Tabs one after the other; a tab that would overflow a non-empty row
    // starts the next one. nRowsWanted > 0 caps each row at an even share of
    // what is left, the last row taking the rest.
    auto fill = [&](int nRowsWanted) {
        // Row{0, -1} is an empty first row, so zero tabs still give one row.
        std::vector<Row> rows{Row{0, -1}};
        int nRowLength = 0;
        int nRemaining = nTotal;
        for (int i = 0; i < nCount; ++i) {
            int nCapacity = nAvailable;
            if (nRowsWanted > 0) {
                const int nRowsLeft = nRowsWanted - static_cast<int>(rows.size()) + 1;
                nCapacity = nRowsLeft > 1 ? std::min(nAvailable, nRemaining / nRowsLeft) : INT_MAX;
            }
            // A tab longer than the room is never split; it sits alone in its own row.
            if (nRowLength > 0 && nRowLength + lengthOf(i) > nCapacity) {
                nRemaining -= nRowLength;
                rows.push_back(Row{i, i - 1});
                nRowLength = 0;
            }
            rows.back().nLast = i;
            nRowLength += lengthOf(i);
        }
        return rows;
    };
    auto fits = [&](const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            int nLength = 0;
            for (int i = row.nFirst; i <= row.nLast; ++i)
                nLength += lengthOf(i);
            if (nLength > nAvailable && row.nFirst != row.nLast)
                return FALSE;
        }
        return TRUE;
    };

    // Take 300 pixels of room and four tabs of length 100. The greedy fill gives rows of 300 and
    // 100. fill(2) caps row 0 at min(300, 400/2) = 200 and gives rows of 200 and 200. That result
    // is used because the row count matches and each row fits.
    std::vector<Row> rows = fill(0);
    if (rows.size() > 1 && m_bFillRows) {
        std::vector<Row> even = fill(static_cast<int>(rows.size()));
        if (even.size() == rows.size() && fits(even))
            rows = even;
    }
    // The swap exchanges the selected tab's row with row 0, so the former row 0 takes the selected
    // row's place; the other rows keep their order.
    if (rows.size() > 1 && !m_bKeepRowOrder && pManager->CurrentSelection()) {
        // The selected tab's row goes next to the client area.
        const int nSelected = pManager->CurrentSelection()->GetIndex();
        for (Row& row : rows)
            if (nSelected >= row.nFirst && nSelected <= row.nLast) {
                std::swap(rows[0], row);
                break;
            }
    }

    CXTPTabRowTable& table = pManager->GetRows();
    table.SetCount(static_cast<int>(rows.size()), nCount);
    for (size_t r = 0; r < rows.size(); ++r)
        table.GetAt(static_cast<int>(r)) = rows[r];
    return static_cast<int>(rows.size());
}

// Shrinks the visible tabs, longest first, when their total exceeds nAvailable. Take 100, 80 and
// 40 into 180, an excess of 40. The 100 drops to 80, leaving an excess of 20. Cutting both 80s
// down to 40 would remove 80, more than needed, so each 80 loses 20 / 2 = 10, ending at 70, 70 and
// 40.
void CXTPTabPaintManager::ShrinkTabsToFit(CXTPTabManager* pManager, int nAvailable)
{
    std::vector<CXTPTabManagerItem*> items;
    int nTotal = 0;
    for (int i = 0; i < pManager->CountItems(); ++i) {
        CXTPTabManagerItem* pItem = pManager->ItemAtIndex(i);
        if (pItem->IsVisible()) {
            items.push_back(pItem);
            nTotal += pItem->GetLength();
        }
    }
    if (nTotal <= nAvailable || items.empty())
        return;
    // A lone tab simply takes the whole room.
    if (items.size() == 1) {
        items[0]->SetLength(nAvailable);
        return;
    }
    // The stable sort keeps tabs of equal length in their order. nGroup counts the tabs that share
    // the greatest length.
    std::stable_sort(items.begin(), items.end(),
                     [](CXTPTabManagerItem* a, CXTPTabManagerItem* b) { return a->GetLength() > b->GetLength(); });
    int nExcess = nTotal - nAvailable;
    size_t nGroup = 1;
    while (nGroup < items.size() && items[nGroup]->GetLength() == items[0]->GetLength())
        ++nGroup;
    // Cut the longest tabs down to the next length while that does not use up the excess.
    while (nGroup < items.size()) {
        const int nCurrent = items[0]->GetLength();
        const int nNext = items[nGroup]->GetLength();
        const int nCut = (nCurrent - nNext) * static_cast<int>(nGroup);
        if (nCut >= nExcess)
            break;
        nExcess -= nCut;
        for (size_t i = 0; i < nGroup; ++i)
            items[i]->SetLength(nNext);
        while (nGroup < items.size() && items[nGroup]->GetLength() == nNext)
            ++nGroup;
    }
    // Once every tab has been levelled to one length, each gets an equal share of the room.
    if (nGroup == items.size()) {
        for (CXTPTabManagerItem* pItem : items)
            pItem->SetLength(nAvailable / static_cast<int>(items.size()));
        return;
    }
    const int nShare = nExcess / static_cast<int>(nGroup);
    for (size_t i = 0; i < nGroup; ++i)
        items[i]->SetLength(items[i]->GetLength() - nShare);
}

// Moves tabs only in scrolling layouts; the visible span ends at the first navigate button. A tab
// starting before the span is shifted in, plus the header's leading margin. A tab ending past the
// span is shifted back by its overhang only.
void CXTPTabPaintManager::ScrollTabIntoView(CXTPTabManager* pManager, CXTPTabManagerItem* pItem)
{
    if (!pItem || !IsScrollingLayout())
        return;
    const BOOL bVertical = CXTPTabAppearanceSet::IsVertical(pManager->GetPosition());
    const CRect& rcHeader = pManager->GetHeaderRect();
    int nVisibleStart = bVertical ? rcHeader.top : rcHeader.left;
    int nVisibleEnd = bVertical ? rcHeader.bottom : rcHeader.right;
    for (int i = 0; i < pManager->CountNavigateButtons(); ++i) {
        const CRect& rcButton = pManager->GetNavigateButton(i)->GetRect();
        if (!rcButton.IsRectEmpty())
            nVisibleEnd = std::min(nVisibleEnd, static_cast<int>(bVertical ? rcButton.top : rcButton.left));
    }
    const CRect& rcItem = pItem->GetRect();
    const int nItemStart = bVertical ? rcItem.top : rcItem.left;
    const int nItemEnd = bVertical ? rcItem.bottom : rcItem.right;
    int nOffset = pManager->GetScrollOffset();
    if (nItemStart < nVisibleStart)
        nOffset += nVisibleStart - nItemStart + m_pAppearanceSet->GetHeaderMargin().left;
    else if (nItemEnd > nVisibleEnd)
        nOffset -= nItemEnd - nVisibleEnd;
    pManager->ScrollHeaderTo(nOffset);
}

// Unless DT_NOPREFIX is given, ampersands are stripped so the width matches the shown text. An
// empty string measures 0 without calling DrawText. DT_CALCRECT only measures and draws nothing.
int CXTPTabPaintManager::MeasureLabelWidth(CDC* pDC, const CString& strText, UINT nFormat)
{
    CString strMeasured = strText;
    if (!(nFormat & DT_NOPREFIX))
        StripMnemonics(strMeasured);
    if (strMeasured.IsEmpty())
        return 0;
    CRect rc(0, 0, 0, 0);
    pDC->DrawText(strMeasured, rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | (nFormat & DT_NOCLIP));
    return rc.Width();
}

// Text containing a backslash gets the system path ellipsis. Other text keeps its start and its
// end, joined by three dots.
void CXTPTabPaintManager::DrawMiddleEllipsisText(CDC* pDC, const CString& strText, CRect rc, UINT nFormat)
{
    if (strText.Find(L'\\') >= 0) {
        // Paths keep their start and their last part.
        CString strPath = strText;
        pDC->DrawText(strPath, rc, nFormat | DT_PATH_ELLIPSIS);
        return;
    }
    const int nWidth = rc.Width();
    const int nFull = MeasureLabelWidth(pDC, strText, nFormat);
    if (nFull <= nWidth) {
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    const CString strDots = L"...";
    const int nDots = MeasureLabelWidth(pDC, strDots, nFormat | DT_NOPREFIX);
    // If even the dots do not fit, only the dots are drawn.
    if (nDots >= nWidth) {
        pDC->DrawText(strDots, rc, nFormat | DT_NOPREFIX);
        return;
    }
    const int nRoom = nWidth - nDots;
    const int nLength = strText.GetLength();
    // Keeps nKeep characters, and the leading part takes the odd one: an nKeep of 7 gives 4
    // leading and 3 trailing.
    auto cut = [&](int nKeep, CString& strFirst, CString& strLast) {
        nKeep = std::clamp(nKeep, 0, nLength);
        strFirst = strText.Left(nKeep - nKeep / 2);
        strLast = strText.Right(nKeep / 2);
        return MeasureLabelWidth(pDC, strFirst, nFormat) + MeasureLabelWidth(pDC, strLast, nFormat);
    };
    // The first guess scales the character count by width, in 64-bit to avoid overflow: 108 pixels
    // of room for a 20-character, 200-pixel text gives 10. The count then grows while the pieces
    // stay under the room and shrinks while they exceed it. The final cut rebuilds both strings
    // for the chosen count.
    int nKeep = static_cast<int>(static_cast<long long>(nRoom) * nLength / std::max(1, nFull));
    CString strFirst, strLast;
    while (nKeep < nLength && cut(nKeep, strFirst, strLast) < nRoom)
        ++nKeep;
    while (nKeep > 0 && cut(nKeep, strFirst, strLast) > nRoom)
        --nKeep;
    cut(nKeep, strFirst, strLast);
    pDC->DrawText(strFirst + strDots + strLast, rc, nFormat);
}

// Adds the left and right button margins, then applies the minimum and maximum only when each is
// positive. For example, 83 with margins of 2 and 2 and a minimum of 50 gives 87.
int CXTPTabPaintManager::ClampTabLength(int nLength, int nMinimum, int nMaximum) const
{
    nLength += m_rcButtonMargin.left + m_rcButtonMargin.right;
    if (nMinimum > 0)
        nLength = std::max(nLength, nMinimum);
    if (nMaximum > 0)
        nLength = std::min(nLength, nMaximum);
    return nLength;
}
