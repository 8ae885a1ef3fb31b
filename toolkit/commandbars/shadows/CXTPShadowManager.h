#pragma once
// The drop shadows of the process's popup bars and of the controls that open
// them: two strips per shadow, one below and one to the right, made, joined
// to neighbouring strips, cut where they would cover a popup, and removed
// with their owner. Layered strips with alpha ramps where the system offers
// UpdateLayeredWindow, else 2-pixel strips, and only for themes that ask for
// them.
#include "Framework.h"
#include "CList.h"

class CXTPCommandBar;
class CXTPControl;
class CXTPShadowWnd;

class CXTPShadowManager {
public:
    using UpdateLayeredWindowProc = BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*,
                                                  DWORD);

    static CXTPShadowManager& Instance();

    // The shadow of a shown popup; rcExclude (screen, may be empty) is the
    // part of the screen a theme's shadow leaves uncovered.
    void SetShadow(CXTPCommandBar* pBar, const CRect& rcExclude);
    // The shadow around a control whose drop-down is open, owned by that
    // drop-down; only themes that shadow popups themselves shadow controls.
    void SetShadowOfControl(CXTPControl* pControl);
    // Removes every strip pBar owns.
    void RemoveShadow(CXTPCommandBar* pBar);
    // Takes the strip out of the list, then destroys its window and deletes it.
    void RemoveStrip(CXTPShadowWnd* pStrip);

    BOOL IsLayeredAvailable() const { return m_bAlphaShadow; }
    // The strips' depth: 4 pixels with layered windows, else 2.
    int GetThickness() const { return m_bAlphaShadow ? 4 : 2; }
    UpdateLayeredWindowProc GetUpdateLayeredWindow() const { return m_pfnUpdateLayeredWindow; }
    // USER32's entry is taken at start-up; tests hand in their own, or null
    // for a system without layered windows. Only while no strip exists.
    void SetUpdateLayeredWindow(UpdateLayeredWindowProc pfnUpdateLayeredWindow);

private:
    CXTPShadowManager();
    // Empties the list without destroying windows: none is left at exit.
    ~CXTPShadowManager();
    CXTPShadowManager(const CXTPShadowManager&) = delete;
    CXTPShadowManager& operator=(const CXTPShadowManager&) = delete;

    // One strip beside rcOwner for pOwner, unless its paint manager has
    // switched shadows off.
    void CreateShadow(int nOrientation, const CRect& rcOwner, const CRect& rcExclude, CXTPCommandBar* pOwner);
    // Lengthens the new strip where it meets the end of a strip of the other
    // orientation, so that the two read as one shadow.
    void JoinShadow(CXTPShadowWnd* pStrip);

    UpdateLayeredWindowProc m_pfnUpdateLayeredWindow = nullptr;
    BOOL m_bAlphaShadow = FALSE;
    CList<CXTPShadowWnd*, CXTPShadowWnd*> m_lstShadows;
};
