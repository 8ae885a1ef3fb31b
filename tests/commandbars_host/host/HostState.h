#pragma once
// The host's state as the driver reads it: the screen's DPI, the clock of the
// log and the work area, whether the host is in front and the window in front
// (class, text and rectangle), the frame and the part of its client area the
// dock bars leave, the dock bars, every toolbar (the menu bar and bars torn
// off menus too) with its place (dock bar, row, floating, visible, window
// rectangle, the window just above a floating one), tracking, selection and
// controls (rectangles in screen coordinates), the open popups with their
// controls, selection, expansion and scrolling, the bars the thread's mouse
// tracker tracks, the clients of its keyboard tracker, the focused window's
// class and text, the tooltip, the host's other windows (a message box with
// its buttons), the button that opens the frame's modal windows, the MDI
// form's children, the OLE form's object and the log.
#include <nlohmann/json.hpp>

class HostFrame;

class HostState {
public:
    explicit HostState(HostFrame& frame) : m_frame(frame) {}
    nlohmann::json Json() const;

private:
    HostFrame& m_frame;
};
