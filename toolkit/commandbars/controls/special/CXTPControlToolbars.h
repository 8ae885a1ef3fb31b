#pragma once
// The toolbar list: in place of itself, one check entry per toolbar that
// offers itself for the context menu and can be closed; executing an entry
// shows or hides its toolbar. While customizing the placeholder shows.
#include "CXTPControlButton.h"

class CXTPCommandBars;

class CXTPControlToolbars : public CXTPControlButton {
    DECLARE_DYNCREATE(CXTPControlToolbars)
public:
    void OnCalcDynamicSize(DWORD dwMode) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;

    // Inserts the entries into pControls from nInsert on, each with the
    // command nID; with bAddCustomize the customize entry follows when the
    // frame handles the customize command.
    static void CreateToolbarMenu(CXTPCommandBars* pCommandBars, CXTPControls* pControls, int nInsert, int nID,
                                  BOOL bAddCustomize);
};
