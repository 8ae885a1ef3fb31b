/*
 * Makes the image editor's tool bars: flat, fixed-size child bars laid out in rows of four
 * buttons. During the idle update, each bar's parent dialog acts as the command target that
 * updates the button states.
 */
#include "CXTPImageEditorToolBar.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorToolBar, CToolBar)

BEGIN_MESSAGE_MAP(CXTPImageEditorToolBar, CToolBar)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CXTPImageEditorToolBar::CXTPImageEditorToolBar()
{
    m_sizeButton = CSize(23, 23);
    m_sizeImage = CSize(16, 16);
}

BOOL CXTPImageEditorToolBar::CreateBar(CWnd* pDialog, const UINT* pIDs, int nCount, CPoint ptTopLeft)
{
    // Fails without making buttons. The caller must check the result before using the bar.
    if (!CreateEx(pDialog, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_SIZE_FIXED,
                  0xE800))
        return FALSE;
    if (!SetButtons(pIDs, nCount))
        return FALSE;
    // Wraps after buttons 3, 7, 11 and so on. Nine buttons, for example, form rows of 4, 4 and 1.
    for (int i = 3; i < nCount; i += 4)
        SetButtonStyle(i, GetButtonStyle(i) | TBBS_WRAPPED);
    // This is the horizontal size the wrapped rows need, which then becomes the window size.
    const CSize size = CalcFixedLayout(FALSE, TRUE);
    // Above the group box it sits in, which was made first.
    SetWindowPos(&CWnd::wndTop, ptTopLeft.x, ptTopLeft.y, size.cx, size.cy, SWP_NOACTIVATE);
    return TRUE;
}

LRESULT CXTPImageEditorToolBar::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Skipped while hidden or parentless, so a hidden bar costs nothing at idle.
    if ((GetStyle() & WS_VISIBLE) && GetParent() != nullptr)
        UpdateButtons(GetParent(), FALSE);
    return 0;
}
