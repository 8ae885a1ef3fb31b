// Benchmark, run on demand: the test host's frame made in process, its bars
// drawn in theme 2 (the classic look and the blue scheme) into memory DCs as
// each bar paints itself: the four dock bars' backgrounds, then every shown
// toolbar and the menu bar. Prints the median of many runs of the whole set
// against the goal, after checking that the frame shows and that every bar's
// drawing changed its pixels.
//   host_bars_bench [runs]   (default 101)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPColorManager.h"
#include "CXTPCommandBars.h"
#include "CXTPDockBar.h"
#include "CXTPPaintManager.h"
#include "CXTPToolBar.h"
#include "HostFrame.h"
#include "MessagePump.h"
#include "WindowCapture.h"

// The application object the bars fall back to for the main window.
CWinApp theApp(L"HostBarsBench");

namespace {

constexpr double kGoalMs = 10.0;

// A window's client area as a 24-bit memory DC, white until drawn on.
class Canvas {
public:
    explicit Canvas(CWnd* pWnd) : m_pWnd(pWnd)
    {
        pWnd->GetClientRect(&m_rc);
        m_dc.CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = std::max<int>(1, m_rc.Width());
        info.bmiHeader.biHeight = -std::max<int>(1, m_rc.Height());
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        void* pBits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &pBits, nullptr, 0));
        m_pBits = static_cast<const BYTE*>(pBits);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        Clear();
    }
    ~Canvas() { m_dc.SelectObject(m_pOld); }

    void Clear() { m_dc.FillSolidRect(&m_rc, RGB(255, 255, 255)); }
    // Pixels that are no longer white.
    long Changed() const
    {
        ::GdiFlush();
        const int nStride = (m_rc.Width() * 3 + 3) & ~3;
        long nChanged = 0;
        for (int y = 0; y < m_rc.Height(); ++y)
            for (int x = 0; x < m_rc.Width() * 3; ++x)
                nChanged += m_pBits[y * nStride + x] != 0xFF;
        return nChanged;
    }
    CDC& dc() { return m_dc; }
    CWnd* Window() const { return m_pWnd; }

private:
    CWnd* m_pWnd;
    CRect m_rc;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    const BYTE* m_pBits = nullptr;
};

void Row(const std::string& measure, double ms)
{
    benchreport::Figure(measure.c_str(), ms, "ms", kGoalMs);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 101;
    auto* pFrame = new HostFrame(false, false, true, false);
    if (!pFrame->CreateHost()) {
        benchreport::NotMeasured("theme 2: the host's bars drawn", "the host's frame could not be made", kGoalMs, "ms");
        return 1;
    }
    theApp.m_pMainWnd = pFrame;
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    testsupport::PumpMessages();
    if (!testsupport::WindowCapture::WaitUntilShown(pFrame->GetSafeHwnd())) {
        benchreport::NotMeasured("theme 2: the host's bars drawn", "the display does not show the frame", kGoalMs, "ms");
        return 1;
    }
    CXTPCommandBars* pCommandBars = pFrame->GetCommandBars();

    const struct {
        ColorSchemeKind scheme;
        const char* name;
    } looks[] = {{xtpColorSchemeNone, "classic"}, {xtpColorSchemeBlue, "blue"}};
    int nStatus = 0;
    for (const auto& look : looks) {
        GetColorManager()->SetTheme(look.scheme);
        pCommandBars->SetPaintManager(CXTPPaintManager::CreateTheme(2));
        for (CXTPToolBar* pBar : pFrame->Bars())
            pBar->DelayLayout();
        pFrame->RecalcLayout();
        testsupport::PumpMessages();
        CXTPPaintManager* pPaintManager = pCommandBars->GetPaintManager();

        std::vector<Canvas*> docks, bars;
        for (int nPosition = xtpBarTop; nPosition <= xtpBarRight; ++nPosition)
            if (CXTPDockBar* pDockBar = pCommandBars->GetDockBar(nPosition))
                docks.push_back(new Canvas(pDockBar));
        for (CXTPToolBar* pBar : pFrame->Bars())
            if (pBar->IsVisible() && pBar->GetSafeHwnd() != nullptr)
                bars.push_back(new Canvas(pBar));
        auto drawAll = [&] {
            for (Canvas* pCanvas : docks)
                pPaintManager->FillDockBar(&pCanvas->dc(), pCanvas->Window());
            for (Canvas* pCanvas : bars)
                static_cast<CXTPToolBar*>(pCanvas->Window())->DrawCommandBar(&pCanvas->dc());
            ::GdiFlush();
        };

        // Every bar must have drawn something before a time means anything.
        drawAll();
        bool bDrawn = !bars.empty();
        for (Canvas* pCanvas : bars)
            bDrawn = bDrawn && pCanvas->Changed() > 0;
        if (!bDrawn) {
            const std::string measure = std::string("theme 2, ") + look.name + ": the host's bars drawn";
            benchreport::NotMeasured(measure.c_str(), "a bar's drawing changed no pixel", kGoalMs, "ms");
            nStatus = 1;
        } else {
            const double ms = testsupport::MedianMilliseconds(runs, [&](int) { drawAll(); });
            Row("theme 2, " + std::string(look.name) + ": " + std::to_string(docks.size()) + " dock bars and "
                    + std::to_string(bars.size()) + " bars drawn",
                ms);
        }
        for (Canvas* pCanvas : docks)
            delete pCanvas;
        for (Canvas* pCanvas : bars)
            delete pCanvas;
    }
    GetColorManager()->SetTheme(xtpColorSchemeSystem);
    pFrame->DestroyWindow();
    testsupport::PumpMessages();
    return nStatus;
}
