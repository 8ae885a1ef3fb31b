/*
 * Turns a per-pixel function into test pictures and drives the modeless editor: a top-down 32-bit
 * DIB gets every pixel, an icon masks out the pixels whose RGB is 0xFFFEFF, the dialog resizes its
 * canvas before the base initialisation fits it to whole cells, and a picture pixel maps to a
 * screen point.
 */
#include "ImageEditorFixture.h"

#include "AlphaBitmaps.h"
#include "WindowCapture.h"

namespace imageeditor_test {

HBITMAP MakeBitmap(int cx, int cy, DWORD (*pixel)(int x, int y))
{
    DWORD* pPixels = nullptr;
    // The negative height makes the DIB top-down, so row y starts at pPixels[y * cx], as the loop
    // below writes.
    HBITMAP hBitmap = AlphaBitmaps::CreateDib32(nullptr, cx, -cy, &pPixels);
    if (hBitmap == nullptr)
        return nullptr;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pPixels[y * cx + x] = pixel(x, y);
    return hBitmap;
}

HICON MakeIcon(int cx, int cy, DWORD (*pixel)(int x, int y))
{
    HBITMAP hColor = MakeBitmap(cx, cy, pixel);
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    // Masked pixels: set bits in the mask, black in the colour.
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // The mask starts all black, which is opaque. Each 0xFFFEFF pixel turns white in the mask and
    // black in the colour bitmap.
    HGDIOBJ hOld = ::SelectObject(hDC, hMask);
    ::PatBlt(hDC, 0, 0, cx, cy, BLACKNESS);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if ((pixel(x, y) & 0xFFFFFF) == 0xFFFEFF)
                ::SetPixel(hDC, x, y, RGB(255, 255, 255));
    ::SelectObject(hDC, hColor);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            if ((pixel(x, y) & 0xFFFFFF) == 0xFFFEFF)
                ::SetPixel(hDC, x, y, RGB(0, 0, 0));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ICONINFO ii{TRUE, 0, 0, hMask, hColor};
    HICON hIcon = ::CreateIconIndirect(&ii);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

BOOL TestEditor::OnInitDialog()
{
    // The canvas is resized before the base OnInitDialog, which fits it to whole cells.
    if (m_sizeCanvas.cx > 0)
        GetDlgItem(IDC_CANVAS)->SetWindowPos(nullptr, 0, 0, m_sizeCanvas.cx, m_sizeCanvas.cy,
                                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CXTPImageEditorDialog::OnInitDialog();
}

BOOL TestEditor::Open()
{
    if (!Create(static_cast<UINT>(IDD), m_pParentWnd))
        return FALSE;
    SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(SW_SHOW);
    ::SetForegroundWindow(m_hWnd);
    return testsupport::WindowCapture::WaitUntilShown(m_hWnd);
}

CPoint CellOnScreen(CXTPImageEditorCanvas& canvas, int x, int y)
{
    const CSize cell = canvas.GetCellSize();
    // This is the cell's centre in client coordinates. For example, with 10-pixel cells, pixel (2,
    // 3) maps to (25, 35).
    CPoint point(x * cell.cx + cell.cx / 2, y * cell.cy + cell.cy / 2);
    canvas.ClientToScreen(&point);
    return point;
}

} // namespace imageeditor_test
