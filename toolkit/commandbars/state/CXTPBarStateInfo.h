#pragma once
// One bar's dock state as the profile keeps it: where it is docked or floats,
// whether it shows, its most recent width and docking places, and the client
// sizes of a dialog bar.
#include "Framework.h"

class CXTPCommandBar;
class CXTPDockState;

class CXTPBarStateInfo {
public:
    // Writes the section "<prefix>-Bar<index>" afresh.
    void Save(LPCTSTR lpszProfileName, int nIndex) const;
    // Reads it, scaling the places to the screen of the dock state.
    void Load(LPCTSTR lpszProfileName, int nIndex, CXTPDockState* pDockState);

    UINT m_nBarID = 0;
    BOOL m_bVisible = FALSE;
    BOOL m_bFloating = FALSE;
    CPoint m_pointPos{-1, -1};
    int m_nMRUWidth = 32767;
    int m_uMRUDockID = 0;
    CRect m_rectMRUDockPos{0, 0, 0, 0};
    CPoint m_ptMRUFloatPos{0, 0};
    CXTPCommandBar* m_pBar = nullptr;   // set when the state is applied
    BOOL m_bDialogBar = FALSE;
    CSize m_szDockingClient{200, 200};
    CSize m_szFloatingClient{200, 200};
};
