/*
 * Makes and copies the editor's 32-bit pictures and reads and writes their pixels. CreatePicture
 * is the only maker: it allocates the DIB section, records its bits and size, and fills it with
 * the transparent colour. CopyPicture and CopyBitmap start from such a blank picture and lay
 * another picture's or a system bitmap's pixels onto it through CopyPixels. Pixel access goes
 * straight to the section's memory, so the bulk operations flush GDI's queued drawing first.
 */
#include "CXTPImageEditorBitmap.h"

#include <algorithm>
#include <vector>

#include "AlphaBitmaps.h"

std::unique_ptr<CXTPImageEditorBitmap> CXTPImageEditorBitmap::CreatePicture(int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = AlphaBitmaps::CreateDib32(nullptr, cx, cy, &pBits);
    // A section without a bits pointer cannot be used here, so the handle is released and creation
    // fails as a whole.
    if (hBitmap == nullptr || pBits == nullptr) {
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
        return nullptr;
    }
    std::unique_ptr<CXTPImageEditorBitmap> pPicture(new CXTPImageEditorBitmap);
    pPicture->Attach(hBitmap);
    pPicture->m_pBits = pBits;
    pPicture->m_cx = cx;
    pPicture->m_cy = cy;
    // ToPixel leaves the alpha byte zero, so a fresh picture is transparent by its colour and, for
    // an alpha picture, by its alpha too.
    pPicture->Fill(kTransparent);
    return pPicture;
}

namespace {

// The source's pixels placed at the offset on the picture, clipped to both.
void CopyPixels(CXTPImageEditorBitmap& target, const DWORD* pSource, int cxSource, int cySource, bool bTopDown,
                CPoint ptOffset, BOOL bAlpha, COLORREF clrFrom, COLORREF clrTo)
{
    // The default arguments pass kTransparent twice, which gives a plain copy.
    const bool bReplace = !bAlpha && clrFrom != clrTo;
    const DWORD from = CXTPImageEditorBitmap::ToPixel(clrFrom);
    const DWORD to = CXTPImageEditorBitmap::ToPixel(clrTo);
    for (int y = 0; y < cySource; ++y) {
        const int yTarget = y + ptOffset.y;
        if (yTarget < 0 || yTarget >= target.Height())
            continue;
        // Source rows are bottom-up unless bTopDown. For example, with cySource 16 and bTopDown
        // false, the top row y = 0 is read from buffer row 15. Target rows go through Row, which
        // flips the same way.
        const DWORD* pRow = pSource + static_cast<size_t>(bTopDown ? y : cySource - 1 - y) * cxSource;
        DWORD* pTargetRow = target.Row(yTarget);
        for (int x = 0; x < cxSource; ++x) {
            const int xTarget = x + ptOffset.x;
            if (xTarget < 0 || xTarget >= target.Width())
                continue;
            DWORD pixel = pRow[x];
            // Clearing the top byte lets the comparison with from, which has no alpha byte, match
            // on colour alone.
            if (!bAlpha)
                pixel &= 0x00FFFFFF;
            if (bReplace && pixel == from)
                pixel = to;
            pTargetRow[xTarget] = pixel;
        }
    }
}

} // namespace

std::unique_ptr<CXTPImageEditorBitmap> CXTPImageEditorBitmap::CopyPicture(const CXTPImageEditorBitmap* pSource,
                                                                          int cx, int cy, CPoint ptOffset,
                                                                          COLORREF clrFrom, COLORREF clrTo)
{
    auto pCopy = CreatePicture(cx, cy);
    if (pCopy == nullptr || pSource == nullptr)
        return pCopy;
    ::GdiFlush();
    // A picture's own buffer is bottom-up, hence false. The flush above lets GDI drawing still
    // queued for the source reach its bits.
    CopyPixels(*pCopy, pSource->m_pBits, pSource->m_cx, pSource->m_cy, false, ptOffset, pSource->m_bAlpha, clrFrom,
               clrTo);
    pCopy->m_bAlpha = pSource->m_bAlpha;
    return pCopy;
}

std::unique_ptr<CXTPImageEditorBitmap> CXTPImageEditorBitmap::CopyBitmap(HBITMAP hSource, BOOL bAlpha, int cx,
                                                                         int cy, CPoint ptOffset, COLORREF clrFrom,
                                                                         COLORREF clrTo)
{
    std::vector<BYTE> header, bits;
    if (hSource == nullptr || !AlphaBitmaps::CaptureBitmapBits(hSource, header, bits))
        return nullptr;
    const auto* pHeader = reinterpret_cast<const BITMAPINFOHEADER*>(header.data());
    const int cxSource = pHeader->biWidth;
    // A negative biHeight marks a top-down DIB, so its magnitude is the row count and its sign
    // becomes bTopDown.
    const int cySource = std::abs(pHeader->biHeight);
    // The captured bits must hold 4 bytes per pixel; for example, 16 x 16 needs 1024 bytes. Less
    // data fails the copy.
    if (cxSource <= 0 || bits.size() < static_cast<size_t>(cxSource) * cySource * 4)
        return nullptr;
    auto pCopy = CreatePicture(cx, cy);
    if (pCopy == nullptr)
        return nullptr;
    CopyPixels(*pCopy, reinterpret_cast<const DWORD*>(bits.data()), cxSource, cySource, pHeader->biHeight < 0,
               ptOffset, bAlpha, clrFrom, clrTo);
    pCopy->m_bAlpha = bAlpha;
    return pCopy;
}

COLORREF CXTPImageEditorBitmap::ColorAt(int x, int y) const
{
    // There is no flush here: a caller that drew with GDI flushes first, as the canvas's ColorAt
    // does.
    return ToColor(PixelAt(x, y));
}

void CXTPImageEditorBitmap::SetColorAt(int x, int y, COLORREF clr)
{
    // Coordinates off the picture are ignored, so a drag beyond the canvas writes nothing.
    if (x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return;
    // An alpha picture's painted pixel is opaque; FixAlpha says so for GDI's strokes.
    Row(y)[x] = ToPixel(clr) | (m_bAlpha && clr != kTransparent ? 0xFF000000u : 0u);
}

void CXTPImageEditorBitmap::Fill(COLORREF clr)
{
    ::GdiFlush();
    std::fill(m_pBits, m_pBits + static_cast<size_t>(m_cx) * m_cy, ToPixel(clr));
}

void CXTPImageEditorBitmap::FixAlpha(const CXTPImageEditorBitmap& old)
{
    ::GdiFlush();
    // Only the area both pictures share is compared. Pixels outside it keep their alpha.
    const int cx = std::min(m_cx, old.m_cx);
    const int cy = std::min(m_cy, old.m_cy);
    const DWORD transparent = ToPixel(kTransparent);
    for (int y = 0; y < cy; ++y) {
        DWORD* pRow = Row(y);
        const DWORD* pOld = old.Row(y);
        for (int x = 0; x < cx; ++x) {
            // The whole pixel, alpha included, is compared. For example, a stroke that wrote
            // 0x00FF0000 over 0x80102030 differs, so it becomes 0xFFFF0000.
            if (pRow[x] != pOld[x] && (pRow[x] & 0x00FFFFFF) != transparent)
                pRow[x] |= 0xFF000000u;
        }
    }
}
