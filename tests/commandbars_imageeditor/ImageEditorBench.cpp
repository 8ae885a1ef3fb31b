// The Button Editor's canvas with a 32 x 32 picture: the median time of a
// repaint of the whole canvas (goal under 10 ms) and of a fill that covers the
// whole picture (goal under 5 ms). Run on demand under Wine and Xvfb; without
// a display that shows the canvas, or a fill that changed the pixels, nothing
// is measured.
#include "BenchReport.h"
#include "BenchTimer.h"
#include "ImageEditorFixture.h"
#include "MessagePump.h"
#include "WindowCapture.h"

using namespace imageeditor_test;

int main()
{
    constexpr int kRuns = 50;
    const char* kRepaint = "button editor: repaint of the canvas, 32 x 32 picture";
    const char* kFill = "button editor: fill of the whole 32 x 32 picture";
    EditorHost host;
    TestEditor editor(&host.owner);
    CXTPImageManagerIconHandle image;
    // A red left half on a transparent right half.
    image.SetIcon(MakeIcon(32, 32, [](int x, int) -> DWORD { return x < 16 ? 0xFF0000u : 0xFFFEFFu; }));
    editor.SetPicture(image);
    int failures = 0;
    if (!editor.Open()) {
        benchreport::NotMeasured(kRepaint, "the editor did not show", 10, "ms");
        benchreport::NotMeasured(kFill, "the editor did not show", 5, "ms");
        return 1;
    }
    CXTPImageEditorCanvas& canvas = editor.GetCanvas();
    CRect rcCanvas;
    canvas.GetWindowRect(&rcCanvas);
    const auto shot = testsupport::WindowCapture::FromScreen(rcCanvas, canvas.GetSafeHwnd());
    const CSize cell = canvas.GetCellSize();
    const bool bShows = !shot.IsEmpty() && shot.At(cell.cx / 2 + 1, cell.cy / 2 + 1) == RGB(255, 0, 0) &&
                        shot.At(rcCanvas.Width() - cell.cx, cell.cy / 2 + 1) != RGB(255, 0, 0);
    if (!bShows) {
        benchreport::NotMeasured(kRepaint, "the display does not show the canvas", 10, "ms");
        ++failures;
    } else {
        canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const double ms = testsupport::MedianMilliseconds(kRuns, [&](int) {
            canvas.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            ::GdiFlush();
        });
        benchreport::Info("  canvas size", "%d x %d pixels, cells of %d", rcCanvas.Width(), rcCanvas.Height(),
                          static_cast<int>(cell.cx));
        if (!benchreport::Figure(kRepaint, ms, "ms", 10))
            ++failures;
    }

    // Each run starts from an all-transparent picture and fills it with black
    // (the selected colour) from one corner.
    bool bFilled = true;
    canvas.Clear();
    const double msFill = testsupport::MedianMilliseconds(
        kRuns, [&](int) { canvas.FillAt(CPoint(31, 31)); },
        [&] {
            ::GdiFlush();
            const CXTPImageEditorBitmap* pPicture = canvas.GetPicture();
            bFilled = bFilled && pPicture != nullptr && pPicture->ColorAt(0, 0) == RGB(0, 0, 0) &&
                      pPicture->ColorAt(31, 31) == RGB(0, 0, 0) && pPicture->ColorAt(16, 0) == RGB(0, 0, 0);
            canvas.Clear();
        });
    if (!bFilled) {
        benchreport::NotMeasured(kFill, "the fill did not change every pixel", 5, "ms");
        ++failures;
    } else if (!benchreport::Figure(kFill, msFill, "ms", 5)) {
        ++failures;
    }
    editor.DestroyWindow();
    return failures == 0 ? 0 : 1;
}
