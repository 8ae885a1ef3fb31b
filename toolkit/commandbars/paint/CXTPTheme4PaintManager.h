#pragma once
// Theme 4: theme 2's drawing in colours of its own, chosen by the colour
// manager's scheme rather than the paint manager's, with single-line
// separators between the controls of a row and black popup shadows.
#include "CXTPTheme2PaintManager.h"

class CXTPTheme4PaintManager : public CXTPTheme2PaintManager {
public:
    CXTPTheme4PaintManager();

    void RefreshMetrics() override;
};
