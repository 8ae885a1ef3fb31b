#pragma once
// The close button in a dialog bar's caption: the Marlett cross over the
// button's state; executing it hides the bar.
#include "CXTPToolBarCloseButton.h"

class CXTPDialogBarCloseButton : public CXTPToolBarCloseButton {
    DECLARE_DYNCREATE(CXTPDialogBarCloseButton)
public:
    void Draw(CDC* pDC) override;
};
