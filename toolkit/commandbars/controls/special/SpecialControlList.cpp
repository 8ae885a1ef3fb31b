/*
 * Helpers that the list-type special controls share for clearing generated entries and limiting
 * where they may be dropped.
 */
#include "SpecialControlList.h"

#include "CXTPCommandBar.h"
#include "CXTPControls.h"

void RemoveGeneratedControls(CXTPControl* pPlaceholder, const std::function<BOOL(CXTPControl*)>& bGenerated)
{
    CXTPControls* pControls = pPlaceholder->GetControls();
    if (!pControls)
        return;
    // The index stays at placeholder + 1 because each removal shifts the next control into that
    // slot.
    while (CXTPControl* pNext = pControls->GetAt(pPlaceholder->GetIndex() + 1)) {
        if (!bGenerated(pNext))
            break;
        pControls->Remove(pNext);
    }
}

BOOL IsListDropAllowed(CXTPCommandBar* pCommandBar, DWORD& dropEffect)
{
    if (pCommandBar && pCommandBar->GetType() == xtpBarTypePopup)
        return TRUE;
    dropEffect = 0;
    return FALSE;
}
