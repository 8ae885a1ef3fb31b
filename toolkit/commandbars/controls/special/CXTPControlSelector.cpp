/*
 * Implements a grid picker whose visible grid and selected block are both sizes counted in cells.
 * Layout resets the grid to its initial count and clears the selection unless m_bLockUpdate is
 * set. Mouse moves turn the pointer position into a block starting at the top-left cell. Leaving
 * the control with the left button down grows the grid toward the pointer, up to m_szItemsMax.
 * Releasing the button stores the block in m_szResult and executes. Every selection change redraws
 * the parent and sends kSelectionChanged to the site.
 */
#include "CXTPControlSelector.h"

#include "CXTPColorManager.h"
#include "CXTPCommandBar.h"
#include "CXTPPaintManager.h"
#include "PropExchangeHelpers.h"

#include <algorithm>

IMPLEMENT_XTP_COMMANDBAR(CXTPControlSelector, CXTPControl)

namespace {
// The notice of a changed selection.
const int kSelectionChanged = 4102;
} // namespace

void CXTPControlSelector::SetItemSize(CSize sz)
{
    // A cell size of 0 would leave nothing to point at (and a division by zero).
    if (sz.cx > 0 && sz.cy > 0)
        m_szItem = sz;
}

CSize CXTPControlSelector::GetSize(CDC* /*pDC*/)
{
    // Example: 5 by 4 visible cells of 28 pixels give 140 by 112.
    return CSize(m_szItemsVisible.cx * m_szItem.cx, m_szItemsVisible.cy * m_szItem.cy);
}

void CXTPControlSelector::Draw(CDC* pDC)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPColorManager* pColors = GetColorManager();
    const CRect rc = GetRect();
    for (int i = 0; i < m_szItemsVisible.cx; i++) {
        for (int j = 0; j < m_szItemsVisible.cy; j++) {
            CRect rcItem(rc.left + i * m_szItem.cx, rc.top + j * m_szItem.cy, rc.left + (i + 1) * m_szItem.cx,
                         rc.top + (j + 1) * m_szItem.cy);
            // Shrinking each cell by one pixel on every side leaves a two-pixel gap between
            // neighbours.
            rcItem.DeflateRect(1, 1);
            // A cell is selected when it lies inside the block that starts at the top-left corner.
            const BOOL bSelected = i < m_szSelected.cx && j < m_szSelected.cy;
            pDC->FillSolidRect(&rcItem, pColors->GetColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
            const COLORREF clrText = bSelected ? pColors->GetColor(COLOR_HIGHLIGHTTEXT) : pPaintManager->GetColor(46);
            pPaintManager->Draw3dRect(pDC, rcItem, 43, 43);
            DrawItem(pDC, rcItem, clrText);
        }
    }
}

void CXTPControlSelector::DrawItem(CDC* /*pDC*/, const CRect& /*rcItem*/, COLORREF /*clrText*/) {}

void CXTPControlSelector::OnCalcDynamicSize(DWORD /*dwMode*/)
{
    if (!m_bLockUpdate) {
        m_szSelected = CSize(0, 0);
        m_szItemsVisible = m_szItemsCount;
    }
    // Forced so that layout always repaints and notifies, even when the selection is unchanged.
    SetSelectedSize(m_szSelected, TRUE);
}

void CXTPControlSelector::SetSelectedSize(CSize sz, BOOL bForce)
{
    if (sz == m_szSelected && !bForce)
        return;
    m_szSelected = sz;
    RedrawParent();
    NotifySite(kSelectionChanged);
}

void CXTPControlSelector::OnMouseMove(CPoint point)
{
    const CRect rc = GetRect();
    CSize sz(0, 0);
    // A column counts once its left edge lies strictly left of the pointer: with left 0 and
    // 28-pixel cells, x = 30 gives 2 columns and x = 28 gives 1.
    for (int i = 0; i < m_szItemsVisible.cx; i++)
        if (rc.left + i * m_szItem.cx < point.x)
            sz.cx = i + 1;
    for (int j = 0; j < m_szItemsVisible.cy; j++)
        if (rc.top + j * m_szItem.cy < point.y)
            sz.cy = j + 1;
    SetSelectedSize(sz, FALSE);
}

void CXTPControlSelector::OnLButtonUp(CPoint /*point*/)
{
    // A release with no cells chosen executes nothing.
    if (m_szSelected == CSize(0, 0))
        return;
    m_szResult = m_szSelected;
    Execute();
}

BOOL CXTPControlSelector::OnSetSelected(int bSelected)
{
    if (!bSelected && (::GetKeyState(VK_LBUTTON) & 0x8000) && m_pParent && m_pParent->GetSafeHwnd()) {
        // A drag past the edge grows the grid.
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pParent->ScreenToClient(&pt);
        const CRect rc = GetRect();
        CSize szGrid = m_szItemsVisible;
        // Example: with left 0, right 140 and cells of 28, a pointer at x = 150 gives 150 / 28 + 1
        // = 6 columns, capped at m_szItemsMax.
        if (pt.x > rc.right)
            szGrid.cx = std::min(static_cast<int>(m_szItemsMax.cx), static_cast<int>((pt.x - rc.left) / m_szItem.cx + 1));
        if (pt.y > rc.bottom)
            szGrid.cy = std::min(static_cast<int>(m_szItemsMax.cy), static_cast<int>((pt.y - rc.top) / m_szItem.cy + 1));
        if (szGrid != m_szItemsVisible) {
            m_szItemsVisible = szGrid;
            SetSelectedSize(m_szSelected, TRUE);
            // The lock keeps the relayout's OnCalcDynamicSize from resetting the grid that was
            // just grown.
            m_bLockUpdate = TRUE;
            m_pParent->OnRecalcLayout();
            m_bLockUpdate = FALSE;
            OnMouseMove(pt);
            return CXTPControl::OnSetSelected(bSelected);
        }
        // Leaving the control any other way, or with the grid already at its maximum, clears the
        // block.
        SetSelectedSize(CSize(0, 0), FALSE);
    }
    return CXTPControl::OnSetSelected(bSelected);
}

void CXTPControlSelector::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    if (auto* pSelector = DYNAMIC_DOWNCAST(CXTPControlSelector, pControl)) {
        m_szItemsCount = pSelector->m_szItemsCount;
        m_szItemsMax = pSelector->m_szItemsMax;
        m_szItem = pSelector->m_szItem;
    }
}

void CXTPControlSelector::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    PX_Size(pPX, L"ItemsCount", m_szItemsCount, CSize(0, 0));
    PX_Size(pPX, L"ItemsMax", m_szItemsMax, CSize(0, 0));
    // A store without the key loads the default (0, 0): the cells keep their size.
    CSize szItem = m_szItem;
    PX_Size(pPX, L"ItemSize", szItem, CSize(0, 0));
    if (pPX->IsLoading())
        SetItemSize(szItem);
}
