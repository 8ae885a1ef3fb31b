#pragma once
// A child window of the application (a slider, a progress bar, a dialog
// control) on a command bar: the control keeps room for the window, makes it
// a child of the bar and moves, shows and hides it with itself. Where the
// window cannot show (a vertically docked bar) the control hides, keeps the
// window, or stands in as a plain button, as its vertical option says.
#include "CXTPControlButton.h"
#include "CXTPWindowHookClient.h"

class CXTPCommandBars;

// What a custom control does in a vertically docked bar.
enum XTPControlCustomVerticalOptions {
    xtpVerticalHide = 0,     // the control hides
    xtpVerticalShow = 1,     // the window stays
    xtpVerticalButton = 2    // a plain button of the caption; the window hides
};

class CXTPControlCustom : public CXTPControlButton, public CXTPWindowHookClient {
    DECLARE_DYNCREATE(CXTPControlCustom)
public:
    CXTPControlCustom();
    ~CXTPControlCustom() override;

    void SetEnabled(BOOL bEnabled) override;
    void SetRect(CRect rcControl) override;
    void SetHideFlags(DWORD dwFlags) override;
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnCalcDynamicSize(DWORD dwMode) override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void Copy(CXTPControl* pControl, BOOL bRecursive = FALSE) override;
    void OnClick(BOOL bKeyboard = FALSE, CPoint point = CPoint(0, 0)) override;
    BOOL IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint point, DWORD& dropEffect) override;

    // Mouse moves over the hosted window reach the bar, which keeps hot
    // tracking its other controls.
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // The hosted window; null hosts none.
    void SetControl(HWND hwndControl);
    HWND GetControl() const { return m_hwndControl; }
    // The window's size; the control is that and its borders.
    void SetSize(CSize size) { m_szControl = size; }
    CSize GetControlSize() const { return m_szControl; }
    void SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom)
    {
        m_rcBorders.SetRect(cxLeft, cyTop, cxRight, cyBottom);
    }
    CRect GetBorders() const { return m_rcBorders; }
    void SetVerticalPositionOption(int nOption) { m_nVerticalOptions = nOption; }
    int GetVerticalPositionOption() const { return m_nVerticalOptions; }
    // The dialog id by which a loaded control finds its window again.
    void SetControlId(int nId) { m_nControlId = nId; }
    int GetControlId() const { return m_nControlId; }
    // FALSE while the vertical option 2 keeps the window hidden.
    BOOL IsShownInLayout() const { return m_bShowInLayout; }

private:
    // Shows or hides the window as the control and the layout say.
    void ShowHosted();
    BOOL IsHostedVisible() const;
    // The window with the control id among the children of the site frame,
    // then of each command bar.
    HWND FindHostedById(CXTPCommandBars* pCommandBars) const;

    HWND m_hwndControl = nullptr;
    CRect m_rcBorders{0, 0, 0, 0};
    BOOL m_bShowInLayout = TRUE;
    CSize m_szControl{0, 0};
    int m_nVerticalOptions = xtpVerticalHide;
    int m_nControlId = 0;
};
