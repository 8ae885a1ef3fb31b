#pragma once
// A window to place over a status-bar pane: it paints the button face off
// screen and then its own content, which derived windows draw.
#include "Framework.h"

class CXTPStatusBarPaneWnd : public CWnd {
    DECLARE_DYNCREATE(CXTPStatusBarPaneWnd)
public:
    CXTPStatusBarPaneWnd() = default;

    // Registers the class, makes the window with an empty rectangle and keeps the text.
    BOOL Create(LPCTSTR lpszText, CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xFFFF);
    CString GetText() const { return m_strText; }

protected:
    // Nothing here: the content of a derived pane window.
    virtual void DrawContent(CDC* pDC, CRect rc);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CString m_strText;
};
