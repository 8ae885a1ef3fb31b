#pragma once
// A rows-by-columns grid of cells (the shape of a new table, say): the
// mouse selects a block from the top-left cell, a drag past the edge grows
// the grid up to its maximum, and the release executes with the chosen size.
#include "CXTPControl.h"

class CXTPControlSelector : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlSelector)
public:
    CXTPControlSelector() = default;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    // The control's keys, then "ItemsCount", "ItemsMax" and "ItemSize".
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void OnClick(BOOL /*bKeyboard*/ = FALSE, CPoint /*point*/ = CPoint(0, 0)) override {}
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    BOOL OnSetSelected(int bSelected) override;
    // Draws the content of one cell; nothing here.
    virtual void DrawItem(CDC* pDC, const CRect& rcItem, COLORREF clrText);

    void SetItemsCount(CSize sz) { m_szItemsCount = sz; }
    CSize GetItemsCount() const { return m_szItemsCount; }
    void SetItemsMax(CSize sz) { m_szItemsMax = sz; }
    CSize GetItemsMax() const { return m_szItemsMax; }
    // A size of 0 leaves the cells at their size.
    void SetItemSize(CSize sz);
    CSize GetItemSize() const { return m_szItem; }
    CSize GetSelectedSize() const { return m_szSelected; }
    CSize GetGridSize() const { return m_szItemsVisible; }
    CSize GetLastChosen() const { return m_szResult; }

protected:
    void SetSelectedSize(CSize sz, BOOL bForce);

    CSize m_szItemsCount{5, 4};
    CSize m_szItemsMax{12, 12};
    CSize m_szSelected{0, 0};
    CSize m_szItem{28, 28};
    CSize m_szResult{0, 0};
    CSize m_szItemsVisible{5, 4};
    BOOL m_bLockUpdate = FALSE;
};
