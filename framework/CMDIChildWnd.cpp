/*
 * Builds and runs a document frame that lives inside an MDI frame's client window. LoadFrame reads
 * the title, menu, icon and accelerators for one resource id and then calls Create. Create asks
 * the client to make the window through WM_MDICREATE, carrying the creation context inside that
 * request; OnCreate unpacks it again. Default handling goes to the MDI child procedure, and
 * activation, sizing, focus and destruction go through the client. On activation the child puts
 * its shared menu on the frame, and when the last child goes the frame's default menu comes back.
 */
#include "CMDIChildWnd.h"

#include "CMDIFrameWnd.h"
#include "CWinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_MDIACTIVATE, OnMdiActivate)
END_MESSAGE_MAP()

CMDIChildWnd::~CMDIChildWnd()
{
    // Only a menu that LoadFrame loaded is destroyed here; a menu assigned to m_hMenuShared from
    // outside is left to whoever made it.
    if (m_bOwnsMenu && m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The child style is forced on after the base's adjustments, whatever style the caller passed.
    cs.style |= WS_CHILD;
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    if (pParentWnd == nullptr) {
        CWinApp* pApp = AfxGetApp();
        pParentWnd = pApp ? DYNAMIC_DOWNCAST(CMDIFrameWnd, pApp->m_pMainWnd) : nullptr;
    }
    // A parent that is not an MDI frame, or one whose client is not made yet, gives FALSE before
    // any window work.
    if (pParentWnd == nullptr || pParentWnd->m_hWndMDIClient == nullptr)
        return FALSE;
    m_strTitle = lpszWindowName != nullptr ? lpszWindowName : L"";
    CREATESTRUCTW cs{};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.hwndParent = pParentWnd->m_hWndMDIClient;
    cs.hInstance = AfxGetInstanceHandle();
    // A default position keeps right and bottom as the size (0: the default size).
    const bool bDefault = rect.left == CW_USEDEFAULT;
    cs.x = rect.left;
    cs.y = bDefault ? CW_USEDEFAULT : rect.top;
    // Example: left CW_USEDEFAULT, right 400, bottom 0 gives cx 400 and cy CW_USEDEFAULT; a plain
    // rect {10,20,310,220} gives x 10, y 20, cx 300, cy 200.
    cs.cx = bDefault ? (rect.right != 0 ? rect.right : CW_USEDEFAULT) : rect.right - rect.left;
    cs.cy = bDefault ? (rect.bottom != 0 ? rect.bottom : CW_USEDEFAULT) : rect.bottom - rect.top;
    // A refusal still runs PostNcDestroy, the handling that follows a destroyed window, before
    // FALSE is returned.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The MDI client makes the window; the hook still ties it to this object.
    MDICREATESTRUCTW mcs{cs.lpszClass, cs.lpszName, cs.hInstance, cs.x, cs.y, cs.cx, cs.cy,
                         static_cast<DWORD>(cs.style), reinterpret_cast<LPARAM>(pContext)};
    // The creation context travels in the MDICREATESTRUCTW's lParam, which OnCreate takes back
    // out.
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageW(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    // A failed unhook is handled like a refused PreCreateWindow; otherwise the result is only
    // whether the client returned a window.
    if (!AfxUnhookWindowCreate()) {
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    CString title;
    // The title is the resource string up to its first newline, so "Report\nRep" gives "Report";
    // with no string the title stays empty.
    if (strFullString.LoadString(nIDResource)) {
        const int newline = strFullString.Find(L'\n');
        title = newline < 0 ? strFullString : strFullString.Left(newline);
    }
    HINSTANCE hInst = AfxGetResourceHandle();
    // A menu is loaded only when none is set yet and FindResourceW finds the id under that
    // resource type; otherwise activation falls back to the frame's default menu.
    if (m_hMenuShared == nullptr
        && ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(4)) != nullptr) {
        m_hMenuShared = ::LoadMenuW(hInst, MAKEINTRESOURCEW(nIDResource));
        m_bOwnsMenu = m_hMenuShared != nullptr;
    }
    HICON hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    // A parent that is not a CMDIFrameWnd becomes null here, so Create falls back to the
    // application's main window.
    if (!Create(lpszClass, title, dwDefaultStyle, rectDefault, DYNAMIC_DOWNCAST(CMDIFrameWnd, pParentWnd), pContext))
        return FALSE;
    // Accelerators are loaded only after the window exists and only when none were set before.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsW(hInst, MAKEINTRESOURCEW(nIDResource));
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The MDI client passes the creation data inside its own structure.
    CREATESTRUCTW cs = *lpcs;
    // lpCreateParams is the MDICREATESTRUCTW built in Create; its lParam is the CCreateContext,
    // put back where CFrameWnd::OnCreate expects it.
    const auto* pMdi = static_cast<const MDICREATESTRUCTW*>(lpcs->lpCreateParams);
    cs.lpCreateParams = pMdi ? reinterpret_cast<LPVOID>(pMdi->lParam) : nullptr;
    return CFrameWnd::OnCreate(&cs);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    // The MDI client keeps its maximized child from what the child's default handling sees.
    Default();
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMDIChildWnd::OnSetFocus(CWnd* pOldWnd)
{
    Default();   // activates this child
    CFrameWnd::OnSetFocus(pOldWnd);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // The parent is the MDI client and its parent the frame; null comes back when either link is
    // missing or no permanent CMDIFrameWnd object is attached to the frame.
    HWND hClient = ::GetParent(m_hWnd);
    return hClient ? DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(hClient))) : nullptr;
}

// These four requests go to the parent, the MDI client, with this child's handle in wParam.
void CMDIChildWnd::MDIActivate()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIDestroy()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessageW(::GetParent(m_hWnd), WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Through the client, so that it activates another child and keeps its list.
    MDIDestroy();
    // TRUE means only that the request went to the client; the client's answer is not checked.
    return TRUE;
}

LRESULT CMDIChildWnd::OnMdiActivate(WPARAM, LPARAM lParam)
{
    // The client finishes activating before the menu changes. Example: with A active and B
    // activating, A sees lParam B and leaves the menu alone, while B sees its own handle and puts
    // its menu up.
    const LRESULT result = Default();
    const auto hActivated = reinterpret_cast<HWND>(lParam);
    if (hActivated == m_hWnd)
        OnUpdateFrameMenu(TRUE, this, nullptr);
    else if (hActivated == nullptr)
        OnUpdateFrameMenu(FALSE, nullptr, nullptr);   // the last child goes: the frame's own menu
    return result;
}

void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd*, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (pFrame == nullptr)
        return;
    // Menu choice order is hMenuAlt, then the shared menu when activating, then the frame's
    // default, so a deactivation with no alternative shows m_hMenuDefault.
    HMENU hMenu = hMenuAlt;
    if (hMenu == nullptr && bActivate)
        hMenu = m_hMenuShared;
    if (hMenu == nullptr)
        hMenu = pFrame->m_hMenuDefault;
    pFrame->MDISetMenu(hMenu, nullptr);
    ::DrawMenuBar(pFrame->GetSafeHwnd());
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // DefMDIChildProcW rather than the plain default, so that maximizing, the system menu and
    // activation follow the MDI client's rules.
    return ::DefMDIChildProcW(m_hWnd, message, wParam, lParam);
}
