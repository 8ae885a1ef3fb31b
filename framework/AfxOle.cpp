#include "AfxOle.h"
#include "CMenu.h"
#include "COleClientItem.h"
#include "CThreadLocal.h"

#include <oledlg.h>

namespace {

// One per thread: remembers whether AfxOleInit initialised OLE here, so the
// matching OleUninitialize runs on the same thread, exactly once.
struct OleThreadState {
    bool initialised = false;
    ~OleThreadState()
    {
        if (initialised)
            OleUninitialize();
    }
};

CThreadLocal<OleThreadState> t_oleStates;

} // namespace

BOOL AfxOleInit()
{
    if (t_oleStates.Get().initialised)
        return TRUE;
    // S_FALSE (already initialised by someone else) still counts and must be balanced.
    if (FAILED(OleInitialize(nullptr)))
        return FALSE;
    t_oleStates.Get().initialised = true;
    return TRUE;
}

void AfxOleTerm()
{
    if (!t_oleStates.Get().initialised)
        return;
    t_oleStates.Get().initialised = false;
    OleUninitialize();
}

void AfxOleSetEditMenu(COleClientItem* pClient, CMenu* pMenu, UINT iMenuItem, UINT nIDVerbMin, UINT nIDVerbMax,
                       UINT nIDConvert)
{
    // The system builds the verb menu, in the user's language.
    const HMENU hMenu = pMenu->GetSafeHmenu();
    HMENU hVerbMenu = nullptr;
    ::OleUIAddVerbMenuW(pClient ? pClient->m_lpObject : nullptr, nullptr, hMenu, iMenuItem, nIDVerbMin, nIDVerbMax,
                        nIDConvert != 0, nIDConvert, &hVerbMenu);
    // In a submenu it may list a verb numbered below 0 (one of the system's)
    // with a command below nIDVerbMin, which is some other command: such a
    // verb is left out.
    if (!hVerbMenu)
        return;
    for (int i = ::GetMenuItemCount(hVerbMenu) - 1; i >= 0; --i) {
        const UINT nID = ::GetMenuItemID(hVerbMenu, i);
        if (nID != 0 && nID != nIDConvert && (nID < nIDVerbMin || (nIDVerbMax != 0 && nID > nIDVerbMax)))
            ::DeleteMenu(hVerbMenu, static_cast<UINT>(i), MF_BYPOSITION);
    }
}
