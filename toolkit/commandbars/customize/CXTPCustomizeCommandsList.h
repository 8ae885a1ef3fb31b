#pragma once
// The commands of the selected category on the Commands page, each row drawn
// by the paint manager as the command looks on a bar (DrawListBoxControl, the
// hook a theme overrides). A press on a row drags a copy of its control.
#include "CListBox.h"

class CXTPCustomizeCommandsPage;

class CXTPCustomizeCommandsList : public CListBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CXTPCustomizeCommandsPage* m_pPage = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
