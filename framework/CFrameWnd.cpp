/*
 * Implements the frame window that holds control bars and an active view and passes commands and
 * activation through them. LoadFrame reads the title, icon, menu and accelerators of one resource
 * id and calls Create; the window's creation then runs OnCreate, which calls OnCreateClient and
 * CreateView for the view class in the creation context. Layout and title changes can be deferred
 * by setting bits in m_nIdleFlags, which OnIdleUpdateCmdUI carries out and clears on the next idle
 * pass. Closing the main frame runs the application's save and close of all documents, and changes
 * in activation and enabling are passed on to owned floating windows.
 */
#include "CFrameWnd.h"

#include "CControlBar.h"
#include "CDC.h"
#include "CDocument.h"
#include "CMenu.h"
#include "CView.h"
#include "CWinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_ACTIVATEAPP()
    ON_WM_ENABLE()
    ON_WM_INITMENUPOPUP()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, OnPopMessageString)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

void CFrameWnd::OnSysColorChange()
{
    // The frame handles the colour change itself before passing it on.
    Default();
    // The system tells top-level windows only; the windows inside that draw
    // in system colours (an MDI client with tabs, owner-drawn controls)
    // follow their frame.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
}

CFrameWnd::~CFrameWnd()
{
    // A menu still attached to the window is destroyed along with it, so only a default menu that
    // was swapped out is destroyed here; OnDestroy has already cleared m_hMenuDefault when it was
    // attached.
    if (m_hMenuDefault != nullptr && ::IsMenu(m_hMenuDefault) && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != m_hMenuDefault))
        ::DestroyMenu(m_hMenuDefault);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // No redraw of the whole frame on each resize: its bars and views repaint
    // what their layout changes, the frame only the strip a resize uncovers.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // "Document - Application" titles.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    // Every frame created through here gets a client edge, whatever extended style the caller
    // chose.
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    HINSTANCE hInst = AfxGetResourceHandle();
    CString strFullString;
    if (strFullString.LoadString(nIDResource)) {
        int newline = strFullString.Find(L'\n');
        // The title is the text before the first newline: for Editor\nDoc it is Editor, and a
        // string without a newline is used whole.
        m_strTitle = newline < 0 ? strFullString : strFullString.Left(newline);
    }
    // The class carries the icon of the same resource id when there is one.
    HICON hIcon = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    // The menu name is passed only when FindResourceW finds a resource of that type under the id,
    // because Create fails outright on a menu name it cannot load.
    LPCTSTR lpszMenu = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(4)) != nullptr
                           ? MAKEINTRESOURCEW(nIDResource)
                           : nullptr;
    if (!Create(lpszClass, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext))
        return FALSE;
    // An accelerator table set before LoadFrame is kept.
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsW(hInst, MAKEINTRESOURCEW(nIDResource));
    // Without a creation context no InitialUpdateFrame follows, so the children get
    // WM_INITIALUPDATE here.
    if (pContext == nullptr)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
        if (hMenu == nullptr)
            return FALSE;
    }
    m_strTitle = lpszWindowName != nullptr ? lpszWindowName : L"";
    // A default rect carries CW_USEDEFAULT in left, and then width and height are left to the
    // system too; otherwise the corners become a size, so (10,20,110,220) gives width 100 and
    // height 200.
    bool bDefault = rect.left == CW_USEDEFAULT;
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  bDefault ? CW_USEDEFAULT : rect.right - rect.left, bDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                  pParentWnd->GetSafeHwnd(), hMenu, pContext)) {
        // No window owns the menu yet, so it is destroyed here.
        if (hMenu != nullptr)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    // Kept as the fallback menu for OnUpdateFrameMenu and for the destructor's cleanup.
    m_hMenuDefault = hMenu;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The context arrives through lpCreateParams and may be null, in which case OnCreateClient
    // creates no view.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // Posted, not sent, so the idle text is set once creation is over and reaches whatever message
    // bar exists by then.
    PostMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    // A class that does not yield a CWnd is deleted, and no view is made. The view starts with an
    // empty rectangle, and RecalcLayout gives it the space the bars leave.
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CWnd*>(pObject);
    if (pView == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A view that fails to create has deleted itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // Without an active view, the pane with id AFX_IDW_PANE_FIRST becomes active silently; pView
    // stays null when a view was already active, and then the activation calls below are skipped.
    if (GetActiveView() == nullptr) {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        pView = dynamic_cast<CView*>(pWnd);
        if (pView != nullptr)
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        // Views and bars get WM_INITIALUPDATE before the frame is shown.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView != nullptr)
            pView->OnActivateFrame(WA_INACTIVE, this);
        // The main frame shows the way the program was started; later frames normally.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        // m_nCmdShow is used once and reset to -1, so a main frame shown again later falls back to
        // ActivateFrame's own choice.
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;
        }
        ActivateFrame(nCmdShow);
        if (pView != nullptr)
            pView->OnActivateView(TRUE, pView, pView);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // For -1, a hidden frame is shown normally and a minimized one restored, while a visible
    // normal frame is left as it is, neither shown nor raised.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        BringWindowToTop();
    }
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    // Activating the active view again sends no notifications.
    if (pViewNew == pViewOld)
        return;
    // The active view is null while the old view hears of its deactivation, and becomes the new
    // one only after that.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving the bars sends sizing messages that can lead back here; the flag makes such nested
    // calls return at once.
    if (m_bInRecalcLayout)
        return;
    m_bInRecalcLayout = TRUE;
    // The range 0 to 0xFFFF takes in every child id; the child with id AFX_IDW_PANE_FIRST gets the
    // space the bars leave, and m_rectBorder is handed over as well.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
    // A layout done now makes a pending delayed one unnecessary.
    m_nIdleFlags &= ~idleLayout;
}

void CFrameWnd::DelayRecalcLayout(BOOL bNotify)
{
    // Only marks the work; OnIdleUpdateCmdUI does it at the next idle pass, so many requests in a
    // row lead to one layout.
    m_nIdleFlags |= idleLayout | (bNotify ? idleNotify : 0);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Frames without FWS_ADDTOTITLE keep the caption they have.
    if ((GetStyle() & FWS_ADDTOTITLE) == 0)
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument != nullptr)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString title;
    // With the frame title Editor and the document a.txt, FWS_PREFIXTITLE gives a.txt - Editor and
    // its absence gives Editor - a.txt; a null or empty name leaves just Editor.
    if (lpszDocName == nullptr || *lpszDocName == 0)
        title = m_strTitle;
    else if (GetStyle() & FWS_PREFIXTITLE)
        title = CString(lpszDocName) + L" - " + m_strTitle;
    else
        title = m_strTitle + L" - " + lpszDocName;
    // Setting the same text again would only flicker the caption.
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::DelayUpdateFrameTitle()
{
    m_nIdleFlags |= idleTitle;
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    return m_hAccelTable;
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    if (hMenuAlt == nullptr) {
        if (CDocument* pDocument = GetActiveDocument())
            hMenuAlt = pDocument->GetDefaultMenu();
    }
    if (hMenuAlt == nullptr)
        hMenuAlt = m_hMenuDefault;
    ::SetMenu(m_hWnd, hMenuAlt);
}

void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*) {}

CWnd* CFrameWnd::GetMessageBar()
{
    // Searches all descendants, not only direct children; null when there is no status bar, and
    // then message texts are dropped.
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    // Only direct children are found, and only those with a permanent CWnd object that is a
    // CControlBar.
    HWND hWnd = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    return hWnd != nullptr ? DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(hWnd)) : nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    // A null bar, or one without a window, is ignored.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    // The delayed path only records the change and asks for a layout at the next idle pass.
    if (bDelay) {
        pBar->DelayShow(bShow);
        DelayRecalcLayout();
        return;
    }
    pBar->SetWindowPos(nullptr, 0, 0, 0, 0,
                       (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RecalcLayout();
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    // Sent, so the text only has to stay valid during the call.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Accelerators apply only to keyboard messages, and not while the frame is disabled, as when a
    // modal dialog disables its owner.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        return hAccel != nullptr && IsWindowEnabled() && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // View first (it passes on to its document), then the frame, then the application.
    if (CView* pView = GetActiveView()) {
        if (pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

// The object deletes itself once its window is gone, so a frame must be allocated with new and not
// used after destruction.
void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::OnDestroy()
{
    // The views go with the frame, so the pointer is dropped before they are destroyed.
    m_pViewActive = nullptr;
    // The menu of the window goes with it; ours is then already gone.
    if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) == m_hMenuDefault)
        m_hMenuDefault = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    // Closing the main frame first asks to save every modified document, and a cancel keeps the
    // window open.
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified())
            return;
        // Closing the documents may already have destroyed this frame.
        HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        if (!::IsWindow(hWnd))
            return;
    } else if (CDocument* pDocument = GetActiveDocument()) {
        // Other frames ask their active document, which may refuse to let this frame close.
        if (!pDocument->CanCloseFrame(this))
            return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    // A minimized frame has no client area to lay out.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area; erasing under it only flickers.
    if (m_pViewActive != nullptr)
        return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // Focus moves on to the active view, so keyboard input reaches it and not the frame.
    if (m_pViewActive != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags)
{
    // Walks the windows at the frame's own level, from the top of the z-order.
    for (HWND hWnd = ::GetWindow(m_hWnd, GW_HWNDFIRST); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT)) {
        if (hWnd == m_hWnd || !(::GetWindowLongW(hWnd, GWL_STYLE) & MFS_SYNCACTIVE))
            continue;
        HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
        // Climbs the owner chain, so a window owned through another window of the frame counts
        // too, such as a bar owned by a dialog the frame owns.
        while (hOwner != nullptr && hOwner != m_hWnd)
            hOwner = ::GetWindow(hOwner, GW_OWNER);
        if (hOwner == m_hWnd)
            ::SendMessageW(hWnd, WM_FLOATSTATUS, dwFlags, 0);
    }
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    // Floating bars hide with their frame and come back with it; activating
    // one of them keeps the frame's bars shown.
    const BOOL bToOwnPopup = pWndOther != nullptr && ::GetWindow(pWndOther->GetSafeHwnd(), GW_OWNER) == m_hWnd;
    if (nState != WA_INACTIVE)
        NotifyFloatingWindows(FS_ACTIVATE);
    else if (!bToOwnPopup)
        NotifyFloatingWindows(FS_DEACTIVATE);
    // The active view hears of activation again unless the frame was activated while minimized.
    if (nState != WA_INACTIVE && !bMinimized && m_pViewActive != nullptr)
        m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
}

void CFrameWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // While one of the frame's own popups is active (its modal dialog), the
    // frame hears of no activation when another program takes the foreground
    // or gives it back: its floating bars follow the application's.
    NotifyFloatingWindows(bActive ? FS_ACTIVATE : FS_DEACTIVATE);
}

void CFrameWnd::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    // Floating windows are disabled and enabled along with their frame.
    NotifyFloatingWindows(bEnable ? FS_ENABLE : FS_DISABLE);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    // The system menu is left alone; every other popup has its items updated through CCmdUI.
    if (!bSysMenu)
        CCmdUI::UpdateMenu(pMenu, this, m_bAutoMenuEnable);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // The title is updated before the layout.
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleLayout)
        RecalcLayout(m_nIdleFlags & idleNotify);
    // Every flag is cleared afterwards, so a delayed request runs once however often it was made.
    m_nIdleFlags = 0;
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CWnd* pMessageBar = GetMessageBar();
    // Without a message bar the text is dropped and nothing else happens.
    if (pMessageBar == nullptr)
        return 0;
    CString text;
    if (lParam != 0) {
        // A text pointer in lParam takes precedence over a string id in wParam; when both are zero
        // the bar is cleared.
        text = reinterpret_cast<LPCTSTR>(lParam);
    } else if (wParam != 0) {
        // A missing idle string falls back to Ready, while other missing strings leave the bar
        // empty.
        if (!text.LoadString(static_cast<UINT>(wParam)) && wParam == AFX_IDS_IDLEMESSAGE)
            text = L"Ready";
        // A command prompt's tooltip part (after '\n') stays off the status line.
        int newline = text.Find(L'\n');
        if (newline >= 0)
            text = text.Left(newline);
    }
    pMessageBar->SetWindowText(text);
    return 0;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    // Popping shows the given text or id just as setting does, and no earlier text is restored.
    return OnSetMessageString(wParam, lParam);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nKey = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS: nKey = VK_CAPITAL; break;
    case ID_INDICATOR_NUM: nKey = VK_NUMLOCK; break;
    case ID_INDICATOR_SCRL: nKey = VK_SCROLL; break;
    default: pCmdUI->ContinueRouting(); return;
    }
    // The low bit of GetKeyState is the toggle state, so the CAPS indicator is enabled while Caps
    // Lock is on.
    pCmdUI->Enable((::GetKeyState(nKey) & 1) != 0);
}
