#include "IconBlitParts.h"

#include <vector>

#include "AlphaBitmaps.h"

namespace
{
bool HasAlphaChannel(const std::vector<BYTE>& bits)
{
    for (size_t i = 3; i < bits.size(); i += 4)
        if (bits[i] != 0)
            return true;
    return false;
}

// The colour image as a DIB section of its bits. The icon's own colour image
// is a device bitmap, and under Wine selecting one into a DC costs a hundred
// times the blit it serves; a DIB section selects at once.
HBITMAP ColourDibOf(HBITMAP hColor, const BITMAP& bm)
{
    std::vector<BYTE> header, bits;
    if (!AlphaBitmaps::CaptureBitmapBits(hColor, header, bits))
        return nullptr;
    // A 32-bit image with alpha is blended by the system's drawing.
    if (bm.bmBitsPixel == 32 && HasAlphaChannel(bits))
        return nullptr;
    return AlphaBitmaps::CreateDib(header.data(), bits.data(), bits.size());
}
} // namespace

std::unique_ptr<IconBlitParts> IconBlitParts::Capture(HICON hIcon)
{
    ICONINFO info{};
    if (!hIcon || !GetIconInfo(hIcon, &info))
        return nullptr;
    BITMAP bmColor{}, bmMask{};
    HBITMAP hColorDib = nullptr;
    if (info.hbmColor && info.hbmMask && GetObjectW(info.hbmColor, sizeof(bmColor), &bmColor) &&
        GetObjectW(info.hbmMask, sizeof(bmMask), &bmMask) && bmColor.bmWidth == bmMask.bmWidth &&
        bmColor.bmHeight == bmMask.bmHeight)
        hColorDib = ColourDibOf(info.hbmColor, bmColor);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (!hColorDib)
    {
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        return nullptr;
    }
    return std::unique_ptr<IconBlitParts>(
        new IconBlitParts(info.hbmMask, hColorDib, CSize(bmColor.bmWidth, bmColor.bmHeight)));
}

IconBlitParts::~IconBlitParts()
{
    DeleteObject(m_hMask);
    DeleteObject(m_hColor);
}

namespace
{
// One source DC per thread for every icon drawn there: making and deleting a DC for each icon
// cost more than the icon's two blits.
class ThreadSourceDC
{
public:
    ~ThreadSourceDC()
    {
        if (m_hDC)
            DeleteDC(m_hDC);
    }
    HDC Get()
    {
        if (!m_hDC)
            m_hDC = CreateCompatibleDC(nullptr);
        return m_hDC;
    }

private:
    HDC m_hDC = nullptr;
};
} // namespace

void IconBlitParts::Draw(HDC hDC, int x, int y) const
{
    thread_local ThreadSourceDC source;
    HDC hMemDC = source.Get();
    if (!hMemDC)
        return;
    // A monochrome mask takes the target's text and background colours: black and white.
    const COLORREF clrOldText = SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF clrOldBk = SetBkColor(hDC, RGB(255, 255, 255));
    HGDIOBJ hOld = SelectObject(hMemDC, m_hMask);
    BitBlt(hDC, x, y, m_size.cx, m_size.cy, hMemDC, 0, 0, SRCAND);
    SelectObject(hMemDC, m_hColor);
    BitBlt(hDC, x, y, m_size.cx, m_size.cy, hMemDC, 0, 0, SRCINVERT);
    SelectObject(hMemDC, hOld);
    SetTextColor(hDC, clrOldText);
    SetBkColor(hDC, clrOldBk);
}
