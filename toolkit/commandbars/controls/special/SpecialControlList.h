#pragma once
// What the list kinds of special controls share: taking away the controls
// the last layout generated after the placeholder, and where they may be dropped.
#include "CXTPControl.h"

#include <functional>

// Removes the controls right after pPlaceholder while bGenerated says they are its own.
void RemoveGeneratedControls(CXTPControl* pPlaceholder, const std::function<BOOL(CXTPControl*)>& bGenerated);
// A list kind lands only on a popup menu; elsewhere the drop effect becomes 0.
BOOL IsListDropAllowed(CXTPCommandBar* pCommandBar, DWORD& dropEffect);
