#pragma once
// The push button of toolbars and the plain entry of menus: a toolbar button
// executes through click tracking, a menu entry on the button's release.
#include "CXTPControl.h"

class CXTPControlButton : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlButton)
public:
    CXTPControlButton();

    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    void OnLButtonUp(CPoint point) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
};
