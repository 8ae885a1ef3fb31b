#pragma once
// What the bar-state persistence hangs on a property exchange (its parameters
// pointer) for the exchange routines of the bars and controls.
#include "Framework.h"

class CXTPCommandBars;

struct CXTPBarsExchangeParams {
    // Saving: only bars the user changed go into the layout.
    BOOL bSerializeOnlyCustomized = FALSE;
    // Loading: never ask whether a changed toolbar is to be reset.
    BOOL bSilent = FALSE;
    // Controls keep their original controls in the layout too.
    BOOL bSaveOriginalControls = TRUE;
    // The owner whose bars are stored or loaded.
    CXTPCommandBars* pCommandBars = nullptr;
};
