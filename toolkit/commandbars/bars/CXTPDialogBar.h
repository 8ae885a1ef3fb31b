#pragma once
// A toolbar that hosts one child window (a dialog, a tree) under a caption
// with a title, which may open a popup, and a close button. It docks and
// floats like every toolbar but keeps a client size of its own for each
// state, and its borders resize it freely; the bar state keeps both sizes.
// Its sizes, hit test and resizing live in CXTPDialogBarLayout.cpp.
#include "CXTPToolBar.h"

class CXTPPopupBar;

// Ids of the caption's controls.
#define XTP_ID_DIALOGBAR_TITLE 9399
#define XTP_ID_DIALOGBAR_CLOSE XTP_ID_TOOLBAR_HIDE

class CXTPDialogBar : public CXTPToolBar {
    DECLARE_DYNCREATE(CXTPDialogBar)
public:
    CXTPDialogBar();
    ~CXTPDialogBar() override;

    // Resized freely: the drag context hands border drags to Resize.
    BOOL IsDialogBar() const override { return TRUE; }
    // The floating size: the floating client size and the frame.
    CSize CalcDockingLayout(int nLength, DWORD dwMode) override;
    // The docked size: the docking client size and the frame, fitted to the row.
    CSize CalcDynamicLayout(int nLength, DWORD dwMode, int nWidth = 0) override;
    // 1 over the caption band, -2 (ignore the bar) over the client area.
    int IsPointInBar(CPoint point) const override;
    // A new client size from a border drag; smaller than the minimal client
    // size it is refused.
    void Resize(const CRect& rc, UINT nHitTest) override;
    // The copy keeps the client sizes.
    CXTPCommandBar* Clone(BOOL bRecursive = FALSE) override;

    // The hosted window becomes a child of the bar.
    void SetChild(HWND hwndChild);
    HWND GetChild() const { return m_hwndChild; }
    // Empty shows the bar's title.
    void SetCaption(LPCTSTR lpszCaption);
    CString GetCaption() const { return m_strCaption; }
    // Pixels between the bar's border and the caption or the child.
    void SetClientMargins(const CRect& rcMargins) { m_rcMargins = rcMargins; }
    CRect GetClientMargins() const { return m_rcMargins; }
    CSize GetDockingClientSize() const { return m_szDockingClient; }
    void SetDockingClientSize(CSize size) { m_szDockingClient = size; }
    CSize GetFloatingClientSize() const { return m_szFloatingClient; }
    void SetFloatingClientSize(CSize size) { m_szFloatingClient = size; }
    // Client sizes read back from a stored layout: a length below the minimal
    // client size or beyond any screen (a damaged or hand-edited value) leaves
    // the bar's own.
    void RestoreClientSizes(CSize szDocking, CSize szFloating);
    CSize GetMinClientSize() const { return m_szMinClient; }
    void SetMinClientSize(CSize size) { m_szMinClient = size; }
    void SetResizable(BOOL bResizable) { m_bResizable = bResizable; }
    BOOL IsResizable() const { return m_bResizable; }
    void ShowCaption(BOOL bShow) { m_bCaptionVisible = bShow; }
    BOOL IsCaptionVisible() const { return m_bCaptionVisible; }
    void EnableCaptionPopup(BOOL bEnable) { m_bCaptionPopup = bEnable; }
    BOOL IsCaptionPopupEnabled() const { return m_bCaptionPopup; }
    // The popup the title opens once it holds controls.
    CXTPPopupBar* GetCaptionPopupBar() const { return m_pPopupBar; }
    // Where the child starts below the bar's top: the top margin and the caption.
    int GetClientTop() const { return m_nClientTop; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The bar's size for a client size; below a caption it is fitted to the
    // length as the mode says, and the caption's controls are placed.
    CSize CalcSize(int nLength, DWORD dwMode, CSize szClient);
    // The title and close controls at the caption's centre line, from the right.
    void PlaceCaptionControls(CSize szBar, int nLeading, int nCaptionHeight);
    CXTPControl* EnsureCaptionControl(int nId);
    // The child fills the bar below the caption, within the margins.
    void PlaceChild(CSize szBar);
    // The hit code of a border of a docked bar, HTNOWHERE inside.
    LRESULT DockedBorderHit(CPoint point, const CRect& rcInner) const;

    CRect m_rcMargins{3, 3, 3, 3};
    BOOL m_bResizable = TRUE;
    CSize m_szMinClient{50, 50};
    BOOL m_bCaptionVisible = TRUE;
    BOOL m_bCaptionPopup = TRUE;
    int m_nClientTop = 0;
    CSize m_szDockingClient{200, 200};
    CSize m_szFloatingClient{200, 200};
    HWND m_hwndChild = nullptr;
    CString m_strCaption;
    CXTPPopupBar* m_pPopupBar = nullptr;
};
