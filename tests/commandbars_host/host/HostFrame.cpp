#include "HostFrame.h"

#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPToolBar.h"
#include "HostChannel.h"
#include "HostControls.h"
#include "HostFixture.h"
#include "HostLog.h"
#include "HostState.h"
#include "HostToolBar.h"

#include <windowsx.h>

#include <algorithm>
#include <sstream>

namespace {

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
        entry["bar"] = hostchannel::Utf8(reinterpret_cast<CXTPCommandBar*>(wParam)->GetTitle().GetString());
        entry["visible"] = lParam != 0;
        break;
    case WM_CMDBARS_CONTROLSELECTED:
        // The control when one is selected, none when the selection goes.
        if (auto* pControl = reinterpret_cast<CXTPControl*>(wParam))
            entry["caption"] = hostchannel::Utf8(pControl->GetCaption().GetString());
        break;
    case WM_CMDBARS_KEYDOWN:
        entry["key"] = reinterpret_cast<const KeyDownNotify*>(wParam)->nChar;
        break;
    case WM_CMDBARS_CONTROLRCLICK:
        entry["caption"] = hostchannel::Utf8(reinterpret_cast<CXTPControl*>(lParam)->GetCaption().GetString());
        break;
    case WM_CMDBARS_CONTROLNOTIFY:
        entry["id"] = static_cast<int>(wParam);
        break;
    default:
        break;
    }
    return entry;
}

// The size a bar floats at.
CSize FloatSize(CXTPToolBar* pBar)
{
    return pBar->CalcDockingLayout(0, LM_COMMIT | LM_MRUWIDTH | LM_HORZ);
}

} // namespace

BOOL HostFrame::CreateHost()
{
    if (!Create(nullptr, L"Command bar host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(40, 40, 760, 400)))
        return FALSE;
    m_pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
    m_pCommandBars->AttachFrame(this);
    m_pCommandBars->EnableDocking();
    if (!AddBars())
        return FALSE;
    RecalcLayout();
    return TRUE;
}

bool HostFrame::AddBars()
{
    for (const HostFixtureBar& fixture : HostFixtureBars()) {
        CXTPToolBar* pBar =
            m_pCommandBars->AddToolBar(fixture.name.c_str(), fixture.position, RUNTIME_CLASS(HostToolBar));
        if (!pBar)
            return false;
        m_bars.push_back(pBar);
        // The frame is the bars' site: it makes their controls and takes their notices.
        pBar->SetOwner(this);
        pBar->SetFlags(fixture.flags);
        if (fixture.rightToLeft)
            pBar->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        if (!pBar->LoadToolBar(fixture.resource))
            return false;
        CXTPControls* pControls = pBar->GetControls();
        if (pControls->GetCount() != static_cast<int>(fixture.controls.size()))
            return false;
        for (int i = 0; i < pControls->GetCount(); ++i) {
            if (pControls->GetAt(i)->GetID() != fixture.controls[static_cast<std::size_t>(i)].id)
                return false;
        }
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
    for (CXTPToolBar* pBar : m_bars)
        m_pCommandBars->RemoveCommandBar(pBar);
    m_bars.clear();
}

CXTPToolBar* HostFrame::FindBar(const std::string& name) const
{
    for (CXTPToolBar* pBar : m_bars)
        if (hostchannel::Utf8(pBar->GetTitle().GetString()) == name)
            return pBar;
    return nullptr;
}

CRect HostFrame::PaneRect() const
{
    CRect rc;
    GetClientRect(&rc);
    ClientToScreen(&rc);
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
    const HostFixtureControl* pFixture = FindHostFixtureControl(pInfo->nID);
    if (!pFixture)
        return FALSE;
    const bool bPopup = pFixture->kind == HostFixtureControl::Popup;
    CXTPControl* pControl = bPopup ? new HostPopup : new HostButton;
    pControl->SetType(bPopup ? xtpControlPopup : xtpControlButton);
    pControl->SetCaption(pFixture->caption.c_str());
    pInfo->pControl = pControl;
    return TRUE;
}

BOOL HostFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const HostFixtureControl* pFixture = FindHostFixtureControl(static_cast<int>(nID));
    if (!pFixture)
        return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (pHandlerInfo)
        return TRUE;
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->Enable(!pFixture->disabled);
        pCmdUI->SetCheck(pFixture->checked ? 1 : 0);
    } else if (nCode == static_cast<int>(CN_COMMAND)) {
        HostLog::Instance().Write({{"event", "WM_COMMAND"}, {"id", nID}});
    }
    return TRUE;
}

BOOL HostFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    HostLog& log = HostLog::Instance();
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
        if (!hostchannel::Read(lParam, hostchannel::kRequest, request))
            break;
        hostchannel::Send(reinterpret_cast<HWND>(wParam), m_hWnd, hostchannel::kReply, Answer(request).dump());
        *pResult = TRUE;
        return TRUE;
    }
    case WM_SYSCOMMAND:
        log.Write({{"event", "WM_SYSCOMMAND"}, {"wParam", static_cast<unsigned>(wParam)},
                   {"lParam", static_cast<long long>(lParam)}});
        // The system menu's modal loop would hold the host: that it was asked for is what counts.
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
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
    case WM_LBUTTONDBLCLK:
        // A press of a double click is a press all the same.
        log.Write({{"event", "WM_LBUTTONDOWN"}, {"double", message == WM_LBUTTONDBLCLK},
                   {"x", GET_X_LPARAM(lParam)}, {"y", GET_Y_LPARAM(lParam)}});
        break;
    case WM_ACTIVATEAPP:
        log.Write({{"event", "WM_ACTIVATEAPP"}, {"active", wParam != 0}});
        break;
    case WM_PAINT:
        PaintClient();
        *pResult = 0;
        return TRUE;
    default:
        break;
    }
    return CXTPFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void HostFrame::PaintClient()
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    ::FillRect(hdc, &ps.rcPaint, ::GetSysColorBrush(COLOR_APPWORKSPACE));
    ::EndPaint(m_hWnd, &ps);
}

nlohmann::json HostFrame::Answer(const std::string& request)
{
    std::istringstream words(request);
    std::string verb, barName;   // the second word names a bar for most requests
    words >> verb >> barName;
    CXTPToolBar* pBar = FindBar(barName);
    if (verb == "state")
        return HostState(*this).Json();
    if (verb == "clear-log") {
        HostLog::Instance().Clear();
    } else if (verb == "reset") {
        // Every bar leaves tracking and loses its selection; the log starts again.
        for (CXTPToolBar* pEach : m_bars) {
            pEach->EndTracking();
            pEach->SetSelected(-1);
        }
        HostLog::Instance().Clear();
    } else if (verb == "reset-bars") {
        // The fixture's bars made again in their first places, remembering no
        // drag; a double click floats no docked bar.
        m_pCommandBars->GetCommandBarsOptions()->bDblClickFloat = FALSE;
        RemoveBars();
        if (!AddBars())
            return {{"error", "the fixture's bars could not be made"}};
        RecalcLayout();
    } else if (verb == "track" && pBar) {
        m_pCommandBars->ActivateBarByKeyboard(pBar, 0);
    } else if (verb == "dock" && pBar) {
        // dock <bar> <position> [<x> <y>]: into a new last row, or dropped with
        // its top-left corner at the screen point.
        int nPosition = -1;
        CPoint pt;
        words >> nPosition;
        CXTPDockBar* pDockBar = m_pCommandBars->GetDockBar(nPosition);
        if (!pDockBar)
            return {{"error", "no dock bar " + std::to_string(nPosition)}};
        if (words >> pt.x >> pt.y) {
            CRect rc;
            pBar->GetWindowRect(&rc);
            rc.OffsetRect(pt - rc.TopLeft());
            m_pCommandBars->DockCommandBar(pBar, &rc, pDockBar);
        } else {
            m_pCommandBars->DockCommandBar(pBar, nPosition);
        }
        m_pCommandBars->RecalcFrameLayout();
    } else if (verb == "float" && pBar) {
        // float <bar> <x> <y> [<width>]: floating with its top-left corner at the
        // screen point, as wide as its last floating width or the width given
        // (its buttons wrap as a resize to that width wraps them).
        CPoint pt;
        int nWidth = 0;
        words >> pt.x >> pt.y;
        m_pCommandBars->FloatCommandBar(pBar);
        const CSize size =
            words >> nWidth ? pBar->CalcDockingLayout(nWidth, LM_COMMIT | LM_HORZ) : FloatSize(pBar);
        pBar->SetWindowPos(nullptr, pt.x, pt.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pCommandBars->RecalcFrameLayout();
    } else if (verb == "dblclick-float") {
        // dblclick-float <0|1>: whether a double click floats a docked bar.
        m_pCommandBars->GetCommandBarsOptions()->bDblClickFloat = barName == "1";
    } else if (verb == "redraw") {
        // The frame and every bar painted now, the floating ones too.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (CXTPToolBar* pEach : m_bars)
            pEach->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    } else if (verb == "pose" && pBar) {
        // pose <bar> <hot> <pressed> <keyboard-selected>: indexes, -1 for none. A
        // pressed control is under the mouse, as in the press loop.
        int indexes[3] = {-1, -1, -1};
        words >> indexes[0] >> indexes[1] >> indexes[2];
        for (int i = 0; i < pBar->GetControls()->GetCount(); ++i) {
            if (auto* pControl = dynamic_cast<HostButton*>(pBar->GetAt(i)))
                pControl->Pose(i == indexes[0] || i == indexes[1] ? 1 : i == indexes[2] ? 2 : 0, i == indexes[1] ? 1 : 0);
        }
        pBar->RedrawWindow();
    } else if (verb == "quit") {
        PostMessage(WM_CLOSE);
    } else if (verb == "post-quit") {
        // As when the application is asked to end from elsewhere while a loop runs.
        ::PostQuitMessage(0);
    } else {
        return {{"error", "unknown request: " + request}};
    }
    return {{"done", verb}};
}
