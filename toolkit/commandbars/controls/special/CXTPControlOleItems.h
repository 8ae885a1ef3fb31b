#pragma once
// The verbs of the selected OLE object: in place of itself, one popup entry
// named after the object with its verbs (commands 57872 to 57887), when the
// active view's document selects an embedded object that is not active in
// place and has more than one verb. While customizing the placeholder shows.
#include "CXTPControlButton.h"

class CXTPControlOleItems : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlOleItems)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;
};
