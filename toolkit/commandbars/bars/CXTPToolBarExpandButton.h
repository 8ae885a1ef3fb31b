#pragma once
// The overflow button ("Toolbar Options") at the end of a toolbar: it shows a
// mark while controls of its bar are hidden for lack of room, and opens a
// popup with those controls and the "Add or Remove Buttons" lists.
#include "CXTPControlPopup.h"

class CXTPToolBarExpandButton : public CXTPControlPopup {
    DECLARE_DYNCREATE(CXTPToolBarExpandButton)
public:
    CXTPToolBarExpandButton();

    // Placing the button recomputes its mark.
    void SetRect(CRect rcControl) override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Opening builds the popup afresh.
    BOOL OnSetPopup(BOOL bPopup) override;

    BOOL HasHiddenControls() const { return m_bHiddenControls; }

private:
    // Kind 0 on a docked bar, 3 (a popup arrow) on a floating one.
    int GetKind() const;

    BOOL m_bHiddenControls = FALSE;
};
