// Times drawing a 40-entry menu and a 30-button toolbar of the classic theme
// into a 24-bit memory DC, and the toolbar once more without icons; prints
// the median of many runs in milliseconds. A draw that left its canvas white
// gives no figure.
#include <windows.h>

#include <cstdio>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "PaintTestBars.h"

// Wrapping a bar of 200 controls (ControlWrapBench.cpp).
void ReportWrapTimes();

namespace {

void MedianDraw(const char* measure, PaintTestBar& bar, MemoryCanvas& canvas, int runs, double goal)
{
    const double median = testsupport::MedianMilliseconds(runs, [&](int) {
        bar.DrawCommandBar(&canvas.dc());
        ::GdiFlush();
    });
    const RECT all{0, 0, canvas.Width(), canvas.Height()};
    if (canvas.Count(all, RGB(255, 255, 255)) == canvas.Width() * canvas.Height())
        benchreport::NotMeasured(measure, "the bar drew nothing", goal, "ms");
    else
        benchreport::Figure(measure, median, "ms", goal);
}

} // namespace

int main()
{
    const int runs = 201;
    MemoryCanvas probe(10, 10);

    PaintTestBar menu(xtpBarTypePopup, xtpBarPopup);
    FillMenu(menu, 40);
    static_cast<ProbeControl*>(menu.GetAt(10))->SetSelectedState(1);
    const CSize szMenu = menu.Layout(&probe.dc(), 0);
    MemoryCanvas menuCanvas(szMenu.cx, szMenu.cy);

    PaintTestBar toolbar(xtpBarTypeNormal, xtpBarTop);
    FillToolBar(toolbar, 30);
    toolbar.GetAt(4)->SetChecked(1);
    toolbar.GetAt(9)->SetEnabled(FALSE);
    const CSize szBar = toolbar.Layout(&probe.dc(), 32767);
    MemoryCanvas toolbarCanvas(szBar.cx, szBar.cy);

    // The same buttons without icons: what the theme costs apart from the image manager's icon drawing.
    PaintTestBar plain(xtpBarTypeNormal, xtpBarTop);
    for (int i = 0; i < 30; ++i)
        plain.AddControl(xtpControlButton, 0, L"", i > 0 && i % 5 == 0);
    const CSize szPlain = plain.Layout(&probe.dc(), 32767);
    MemoryCanvas plainCanvas(szPlain.cx, szPlain.cy);

    MedianDraw("classic theme: menu of 40 entries drawn, median", menu, menuCanvas, runs, 5);
    MedianDraw("classic theme: toolbar of 30 buttons drawn, median", toolbar, toolbarCanvas, runs, 5);
    MedianDraw("classic theme: toolbar of 30 buttons without icons, median", plain, plainCanvas, runs, 5);
    ReportWrapTimes();
    return 0;
}
