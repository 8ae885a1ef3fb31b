#pragma once
// A button of a maximized MDI child on the menu bar: it posts its system
// command to the active child and shows a Marlett glyph.
#include "CXTPControlButton.h"

class CXTPControlMDIButton : public CXTPControlButton {
public:
    CXTPControlMDIButton(UINT nCommand, LPCTSTR lpszGlyph);

    void Execute() override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;

private:
    UINT m_nCommand;
};
