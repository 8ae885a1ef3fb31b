#pragma once
// The frame's menu as a toolbar: it turns a menu resource into controls,
// takes the frame's own menu away, answers Alt and F10 as the menu key,
// follows the menu switches of an MDI frame (keeping each menu's customized
// controls), and shows the minimize, restore and close buttons of a
// maximized MDI child at its right end.
#include "CMap.h"
#include "CXTPToolBar.h"

// The buttons of a maximized MDI child.
#define XTP_ID_MENUBAR_CLOSE 9403
#define XTP_ID_MENUBAR_RESTORE 9404
#define XTP_ID_MENUBAR_MINIMIZE 9405
// The system menu of a maximized MDI child.
#define XTP_ID_MENUBAR_SYSMENU 9406
// The timer that refreshes the MDI state once it has settled.
#define XTP_TID_MDI_REFRESH 12223

// Bar flags of the menu bar: buttons of a maximized child it leaves out, the
// frame's menu switches it ignores, and the child's system menu it shows.
enum XTPMenuBarFlags {
    xtpFlagHideMinimizeBox = 0x100,
    xtpFlagHideMaximizeBox = 0x200,
    xtpFlagIgnoreSetMenuMessage = 0x400,
    xtpFlagHideClose = 0x1000,
    xtpFlagAddMDISysPopup = 0x2000
};

class CXTPMenuBar : public CXTPToolBar {
    DECLARE_DYNCREATE(CXTPMenuBar)
public:
    CXTPMenuBar();
    ~CXTPMenuBar() override;

    using CXTPCommandBar::LoadMenu;
    // Builds the controls from the menu resource (0 keeps them), hooks the
    // frame and takes its menu away.
    BOOL LoadMenu(UINT nIDMenu);
    // Shows the controls of the menu the active document asks for.
    void SwitchMenu(HMENU hMenu);
    // The active MDI child and whether it is maximized; null without one.
    HWND GetActiveMdiChild(BOOL* pbMaximized = nullptr) const;
    void RefreshMdiState();
    // The maximized child's system menu at the left end and its buttons at
    // the right end; none without a maximized child.
    void UpdateMdiButtons();
    void Reset() override;
    void DoPropExchange(CXTPPropExchange* pPX) override;
    void Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive = FALSE) override;
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    // Before the bar state is saved: back to the frame's menu, and the kept
    // control sets that equal their initial sets dropped.
    void PruneMenuSets();
    // Set when control sets were stored at the last pruning or storing; the
    // frame's menu is brought back after saving then.
    BOOL IsMenuSetsPruned() const { return m_bMenuSetsPruned; }
    // The kept control sets of the menus not shown, by menu id.
    const CMap<UINT, UINT, CXTPControls*, CXTPControls*>& GetMenuSets() const { return m_mapMenus; }

    UINT GetDefaultMenuId() const { return m_nIDResource; }
    UINT GetCurrentMenuId() const { return m_nIDResourceCurrent; }
    HMENU GetFrameMenu() const { return m_hMenuDefault; }

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The frame's MDI client window; null for other frames.
    HWND GetMdiClient() const;

    BOOL m_bMdiApp = FALSE;
    HWND m_hWndActiveChild = nullptr;
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDResource = 0;
    UINT m_nIDResourceCurrent = 0;
    // The controls of the menus not shown, by menu id.
    CMap<UINT, UINT, CXTPControls*, CXTPControls*> m_mapMenus;
    BOOL m_bMenuSetsPruned = FALSE;
};
