#pragma once
// The edit window of a box control on a bar: it tells its box about focus,
// changes and the mouse, shows the context menu on a right press and hands
// presses to the bar while customizing.
#include "CXTPEdit.h"

class CXTPEditBox;

class CXTPBoxEditCtrl : public CXTPEdit {
public:
    // Cleared by the box before it goes, so that late messages miss it.
    CXTPEditBox* m_pBox = nullptr;

protected:
    CXTPControl* GetControl() const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnEditChanged();
    DECLARE_MESSAGE_MAP()
};
