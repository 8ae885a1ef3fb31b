#pragma once
// The MDI form of the host: an MDI client in the part of the frame the dock
// bars leave, and its children, made, shown and hidden as the driver asks. A
// child asked to answers the command bars' icon query with an icon of its
// own (solid red); the others answer no icon query at all. A press of the
// mouse on the client is logged as one on the frame would be.
#include <windows.h>

#include <nlohmann/json.hpp>

#include <string>

class HostMdi {
public:
    HostMdi() = default;
    ~HostMdi();
    HostMdi(const HostMdi&) = delete;
    HostMdi& operator=(const HostMdi&) = delete;

    // The client window of hFrame, with the frame's pane id.
    bool Create(HWND hFrame);
    HWND Client() const { return m_hClient; }

    // A new child titled title; options (words): "max" maximized, "nomin"
    // without a minimize box, "icon" answering the icon query, "hidden".
    HWND NewChild(const std::wstring& title, const std::string& options);
    void CloseAll();
    // The children in the client's order: id, title, visible, active,
    // maximized, minimized, window rectangle.
    nlohmann::json Json() const;

private:
    static LRESULT CALLBACK ChildProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The client's own procedure, after the press of the mouse is logged.
    static LRESULT CALLBACK ClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static WNDPROC s_pfnClientProc;

    HWND m_hClient = nullptr;
    HICON m_hIcon = nullptr;   // the icon of the children that answer
};
