#pragma once
// The enlarged picture of the button editor, where the tools draw. It owns
// every picture of the editor: the current one, the one before the edit under
// way, and the undo and redo steps.
#include <memory>
#include <vector>

#include "CDC.h"
#include "CStatic.h"
#include "CXTPImageEditorBitmap.h"

class CXTPImageEditorDialog;

class CXTPImageEditorCanvas : public CStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorCanvas)
public:
    using Picture = std::unique_ptr<CXTPImageEditorBitmap>;
    // The undo stack keeps this many steps.
    static constexpr size_t kUndoSteps = 16;

    CXTPImageEditorCanvas();
    ~CXTPImageEditorCanvas() override;

    // Subclasses the dialog's control and fits the window to whole cells.
    BOOL Init(CXTPImageEditorDialog* pDialog, UINT nID, int cxPicture, int cyPicture);

    // The first picture, before the window exists; no undo step for it.
    void SetPicture(Picture pPicture) { m_pPicture = std::move(pPicture); }
    // Null when the picture is empty (cleared).
    const CXTPImageEditorBitmap* GetPicture() const { return m_pPicture.get(); }
    CSize GetCellSize() const { return CSize(m_cxCell, m_cyCell); }
    size_t GetUndoCount() const { return m_undo.size(); }
    size_t GetRedoCount() const { return m_redo.size(); }

    // The picture pixel under a client point.
    CPoint ClientToPixel(CPoint point) const;
    // The colour of the pixel (transparent when there is no picture).
    COLORREF ColorAt(CPoint ptPixel) const;

    void Undo();
    void Redo();
    void Clear();
    // One pixel in the direction; what leaves the picture is lost.
    void MovePicture(int dx, int dy);
    void CopyToClipboard();
    void PasteFromClipboard();
    // Replaces the picture with the file's; false (nothing changed) when it does not load.
    BOOL ImportFile(LPCTSTR lpszPath);
    // The whole area of the colour at the pixel takes the current colour.
    void FillAt(CPoint ptPixel);

    // Paints the picture at its cell size into the DC, client rectangle rc.
    void DrawCanvas(CDC* pDC, const CRect& rc) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    // A copy of the current picture (a fresh transparent one when there is none).
    Picture CopyCurrent(CPoint ptOffset = CPoint(0, 0)) const;
    // The current picture becomes the picture before the edit; pNew the current one.
    void BeginEdit(Picture pNew);
    void PushUndo();
    void Repaint();
    // Draws the shape or pencil stroke of the drag up to the point.
    void TrackTool(CPoint point);

    CDC m_dc;
    std::vector<Picture> m_undo;
    std::vector<Picture> m_redo;
    Picture m_pSnapshot;
    Picture m_pPicture;
    CXTPImageEditorDialog* m_pDialog = nullptr;
    int m_cxPicture = 16;
    int m_cyPicture = 16;
    int m_cxCell = 1;
    int m_cyCell = 1;
    BOOL m_bDragging = FALSE;
    BOOL m_bEditPending = FALSE;   // a drag's edit not yet an undo step
    CPoint m_ptStart;
    COLORREF m_clrDraw = 0;
    HCURSOR m_hCursorShape = nullptr;   // line, rectangle, ellipse
    HCURSOR m_hCursorPick = nullptr;
    HCURSOR m_hCursorFill = nullptr;
    HCURSOR m_hCursorPencil = nullptr;
};
