#pragma once
// The window of every drop-down and context menu. It places itself next to
// the control that opened it (or at a point) inside the monitor's work area,
// animates when it opens, collapses the commands personalized menus hide and
// expands them on request or after a pause, scrolls when it is taller than
// the work area, and can be torn off into a floating toolbar. Layout lives in
// CXTPPopupBarLayout.cpp, mouse, timers, keys and tear-off in
// CXTPPopupBarMouse.cpp.
#include "CXTPCommandBar.h"

class CXTPControlPopup;
class CXTPToolBar;

// The expand item at the bottom of a collapsed popup.
#define XTP_ID_POPUPBAR_EXPAND 9402

// Timers of a popup window: the two scroll areas, the tear-off gripper's
// hover and the delay after which a rested expand item expands.
#define XTP_TID_SCROLLDOWN 5001
#define XTP_TID_SCROLLUP 5002
#define XTP_TID_GRIPPERHOVER 5003
#define XTP_TID_SHOWFULL 5004

// Direction flags: towards the left; below (or above) the opening control.
enum XTPPopupDirection { xtpPopupLeft = 1, xtpPopupDown = 2 };

// The popup animation kinds of the option "Animation".
enum XTPPopupAnimation {
    xtpAnimateWindowsDefault = 0,
    xtpAnimateRandom = 1,
    xtpAnimateNone = 5
};

class CXTPPopupBar : public CXTPCommandBar {
    DECLARE_DYNCREATE(CXTPPopupBar)
public:
    CXTPPopupBar();
    ~CXTPPopupBar() override;

    // A popup owned by pCommandBars (null allowed); the caller holds the one reference.
    static CXTPPopupBar* CreatePopupBar(CXTPCommandBars* pCommandBars);

    BOOL SetTrackingMode(int bMode, BOOL bSelectFirst = TRUE, BOOL bKeyboard = FALSE) override;
    BOOL SetSelected(int nSelected, BOOL bKeyboard = FALSE) override;
    BOOL Popup(CXTPControl* pControlPopup, BOOL bSelectFirst = FALSE) override;
    // A free popup at the screen point, avoiding lpExclude when given.
    BOOL Popup(int x, int y, LPCRECT lpExclude);
    BOOL IsVisible() const override;
    void OnRecalcLayout() override { UpdateLocation(); }
    CXTPCommandBar* GetParentCommandBar() const override;
    int OnKeyDown(UINT nChar, LPARAM lParam) override;
    CSize CalcDockingLayout(int nLength, DWORD dwMode) override;
    void DrawCommandBar(CDC* pDC) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    // Re-placement after a change of the controls or of expansion.
    virtual void UpdateLocation();
    virtual void UpdateShortcuts();
    // The direction flags and exclusion rectangle from the opening control.
    virtual void UpdateDirection();

    // Shows the collapsed commands; the next popups of this menu tracking
    // period open expanded too.
    void ExpandBar();
    // The animation kind for the next opening (2-5).
    int GetAnimationType() const;
    // The first visible default item: its index (bByIndex) or id; -1 when none.
    int FindDefaultItem(BOOL bByIndex) const;
    // The window rectangle for a popup of the size against the work area;
    // updates the direction, the chosen corner and the scrolling state.
    CRect CalcPopupRect(CSize sz);

    CXTPControl* GetControlPopup() const { return m_pControlPopup; }
    int GetDirection() const { return m_popupFlags; }
    void SetDirection(int nFlags) { m_popupFlags = nFlags; }
    CPoint GetPopupPoint() const { return m_ptPopup; }
    CRect GetExcludeRect() const { return m_rcExclude; }
    BOOL HasCollapsedItems() const { return m_bCollapsed; }
    BOOL IsExpanded() const { return m_bExpanded; }
    // Two icon columns side by side.
    BOOL IsDoubleGripper() const { return m_bDoubleGripper; }
    void SetDoubleGripper(BOOL bDouble) { m_bDoubleGripper = bDouble; }
    BOOL IsShadowEnabled() const { return m_bShadow; }
    void EnableShadow(BOOL bShadow) { m_bShadow = bShadow; }
    BOOL IsScrolling() const { return m_bScrolling; }
    int GetFirstShownIndex() const { return m_nFirstShown; }
    int GetEndIndex() const { return m_nEndIndex; }
    CRect GetScrollUpRect() const { return m_rcScrollUp; }
    CRect GetScrollDownRect() const { return m_rcScrollDown; }
    // Lets the popup be torn off into a floating toolbar of that title, id and width.
    void SetTearOffPopup(LPCTSTR lpszTitle, UINT nBarID, int nWidth = 400);
    BOOL IsTearOffPopup() const { return m_bTearOffPopup; }
    CRect GetGripperRect() const { return m_rcTearOffGripper; }
    BOOL IsGripperHot() const { return m_bTearOffSelected; }
    CXTPToolBar* GetTearOffBar() const { return m_pTearOffBar; }
    // Toolbar borders of the popup toolbar layout.
    CRect GetToolBarBorders() const { return m_rcToolBarBorders; }

    // The work area of the monitor that holds rcExclude (or ptAnchor when
    // the rectangle is empty); tests hand in their own.
    static CRect (*s_pfnWorkArea)(const CRect& rcExclude, CPoint ptAnchor);
    // The delay in ms after which a rested expand item expands (process-wide).
    static UINT s_nExpandDelay;

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    // Moves and shows the window at the placed rectangle for the size.
    void Reposition(CSize sz);
    // Marks the hidden commands collapsed unless the popup is expanded.
    void HideCollapsed();
    // Places the controls in nHeight between the scroll areas, from the first
    // shown index down or from the end index up.
    void LayoutScrolled(int nHeight, BOOL bFromBottom, BOOL bRedraw);
    // The borders of the controls: the theme's, the gripper above, the expand item below.
    CRect GetControlBorders(CDC* pDC);
    // The first paint animates the popup when its opening asked for it.
    void AnimateOpen();
    // Draws the bar into a memory bitmap and lets the theme animate it onto pDC.
    void DrawAnimated(CDC* pDC, int nAnimationType, const CRect& rc);
    // The capture loop of a drag on the tear-off gripper.
    void TrackTearOff();
    // The torn-off toolbar: found by its id, else made with copies of the controls.
    CXTPToolBar* CreateTearOffBar();
    void SetGripperHot(BOOL bHot);

    CXTPControl* m_pControlPopup = nullptr;
    CPoint m_ptPopup{0, 0};
    CRect m_rcExclude{0, 0, 0, 0};
    int m_popupFlags = 0;
    BOOL m_bLockLayout = FALSE;
    BOOL m_bCollapsed = FALSE;
    BOOL m_bExpanded = FALSE;
    BOOL m_bAnimateOnPlacement = FALSE;
    BOOL m_bTearOffPopup = FALSE;
    CRect m_rcTearOffGripper{0, 0, 0, 0};
    BOOL m_bTearOffSelected = FALSE;
    BOOL m_bTearOffTracking = FALSE;
    CXTPToolBar* m_pTearOffBar = nullptr;
    CString m_strTearOffCaption;
    UINT m_nTearOffID = 0;
    int m_nTearOffWidth = 0;
    BOOL m_bShadow = TRUE;
    BOOL m_bDoubleGripper = FALSE;
    CRect m_rcToolBarBorders{2, 4, 2, 4};
    BOOL m_bScrolling = FALSE;
    int m_nFirstShown = 0;
    int m_nEndIndex = 0;
    CRect m_rcScrollDown{0, 0, 0, 0};
    BOOL m_bScrollDownTimer = FALSE;
    CRect m_rcScrollUp{0, 0, 0, 0};
    BOOL m_bScrollUpTimer = FALSE;
    // The animation kind the first paint runs; 0 none.
    int m_nAnimateOnPaint = 0;
};
