#pragma once
// Theme 1, the flat look in the toolkit's own highlight colours: bordered
// highlight rectangles, a separate icon column in menus, faded icons that
// lift over a shadow under the mouse, and popups that always cast a shadow.
// Themes 2 and 4 build on it.
#include "CXTPPaintManager.h"

class CXTPTheme1PaintManager : public CXTPPaintManager {
public:
    CXTPTheme1PaintManager();

    CSize DrawControlPopupParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawControlComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawControlEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                             CXTPCommandBars* pCommandBars) override;
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPressed, BOOL bChecked,
                       BOOL bPopuped, int nBarPosition) override;
    void DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                         BOOL bPopuped, BOOL bToolBar, int nBarPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                  BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL bGripperPane) override;
    BOOL HasPopupShadow() const override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    void DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                   BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBar) override;
    CSize DrawFloatingGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    int GetThemeValue() override;

    // The icon column of a menu; bExpanded: the rows shown only once the
    // menu is expanded.
    virtual void FillPopupIconArea(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded);

    // The width of a popup bar's icon column, which separators and the
    // labels of boxes on popups start from.
    int GetPopupIconColumnWidth(CXTPCommandBar* pBar) const;

protected:
    // Popup bars that show two icon columns side by side.
    static BOOL IsDoubleIconColumn(CXTPCommandBar* pBar);
    // Fills the part of a popup that lies over the control that opened it, so
    // that the two look joined.
    void FillPopupJoin(CDC* pDC, CXTPCommandBar* pBar, int nColor);

private:
    // Measures an edit or combo box (storing its label and button widths);
    // nLabelWidth is the label's width.
    CSize MeasureBox(CDC* pDC, CXTPControl* pControl, int& nLabelWidth);
    // Draws the label of a box and answers the box's rectangle.
    CRect DrawBoxLabel(CDC* pDC, CXTPControl* pControl, int nLabelWidth);
};
