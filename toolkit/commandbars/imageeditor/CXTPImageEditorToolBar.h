#pragma once
// A tool bar of the button editor: its buttons follow the editor's update
// handlers at idle time, the editor being their command target.
#include "CToolBar.h"

class CXTPImageEditorToolBar : public CToolBar
{
    DECLARE_DYNAMIC(CXTPImageEditorToolBar)
public:
    CXTPImageEditorToolBar();

    // A fixed child bar of the dialog with the buttons, every fourth ending a
    // row, its top-left at ptTopLeft (dialog client coordinates).
    BOOL CreateBar(CWnd* pDialog, const UINT* pIDs, int nCount, CPoint ptTopLeft);

protected:
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
