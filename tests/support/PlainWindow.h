#pragma once
// The window system's share of what a benchmark measures: a plain window (a static control,
// which the system paints itself) at the place of the window measured, on top of it. Timed as
// the measured window is, it is the floor the platform sets under that figure.
#include <windows.h>

namespace testsupport {

class PlainWindow {
public:
    // A child of parent at rect (parent's client coordinates), shown and painted once.
    PlainWindow(HWND parent, const RECT& rect, bool visible = true);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    // Invalidated (rect, or the whole window) and painted now, as the benchmarks repaint
    // their windows (no separate erase: the control fills its background as it paints).
    void Repaint(const RECT* rect = nullptr) const;
    // The time of count repaints of the whole window, in milliseconds.
    double RepaintsMilliseconds(int count) const;

private:
    HWND m_hWnd;
};

} // namespace testsupport
