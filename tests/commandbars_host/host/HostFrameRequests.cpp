// The driver's requests to the host: its state, the log, the bars made again,
// bars tracked, docked, floated or posed, the options a test needs, the theme
// and colour scheme the bars are drawn in, the MDI form's children, and the
// ends of the host.
#include "HostFrame.h"

#include <cstdlib>

#include "CXTPColorManager.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPPaintManager.h"
#include "CXTPToolBar.h"
#include "HostChannel.h"
#include "HostControls.h"
#include "HostLog.h"
#include "HostState.h"

nlohmann::json HostFrame::Answer(const std::string& request)
{
    std::istringstream words(request);
    std::string verb, barName;   // the second word names a bar for most requests
    words >> verb;
    if (verb.rfind("mdi-", 0) == 0)
        return AnswerMdi(verb, words);
    // track <bar>: the rest of the line names the bar ("Menu Bar").
    if (verb == "track")
        std::getline(words >> std::ws, barName);
    else
        words >> barName;
    CXTPToolBar* pBar = FindBar(barName);
    if (verb == "state")
        return HostState(*this).Json();
    if (verb == "clear-log") {
        HostLog::Instance().Clear();
    } else if (verb == "reset") {
        // Every bar leaves tracking and loses its selection, every menu
        // closes; the log starts again.
        m_pCommandBars->CloseAllMenus();
        for (CXTPToolBar* pEach : Bars()) {
            pEach->EndTracking();
            pEach->SetSelected(-1);
        }
        HostLog::Instance().Clear();
    } else if (verb == "reset-bars") {
        // The fixture's bars made again in their first places, remembering no
        // drag and no command used; bars torn off menus go; a double click
        // floats no docked bar.
        m_pCommandBars->GetCommandBarsOptions()->bDblClickFloat = FALSE;
        RemoveBars();
        if (!AddBars())
            return {{"error", "the fixture's bars could not be made"}};
        RecalcLayout();
    } else if (verb == "theme") {
        // theme <n> <scheme>: the bars drawn in theme n (-1: the global paint
        // manager again) in colour scheme 0 to 5 (0 classic, 1 blue, 2 olive,
        // 3 silver, 4 the system's).
        const int nTheme = std::atoi(barName.c_str());
        int nScheme = xtpColorSchemeSystem;
        words >> nScheme;
        if (nScheme < xtpColorSchemeNone || nScheme > xtpColorSchemeSystemOther)
            return {{"error", "no such colour scheme"}};
        m_pCommandBars->CloseAllMenus();
        GetColorManager()->SetTheme(static_cast<ColorSchemeKind>(nScheme));
        m_pCommandBars->SetPaintManager(nTheme >= 0 ? CXTPPaintManager::CreateTheme(nTheme) : nullptr);
        m_pCommandBars->GetPaintManager()->RefreshMetrics();
        for (CXTPToolBar* pEach : Bars())
            pEach->DelayLayout();
        RecalcLayout();
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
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
    } else if (verb == "full-menus") {
        // full-menus <0|1>: whether menus show the commands they hide.
        m_pCommandBars->GetCommandBarsOptions()->bAlwaysShowFullMenus = barName == "1";
    } else if (verb == "redraw") {
        // The frame and every bar painted now, the floating ones too.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        for (CXTPToolBar* pEach : Bars())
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

nlohmann::json HostFrame::AnswerMdi(const std::string& verb, std::istringstream& words)
{
    if (!m_mdi.Client())
        return {{"error", "the host has no MDI form"}};
    if (verb == "mdi-new") {
        // mdi-new <options> <title...>: options joined by '+' ("max+icon"), "-" for none.
        std::string options, title;
        words >> options;
        std::getline(words >> std::ws, title);
        for (char& c : options)
            if (c == '+')
                c = ' ';
        if (!m_mdi.NewChild(hostchannel::Utf16(title), options == "-" ? std::string() : options))
            return {{"error", "no child was made"}};
    } else if (verb == "mdi-close-all") {
        m_mdi.CloseAll();
    } else {
        return {{"error", "unknown request: " + verb}};
    }
    return {{"done", verb}};
}
