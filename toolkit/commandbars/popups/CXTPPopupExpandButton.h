#pragma once
// The expand item below the commands of a collapsed popup: executing it
// expands the popup, and nothing else happens (no sound, no notice, the
// menus stay open).
#include "CXTPControlButton.h"

class CXTPPopupExpandButton : public CXTPControlButton {
public:
    CXTPPopupExpandButton();

    void Execute() override;
    void Draw(CDC* pDC) override;
};
