/*
 * Builds the one JSON snapshot of the host that the driver reads back. HostState::Json walks the
 * frame's bars and dock bars, the bars the mouse tracker follows with their open popups, adds the
 * current form's part (MDI, dialog bars or OLE, null otherwise), and collects thread-wide facts:
 * capture, focus, clipboard, cursor, tooltip, foreground window and the thread's other visible
 * top-level windows, ending with the log. Each helper turns one object into JSON; client
 * rectangles pass through ToScreen so they compare with window rectangles. Nothing of the host is
 * changed, though the clipboard is briefly opened.
 */
#include "HostState.h"

#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPDockBar.h"
#include "CXTPKeyboardTracker.h"
#include "CXTPControlPopup.h"
#include "CXTPMouseTracker.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "CXTPToolTipContext.h"
#include "HostBoxes.h"
#include "HostChannel.h"
#include "HostJson.h"
#include "HostFrame.h"
#include "HostLog.h"
#include "WorkArea.h"

namespace {

using nlohmann::json;

// A rectangle of a window's client area in screen coordinates; a mirrored
// window's right edge maps left of its left edge, so the corners are sorted.
RECT ToScreen(HWND hWnd, RECT rc)
{
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    // E.g. a mirrored bar's client (0, 0, 100, 20) can map to left 400 and right 300; the swap
    // writes [300, top, 400, bottom].
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    return rc;
}

// Class names are cut to 63 characters and texts to 255; the rectangle is the window rectangle in
// screen coordinates.
json WindowJson(HWND hWnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return {{"class", hostchannel::Utf8(name)}, {"text", hostchannel::Utf8(text)}, {"rect", hostjson::RectJson(rc)}};
}

// The shown window just above a window in the z-order (another program's
// too); null when it is the top one.
json WindowAboveJson(HWND hWnd)
{
    // GW_HWNDPREV steps up the z-order among the window's siblings, hidden ones skipped.
    for (HWND hwnd = ::GetWindow(hWnd, GW_HWNDPREV); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDPREV))
        if (::IsWindowVisible(hwnd))
            return WindowJson(hwnd);
    return nullptr;
}

json ControlFields(CXTPControl* pControl)
{
    auto* pPopup = DYNAMIC_DOWNCAST(CXTPControlPopup, pControl);
    // Names indexed by the control's type value, from 0 to xtpControlLabel; a type outside that
    // range writes "?".
    static const char* const kinds[] = {"plain", "button", "popup", "button popup", "split", "combo", "edit",
                                        "custom", "label"};
    const int nType = pControl->GetType();
    return {{"index", pControl->GetIndex()},
            {"id", pControl->GetID()},
            {"caption", hostchannel::Utf8(pControl->GetCaption().GetString())},
            {"kind", nType >= 0 && nType <= xtpControlLabel ? kinds[nType] : "?"},
            {"rect", hostjson::RectJson(ToScreen(pControl->GetParent()->m_hWnd, pControl->GetRect()))},
            {"enabled", pControl->GetEnabled() != 0},
            {"checked", pControl->GetChecked()},
            {"selected", pControl->GetSelected()},
            {"pressed", pControl->GetPressed()},
            {"open", pPopup && pPopup->IsPopupOpen()},
            {"visible", pControl->IsVisible() != 0},
            {"hideFlags", pControl->GetHideFlags()},
            {"default", pControl->GetDefaultItem() != 0},
            {"beginGroup", pControl->GetBeginGroup() != 0},
            {"collapsed", pControl->GetCollapsed() != 0}};
}

// A control, with the state of its box for edit and combo boxes.
json ControlJson(CXTPControl* pControl)
{
    json control = ControlFields(pControl);
    // Only a non-null box state is added, so other controls carry no "box" key.
    if (json box = HostBoxJson(pControl); !box.is_null())
        control["box"] = box;
    return control;
}

json ControlsJson(CXTPCommandBar* pBar)
{
    json controls = json::array();
    // The controls in the bar's own index order.
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i)
        controls.push_back(ControlJson(pBar->GetAt(i)));
    return controls;
}

// The row of the bar in its dock bar, counted from 0; -1 when not docked.
int DockRow(CXTPToolBar* pBar)
{
    CXTPDockBar* pDockBar = pBar->GetDockBar();
    if (!pDockBar || pBar->IsFloating())
        return -1;
    const CXTPCommandBarArray& bars = pDockBar->GetBars();
    int nRow = -1;
    // Rows are separated by null entries, and the count starts at -1 so the first null opens row
    // 0: for {null, A, null, B}, A is in row 0 and B in row 1; a bar before any null gets -1.
    for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
        if (bars[i] == nullptr)
            ++nRow;
        else if (bars[i] == pBar)
            return nRow;
    }
    return -1;
}

json BarJson(CXTPToolBar* pBar)
{
    CRect rc;
    pBar->GetWindowRect(&rc);
    return {{"name", hostjson::BarTitle(pBar)},
            {"rect", hostjson::RectJson(rc)},
            {"position", pBar->GetPosition()},
            {"row", DockRow(pBar)},
            {"floating", pBar->IsFloating() != 0},
            {"visible", pBar->IsVisible() != 0},
            {"shown", ::IsWindowVisible(pBar->m_hWnd) != 0},
            {"windowAbove", pBar->IsFloating() ? WindowAboveJson(pBar->m_hWnd) : json()},
            {"tracking", pBar->GetTrackingMode()},
            {"selected", pBar->GetSelectedIndex()},
            {"popuped", pBar->GetPopupedIndex()},
            {"keyboardSelected", pBar->IsKeyboardSelected() != 0},
            {"rtl", pBar->IsRTL() != 0},
            {"controls", ControlsJson(pBar)}};
}

// An open popup: the control that opened it (bar and index), its place and
// direction, what is selected or open in it, whether it is collapsed,
// expanded or scrolled (the first shown and the end index, the scroll areas),
// its tear-off gripper and its controls.
json PopupJson(CXTPPopupBar* pPopup)
{
    CRect rc;
    pPopup->GetWindowRect(&rc);
    // Stays null for a popup that no control opened.
    json parent = nullptr;
    if (CXTPControl* pControl = pPopup->GetControlPopup())
        parent = {{"bar", hostjson::BarTitle(pControl->GetParent())}, {"index", pControl->GetIndex()}};
    auto screen = [&](const CRect& rcClient) {
        // An empty rectangle writes [0, 0, 0, 0] instead of a mapped one, so a popup without
        // scroll areas or gripper shows zeros.
        return rcClient.IsRectEmpty() ? json::array({0, 0, 0, 0}) : hostjson::RectJson(ToScreen(pPopup->m_hWnd, rcClient));
    };
    return {{"title", hostjson::BarTitle(pPopup)},
            {"kind", pPopup->GetType() == xtpBarTypeNormal ? "toolbar" : "menu"},
            {"parent", parent},
            {"rect", hostjson::RectJson(rc)},
            {"direction", pPopup->GetDirection()},
            {"selected", pPopup->GetSelectedIndex()},
            {"popuped", pPopup->GetPopupedIndex()},
            {"keyboardSelected", pPopup->IsKeyboardSelected() != 0},
            {"collapsed", pPopup->HasCollapsedItems() != 0},
            {"expanded", pPopup->IsExpanded() != 0},
            {"scrolling", pPopup->IsScrolling() != 0},
            {"firstShown", pPopup->GetFirstShownIndex()},
            {"endIndex", pPopup->GetEndIndex()},
            {"scrollUp", screen(pPopup->GetScrollUpRect())},
            {"scrollDown", screen(pPopup->GetScrollDownRect())},
            {"gripper", pPopup->IsTearOffPopup() ? screen(pPopup->GetGripperRect()) : json::array({0, 0, 0, 0})},
            {"gripperHot", pPopup->IsGripperHot() != 0},
            {"controls", ControlsJson(pPopup)}};
}

// The tooltip window of the bars: shown or not, where, and the text of its tool.
json ToolTipJson(CXTPToolTipContext* pContext)
{
    CWnd* pTip = pContext->GetToolTip();
    // Without a tooltip window only "shown" and "text" are written; there is no "rect" key then.
    if (!pTip || !pTip->GetSafeHwnd())
        return {{"shown", false}, {"text", ""}};
    RECT rc{};
    ::GetWindowRect(pTip->m_hWnd, &rc);
    wchar_t text[256] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.lpszText = text;
    // TTM_GETCURRENTTOOLW copies the current tool's text into the 256-character buffer set in
    // lpszText; with no current tool the text stays empty even while the window shows.
    const bool bTool = ::SendMessageW(pTip->m_hWnd, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
    return {{"shown", ::IsWindowVisible(pTip->m_hWnd) != 0},
            {"rect", hostjson::RectJson(rc)},
            {"text", bTool ? hostchannel::Utf8(text) : std::string()}};
}

// The text on the clipboard; "" when it holds none.
std::string ClipboardText()
{
    std::string text;
    // Gives "" when the clipboard cannot be opened, as while another window holds it open.
    if (!::OpenClipboard(nullptr))
        return text;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        // The copy is made before the unlock, and the clipboard is closed on each path that opened
        // it.
        text = hostchannel::Utf8(static_cast<const wchar_t*>(::GlobalLock(hData)));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}

std::string FocusClass()
{
    wchar_t name[64] = {};
    // GetFocus sees only focus in this thread's queue, so "" also stands for focus elsewhere;
    // names are cut to 63 characters.
    if (HWND hFocus = ::GetFocus())
        ::GetClassNameW(hFocus, name, 64);
    return hostchannel::Utf8(name);
}

std::string FocusText()
{
    // Texts longer than 63 characters are cut.
    wchar_t text[64] = {};
    if (HWND hFocus = ::GetFocus())
        ::GetWindowTextW(hFocus, text, 64);
    return hostchannel::Utf8(text);
}

json CursorJson()
{
    POINT pt{};
    ::GetCursorPos(&pt);
    return json::array({pt.x, pt.y});
}

// The title of the bar that holds the mouse capture (as its drag loop does),
// "MDIClient" for the MDI client,
// "" when none does.
std::string CaptureName()
{
    // A bar is found only if it is an MFC object in the permanent map.
    const HWND hCapture = ::GetCapture();
    auto* pBar = DYNAMIC_DOWNCAST(CXTPCommandBar, CWnd::FromHandlePermanent(hCapture));
    if (pBar)
        return hostjson::BarTitle(pBar);
    // The MDI client holds it while its splitter is dragged.
    wchar_t name[16] = {};
    // The class name must match exactly; the 16-character buffer holds "MDIClient" whole.
    return hCapture && ::GetClassNameW(hCapture, name, 16) && std::wstring(name) == L"MDIClient" ? "MDIClient"
                                                                                                 : std::string();
}

// Handed to the enumeration through lParam: the frame to skip and the array it fills.
struct OtherWindows {
    HWND frame;
    json windows = json::array();
};

// A visible window of the host's thread other than the frame; a dialog (a
// message box) with its visible child windows, its buttons among them.
BOOL CALLBACK CollectOtherWindow(HWND hWnd, LPARAM lParam)
{
    auto* others = reinterpret_cast<OtherWindows*>(lParam);
    // EnumThreadWindows gives only this thread's top-level windows; hidden ones and the frame are
    // skipped.
    if (hWnd != others->frame && ::IsWindowVisible(hWnd)) {
        json window = WindowJson(hWnd);
        json children = json::array();
        // "#32770" is the system's dialog class, used by message boxes, so their text and buttons
        // appear as children; other windows get an empty children array.
        if (window["class"] == "#32770") {
            for (HWND hChild = ::GetWindow(hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
                if (::IsWindowVisible(hChild))
                    children.push_back(WindowJson(hChild));
        }
        window["children"] = children;
        others->windows.push_back(window);
    }
    // TRUE keeps the enumeration going to the last window.
    return TRUE;
}

} // namespace

nlohmann::json HostState::Json() const
{
    HWND hFrame = m_frame.m_hWnd;
    // Horizontal logical pixels per inch of the screen, e.g. 96 at 100% scaling and 144 at 150%.
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);

    CXTPCommandBars* pCommandBars = m_frame.GetCommandBars();
    json bars = json::array();
    for (CXTPToolBar* pBar : m_frame.Bars())
        bars.push_back(BarJson(pBar));
    json dockBars = json::array();
    // One window rectangle per dock position from xtpBarTop to xtpBarRight, in that enum's order.
    for (int nPosition = xtpBarTop; nPosition <= xtpBarRight; ++nPosition) {
        RECT rc{};
        ::GetWindowRect(pCommandBars->GetDockBar(nPosition)->m_hWnd, &rc);
        dockBars.push_back(hostjson::RectJson(rc));
    }

    json tracked = json::array();
    json popups = json::array();
    // This thread's mouse tracker lists the bars in tracking mode, popups among them; a popup
    // whose window is gone is named but not described.
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    for (int i = 0; i < pTracker->GetTrackedBarCount(); ++i) {
        CXTPCommandBar* pBar = pTracker->GetTrackedBar(i);
        tracked.push_back(hostjson::BarTitle(pBar));
        if (auto* pPopup = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar); pPopup && pPopup->GetSafeHwnd())
            popups.push_back(PopupJson(pPopup));
    }

    // This thread's visible top-level windows besides the frame, such as a message box it shows.
    OtherWindows others{hFrame};
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectOtherWindow, reinterpret_cast<LPARAM>(&others));

    RECT frame{}, client{};
    ::GetWindowRect(hFrame, &frame);
    ::GetClientRect(hFrame, &client);
    // "tick" lets the driver set this snapshot against the log's entry ticks; each form's field is
    // null unless the frame is in that form.
    return {{"dpi", dpi},
            {"tick", ::GetTickCount64()},
            {"mdi", m_frame.IsMdi() ? m_frame.Mdi().Json(m_frame.TabClient()) : json()},
            {"dialogBarForm", m_frame.IsDialogBarForm() ? m_frame.DialogBars().Json(pCommandBars) : json()},
            {"ole", m_frame.IsOle() ? m_frame.Ole().Json() : json()},
            {"workArea", hostjson::RectJson(GetWorkAreaFromWindow(hFrame))},
            {"foreground", ::GetForegroundWindow() == hFrame},
            {"foregroundWindow", WindowJson(::GetForegroundWindow())},
            {"frame", hostjson::RectJson(frame)},
            {"client", hostjson::RectJson(ToScreen(hFrame, client))},
            {"pane", hostjson::RectJson(m_frame.PaneRect())},
            {"dockBars", dockBars},
            {"bars", bars},
            {"trackedBars", tracked},
            {"openPopups", popups},
            {"keyboardClients", CXTPKeyboardTracker::GetThreadTracker()->GetClientCount()},
            {"capture", CaptureName()},
            {"clipboard", ClipboardText()},
            {"focusClass", FocusClass()},
            {"focusText", FocusText()},
            {"cursor", CursorJson()},
            {"tooltip", ToolTipJson(pCommandBars->GetToolTipContext())},
            {"windows", others.windows},
            {"modalButton", m_frame.Modal().Json()},
            {"log", HostLog::Instance().Entries()}};
}
