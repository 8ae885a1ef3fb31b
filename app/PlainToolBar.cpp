/*
 * Wraps a native common-control toolbar. CreateBar makes the window, and LoadToolBar fills it from
 * a toolbar resource: the button ids come from the resource and their pictures from the bitmap of
 * the same id, placed in an image list the bar keeps. Before each paint, WindowProc copies in the
 * image manager's image for any command it holds, remembering in m_taken which manager image each
 * command got so that the copy happens once per image. HideCommand hides buttons by command id.
 */
#include "PlainToolBar.h"

#include "CXTPImageManager.h"

#include <vector>

BEGIN_MESSAGE_MAP(PlainToolBar, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A flat toolbar is transparent: it gets the button face behind its buttons.
BOOL PlainToolBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

BOOL PlainToolBar::CreateBar(CWnd* pFrame, LPCTSTR lpszTitle, UINT nID)
{
    m_strTitle = lpszTitle;
    return CWnd::CreateEx(0, TOOLBARCLASSNAMEW, lpszTitle,
                          WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER,
                          CRect(0, 0, 0, 0), pFrame, nID);
}

BOOL PlainToolBar::LoadToolBar(UINT nIDResource, BOOL)
{
    // The toolbar resource (type 241): version, width, height, count, then the ids.
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(241));
    // Messages are sent to the window below, so the bar must already be created.
    if (hRes == nullptr || m_hWnd == nullptr)
        return FALSE;
    const auto* data = static_cast<const WORD*>(::LockResource(::LoadResource(hInst, hRes)));
    // The four header words need 8 bytes, and the first word must be 1.
    if (data == nullptr || ::SizeofResource(hInst, hRes) < 8 || data[0] != 1)
        return FALSE;
    const int cx = data[1], cy = data[2], count = data[3];
    // Every id takes 2 bytes after the header, so 10 buttons need at least 28 bytes.
    if (::SizeofResource(hInst, hRes) < static_cast<DWORD>(8 + 2 * count))
        return FALSE;
    HBITMAP hBitmap = static_cast<HBITMAP>(
        ::LoadImageW(hInst, MAKEINTRESOURCEW(nIDResource), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return FALSE;
    m_hImages = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, count, 4);
    // Pixels of this colour become transparent in the button pictures.
    ImageList_AddMasked(m_hImages, hBitmap, RGB(192, 192, 192));
    ::DeleteObject(hBitmap);
    // The control must know the TBBUTTON size before any buttons are added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(m_hImages));
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        b.idCommand = data[4 + i];
        b.fsState = TBSTATE_ENABLED;
        b.fsStyle = b.idCommand == 0 ? BTNS_SEP : BTNS_BUTTON;
        // Images are numbered across real buttons only: ids 5, 0, 7 give images 0, none, 1, and
        // the separator's 0 is ignored.
        b.iBitmap = b.idCommand == 0 ? 0 : image++;
        buttons.push_back(b);
    }
    SendMessage(TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    // Resizes the bar to fit the buttons just added.
    SendMessage(TB_AUTOSIZE, 0, 0);
    return TRUE;
}

namespace {

// An icon of the image: a copy of an icon, or an alpha bitmap whose alpha makes the mask.
HICON IconOf(const CXTPImageManagerIconHandle& hImage)
{
    // The icon is copied, so the caller can destroy the result without affecting the manager's
    // icon.
    if (HICON hIcon = hImage.GetIcon())
        return ::CopyIcon(hIcon);
    HBITMAP hColor = hImage.GetBitmap();
    if (hColor == nullptr)
        return nullptr;
    const CSize size = hImage.GetExtent();
    HBITMAP hMask = ::CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, hMask, hColor};
    HICON hIcon = hMask != nullptr ? ::CreateIconIndirect(&info) : nullptr;
    if (hMask != nullptr)
        ::DeleteObject(hMask);
    return hIcon;
}

}  // namespace

LRESULT PlainToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // This runs before every paint, but once a command has its image the m_taken check skips it.
    if (message == WM_PAINT)
        TakeManagerImages();
    return CWnd::WindowProc(message, wParam, lParam);
}

void PlainToolBar::TakeManagerImages()
{
    if (m_pImageManager == nullptr || m_hImages == nullptr)
        return;
    int cx = 0, cy = 0;
    // The manager is asked for images at the list's width, so a 16-pixel list requests
    // GetImage(command, 16).
    ImageList_GetIconSize(m_hImages, &cx, &cy);
    const int count = static_cast<int>(SendMessage(TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON b{};
        SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
        const UINT nCommand = static_cast<UINT>(b.idCommand);
        if (nCommand == 0)
            continue;
        CXTPImageManagerIcon* pImage = m_pImageManager->GetImage(nCommand, cx);
        // operator[] adds null for a command not seen before, so the first image found for a
        // command never matches and is always copied.
        if (pImage == nullptr || m_taken[nCommand] == pImage)
            continue;
        if (HICON hIcon = IconOf(pImage->GetIcon())) {
            // The image is replaced at the button's own index, so every button that shares the
            // index changes.
            ImageList_ReplaceIcon(m_hImages, b.iBitmap, hIcon);
            ::DestroyIcon(hIcon);
        }
        // The image is recorded even when no icon could be made, so it is not tried again until
        // the manager gives a different image.
        m_taken[nCommand] = pImage;
    }
}

void PlainToolBar::HideCommand(UINT nCommand)
{
    SendMessage(TB_HIDEBUTTON, nCommand, TRUE);
}
