#pragma once
// A box control of a command bar with an edit window on the bar: the edit box
// and the editable combo box. The edit window tells its box through this
// interface about focus, changes and presses.
#include "Framework.h"

class CXTPControl;

class CXTPEditBox {
public:
    // The control that is this box.
    virtual CXTPControl* GetBoxControl() = 0;
    virtual void OnEditSetFocus(CWnd* pOldWnd) = 0;
    virtual void OnEditKillFocus() = 0;
    // The window changed its text (the reflected EN_CHANGE).
    virtual void OnEditWindowChanged() = 0;
    // A right press on the window outside customize mode, before its context
    // menu shows: the box takes the keyboard.
    virtual void PrepareContextMenu();
    // The window's text kept in the box, before the window goes.
    virtual void KeepText() = 0;

protected:
    ~CXTPEditBox() = default;
};
