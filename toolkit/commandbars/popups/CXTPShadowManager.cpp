/*
 * Gives one process-wide manager whose three shadow calls all return at once, so nothing is cast.
 */
#include "CXTPShadowManager.h"

CXTPShadowManager& CXTPShadowManager::Instance()
{
    static CXTPShadowManager manager;
    return manager;
}

void CXTPShadowManager::SetShadow(CXTPCommandBar* /*pBar*/, const CRect& /*rcExclude*/) {}

void CXTPShadowManager::SetShadowOfControl(CXTPControl* /*pControl*/) {}

void CXTPShadowManager::RemoveShadow(CXTPCommandBar* /*pBar*/) {}
