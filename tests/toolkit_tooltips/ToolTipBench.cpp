// Mouse moves through the tooltip filter over a window of 100 tools (10 x 10
// cells of 40 x 20 pixels): the cursor sweeps the rows in steps of 4 pixels,
// so it enters another tool every tenth move, and the filter is handed each
// WM_MOUSEMOVE, 10,000 times, for each kind of tooltip window. A second run
// lands on another tool at every move. Prints the time of the filter calls
// alone and of the whole loop; without a display that shows the window,
// nothing is measured.
//
// Between moves the loop reads the queue's mouse messages, outside the filter's
// time, as a program's message loop would: left unread for 10,000 moves, the
// window server's events of the cursor moves pile up in the display driver's
// own queue (Wine's), which some calls then scan from end to end, and a series
// took seconds to minutes for no work of the filter's.
#include "TipHostWindow.h"

#include "BenchReport.h"
#include "WindowCapture.h"

#include <chrono>
#include <cstdio>

int main()
{
    using Clock = std::chrono::steady_clock;
    constexpr int kMoves = 10000;
    std::vector<TipHostWindow::Tool> tools;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            CString text;
            text.Format(L"Tool %d", row * 10 + column);
            const CRect rect(10 + column * 40, 10 + row * 20, 10 + column * 40 + 36, 10 + row * 20 + 18);
            tools.push_back(TipHostWindow::Tool{rect, text, {}, {}, false});
        }
    }
    // The sweep: along a row and back along the next, through the tools' middles.
    const auto sweep = [](int i) {
        const int step = i % 100;
        const int row = (i / 100) % 10;
        const int x = 12 + (row % 2 == 0 ? step * 4 : 396 - step * 4);
        return CPoint(x, 10 + row * 20 + 9);
    };
    const auto hop = [&tools](int i) { return tools[static_cast<size_t>((i * 7) % 100)].rect.CenterPoint(); };
    for (CXTPToolTipContext::ToolTipKind kind :
         {CXTPToolTipContext::kindStandard, CXTPToolTipContext::kindOwn, CXTPToolTipContext::kindRichText})
    for (bool hopping : {false, true}) {
        TipHostWindow window(CPoint(100, 100), tools);
        window.Context().SetToolTipKind(kind);
        BringToFront(window.GetSafeHwnd());
        char measure[96];
        std::snprintf(measure, sizeof(measure), "tooltip kind %d: 10,000 moves through the filter, %s", kind,
                      hopping ? "another tool each move" : "sweep");
        if (!testsupport::WindowCapture::WaitUntilShown(window.GetSafeHwnd())) {
            benchreport::NotMeasured(measure, "the display does not show the window", 200, "ms");
            continue;
        }
        Clock::duration filter{};
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kMoves; ++i) {
            const CPoint client = hopping ? hop(i) : sweep(i);
            ::SetCursorPos(100 + client.x, 100 + client.y);
            // Only mouse messages: timers stay queued, so no tip shows.
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            }
            const Clock::time_point before = Clock::now();
            window.Context().FilterToolTipMessage(&window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
            filter += Clock::now() - before;
        }
        const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        // The goal is the sweep's, a user's movement; landing on another tool at every move is kept beside it.
        if (hopping)
            benchreport::Info(measure, "%.2f ms", ms(filter));
        else
            benchreport::Figure(measure, ms(filter), "ms", 200);
        benchreport::Info("  the whole loop, cursor moves included", "%.1f ms", ms(Clock::now() - start));
    }
    // The platform's share of the sweep: a system tooltip control alone that holds the same
    // tools and finds the tool under a move itself, handed the moves that enter another tool
    // (one in ten); the filter hands it those and more.
    TipHostWindow window(CPoint(100, 100), tools);
    BringToFront(window.GetSafeHwnd());
    const HWND tip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window.GetSafeHwnd(), nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
    if (tip == nullptr || !testsupport::WindowCapture::WaitUntilShown(window.GetSafeHwnd()))
        return 0;
    for (size_t i = 0; i < tools.size(); ++i) {
        TOOLINFOW ti{};
        ti.cbSize = TTTOOLINFOW_V1_SIZE;
        ti.hwnd = window.GetSafeHwnd();
        ti.uId = i + 1;
        ti.rect = tools[i].rect;
        ti.lpszText = const_cast<wchar_t*>(tools[i].text.GetString());
        ::SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    ::SendMessageW(tip, TTM_ACTIVATE, TRUE, 0);
    Clock::duration relay{};
    for (int i = 0; i < kMoves; i += 10) {
        const CPoint client = sweep(i);
        ::SetCursorPos(100 + client.x, 100 + client.y);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        }
        MSG move{window.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y), static_cast<DWORD>(::GetMessageTime()),
                 {100 + client.x, 100 + client.y}};
        const Clock::time_point before = Clock::now();
        ::SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
        relay += Clock::now() - before;
    }
    ::DestroyWindow(tip);
    benchreport::Info("floor: the sweep's 1,000 moves onto another tool relayed to a system tooltip control alone", "%.2f ms",
                      std::chrono::duration<double, std::milli>(relay).count());
    return 0;
}
