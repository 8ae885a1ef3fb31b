/*
 * Provides the button editor's drawing surface: a subclassed static control that shows the current
 * picture, enlarged into whole cells over a checkerboard, and edits it with the dialog's current
 * tool and colour. An edit builds a new picture, usually a copy of the current one, and hands it
 * to BeginEdit, which keeps the previous picture as the snapshot. PushUndo then files that
 * snapshot as an undo step and repaints. A mouse drag calls BeginEdit at button-down, rebuilds the
 * picture on each move, and pushes its undo step only when capture is lost. All GDI drawing goes
 * through one memory DC, into which a picture is selected for the life of a SelectedPicture.
 */
#include "CXTPImageEditorCanvas.h"

#include <algorithm>
#include <cstring>
#include <olectl.h>

#include "AlphaBitmaps.h"
#include "COleDataObject.h"
#include "CPaintDC.h"
#include "CXTOffscreenDC.h"
#include "CXTPColorManager.h"
#include "CXTPImageEditorDialog.h"
#include "CXTPImageManager.h"
#include "CXTPResourceManager.h"
#include "ImageResources.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorCanvas, CStatic)

BEGIN_MESSAGE_MAP(CXTPImageEditorCanvas, CStatic)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTransparent = CXTPImageEditorBitmap::kTransparent;

// The picture selected into the DC while GDI draws on it.
class SelectedPicture {
public:
    // Selecting the section makes GDI calls on the canvas DC land in the picture's bits. The
    // object that was selected before is kept for the destructor.
    SelectedPicture(CDC& dc, CXTPImageEditorBitmap& picture)
        : m_hDC(dc.GetSafeHdc()), m_hOld(::SelectObject(m_hDC, static_cast<HBITMAP>(picture)))
    {
    }
    // Restoring the old selection and flushing means that, once this object is gone, the picture's
    // bits hold every stroke. Callers scope it so this happens before FixAlpha or BeginEdit use
    // the pixels.
    ~SelectedPicture()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::GdiFlush();
    }
    SelectedPicture(const SelectedPicture&) = delete;
    SelectedPicture& operator=(const SelectedPicture&) = delete;
    HDC Dc() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Pixel (x, y) of the checkerboard behind transparent parts: 4 x 4 squares,
// counted from the bottom of the area.
BYTE CheckerShade(int x, int yFromBottom)
{
    // Because of the +3, the first column and the first row form squares of their own, and the
    // rest come in fours. For example, x = 0 gives 0, x = 1 to 4 give 1 and x = 5 to 8 give 2, so
    // the shade flips at x = 1, 5 and 9.
    return ((x + 3) / 4 + (yFromBottom + 3) / 4) % 2 ? 235 : 255;
}

// Whether the clipboard's bitmap carries alpha: a registered format named
// like "...DIB32..." says so; without one, the editor's own mark does.
BOOL ClipboardHasAlpha(COleDataObject& data)
{
    if (data.BeginEnumFormats()) {
        FORMATETC fe{};
        while (data.GetNextFormat(&fe)) {
            // Format numbers from 0xC000 up are the registered formats, the only kind that has a
            // name to look up.
            if (fe.cfFormat < 0xC000)
                continue;
            wchar_t szName[256] = {};
            if (::GetClipboardFormatNameW(fe.cfFormat, szName, 255) > 0) {
                const wchar_t* pFound = std::wcsstr(szName, L"DIB32");
                // The name must contain DIB32 somewhere after its first character.
                if (pFound != nullptr && pFound != szName)
                    return TRUE;
            }
        }
    }
    // The editor's mark is the one-byte format that CopyToClipboard sets for an alpha picture.
    return data.IsDataAvailable(XTPImageClipboardFormats::AlphaBitmap());
}

} // namespace

CXTPImageEditorCanvas::CXTPImageEditorCanvas() = default;

CXTPImageEditorCanvas::~CXTPImageEditorCanvas() = default;

BOOL CXTPImageEditorCanvas::Init(CXTPImageEditorDialog* pDialog, UINT nID, int cxPicture, int cyPicture)
{
    m_pDialog = pDialog;
    // Sizes of zero or less become 1, so the cell divisions below never divide by zero.
    m_cxPicture = std::max(1, cxPicture);
    m_cyPicture = std::max(1, cyPicture);
    if (!SubclassDlgItem(nID, pDialog))
        return FALSE;
    CXTPResourceManager* pResources = GetResourceManager();
    // If any of these cursors comes back null, OnSetCursor falls back to the default cursor for
    // that tool.
    m_hCursorShape = pResources->FetchCursor(9375);
    m_hCursorPick = pResources->FetchCursor(9376);
    m_hCursorFill = pResources->FetchCursor(9377);
    m_hCursorPencil = pResources->FetchCursor(9378);

    // Whole cells only; a picture larger than the window still gets one
    // screen pixel per picture pixel.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    pDialog->ScreenToClient(&rcWindow);
    // For example, a window 170 pixels wide holding a 16-pixel picture gives cells of 170 / 16 =
    // 10 pixels, and the window is resized to 16 * 10 + 1 = 161. The extra pixel holds the frame's
    // right and bottom line.
    m_cxCell = std::max(1, rcWindow.Width() / m_cxPicture);
    m_cyCell = std::max(1, rcWindow.Height() / m_cyPicture);
    SetWindowPos(nullptr, 0, 0, m_cxPicture * m_cxCell + 1, m_cyPicture * m_cyCell + 1,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CClientDC dcScreen(nullptr);
    // One memory DC compatible with the screen serves all drawing. If it cannot be made, Init
    // fails.
    return m_dc.CreateCompatibleDC(&dcScreen);
}

CPoint CXTPImageEditorCanvas::ClientToPixel(CPoint point) const
{
    // Integer division maps each cell to its pixel. With 10-pixel cells, client x 0 to 9 is pixel
    // 0, and x 160 is pixel 16, the frame column, which OnLButtonDown rejects and SetColorAt
    // ignores.
    return CPoint(point.x / m_cxCell, point.y / m_cyCell);
}

COLORREF CXTPImageEditorCanvas::ColorAt(CPoint ptPixel) const
{
    // With no picture, or a point outside it, the result is the transparent colour.
    if (m_pPicture == nullptr || ptPixel.x < 0 || ptPixel.y < 0 || ptPixel.x >= m_pPicture->Width() ||
        ptPixel.y >= m_pPicture->Height())
        return kTransparent;
    ::GdiFlush();
    return m_pPicture->ColorAt(ptPixel.x, ptPixel.y);
}

CXTPImageEditorCanvas::Picture CXTPImageEditorCanvas::CopyCurrent(CPoint ptOffset) const
{
    // CopyPicture skips only the copying for a null source, so with no current picture this still
    // returns a blank transparent picture. The copy always has the canvas size, and an offset
    // shifts the pixels, clipping whatever leaves the picture.
    return CXTPImageEditorBitmap::CopyPicture(m_pPicture.get(), m_cxPicture, m_cyPicture, ptOffset);
}

void CXTPImageEditorCanvas::BeginEdit(Picture pNew)
{
    // The previous picture, which may be null, becomes the snapshot. PushUndo must follow to file
    // it, and until then a drag redraws shapes from it.
    m_pSnapshot = std::move(m_pPicture);
    m_pPicture = std::move(pNew);
}

void CXTPImageEditorCanvas::PushUndo()
{
    m_redo.clear();
    // The history holds at most kUndoSteps pictures and drops the oldest first. Each new edit
    // empties the redo list.
    if (m_undo.size() >= kUndoSteps)
        m_undo.erase(m_undo.begin());
    m_undo.push_back(std::move(m_pSnapshot));
    Repaint();
}

void CXTPImageEditorCanvas::Repaint()
{
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    if (m_pDialog != nullptr)
        m_pDialog->OnPictureChanged();
}

void CXTPImageEditorCanvas::Undo()
{
    if (m_undo.empty())
        return;
    Picture pPrevious = std::move(m_undo.back());
    m_undo.pop_back();
    // The current picture moves to the redo list, so Redo can swap it back the other way.
    m_redo.push_back(std::move(m_pPicture));
    m_pPicture = std::move(pPrevious);
    Repaint();
}

void CXTPImageEditorCanvas::Redo()
{
    if (m_redo.empty())
        return;
    Picture pNext = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(std::move(m_pPicture));
    m_pPicture = std::move(pNext);
    Repaint();
}

void CXTPImageEditorCanvas::Clear()
{
    // A null picture draws as plain white, and the old picture can still be restored with Undo.
    BeginEdit(nullptr);
    PushUndo();
}

void CXTPImageEditorCanvas::MovePicture(int dx, int dy)
{
    Picture pMoved = CopyCurrent(CPoint(dx, dy));
    if (pMoved == nullptr)
        return;
    BeginEdit(std::move(pMoved));
    PushUndo();
}

void CXTPImageEditorCanvas::FillAt(CPoint ptPixel)
{
    Picture pFilled = CopyCurrent();
    if (pFilled == nullptr)
        return;
    // The colour is read from the current picture before the edit starts, and it bounds the fill:
    // FLOODFILLSURFACE spreads over every connected pixel of that colour.
    const COLORREF clrFound = ColorAt(ptPixel);
    {
        SelectedPicture selected(m_dc, *pFilled);
        HBRUSH hBrush = ::CreateSolidBrush(m_pDialog->GetCurrentColor());
        HGDIOBJ hOldBrush = ::SelectObject(selected.Dc(), hBrush);
        ::ExtFloodFill(selected.Dc(), ptPixel.x, ptPixel.y, clrFound, FLOODFILLSURFACE);
        ::SelectObject(selected.Dc(), hOldBrush);
        ::DeleteObject(hBrush);
    }
    // FixAlpha compares against m_pPicture, so it must run before BeginEdit replaces it. The block
    // above has already deselected the copy and flushed the fill into its bits.
    if (m_pPicture != nullptr && m_pPicture->IsAlpha())
        pFilled->FixAlpha(*m_pPicture);
    BeginEdit(std::move(pFilled));
    PushUndo();
}

void CXTPImageEditorCanvas::CopyToClipboard()
{
    if (!::OpenClipboard(m_hWnd))
        return;
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return;
    }
    const COLORREF clrFace = GetColorManager()->GetColor(COLOR_3DFACE);
    // For other programs, the transparent colour becomes the 3D face colour. An alpha picture is
    // copied unchanged, because CopyPixels replaces colours only when there is no alpha.
    Picture pCopy = CXTPImageEditorBitmap::CopyPicture(m_pPicture.get(), m_cxPicture, m_cyPicture, CPoint(0, 0),
                                                       kTransparent, clrFace);
    if (pCopy != nullptr && ::SetClipboardData(CF_BITMAP, static_cast<HBITMAP>(*pCopy)) != nullptr) {
        // The clipboard owns it now.
        pCopy->Detach();
        if (m_pPicture != nullptr && m_pPicture->IsAlpha()) {
            // Only the presence of the mark matters: it tells a later paste that the bitmap
            // carries alpha. If the clipboard refuses the mark, this side still owns the memory
            // and frees it.
            HGLOBAL hMark = ::GlobalAlloc(GMEM_MOVEABLE, 1);
            if (hMark != nullptr && ::SetClipboardData(XTPImageClipboardFormats::AlphaBitmap(), hMark) == nullptr)
                ::GlobalFree(hMark);
        }
    }
    ::CloseClipboard();
}

void CXTPImageEditorCanvas::PasteFromClipboard()
{
    COleDataObject data;
    if (!data.AttachClipboard() || !data.IsDataAvailable(CF_BITMAP, TYMED_GDI))
        return;
    STGMEDIUM medium{};
    if (!data.GetData(CF_BITMAP, &medium, TYMED_GDI))
        return;
    if (medium.tymed == TYMED_GDI && medium.hBitmap != nullptr) {
        const BOOL bAlpha = ClipboardHasAlpha(data);
        const COLORREF clrFace = GetColorManager()->GetColor(COLOR_3DFACE);
        // This reverses CopyToClipboard: face-coloured pixels of a non-alpha bitmap turn
        // transparent. A larger bitmap is clipped to the picture, and a smaller one leaves the
        // rest transparent.
        Picture pPasted = CXTPImageEditorBitmap::CopyBitmap(medium.hBitmap, bAlpha, m_cxPicture, m_cyPicture,
                                                            CPoint(0, 0), clrFace, kTransparent);
        if (pPasted != nullptr) {
            BeginEdit(std::move(pPasted));
            PushUndo();
        }
    }
    // The medium is this side's to let go of: a copy made for it, or the
    // source's, which then answers for it through pUnkForRelease.
    ::ReleaseStgMedium(&medium);
}

BOOL CXTPImageEditorCanvas::ImportFile(LPCTSTR lpszPath)
{
    CString strExt(lpszPath);
    const int nDot = strExt.ReverseFind(L'.');
    // Only the text after the last dot counts, and case is ignored. A path without a dot has an
    // empty extension, so it goes to the OLE loader.
    strExt = nDot >= 0 ? strExt.Mid(nDot + 1) : CString();
    strExt.MakeLower();

    Picture pImported;
    if (strExt == L"ico") {
        // An icon goes through ImageResources first, at the picture's width, and keeps its alpha.
        // Only if that fails is the system's icon loaded and drawn onto a blank picture, which
        // then has no alpha flag.
        if (HBITMAP hBitmap = ImageResources::LoadIconFromFile(lpszPath, m_cxPicture)) {
            pImported = CXTPImageEditorBitmap::CopyBitmap(hBitmap, TRUE, m_cxPicture, m_cyPicture);
            ::DeleteObject(hBitmap);
        } else if (auto hIcon = static_cast<HICON>(::LoadImageW(nullptr, lpszPath, IMAGE_ICON, m_cxPicture, m_cyPicture,
                                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION))) {
            pImported = CXTPImageEditorBitmap::CreatePicture(m_cxPicture, m_cyPicture);
            if (pImported != nullptr) {
                SelectedPicture selected(m_dc, *pImported);
                ::DrawIconEx(selected.Dc(), 0, 0, hIcon, m_cxPicture, m_cyPicture, 0, nullptr, DI_NORMAL);
            }
            ::DestroyIcon(hIcon);
        }
    } else if (strExt == L"bmp") {
        if (auto hBitmap = static_cast<HBITMAP>(::LoadImageW(nullptr, lpszPath, IMAGE_BITMAP, 0, 0,
                                                             LR_LOADFROMFILE | LR_DEFAULTSIZE | LR_CREATEDIBSECTION))) {
            pImported = CXTPImageEditorBitmap::CopyBitmap(hBitmap, ImageResources::IsAlphaBitmapFile(lpszPath),
                                                          m_cxPicture, m_cyPicture);
            ::DeleteObject(hBitmap);
        }
    } else {
        IPicture* pOlePicture = nullptr;
        CString strPath(lpszPath);
        // OleLoadPicturePath takes a non-const string, hence the buffer. It is released after the
        // load whatever the outcome.
        if (SUCCEEDED(::OleLoadPicturePath(strPath.GetBuffer(), nullptr, 0, 0, IID_IPicture,
                                           reinterpret_cast<void**>(&pOlePicture))) &&
            pOlePicture != nullptr) {
            OLE_XSIZE_HIMETRIC cxHimetric = 0;
            OLE_YSIZE_HIMETRIC cyHimetric = 0;
            pOlePicture->get_Width(&cxHimetric);
            pOlePicture->get_Height(&cyHimetric);
            pImported = CXTPImageEditorBitmap::CreatePicture(m_cxPicture, m_cyPicture);
            if (pImported != nullptr) {
                SelectedPicture selected(m_dc, *pImported);
                // HIMETRIC coordinates run bottom-up, so the source starts at cyHimetric with a
                // negative height, which draws the image upright and stretched over the whole
                // picture. A failed render discards the picture, and the import fails.
                if (FAILED(pOlePicture->Render(selected.Dc(), 0, 0, m_cxPicture, m_cyPicture, 0, cyHimetric,
                                               cxHimetric, -cyHimetric, nullptr)))
                    pImported.reset();
            }
            pOlePicture->Release();
        }
        strPath.ReleaseBuffer();
    }
    if (pImported == nullptr)
        return FALSE;
    BeginEdit(std::move(pImported));
    PushUndo();
    return TRUE;
}

void CXTPImageEditorCanvas::DrawCanvas(CDC* pDC, const CRect& rc) const
{
    const int cx = rc.Width();
    const int cy = rc.Height();
    if (cx <= 0 || cy <= 0)
        return;
    // The output starts white, which is what a canvas with no picture shows.
    std::vector<DWORD> pixels(static_cast<size_t>(cx) * cy, 0x00FFFFFF);
    if (m_pPicture != nullptr) {
        ::GdiFlush();
        const CXTPImageEditorBitmap& picture = *m_pPicture;
        const int cxPicture = picture.Width();
        const int cyPicture = picture.Height();
        const DWORD transparent = CXTPImageEditorBitmap::ToPixel(kTransparent);
        for (int y = 0; y < cy; ++y) {
            // Scaling is nearest-neighbour. For example, with cy 161 and 16 picture rows, y = 100
            // reads row 1600 / 161 = 9, and y = 160 reads row 15.
            const DWORD* pSource = picture.Row(std::min(cyPicture - 1, y * cyPicture / cy));
            DWORD* pTarget = &pixels[static_cast<size_t>(y) * cx];
            const int yFromBottom = cy - 1 - y;
            for (int x = 0; x < cx; ++x) {
                const DWORD pixel = pSource[std::min(cxPicture - 1, x * cxPicture / cx)];
                if (picture.IsAlpha()) {
                    const int g = CheckerShade(x, yFromBottom);
                    const int a = static_cast<int>(pixel >> 24);
                    // Blends the channel over the checker shade g by alpha a. With a = 255 the
                    // result is the channel, and with a = 0 it is g; for example, g 255, channel 0
                    // and a 128 give 255 - 128 * 255 / 255 = 127.
                    const auto blend = [g, a](int channel) { return static_cast<DWORD>(g - a * (g - channel) / 255); };
                    pTarget[x] = (blend((pixel >> 16) & 0xFF) << 16) | (blend((pixel >> 8) & 0xFF) << 8) |
                                 blend(pixel & 0xFF);
                } else if ((pixel & 0x00FFFFFF) == transparent) {
                    const DWORD g = CheckerShade(x, yFromBottom);
                    pTarget[x] = (g << 16) | (g << 8) | g;
                } else {
                    pTarget[x] = pixel & 0x00FFFFFF;
                }
            }
        }
    }
    // A negative height makes the DIB top-down, matching the order in which the rows were filled.
    const BITMAPINFO info = AlphaBitmaps::Info32(cx, -cy);
    ::SetDIBitsToDevice(pDC->GetSafeHdc(), rc.left, rc.top, cx, cy, 0, 0, 0, cy, pixels.data(), &info,
                        DIB_RGB_COLORS);
    // The black frame covers the outermost pixels of rc, including the extra line that Init added
    // to the right and bottom.
    HBRUSH hFrame = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
    ::FrameRect(pDC->GetSafeHdc(), &rc, hFrame);
}

void CXTPImageEditorCanvas::OnPaint()
{
    CPaintDC dcPaint(this);
    CRect rc;
    GetClientRect(&rc);
    CXTOffscreenDC dc(&dcPaint, rc);
    DrawCanvas(&dc, rc);
}

void CXTPImageEditorCanvas::OnLButtonDown(UINT, CPoint point)
{
    const CPoint ptPixel = ClientToPixel(point);
    // The frame line right of and below the last cells is on no pixel.
    if (ptPixel.x >= m_cxPicture || ptPixel.y >= m_cyPicture)
        return;
    switch (m_pDialog->GetCurrentTool()) {
    case CXTPImageEditorDialog::toolFill:
        FillAt(ptPixel);
        break;
    case CXTPImageEditorDialog::toolPickColor:
        m_pDialog->OnColorPicked(ColorAt(ptPixel));
        break;
    default: {
        Picture pCopy = CopyCurrent();
        if (pCopy == nullptr)
            return;
        // Clicking with the colour a pixel already has makes it transparent.
        const COLORREF clrCurrent = m_pDialog->GetCurrentColor();
        // This is decided once per drag, from the clicked pixel. Only the pencil draws with
        // m_clrDraw; shapes use the current colour.
        m_clrDraw = ColorAt(ptPixel) == clrCurrent ? kTransparent : clrCurrent;
        // The copy becomes the picture and the old one becomes the snapshot. The undo step for it
        // is pushed when capture ends.
        BeginEdit(std::move(pCopy));
        m_ptStart = point;
        m_bDragging = TRUE;
        // This flag is what tells OnCaptureChanged that a BeginEdit is still waiting for its
        // PushUndo.
        m_bEditPending = TRUE;
        SetCapture();
        // Drawing at once means a click without a move still sets a pixel or draws a one-point
        // shape.
        TrackTool(point);
        break;
    }
    }
}

void CXTPImageEditorCanvas::OnMouseMove(UINT, CPoint point)
{
    if (m_bDragging)
        TrackTool(point);
}

void CXTPImageEditorCanvas::TrackTool(CPoint point)
{
    const int nTool = m_pDialog->GetCurrentTool();
    const CPoint ptPixel = ClientToPixel(point);
    Picture pNew;
    if (nTool == CXTPImageEditorDialog::toolPencil) {
        // The pencil builds on the latest picture, so its pixels accumulate along the drag.
        pNew = CopyCurrent();
        if (pNew == nullptr)
            return;
        pNew->SetColorAt(ptPixel.x, ptPixel.y, m_clrDraw);
    } else {
        // Shapes start again from the picture before the drag on every move.
        pNew = CXTPImageEditorBitmap::CopyPicture(m_pSnapshot.get(), m_cxPicture, m_cyPicture);
        if (pNew == nullptr)
            return;
        const CPoint ptStart = ClientToPixel(m_ptStart);
        CRect rc(ptStart, ptPixel);
        rc.NormalizeRect();
        // Widening by one includes both end pixels. For example, a drag from (5, 3) to (2, 1)
        // normalizes to (2, 1, 5, 3), then becomes (2, 1, 6, 4), which covers 4 x 3 pixels.
        rc.right += 1;
        rc.bottom += 1;
        const COLORREF clrCurrent = m_pDialog->GetCurrentColor();
        SelectedPicture selected(m_dc, *pNew);
        CDC* pDC = CDC::FromHandle(selected.Dc());
        if (nTool == CXTPImageEditorDialog::toolRectangle) {
            // Both edge colours are the current colour, so this draws a plain one-pixel outline.
            pDC->Draw3dRect(&rc, clrCurrent, clrCurrent);
        } else {
            HPEN hPen = ::CreatePen(PS_SOLID, 1, clrCurrent);
            HGDIOBJ hOldPen = ::SelectObject(selected.Dc(), hPen);
            if (nTool == CXTPImageEditorDialog::toolEllipse) {
                // The ellipse's inside is painted with the transparent colour, which FixAlpha
                // leaves alone.
                HBRUSH hBrush = ::CreateSolidBrush(kTransparent);
                HGDIOBJ hOldBrush = ::SelectObject(selected.Dc(), hBrush);
                ::Ellipse(selected.Dc(), rc.left, rc.top, rc.right, rc.bottom);
                ::SelectObject(selected.Dc(), hOldBrush);
                ::DeleteObject(hBrush);
            } else {
                ::MoveToEx(selected.Dc(), ptStart.x, ptStart.y, nullptr);
                ::LineTo(selected.Dc(), ptPixel.x, ptPixel.y);
            }
            ::SelectObject(selected.Dc(), hOldPen);
            ::DeleteObject(hPen);
        }
    }
    if (m_pSnapshot != nullptr && m_pSnapshot->IsAlpha())
        pNew->FixAlpha(nTool == CXTPImageEditorDialog::toolPencil && m_pPicture ? *m_pPicture : *m_pSnapshot);
    // The previous move's picture is dropped; only the snapshot is kept for undo.
    m_pPicture = std::move(pNew);
    Repaint();
}

void CXTPImageEditorCanvas::OnLButtonUp(UINT, CPoint)
{
    // Releasing capture sends WM_CAPTURECHANGED, so the undo step is pushed in OnCaptureChanged
    // rather than here.
    if (m_bDragging) {
        m_bDragging = FALSE;
        ::ReleaseCapture();
    }
}

void CXTPImageEditorCanvas::OnCaptureChanged(CWnd*)
{
    // Letting go of the mouse, however it happens, ends the drag's edit as
    // one undo step; a capture change with no drag begun adds no step.
    m_bDragging = FALSE;
    if (!m_bEditPending)
        return;
    m_bEditPending = FALSE;
    PushUndo();
}

BOOL CXTPImageEditorCanvas::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    HCURSOR hCursor = nullptr;
    // Without a dialog the tool is -1, and the default cursor applies.
    switch (m_pDialog != nullptr ? m_pDialog->GetCurrentTool() : -1) {
    case CXTPImageEditorDialog::toolPencil: hCursor = m_hCursorPencil; break;
    case CXTPImageEditorDialog::toolFill: hCursor = m_hCursorFill; break;
    case CXTPImageEditorDialog::toolPickColor: hCursor = m_hCursorPick; break;
    case CXTPImageEditorDialog::toolLine:
    case CXTPImageEditorDialog::toolRectangle:
    case CXTPImageEditorDialog::toolEllipse: hCursor = m_hCursorShape; break;
    default: break;
    }
    // A tool with no cursor, or a cursor that failed to load, falls back to the static control's
    // own handling.
    if (hCursor == nullptr)
        return CStatic::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(hCursor);
    return TRUE;
}
