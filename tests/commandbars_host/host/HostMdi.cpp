#include "HostMdi.h"

#include "CommandBarDefs.h"
#include "HostChannel.h"
#include "HostLog.h"

#include <algorithm>
#include <sstream>

namespace {

const wchar_t kChildClass[] = L"HostMdiChild";
const wchar_t kIconProperty[] = L"HostMdiIcon";
// The id of the first child, which the window list counts from.
const UINT kFirstChildId = 0xFF00;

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
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    return hIcon;
}

nlohmann::json RectJson(const RECT& rc)
{
    return nlohmann::json::array({rc.left, rc.top, rc.right, rc.bottom});
}

} // namespace

WNDPROC HostMdi::s_pfnClientProc = nullptr;

HostMdi::~HostMdi()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
}

bool HostMdi::Create(HWND hFrame)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ChildProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = ::GetSysColorBrush(COLOR_WINDOW);
    wc.lpszClassName = kChildClass;   // no icon: a child that answers nothing shows the system's
    ::RegisterClassW(&wc);
    m_hIcon = MakeRedIcon();
    CLIENTCREATESTRUCT ccs{nullptr, kFirstChildId};
    // The frame's pane: the bars' layout gives it the part of the frame they leave.
    // All child styles: a child without a minimize box keeps it that way.
    m_hClient = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"MDIClient", nullptr,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES, 0,
                                  0, 100, 100, hFrame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDW_PANE_FIRST)),
                                  wc.hInstance, &ccs);
    if (!m_hClient)
        return false;
    s_pfnClientProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClientProc)));
    return true;
}

LRESULT CALLBACK HostMdi::ClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        HostLog::Instance().Write({{"event", "WM_LBUTTONDOWN"}, {"double", message == WM_LBUTTONDBLCLK},
                                   {"window", "client"}});
    return ::CallWindowProcW(s_pfnClientProc, hWnd, message, wParam, lParam);
}

LRESULT CALLBACK HostMdi::ChildProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CMDBARS_GETMDICHILDICON)
        return reinterpret_cast<LRESULT>(::GetPropW(hWnd, kIconProperty));
    if (message == WM_NCDESTROY)
        ::RemovePropW(hWnd, kIconProperty);
    return ::DefMDIChildProcW(hWnd, message, wParam, lParam);
}

HWND HostMdi::NewChild(const std::wstring& title, const std::string& options)
{
    bool bMax = false, bNoMin = false, bIcon = false, bHidden = false;
    std::istringstream words(options);
    for (std::string word; words >> word;) {
        bMax |= word == "max";
        bNoMin |= word == "nomin";
        bIcon |= word == "icon";
        bHidden |= word == "hidden";
    }
    DWORD dwStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | (bNoMin ? 0 : WS_MINIMIZEBOX);
    if (!bHidden)
        dwStyle |= WS_VISIBLE;
    if (bMax)
        dwStyle |= WS_MAXIMIZE;
    MDICREATESTRUCTW mcs{kChildClass, title.c_str(), ::GetModuleHandleW(nullptr), CW_USEDEFAULT, CW_USEDEFAULT,
                         220, 140, dwStyle, 0};
    auto hChild = reinterpret_cast<HWND>(::SendMessageW(m_hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    if (hChild && bIcon)
        ::SetPropW(hChild, kIconProperty, m_hIcon);
    return hChild;
}

void HostMdi::CloseAll()
{
    while (HWND hChild = ::GetWindow(m_hClient, GW_CHILD))
        ::SendMessageW(m_hClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
}

nlohmann::json HostMdi::Json() const
{
    nlohmann::json children = nlohmann::json::array();
    BOOL bMaximized = FALSE;
    const auto hActive =
        reinterpret_cast<HWND>(::SendMessageW(m_hClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&bMaximized)));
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
                            {"rect", RectJson(rc)}});
    }
    std::sort(children.begin(), children.end(),
              [](const nlohmann::json& a, const nlohmann::json& b) { return a["id"] < b["id"]; });
    RECT rc{};
    ::GetWindowRect(m_hClient, &rc);
    return {{"client", RectJson(rc)}, {"children", children}};
}
