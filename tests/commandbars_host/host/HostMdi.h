#pragma once
// The MDI form of the host: the frame's MDI client, in the part of the frame
// the dock bars leave, and its children, made, shown and hidden as the driver
// asks. A child asked to answers the command bars' icon query with an icon of
// its own (solid red); the others answer no icon query at all. A child asked
// to has a menu of its own, which the frame shows while it is active. A press
// of the mouse on the client or a child is logged as one on the frame would be.
#include <windows.h>

#include <nlohmann/json.hpp>

#include <string>

class CXTPTabClientWnd;

class HostMdi {
public:
    HostMdi() = default;
    ~HostMdi();
    HostMdi(const HostMdi&) = delete;
    HostMdi& operator=(const HostMdi&) = delete;

    // Takes the frame's MDI client.
    bool Create(HWND hClient);
    HWND Client() const { return m_hClient; }

    // A new child titled title; options (words): "max" maximized, "nomin"
    // without a minimize box, "icon" answering the icon query, "hidden",
    // "menu" with the child menu.
    HWND NewChild(const std::wstring& title, const std::string& options);
    void CloseAll();
    // Logs a press of the mouse on the client or one of its children.
    void LogPress(const MSG& msg) const;
    // The children in the client's order: id, title, visible, active,
    // maximized, minimized, window rectangle; with a tab client its groups
    // (rectangle, splitter, tab titles and rectangles, the selected one; the
    // one row of tabs as the only group without grouping), whether they are
    // stacked ("horizontal") and whether grouping is on ("grouping").
    nlohmann::json Json(const CXTPTabClientWnd* pTabClient) const;

private:

    HWND m_hClient = nullptr;
    HICON m_hIcon = nullptr;   // the icon of the children that answer
    HMENU m_hChildMenu = nullptr;   // the menu the children with a menu share
    HMENU m_hFormMenu = nullptr;    // the MDI form's menu, which the others show
};
