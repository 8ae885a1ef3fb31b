#pragma once
// A colour cell of the button editor: a palette colour, the transparent cell
// or the custom colour well. A click is told to the parent as NM_CLICK.
#include "CStatic.h"

class CXTPImageEditorPicker : public CStatic
{
    DECLARE_DYNAMIC(CXTPImageEditorPicker)
public:
    CXTPImageEditorPicker() = default;

    COLORREF GetColor() const { return m_clr; }
    void SetColor(COLORREF clr);
    BOOL IsSelected() const { return m_bSelected; }
    void SetSelected(BOOL bSelected);

    // The cell as it shows, client rectangle rc.
    void DrawPicker(CDC* pDC, const CRect& rc) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_clr = 0;
    BOOL m_bSelected = FALSE;
};
