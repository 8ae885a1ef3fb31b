#pragma once
// An entry that opens a popup bar: a submenu entry of a menu, a drop-down
// menu of the menu bar, a button with a drop-down arrow, or a split button
// whose left part executes and whose arrow part opens the popup. It holds a
// reference on its popup bar; copies made without the recursive flag share it.
// Walks down its popup bars end where a circle of menus closes.
#include "CXTPControl.h"

class CXTPPopupBar;

class CXTPControlPopup : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlPopup)
public:
    CXTPControlPopup();
    ~CXTPControlPopup() override;

    BOOL Compare(CXTPControl* pOther) override;
    CXTPCommandBar* GetCommandBar() override { return m_pCommandBar; }
    void OnUnderlineActivate() override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    BOOL OnSetPopup(BOOL bPopup) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    BOOL OnLButtonDblClk(CPoint point) override;
    void OnMouseHover() override;
    BOOL OnSetSelected(int bSelected) override;
    void OnCustomizeDragOver(CXTPControl* pDataObject, CPoint point, DWORD& dropEffect) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;

    // The shadow of an open drop-down of a menu bar or toolbar.
    virtual void UpdateShadow();
    // Lets the theme change the rectangle an opening popup must not cover.
    virtual void AdjustExcludeRect(CRect& rc);

    // Takes a reference on pBar (null allowed) and gives up the old bar's.
    void SetCommandBar(CXTPCommandBar* pBar);
    // The popup bar; an open submenu entry expands it first.
    CXTPPopupBar* ExpandSubmenu();
    // Both open the same popup bar, here or in a submenu of either.
    BOOL SharesPopupWith(CXTPControlPopup* pOther);
    BOOL IsPopupOpen() const { return m_bPopup; }
    // The id under which a persisted popup bar was stored; read while loading.
    int GetCommandBarId() const { return m_nCommandBarId; }
    void SetCommandBarId(int nId) { m_nCommandBarId = nId; }

protected:
    // The bar is this popup's bar or one that a popup below it opens.
    BOOL OpensBar(const CXTPCommandBar* pBar) const;

    BOOL m_bPopup = FALSE;
    CXTPCommandBar* m_pCommandBar = nullptr;
    int m_nCommandBarId = 0;
};
