#pragma once
// One picture of the button editor: a 32-bit DIB section (bottom-up rows) and
// whether its pixels' own alpha counts. Transparent pixels hold 0xFFFEFF.
#include <memory>

#include "Framework.h"

class CXTPImageEditorBitmap : public CBitmap
{
public:
    // The colour that stands for a transparent pixel.
    static constexpr COLORREF kTransparent = RGB(255, 254, 255);

    // A picture of the size filled with the transparent colour; null when the
    // size is empty or the section cannot be made.
    static std::unique_ptr<CXTPImageEditorBitmap> CreatePicture(int cx, int cy);
    // A new cx x cy picture with the source drawn at the offset. With a
    // non-alpha source, pixels of clrFrom become clrTo (when the two differ).
    // The copy keeps the source's alpha flag.
    static std::unique_ptr<CXTPImageEditorBitmap> CopyPicture(const CXTPImageEditorBitmap* pSource, int cx, int cy,
                                                              CPoint ptOffset = CPoint(0, 0),
                                                              COLORREF clrFrom = kTransparent,
                                                              COLORREF clrTo = kTransparent);
    // The same from any bitmap of the system (a file's, the clipboard's).
    static std::unique_ptr<CXTPImageEditorBitmap> CopyBitmap(HBITMAP hSource, BOOL bAlpha, int cx, int cy,
                                                             CPoint ptOffset = CPoint(0, 0),
                                                             COLORREF clrFrom = kTransparent,
                                                             COLORREF clrTo = kTransparent);

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    BOOL IsAlpha() const { return m_bAlpha; }
    void SetAlpha(BOOL bAlpha) { m_bAlpha = bAlpha; }

    // Pixels as 0xAARRGGBB, (0, 0) at the top-left; GDI work on the section
    // must be flushed (GdiFlush) before they are read.
    DWORD* Row(int y) const { return m_pBits + static_cast<size_t>(m_cy - 1 - y) * m_cx; }
    DWORD PixelAt(int x, int y) const { return Row(y)[x]; }
    // The colour of a pixel, alpha left out.
    COLORREF ColorAt(int x, int y) const;
    void SetColorAt(int x, int y, COLORREF clr);
    void Fill(COLORREF clr);

    // After an edit of an alpha picture: every pixel that differs from the
    // old picture's and is not transparent becomes opaque.
    void FixAlpha(const CXTPImageEditorBitmap& old);

    static DWORD ToPixel(COLORREF clr) { return (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr); }
    static COLORREF ToColor(DWORD pixel) { return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF); }

private:
    CXTPImageEditorBitmap() = default;

    DWORD* m_pBits = nullptr;
    int m_cx = 0;
    int m_cy = 0;
    BOOL m_bAlpha = FALSE;
};
