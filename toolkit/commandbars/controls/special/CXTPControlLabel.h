#pragma once
// A line of text in a bar: never selected, skipped by the keyboard, not
// customizable; clicks do nothing.
#include "CXTPControl.h"

class CXTPControlLabel : public CXTPControl {
    DECLARE_DYNCREATE(CXTPControlLabel)
public:
    CXTPControlLabel();

    int GetSelected() const override { return 0; }
    void OnClick(BOOL /*bKeyboard*/ = FALSE, CPoint /*point*/ = CPoint(0, 0)) override {}
    void OnLButtonUp(CPoint /*point*/) override {}
};
