#pragma once
// A popup laid out as a small toolbar instead of a vertical menu: the
// toolbar overflow popup.
#include "CXTPPopupBar.h"

class CXTPPopupToolBar : public CXTPPopupBar {
    DECLARE_DYNCREATE(CXTPPopupToolBar)
public:
    CXTPPopupToolBar();

    static CXTPPopupToolBar* CreatePopupToolBar(CXTPCommandBars* pCommandBars);

    CSize CalcDockingLayout(int nLength, DWORD dwMode) override;
};
