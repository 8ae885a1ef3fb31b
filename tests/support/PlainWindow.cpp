/*
 * Creates, repaints and times the plain static window. The constructor makes the child, raises it
 * above its siblings without activating it, and paints it once; RepaintsMilliseconds times count
 * whole-window repaints with the performance counter.
 */
#include "PlainWindow.h"

#include "BenchTimer.h"

namespace testsupport {

PlainWindow::PlainWindow(HWND parent, const RECT& rect, bool visible)
    : m_hWnd(::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | (visible ? WS_VISIBLE : 0), rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr))
{
    // A failed creation leaves the handle null, which the destructor checks before destroying.
    if (m_hWnd == nullptr)
        return;
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::UpdateWindow(m_hWnd);
}

PlainWindow::~PlainWindow()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

// GdiFlush sends any batched drawing before returning, so the timed repaints include it.
void PlainWindow::Repaint(const RECT* rect) const
{
    ::RedrawWindow(m_hWnd, rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::GdiFlush();
}

double PlainWindow::RepaintsMilliseconds(int count) const
{
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    for (int i = 0; i < count; ++i)
        Repaint();
    ::QueryPerformanceCounter(&end);
    return ElapsedMilliseconds(start, end);
}

} // namespace testsupport
