/*
 * Holds the command bars of one frame and the services they share, and ties them to that frame.
 * The constructor creates the drop source, options, tooltip context and shortcut manager. The
 * destructor stops the menu sound player and releases or deletes those services, every bar, the
 * dock bars and any paint or image manager set here. RecalcFrameLayout, IsLayoutRTL and the
 * customize check all read the frame stored by AttachFrame. LockLayout and UnlockLayout count
 * layout locks, and layout requests are dropped while any lock is held; UpdateAllBars uses this to
 * turn many bar layouts into one frame layout.
 */
#include "CXTPCommandBars.h"

#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPDockBar.h"
#include "CXTPImageManager.h"
#include "CXTPMenuSoundPlayer.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "CXTPPropExchangeRegistry.h"
#include "CXTPShortcutManager.h"
#include "CXTPTabClientWnd.h"
#include "CXTPToolBar.h"
#include "CXTPToolTipContext.h"
#include "StoredState.h"

#include <memory>
#include <type_traits>

IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

CXTPCommandBars::CXTPCommandBars()
{
    m_pDropSource = new CXTPCustomizeDropSource(this);
    m_pOptions = new CXTPCommandBarsOptions;
    // The options keep a back pointer to this object, set before anything else can reach them.
    m_pOptions->pCommandBars = this;
    m_pToolTipContext = new CXTPToolTipContext;
    // Bar captions carry "&" mnemonics: the tip shows them as typed.
    m_pToolTipContext->ModifyToolTipStyle(TTS_NOPREFIX, 0);
    m_pShortcutManager = new CXTPShortcutManager(this);
}

// The bar array holds one reference per bar, which is released here. The dock bars are owned
// outright and deleted. The paint and image managers are released only when set, because the
// global fallbacks are not owned.
CXTPCommandBars::~CXTPCommandBars()
{
    // Its worker would otherwise outlive the menus it plays for.
    CXTPControl::s_pfnSoundPlayer()->Stop();
    if (m_pCustomizeSelected != nullptr)
        m_pCustomizeSelected->InternalRelease();
    for (INT_PTR i = 0; i < m_arrBars.GetSize(); ++i)
        m_arrBars[i]->InternalRelease();
    m_arrBars.RemoveAll();
    for (CXTPDockBar*& pDockBar : m_pDocks) {
        delete pDockBar;
        pDockBar = nullptr;
    }
    delete m_pDropSource;
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pToolTipContext->InternalRelease();
    m_pShortcutManager->InternalRelease();
    m_pOptions->InternalRelease();
}

void CXTPCommandBars::AttachFrame(CWnd* pFrame)
{
    m_pFrame = pFrame;
    // Asked with a handler record, so the handler is found but not run.
    AFX_CMDHANDLERINFO info{};
    // Customizing is available only when the frame has a window and some handler for
    // XTP_ID_CUSTOMIZE; otherwise IsCustomizeAvail answers FALSE.
    m_bCustomizeAvail = pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr
                        && pFrame->OnCmdMsg(XTP_ID_CUSTOMIZE, CN_COMMAND, nullptr, &info);
}

CXTPCommandBar* CXTPCommandBars::GetAt(int nIndex) const
{
    // An index outside 0..GetCount()-1 gives null rather than an array assertion.
    return nIndex >= 0 && nIndex < GetCount() ? m_arrBars[nIndex] : nullptr;
}

// Compares pointers and returns the first match, or -1 when the bar is not in the list.
int CXTPCommandBars::IndexOf(CXTPCommandBar* pBar) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

CXTPCommandBar* CXTPCommandBars::FindCommandBar(UINT nBarID) const
{
    // Id 0 never matches any bar, even a bar whose id is 0.
    if (nBarID == 0)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<UINT>(m_arrBars[i]->GetBarID()) == nBarID)
            return m_arrBars[i];
    }
    return nullptr;
}

CXTPDockBar* CXTPCommandBars::GetDockBar(int nPosition) const
{
    // Positions 0..3 index the dock bars in the order top, bottom, left, right. Any other value
    // gives null, and so does a position before EnableDocking has created its bar.
    return nPosition >= 0 && nPosition < 4 ? m_pDocks[nPosition] : nullptr;
}

void CXTPCommandBars::AppendBar(CXTPCommandBar* pBar)
{
    m_arrBars.Add(pBar);
}

void CXTPCommandBars::RedrawCommandBars()
{
    for (int i = 0; i < GetCount(); ++i) {
        CXTPCommandBar* pBar = m_arrBars[i];
        if (pBar->IsVisible() && pBar->GetSafeHwnd() != nullptr) {
            // Clears the pending-redraw state whether or not the repaint below runs.
            pBar->SetState(pBar->GetState() & ~XTP_BARSTATE_REDRAW);
            if (!pBar->IsRedrawLocked())
                pBar->Invalidate(FALSE);
        }
    }
}

void CXTPCommandBars::RecalcFrameLayout(BOOL bDelay)
{
    // Counted locks: while any LockLayout call is still unmatched, the request is dropped, not
    // queued.
    if (m_nLockLayout > 0 || m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr)
        return;
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame)) {
        if (bDelay)
            pFrame->DelayRecalcLayout(FALSE);
        else
            pFrame->RecalcLayout(FALSE);
        return;
    }
    // A frame that is not a CFrameWnd gets a WM_SIZE carrying its current client size, so its own
    // size handler redoes the layout. For example, an 800 by 600 client area gives an lParam of
    // 800 in the low word and 600 in the high word.
    CRect rc;
    m_pFrame->GetClientRect(&rc);
    const LPARAM lParam = MAKELPARAM(rc.Width(), rc.Height());
    // A delayed request posts the message and returns at once; otherwise the layout runs before
    // this call returns.
    if (bDelay)
        m_pFrame->PostMessage(WM_SIZE, SIZE_RESTORED, lParam);
    else
        m_pFrame->SendMessage(WM_SIZE, SIZE_RESTORED, lParam);
}

void CXTPCommandBars::FlushFrameLayout()
{
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, m_pFrame);
    // Runs a delayed layout now and clears the idle flag, so the idle pass does not run the same
    // layout a second time.
    if (pFrame != nullptr && (pFrame->m_nIdleFlags & CFrameWnd::idleLayout)) {
        pFrame->RecalcLayout(FALSE);
        pFrame->m_nIdleFlags &= ~CFrameWnd::idleLayout;
    }
}

void CXTPCommandBars::UpdateAllBars()
{
    // Layouts asked for by each bar during OnRecalcLayout are swallowed by the lock, leaving one
    // frame layout for the end.
    LockLayout();
    for (int i = 0; i < GetCount(); ++i) {
        if (m_arrBars[i]->IsVisible())
            m_arrBars[i]->OnRecalcLayout();
    }
    if (auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame)) {
        // Only an MDI client attached as a permanent CXTPTabClientWnd is refreshed.
        if (auto* pTabClient = DYNAMIC_DOWNCAST(CXTPTabClientWnd, CWnd::FromHandlePermanent(pFrame->m_hWndMDIClient)))
            pTabClient->Refresh();
    }
    // The unlock must come before the recalculation, or the final layout would be dropped as well.
    UnlockLayout();
    RecalcFrameLayout();
}

BOOL CXTPCommandBars::IsLayoutRTL() const
{
    // A right-to-left frame window wins; m_bRightToLeft only counts when the frame is not
    // mirrored.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr
        && (m_pFrame->GetExStyle() & WS_EX_LAYOUTRTL))
        return TRUE;
    return m_bRightToLeft;
}

CXTPMouseTracker* CXTPCommandBars::GetMouseTracker()
{
    // The first call caches the tracker of the calling thread, and later calls reuse it from any
    // thread.
    if (m_pMouseTracker == nullptr)
        m_pMouseTracker = CXTPMouseTracker::GetThreadTracker();
    return m_pMouseTracker;
}

void CXTPCommandBars::CloseAllMenus()
{
    GetMouseTracker()->CloseAll();
}

void CXTPCommandBars::OnSetPreviewMode(BOOL bPreview)
{
    // The shortcut manager and the toolbars are told; other bars are not.
    m_pShortcutManager->OnPreviewMode(bPreview);
    for (int i = 0; i < GetCount(); ++i) {
        if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, m_arrBars[i]))
            pToolBar->OnSetPreviewMode(bPreview);
    }
}

CXTPPaintManager* CXTPCommandBars::GetPaintManager() const
{
    if (m_pPaintManager != nullptr)
        return m_pPaintManager;
    // With no manager of its own, the global one is used, and a default theme is created first if
    // none exists yet.
    if (CXTPPaintManager::GetGlobalPaintManager() == nullptr)
        CXTPPaintManager::SetTheme(0);
    return CXTPPaintManager::GetGlobalPaintManager();
}

void CXTPCommandBars::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    // Takes over the caller's reference: the previous manager is released, and the new one is
    // released on replacement or in the destructor.
    if (m_pPaintManager != nullptr)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    if (m_pPaintManager != nullptr)
        m_pPaintManager->RefreshMetrics();
}

CXTPImageManager* CXTPCommandBars::GetImageManager() const
{
    // With no manager of its own, the global image manager is used.
    return m_pImageManager != nullptr ? m_pImageManager : XTPImageManager();
}

void CXTPCommandBars::SetImageManager(CXTPImageManager* pImageManager)
{
    // Takes over the caller's reference in the same way as SetPaintManager.
    if (m_pImageManager != nullptr)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

void CXTPCommandBars::SaveOptions(LPCTSTR lpszSection)
{
    ExchangeOptions(lpszSection, FALSE);
}

void CXTPCommandBars::LoadOptions(LPCTSTR lpszSection)
{
    StoredState::Load([&] { ExchangeOptions(lpszSection, TRUE); });
}

void CXTPCommandBars::ExchangeOptions(LPCTSTR lpszSection, BOOL bLoading)
{
    // Without an application object or its registry key, the options are neither saved nor loaded.
    HKEY hAppKey = AfxGetApp() != nullptr ? AfxGetApp()->GetAppRegistryKey() : nullptr;
    if (hAppKey == nullptr)
        return;
    // Closes the application key on every return after this point, including when the exchange
    // throws.
    const std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&::RegCloseKey)> appKey(hAppKey, &::RegCloseKey);
    CString strSection;
    // For example, a section named "Bars" gives the subkey "Bars-Options".
    strSection.Format(L"%s-Options", lpszSection);
    CXTPPropExchangeRegistry px(bLoading, hAppKey, strSection);
    m_pOptions->DoPropExchange(&px, TRUE);
}
