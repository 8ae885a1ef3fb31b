#pragma once
// The Button Editor: a pixel editor for one button image, with six tools, a
// palette, moves, clipboard, file import, undo and redo, and a preview. The
// caller hands in the image (SetPicture, or SetSize for a button without one),
// runs DoModal and on OK takes the edited image back (GetResult).
#include <array>

#include "CDialog.h"
#include "CImageList.h"
#include "CXTPImageEditorCanvas.h"
#include "CXTPImageEditorPicker.h"
#include "CXTPImageEditorPreview.h"
#include "CXTPImageEditorToolBar.h"
#include "CXTPImageManagerIconHandle.h"

class CXTPImageEditorDialog : public CDialog
{
    DECLARE_DYNAMIC(CXTPImageEditorDialog)
public:
    enum Tool { toolPencil, toolFill, toolPickColor, toolLine, toolRectangle, toolEllipse };
    enum {
        IDD = 9351,
        ID_MOVE_LEFT = 9354, ID_MOVE_DOWN = 9355, ID_MOVE_UP = 9356, ID_MOVE_RIGHT = 9357,
        IDC_TOOLS = 9358, IDC_TRANSPARENT = 9359, IDC_CUSTOM_COLOR = 9360, IDC_CANVAS = 9361, IDC_PREVIEW = 9362,
        ID_TOOL_PENCIL = 9363, ID_TOOL_ELLIPSE = 9368,
        ID_COPY = 9369, ID_PASTE = 9370, ID_CLEAR = 9371, ID_UNDO = 9372, ID_REDO = 9373, ID_IMPORT = 9374,
        IDC_MOVE = 9354, IDC_COLORS = 9357, ID_FIRST_PALETTE = 9450, ID_LAST_PALETTE = 9496,
        IDS_PICTURE_FILTER = 9396,
    };
    static constexpr int kPaletteCount = 16;

    explicit CXTPImageEditorDialog(CWnd* pParent = nullptr);
    ~CXTPImageEditorDialog() override;

    // Before DoModal. An empty image is ignored; the picture takes its size.
    void SetPicture(const CXTPImageManagerIconHandle& image);
    // Before DoModal, for a button that has no image yet.
    void SetSize(int cx, int cy);
    // After OK: the edited picture, or an empty image when it was cleared.
    void GetResult(CXTPImageManagerIconHandle& image) const;

    int GetCurrentTool() const { return m_nCurrentTool; }
    COLORREF GetCurrentColor() const { return m_pSelected != nullptr ? m_pSelected->GetColor() : 0; }
    CSize GetPictureSize() const { return CSize(m_cxPicture, m_cyPicture); }
    CXTPImageEditorCanvas& GetCanvas() { return m_wndCanvas; }
    const CXTPImageEditorCanvas& GetCanvas() const { return m_wndCanvas; }
    CXTPImageEditorPreview& GetPreview() { return m_wndPreview; }
    CXTPImageEditorPicker& GetPaletteCell(int nIndex) { return m_palette[static_cast<size_t>(nIndex)]; }
    CXTPImageEditorPicker& GetTransparentCell() { return m_wndTransparent; }
    CXTPImageEditorPicker& GetCustomColorWell() { return m_wndCustomColor; }
    CXTPImageEditorPicker* GetSelectedPicker() const { return m_pSelected; }
    CXTPImageEditorToolBar& GetToolsBar() { return m_wndTools; }
    CXTPImageEditorToolBar& GetMoveBar() { return m_wndMove; }

    // Told by the canvas: the picture changed, or the pick tool found a colour.
    void OnPictureChanged();
    void OnColorPicked(COLORREF clr);

    // The palette's colours in cell order (8 per row).
    static const std::array<COLORREF, kPaletteCount>& PaletteColors();

    BOOL OnInitDialog() override;

protected:
    void SelectPicker(CXTPImageEditorPicker* pPicker);

    afx_msg void OnTool(UINT nID);
    afx_msg void OnUpdateTool(CCmdUI* pCmdUI);
    afx_msg void OnMove(UINT nID);
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnClear();
    afx_msg void OnUndo();
    afx_msg void OnUpdateUndo(CCmdUI* pCmdUI);
    afx_msg void OnRedo();
    afx_msg void OnUpdateRedo(CCmdUI* pCmdUI);
    afx_msg void OnImport();
    afx_msg void OnPaletteClick(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomColorClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateToolBars();
    void CreatePalette();

    CXTPImageEditorToolBar m_wndTools;
    CImageList m_imagesTools;
    CXTPImageEditorToolBar m_wndMove;
    CImageList m_imagesMove;
    std::array<CXTPImageEditorPicker, kPaletteCount> m_palette;
    CXTPImageEditorPicker m_wndCustomColor;
    CXTPImageEditorPicker m_wndTransparent;
    CXTPImageEditorCanvas m_wndCanvas;
    CXTPImageEditorPreview m_wndPreview;
    CXTPImageEditorPicker* m_pSelected = nullptr;
    int m_nCurrentTool = toolPencil;
    int m_nPreviousTool = toolPencil;
    int m_cxPicture = 16;
    int m_cyPicture = 16;
};
