#pragma once
// The popup menu of the toolkit's standard controls: a menu handle shown as a
// command-bar popup in the current theme.
#include "Framework.h"

class CXTPPopupBar;

// Shows pMenu at (x, y) for pWndOwner, which gets its command states and
// commands, with the icons of toolbar resource nIDToolBar when that is above
// 0. Answers as the platform's TrackPopupMenu does for nFlags (with
// TPM_RETURNCMD the chosen command, else non-zero once shown; 0 when nothing
// was chosen, or when the menu does not load, in which case nothing shows).
int TrackToolkitPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner, int nIDToolBar = 0);

// Tracks the filled popup bar: the command bars' TrackPopupMenu. Tests hand
// in their own to see what it is given.
extern int (*g_pfnTrackToolkitPopupBar)(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndCommand,
                                         LPCRECT lpExclude, CWnd* pWndOwner);
