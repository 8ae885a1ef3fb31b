// The driver's requests to the host: its state, the log, the bars made again,
// bars tracked, docked, floated or posed, the options a test needs (the popup
// animation among them), the theme and colour scheme the bars are drawn in, the
// MDI form's children, the button that opens the frame's modal windows, and the
// ends of the host.
#include "HostFrame.h"

#include <cstdlib>

#include "CXTPColorManager.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "HostBoxes.h"
#include "HostChannel.h"
#include "HostControls.h"
#include "HostLog.h"
#include "HostResources.h"
#include "HostState.h"

#include <cstdlib>
#include <cstring>

nlohmann::json HostFrame::Answer(const std::string& request)
{
    std::istringstream words(request);
    std::string verb, barName;   // the second word names a bar for most requests
    words >> verb;
    if (verb.rfind("mdi-", 0) == 0)
        return AnswerMdi(verb, words);
    if (verb == "caption-popup")
        return m_dialogBars.Answer(verb, words, m_pCommandBars);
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
        if (m_pCommandBars->IsCustomizeMode())
            m_pCommandBars->SetCustomizeMode(FALSE);
        if (m_hAccelTable != nullptr)
            ::DestroyAcceleratorTable(m_hAccelTable);
        m_hAccelTable = nullptr;
        ShowSuggestion(false);
        m_modal.Hide();
        RemoveBars();
        if (m_bDialogBars)
            HostDialogBars::ForgetState();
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
    } else if (verb == "animation") {
        // animation <kind>: how popups open (2 unfold, 3 slide, 4 fade, 5 none).
        m_pCommandBars->GetCommandBarsOptions()->nAnimationType =
            barName.empty() ? xtpAnimateNone : std::atoi(barName.c_str());
    } else if (verb == "tips") {
        // tips <screen tips 0|1> <tips in menus 0|1>
        std::string popups;
        words >> popups;
        m_pCommandBars->GetCommandBarsOptions()->bToolBarScreenTips = barName == "1";
        m_pCommandBars->GetCommandBarsOptions()->bShowPopupBarToolTips = popups == "1";
    } else if (verb == "update-popups") {
        // The paint an open popup still owes (its opening animation) done now.
        CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
        for (int i = 0; i < pTracker->GetTrackedBarCount(); ++i) {
            if (auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pTracker->GetTrackedBar(i)); pPopup && pPopup->GetSafeHwnd())
                pPopup->UpdateWindow();
        }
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
    } else if (verb == "boxes") {
        // The bar of edit and combo boxes, with Ctrl+C standing for a command.
        if (!FindBar("Boxes") && !AddHostBoxes(m_pCommandBars, this))
            return {{"error", "the boxes could not be made"}};
        if (m_hAccelTable == nullptr) {
            ACCEL accel{FVIRTKEY | FCONTROL, 'C', IDC_HOST_COPY_ACCEL};
            m_hAccelTable = ::CreateAcceleratorTableW(&accel, 1);
        }
        RecalcLayout();
    } else if (verb == "city-items") {
        // city-items <n>: the city box lists its first n cities.
        auto* pCity = DYNAMIC_DOWNCAST(CXTPControlComboBox,
                                       FindBar("Boxes") ? FindBar("Boxes")->GetAt(0) : nullptr);
        if (!pCity)
            return {{"error", "no city box"}};
        pCity->GetListBox()->SendMessage(LB_RESETCONTENT);
        for (int i = 0; i < std::stoi(barName); ++i)
            pCity->AddString(HostCity(i));
    } else if (verb == "customize") {
        // customize <0|1> [<bar> <index>]: customize mode set directly, without
        // the sheet, and the control it works on.
        m_pCommandBars->SetCustomizeMode(barName == "1");
        std::string selectedBar;
        int nIndex = -1;
        if (words >> selectedBar >> nIndex) {
            CXTPToolBar* pSelectedBar = FindBar(selectedBar);
            CXTPControl* pControl = pSelectedBar ? pSelectedBar->GetAt(nIndex) : nullptr;
            if (!pControl)
                return {{"error", "no control " + std::to_string(nIndex) + " on " + selectedBar}};
            m_pCommandBars->SetCustomizeSelection(pControl);
        }
    } else if (verb == "clipboard") {
        // clipboard <text...>: the clipboard holds the text (none when empty).
        std::string text;
        std::getline(words >> std::ws, text);
        text = barName + (text.empty() ? "" : " " + text);
        if (::OpenClipboard(m_hWnd)) {
            ::EmptyClipboard();
            if (!text.empty()) {
                const std::wstring wide = hostchannel::Utf16(text);
                HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
                std::memcpy(::GlobalLock(hData), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
                ::GlobalUnlock(hData);
                ::SetClipboardData(CF_UNICODETEXT, hData);
            }
            ::CloseClipboard();
        }
    } else if (verb == "suggest") {
        // suggest <0|1>: a window of the shell's suggestion drop-down class
        // shown under the focused edit, or hidden again.
        ShowSuggestion(barName == "1");
    } else if (verb == "modal-button" && HostModal::IsKind(barName)) {
        // modal-button <dialog|file|message|modeless>: the frame's push
        // button that opens that window, at the top left of the pane.
        CPoint pt = PaneRect().TopLeft() + CSize(10, 10);
        ScreenToClient(&pt);
        if (!m_modal.Show(this, barName, pt))
            return {{"error", "the button could not be made"}};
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
    } else if (verb == "mdi-tracker" && m_bTabs) {
        // mdi-tracker on|off: a dragged splitter moves as an outline, or live.
        std::string value;
        words >> value;
        m_tabClient.SetSplitterTracker(value == "on");
    } else {
        return {{"error", "unknown request: " + verb}};
    }
    return {{"done", verb}};
}
