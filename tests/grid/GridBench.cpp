// grid_bench: times the grid's heavy paths in a real window (run under Wine with
// an X display): filling rows the way the calendar panel does, a full repaint,
// line scrolls in a virtual grid of a million rows, and select-all plus copy.
// Each part first checks that the display shows its window and that the grid
// painted its own colour there; where not, it prints why instead of a figure.
#include "CGridCtrl.h"

#include "BenchReport.h"
#include "PlainWindow.h"
#include "WindowCapture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Average over 'times' runs.
double AverageMs(int times, const std::function<void()>& work)
{
    return Milliseconds([&] {
               for (int i = 0; i < times; ++i)
                   work();
           }) /
           times;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

class Host {
public:
    Host(int width, int height)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"GridBenchHost";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, L"GridBenchHost", L"grid bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        m_rect = CRect(0, 0, width, height);
    }
    ~Host() { ::DestroyWindow(m_hWnd); }
    // The grid shows on the screen with a colour it paints somewhere in its
    // window (CLR_INVALID: its cells' text): repaints timed afterwards are
    // repaints a user would see.
    bool ShowsGrid(CGridCtrl& grid, COLORREF painted) const
    {
        if (!testsupport::WindowCapture::WaitUntilShown(grid.GetSafeHwnd()))
            return false;
        const auto capture = testsupport::WindowCapture::FromWindow(grid.GetSafeHwnd(), true);
        if (painted == CLR_INVALID)
            return capture.HasTextLikePixels(capture.Bounds(), 200);
        return capture.CountColor(capture.Bounds(), painted, 2) > 0;
    }
    bool Create(CGridCtrl& grid) { return grid.CreateGrid(m_rect, CWnd::FromHandle(m_hWnd), 100, WS_CHILD | WS_VISIBLE); }

private:
    HWND m_hWnd;
    CRect m_rect;
};

// The calendar panel's calls for one calendar entry (five entries to a pair of rows).
class PanelFiller {
public:
    explicit PanelFiller(CGridCtrl& grid) : m_grid(grid)
    {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        m_font = metrics.lfMessageFont;
        grid.SetEditable(FALSE);
        grid.ChangeColumnTotal(5);
        grid.ChangeFixedRowTotal(0);
        grid.ChangeFixedColumnTotal(0);
        grid.ChangeRowTotal(2);
        for (int c = 0; c < 5; ++c) {
            Write(0, c, L"", -1);
            grid.ChangeColumnWidth(c, 130);
            grid.ChangeRowHeight(0, 20);
            grid.ChangeCellBackColour(0, c, 0);
            grid.ChangeCellTextColour(0, c, 0xFFFFFF);
        }
        grid.SetGridBackColour(0xE6FFFF);
    }

    void AddEntry(LPCTSTR text, LPCTSTR subject)
    {
        const int rows = m_grid.RowCount();
        int title = rows - 2;
        int column = m_counter;
        if (m_counter == 5) {
            m_grid.ChangeRowTotal(rows + 1);
            for (int c = 0; c < 5; ++c)
                Write(rows, c, L"", -1);
            m_grid.ChangeRowHeight(rows, 20);
            for (int c = 0; c < 5; ++c)
                m_grid.ChangeCellBackColour(rows, c, 0);
            for (int c = 0; c < 5; ++c)
                m_grid.ChangeCellTextColour(rows, c, 0xFFFFFF);
            m_grid.ChangeRowTotal(rows + 2);
            title = rows;
            column = 0;
        }
        Write(title + 1, column, text, -1);
        m_grid.ChangeCellText(title, column, subject);
        m_grid.ChangeCellImage(title, column, 3);
        for (int c = 0; c < 5; ++c)
            m_grid.ChangeCellBackColour(title + 1, c, 0xE1FFFF);
        m_grid.ChangeRowHeight(title + 1, 150);
        // RepaintAll, not a raw Invalidate: under Wine every invalidation is a
        // round trip of about 40 us, which the grid makes once per paint.
        m_grid.RepaintAll();
        m_counter = column + 1;
    }

private:
    void Write(int row, int col, LPCTSTR text, int image)
    {
        GridCellRecord record;
        record.row = row;
        record.col = col;
        record.mask = image >= 0 ? (GVIF_TEXT | GVIF_IMAGE | GVIF_FORMAT) : (GVIF_TEXT | GVIF_FORMAT);
        record.nFormat = DT_WORDBREAK;
        record.iImage = image;
        record.strText = text;
        m_grid.ApplyCellRecord(&record);
        m_grid.ChangeCellFont(row, col, &m_font);
    }

    CGridCtrl& m_grid;
    LOGFONTW m_font{};
    int m_counter = 0;
};

BOOL CALLBACK VirtualText(GridCellRequest* request, LPARAM)
{
    request->item.strText.Format(L"%d:%d", request->item.row, request->item.col);
    return TRUE;
}

constexpr const char* kNoDisplay = "the display does not show the grid";

} // namespace

// grid_bench [entries]: the panel fill adds 50,000 entries (20,000 rows) unless told otherwise.
int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 50000;
    // 1. 20,000 rows as the calendar panel fills them: 50,000 entries, five to a pair of rows.
    {
        Host host(1280, 960);
        CGridCtrl grid;
        host.Create(grid);
        PanelFiller panel(grid);
        const double fill = Milliseconds([&] {
            for (int i = 0; i < entries; ++i) {
                wchar_t text[96];
                wchar_t subject[32];
                swprintf(text, 96, L"Meeting %d\r\nRoom %d\r\n2026-12-%02d 09:00 - 10:00", i, i % 40, i % 28 + 1);
                swprintf(subject, 32, L"Subject %d", i);
                panel.AddEntry(text, subject);
            }
            grid.UpdateWindow();
        });
        const int expectedRows = 2 + (entries - 1) / 5 * 2;
        char measure[96];
        std::snprintf(measure, sizeof(measure), "grid: %d entries filled through the panel's calls", entries);
        Pump();
        // The fill repaints as it goes: it is the user's road only where the display
        // shows the grid, whose entries' rows are painted in the panel's pale yellow.
        const bool shown = host.ShowsGrid(grid, 0xE1FFFF);
        if (!shown)
            benchreport::NotMeasured(measure, kNoDisplay, 1000, "ms");
        else if (grid.RowCount() != expectedRows)
            benchreport::NotMeasured(measure, "rows are missing", 1000, "ms");
        else
            benchreport::Figure(measure, fill, "ms", 1000);
        if (!shown) {
            benchreport::NotMeasured("grid: full repaint 1280x960, calendar panel layout", kNoDisplay, 10, "ms");
        } else {
            const double repaint = AverageMs(20, [&] { grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
            benchreport::Figure("grid: full repaint 1280x960, calendar panel layout", repaint, "ms", 10);
        }
        grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
        grid.UpdateWindow();
        benchreport::Info("grid: shared GDI fonts after painting the bottom", "%zu", grid.SharedFontCount());
    }
    // 2. A full repaint of a plain grid: header row and column, 40 x 2000 text cells.
    {
        Host host(1280, 960);
        CGridCtrl grid(2000, 40, 1, 1);
        host.Create(grid);
        for (int r = 0; r < 2000; ++r)
            for (int c = 0; c < 40; ++c) {
                wchar_t text[32];
                swprintf(text, 32, L"cell %d.%d", r, c);
                grid.ChangeCellText(r, c, text);
                if ((r + c) % 7 == 0)
                    grid.ChangeCellBackColour(r, c, RGB(255, 240, 200));
            }
        grid.SelectBlock(3, 3, 8, 6);
        grid.MoveFocusTo(5, 5);
        Pump();
        if (!host.ShowsGrid(grid, RGB(255, 240, 200))) {
            benchreport::NotMeasured("grid: full repaint 1280x960, 40-column text grid", kNoDisplay, 10, "ms");
        } else {
            const double repaint = AverageMs(20, [&] { grid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
            benchreport::Figure("grid: full repaint 1280x960, 40-column text grid", repaint, "ms", 10);
            // The platform's share of a full repaint: a plain window of the grid's size over it.
            CRect rc;
            grid.GetClientRect(&rc);
            const testsupport::PlainWindow plain(grid.GetParent()->GetSafeHwnd(), rc);
            if (plain.Handle() != nullptr)
                benchreport::Info("  floor: a plain window of the grid's size repainted", "%.2f ms",
                                  AverageMs(20, [&] { plain.Repaint(); }));
        }
    }
    // 3. Line scrolls with repaint in a virtual grid of 1,000,000 rows.
    {
        Host host(1280, 960);
        CGridCtrl grid;
        grid.SetVirtualMode(TRUE);
        grid.SetDisplayCallback(&VirtualText, 0);
        grid.ChangeRowTotal(1000000);
        grid.ChangeColumnTotal(12);
        grid.ChangeFixedRowTotal(1);
        grid.ChangeFixedColumnTotal(1);
        host.Create(grid);
        grid.UpdateWindow();
        Pump();
        // Each series must have moved the first scrolled row by its 20 lines.
        auto lines = [&](const char* measure, UINT code) {
            const int before = grid.FirstScrolledCell().row;
            const double ms = AverageMs(20, [&] {
                grid.SendMessage(WM_VSCROLL, code, 0);
                grid.UpdateWindow();
            });
            if (std::abs(grid.FirstScrolledCell().row - before) != 20)
                benchreport::NotMeasured(measure, "the grid did not scroll", 10, "ms");
            else
                benchreport::Figure(measure, ms, "ms", 10);
        };
        if (!host.ShowsGrid(grid, CLR_INVALID)) {
            benchreport::NotMeasured("grid: line scrolls + repaint, 1,000,000 virtual rows", kNoDisplay, 10, "ms");
        } else {
            lines("grid: line scroll + repaint, 1,000,000 virtual rows, top", SB_LINEDOWN);
            grid.MoveScrollOffset(SB_VERT, grid.ScrollOffset(SB_VERT) + 10000000);
            grid.Invalidate();
            grid.UpdateWindow();
            benchreport::Info("grid: middle row", "%d", grid.FirstScrolledCell().row);
            lines("grid: line scroll + repaint, 1,000,000 virtual rows, middle", SB_LINEDOWN);
            grid.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
            grid.UpdateWindow();
            benchreport::Info("grid: bottom row", "%d", grid.FirstScrolledCell().row);
            lines("grid: line scroll + repaint, 1,000,000 virtual rows, bottom", SB_LINEUP);
            // The platform's share of a line scroll: a plain window over the grid, of its size,
            // scrolled by a row and its uncovered strip painted by the system (a static control).
            CRect rc;
            grid.GetClientRect(&rc);
            const testsupport::PlainWindow plain(grid.GetParent()->GetSafeHwnd(), CRect(0, 0, rc.Width(), rc.Height()));
            if (plain.Handle() != nullptr) {
                const int row = grid.RowHeight(1);
                const double ms = AverageMs(20, [&] {
                    ::ScrollWindowEx(plain.Handle(), 0, -row, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
                    ::UpdateWindow(plain.Handle());
                });
                benchreport::Info("  floor: a plain window of the grid's size scrolled by a row and painted", "%.2f ms", ms);
            }
        }
    }
    // 4. Select all of 100,000 cells and copy them.
    {
        Host host(1280, 960);
        CGridCtrl grid(10001, 11, 1, 1);
        host.Create(grid);
        for (int r = 1; r < 10001; ++r)
            for (int c = 1; c < 11; ++c) {
                wchar_t text[32];
                swprintf(text, 32, L"value %d-%d", r, c);
                grid.ChangeCellText(r, c, text);
            }
        Pump();
        // Emptied first, so text left there before cannot pass for the copy.
        if (::OpenClipboard(nullptr)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        const double copy = Milliseconds([&] {
            grid.OnEditSelectAll();
            grid.OnEditCopy();
        });
        const bool copied = grid.SelectedCount() >= 100000 && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
        if (!copied)
            benchreport::NotMeasured("grid: select all of 100,000 cells and copy them", "nothing was copied", 1000, "ms");
        else
            benchreport::Figure("grid: select all of 100,000 cells and copy them", copy, "ms", 1000);
    }
    return 0;
}
