/*
 * Makes and removes the strips of drop shadows for popups and for controls whose drop-downs are
 * open. The constructor looks up UpdateLayeredWindow in USER32 and decides from it whether strips
 * are layered. SetShadow and SetShadowOfControl each ask CreateShadow for a bottom and a right
 * strip. A strip is placed, joined to a touching strip of the other orientation, cut around listed
 * owners' windows, listed, and hooked to its owner's window. RemoveShadow gathers an owner's
 * strips before removing any, so the list is not changed while it is walked.
 */
#include "CXTPShadowManager.h"

#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPPaintManager.h"
#include "CXTPShadowWnd.h"
#include "CXTPWindowHookManager.h"

namespace {

// The system's drop-shadow setting.
BOOL IsDropShadowOn()
{
    BOOL bDropShadow = FALSE;
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bDropShadow, 0);
    return bDropShadow;
}

// Returns an empty rectangle for a null or windowless window, so callers can compare or exclude
// without checks.
CRect WindowRectOf(CWnd* pWnd)
{
    CRect rc(0, 0, 0, 0);
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->GetWindowRect(&rc);
    return rc;
}

} // namespace

CXTPShadowManager::CXTPShadowManager()
{
    if (HMODULE hUser = ::GetModuleHandleW(L"USER32"))
        m_pfnUpdateLayeredWindow = reinterpret_cast<UpdateLayeredWindowProc>(
            reinterpret_cast<void*>(::GetProcAddress(hUser, "UpdateLayeredWindow")));
    m_bAlphaShadow = m_pfnUpdateLayeredWindow != nullptr;
}

CXTPShadowManager::~CXTPShadowManager()
{
    m_lstShadows.RemoveAll();
}

CXTPShadowManager& CXTPShadowManager::Instance()
{
    static CXTPShadowManager manager;
    return manager;
}

void CXTPShadowManager::SetUpdateLayeredWindow(UpdateLayeredWindowProc pfnUpdateLayeredWindow)
{
    m_pfnUpdateLayeredWindow = pfnUpdateLayeredWindow;
    m_bAlphaShadow = pfnUpdateLayeredWindow != nullptr;
}

void CXTPShadowManager::SetShadow(CXTPCommandBar* pBar, const CRect& rcExclude)
{
    // No shadow is cast in customize mode. Otherwise the theme must shadow popups itself, or
    // layered windows must exist and the system's drop-shadow setting be on.
    if (!pBar || pBar->IsCustomizeMode())
        return;
    // The system's shadows need layered windows; a theme's shadows come in any case.
    if (!pBar->GetPaintManager()->HasPopupShadow() && !(m_bAlphaShadow && IsDropShadowOn()))
        return;
    const CRect rcBar = WindowRectOf(pBar);
    CreateShadow(xtpShadowBottom, rcBar, rcExclude, pBar);
    CreateShadow(xtpShadowRight, rcBar, rcExclude, pBar);
}

void CXTPShadowManager::SetShadowOfControl(CXTPControl* pControl)
{
    if (!pControl || pControl->IsCustomizeMode() || !pControl->GetPaintManager()->HasPopupShadow())
        return;
    CXTPCommandBar* pParent = pControl->GetParent();
    CXTPCommandBar* pOwner = pControl->GetCommandBar();
    if (!pParent || !pParent->GetSafeHwnd() || !pOwner)
        return;
    // The control's rectangle is in its parent's client coordinates, so it is mapped to the screen
    // through the parent. The strips belong to the control's command bar and exclude nothing of
    // their own.
    CRect rcControl = pControl->GetRect();
    pParent->ClientToScreen(&rcControl);
    const CRect rcNone(0, 0, 0, 0);
    CreateShadow(xtpShadowBottom, rcControl, rcNone, pOwner);
    CreateShadow(xtpShadowRight, rcControl, rcNone, pOwner);
}

void CXTPShadowManager::CreateShadow(int nOrientation, const CRect& rcOwner, const CRect& rcExclude,
                                     CXTPCommandBar* pOwner)
{
    CXTPPaintManager* pPaintManager = pOwner->GetPaintManager();
    // With the theme flag off, no strip is made at all.
    if (!pPaintManager->GetThemeFlag())
        return;
    auto* pStrip = new CXTPShadowWnd;
    pStrip->SetOwnerBar(pOwner, pPaintManager->HasPopupShadow());
    // A strip without a window stays listed, never shown, until its owner goes.
    const BOOL bPlaced = pStrip->Place(nOrientation, rcOwner);
    // Only a placed strip is joined, cut and shown, but every strip is listed and hooked, so its
    // owner's destruction still removes it.
    if (bPlaced)
        JoinShadow(pStrip);
    m_lstShadows.AddTail(pStrip);
    if (bPlaced) {
        if (pStrip->IsThemeShadow())
            pStrip->ExcludeRect(rcExclude);
        // No strip covers an open popup.
        for (POSITION pos = m_lstShadows.GetHeadPosition(); pos != nullptr;) {
            // Every listed owner, pOwner included, is cut out where it overlaps, so a strip never
            // covers its own bar.
            if (CXTPCommandBar* pListedOwner = m_lstShadows.GetNext(pos)->GetOwnerBar())
                pStrip->ExcludeRect(WindowRectOf(pListedOwner));
        }
        pStrip->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0,
                             SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
    }
    // The hook passes the owner's show and destroy messages to the strip, which then follows the
    // owner's visibility and removes itself when the owner goes.
    CXTPWindowHookManager::Instance().SetHook(pOwner->GetSafeHwnd(), pStrip);
}

void CXTPShadowManager::JoinShadow(CXTPShadowWnd* pStrip)
{
    const BOOL bRight = pStrip->GetOrientation() == xtpShadowRight;
    CRect rc = WindowRectOf(pStrip);
    for (POSITION pos = m_lstShadows.GetHeadPosition(); pos != nullptr;) {
        CXTPShadowWnd* pOther = m_lstShadows.GetNext(pos);
        // Only windowed strips of the other orientation count. A right strip joins when its top is
        // one pixel above the other's bottom and its right edge lies inside the other's span. A
        // bottom strip joins when its left is one pixel left of the other's right edge and it lies
        // inside the other's vertical span.
        if (pOther->GetOrientation() == pStrip->GetOrientation() || !pOther->GetSafeHwnd())
            continue;
        const CRect rcOther = WindowRectOf(pOther);
        if (bRight) {
            if (rc.top != rcOther.bottom - 1 || rcOther.left >= rc.right || rc.right >= rcOther.right)
                continue;
            rc.top -= 2 * rcOther.Height();
        } else {
            if (rc.left != rcOther.right - 1 || rcOther.top >= rc.top || rc.bottom >= rcOther.bottom)
                continue;
            rc.left += 2 * (rcOther.left - rcOther.right) - 1;
        }
        pStrip->SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
}

void CXTPShadowManager::RemoveShadow(CXTPCommandBar* pBar)
{
    // Strips are gathered first because RemoveStrip unlists them. Each is unhooked before removal,
    // so the owner's messages no longer reach a deleted strip.
    CArray<CXTPShadowWnd*, CXTPShadowWnd*> arrOwned;
    for (POSITION pos = m_lstShadows.GetHeadPosition(); pos != nullptr;) {
        CXTPShadowWnd* pStrip = m_lstShadows.GetNext(pos);
        if (pStrip->GetOwnerBar() == pBar)
            arrOwned.Add(pStrip);
    }
    for (INT_PTR i = 0; i < arrOwned.GetSize(); ++i) {
        CXTPWindowHookManager::Instance().RemoveAll(arrOwned[i]);
        RemoveStrip(arrOwned[i]);
    }
}

void CXTPShadowManager::RemoveStrip(CXTPShadowWnd* pStrip)
{
    // Hides, detaches the owner and unlists before destroying, so nothing still listed points to a
    // dead window.
    if (pStrip->GetSafeHwnd())
        pStrip->ShowWindow(SW_HIDE);
    pStrip->SetOwnerBar(nullptr, pStrip->IsThemeShadow());
    if (POSITION pos = m_lstShadows.Find(pStrip))
        m_lstShadows.RemoveAt(pos);
    pStrip->DestroyWindow();
    delete pStrip;
}
