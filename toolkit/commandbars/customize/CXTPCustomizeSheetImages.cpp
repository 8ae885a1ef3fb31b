// The customize sheet's image commands: Copy and Paste Button Image (the
// selected control's image to and from the clipboard, as a bitmap and, when the
// image manager holds its icon set, in the toolkit's own format) and Edit
// Button Image (the button editor on the control's image).
#include "CXTPCustomizeSheet.h"

#include "AlphaBitmaps.h"
#include "COleDataObject.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPImageManager.h"
#include "CXTPImageEditorDialog.h"
#include "CXTPImageManagerIcon.h"

#include <commctrl.h>

namespace {

// The image drawn on a new bitmap of its size over the button face.
HBITMAP DrawIconBitmap(CXTPImageManagerIcon* pIcon)
{
    // The caller owns the returned bitmap. Transparent parts come out in the button-face color,
    // which OnPasteImage masks out again.
    const CSize size(pIcon->GetWidth(), pIcon->GetHeight());
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc{0, 0, size.cx, size.cy};
    ::FillRect(hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawState(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(pIcon->GetIcon().GetIcon()), 0, 0, 0, size.cx, size.cy,
                DST_ICON | DSS_NORMAL);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hBitmap;
}

} // namespace

// Puts the selection's image on the clipboard in up to three forms. These are a bitmap of the
// 16-pixel icon, a one-byte marker format when that icon has alpha, and the toolkit's icon set
// format when the image manager holds a set for the id.
void CXTPCustomizeSheet::OnCopyImage()
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr || pControl->GetEffectiveIconId() == 0)
        return;
    const UINT nImage = static_cast<UINT>(pControl->GetEffectiveIconId());
    CXTPImageManager* pImageManager = m_pCommandBars->GetImageManager();
    CXTPImageManagerIcon* pIcon = pImageManager->GetImage(nImage, 16);
    const BOOL bIconSet = pImageManager->FindIconSet(nImage) != nullptr;
    // Without an image there is nothing to copy: what the clipboard holds stays.
    if (pIcon == nullptr && !bIconSet)
        return;
    // The clipboard is emptied only once it is open and there is an image to copy.
    if (!::OpenClipboard(m_hWnd))
        return;
    if (!::EmptyClipboard()) {
        ::CloseClipboard();
        return;
    }
    // An alpha icon goes out as a copy of its alpha bitmap plus the marker, which tells
    // OnPasteImage to keep the alpha channel; any other icon is drawn over the button face.
    if (pIcon != nullptr && pIcon->IsAlpha()) {
        if (HBITMAP hBitmap = AlphaBitmaps::CopyAlphaBitmap(pIcon->GetIcon().GetBitmap()))
            ::SetClipboardData(CF_BITMAP, hBitmap);
        if (HGLOBAL hMarker = ::GlobalAlloc(GMEM_MOVEABLE, 1))
            ::SetClipboardData(XTPImageClipboardFormats::AlphaBitmap(), hMarker);
    } else if (pIcon != nullptr) {
        ::SetClipboardData(CF_BITMAP, DrawIconBitmap(pIcon));
    }
    // The icon set is added before the clipboard closes, next to the bitmap forms.
    if (bIconSet)
        pImageManager->CopyIconToMemory(nImage);
    ::CloseClipboard();
}

// Takes the richest form on offer: the toolkit's icon set first, then a bitmap. The result is
// stored as a new custom image in the command bars' manager and given to the selection. Nothing
// changes if no id comes back.
void CXTPCustomizeSheet::OnPasteImage()
{
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr)
        return;
    CXTPImageManager* pImageManager = m_pCommandBars->GetImageManager();
    COleDataObject data;
    if (!data.AttachClipboard())
        return;
    UINT nNewId = 0;
    if (data.IsDataAvailable(XTPImageClipboardFormats::IconSet())) {
        nNewId = pImageManager->PasteIconFromClipboard(&data);
    } else if (data.IsDataAvailable(CF_BITMAP) && ::OpenClipboard(m_hWnd)) {
        const BOOL bAlpha = data.IsDataAvailable(XTPImageClipboardFormats::AlphaBitmap());
        HBITMAP hClip = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
        HBITMAP hBitmap = hClip != nullptr
                              ? static_cast<HBITMAP>(::CopyImage(hClip, IMAGE_BITMAP, 0, 0, bAlpha ? LR_CREATEDIBSECTION : 0))
                              : nullptr;
        ::CloseClipboard();
        // With the alpha marker present, the copy is a DIB section, so its alpha channel survives
        // and is stored as it is.
        if (hBitmap != nullptr && bAlpha) {
            CXTPImageManagerIconHandle hImage(hBitmap);
            nNewId = pImageManager->StoreCustomImage(hImage);
        } else if (hBitmap != nullptr) {
            BITMAP bm{};
            ::GetObjectW(hBitmap, sizeof(bm), &bm);
            // A plain bitmap becomes one image as wide as the whole bitmap, with button-face
            // pixels made transparent, which matches the fill used when copying. Only when this
            // gives exactly one image is it turned into an icon and stored.
            HIMAGELIST hList = ImageList_Create(bm.bmWidth, bm.bmHeight, ILC_COLOR24 | ILC_MASK, 0, 1);
            ImageList_AddMasked(hList, hBitmap, ::GetSysColor(COLOR_BTNFACE));
            if (ImageList_GetImageCount(hList) == 1) {
                HICON hIcon = ImageList_GetIcon(hList, 0, ILD_NORMAL);
                CXTPImageManagerIconHandle hImage(hIcon);
                if (!hImage.IsEmpty())
                    nNewId = pImageManager->StoreCustomImage(hImage);
                ::DestroyIcon(hIcon);
            }
            ImageList_Destroy(hList);
        }
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    data.Release();
    if (nNewId != 0) {
        pControl->SetCustomIconId(static_cast<int>(nNewId));
        LayoutSelection();
    }
}

void CXTPCustomizeSheet::OnEditImage()
{
    // Closes all open menus before the modal editor opens.
    m_pCommandBars->CloseAllMenus();
    CXTPControl* pControl = GetSelection();
    if (pControl == nullptr || pControl->GetEffectiveIconId() <= 0)
        return;
    // The picture has the size of the bar's button images.
    CXTPCommandBar* pBar = pControl->GetParent();
    // A control with no bar gets a 16 x 16 picture.
    const CSize size = pBar != nullptr ? pBar->GetBarIconSize() : CSize(16, 16);
    CXTPImageManager* pImageManager = m_pCommandBars->GetImageManager();
    CXTPImageEditorDialog editor(this);
    // The editor starts from the current image at that width when one exists, otherwise from a
    // blank picture of the bar's size.
    if (CXTPImageManagerIcon* pIcon = pImageManager->GetImage(static_cast<UINT>(pControl->GetEffectiveIconId()), size.cx))
        editor.SetPicture(pIcon->GetIcon());
    else
        editor.SetSize(size.cx, size.cy);
    // Cancel, or an empty result, leaves the control as it was.
    if (editor.DoModal() != IDOK)
        return;
    CXTPImageManagerIconHandle hResult;
    editor.GetResult(hResult);
    if (hResult.IsEmpty())
        return;
    // A custom image of the control's own is changed in place; otherwise the
    // result becomes the control's custom image.
    CXTPImageManagerIcon* pCustom =
        pControl->GetCustomIconId() > 0 ? pImageManager->GetImage(static_cast<UINT>(pControl->GetCustomIconId()), size.cx)
                                        : nullptr;
    if (pCustom != nullptr)
        pCustom->SetIcon(hResult);
    else if (const UINT nNewId = pImageManager->StoreCustomImage(hResult))
        pControl->SetCustomIconId(static_cast<int>(nNewId));
    LayoutSelection();
}
