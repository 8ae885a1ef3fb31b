/*
 * Runs a top-level frame whose pane is an MDI client window, kept in m_hWndMDIClient once
 * OnCreateClient has made it. Most operations are messages sent to that client. Menu updates and
 * command routing ask the client for its active child and give that child the first turn, then
 * fall back to the frame. Keyboard messages pass through the MDI system accelerators first, and
 * default handling goes through DefFrameProcW once the client exists.
 */
#include "CMDIFrameWnd.h"

#include "CMDIChildWnd.h"
#include "CMenu.h"

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

namespace {
// The id of the first child, which the window list counts from.
constexpr UINT kFirstChildId = 0xFF00;
} // namespace

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    return CreateClient(lpcs, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    // Without a window menu the handle is null and the client keeps no window list.
    CLIENTCREATESTRUCT ccs{pWindowMenu ? pWindowMenu->GetSafeHmenu() : nullptr, kFirstChildId};
    // All child styles: a child keeps the caption buttons it was made with.
    m_hWndMDIClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDIClient", nullptr,
                                        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES,
                                        0, 0, 0, 0, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDW_PANE_FIRST)),
                                        AfxGetInstanceHandle(), &ccs);
    return m_hWndMDIClient != nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    BOOL bMaximized = FALSE;
    // WM_MDIGETACTIVE writes the maximized flag through lParam; before the client exists the
    // active child is null and the flag stays FALSE.
    HWND hChild = m_hWndMDIClient ? reinterpret_cast<HWND>(::SendMessageW(m_hWndMDIClient, WM_MDIGETACTIVE, 0,
                                                                          reinterpret_cast<LPARAM>(&bMaximized)))
                                  : nullptr;
    if (pbMaximized)
        *pbMaximized = hChild != nullptr && bMaximized;
    // A child with no permanent object, or one that is not a CMDIChildWnd, comes back as null.
    return DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(hChild));
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pWndActivate->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

// A nonzero lParam makes WM_MDINEXT move to the previous child instead of the next.
void CMDIFrameWnd::MDIPrev()
{
    ::SendMessageW(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessageW(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(pWnd->GetSafeHwnd()), 0);
}

HMENU CMDIFrameWnd::MDISetMenu(HMENU hMenuFrame, HMENU hMenuWindow)
{
    return reinterpret_cast<HMENU>(::SendMessageW(m_hWndMDIClient, WM_MDISETMENU,
                                                  reinterpret_cast<WPARAM>(hMenuFrame),
                                                  reinterpret_cast<LPARAM>(hMenuWindow)));
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pChild = MDIGetActive();
    // With no active child, the frame itself is the active frame.
    return pChild ? static_cast<CFrameWnd*>(pChild) : this;
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // An active child chooses the menu itself, with the alternative passed on.
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        pChild->OnUpdateFrameMenu(TRUE, pChild, hMenuAlt);
        return;
    }
    // Before the client exists there is no MDI menu to set, so plain frame handling applies.
    if (m_hWndMDIClient == nullptr) {
        CFrameWnd::OnUpdateFrameMenu(hMenuAlt);
        return;
    }
    MDISetMenu(hMenuAlt ? hMenuAlt : m_hMenuDefault, nullptr);
    ::DrawMenuBar(m_hWnd);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active document's frame first: its view, its document, itself.
    if (CMDIChildWnd* pChild = MDIGetActive()) {
        if (pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    // Then a client object that carries commands of its own (tabbed clients).
    if (CWnd* pClient = CWnd::FromHandlePermanent(m_hWndMDIClient)) {
        if (pClient->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    // Last comes the frame's own routing.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Ctrl+F4, Ctrl+F6 and the child's system menu keys.
    if (m_hWndMDIClient && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until OnCreateClient has made the client, every message takes plain frame handling.
    if (m_hWndMDIClient && message != WM_SIZE)
        return ::DefFrameProcW(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
    return CFrameWnd::DefWindowProc(message, wParam, lParam);
}
