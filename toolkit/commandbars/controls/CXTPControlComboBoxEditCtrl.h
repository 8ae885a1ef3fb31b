#pragma once
// The edit window of an editable combo box: a box's edit window that also
// closes the box's list when the shell's suggestions open.
#include "CXTPBoxEditCtrl.h"

class CXTPControlComboBoxEditCtrl : public CXTPBoxEditCtrl {
protected:
    afx_msg LRESULT OnAutoCompleteShown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
