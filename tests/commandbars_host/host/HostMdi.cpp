/*
 * Runs the host's MDI form on an MDI client the frame already has. Create registers the child
 * class, makes the red icon and loads the two menus, and NewChild, CloseAll and Json need it
 * first. NewChild turns a string of option words into window styles, an icon and a menu for each
 * new HostMdiChild, which answers the bars' icon query itself. LogPress filters the frame's
 * messages for presses on the client, CloseAll destroys the children one at a time through the
 * client, and Json reads back the children, sorted by id, and, given a tab client, its tab groups
 * in screen coordinates.
 */
#include "HostMdi.h"

#include "CXTPTabClientWnd.h"
#include "CommandBarDefs.h"
#include "HostChannel.h"
#include "HostJson.h"
#include "HostLog.h"
#include "HostResources.h"

#include <algorithm>
#include <sstream>

namespace {

// The class Create registers and NewChild passes to each child's Create.
const wchar_t kChildClass[] = L"HostMdiChild";

// A child: answers the icon query with the icon it was given, if any (from
// its creation on: the bars ask as soon as it is active).
class HostMdiChild : public CMDIChildWnd {
public:
    // Not owned here: it is HostMdi's icon or null, and null is what the query then returns.
    HICON m_hIcon = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // The icon handle goes back as the message's result, 0 for a child given none; every other
        // message takes MFC's usual route.
        if (message == WM_CMDBARS_GETMDICHILDICON) {
            *pResult = reinterpret_cast<LRESULT>(m_hIcon);
            return TRUE;
        }
        return CMDIChildWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

// Builds a 16 by 16 icon of one solid colour: an AND mask of zeros lets each pixel of the 32-bit
// colour bitmap show.
HICON MakeRedIcon()
{
    BYTE andMask[16 * 16 / 8] = {};
    DWORD colour[16 * 16];
    for (DWORD& pixel : colour)
        pixel = 0xFFFF0000;   // opaque red, as ARGB
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = ::CreateBitmap(16, 16, 1, 1, andMask);
    info.hbmColor = ::CreateBitmap(16, 16, 1, 32, colour);
    // CreateIconIndirect copies both bitmaps into the icon, so they are deleted right after; a
    // failed call returns a null icon.
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return hIcon;
}

} // namespace

// The icon and the two menus are owned here, not by the children that hold their handles.
HostMdi::~HostMdi()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    if (m_hChildMenu)
        ::DestroyMenu(m_hChildMenu);
    if (m_hFormMenu)
        ::DestroyMenu(m_hFormMenu);
}

// Returns false when the client is null or either menu fails to load; a failed icon does not fail
// it, and the children asked for an icon then answer null.
bool HostMdi::Create(HWND hClient)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefMDIChildProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kChildClass;   // no icon: a child that answers nothing shows the system's
    ::RegisterClassW(&wc);
    m_hIcon = MakeRedIcon();
    m_hChildMenu = ::LoadMenuW(wc.hInstance, MAKEINTRESOURCEW(IDR_HOST_CHILDMENU));
    m_hFormMenu = ::LoadMenuW(wc.hInstance, MAKEINTRESOURCEW(IDR_HOST_MDIMENU));
    m_hClient = hClient;
    return m_hClient && m_hChildMenu && m_hFormMenu;
}

void HostMdi::LogPress(const MSG& msg) const
{
    // Only left presses and double clicks count, and only on the client itself or a window
    // anywhere inside it (IsChild covers descendants); a double click is logged under
    // WM_LBUTTONDOWN with double set.
    if ((msg.message != WM_LBUTTONDOWN && msg.message != WM_LBUTTONDBLCLK) || !m_hClient
        || (msg.hwnd != m_hClient && !::IsChild(m_hClient, msg.hwnd)))
        return;
    HostLog::Instance().Write({{"event", "WM_LBUTTONDOWN"}, {"double", msg.message == WM_LBUTTONDBLCLK},
                               {"window", msg.hwnd == m_hClient ? "client" : "child"}});
}

HWND HostMdi::NewChild(const std::wstring& title, const std::string& options)
{
    bool bMax = false, bNoMin = false, bIcon = false, bHidden = false, bMenu = false;
    std::istringstream words(options);
    // Options are whitespace-separated words; unknown and repeated words change nothing, so "max
    // icon icon bogus" gives a visible, maximized child that answers the icon query.
    for (std::string word; words >> word;) {
        bMax |= word == "max";
        bNoMin |= word == "nomin";
        bIcon |= word == "icon";
        bHidden |= word == "hidden";
        bMenu |= word == "menu";
    }
    // Every child has a caption, system menu, sizing border and maximize box; only "nomin" drops
    // the minimize box.
    DWORD dwStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | (bNoMin ? 0 : WS_MINIMIZEBOX);
    if (!bHidden)
        dwStyle |= WS_VISIBLE;
    if (bMax)
        dwStyle |= WS_MAXIMIZE;
    // The frame is the client's parent and must be a CMDIFrameWnd in MFC's permanent map, or
    // DYNAMIC_DOWNCAST yields null.
    auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, CWnd::FromHandlePermanent(::GetParent(m_hClient)));
    auto* pChild = new HostMdiChild;
    if (bIcon)
        pChild->m_hIcon = m_hIcon;
    // Like a document's frame, each child shows a menu of its kind: the
    // child menu, or the MDI form's own.
    pChild->m_nIDHelp = bMenu ? IDR_HOST_CHILDMENU : IDR_HOST_MDIMENU;
    // The handle is shared: children given the same option all point at HostMdi's one menu.
    pChild->m_hMenuShared = bMenu ? m_hChildMenu : m_hFormMenu;
    // A child that fails to be made has deleted itself.
    if (!pChild->Create(kChildClass, title.c_str(), dwStyle, CRect(CW_USEDEFAULT, 0, 220, 140), pFrame))
        return nullptr;
    return pChild->GetSafeHwnd();
}

void HostMdi::CloseAll()
{
    // Each WM_MDIDESTROY removes the child on top, so asking again for the first child walks
    // through them until the client has none.
    while (HWND hChild = ::GetWindow(m_hClient, GW_CHILD))
        ::SendMessageW(m_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
}

nlohmann::json HostMdi::Json(const CXTPTabClientWnd* pTabClient) const
{
    nlohmann::json children = nlohmann::json::array();
    BOOL bMaximized = FALSE;
    // The active child, matched against each entry below so at most one is marked active.
    const auto hActive =
        reinterpret_cast<HWND>(::SendMessageW(m_hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
    // GW_CHILD and GW_HWNDNEXT walk the children in z-order, which changes as children are
    // activated.
    for (HWND hChild = ::GetWindow(m_hClient, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        wchar_t title[256] = {};
        ::GetWindowTextW(hChild, title, 256);
        RECT rc{};
        ::GetWindowRect(hChild, &rc);
        children.push_back({{"id", ::GetDlgCtrlID(hChild)},
                            {"title", hostchannel::Utf8(title)},
                            {"visible", ::IsWindowVisible(hChild) != 0},
                            {"active", hChild == hActive},
                            {"maximized", ::IsZoomed(hChild) != 0},
                            {"minimized", ::IsIconic(hChild) != 0},
                            {"rect", hostjson::RectJson(rc)}});
    }
    // Sorting by the id the MDI client gave each child makes the order independent of which child
    // is on top; the ids compare as JSON numbers.
    std::sort(children.begin(), children.end(),
              [](const nlohmann::json& a, const nlohmann::json& b) { return a["id"] < b["id"]; });
    RECT rc{};
    ::GetWindowRect(m_hClient, &rc);
    nlohmann::json state = {{"client", hostjson::RectJson(rc)}, {"children", children}};
    if (pTabClient == nullptr)
        return state;
    // The groups in screen coordinates, as the driver's mouse sees them; the
    // one row of tabs without grouping is a window of its own.
    const CXTPTabClientWnd::CSingleWorkspace* pRow = pTabClient->GetSingleWorkspace();
    // Tab and group rectangles are in client coordinates of the single row's own window when there
    // is one, else of the MDI client.
    const HWND hTabs = pRow != nullptr ? pRow->GetSafeHwnd() : m_hClient;
    auto screen = [hTabs](RECT rcClient) {
        ::MapWindowPoints(hTabs, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        return hostjson::RectJson(rcClient);
    };
    nlohmann::json groups = nlohmann::json::array();
    // Each workspace is one group, its tabs listed in the group's own order.
    for (int i = 0; i < pTabClient->GetWorkspaceCount(); ++i) {
        CXTPTabClientWnd::CWorkspace* pGroup = pTabClient->GetWorkspace(i);
        nlohmann::json tabs = nlohmann::json::array();
        for (int j = 0; j < pGroup->CountItems(); ++j) {
            CXTPTabManagerItem* pItem = pGroup->ItemAtIndex(j);
            tabs.push_back({{"title", hostchannel::Utf8(std::wstring(pItem->ReadCaption().GetString()))},
                            {"selected", pItem->IsSelected() != 0},
                            {"rect", screen(pItem->GetRect())}});
        }
        const CRect& rcSplitter = pGroup->GetSplitterRect();
        groups.push_back({{"rect", screen(pGroup->GetRect())},
                          {"splitter", rcSplitter.IsRectEmpty() ? nlohmann::json() : screen(rcSplitter)},
                          {"page", screen(pGroup->GetTabClientRect())},
                          {"tabs", tabs}});
    }
    state["groups"] = groups;
    state["horizontal"] = pTabClient->IsHorizontalSplitting() != 0;
    state["grouping"] = pTabClient->IsGroupingEnabled() != 0;
    return state;
}
