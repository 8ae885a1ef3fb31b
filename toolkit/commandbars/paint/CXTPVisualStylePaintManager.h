#pragma once
// Theme 3, the one the application's main window ends with: tool bars, the
// top dock area, grippers, split buttons, edit and combo boxes and the status
// bar in the system's visual styles ("TOOLBAR", "REBAR", "COMBOBOX",
// "STATUS"). Each drawing falls back, call by call, to the classic theme
// while the visual style it needs is not in force; menus, images, sizes and
// fonts are always the classic theme's.
#include "CXTPDefaultTheme.h"
#include "CXTPWinThemeWrapper.h"

class CXTPVisualStylePaintManager : public CXTPDefaultTheme {
public:
    // table: the way into UxTheme (tests hand in a stand-in).
    explicit CXTPVisualStylePaintManager(ThemeEntryTable& table = ThemeEntryTable::Process());
    ~CXTPVisualStylePaintManager() override;

    void DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawButtonFrame(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                         BOOL bPopuped, BOOL bToolBar, int nBarPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void FillDockBar(CDC* pDC, CWnd* pBar) override;
    void FillStatusBar(CDC* pDC, CWnd* pBar) override;
    void RefreshMetrics() override;
    CSize DrawFloatingGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    int GetThemeValue() override;
    void DrawEditFrame(CDC* pDC, CRect rc, BOOL bEnabled, int nSelected) override;
    void DrawComboBoxButton(CDC* pDC, CRect rcBtn, BOOL bEnabled, BOOL bSelected, BOOL bDropped) override;

    BOOL IsFlatMenus() const { return m_bFlatMenus; }
    COLORREF GetEdgeShadowColor() const { return m_clrEdgeShadow; }

protected:
    // The rebar's background over pBar's client area, placed as over the
    // reference window, so that it runs on from bar to bar; colour 15 without
    // visual styles.
    void FillRebarBackground(CDC* pDC, CWnd* pBar, CWnd* pReference);

private:
    // A one-pixel frame in two colours.
    static void EdgeRect(CDC* pDC, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight);

    // Closed in reverse order: status, combo box, tool bar, rebar.
    CXTPWinThemeWrapper m_themeRebar;
    CXTPWinThemeWrapper m_themeToolbar;
    CXTPWinThemeWrapper m_themeComboBox;
    CXTPWinThemeWrapper m_themeStatusBar;
    COLORREF m_clrEdgeShadow = 0;
    BOOL m_bFlatMenus = TRUE;
};
