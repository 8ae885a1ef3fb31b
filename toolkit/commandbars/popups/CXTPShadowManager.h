#pragma once
// The process's drop shadows of popup bars and of the controls that open
// them. This manager casts none yet: popups call it where shadows belong, so
// that strips can come without touching the callers.
#include "Framework.h"

class CXTPCommandBar;
class CXTPControl;

class CXTPShadowManager {
public:
    static CXTPShadowManager& Instance();

    // The shadow of a shown popup; rcExclude (screen) stays uncovered.
    void SetShadow(CXTPCommandBar* pBar, const CRect& rcExclude);
    // The shadow around a control whose drop-down is open.
    void SetShadowOfControl(CXTPControl* pControl);
    // Removes every shadow pBar owns.
    void RemoveShadow(CXTPCommandBar* pBar);
};
