/*
 * Builds the host's frame and its command bars from the fixture, makes their controls on request,
 * routes their commands and logs what they send. CreateHost makes the window, the MDI or OLE
 * parts, the command bars and the tab client, then AddBars, which adds the menu bar through
 * AddMenuBar and then the fixture's toolbars. While the bars fill, their WM_CMDBARS_CREATECONTROL
 * notices reach OnWndMsg, which passes them to CreateControl. Commands go through OnCmdMsg, which
 * uses IsHostCommand to decide which ones the frame claims. WM_COPYDATA requests from the channel
 * are answered through Answer.
 */
#include "HostFrame.h"

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPMenuBar.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "HostBoxes.h"
#include "HostChannel.h"
#include "HostJson.h"
#include "HostResources.h"
#include "HostControls.h"
#include "HostFixture.h"
#include "HostLog.h"
#include "HostResources.h"
#include "HostToolBar.h"

#include <windowsx.h>

#include <algorithm>

namespace {

// Looks the name up by the message's offset from WM_CMDBARS_VISIBILITYCHANGED, so it relies on the
// notices being numbered in this table's order; WM_CMDBARS_SELCHANGED, at offset 2, gives
// "WM_CMDBARS_SELCHANGED". OnWndMsg only calls it for messages in the range up to
// WM_CMDBARS_CONTROLNOTIFY.
const char* CommandBarMessageName(UINT message)
{
    static const char* const names[] = {
        "WM_CMDBARS_VISIBILITYCHANGED", "WM_CMDBARS_CONTROLSELECTED", "WM_CMDBARS_SELCHANGED",
        "WM_CMDBARS_TRACKINGMODE",      "WM_CMDBARS_CONTROLRCLICK",   "WM_CMDBARS_KEYDOWN",
        "WM_CMDBARS_POPUPOPENING",      "WM_CMDBARS_CONTEXTMENU",     "WM_CMDBARS_POPUPCLOSED",
        "WM_CMDBARS_CREATECONTROL",     "WM_CMDBARS_CONTROLCREATED",  "WM_CMDBARS_GETMDICHILDICON",
        "WM_CMDBARS_CREATECOMMANDBAR",  "WM_CMDBARS_CONTROLNOTIFY"};
    return names[message - WM_CMDBARS_VISIBILITYCHANGED];
}

// What a command-bar notice says, as far as its parameters tell it here.
nlohmann::json CommandBarNotice(UINT message, WPARAM wParam, LPARAM lParam)
{
    nlohmann::json entry = {{"event", CommandBarMessageName(message)}};
    switch (message) {
    case WM_CMDBARS_VISIBILITYCHANGED:
        entry["bar"] = hostjson::BarTitle(reinterpret_cast<CXTPCommandBar*>(wParam));
        entry["visible"] = lParam != 0;
        break;
    case WM_CMDBARS_CONTROLSELECTED:
        // The control when one is selected, none when the selection goes.
        if (auto* pControl = reinterpret_cast<CXTPControl*>(wParam))
            entry["caption"] = hostchannel::Utf8(pControl->GetCaption().GetString());
        break;
    case WM_CMDBARS_KEYDOWN:
        // The key notice carries a KeyDownNotify in wParam; only its character code is logged.
        entry["key"] = reinterpret_cast<const KeyDownNotify*>(wParam)->nChar;
        break;
    case WM_CMDBARS_CONTROLRCLICK:
        // A right click carries its control in lParam, not wParam.
        entry["caption"] = hostchannel::Utf8(reinterpret_cast<CXTPControl*>(lParam)->GetCaption().GetString());
        break;
    case WM_CMDBARS_CONTROLNOTIFY:
        entry["id"] = static_cast<int>(wParam);
        entry["code"] = reinterpret_cast<const ControlNotify*>(lParam)->hdr.code;
        break;
    case WM_CMDBARS_TRACKINGMODE:
        entry["bar"] = hostjson::BarTitle(reinterpret_cast<CXTPCommandBar*>(wParam));
        break;
    // The popup notices carry their bar in lParam, unlike visibility, tracking and context-menu
    // notices, which carry it in wParam.
    case WM_CMDBARS_POPUPOPENING:
    case WM_CMDBARS_POPUPCLOSED:
        entry["bar"] = hostjson::BarTitle(reinterpret_cast<CXTPCommandBar*>(lParam));
        break;
    case WM_CMDBARS_CONTEXTMENU:
        entry["bar"] = hostjson::BarTitle(reinterpret_cast<CXTPCommandBar*>(wParam));
        break;
    default:
        break;
    }
    return entry;
}

// The popup bar of the entry of that id, anywhere under the controls.
CXTPCommandBar* FindEntryPopup(CXTPControls* pControls, int nId)
{
    CXTPControl* pControl = pControls->FindControl(xtpControlPlain, nId, FALSE, TRUE);
    // Null when no control of that id is found.
    return pControl ? pControl->GetCommandBar() : nullptr;
}

} // namespace

CSize HostFrame::FloatSize(CXTPToolBar* pBar)
{
    // A length of 0 with LM_MRUWIDTH sizes the bar to its most recently used width, so a bar
    // floated again keeps its last floating width.
    return pBar->CalcDockingLayout(0, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
}

BOOL HostFrame::CreateHost()
{
    // When both forms are asked for, MDI wins over OLE, and MenuFixture chooses the same way.
    LPCWSTR lpszTitle = m_bMdi ? L"Command bar host (MDI)" : m_bOle ? L"Command bar host (OLE)" : L"Command bar host";
    if (!Create(nullptr, lpszTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 760, 400)))
        return FALSE;
    // m_hWndMDIClient only exists in the MDI form, because OnCreateClient makes the MDI client
    // only there.
    if (m_bMdi && !m_mdi.Create(m_hWndMDIClient))
        return FALSE;
    if (m_bOle && !m_ole.Create(this))
        return FALSE;
    // The command bars are attached to the frame and docking is enabled before any bar is added,
    // since AddBars docks bars into the frame's dock bars.
    m_pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
    m_pCommandBars->AttachFrame(this);
    m_pCommandBars->EnableDocking();
    // The tab client before the menu bar: the menu bar hooks the client and
    // gives it back the procedure it found when it goes (reset-bars).
    if (m_bTabs && !m_tabClient.Attach(this, m_bGroups))
        return FALSE;
    // Any bar whose resource disagrees with the fixture fails the whole creation.
    if (!AddBars())
        return FALSE;
    // Saved dialog-bar state is applied only once the bars it describes exist.
    if (m_bDialogBars)
        m_dialogBars.LoadState(m_pCommandBars);
    RecalcLayout();
    return TRUE;
}

const HostFixtureMenuBar& HostFrame::MenuFixture() const
{
    return m_bMdi ? HostFixtureMdiMenu() : m_bOle ? HostFixtureOleMenu() : HostFixtureMenu();
}

bool HostFrame::AddMenuBar()
{
    const HostFixtureMenuBar& fixture = MenuFixture();
    CXTPCommandBarsOptions* pOptions = m_pCommandBars->GetCommandBarsOptions();
    // Personalized menus without animation: what a popup shows is there at once.
    pOptions->bAlwaysShowFullMenus = FALSE;
    pOptions->nAnimationType = xtpAnimateNone;
    pOptions->bToolBarScreenTips = TRUE;
    pOptions->bShowPopupBarToolTips = FALSE;
    // The record of used commands is cleared before hiding, so a rebuild by reset-bars starts from
    // the fixture's hidden commands alone and remembers no command used earlier.
    m_pCommandBars->ResetUsedCommands();
    for (UINT nId : fixture.hiddenCommands)
        m_pCommandBars->HideCommand(nId);
    CXTPMenuBar* pMenuBar = m_pCommandBars->SetMenu(L"Menu Bar", fixture.resource);
    if (!pMenuBar)
        return false;
    pMenuBar->SetOwner(this);
    // Only the MDI form gets the MDI system popup; the flag is added to the flags the bar already
    // has.
    if (m_bMdi)
        pMenuBar->SetFlags(pMenuBar->GetFlags() | xtpFlagAddMDISysPopup);
    CXTPControls* pControls = pMenuBar->GetControls();
    // Fills the tall submenu with ids tallEntry+1 to tallEntry+tallCount: with a tallEntry of 500
    // and a tallCount of 3, it adds 501 to 503, captioned "Entry 1" to "Entry 3". Nothing is added
    // when tallEntry is 0 or no popup is found.
    if (CXTPCommandBar* pTall = fixture.tallEntry ? FindEntryPopup(pControls, fixture.tallEntry) : nullptr) {
        for (int i = 1; i <= fixture.tallCount; ++i)
            pTall->GetControls()->Add(xtpControlButton, fixture.tallEntry + i)->SetCaption(
                (L"Entry " + std::to_wstring(i)).c_str());
    }
    // DYNAMIC_DOWNCAST gives null when the entry's bar is no CXTPPopupBar, and the tear-off is
    // then left out.
    if (auto* pTearOff = DYNAMIC_DOWNCAST(CXTPPopupBar, fixture.tearOffEntry
                                                               ? FindEntryPopup(pControls, fixture.tearOffEntry)
                                                               : nullptr))
        pTearOff->SetTearOffPopup(fixture.tearOffTitle.c_str(), fixture.tearOffBarId, 200);
    return true;
}

bool HostFrame::AddBars()
{
    if (!AddMenuBar())
        return false;
    // The MDI and OLE forms show the menu bar alone.
    if (m_bMdi || m_bOle)
        return true;
    // The dialog-bar form's bars take the place of the fixture's toolbars.
    if (m_bDialogBars)
        return m_dialogBars.Add(m_pCommandBars, this);
    for (const HostFixtureBar& fixture : HostFixtureBars()) {
        CXTPToolBar* pBar =
            m_pCommandBars->AddToolBar(fixture.name.c_str(), fixture.position, RUNTIME_CLASS(HostToolBar));
        if (!pBar)
            return false;
        // The frame is the bars' site: it makes their controls and takes their notices.
        pBar->SetOwner(this);
        // The fixture's flags replace the bar's flags entirely; they are not added to them.
        pBar->SetFlags(fixture.flags);
        if (fixture.rightToLeft)
            pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        if (!pBar->LoadToolBar(fixture.resource))
            return false;
        CXTPControls* pControls = pBar->GetControls();
        // The resource must give exactly the fixture's controls, in the same number and with each
        // id in the same place, because the fixture's controls are looked up by id and a test's
        // indexes count in resource order.
        if (pControls->GetCount() != static_cast<int>(fixture.controls.size()))
            return false;
        for (int i = 0; i < pControls->GetCount(); ++i) {
            if (pControls->GetAt(i)->GetID() != fixture.controls[static_cast<std::size_t>(i)].id)
                return false;
        }
        // The floating place is set after loading, so the size is measured from the loaded
        // controls.
        if (fixture.position == xtpBarFloating) {
            const CSize size = FloatSize(pBar);
            pBar->SetWindowPos(nullptr, fixture.floatAt.x, fixture.floatAt.y, size.cx, size.cy,
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return true;
}

void HostFrame::RemoveBars()
{
    // Open menus are closed before their bars go. Removing from the last bar always leaves the
    // remaining indexes valid, and the loop ends when none are left.
    m_pCommandBars->CloseAllMenus();
    while (m_pCommandBars->GetCount() > 0)
        m_pCommandBars->RemoveCommandBar(m_pCommandBars->GetAt(m_pCommandBars->GetCount() - 1));
}

std::vector<CXTPToolBar*> HostFrame::Bars() const
{
    std::vector<CXTPToolBar*> bars;
    // Before CreateHost has made the command bars, the list is empty.
    for (int i = 0; m_pCommandBars && i < m_pCommandBars->GetCount(); ++i)
        if (auto* pBar = DYNAMIC_DOWNCAST(CXTPToolBar, m_pCommandBars->GetAt(i)))
            bars.push_back(pBar);
    return bars;
}

CXTPToolBar* HostFrame::FindBar(const std::string& name) const
{
    // With two bars of the same title, the first in the command bars' order is found.
    for (CXTPToolBar* pBar : Bars())
        if (hostjson::BarTitle(pBar) == name)
            return pBar;
    return nullptr;
}

CRect HostFrame::PaneRect() const
{
    CRect rc;
    GetClientRect(&rc);
    ClientToScreen(&rc);
    // Narrows the client rectangle by each visible dock bar, using the positions xtpBarTop to
    // xtpBarRight. With a client top of 100 and a top dock bar ending at 140, the top becomes 140.
    // Empty dock bars are skipped.
    for (int nPosition = xtpBarTop; nPosition <= xtpBarRight; ++nPosition) {
        CXTPDockBar* pDockBar = m_pCommandBars->GetDockBar(nPosition);
        CRect rcDock;
        pDockBar->GetWindowRect(&rcDock);
        if (rcDock.IsRectEmpty())
            continue;
        switch (nPosition) {
        case xtpBarTop: rc.top = std::max(rc.top, rcDock.bottom); break;
        case xtpBarBottom: rc.bottom = std::min(rc.bottom, rcDock.top); break;
        case xtpBarLeft: rc.left = std::max(rc.left, rcDock.right); break;
        default: rc.right = std::min(rc.right, rcDock.left); break;
        }
    }
    return rc;
}

BOOL HostFrame::CreateControl(ControlCreateInfo* pInfo)
{
    const HostFixtureMenuBar& menu = MenuFixture();
    // For a menu entry the frame sets no pControl and returns TRUE, so the collection makes the
    // entry itself, as a split-button popup when the fixture lists it among split entries.
    if (IsHostMenuCommand(menu, pInfo->nID)) {
        // A menu entry: the collection makes it, of the kind the fixture says.
        if (std::find(menu.splitEntries.begin(), menu.splitEntries.end(), pInfo->nID) != menu.splitEntries.end())
            pInfo->controlType = xtpControlSplitButtonPopup;
        return TRUE;
    }
    const HostFixtureControl* pFixture = FindHostFixtureControl(pInfo->nID);
    // Ids the fixture does not know get FALSE, which leaves the control's making to the command
    // bars.
    if (!pFixture)
        return FALSE;
    CXTPControl* pControl = nullptr;
    if (pFixture->kind == HostFixtureControl::Button) {
        pControl = new HostButton;
    } else {
        auto* pPopup = new HostPopup;
        pPopup->SetType(pFixture->kind == HostFixtureControl::Split ? xtpControlSplitButtonPopup : xtpControlPopup);
        // The popup bar gets one button for each of the fixture's popup entries. This function's
        // reference to it is released only after the control has been given the bar.
        CXTPPopupBar* pPopupBar = CXTPPopupBar::CreatePopupBar(m_pCommandBars);
        for (const HostFixtureControl& entry : pFixture->popup)
            pPopupBar->GetControls()->Add(xtpControlButton, entry.id)->SetCaption(entry.caption.c_str());
        pPopup->SetCommandBar(pPopupBar);
        pPopupBar->InternalRelease();
        pControl = pPopup;
    }
    pControl->SetCaption(pFixture->caption.c_str());
    pInfo->pControl = pControl;
    return TRUE;
}

bool HostFrame::IsHostCommand(UINT nID) const
{
    // The host handles the customize command too (it does nothing here): the
    // bars then offer their customize entries, "Add or Remove Buttons" among them.
    const int nId = static_cast<int>(nID);
    // The ids from IDC_HOST_CITY to IDC_HOST_COPY_ACCEL belong to the boxes bar and its
    // accelerator.
    return FindHostFixtureControl(nId) || IsHostMenuCommand(MenuFixture(), nId) || nID == XTP_ID_CUSTOMIZE ||
           (nId >= IDC_HOST_CITY && nId <= IDC_HOST_COPY_ACCEL) || (m_bDialogBars && m_dialogBars.IsCommand(nID));
}

BOOL HostFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!IsHostCommand(nID))
        return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    const HostFixtureControl* pFixture = FindHostFixtureControl(static_cast<int>(nID));
    // A non-null pHandlerInfo is MFC asking whether a handler exists; TRUE claims the command
    // without running anything.
    if (pHandlerInfo)
        return TRUE;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Commands with no fixture control, such as menu entries and customize, stay enabled and
        // unchecked.
        pCmdUI->Enable(!pFixture || !pFixture->disabled);
        pCmdUI->SetCheck(pFixture && pFixture->checked ? 1 : 0);
    } else if (nCode == static_cast<int>(CN_COMMAND)) {
        HostLog::Instance().Write({{"event", "WM_COMMAND"}, {"id", nID}});
        // File's Close closes the active child.
        if (nID == IDC_HOST_CLOSECHILD && m_bMdi) {
            if (CMDIChildWnd* pChild = MDIGetActive())
                pChild->MDIDestroy();
        }
    }
    return TRUE;
}

BOOL HostFrame::PreTranslateMessage(MSG* pMsg)
{
    // Every message that passes through here reaches LogPress first, whatever the form.
    m_mdi.LogPress(*pMsg);
    return CXTPMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL HostFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    // The other forms use the plain frame's client, so no MDI client is made for them.
    if (!m_bMdi)
        return CFrameWnd::OnCreateClient(lpcs, pContext);
    return CXTPMDIFrameWnd::OnCreateClient(lpcs, pContext);
}

BOOL HostFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    HostLog& log = HostLog::Instance();
    // Control creation is answered before the logging below, so it is never logged.
    // WM_CMDBARS_CONTROLCREATED is left out of the log as well.
    if (message == WM_CMDBARS_CREATECONTROL) {
        *pResult = CreateControl(reinterpret_cast<ControlCreateInfo*>(lParam));
        return TRUE;
    }
    if (message >= WM_CMDBARS_VISIBILITYCHANGED && message <= WM_CMDBARS_CONTROLNOTIFY
        && message != WM_CMDBARS_CONTROLCREATED)
        log.Write(CommandBarNotice(message, wParam, lParam));
    switch (message) {
    case WM_COPYDATA: {
        std::string request;
        // WM_COPYDATA that is no channel request falls through to the base handling.
        if (!hostchannel::Read(lParam, hostchannel::kRequest, request))
            break;
        // The reply goes to the sender's window, which the request passes in wParam, as the JSON's
        // text.
        hostchannel::Send(reinterpret_cast<HWND>(wParam), m_hWnd, hostchannel::kReply, Answer(request).dump());
        *pResult = TRUE;
        return TRUE;
    }
    case WM_COMMAND:
        // The modal windows' button gets its command first; a command it takes goes no further.
        if (m_modal.OnCommand(this, LOWORD(wParam))) {
            *pResult = 0;
            return TRUE;
        }
        // What reaches the frame's own handling: the bars' commands are logged
        // by the command route; these are the others (the window list's).
        if (!IsHostCommand(LOWORD(wParam)))
            log.Write({{"event", "WM_COMMAND"}, {"id", LOWORD(wParam)}});
        break;
    case WM_SYSCOMMAND:
        log.Write({{"event", "WM_SYSCOMMAND"}, {"wParam", static_cast<unsigned>(wParam)},
                   {"lParam", static_cast<long long>(lParam)}});
        // The system menu's modal loop would hold the host: that it was asked
        // for is what counts. With the boxes shown, Alt+F4 closes nothing.
        if ((wParam & 0xFFF0) == SC_KEYMENU || ((wParam & 0xFFF0) == SC_CLOSE && FindBar("Boxes"))) {
            *pResult = 0;
            return TRUE;
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        log.Write({{"event", message == WM_KEYDOWN ? "WM_KEYDOWN" : "WM_SYSKEYDOWN"},
                   {"key", static_cast<unsigned>(wParam)}});
        break;
    case WM_LBUTTONDOWN:
    // A double click is logged under the same event as a press, with "double" set.
    case WM_LBUTTONDBLCLK:
        // A press of a double click is a press all the same.
        log.Write({{"event", "WM_LBUTTONDOWN"}, {"double", message == WM_LBUTTONDBLCLK},
                   {"x", GET_X_LPARAM(lParam)}, {"y", GET_Y_LPARAM(lParam)}});
        break;
    case WM_CLOSE:
        // The dialog bars' state is saved before the base handling closes the frame.
        if (m_bDialogBars)
            m_dialogBars.SaveState(m_pCommandBars);
        break;
    case WM_ACTIVATEAPP:
        log.Write({{"event", "WM_ACTIVATEAPP"}, {"active", wParam != 0}});
        break;
    case WM_PAINT:
        // WM_PAINT is handled here entirely and never reaches the base painting.
        PaintClient();
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CXTPMDIFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void HostFrame::PaintClient()
{
    PAINTSTRUCT ps;
    // Only the area to be repainted is filled, with the application workspace colour.
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    ::FillRect(hdc, &ps.rcPaint, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    ::EndPaint(m_hWnd, &ps);
}

void HostFrame::ShowSuggestion(bool bShow)
{
    static const wchar_t kClass[] = L"Auto-Suggest Dropdown";
    // The class is registered and the window made on the first call; later calls reuse the window,
    // so even a first hide request makes it, hidden.
    if (m_hwndSuggestion == nullptr) {
        WNDCLASSW wc{};
        // As the shell's, it takes no activation from a click.
        wc.lpfnWndProc = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return message == WM_MOUSEACTIVATE ? MA_NOACTIVATE : ::DefWindowProcW(hWnd, message, wParam, lParam);
        };
        wc.hInstance = AfxGetInstanceHandle();
        wc.hbrBackground = ::GetSysColorBrush(COLOR_INFOBK);
        wc.lpszClassName = kClass;
        ::RegisterClassW(&wc);
        m_hwndSuggestion = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClass, L"", WS_POPUP | WS_BORDER, 0, 0,
                                             160, 80, m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    }
    // Hiding leaves the window and its place as they are.
    if (!bShow) {
        ::ShowWindow(m_hwndSuggestion, SW_HIDE);
        return;
    }
    RECT rc{};
    ::GetWindowRect(::GetFocus() != nullptr ? ::GetFocus() : m_hWnd, &rc);
    ::SetWindowPos(m_hwndSuggestion, HWND_TOPMOST, rc.left, rc.bottom, 160, 80, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
