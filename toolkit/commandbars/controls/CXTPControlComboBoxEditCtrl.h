#pragma once
// The edit window of an editable combo box: it tells its box about focus,
// changes and the mouse, shows the context menu on a right press, hands
// presses to the bar while customizing, and closes the box's list when the
// shell's suggestions open.
#include "CXTPEdit.h"

class CXTPControlComboBox;

class CXTPControlComboBoxEditCtrl : public CXTPEdit {
public:
    CXTPControlComboBox* m_pControl = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnEditChanged();
    afx_msg LRESULT OnAutoCompleteShown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
