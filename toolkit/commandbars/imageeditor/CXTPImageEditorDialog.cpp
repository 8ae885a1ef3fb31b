/*
 * Runs the Button Editor dialog. SetPicture or SetSize must come before DoModal: they fill
 * m_cxPicture/m_cyPicture and the canvas picture, and OnInitDialog passes that size to the canvas
 * and preview. At startup the dialog builds two toolbars from one shared button image strip and a
 * 16-cell palette, and it hooks up the transparent cell and the custom colour well. Commands go to
 * the canvas, which changes the picture. The canvas calls back through OnPictureChanged and
 * OnColorPicked. The tool and colour it reads come from m_nCurrentTool and m_pSelected. GetResult
 * turns the canvas picture back into an image handle.
 */
#include "CXTPImageEditorDialog.h"

#include "AlphaBitmaps.h"
#include "CColorDialog.h"
#include "CFileDialog.h"
#include "CXTPResourceManager.h"
#include "ImageResources.h"

IMPLEMENT_DYNAMIC(CXTPImageEditorDialog, CDialog)

BEGIN_MESSAGE_MAP(CXTPImageEditorDialog, CDialog)
    ON_COMMAND_RANGE(ID_TOOL_PENCIL, ID_TOOL_ELLIPSE, OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_PENCIL, ID_TOOL_ELLIPSE, OnUpdateTool)
    ON_COMMAND_RANGE(ID_MOVE_LEFT, ID_MOVE_RIGHT, OnMove)
    ON_COMMAND(ID_COPY, OnCopy)
    ON_COMMAND(ID_PASTE, OnPaste)
    ON_COMMAND(ID_CLEAR, OnClear)
    ON_COMMAND(ID_UNDO, OnUndo)
    ON_UPDATE_COMMAND_UI(ID_UNDO, OnUpdateUndo)
    ON_COMMAND(ID_REDO, OnRedo)
    ON_UPDATE_COMMAND_UI(ID_REDO, OnUpdateRedo)
    ON_COMMAND(ID_IMPORT, OnImport)
    ON_NOTIFY_RANGE(NM_CLICK, ID_FIRST_PALETTE, ID_LAST_PALETTE, OnPaletteClick)
    ON_NOTIFY_RANGE(NM_CLICK, IDC_TRANSPARENT, IDC_TRANSPARENT, OnPaletteClick)
    ON_NOTIFY(NM_CLICK, IDC_CUSTOM_COLOR, OnCustomColorClick)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kTransparent = CXTPImageEditorBitmap::kTransparent;

// The palette's cells: their string ids (also their control ids), in cell order.
constexpr std::array<UINT, CXTPImageEditorDialog::kPaletteCount> kPaletteIds = {
    9450, 9465, 9458, 9460, 9461, 9462, 9455, 9472, 9489, 9481, 9466, 9476, 9477, 9478, 9463, 9474};

// Index i of this list is button i. Tool buttons 9363..9368 map to Tool values 0..5 through nID -
// ID_TOOL_PENCIL.
constexpr UINT kToolButtons[] = {9363, 9364, 9372, 9373, 9365, 9366, 9369, 9370, 9367, 9368, 9371, 9374};
constexpr UINT kMoveButtons[] = {9354, 9355, 9356, 9357};
// Each list loads all kAllImages images, and the move list then drops the first kToolImages. So
// the 12 tool images and the 4 move images line up with the 12 and 4 button ids above.
constexpr int kToolImages = 12;
constexpr int kAllImages = 16;

// The sixteen button images, alpha ones where the common controls can show them.
BOOL LoadButtonImages(CImageList& images)
{
    // The alpha path is used only when supported and when the resource loads and adds. In every
    // other case the code falls through to the plain strip, with RGB(192, 192, 192) as the mask
    // colour.
    if (AlphaBitmaps::IsAlphaImageListSupported()) {
        if (HBITMAP hBitmap = ImageResources::LoadAlphaBitmapResource(9353)) {
            const BOOL bAdded = images.Create(16, 16, ILC_COLOR32 | ILC_MASK, kAllImages, 0) &&
                                ImageList_Add(images.GetSafeHandle(), hBitmap, nullptr) >= 0;
            ::DeleteObject(hBitmap);
            if (bAdded)
                return TRUE;
            // This undoes a half-made list so that the fallback Create starts from nothing.
            images.DeleteImageList();
        }
    }
    return images.Create(9352, 16, 0, RGB(192, 192, 192));
}

} // namespace

CXTPImageEditorDialog::CXTPImageEditorDialog(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent) {}

CXTPImageEditorDialog::~CXTPImageEditorDialog() = default;

const std::array<COLORREF, CXTPImageEditorDialog::kPaletteCount>& CXTPImageEditorDialog::PaletteColors()
{
    static const std::array<COLORREF, kPaletteCount> colors = {
        RGB(0, 0, 0),       RGB(128, 128, 128), RGB(128, 0, 0), RGB(128, 128, 0),
        RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 128), RGB(128, 0, 128),
        RGB(255, 255, 255), RGB(192, 192, 192), RGB(255, 0, 0), RGB(255, 255, 0),
        RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 0, 255), RGB(255, 0, 255)};
    return colors;
}

void CXTPImageEditorDialog::SetPicture(const CXTPImageManagerIconHandle& image)
{
    // An empty image, or one with a non-positive extent, leaves the size and the canvas as they
    // were.
    if (image.IsEmpty())
        return;
    const CSize size = image.GetExtent();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    m_cxPicture = size.cx;
    m_cyPicture = size.cy;
    CXTPImageEditorCanvas::Picture pPicture;
    if (image.IsAlpha()) {
        pPicture = CXTPImageEditorBitmap::CopyBitmap(image.GetBitmap(), TRUE, m_cxPicture, m_cyPicture);
        if (pPicture != nullptr) {
            // Fully clear pixels are the editor's transparent ones.
            for (int y = 0; y < m_cyPicture; ++y) {
                DWORD* pRow = pPicture->Row(y);
                for (int x = 0; x < m_cxPicture; ++x) {
                    // A 32-bit pixel of all zeros has alpha 0. Only those pixels become the
                    // editor's transparent colour; partly clear pixels keep their value.
                    if (pRow[x] == 0)
                        pRow[x] = CXTPImageEditorBitmap::ToPixel(kTransparent);
                }
            }
        }
    } else {
        // A picture without alpha gets the icon drawn into it through a memory DC.
        pPicture = CXTPImageEditorBitmap::CreatePicture(m_cxPicture, m_cyPicture);
        if (pPicture != nullptr) {
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), static_cast<HBITMAP>(*pPicture));
            ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(image.GetIcon()), 0, 0, 0,
                         m_cxPicture, m_cyPicture, DST_ICON | DSS_NORMAL);
            ::SelectObject(dc.GetSafeHdc(), hOld);
            ::GdiFlush();
        }
    }
    m_wndCanvas.SetPicture(std::move(pPicture));
}

void CXTPImageEditorDialog::SetSize(int cx, int cy)
{
    if (cx > 0 && cy > 0) {
        m_cxPicture = cx;
        m_cyPicture = cy;
    }
}

void CXTPImageEditorDialog::GetResult(CXTPImageManagerIconHandle& image) const
{
    const CXTPImageEditorBitmap* pPicture = m_wndCanvas.GetPicture();
    // A cleared canvas gives back an empty image rather than keeping the old one.
    if (pPicture == nullptr) {
        image.Clear();
        return;
    }
    if (pPicture->IsAlpha()) {
        image.SetBitmap(static_cast<HBITMAP>(*pPicture));
        return;
    }
    // The image list takes the transparent colour out as the mask; it may
    // change the bitmap it is given, so it gets a copy.
    auto pCopy = CXTPImageEditorBitmap::CopyPicture(pPicture, pPicture->Width(), pPicture->Height());
    HIMAGELIST hImages = ::ImageList_Create(pPicture->Width(), pPicture->Height(), ILC_COLOR24 | ILC_MASK, 0, 1);
    // If either the list or the copy could not be made, image is left unchanged.
    if (hImages == nullptr || pCopy == nullptr) {
        if (hImages != nullptr)
            ::ImageList_Destroy(hImages);
        return;
    }
    ::ImageList_AddMasked(hImages, static_cast<HBITMAP>(*pCopy), kTransparent);
    // A count of 1 shows that the masked add succeeded. Otherwise image is not touched.
    if (::ImageList_GetImageCount(hImages) == 1)
        image.SetIcon(::ImageList_GetIcon(hImages, 0, ILD_NORMAL));
    ::ImageList_Destroy(hImages);
}

BOOL CXTPImageEditorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Order matters here. The palette selects its first cell, and the canvas and preview take the
    // size set before DoModal. OnKickIdle then sets the toolbar buttons' checked and enabled
    // states right away instead of waiting for the first idle pass.
    CreateToolBars();
    CreatePalette();
    m_wndTransparent.SubclassDlgItem(IDC_TRANSPARENT, this);
    m_wndTransparent.SetColor(kTransparent);
    m_wndCustomColor.SubclassDlgItem(IDC_CUSTOM_COLOR, this);
    m_wndCustomColor.SetColor(RGB(0, 0, 0));
    m_wndCanvas.Init(this, IDC_CANVAS, m_cxPicture, m_cyPicture);
    m_wndPreview.Init(this, IDC_PREVIEW, m_cxPicture, m_cyPicture);
    OnKickIdle(0, 0);
    return TRUE;
}

BOOL CXTPImageEditorDialog::CreateToolBars()
{
    // Each bar sits a little up and left of its place in the template.
    const auto placeOf = [this](UINT nID) {
        CRect rc;
        if (CWnd* pPlace = GetDlgItem(static_cast<int>(nID))) {
            pPlace->GetWindowRect(&rc);
            ScreenToClient(&rc);
        }
        // Example: a placeholder whose top-left is (20, 30) puts the bar at (13, 26).
        return rc.TopLeft() + CPoint(-7, -4);
    };
    if (!m_wndTools.CreateBar(this, kToolButtons, static_cast<int>(std::size(kToolButtons)), placeOf(IDC_TOOLS)) ||
        !m_wndMove.CreateBar(this, kMoveButtons, static_cast<int>(std::size(kMoveButtons)), placeOf(IDC_MOVE)))
        return FALSE;
    if (!LoadButtonImages(m_imagesTools) || !LoadButtonImages(m_imagesMove))
        return FALSE;
    // Drops the 12 tool images so that move image 0 is the first move image.
    for (int i = 0; i < kToolImages; ++i)
        m_imagesMove.Remove(0);
    m_wndTools.SetImageList(m_imagesTools.GetSafeHandle());
    m_wndMove.SetImageList(m_imagesMove.GetSafeHandle());
    // Sizes again now that the bars have their images.
    for (CXTPImageEditorToolBar* pBar : {&m_wndTools, &m_wndMove}) {
        // The bars are created before their image lists exist. This pass resizes each one to its
        // horizontal layout with the images in place and keeps its position.
        const CSize size = pBar->CalcFixedLayout(FALSE, TRUE);
        pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CXTPImageEditorDialog::CreatePalette()
{
    CRect rcPlace;
    if (CWnd* pPlace = GetDlgItem(IDC_COLORS)) {
        pPlace->GetWindowRect(&rcPlace);
        ScreenToClient(&rcPlace);
    }
    const auto& colors = PaletteColors();
    for (int i = 0; i < kPaletteCount; ++i) {
        // The cells run 8 to a row. They are 11x11 pixels on a 13-pixel pitch, starting 4 pixels
        // above the placeholder. Example: cell 10 is column 2, row 1, so it is offset (26, 13).
        const int nColumn = i % 8;
        const int nRow = i / 8;
        CRect rc(CPoint(rcPlace.left, rcPlace.top - 4), CSize(11, 11));
        rc.OffsetRect(nColumn * 13, nRow * 13);
        CXTPImageEditorPicker& cell = m_palette[static_cast<size_t>(i)];
        cell.Create(nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY, rc, this, kPaletteIds[static_cast<size_t>(i)]);
        cell.SetColor(colors[static_cast<size_t>(i)]);
    }
    // The first cell, black, starts as the drawing colour.
    SelectPicker(&m_palette[0]);
}

void CXTPImageEditorDialog::SelectPicker(CXTPImageEditorPicker* pPicker)
{
    // Reselecting the same cell does nothing. A null pPicker deselects all, and GetCurrentColor
    // then returns 0.
    if (m_pSelected == pPicker)
        return;
    if (m_pSelected != nullptr)
        m_pSelected->SetSelected(FALSE);
    m_pSelected = pPicker;
    if (m_pSelected != nullptr)
        m_pSelected->SetSelected(TRUE);
}

void CXTPImageEditorDialog::OnPictureChanged()
{
    // The canvas can report a change before the preview window exists, so the repaint is skipped
    // in that case.
    if (m_wndPreview.GetSafeHwnd() != nullptr)
        m_wndPreview.Invalidate(FALSE);
}

void CXTPImageEditorDialog::OnColorPicked(COLORREF clr)
{
    m_wndCustomColor.SetColor(clr);
    SelectPicker(&m_wndCustomColor);
    // Picking a colour returns to the tool used before Pick colour.
    m_nCurrentTool = m_nPreviousTool;
}

void CXTPImageEditorDialog::OnTool(UINT nID)
{
    // Pick colour hands back to the tool before it, however often it is chosen.
    if (m_nCurrentTool != toolPickColor)
        m_nPreviousTool = m_nCurrentTool;
    m_nCurrentTool = static_cast<int>(nID - ID_TOOL_PENCIL);
    OnKickIdle(0, 0);
}

void CXTPImageEditorDialog::OnUpdateTool(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - ID_TOOL_PENCIL) == m_nCurrentTool ? 1 : 0);
}

void CXTPImageEditorDialog::OnMove(UINT nID)
{
    switch (nID) {
    case ID_MOVE_LEFT: m_wndCanvas.MovePicture(-1, 0); break;
    case ID_MOVE_DOWN: m_wndCanvas.MovePicture(0, 1); break;
    case ID_MOVE_UP: m_wndCanvas.MovePicture(0, -1); break;
    // The range runs from ID_MOVE_LEFT to ID_MOVE_RIGHT, so ID_MOVE_RIGHT is the only id left for
    // the default case. Y grows downward, which is why Down moves by +1.
    default: m_wndCanvas.MovePicture(1, 0); break;
    }
}

void CXTPImageEditorDialog::OnCopy()
{
    m_wndCanvas.CopyToClipboard();
}

void CXTPImageEditorDialog::OnPaste()
{
    m_wndCanvas.PasteFromClipboard();
}

void CXTPImageEditorDialog::OnClear()
{
    m_wndCanvas.Clear();
}

void CXTPImageEditorDialog::OnUndo()
{
    m_wndCanvas.Undo();
}

void CXTPImageEditorDialog::OnUpdateUndo(CCmdUI* pCmdUI)
{
    // Undo is enabled only while the canvas holds undo steps. Redo below works the same way.
    pCmdUI->Enable(m_wndCanvas.GetUndoCount() > 0);
}

void CXTPImageEditorDialog::OnRedo()
{
    m_wndCanvas.Redo();
}

void CXTPImageEditorDialog::OnUpdateRedo(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_wndCanvas.GetRedoCount() > 0);
}

void CXTPImageEditorDialog::OnImport()
{
    CString strFilter;
    GetResourceManager()->FetchString(strFilter, IDS_PICTURE_FILTER);
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, strFilter, this);
    // ImportFile's result is not checked. A file that does not load leaves the picture as it was.
    if (dlg.DoModal() == IDOK)
        m_wndCanvas.ImportFile(dlg.GetPathName());
}

void CXTPImageEditorDialog::OnPaletteClick(UINT nID, NMHDR*, LRESULT* pResult)
{
    if (nID == IDC_TRANSPARENT) {
        SelectPicker(&m_wndTransparent);
    } else {
        // The range handler can also see ids in ID_FIRST_PALETTE..ID_LAST_PALETTE that are not
        // cells; those match nothing here. The palette ids are distinct, so at most one cell is
        // selected.
        for (CXTPImageEditorPicker& cell : m_palette) {
            if (cell.GetSafeHwnd() != nullptr && static_cast<UINT>(cell.GetDlgCtrlID()) == nID)
                SelectPicker(&cell);
        }
    }
    if (pResult != nullptr)
        *pResult = 0;
}

void CXTPImageEditorDialog::OnCustomColorClick(NMHDR*, LRESULT* pResult)
{
    // Cancel keeps both the well's colour and the current selection. A click on the well always
    // opens the dialog, even when the well is already selected.
    CColorDialog dlg(m_wndCustomColor.GetColor(), 0, this);
    if (dlg.DoModal() == IDOK) {
        m_wndCustomColor.SetColor(dlg.GetColor());
        SelectPicker(&m_wndCustomColor);
    }
    if (pResult != nullptr)
        *pResult = 0;
}

BOOL CXTPImageEditorDialog::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    CString strText;
    // Returning FALSE for id 0 or an unknown string lets other handlers supply the text.
    if (nID == 0 || !GetResourceManager()->FetchString(strText, nID))
        return FALSE;
    const int nNewLine = strText.Find(L'\n');
    // Only the text after the first newline is shown. Example: "abc\ndef" shows "def". A string
    // without a newline gives an empty tooltip.
    strText = nNewLine >= 0 ? strText.Mid(nNewLine + 1) : CString();
    // 79 characters plus the terminator fit the 80-character szText buffer of both structures.
    strText = strText.Left(79);
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        ::lstrcpynW(pInfo->szText, strText, static_cast<int>(std::size(pInfo->szText)));
    } else {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        ::WideCharToMultiByte(CP_ACP, 0, strText, -1, pInfo->szText, static_cast<int>(std::size(pInfo->szText)),
                              nullptr, nullptr);
    }
    if (pResult != nullptr)
        *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

LRESULT CXTPImageEditorDialog::OnKickIdle(WPARAM, LPARAM)
{
    // A modal dialog gets no idle command-UI updates on its own. This pass sends
    // WM_IDLEUPDATECMDUI to all descendants, so the toolbars call OnUpdateTool, OnUpdateUndo and
    // OnUpdateRedo.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0, TRUE, TRUE);
    return 0;
}
