#pragma once
// The title in a dialog bar's caption: the caption's text, and, once the
// bar's caption popup holds controls, a drop-down mark and that popup on a
// click.
#include "CXTPControlPopup.h"

class CXTPDialogBarTitle : public CXTPControlPopup {
    DECLARE_DYNCREATE(CXTPDialogBarTitle)
public:
    CXTPDialogBarTitle();

    void Draw(CDC* pDC) override;
    // The bar places the title itself, in its caption.
    CSize GetSize(CDC* /*pDC*/) override { return CSize(0, 0); }
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    BOOL OnSetPopup(BOOL bPopup) override;
};
