#pragma once
// A list box whose rows carry a check box (owner-drawn, fixed height, with
// strings). A click on the box or the space bar toggles the selected row's
// check and tells the parent with CLBN_CHKCHANGE; item data stays the caller's.
#include "CListBox.h"

#include <vector>

#define CLBN_CHKCHANGE 40

class CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)
public:
    CCheckListBox() = default;

    // 0 unchecked, 1 checked; 0 for an index out of range.
    int GetCheck(int nIndex) const;
    void SetCheck(int nIndex, int nCheck);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The check box of a row in client coordinates.
    CRect GetCheckRect(int nIndex) const;

private:
    void ToggleCheck(int nIndex);

    std::vector<BYTE> m_checks;
};
