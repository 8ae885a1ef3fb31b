#pragma once
// A bar along an edge of its frame (a status bar, a dialog bar): it takes its
// part of the frame in the layout (WM_SIZEPARENT) from its fixed size, keeps
// the CBRS_ bar styles apart from the window styles, draws its borders in the
// non-client area and updates its items at idle time through the frame's
// command route. Showing and hiding may wait for the next idle time.
#include "CFrameWnd.h"

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();

    // The size the bar wants: a stretched bar spans the whole length.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Shrinks rect by the border lines and the border widths.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);

    // Bar styles (CBRS_ bits); a change is told to OnBarStyleChange.
    void SetBarStyle(DWORD dwStyle);
    DWORD GetBarStyle() const { return m_dwStyle; }
    BOOL IsVisible() const;
    // Shows or hides the bar at the next idle update.
    void DelayShow(BOOL bShow);

    int m_cxLeftBorder = 6;
    int m_cxRightBorder = 6;
    int m_cyTopBorder = 1;
    int m_cyBottomBorder = 1;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Lines along the sides the border styles name, then the background of
    // the non-client area.
    void EraseNonClient();
    void DrawBorders(CDC* pDC, CRect& rect) const;

    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    afx_msg void OnNcPaint();
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    DWORD m_dwStyle = 0;

private:
    enum { delayHide = 1, delayShow = 2 };
    UINT m_nStateFlags = 0;
};
