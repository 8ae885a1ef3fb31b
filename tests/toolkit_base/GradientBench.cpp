// Times a 1280 x 960 two-colour gradient fill into a 24-bit memory DC, through
// msimg32's GradientFill and in bands, both directions; prints the median of
// many runs in milliseconds. A fill that did not reach the far corner gives no figure.
#include <windows.h>

#include <cstdlib>
#include <cstdio>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTGradientFiller.h"
#include "MemoryCanvas.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 960;

void MedianFill(const char* measure, const CXTGradientFiller& filler, CDC& dc, BOOL bHorizontal, int runs, double goal)
{
    const CRect rect(0, 0, kWidth, kHeight);
    const double median = testsupport::MedianMilliseconds(runs, [&](int i) {
        filler.FillGradient(&dc, rect, RGB(255, 255, 255), RGB(i % 200, 60, 0), bHorizontal);
        ::GdiFlush();
    });
    // A fill that drew nothing would time well: the far corner must hold the end colour.
    const COLORREF corner = dc.GetPixel(kWidth - 1, kHeight - 1);
    if (std::abs(GetRValue(corner) - (runs - 1) % 200) > 2 || std::abs(GetGValue(corner) - 60) > 2)
        benchreport::NotMeasured(measure, "the fill did not reach the far corner", goal, "ms");
    else
        benchreport::Figure(measure, median, "ms", goal);
}

} // namespace

int main()
{
    MemoryCanvas canvas(kWidth, kHeight);
    CDC& dc = canvas.dc();
    const CXTGradientFiller banded(nullptr);
    const int runs = 101;
    MedianFill("gradient 1280x960, GradientFill, horizontal", CXTGradientFiller::Instance(), dc, TRUE, runs, 5);
    MedianFill("gradient 1280x960, GradientFill, vertical", CXTGradientFiller::Instance(), dc, FALSE, runs, 5);
    MedianFill("gradient 1280x960, banded, horizontal", banded, dc, TRUE, runs, 20);
    MedianFill("gradient 1280x960, banded, vertical", banded, dc, FALSE, runs, 20);
    return 0;
}
