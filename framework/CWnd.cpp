/*
 * Wraps a Win32 window handle in a CWnd object and routes the window's messages through the
 * framework's message maps. Creation arms a per-thread CBT hook, so the new window is attached to
 * its object and subclassed to AfxWndProc before it gets any message. AfxWndProc records each
 * message in thread state, calls the object's WindowProc, turns exceptions into error boxes and
 * detaches the object on WM_NCDESTROY. WindowProc tries OnWndMsg (commands, notifications, control
 * colors, then the message map) and falls back to DefWindowProc. Default, ReflectLastMsg and
 * GetCurrentMessage read the recorded message, so they only have meaning while a message is being
 * dispatched. Handles map to permanent objects set by Attach, or to temporary objects that
 * FromHandle makes on demand.
 */
#include "CWnd.h"

#include <exception>
#include <mutex>
#include <set>
#include <string>

#include "CDC.h"
#include "CDataExchange.h"
#include "CException.h"
#include "CFont.h"
#include "CFrameWnd.h"
#include "CHandleMap.h"
#include "CMenu.h"
#include "CRgn.h"
#include "CScrollBar.h"
#include "CWinApp.h"

namespace {

using WndMap = CHandleMap<CWnd, HWND>;

// Per-thread state of window creation and dispatch.
struct WndThreadState {
    // Set by AfxHookWindowCreate and consumed by the first HCBT_CREATEWND that follows; it stays
    // null at all other times, so windows created at other moments are not captured.
    CWnd* pWndInit = nullptr;  // the object the next created window belongs to
    // Installed lazily by AfxHookWindowCreate the first time a window is created on this thread,
    // and reused by every later creation.
    HHOOK hHookCbt = nullptr;
    // Restored to the outer message when a nested dispatch ends, so it always holds the message of
    // the innermost handler now running.
    MSG lastSent{};            // the message being dispatched
};

// One instance per thread: a window's messages are dispatched on the thread that created it, so
// pending creation and the current message never cross threads.
thread_local WndThreadState t_wndState;

// Attaches the window being created to the object waiting for it, before the
// window receives any message.
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only the first window created after arming takes the object. The pointer is cleared before
    // Attach, so any window created while this one is set up is not captured by mistake.
    if (code == HCBT_CREATEWND && t_wndState.pWndInit != nullptr) {
        CWnd* pWnd = t_wndState.pWndInit;
        t_wndState.pWndInit = nullptr;
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        pWnd->Attach(hWnd);
        // PreSubclassWindow runs while the window still has its original procedure, before any
        // message reaches AfxWndProc.
        pWnd->PreSubclassWindow();
        auto oldProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // The replaced procedure is kept so DefWindowProc can pass unhandled messages on to it; it
        // is skipped when the window already uses AfxWndProc.
        if (oldProc != &AfxWndProc)
            *pWnd->GetSuperWndProcAddr() = oldProc;
    }
    // Every hook event, captured or not, goes on to the next hook in the chain.
    return ::CallNextHookEx(t_wndState.hHookCbt, code, wParam, lParam);
}

// A child window's next step up is its parent; a top-level window's is its owner.
// GetTopLevelParent climbs with this until it returns null.
HWND ParentOwner(HWND hWnd)
{
    if (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD)
        return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

// Command state probe: records whether the update handler disabled the command.
class CTestCmdUI : public CCmdUI {
public:
    // Only Enable records state: OnCommand needs just the enabled flag, so check, radio and text
    // requests from the update handler are ignored.
    void Enable(BOOL bOn) override { m_bEnabled = bOn; m_bEnableChanged = TRUE; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL m_bEnabled = TRUE;
};

} // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// Like wndTop, these hold the special insert-after values of SetWindowPos, not real windows; the
// destructor's IsWindow check keeps them from being destroyed.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

// These entries route the parent-side messages whose handlers at the end of this file reflect them
// back to the sending control.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_DELETEITEM()
    ON_WM_COMPAREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

void AfxHookWindowCreate(CWnd* pWnd)
{
    // The hook handle is filled on the thread's first creation and then reused, so repeated
    // creations do not stack hooks.
    if (t_wndState.hHookCbt == nullptr)
        t_wndState.hHookCbt = ::SetWindowsHookExW(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
    t_wndState.pWndInit = pWnd;
}

// Returns TRUE when the hook consumed the pending object, meaning a window was attached. In both
// cases the pointer is cleared, so a later unrelated window cannot pick up a stale object.
BOOL AfxUnhookWindowCreate()
{
    bool attached = t_wndState.pWndInit == nullptr;
    t_wndState.pWndInit = nullptr;
    return attached;
}

// Returns a class name that is unique per instance, style, cursor, brush and icon. Equal arguments
// give the same name and pointer, so a class is registered only once per combination.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static std::mutex lock;
    static std::set<std::wstring> names;   // node-based: the returned pointers stay valid
    HINSTANCE hInst = AfxGetInstanceHandle();
    wchar_t name[96];
    // Every argument goes into the name, so two calls that differ in any one of them get different
    // classes.
    swprintf(name, 96, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle, static_cast<void*>(hCursor),
             static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    // The lock covers lookup, registration and insertion, so two threads asking for the same
    // combination cannot both register it.
    std::lock_guard<std::mutex> guard(lock);
    // A cached name is returned at once, with no system call.
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    WNDCLASSW wc{};
    // A class of that name already registered for this instance is reused as it stands.
    if (!::GetClassInfoW(hInst, name, &wc)) {
        wc.style = nClassStyle;
        // The class procedure is the default one; windows made from it through CreateEx are
        // switched to AfxWndProc by the CBT hook, which stores this procedure as their superclass.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = name;
        // On failure nothing is cached, so a later call with the same arguments tries to register
        // again.
        if (!::RegisterClassW(&wc))
            return nullptr;
    }
    return names.insert(name).first->c_str();
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A window with no permanent object, for example after Detach, gets plain default processing.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);

    // Saved so it can be restored at the end: a message sent from inside a handler must not leave
    // the outer handler's Default or ReflectLastMsg reading the inner message.
    MSG previous = t_wndState.lastSent;
    // Only handle, message and parameters are recorded; time and cursor position stay zero.
    t_wndState.lastSent = MSG{hWnd, nMsg, wParam, lParam, 0, {}};
    LRESULT lResult = 0;
    // An exception must not unwind through the system's frames: it is
    // reported here and the message counts as failed.
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        e->ReportError(MB_ICONSTOP);
        e->Delete();
        // For WM_CREATE, -1 makes CreateWindowEx fail and destroy the window; for other messages
        // the failed message answers 0.
        lResult = nMsg == WM_CREATE ? -1 : 0;
    } catch (const std::exception& e) {
        CString text(e.what());
        ::MessageBoxW(nullptr, text, nullptr, MB_ICONSTOP | MB_OK);
        lResult = nMsg == WM_CREATE ? -1 : 0;
    } catch (...) {
        ::MessageBoxW(nullptr, L"An unexpected error occurred.", nullptr, MB_ICONSTOP | MB_OK);
        lResult = nMsg == WM_CREATE ? -1 : 0;
    }
    // The map is checked again because a handler may have detached or replaced the object. Only
    // the object still attached gets the end-of-window handling.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // The main window's end ends the message loop.
        CWinThread* pThread = AfxGetThread();
        // Only the thread's main window ends the loop; other windows closing leave it running.
        if (pThread != nullptr && pThread->m_pMainWnd == pWnd) {
            pThread->m_pMainWnd = nullptr;
            ::PostQuitMessage(0);
        }
        // Detach comes before PostNcDestroy because that call may delete the object, and after it
        // pWnd is not touched again.
        pWnd->Detach();
        pWnd->PostNcDestroy();   // may delete the object
    }
    // Only thread state is used from here on, so an object deleted in PostNcDestroy does no harm.
    t_wndState.lastSent = previous;
    return lResult;
}

// Adds one move to the batch in lpLayout. A null batch means query mode, or a batch that already
// failed, and nothing is moved.
void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect)
{
    if (lpLayout->hDWP == nullptr)
        return;
    // A window already in place costs a round of window-manager calls for nothing.
    RECT rcOld;
    ::GetWindowRect(hWnd, &rcOld);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<LPPOINT>(&rcOld), 2);
    // The current rectangle is mapped to the parent's client coordinates so it can be compared
    // with lpRect, which is given in those coordinates.
    if (::EqualRect(&rcOld, lpRect))
        return;
    // The background is erased by the next paint, not by each move of the batch.
    lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                      lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                      SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_DEFERERASE);
}

CWnd::CWnd() = default;

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// The object destroys its window only when it still owns it in the permanent map. Normally
// AfxWndProc's WM_NCDESTROY handling clears m_hWnd during DestroyWindow; when it is still set
// afterwards, the object detaches itself.
CWnd::~CWnd()
{
    // IsWindow first: the insert-after constants (wndTopMost...) hold no real
    // window and are destroyed after this thread's handle map.
    if (::IsWindow(m_hWnd) && FromHandlePermanent(m_hWnd) == this) {
        ::DestroyWindow(m_hWnd);
        // A window we did not subclass never reports its end to us.
        if (m_hWnd != nullptr)
            Detach();
    }
}

// ---- handle map -----------------------------------------------------------

CWnd* CWnd::FromHandle(HWND hWnd)
{
    // When the handle has no permanent object, the map makes a temporary CWnd that is not
    // subclassed and gets none of the window's messages. It lives only until the thread's
    // temporary objects are freed, so callers must not keep the pointer.
    return WndMap::ForThread().FromHandle(hWnd, [](HWND h) {
        auto pWnd = std::make_unique<CWnd>();
        pWnd->m_hWnd = h;
        return pWnd;
    });
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    // Only permanent objects are looked up; no temporary object is created, and null gives null.
    return hWnd == nullptr ? nullptr : WndMap::ForThread().LookupPermanent(hWnd);
}

void CWnd::DeleteTempMap()
{
    WndMap::ForThread().DeleteTemp();
}

// A null handle is refused. Otherwise the object owns the handle and is returned for it by
// FromHandlePermanent, which lets AfxWndProc route its messages here.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr)
        return FALSE;
    // The previous m_hWnd is overwritten without being removed from the map.
    m_hWnd = hWndNew;
    WndMap::ForThread().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        WndMap::ForThread().RemoveHandle(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

// Attaches an existing window and redirects its procedure to AfxWndProc. Its messages then reach
// WindowProc, and unhandled ones go to the replaced procedure.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A superclass procedure that is already stored is kept, so an earlier original procedure is
    // not overwritten by a later one.
    if (oldProc != &AfxWndProc && *GetSuperWndProcAddr() == nullptr)
        *GetSuperWndProcAddr() = oldProc;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // A parent with no such control gives FALSE and leaves this object unchanged.
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Puts back the stored procedure when there is one, clears it and detaches, returning the handle.
// Messages after this no longer reach the object.
HWND CWnd::UnsubclassWindow()
{
    WNDPROC* lplpfn = GetSuperWndProcAddr();
    if (*lplpfn != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*lplpfn));
    *lplpfn = nullptr;
    return Detach();
}

// ---- creation -------------------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is always added. A rect of {10, 20, 110, 70} becomes x 10, y 20, width 100, height
    // 50, and the control ID travels in the menu argument.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

// Same rect-to-size conversion as Create, but the style is kept as given and any extended style is
// passed on.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    // The module instance always comes from the application, whatever the caller has in mind.
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs. A refusal gets the same cleanup as a destroyed
    // window, so an object that deletes itself in PostNcDestroy does so here too.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Armed right before CreateWindowExW, so the hook attaches the object during creation, before
    // the window's first message.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // When the window was created and then destroyed during creation, the hook was consumed and
    // AfxWndProc has already run PostNcDestroy, so it does not run twice.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();   // the window never existed; nothing else will clean up
    return hWnd != nullptr;
}

// When no class is given, a default one is registered with double-click messages and the arrow
// cursor; every other field of cs passes unchanged.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// Grows a client rectangle into a window rectangle for the current styles, without a menu bar.
// nAdjustType 0 leaves out the client edge border.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    DWORD dwExStyle = GetExStyle();
    if (nAdjustType == 0)
        dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

BOOL CWnd::DestroyWindow()
{
    // An object with no window answers FALSE and makes no system call.
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// ---- dispatch -------------------------------------------------------------

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Offers pMsg to each window object from the message's target upward. It stops after hWndStop or
// after the first window that is not a child, which is still offered. Windows with no permanent
// object are passed over, and the first object that answers TRUE ends the walk.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop || !(::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

// The framework's routing gets the first chance. Only a message it leaves unhandled goes to the
// default or superclass procedure.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // m_pfnSuper, when set, is the procedure the window had before subclassing, so unhandled
    // messages keep their original behaviour.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Points at thread state that changes with every message; it is meaningful only inside a handler,
// and its time and point fields are zero.
const MSG* CWnd::GetCurrentMessage()
{
    return &t_wndState.lastSent;
}

void CWnd::SetCurrentMessage(const MSG& msg)
{
    t_wndState.lastSent = msg;
}

// Replays the message being handled with its original parameters, whatever the calling handler
// received. This is how the default handlers at the end of the file pass messages on.
LRESULT CWnd::Default()
{
    const MSG& msg = t_wndState.lastSent;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// A missing entry, or a handler that reports not handled, gives FALSE, so the caller falls back to
// the default procedure.
BOOL CWnd::DispatchMapEntry(UINT message, UINT nCode, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), message, nCode, 0);
    if (pEntry == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    if (!pEntry->pfn(this, wParam, lParam, &lResult))
        return FALSE;
    AFX_SET_RESULT(pResult, lResult);
    return TRUE;
}

BOOL CWnd::OnCtlColorMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The control type is the offset from WM_CTLCOLORMSGBOX; for example WM_CTLCOLOREDIT, the next
    // message, gives 1. All seven color messages then share the one WM_CTLCOLOR entry.
    AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
    return DispatchMapEntry(WM_CTLCOLOR, 0, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        // A command that was routed answers 1.
        AFX_SET_RESULT(pResult, 1);
        return TRUE;
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT lResult = 0;
        // A notification with no header or no sender is not routed and goes to the default
        // procedure.
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        AFX_SET_RESULT(pResult, lResult);
        return TRUE;
    }
    default:
        break;
    }
    // All control-color messages are folded into one map entry before the general lookup.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        return OnCtlColorMsg(message, wParam, lParam, pResult);
    return DispatchMapEntry(message, 0, wParam, lParam, pResult);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command ID is in the low word of wParam and the notification code in the high word;
    // lParam is the sending control, or null for menus and accelerators.
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // Menu item or accelerator: a command its update handler disabled
        // must not run (an accelerator bypasses the grayed menu item).
        CTestCmdUI state;
        state.m_nID = nID;
        // The update handler runs against the probe first. Only an explicit Enable(FALSE) blocks
        // the command; a command with no update handler stays enabled.
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // A disabled command answers TRUE so it counts as handled and does not fall through to the
        // default procedure.
        if (!state.m_bEnabled)
            return TRUE;
        // Menu and accelerator commands are always routed as CN_COMMAND, whatever code the message
        // carried.
        nCode = CN_COMMAND;
    } else {
        // The control gets the notification first, through its own reflection entries.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;   // the control handled its own notification
        // A control with ID 0 is not routed as a command.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // OnWndMsg has already checked that the header and sender are not null.
    HWND hWndCtrl = pNMHDR->hwndFrom;
    UINT nID = static_cast<UINT>(::GetDlgCtrlID(hWndCtrl));
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // The notification code's low word goes in the low half and WM_NOTIFY in the high half, which
    // keeps notifications apart from ordinary command codes in the map lookup.
    return OnCmdMsg(nID, MAKELONG(LOWORD(pNMHDR->code), WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks up reflected entries, WM_REFLECT_BASE plus the message, in this control's own map, so a
// control can handle notifications its parent received.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // These messages map one to one onto their reflected IDs with no notification code.
        return DispatchMapEntry(WM_REFLECT_BASE + message, 0, wParam, lParam, pResult);
    case WM_COMMAND: {
        const AFX_MSGMAP_ENTRY* pEntry =
            FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
        // A reflected command handler gets no result pointer, and a handled command answers 1.
        if (pEntry == nullptr || !pEntry->pfn(this, wParam, lParam, nullptr))
            return FALSE;
        AFX_SET_RESULT(pResult, 1);
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* pEntry =
            FindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + WM_NOTIFY, LOWORD(pNMHDR->code), 0);
        LRESULT lResult = 0;
        if (pEntry == nullptr || !pEntry->pfn(this, wParam, lParam, &lResult))
            return FALSE;
        AFX_SET_RESULT(pResult, lResult);
        return TRUE;
    }
    default:
        break;
    }
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        AFX_CTLCOLOR ctl{reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        // Reflected color messages are folded into one entry, with the control type computed as in
        // OnCtlColorMsg.
        return DispatchMapEntry(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
    }
    return FALSE;
}

// Sends the message being dispatched to the child's object, so it only works inside the parent's
// handler for that message. Children with no permanent object never get it.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr)
        return FALSE;
    const MSG& msg = t_wndState.lastSent;
    return pWnd->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// Adds nothing here; command routing is left wholly to CCmdTarget.
BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- modal loops ----------------------------------------------------------

int CWnd::RunModalLoop(DWORD dwFlags)
{
    // bIdle marks an idle phase: it starts TRUE and returns to TRUE after every pumped message.
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // The window is shown on the first idle moment only when asked to and when it starts hidden.
    BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    // EndModalLoop clears WF_CONTINUEMODAL to end the loop; WF_MODALLOOP marks the window as
    // running one.
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    MSG msg{};
    while (ContinueModal()) {
        // PM_NOREMOVE only checks for a waiting message, so idle work runs just while the queue is
        // empty.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            // WM_ENTERIDLE goes to the parent once per idle phase, when lIdleCount is 0, and only
            // when a parent exists and MLF_NOIDLEMSG is not set.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // Each WM_KICKIDLE passes the running count as lParam; a zero answer, or
            // MLF_NOKICKIDLE, ends the phase until the next message.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
        }
        // One message is taken, filtered and dispatched per round.
        if (!AfxPumpMessage()) {
            // The quit belongs to the outer loop: it goes back with its exit code.
            ::PostQuitMessage(static_cast<int>(AfxGetPumpedMessage().wParam));
            break;
        }
        if (bShowIdle && (msg.message == 0x118 || msg.message == WM_SYSKEYDOWN)) {
            ShowWindow(SW_SHOWNORMAL);
            UpdateWindow();
            bShowIdle = FALSE;
        }
        // Any pumped message starts a new idle phase with the count back at 0.
        bIdle = TRUE;
        lIdleCount = 0;
    }
    // Both flags are cleared, so a second EndModalLoop does not post another wake-up.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    // The result is whatever EndModalLoop stored last; the loop does not reset it.
    return m_nModalResult;
}

BOOL CWnd::ContinueModal()
{
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult)
{
    // The result is stored even when no loop is running. Calling this before RunModalLoop does not
    // stop that loop, because RunModalLoop sets WF_CONTINUEMODAL again.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // A loop waiting in AfxPumpMessage gets a message, returns and checks ContinueModal again.
        PostMessage(WM_NULL);   // wakes the loop
    }
}

// ---- messages -------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendNotifyMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) const
{
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Visits children in z-order and, with bDeep, each child's own children right after that child.
// bOnlyPerm filters only who receives the message; the descent still passes through windows with
// no object.
void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm || FromHandlePermanent(hWndChild) != nullptr)
            ::SendMessageW(hWndChild, message, wParam, lParam);
        // Recursion happens only for children that have children of their own.
        if (bDeep && ::GetTopWindow(hWndChild) != nullptr)
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// ---- timers and painting ---------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

CDC* CWnd::GetDC()
{
    // The returned DC object is a temporary one from CDC::FromHandle; the DC itself must still go
    // back through ReleaseDC.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

CDC* CWnd::GetDCEx(CRgn* prgnClip, DWORD flags)
{
    return CDC::FromHandle(::GetDCEx(m_hWnd, static_cast<HRGN>(prgnClip->GetSafeHandle()), flags));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    // The returned DC object is a temporary one; the paint must end with EndPaint on the same
    // PAINTSTRUCT.
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()), bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect)
{
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    SendMessage(WM_SETREDRAW, bRedraw);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags)
{
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, static_cast<HRGN>(prgnUpdate->GetSafeHandle()),
                            lpRectUpdate, flags);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

BOOL CWnd::LockWindowUpdate()
{
    return ::LockWindowUpdate(m_hWnd);
}

void CWnd::UnlockWindowUpdate()
{
    ::LockWindowUpdate(nullptr);
}

// ---- size and position ----------------------------------------------------

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

// The rectangle's two corners are mapped as two points, since RECT holds left-top and right-bottom
// in that order.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const
{
    ::MapWindowPoints(m_hWnd, pwndTo->GetSafeHwnd(), lpPoint, nCount);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // For example {5, 5, 105, 55} becomes x 5, y 5, width 100, height 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // The length field is filled here, so callers need not set it.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // Copied so the caller's struct is not written while its length field is set.
    WINDOWPLACEMENT placement = *lpwndpl;
    placement.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &placement);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    DWORD dwStyle = GetStyle();
    // An explicit window to center over wins; otherwise a child centers over its parent and a
    // popup over its owner.
    HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
    if (hWndCenter == nullptr)
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    CRect rcArea;
    CRect rcCenter;
    // A child is placed in the parent's client coordinates and kept inside the parent's client
    // area.
    if (dwStyle & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        if (hWndCenter != nullptr) {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        } else {
            rcCenter = rcArea;
        }
    } else {
        // Over the owner when it shows, else over the work area of the monitor.
        if (hWndCenter != nullptr
            && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = nullptr;
        // The monitor is the one nearest the owner, or nearest this window when no owner is used.
        HMONITOR hMonitor = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        ::GetMonitorInfoW(hMonitor, &info);
        rcArea = info.rcWork;
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    // Centers on the target's midpoint. Over a target of {0, 0, 800, 600}, a 200 by 100 window
    // gets x 300 and y 250.
    int xLeft = (rcCenter.left + rcCenter.right) / 2 - rcDlg.Width() / 2;
    int yTop = (rcCenter.top + rcCenter.bottom) / 2 - rcDlg.Height() / 2;
    // Clamped to the area, right and bottom first, then left and top. A window larger than the
    // area therefore ends aligned to the area's left and top.
    if (xLeft + rcDlg.Width() > rcArea.right)
        xLeft = rcArea.right - rcDlg.Width();
    if (xLeft < rcArea.left)
        xLeft = rcArea.left;
    if (yTop + rcDlg.Height() > rcArea.bottom)
        yTop = rcArea.bottom - rcDlg.Height();
    if (yTop < rcArea.top)
        yTop = rcArea.top;
    // Only the position changes: size, z-order and activation are kept.
    SetWindowPos(nullptr, xLeft, yTop, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop()
{
    ::BringWindowToTop(m_hWnd);
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const
{
    // Returns a temporary object when the child has no permanent one.
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::WindowFromPoint(POINT point)
{
    return FromHandle(::WindowFromPoint(point));
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const
{
    return ::IsZoomed(m_hWnd);
}

// Lays out the children whose IDs are in nIDFirst to nIDLast, each shrinking the free client
// rectangle. The nIDLeftOver child then gets what remains. With reposQuery nothing moves and the
// space is reported in lpRectParam instead.
void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch)
{
    AFX_SIZEPARENTPARAMS layout{};
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // Query mode leaves hDWP null, which makes AfxRepositionWindow ignore every move.
    if ((nFlag & ~reposExtra) != reposQuery)
        layout.hDWP = ::BeginDeferWindowPos(8);

    HWND hWndLeftOver = nullptr;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        UINT nIDC = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        // The leftover window is placed after all bars, in the space they did not take.
        if (nIDC == nIDLeftOver) {
            hWndLeftOver = hWndChild;
            continue;
        }
        if (nIDC < nIDFirst || nIDC > nIDLast)
            continue;
        RECT before = layout.rect;
        ::SendMessageW(hWndChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        // Children that took space, are hidden or are not control bars need nothing more. Only a
        // visible control bar that left the rectangle unchanged is placed below.
        if (!::EqualRect(&before, &layout.rect) || !::IsWindowVisible(hWndChild)
            || nIDC < AFX_IDW_CONTROLBAR_FIRST || nIDC > AFX_IDW_CONTROLBAR_LAST)
            continue;
        // A bar that lays itself out and took nothing (an empty dock bar) stays so.
        const CWnd* pChild = FromHandlePermanent(hWndChild);
        // A bar with its own WM_SIZEPARENT entry has already had its say, even when it took
        // nothing.
        if (pChild != nullptr && FindMessageEntry(pChild->GetMessageMap(), WM_SIZEPARENT, 0, 0) != nullptr)
            continue;
        // A plain bar that does not take part in the layout: the status bar
        // (or a bottom-aligned common control) goes to the bottom, any other
        // bar to the top, at its present height.
        RECT rcBar;
        ::GetWindowRect(hWndChild, &rcBar);
        int cy = rcBar.bottom - rcBar.top;
        bool bottom = nIDC == AFX_IDW_STATUS_BAR
                      || (::GetWindowLongPtrW(hWndChild, GWL_STYLE) & CCS_BOTTOM) == CCS_BOTTOM;
        // For example, with a free rectangle of {0, 0, 800, 600} and a status bar 20 high, the bar
        // goes to {0, 580, 800, 600} and the free bottom becomes 580.
        RECT rcPlace = layout.rect;
        if (bottom) {
            rcPlace.top = rcPlace.bottom - cy;
            layout.rect.bottom -= cy;
        } else {
            rcPlace.bottom = rcPlace.top + cy;
            layout.rect.top += cy;
        }
        // Bars placed here count only toward the total height; the width total is left to the bars
        // that lay themselves out.
        layout.sizeTotal.cy += cy;
        AfxRepositionWindow(&layout, hWndChild, &rcPlace);
    }

    // In query mode lpRectParam must point to writable memory.
    if ((nFlag & ~reposExtra) == reposQuery) {
        if (bStretch)
            ::CopyRect(lpRectParam, &layout.rect);
        else {
            // Without stretching, the answer is the total size the bars took, starting at the
            // origin.
            lpRectParam->left = lpRectParam->top = 0;
            lpRectParam->right = layout.sizeTotal.cx;
            lpRectParam->bottom = layout.sizeTotal.cy;
        }
        return;
    }
    // lpRectParam works as insets here: with {10, 5, 10, 5} the remaining rectangle loses 10 on
    // the left and right and 5 on the top and bottom.
    if ((nFlag & reposExtra) && lpRectParam != nullptr) {
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (hWndLeftOver != nullptr)
        AfxRepositionWindow(&layout, hWndLeftOver, &layout.rect);
    // All deferred moves take effect together here, so the bars and the leftover window are
    // repositioned in one step.
    if (layout.hDWP != nullptr)
        ::EndDeferWindowPos(layout.hDWP);
}

// ---- state ----------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
}

namespace {
// Returns FALSE and changes nothing when the new style equals the old. Otherwise the style is
// written and, when nFlags is not zero, SetWindowPos is called with those flags (such as
// SWP_FRAMECHANGED) to apply it without moving, sizing, reordering or activating.
BOOL ModifyStyleIndex(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, nStyleOffset));
    // Removal comes before addition, so a bit named in both ends up set.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, nStyleOffset, static_cast<LONG_PTR>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleIndex(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyStyleIndex(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- text and font ----------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The buffer is sized to the length, and the count passed is one more for the terminating
    // null.
    int nLen = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    // ReleaseBuffer sets the string length from the text actually copied.
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    // Returns a temporary font object for the handle the window reports.
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // The previous icon of that size is returned.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL));
}

// ---- dialog items ---------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const
{
    // Returns a temporary object when the control has no permanent one.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const
{
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemTextW(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string and returns 0.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    int nLen = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    // Returns the previous ID, since SetWindowLongPtrW returns the old value.
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl->GetSafeHwnd(), bPrevious));
}

// ---- relatives ------------------------------------------------------------

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    return FromHandle(::SetParent(m_hWnd, pWndNewParent->GetSafeHwnd()));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // A window-less object has no parents and gives null.
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    // The first ancestor that is a frame is returned; the object itself is not tested.
    for (CWnd* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent()) {
        if (pParent->IsFrameWnd())
            return static_cast<CFrameWnd*>(pParent);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pFrame = const_cast<CWnd*>(this);
    // A frame starts the climb from itself, any other window from its nearest parent frame.
    if (!IsFrameWnd())
        pFrame = GetParentFrame();
    if (pFrame != nullptr) {
        // Climbs frame by frame, so the result is the outermost frame above the window.
        while (CFrameWnd* pTemp = pFrame->GetParentFrame())
            pFrame = pTemp;
    }
    return static_cast<CFrameWnd*>(pFrame);
}

CWnd* CWnd::GetTopLevelParent() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HWND hWndParent = m_hWnd;
    // Climbs through parents of child windows and owners of top-level windows until none is left.
    while (HWND hWndT = ParentOwner(hWndParent))
        hWndParent = hWndT;
    return FromHandle(hWndParent);
}

BOOL CWnd::IsTopParentActive() const
{
    const CWnd* pTop = GetTopLevelParent();
    // True when the top-level parent, or the popup it last activated, is the foreground window.
    return pTop != nullptr && ::GetForegroundWindow() == ::GetLastActivePopup(pTop->m_hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HWND hWndOwner = m_hWnd;
    // Follows owners only, not parents.
    while (HWND hWndT = ::GetWindow(hWndOwner, GW_OWNER))
        hWndOwner = hWndT;
    return FromHandle(hWndOwner);
}

CWnd* CWnd::GetParentOwner() const
{
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    HWND hWndParent = m_hWnd;
    // Climbs parents while the window has the child style; the first window that is not a child,
    // or a child with no parent, is the result.
    while (::GetWindowLongPtrW(hWndParent, GWL_STYLE) & WS_CHILD) {
        HWND hWndT = ::GetParent(hWndParent);
        if (hWndT == nullptr)
            break;
        hWndParent = hWndT;
    }
    return FromHandle(hWndParent);
}

CWnd* CWnd::GetOwner() const
{
    // An owner set with SetOwner wins; otherwise the parent stands in.
    return m_hWndOwner != nullptr ? FromHandle(m_hWndOwner) : GetParent();
}

void CWnd::SetOwner(CWnd* pOwnerWnd)
{
    // Only stored in this object; the system's owner of the window is not changed.
    m_hWndOwner = pOwnerWnd->GetSafeHwnd();
}

CWnd* CWnd::GetWindow(UINT nCmd) const
{
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const
{
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const
{
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    return GetDescendantWindow(m_hWnd, nID, bOnlyPerm);
}

CWnd* CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm)
{
    // A direct child with the ID is accepted at once when it has no children, when objects are not
    // required, or when it has a permanent object.
    if (HWND hWndChild = ::GetDlgItem(hWnd, nID)) {
        if (::GetTopWindow(hWndChild) == nullptr || !bOnlyPerm || FromHandlePermanent(hWndChild) != nullptr)
            return bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
    }
    // Otherwise each child's subtree is searched in z-order, depth first, and the first hit is
    // returned.
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (CWnd* pWnd = GetDescendantWindow(hWndChild, nID, bOnlyPerm))
            return pWnd;
    }
    return nullptr;
}

CWnd* CWnd::GetLastActivePopup() const
{
    return FromHandle(::GetLastActivePopup(m_hWnd));
}

CWnd* CWnd::GetDesktopWindow()
{
    return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::GetActiveWindow()
{
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow()
{
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetForegroundWindow()
{
    return FromHandle(::GetForegroundWindow());
}

BOOL CWnd::SetForegroundWindow()
{
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName)
{
    return FromHandle(::FindWindowW(lpszClassName, lpszWindowName));
}

// ---- focus and capture ----------------------------------------------------

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

// ---- menus ----------------------------------------------------------------

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu->GetSafeHmenu());
}

void CWnd::DrawMenuBar()
{
    ::DrawMenuBar(m_hWnd);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// ---- scroll bars ------------------------------------------------------------

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // When GetScrollBarCtrl yields a scroll bar control, the call goes to it; otherwise the
    // window's own standard bar is used. The same split holds for the scroll methods below.
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollPos(nPos, bRedraw);
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollPos();
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->SetScrollRange(nMinPos, nMaxPos, bRedraw);
    else
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->GetScrollRange(lpMinPos, lpMaxPos);
    else
        ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    // cbSize is always set here, so callers need not fill it.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->SetScrollInfo(lpScrollInfo, bRedraw);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // For the window's own bar the answer is always TRUE.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    // The mask passed in overrides any fMask the caller set.
    lpScrollInfo->fMask = nMask;
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        return pBar->GetScrollInfo(lpScrollInfo, nMask);
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The limit is the highest position that still shows a full page. With range 0 to 99 and page
    // 10 it is 99 - 9 = 90; with a page of 200 it would be -100 and is clamped to 0.
    int nLimit = info.nMax;
    if (info.nPage > 0)
        nLimit -= static_cast<int>(info.nPage) - 1;
    return nLimit < info.nMin ? info.nMin : nLimit;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags)
{
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    // SB_BOTH is split into the two single bars.
    if (nBar == SB_BOTH) {
        EnableScrollBarCtrl(SB_HORZ, bEnable);
        EnableScrollBarCtrl(SB_VERT, bEnable);
        return;
    }
    // A scroll bar control is enabled or disabled; a standard bar is shown or hidden instead.
    if (CScrollBar* pBar = GetScrollBarCtrl(nBar))
        pBar->EnableWindow(bEnable);
    else
        ShowScrollBar(static_cast<UINT>(nBar), bEnable);
}

CScrollBar* CWnd::GetScrollBarCtrl(int) const
{
    // No scroll bar control here, so every scroll call uses the window's own bars.
    return nullptr;
}

// ---- utilities ------------------------------------------------------------

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    CString caption;
    if (lpszCaption == nullptr) {
        CWinApp* pApp = AfxGetApp();
        // With no caption given, the application name is used, or an empty string when there is
        // none.
        caption = pApp != nullptr && pApp->m_pszAppName != nullptr ? pApp->m_pszAppName : L"";
        lpszCaption = caption;
    }
    // The system's own modal loop then offers its messages to PreTranslateMessage while the box is
    // open.
    AfxHookMessageFilter();
    return ::MessageBoxW(GetSafeHwnd(), lpszText, lpszCaption, nType);
}

BOOL CWnd::FlashWindow(BOOL bInvert)
{
    return ::FlashWindow(m_hWnd, bInvert);
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    ::DragAcceptFiles(m_hWnd, bAccept);
}

BOOL CWnd::OpenClipboard()
{
    return ::OpenClipboard(m_hWnd);
}

// Finds the window a modal box should be owned by: the given parent or the main window, climbed up
// to its top-level window.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    HWND hWnd = pParent->GetSafeHwnd();
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain->GetSafeHwnd();
    }
    while (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    if (pWndTop != nullptr)
        *pWndTop = hWnd;
    if (hWnd != nullptr && pParent == nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    return FromHandle(hWnd);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // bSaveAndValidate TRUE moves control values into members, FALSE moves members into controls.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CDataExchange::Failure&) {
        // A failed field ends the exchange at once and the method answers FALSE.
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    CCmdUI state;
    // Only direct children are updated, in z-order, with one CCmdUI reused for each.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        state.m_pOther = FromHandle(hWndChild);
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        // Controls with ID 0 or 0xFFFF are skipped.
        if (state.m_nID == 0 || state.m_nID == 0xFFFF)
            continue;
        // Only push buttons stand for commands that may lack a handler.
        BOOL bButton = (::SendMessageW(hWndChild, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
        // Only push buttons are disabled for lack of a handler; other controls keep their state
        // when no handler exists.
        state.DoUpdate(pTarget, bDisableIfNoHndler && bButton);
    }
}

// Returns the ID of the visible child under point, or -1 when there is none or the point falls on
// this window itself.
INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return -1;
    // TOOLINFO is filled only when the caller gives one of a known size.
    if (pTI != nullptr && pTI->cbSize >= TTTOOLINFOW_V1_SIZE) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        // The tooltip asks for its text later rather than getting it now.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return ::GetDlgCtrlID(hWndChild);
}

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    const BOOL bWasEnabled = (m_nFlags & WF_TOOLTIPS) != 0;
    if (bEnable)
        m_nFlags |= WF_TOOLTIPS;
    else
        m_nFlags &= ~WF_TOOLTIPS;
    // Only the flag changes here; the previous state is returned.
    return bWasEnabled;
}

// ---- default message handlers ------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Each default handler ignores its own arguments and passes the message being dispatched to the
// default procedure through Default, returning its result cast to the handler's type.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnTimeChange() { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnEnterIdle(UINT, CWnd*) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnEndSession(BOOL) { Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
void CWnd::OnPrintClient(CDC*, UINT) { Default(); }

// The handlers below reflect the message to the control that sent it when the
// parent does not handle it itself.

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A message from a standard scroll bar has no control to reflect to and goes straight to the
    // default procedure.
    if (pScrollBar == nullptr || !ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || !ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    // A control that handles its reflected color message supplies the brush through the result.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->GetSafeHwnd(), &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Menu items carry ID 0 and type ODT_MENU; they have no control window and are never
    // reflected.
    if (nIDCtl == 0 && lpDrawItemStruct->CtlType == ODT_MENU) {
        Default();
        return;
    }
    if (!ReflectLastMsg(lpDrawItemStruct->hwndItem))
        Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (nIDCtl != 0 && lpMeasureItemStruct->CtlType != ODT_MENU) {
        // The measure struct carries no window handle, so the control is found by its ID.
        if (ReflectLastMsg(::GetDlgItem(m_hWnd, nIDCtl)))
            return;
    }
    Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (!ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        Default();
}

int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    // The control's comparison result is returned as it stands.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return static_cast<int>(lResult);
    return static_cast<int>(Default());
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // Only creation and destruction carry the child's handle in lParam, so only they can be
    // reflected.
    if ((message == WM_CREATE || message == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}
