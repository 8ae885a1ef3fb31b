#pragma once
// The system menu of a maximized MDI child at the left end of the menu bar:
// it shows the child's icon and opens a popup built from the child's system
// menu, whose system commands reach the child through the frame.
#include "CXTPControlPopup.h"

class CXTPCommandBars;

class CXTPControlMDISysMenuPopup : public CXTPControlPopup {
public:
    // The icon and the popup (of pCommandBars) of the child's system menu hMenu.
    CXTPControlMDISysMenuPopup(CXTPCommandBars* pCommandBars, HWND hChild, HMENU hMenu);
    ~CXTPControlMDISysMenuPopup() override;

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void AdjustExcludeRect(CRect& rc) override;

    HMENU GetMenu() const { return m_hMenu; }
    // Takes the child's system menu hMenu: a new icon and a popup built again.
    void SetMenu(HWND hChild, HMENU hMenu);

private:
    // The child's icon: the one it gives the command bars, its small or large
    // icon, its class's small icon, else the system's.
    static HICON FindChildIcon(HWND hChild);
    void RebuildPopup();

    HMENU m_hMenu = nullptr;
    HICON m_hIcon = nullptr;   // a 16 by 16 copy, owned
};
