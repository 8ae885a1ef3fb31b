#pragma once
// The host's bar of edit and combo boxes, made on request: an editable combo
// box that completes from its 30 cities (12 list rows), a drop list with a
// hint, an edit box with a label and a hint, and a popup holding an edit with the shell's
// suggestions. It
// answers the boxes' state for the driver.
#include <nlohmann/json.hpp>

class CXTPCommandBars;
class CXTPControl;
class CXTPToolBar;
class CWnd;

// Docked in a row of its own at the top; null when it could not be made.
CXTPToolBar* AddHostBoxes(CXTPCommandBars* pCommandBars, CWnd* pOwner);
// The fields of an edit or combo box; null for other controls.
nlohmann::json HostBoxJson(CXTPControl* pControl);
// The city names of the combo box, in the list's order.
const wchar_t* HostCity(int nIndex);
