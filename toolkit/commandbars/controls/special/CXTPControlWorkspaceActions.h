#pragma once
// The tab-group commands of an MDI tab client, in place of itself: those
// the client can carry out now.
#include "CXTPControlButton.h"

class CXTPControlWorkspaceActions : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlWorkspaceActions)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;
};
