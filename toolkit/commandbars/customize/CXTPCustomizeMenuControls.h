#pragma once
// The controls of the customize sheet's context menu: a button whose command
// goes to the sheet instead of the frame, and the "Name:" edit that hands the
// sheet its text when it is executed or loses the focus.
#include "CXTPControlButton.h"
#include "CXTPControlEdit.h"

class CXTPCustomizeMenuButton : public CXTPControlButton {
public:
    void Execute() override;
};

class CXTPCustomizeNameEdit : public CXTPControlEdit {
public:
    void Execute() override;
    void OnEditKillFocus() override;

private:
    // WM_CMDBARS_CONTROLNOTIFY to the notification window of the root bar.
    LRESULT NotifySheet();
};
