#pragma once
// The host's state as the driver reads it: the screen's DPI and the work area,
// whether the host is in front, the frame and the part of its client area the
// dock bars leave, the dock bars, the toolbars with their place (dock bar, row,
// floating, visible, window rectangle), tracking, selection and controls
// (rectangles in screen coordinates), the bars the thread's mouse tracker
// tracks, the clients of its keyboard tracker, the tooltip, the other visible
// windows of the host and the log.
#include <nlohmann/json.hpp>

class HostFrame;

class HostState {
public:
    explicit HostState(HostFrame& frame) : m_frame(frame) {}
    nlohmann::json Json() const;

private:
    HostFrame& m_frame;
};
