#pragma once
// The Button Editor opened modeless on the test display, with what the tests
// and the benchmark need to reach into it: pictures made of known pixels and
// the screen points of the canvas's cells.
#include <memory>

#include "CXTPImageEditorDialog.h"
#include "ToolkitTestHost.h"

namespace imageeditor_test {

// A cx x cy 32-bit bitmap, every pixel from pixel(x, y) as 0xAARRGGBB; the
// caller deletes it.
HBITMAP MakeBitmap(int cx, int cy, DWORD (*pixel)(int x, int y));
// An icon of the bitmap's colours with the transparent colour masked out.
HICON MakeIcon(int cx, int cy, DWORD (*pixel)(int x, int y));

// The editor, with a canvas window of the given size when one is asked for
// (before the canvas is fitted to whole cells).
class TestEditor : public CXTPImageEditorDialog
{
public:
    explicit TestEditor(CWnd* pParent, CSize sizeCanvas = CSize(0, 0))
        : CXTPImageEditorDialog(pParent), m_sizeCanvas(sizeCanvas) {}
    BOOL OnInitDialog() override;
    // Shows the modeless editor and waits until the screen shows it.
    BOOL Open();

private:
    CSize m_sizeCanvas;
};

struct EditorHost {
    ToolkitTestWindow owner{0, WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10)};
};

// The screen point at the middle of the picture pixel's cell.
CPoint CellOnScreen(CXTPImageEditorCanvas& canvas, int x, int y);

} // namespace imageeditor_test
