#pragma once
// What the shadow tests share: a frame with command bars whose popup windows
// the tests place themselves, a theme with the shadow switches of the
// command-bar themes, the system's drop-shadow setting and the layered-window
// entry switched for a scope, and the strips the thread shows.
#include "CXTPCommandBars.h"
#include "CXTPDefaultTheme.h"
#include "CXTPPopupBar.h"
#include "CXTPShadowManager.h"
#include "CXTPShadowWnd.h"

#include <vector>

// The system's drop-shadow setting for the scope; the value it had comes back
// at the end. The setting is the prefix's: tests that switch it run alone
// (they hold the display).
class DropShadowSetting {
public:
    explicit DropShadowSetting(BOOL bOn);
    ~DropShadowSetting();
    DropShadowSetting(const DropShadowSetting&) = delete;
    DropShadowSetting& operator=(const DropShadowSetting&) = delete;

    static BOOL Current();

private:
    BOOL m_bPrevious;
};

// The shadow manager's UpdateLayeredWindow for the scope: null stands for a
// system without layered windows.
class LayeredEntry {
public:
    explicit LayeredEntry(CXTPShadowManager::UpdateLayeredWindowProc pfnUpdateLayeredWindow);
    ~LayeredEntry();
    LayeredEntry(const LayeredEntry&) = delete;
    LayeredEntry& operator=(const LayeredEntry&) = delete;

private:
    CXTPShadowManager::UpdateLayeredWindowProc m_pfnPrevious;
};

// The classic theme with the switches the command-bar themes set: shadows of
// the theme's own, the theme flag, and the theme colour that tints them.
class ShadowTheme : public CXTPDefaultTheme {
public:
    explicit ShadowTheme(BOOL bPopupShadow, BOOL bThemeFlag = TRUE, COLORREF clrTheme = 0)
        : m_bPopupShadow(bPopupShadow), m_clrTheme(clrTheme)
    {
        m_bThemeFlag = bThemeFlag;
    }
    BOOL HasPopupShadow() const override { return m_bPopupShadow; }
    void RefreshMetrics() override
    {
        CXTPDefaultTheme::RefreshMetrics();
        m_clrThemeColor = m_clrTheme;
    }

private:
    BOOL m_bPopupShadow;
    COLORREF m_clrTheme;
};

// The strips of this thread's windows.
std::vector<CXTPShadowWnd*> Strips();
// The strips pOwner owns, the one below first.
std::vector<CXTPShadowWnd*> StripsOf(CXTPCommandBar* pOwner);
CRect WindowRect(HWND hWnd);

// A frame that enables the commands of the scene's menus, 200 to 299.
class ShadowSceneFrame : public CFrameWnd {
public:
    static constexpr UINT kFirstCommand = 200;
    static constexpr UINT kLastCommand = 299;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID < kFirstCommand || nID > kLastCommand)
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
};

// A frame with command bars at (300, 300)-(700, 600), drawing with the paint
// manager the test gives (the default theme until then). Its popups are
// windows at the test's rectangles, shown without tracking.
struct ShadowScene {
    ShadowScene();
    ~ShadowScene();
    ShadowScene(const ShadowScene&) = delete;
    ShadowScene& operator=(const ShadowScene&) = delete;

    // Takes over the reference.
    void UsePaintManager(CXTPPaintManager* pPaintManager) { pCommandBars->SetPaintManager(pPaintManager); }
    // A shown popup window of the scene's bars at rc (screen); the scene releases it.
    CXTPPopupBar* ShownPopup(const CRect& rc);

    CFrameWnd* pFrame = new ShadowSceneFrame;
    CXTPCommandBars* pCommandBars = new CXTPCommandBars;
    std::vector<CXTPPopupBar*> popups;
};
