#pragma once
// The host's toolbar controls: the toolkit's button and popup kinds that also
// write the hover of the mouse to the host log, and can be posed in a state
// for a screenshot. Both are made again by their classes when a bar copies
// its controls.
#include "CXTPControlButton.h"
#include "CXTPControlPopup.h"

class HostButton : public CXTPControlButton {
    DECLARE_DYNCREATE(HostButton)
public:
    // The bar's hover timer ran out on this control: written to the host log.
    void OnMouseHover() override;
    // Draws the control hot (1) or keyboard-selected (2) without selecting it on its bar.
    void Pose(int nSelected, int nPressed);
};

class HostPopup : public CXTPControlPopup {
    DECLARE_DYNCREATE(HostPopup)
public:
    void OnMouseHover() override;
};
