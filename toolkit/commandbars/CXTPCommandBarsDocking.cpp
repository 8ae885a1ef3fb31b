// Docking side of the command bars: the dock bars, adding, docking, floating
// and removing bars.
#include "CXTPCommandBars.h"

#include "CXTPControls.h"
#include "CXTPMenuBar.h"

#include "CXTPBarDragContext.h"
#include "CXTPDockBar.h"
#include "CXTPReBar.h"
#include "CResourceException.h"
#include "CXTPToolBar.h"

namespace {

// Id and align-and-border style of the dock bars, top, bottom, left, right.
struct DockBarSpec {
    // The control id given to the dock bar window; it matches the XTP_ID_DOCKBAR_* constants.
    UINT nID;
    DWORD dwStyle;
};
// The index order matches m_pDocks and GetDockBar: 0 top, 1 bottom, 2 left, 3 right.
constexpr DockBarSpec kDockBars[4] = {
    {XTP_ID_DOCKBAR_TOP, 0x2800}, {XTP_ID_DOCKBAR_BOTTOM, 0x8200},
    {XTP_ID_DOCKBAR_LEFT, 0x1400}, {XTP_ID_DOCKBAR_RIGHT, 0x4100}};

// How near a dock bar a point must be to dock there.
constexpr int kDockSnap = 20;

// Band style of a bar added to the frame's rebar: a break before it and a
// gripper always.
constexpr DWORD kReBarBandStyle = 129;

// The bar flags that AddToolBar gives every toolbar; AddCustomBar gives them to a custom bar only
// when the frame's handler has not set up a drag context.
constexpr DWORD kToolBarFlags = 63;
// The menu bar's bar flags and id.
constexpr DWORD kMenuBarFlags = 95;
constexpr int kMenuBarId = 1;

} // namespace

void CXTPCommandBars::EnableDocking()
{
    // Dock bars that already exist are skipped, so a repeated call only fills gaps. On failure the
    // half-made bar is deleted, and bars created earlier in the loop stay in place.
    for (int i = 0; i < 4; ++i) {
        if (m_pDocks[i] != nullptr)
            continue;
        auto* pDockBar = new CXTPDockBar(this);
        if (!pDockBar->Create(m_pFrame, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | kDockBars[i].dwStyle,
                              kDockBars[i].nID)) {
            delete pDockBar;
            AfxThrowResourceException();
        }
        m_pDocks[i] = pDockBar;
    }
}

CXTPToolBar* CXTPCommandBars::AddToolBar(LPCTSTR lpszTitle, int barPosition, CRuntimeClass* pToolbarClass)
{
    CRuntimeClass* pClass = pToolbarClass != nullptr ? pToolbarClass : RUNTIME_CLASS(CXTPToolBar);
    // A runtime class not derived from CXTPToolBar gives null here, and no bar is added.
    auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, pClass->CreateObject());
    if (pBar == nullptr)
        return nullptr;
    pBar->SetCommandBars(this);
    pBar->SetFlags(kToolBarFlags);
    pBar->SetTitle(lpszTitle);
    // If placement fails, the bar is released and never joins the list. Unlike AddCustomBar, no
    // OnBarAdded call or frame layout follows.
    if (!pBar->SetPosition(barPosition)) {
        pBar->InternalRelease();
        return nullptr;
    }
    AppendBar(pBar);
    return pBar;
}

CXTPMenuBar* CXTPCommandBars::SetMenu(LPCTSTR lpszTitle, UINT nIDMenu)
{
    auto* pMenuBar = static_cast<CXTPMenuBar*>(RUNTIME_CLASS(CXTPMenuBar)->CreateObject());
    pMenuBar->SetCommandBars(this);
    pMenuBar->SetFlags(kMenuBarFlags);
    pMenuBar->SetTitle(lpszTitle);
    // The menu bar starts without a pending redraw.
    pMenuBar->SetState(pMenuBar->GetState() & ~static_cast<DWORD>(XTP_BARSTATE_REDRAW));
    pMenuBar->SetBarID(kMenuBarId);
    // Either failure releases the bar and returns null, leaving the current menu bar as it is.
    if (!pMenuBar->SetPosition(xtpBarTop) || !pMenuBar->LoadMenu(nIDMenu)) {
        pMenuBar->InternalRelease();
        return nullptr;
    }
    // Menu id 0 records no original controls and leaves the remembered menu id unchanged.
    if (nIDMenu != 0) {
        pMenuBar->GetControls()->CreateOriginalControls();
        m_nIDMenu = nIDMenu;
    }
    AppendBar(pMenuBar);
    // An earlier menu bar stays in the list; only the pointer used by GetMenuBar moves to the new
    // bar.
    m_pMenuBar = pMenuBar;
    return pMenuBar;
}

CXTPToolBar* CXTPCommandBars::AddCustomBar(LPCTSTR lpszTitle, UINT nBarID, BOOL bTearOffBar)
{
    auto* pBar = static_cast<CXTPToolBar*>(RUNTIME_CLASS(CXTPToolBar)->CreateObject());
    pBar->SetCommandBars(this);
    XTP_COMMANDBARS_CREATEBAR cs{pBar, FALSE, FALSE, TRUE, bTearOffBar, lpszTitle, nBarID};
    // The frame may set up the bar through the CREATECOMMANDBAR notice before it is placed.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->SendMessage(WM_CMDBARS_CREATECOMMANDBAR, 0, reinterpret_cast<LPARAM>(&cs));
    if (pBar->GetDragContext() == nullptr)
        pBar->SetFlags(kToolBarFlags);
    pBar->SetTitle(lpszTitle);
    // A tear-off bar starts floating and skips the frame layout below, since a floating bar takes
    // no room in the frame.
    if (!pBar->SetPosition(bTearOffBar ? xtpBarFloating : xtpBarTop)) {
        pBar->InternalRelease();
        return nullptr;
    }
    AppendBar(pBar);
    // The id, built-in flag and tear-off flag are set only after placement has succeeded.
    pBar->SetBarID(static_cast<int>(nBarID));
    pBar->SetBuiltIn(FALSE);
    pBar->SetTearOff(bTearOffBar);
    if (!bTearOffBar)
        RecalcFrameLayout();
    OnBarAdded(pBar);
    return pBar;
}

void CXTPCommandBars::OnBarAdded(CXTPCommandBar* pBar)
{
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar);
    // Only toolbars are banded, and only into a frame child with the rebar id that is a CXTPReBar.
    CWnd* pReBar = m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr ? m_pFrame->GetDlgItem(XTP_ID_REBAR) : nullptr;
    if (auto* pXTPReBar = DYNAMIC_DOWNCAST(CXTPReBar, pReBar); pXTPReBar != nullptr && pToolBar != nullptr)
        pXTPReBar->AddCommandBar(pToolBar, kReBarBandStyle);
}

void CXTPCommandBars::OnBarRemoved(CXTPCommandBar* pBar)
{
    // Drops the menu bar pointer so that GetMenuBar never returns a bar whose reference the list
    // is about to release.
    if (pBar == m_pMenuBar)
        m_pMenuBar = nullptr;
    auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar);
    CWnd* pReBar = m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr ? m_pFrame->GetDlgItem(XTP_ID_REBAR) : nullptr;
    if (auto* pXTPReBar = DYNAMIC_DOWNCAST(CXTPReBar, pReBar); pXTPReBar != nullptr && pToolBar != nullptr)
        pXTPReBar->DeleteCommandBar(pToolBar);
}

CXTPDockBar* CXTPCommandBars::FindDockBarAt(CPoint point, CXTPDockBar* pPreferred) const
{
    auto catches = [&point](const CXTPDockBar* pDockBar) {
        if (pDockBar == nullptr || pDockBar->GetSafeHwnd() == nullptr)
            return false;
        CRect rc;
        pDockBar->GetWindowRect(&rc);
        // For example, a dock bar at (0,0)-(800,30) catches points within (-20,-20)-(820,50).
        // PtInRect excludes the right and bottom edges.
        rc.InflateRect(kDockSnap, kDockSnap);
        return rc.PtInRect(point) != FALSE;
    };
    if (catches(pPreferred))
        return pPreferred;
    // The first match in top, bottom, left, right order wins where the enlarged rectangles
    // overlap, such as at the corners.
    for (CXTPDockBar* pDockBar : m_pDocks) {
        if (catches(pDockBar))
            return pDockBar;
    }
    return nullptr;
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect, CXTPDockBar* pDockBar)
{
    // The bar must leave floating mode before it docks. A null dock bar, such as one for a
    // position outside 0..3 or before EnableDocking, fails.
    if (pBar == nullptr || pDockBar == nullptr || !pBar->SetFloatingMode(FALSE, m_pFrame))
        return FALSE;
    pDockBar->DockCommandBar(pBar, lpRect);
    pBar->m_barPosition = pDockBar->GetPosition();
    return TRUE;
}

BOOL CXTPCommandBars::DockCommandBar(CXTPToolBar* pBar, int nDockBar)
{
    return DockCommandBar(pBar, nullptr, GetDockBar(nDockBar));
}

BOOL CXTPCommandBars::FloatCommandBar(CXTPToolBar* pBar)
{
    if (pBar == nullptr || !pBar->SetFloatingMode(TRUE, m_pFrame))
        return FALSE;
    // The bar is taken out of its dock bar only after the switch to floating succeeds.
    if (CXTPDockBar* pDockBar = pBar->GetDockBar())
        pDockBar->RemoveCommandBar(pBar);
    pBar->m_barPosition = xtpBarFloating;
    return TRUE;
}

void CXTPCommandBars::RemoveCommandBar(CXTPCommandBar* pBar)
{
    const int nIndex = IndexOf(pBar);
    // A bar not in the list is left alone.
    if (nIndex < 0)
        return;
    if (pBar->GetSafeHwnd() != nullptr)
        pBar->ShowWindow(SW_HIDE);
    pBar->m_bVisible = FALSE;
    if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar)) {
        if (CXTPDockBar* pDockBar = pToolBar->GetDockBar()) {
            pDockBar->RemoveCommandBar(pToolBar);
            RecalcFrameLayout();
        }
    }
    // Notified while pBar is still valid; the release of the list's reference comes last and may
    // destroy the bar.
    OnBarRemoved(pBar);
    m_arrBars.RemoveAt(nIndex);
    pBar->InternalRelease();
}

void CXTPCommandBars::ToggleVisible(int nIndex)
{
    // An index outside the list is ignored.
    if (CXTPCommandBar* pBar = GetAt(nIndex))
        pBar->SetVisible(!pBar->IsVisible());
}
