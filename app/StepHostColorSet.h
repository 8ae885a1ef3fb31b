#pragma once
#include "CXTPTabColorSetPlain.h"

// Colours of the main view's step host: the plain set with a header of its
// own, a pale gradient in a yellow frame that names the first tab's caption
// (where the side buttons write what they do).
class StepHostColorSet : public CXTPTabColorSetPlain {
public:
    void PaintHeaderBackground(CDC* pDC, const CRect& rc, CXTPTabManager* pManager) override;
};
