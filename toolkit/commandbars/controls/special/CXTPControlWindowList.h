#pragma once
// The window list: in place of itself, one entry per visible MDI child (at
// most nine), numbered, the active one checked.
#include "CXTPControlButton.h"

class CXTPControlWindowList : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlWindowList)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;

    // The caption of entry nNumber (0: none): "&" doubled, then "&n " for 1
    // to 9, "1&0 " for 10 and "n " above.
    static CString FormatMenuText(const CString& strText, int nNumber);

    // The id of the first MDI child, learned from the active child.
    static UINT s_nFirstMDIChild;
    static const int kMaxWindows = 9;
};
