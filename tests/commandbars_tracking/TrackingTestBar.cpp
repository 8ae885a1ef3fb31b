/*
 * Registers a runtime class for PopupControl that derives from CXTPControlPopup's class.
 */
#include "TrackingTestBar.h"

#include "CXTPControlPopup.h"

const CRuntimeClass PopupControl::classPopupControl = {"TrackingPopupControl", static_cast<int>(sizeof(PopupControl)),
                                                       0xFFFF, nullptr, RUNTIME_CLASS(CXTPControlPopup)};
static const AFX_CLASSINIT s_initPopupControl(&PopupControl::classPopupControl);
