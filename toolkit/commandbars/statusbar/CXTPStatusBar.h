#pragma once
// The frame's status bar: a control bar over the native status control
// ("msctls_statusbar32"). The native control lays out the parts; the bar keeps
// its own panes, sends their texts, places their child windows, paints them
// through the command-bar paint manager (or lets the native control paint
// when it has none) and shows their tooltips. The window text is the text of
// the pane with id 0, the frame's message line.
#include "Framework.h"
#include "CArray.h"
#include "CControlBar.h"
#include "CXTPStatusBarPane.h"

class CXTPCommandBars;
class CXTPImageManager;
class CXTPPaintManager;
class CXTPToolTipContext;

class CXTPStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CXTPStatusBar)
public:
    CXTPStatusBar();
    ~CXTPStatusBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // dwStyle keeps the bar styles (CBRS_) and the window styles apart; the
    // native control gets a size grip when the parent has a sizing border.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id, in place of all panes; an id's string resource is its
    // text. FALSE at the first id without a string (the panes made so far stay).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    CXTPStatusBarPane* GetPane(int nIndex) const;
    int GetPaneCount() const { return static_cast<int>(m_arrPanes.GetSize()); }
    int GetVisiblePaneCount() const;
    int CommandToIndex(UINT nIDFind) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    // Without bUpdate the text waits for the next layout or paint.
    BOOL SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate = TRUE);
    // Lays the native parts out again (bUpdateRects) and sends the texts
    // still pending (bUpdateText).
    void UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText);
    // The first visible pane whose rectangle holds the point, with that rectangle.
    CXTPStatusBarPane* HitTest(CPoint pt, CRect* lpRect = nullptr) const;

    // None when the bar paints natively.
    CXTPPaintManager* GetPaintManager() const;
    CXTPImageManager* GetImageManager() const;
    void SetCommandBars(CXTPCommandBars* pCommandBars) { m_pCommandBars = pCommandBars; }
    void UsePaintManager(BOOL bUse);
    BOOL GetDrawDisabledText() const { return m_bDrawDisabledText; }
    void SetDrawDisabledText(BOOL bDraw);
    CFont* GetFont() const { return const_cast<CFont*>(&m_fontStatus); }
    CXTPToolTipContext* GetToolTipContext() const { return m_pToolTipContext; }
    int GetMinHeight() const { return m_nMinHeight; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void CalcInsideRect(CRect& rect, BOOL bHorz) const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;

    virtual void DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem);
    virtual void DrawStretch(CDC* pDC, CRect& rcClient);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnPaint();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpWndPos);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMinHeight(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void RemoveAllPanes();
    // The size grip shows: the style asks for it and the parent can be sized.
    BOOL HasVisibleGripper() const;
    // The native borders: horizontal, vertical and spacing.
    void GetNativeBorders(int borders[3]) const;

    CArray<CXTPStatusBarPane*, CXTPStatusBarPane*> m_arrPanes;
    int m_nMinHeight = 0;
    CFont m_fontStatus;
    BOOL m_bDrawDisabledText = TRUE;
    CXTPCommandBars* m_pCommandBars = nullptr;
    BOOL m_bUsePaintManager = TRUE;
    CXTPToolTipContext* m_pToolTipContext = nullptr;
};
