#include "TrackToolkitPopupMenu.h"

#include "CXTPCommandBars.h"
#include "CXTPImageManager.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"

int (*g_pfnTrackToolkitPopupBar)(CXTPPopupBar*, UINT, int, int, CWnd*, LPCRECT, CWnd*) =
    &CXTPCommandBars::TrackPopupMenu;

int TrackToolkitPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner, int nIDToolBar)
{
    // No command bars: the popup draws with the global paint manager (made
    // with theme 0 when the program has none yet, which never fails) and
    // reports to the owner window.
    CXTPPaintManager::GetGlobalPaintManager();
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    if (nIDToolBar > 0) {
        auto* pImageManager = new CXTPImageManager;
        pImageManager->AddToolBarIcons(static_cast<UINT>(nIDToolBar));
        pPopup->SetImageManager(pImageManager);
    }
    if (!pPopup->LoadMenu(pMenu, TRUE)) {
        pPopup->InternalRelease();
        return 0;
    }
    const int nResult = g_pfnTrackToolkitPopupBar(pPopup, nFlags | TPM_NONOTIFY, x, y, pWndOwner, nullptr, nullptr);
    pPopup->InternalRelease();
    return nResult;
}
