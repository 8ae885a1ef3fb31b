/*
 * Turns a frame's menu into a menu bar and keeps it in step with an MDI frame. LoadMenu builds the
 * controls, hooks the frame and the MDI client, adopts the frame's menu handle and removes it from
 * the frame. Hooked messages either post a deferred refresh or switch the control set.
 * RefreshMdiState follows the active child, and UpdateMdiButtons adds or removes the system-menu
 * popup and the minimize, restore and close buttons of a maximized child. When customizing is
 * available, the control set of each inactive menu resource is kept in m_mapMenus, which pruning,
 * storing, loading and copying all work on.
 */
#include "CXTPMenuBar.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBars.h"
#include "CXTPControlMDIButton.h"
#include "CXTPControlMDISysMenuPopup.h"
#include "CXTPControls.h"
#include "CXTPImageManager.h"
#include "CXTPMouseTracker.h"
#include "CXTPPropExchangeSection.h"
#include "CXTPResourceManager.h"
#include "CXTPWindowHookManager.h"
#include "PropExchangeHelpers.h"

#include <iterator>
#include <vector>

IMPLEMENT_XTP_COMMANDBAR(CXTPMenuBar, CXTPToolBar)

BEGIN_MESSAGE_MAP(CXTPMenuBar, CXTPToolBar)
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

// The bitmap of the MDI system commands' icons, and those commands.
const UINT kIdMdiIcons = 9407;
// These commands are paired in order with the icons of the bitmap, and their count is taken from
// the array.
const UINT kMdiIconCommands[] = {SC_RESTORE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE};

// A button of a maximized child: id, system command, glyph, the window style
// that allows it and the bar flag that suppresses it.
struct MdiButton {
    int nId;
    UINT nCommand;
    LPCTSTR lpszGlyph;
    DWORD dwStyle;
    DWORD dwSuppressFlag;
};
// Buttons are appended in this order, so together they read minimize, restore, close. A style of 0
// means the window style never removes that button.
const MdiButton kMdiButtons[] = {
    {XTP_ID_MENUBAR_MINIMIZE, SC_MINIMIZE, L"0", WS_MINIMIZEBOX, xtpFlagHideMinimizeBox},
    {XTP_ID_MENUBAR_RESTORE, SC_RESTORE, L"2", WS_MAXIMIZEBOX, xtpFlagHideMaximizeBox},
    {XTP_ID_MENUBAR_CLOSE, SC_CLOSE, L"r", 0, xtpFlagHideClose},
};

} // namespace

CXTPMenuBar::CXTPMenuBar()
{
    m_barType = xtpBarTypeMenuBar;
    m_bShowExpandButton = FALSE;
    // 17 buckets, allocated on the first insert rather than now.
    m_mapMenus.InitHashTable(17, FALSE);
}

CXTPMenuBar::~CXTPMenuBar()
{
    // Every stored set is released here. m_hMenuDefault is destroyed because LoadMenu took it from
    // the frame.
    POSITION pos = m_mapMenus.GetStartPosition();
    while (pos) {
        UINT nId = 0;
        CXTPControls* pControls = nullptr;
        m_mapMenus.GetNextAssoc(pos, nId, pControls);
        pControls->InternalRelease();
    }
    m_mapMenus.RemoveAll();
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
}

HWND CXTPMenuBar::GetMdiClient() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    CWnd* pSite = pCommandBars ? pCommandBars->GetSite() : nullptr;
    if (!pSite || !pSite->GetSafeHwnd())
        return nullptr;
    // The frame's MDIClient child; null for a frame that is not MDI.
    return ::FindWindowExW(pSite->GetSafeHwnd(), nullptr, L"MDIClient", nullptr);
}

BOOL CXTPMenuBar::LoadMenu(UINT nIDMenu)
{
    if (nIDMenu != 0) {
        CMenu menu;
        // A resource id of 0 skips loading and keeps the current controls, but still hooks the
        // windows and takes the frame's menu.
        if (!menu.LoadMenu(nIDMenu) || !CXTPCommandBar::LoadMenu(&menu, TRUE))
            return FALSE;
        m_nIDResource = m_nIDResourceCurrent = nIDMenu;
    }
    CWnd* pSite = GetSite();
    if (pSite && pSite->GetSafeHwnd()) {
        CXTPWindowHookManager::Instance().SetHook(pSite->GetSafeHwnd(), this);
        if (HWND hClient = GetMdiClient()) {
            CXTPWindowHookManager::Instance().SetHook(hClient, this);
            // m_bMdiApp gates GetActiveMdiChild, so a frame without an MDI client never reports a
            // child.
            m_bMdiApp = TRUE;
        }
    }
    GetImageManager()->SetIconsFromBitmapResource(kIdMdiIcons, kMdiIconCommands,
                                                  static_cast<int>(std::size(kMdiIconCommands)), 16, 16);
    if (pSite && pSite->GetSafeHwnd()) {
        const HMENU hMenu = ::GetMenu(pSite->GetSafeHwnd());
        // The frame's menu handle becomes the default, and an older one is destroyed. A later call
        // finds the frame without a menu and keeps the current default.
        if (hMenu && hMenu != m_hMenuDefault) {
            if (m_hMenuDefault)
                ::DestroyMenu(m_hMenuDefault);
            m_hMenuDefault = hMenu;
        }
        ::SetMenu(pSite->GetSafeHwnd(), nullptr);
    }
    return TRUE;
}

void CXTPMenuBar::SwitchMenu(HMENU hMenu)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    UINT nTarget = pCommandBars ? pCommandBars->GetActiveMenuId() : 0;
    // The default menu maps back to the bar's own resource; any other menu uses the id that the
    // command bars report as active.
    if (hMenu == m_hMenuDefault)
        nTarget = m_nIDResource;
    // Nothing switches without a target, without a current id, for the same id, or for an empty
    // menu.
    if (nTarget == 0 || m_nIDResourceCurrent == 0 || nTarget == m_nIDResourceCurrent || !hMenu ||
        ::GetMenuItemCount(hMenu) <= 0)
        return;
    // The open menu belongs to a control that goes now.
    SetPopuped(-1);
    SetSelected(-1);
    CMenu* pMenu = CMenu::FromHandle(hMenu);
    if (pCommandBars->IsCustomizeAvail()) {
        CXTPControls* pOld = nullptr;
        // The current set is stored under its id; an older, different set under that key is
        // released first.
        if (m_mapMenus.Lookup(m_nIDResourceCurrent, pOld) && pOld != m_pControls)
            pOld->InternalRelease();
        m_mapMenus.SetAt(m_nIDResourceCurrent, m_pControls);
        // A stored set is detached from the bar while it waits in the map.
        m_pControls->SetParent(nullptr);
        CXTPControls* pControls = nullptr;
        // The target leaves the map so that the active set is held by m_pControls and not also by
        // the map.
        if (m_mapMenus.Lookup(nTarget, pControls)) {
            m_mapMenus.RemoveKey(nTarget);
            m_pControls = pControls;
            m_pControls->SetParent(this);
            // A stored set without original controls is rebuilt from the menu and gets originals
            // of its own.
            if (!m_pControls->GetOriginalControls()) {
                m_pControls->RemoveAll();
                m_pControls->AddMenuItems(pMenu);
                m_pControls->CreateOriginalControls();
            }
        } else {
            m_pControls = new CXTPControls();
            m_pControls->SetCommandBars(pCommandBars);
            m_pControls->SetParent(this);
            m_pControls->AddMenuItems(pMenu);
            m_pControls->CreateOriginalControls();
        }
    } else {
        // Without customizing, one set is rebuilt from the menu on each switch.
        CXTPCommandBar::LoadMenu(pMenu, TRUE);
    }
    OnRecalcLayout();
    m_nIDResourceCurrent = nTarget;
}

HWND CXTPMenuBar::GetActiveMdiChild(BOOL* pbMaximized) const
{
    if (pbMaximized)
        *pbMaximized = FALSE;
    HWND hClient = m_bMdiApp ? GetMdiClient() : nullptr;
    if (!hClient)
        return nullptr;
    BOOL bMaximized = FALSE;
    // WM_MDIGETACTIVE writes the maximized state through lParam; the state counts only when there
    // is a child.
    HWND hChild = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    if (pbMaximized)
        *pbMaximized = hChild && bMaximized;
    return hChild;
}

void CXTPMenuBar::RefreshMdiState()
{
    HWND hChild = GetActiveMdiChild();
    if (hChild != m_hWndActiveChild) {
        // The hook moves to the new active child so that its size and position messages reach
        // OnHookMessage.
        if (m_hWndActiveChild && ::IsWindow(m_hWndActiveChild))
            CXTPWindowHookManager::Instance().RemoveHook(m_hWndActiveChild, this);
        m_hWndActiveChild = hChild;
        if (hChild)
            CXTPWindowHookManager::Instance().SetHook(hChild, this);
    }
    // Buttons change only while the bar is visible; a later refresh catches up.
    if (IsVisible())
        UpdateMdiButtons();
}

void CXTPMenuBar::UpdateMdiButtons()
{
    BOOL bMaximized = FALSE;
    HWND hChild = GetActiveMdiChild(&bMaximized);
    const DWORD dwStyle = hChild ? static_cast<DWORD>(::GetWindowLongW(hChild, GWL_STYLE)) : 0;
    BOOL bChanged = FALSE;
    auto* pSysMenu = dynamic_cast<CXTPControlMDISysMenuPopup*>(m_pControls->FindControl(XTP_ID_MENUBAR_SYSMENU));
    // The popup of a child that is no longer maximized goes. If it is open it is closed first,
    // because its index is about to vanish.
    if (!bMaximized || !(m_dwFlags & xtpFlagAddMDISysPopup)) {
        if (pSysMenu) {
            if (m_nPopuped == pSysMenu->GetIndex())
                SetPopuped(-1);
            m_pControls->Remove(pSysMenu);
            bChanged = TRUE;
        }
    } else if (const HMENU hSysMenu = ::GetSystemMenu(hChild, FALSE); ::IsMenu(hSysMenu)) {
        if (!pSysMenu) {
            // Index 0 puts the system menu at the bar's left end.
            m_pControls->AddControl(new CXTPControlMDISysMenuPopup(GetCommandBars(), hChild, hSysMenu),
                                    XTP_ID_MENUBAR_SYSMENU, nullptr, 0, TRUE);
            bChanged = TRUE;
        } else if (pSysMenu->GetMenu() != hSysMenu) {
            pSysMenu->SetMenu(hChild, hSysMenu);
        }
    }
    for (const MdiButton& button : kMdiButtons) {
        CXTPControl* pControl = m_pControls->FindControl(button.nId);
        // For example, a maximized child with WS_MINIMIZEBOX but no WS_MAXIMIZEBOX, and no
        // suppressing flags, keeps minimize and close and loses restore.
        const BOOL bWanted = bMaximized && (button.dwStyle == 0 || (dwStyle & button.dwStyle)) &&
                             !(m_dwFlags & button.dwSuppressFlag);
        if (pControl && !bWanted) {
            m_pControls->Remove(pControl);
            bChanged = TRUE;
        } else if (!pControl && bWanted) {
            m_pControls->AddControl(new CXTPControlMDIButton(button.nCommand, button.lpszGlyph), button.nId,
                                    nullptr, -1, TRUE);
            bChanged = TRUE;
        }
    }
    // The bar is relaid only when a control came or went.
    if (bChanged)
        OnRecalcLayout();
}

int CXTPMenuBar::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    if (!hWnd)
        return CXTPToolBar::OnHookMessage(hWnd, nMessage, wParam, lParam, lResult);
    switch (nMessage) {
    case WM_SIZE:
    case WM_WINDOWPOSCHANGED:
        // Size and position changes count only for the active child.
        if (hWnd != m_hWndActiveChild)
            break;
        [[fallthrough]];
    case WM_MDICREATE:
    case WM_MDIDESTROY:
    case WM_MDIACTIVATE:
        // The refresh runs once the MDI state has settled.
        if (GetSafeHwnd())
            PostMessage(WM_TIMER, XTP_TID_MDI_REFRESH, 0);
        break;
    case WM_SYSCOMMAND:
        // 0xFFF0 masks the low four bits of the system command. lParam 0 means the menu key
        // without a mnemonic, and a held Shift leaves the command to the default handling.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0 && IsVisible() &&
            !CXTPMouseTracker::GetThreadTracker()->IsInNestedLoop() && ::GetKeyState(VK_SHIFT) >= 0 &&
            !IsCustomizeMode()) {
            // Released after Alt and a mnemonic, the menu key finds the bar at
            // work already (Wine reports it whenever the letter's key-down went
            // to the bars); a real press of the key alone ends tracking first.
            if (IsTrackingMode()) {
                lResult = 0;
                return 1;
            }
            if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
                // The bar takes keyboard activation and the command is swallowed, so the system
                // menu loop does not start.
                pCommandBars->ActivateBarByKeyboard(this, 0);
                lResult = 0;
                return 1;
            }
        }
        break;
    case WM_MDISETMENU: {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        CWnd* pSite = pCommandBars ? pCommandBars->GetSite() : nullptr;
        const HWND hFrame = pSite ? pSite->GetSafeHwnd() : nullptr;
        // A hidden bar lets the message through only when the frame shows its own menu; otherwise
        // the message is swallowed.
        if (!IsVisible()) {
            if (hFrame && ::GetMenu(hFrame))
                break;
            lResult = 0;
            return 1;
        }
        if (!(m_dwFlags & xtpFlagIgnoreSetMenuMessage)) {
            HMENU hMenu = reinterpret_cast<HMENU>(wParam);
            // A null menu falls back to the default menu.
            if (!hMenu)
                hMenu = m_hMenuDefault;
            if (hMenu)
                SwitchMenu(hMenu);
        }
        // The frame is left without a native menu, so only the bar shows one.
        if (hFrame)
            ::SetMenu(hFrame, nullptr);
        RefreshMdiState();
        lResult = 0;
        return 1;
    }
    default:
        break;
    }
    return 0;
}

void CXTPMenuBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == XTP_TID_MDI_REFRESH) {
        RefreshMdiState();
        return;
    }
    CXTPToolBar::OnTimer(nIDEvent);
}

void CXTPMenuBar::Reset()
{
    const BOOL bStored = !m_mapMenus.IsEmpty();
    // With stored sets, or without originals, the menu is reloaded from its resource after
    // confirmation. Otherwise the toolbar's reset runs when originals exist.
    if ((bStored || !m_pControls->GetOriginalControls()) && m_nIDResourceCurrent != 0) {
        CString strPrompt;
        GetResourceManager()->FetchString(strPrompt, XTP_IDS_CONFIRM_RESETTOOLBAR);
        CString strMessage;
        strMessage.Format(strPrompt, m_strTitle.GetString());
        if (AfxMessageBox(strMessage, MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK) {
            CMenu menu;
            if (menu.LoadMenu(m_nIDResourceCurrent)) {
                SetPopuped(-1);
                CXTPCommandBar::LoadMenu(&menu, TRUE);
            }
        }
    } else if (m_pControls->GetOriginalControls()) {
        CXTPToolBar::Reset();
    }
    // Reloading removes the MDI controls, so they are rebuilt here.
    RefreshMdiState();
    OnUpdateCmdUI();
    OnRecalcLayout();
}

void CXTPMenuBar::PruneMenuSets()
{
    m_bMenuSetsPruned = FALSE;
    if (m_mapMenus.IsEmpty())
        return;
    // Switching to the default stores the active set in the map, so it is checked along with the
    // others.
    SwitchMenu(m_hMenuDefault);
    m_bMenuSetsPruned = TRUE;
    // The ids are collected first, because removing keys while walking the map would invalidate
    // the position.
    std::vector<UINT> unchanged;
    POSITION pos = m_mapMenus.GetStartPosition();
    while (pos) {
        UINT nId = 0;
        CXTPControls* pControls = nullptr;
        m_mapMenus.GetNextAssoc(pos, nId, pControls);
        if (!pControls->IsChanged())
            unchanged.push_back(nId);
    }
    for (UINT nId : unchanged) {
        CXTPControls* pControls = nullptr;
        m_mapMenus.Lookup(nId, pControls);
        pControls->InternalRelease();
        m_mapMenus.RemoveKey(nId);
    }
}

void CXTPMenuBar::DoPropExchange(CXTPPropExchange* pPX)
{
    if (pPX->IsStoring() && !m_mapMenus.IsEmpty()) {
        // The active set is moved into the map so that it is stored with the rest.
        SwitchMenu(m_hMenuDefault);
        m_bMenuSetsPruned = TRUE;
    }
    CXTPToolBar::DoPropExchange(pPX);
    // Whatever a damaged layout says, a menu bar is of the menu bar's type.
    if (pPX->IsLoading())
        m_barType = xtpBarTypeMenuBar;
    int nResource = static_cast<int>(m_nIDResource);
    PX_Int(pPX, L"ResourceId", nResource, 0);
    m_nIDResource = static_cast<UINT>(nResource);

    CString strSection;
    if (pPX->IsStoring()) {
        pPX->WriteCount(static_cast<DWORD>(m_mapMenus.GetCount()));
        POSITION pos = m_mapMenus.GetStartPosition();
        // The sections are named MDIMenu0, MDIMenu1 and so on, each holding an Id and its
        // controls.
        for (int i = 0; pos; ++i) {
            UINT nId = 0;
            CXTPControls* pControls = nullptr;
            m_mapMenus.GetNextAssoc(pos, nId, pControls);
            strSection.Format(L"%s%i", L"MDIMenu", i);
            CXTPPropExchangeSection pSection(pPX->GetSection(strSection));
            int nMenuId = static_cast<int>(nId);
            PX_Int(pSection.get(), L"Id", nMenuId, 0);
            pControls->DoPropExchange(pSection.get());
        }
        return;
    }
    // Layouts with a schema below 5 hold no menu sets.
    if (pPX->m_nSchema < 5)
        return;
    const DWORD nCount = pPX->ReadCount();
    // Each set takes bytes of its own: a count the data cannot hold is damage.
    PX_CheckCount(pPX, nCount);
    for (DWORD i = 0; i < nCount; ++i) {
        strSection.Format(L"%s%i", L"MDIMenu", static_cast<int>(i));
        CXTPPropExchangeSection pSection(pPX->GetSection(strSection));
        int nMenuId = 0;
        PX_Int(pSection.get(), L"Id", nMenuId, 0);
        auto* pControls = new CXTPControls();
        pControls->SetCommandBars(GetCommandBars());
        try {
            pControls->DoPropExchange(pSection.get());
        } catch (...) {
            // A set that fails to load is released before the error travels on.
            pControls->InternalRelease();
            throw;
        }
        CXTPControls* pOld = nullptr;
        // When an id repeats in the data, the later set wins and the earlier one is released.
        if (m_mapMenus.Lookup(static_cast<UINT>(nMenuId), pOld))
            pOld->InternalRelease();
        m_mapMenus.SetAt(static_cast<UINT>(nMenuId), pControls);
    }
}

void CXTPMenuBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    CXTPToolBar::Copy(pCommandBar, bRecursive);
    auto* pMenuBar = DYNAMIC_DOWNCAST(CXTPMenuBar, pCommandBar);
    if (!pMenuBar)
        return;
    m_nIDResource = pMenuBar->m_nIDResource;
    POSITION pos = pMenuBar->m_mapMenus.GetStartPosition();
    while (pos) {
        UINT nId = 0;
        CXTPControls* pControls = nullptr;
        pMenuBar->m_mapMenus.GetNextAssoc(pos, nId, pControls);
        // Each set of the source is duplicated, so the two bars share no set.
        m_mapMenus.SetAt(nId, pControls->Duplicate(TRUE));
    }
}
